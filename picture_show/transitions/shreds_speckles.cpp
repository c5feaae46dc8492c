// The uneven-shred and speckle families: the new picture shows through a
// random region made afresh on every frame (CreateShredRgn,
// CreateSpeckleRgn), so the ragged front changes from frame to frame.
//
// The handle is not tested: when the builder makes no region the copy runs
// unclipped and that frame shows the whole new picture.
#include "picture_show/transitions/families.h"
#include "picture_show/transitions/shred_region.h"
#include "platform/blit.h"

namespace {

using TRegionBuilder = HRGN (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t);

// Builder(UsesX ? X : 0, UsesY ? Y : 0, W, H, HorzMode, VertMode): the
// one-direction members pass 0 for the extent they do not use.
template <TRegionBuilder Builder, bool UsesX, bool UsesY, std::int32_t HorzMode, std::int32_t VertMode>
void Through(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
             std::int32_t Y, std::int32_t)
{
    const HRGN region = Builder(UsesX ? X : 0, UsesY ? Y : 0, W, H, HorzMode, VertMode);
    CopyThroughRegion(Display, Picture, region);
}

template <std::int32_t HorzMode, std::int32_t VertMode>
constexpr TEffectProc Shred = Through<CreateShredRgn, HorzMode != 0, VertMode != 0, HorzMode, VertMode>;

template <std::int32_t HorzMode, std::int32_t VertMode>
constexpr TEffectProc Speckle = Through<CreateSpeckleRgn, true, true, HorzMode, VertMode>;

//  style  builder (HorzMode, VertMode)
constexpr TStyleProcRow kRows[] = {
    {65, Shred<1, 0>},     // UnevenShredFromRight
    {66, Shred<2, 0>},     // UnevenShredFromLeft
    {67, Shred<3, 0>},     // UnevenShredOutFromMiddleHoriz
    {68, Shred<4, 0>},     // UnevenShredInToMiddleHoriz
    {76, Shred<0, 1>},     // UnevenShredFromBottom
    {77, Shred<0, 2>},     // UnevenShredFromTop
    {78, Shred<0, 3>},     // UnevenShredFromHorizon
    {79, Shred<0, 4>},     // UnevenShredInToHorizon
    {100, Shred<1, 1>},    // UnevenShredFromBottomAndRight
    {101, Shred<1, 2>},    // UnevenShredFromTopAndRight
    {102, Shred<2, 1>},    // UnevenShredFromBottomAndLeft
    {103, Shred<2, 2>},    // UnevenShredFromTopAndLeft
    {104, Shred<1, 3>},    // UnevenShredFromHorizAndRight
    {105, Shred<2, 3>},    // UnevenShredFromHorizAndLeft
    {106, Shred<3, 1>},    // UnevenShredFromBottomAndVertMiddle
    {107, Shred<3, 2>},    // UnevenShredFromTopAndVertMiddle
    {108, Shred<3, 3>},    // UnevenShredFromCentre
    {109, Shred<4, 4>},    // UnevenShredToCentre
    {123, Speckle<1, 0>},  // SpeckleAppearFromRight
    {124, Speckle<2, 0>},  // SpeckleAppearFromLeft
    {125, Speckle<0, 1>},  // SpeckleAppearFromBottom
    {126, Speckle<0, 2>},  // SpeckleAppearFromTop
};

}  // namespace

std::span<const TStyleProcRow> ShredSpeckleRows() { return kRows; }
