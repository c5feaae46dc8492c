// Deadlines on the wrapping tick counter, with the counter set by hand.

#include <gtest/gtest.h>

#include "platform/timing.h"
#include "tests/support/test_ticks.h"

using testing_support::TestTicks;

TEST(TickDeadline, PassesByDistanceAlsoAcrossTheWrap)
{
    struct Case {
        std::uint32_t setAt;
        std::uint32_t length;
        std::uint32_t now;
        bool passed;
        std::uint32_t remaining;
    } cases[] = {
        {0xFFFFFFF0u, 100, 0xFFFFFFF0u, false, 100},  // the deadline lies past the wrap
        {0xFFFFFFF0u, 100, 0xFFFFFFFFu, false, 85},
        {0xFFFFFFF0u, 100, 0x00000010u, false, 68},   // the counter has wrapped too
        {0xFFFFFFF0u, 100, 0x00000054u, true, 0},     // reached exactly
        {0xFFFFFFF0u, 100, 0x00001000u, true, 0},
        {1000, 0, 1000, true, 0},
        {1000, 50, 1049, false, 1},
        {5, 0x7FFFFFFFu, 0x80000003u, false, 1},      // the longest distance that compares right
    };
    for (const Case& c : cases) {
        TestTicks ticks(c.setAt, TestTicks::Frozen);
        const TTickDeadline deadline(c.length);
        ticks.Set(c.now);
        EXPECT_EQ(deadline.Passed(), c.passed) << c.setAt << " + " << c.length << " at " << c.now;
        EXPECT_EQ(deadline.Remaining(), c.remaining) << c.setAt << " + " << c.length << " at " << c.now;
    }
}
