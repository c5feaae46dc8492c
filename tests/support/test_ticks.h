#pragma once
// A tick counter that a test sets, for the code that reads GetTickCount:
// put it just before the wrap, stop it, move it by hand. The real counter
// comes back when the object goes.

#include <cstdint>

namespace testing_support {

class TestTicks {
public:
    enum TMode { Frozen, Running };
    // The counter reads `now`; Running counts on from there with the clock,
    // Frozen moves only through Set.
    TestTicks(std::uint32_t now, TMode mode);
    ~TestTicks();
    TestTicks(const TestTicks&) = delete;
    TestTicks& operator=(const TestTicks&) = delete;

    void Set(std::uint32_t now);
};

// Counter values a few milliseconds before the 32-bit wrap.
inline constexpr std::uint32_t TicksBeforeWrap(std::uint32_t ms) { return 0u - ms; }

}  // namespace testing_support
