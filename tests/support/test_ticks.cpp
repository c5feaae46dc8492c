/*
 * Read serves as the tick source from construction to destruction and works from process-wide
 * atomics, so two objects alive at once would share one counter.
 */
#include "tests/support/test_ticks.h"

#include <atomic>
#include <chrono>

#include "platform/timing.h"

namespace testing_support {

namespace {

std::atomic<std::uint32_t> gSetTo{0};
std::atomic<bool> gRunning{false};
std::atomic<std::int64_t> gSetAtMs{0};

std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t Read()
{
    const std::uint32_t base = gSetTo.load();
    if (!gRunning.load())
        return base;
    // Unsigned addition wraps at 32 bits: set to 0xFFFFFFF0, the counter reads 0x10 after 32 ms.
    return base + static_cast<std::uint32_t>(SteadyMs() - gSetAtMs.load());
}

}  // namespace

TestTicks::TestTicks(std::uint32_t now, TMode mode)
{
    gRunning = mode == Running;
    Set(now);
    SetTickSource(&Read);
}

TestTicks::~TestTicks() { SetTickSource(nullptr); }

void TestTicks::Set(std::uint32_t now)
{
    gSetAtMs = SteadyMs();
    gSetTo = now;
}

}  // namespace testing_support
