#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 like a tick counter.
std::uint32_t GetTickCount();

// Where GetTickCount reads the time: a counter of the caller's own, such as
// one that stands just before the wrap. nullptr goes back to the steady
// clock. Any thread may read the source while it is set.
using TTickSource = std::uint32_t (*)();
void SetTickSource(TTickSource source);

// A moment some milliseconds ahead on the tick counter. The counter wraps,
// so moments are compared by their distance rather than by their values: a
// deadline just past the wrap is not taken as passed by a counter that has
// not wrapped yet. Distances up to 2^31 - 1 ms (24 days) compare right.
class TTickDeadline {
public:
    explicit TTickDeadline(std::uint32_t milliseconds) : FAt(GetTickCount() + milliseconds) {}

    bool Passed() const;
    // What is left until the deadline; 0 once it has passed.
    std::uint32_t Remaining() const;

private:
    std::uint32_t FAt;
};
