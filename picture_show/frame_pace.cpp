#include "picture_show/frame_pace.h"

#include <algorithm>
#include <limits>

#include "platform/numerics.h"

namespace {

int LateStep(int stepSetting, int delay, std::uint32_t elapsed)
{
    // With no delay there is no pace to keep: every frame advances by Step.
    if (delay == 0)
        return stepSetting;
    const auto late = static_cast<std::int32_t>(std::min<std::uint32_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
    const int paced = MulDiv(stepSetting, late, delay);
    // MulDiv answers -1 for a step beyond 32 bits: far past the end value.
    return paced < 1 || paced > 100 ? 100 : paced;
}

}  // namespace

int NextProgress(int progress, int step, bool reverse)
{
    if (!reverse)
        return progress < 100 - step ? progress + step : 100;
    return step < progress ? progress - step : 0;
}

TFramePace PaceAfterFrame(int step, int stepSetting, int delay, std::uint32_t elapsed, bool exactTiming)
{
    const std::int32_t pause = delay - static_cast<std::int32_t>(elapsed);
    if (pause >= 0)
        return {true, static_cast<std::uint32_t>(pause), stepSetting};
    return {false, 0, exactTiming ? LateStep(stepSetting, delay, elapsed) : step};
}
