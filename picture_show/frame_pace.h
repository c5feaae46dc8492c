#pragma once
// The pacing rules of a frame loop, kept apart from the loops that follow
// them (the worker's and the calling thread's) so both pace alike.

#include <cstdint>

// The progress after a frame that advances by `step` from `progress`: it
// runs up to 100, or down to 0 with `reverse`, and stops there.
int NextProgress(int progress, int step, bool reverse);

// What follows a frame that took `elapsed` milliseconds.
struct TFramePace {
    // The frame took no longer than the delay: pause for the rest of it,
    // then advance by Step.
    bool onTime;
    std::uint32_t pause;
    // The step of the next frame.
    int step;
};

// `step` is the step of the frame just made; `stepSetting`, `delay` and
// `exactTiming` are the control's Step, Delay and ExactTiming. A late frame
// pauses not at all; with ExactTiming its successor's step grows with the
// lateness so that the progress keeps pace with the clock, otherwise the
// step stays as it was.
TFramePace PaceAfterFrame(int step, int stepSetting, int delay, std::uint32_t elapsed, bool exactTiming);
