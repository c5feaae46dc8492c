/*
 * Reads a wrapping millisecond counter, from the steady clock or a replaceable source, and
 * measures deadlines as signed distances on it.
 */
#include "platform/timing.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<TTickSource> gTickSource{nullptr};

// Signed distance from `from` to `to` along the wrapping counter.
std::int32_t TicksBetween(std::uint32_t from, std::uint32_t to) { return static_cast<std::int32_t>(to - from); }

}  // namespace

std::uint32_t GetTickCount()
{
    if (const TTickSource source = gTickSource.load(std::memory_order_acquire))
        return source();
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickSource(TTickSource source) { gTickSource.store(source, std::memory_order_release); }

bool TTickDeadline::Passed() const { return TicksBetween(FAt, GetTickCount()) >= 0; }

std::uint32_t TTickDeadline::Remaining() const
{
    // With FAt at 5 and the counter at 0xFFFFFFFB, the difference wraps to 10, so 10 ms are left
    // although FAt is the smaller number.
    const std::int32_t left = TicksBetween(GetTickCount(), FAt);
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}
