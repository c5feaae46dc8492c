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

using namespace shred_mode;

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

template <TShredMode HorzMode, TShredMode VertMode>
constexpr TEffectProc Shred = Through<CreateShredRgn, HorzMode != Off, VertMode != Off, HorzMode, VertMode>;

template <TShredMode HorzMode, TShredMode VertMode>
constexpr TEffectProc Speckle = Through<CreateSpeckleRgn, true, true, HorzMode, VertMode>;

//  style  builder (HorzMode, VertMode)
constexpr TStyleProcRow kRows[] = {
    {65, Shred<FromFar, Off>},
    {66, Shred<FromNear, Off>},
    {67, Shred<OutFromMiddle, Off>},
    {68, Shred<InFromEdges, Off>},
    {76, Shred<Off, FromFar>},
    {77, Shred<Off, FromNear>},
    {78, Shred<Off, OutFromMiddle>},
    {79, Shred<Off, InFromEdges>},
    {100, Shred<FromFar, FromFar>},
    {101, Shred<FromFar, FromNear>},
    {102, Shred<FromNear, FromFar>},
    {103, Shred<FromNear, FromNear>},
    {104, Shred<FromFar, OutFromMiddle>},
    {105, Shred<FromNear, OutFromMiddle>},
    {106, Shred<OutFromMiddle, FromFar>},
    {107, Shred<OutFromMiddle, FromNear>},
    {108, Shred<OutFromMiddle, OutFromMiddle>},
    {109, Shred<InFromEdges, InFromEdges>},
    {123, Speckle<FromFar, Off>},
    {124, Speckle<FromNear, Off>},
    {125, Speckle<Off, FromFar>},
    {126, Speckle<Off, FromNear>},
};

}  // namespace

std::span<const TStyleProcRow> ShredSpeckleRows() { return kRows; }
