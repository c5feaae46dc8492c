// The pacing rules of the frame loops: where a frame takes the progress, and
// what follows a frame that took so long.

#include <gtest/gtest.h>

#include "picture_show/frame_pace.h"

// Feeds the two pacing functions tables of plain numbers, so no control, thread or clock takes
// part and a late frame is just a large elapsed value. The first table steps towards 100, or
// towards 0 in reverse, and cuts the last step short: 99 + 3 gives 100 and 2 - 4 gives 0. The
// second checks the pause and the step that follow a frame.
TEST(FramePace, NextProgressRunsToTheEndValueAndStopsThere)
{
    struct Case {
        int progress, step;
        bool reverse;
        int next;
    } cases[] = {
        {0, 4, false, 4},     {92, 4, false, 96},  {96, 4, false, 100}, {96, 3, false, 99},
        {97, 3, false, 100},  {99, 3, false, 100}, {0, 100, false, 100}, {4, 100, false, 100},
        {100, 4, true, 96},   {5, 4, true, 1},     {4, 4, true, 0},     {2, 4, true, 0},
        {100, 100, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextProgress(c.progress, c.step, c.reverse), c.next)
            << c.progress << (c.reverse ? " - " : " + ") << c.step;
}

// An on-time frame pauses for the rest of the delay (40 - 10 = 30) and goes back to stepSetting,
// so 12 drops to 4. A late one never pauses; with exact timing its step scales by elapsed / delay,
// rounded and capped at 100: 4 * 45 / 40 = 4.5 gives 5. A zero delay cannot be divided by and
// yields stepSetting.
TEST(FramePace, OnTimeFramesPauseAndLateOnesKeepPaceOnlyWithExactTiming)
{
    struct Case {
        const char* what;
        int step, stepSetting, delay;
        std::uint32_t elapsed;
        bool exactTiming;
        bool onTime;
        std::uint32_t pause;
        int next;
    } cases[] = {
        {"on time", 4, 4, 40, 10, false, true, 30, 4},
        {"exactly the delay", 4, 4, 40, 40, true, true, 0, 4},
        {"on time after a late frame", 12, 4, 40, 5, true, true, 35, 4},
        {"late, step kept", 4, 4, 40, 100, false, false, 0, 4},
        {"late, a late step kept", 10, 4, 40, 41, false, false, 0, 10},
        {"late by 2.5 delays", 4, 4, 40, 100, true, false, 0, 10},
        {"late, a half step rounds up", 4, 4, 40, 45, true, false, 0, 5},
        {"late, a tenth rounds down", 4, 4, 40, 41, true, false, 0, 4},
        {"no delay: Step", 7, 4, 0, 2, true, false, 0, 4},
        {"no delay, no exact timing", 7, 4, 0, 2, false, false, 0, 7},
        {"beyond the end value", 50, 50, 1, 1000, true, false, 0, 100},
        {"beyond 32 bits", 3, 3, 1, 0x7FFFFFFFu, true, false, 0, 100},
    };
    for (const Case& c : cases) {
        const TFramePace pace = PaceAfterFrame(c.step, c.stepSetting, c.delay, c.elapsed, c.exactTiming);
        EXPECT_EQ(pace.onTime, c.onTime) << c.what;
        EXPECT_EQ(pace.pause, c.pause) << c.what;
        EXPECT_EQ(pace.step, c.next) << c.what;
    }
}
