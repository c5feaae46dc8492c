// The bar and criss-cross families: the new picture shows through a region
// of alternating bars (CreateBarRgn), made afresh on every frame.
//
// The handle is not tested: when the platform makes no region the copy runs
// unclipped and that frame shows the whole new picture.
#include "picture_show/transitions/bar_region.h"
#include "picture_show/transitions/families.h"
#include "platform/blit.h"

namespace {

// The region CreateBarRgn(XScale * X, YScale * Y, W, H, HorzMode, VertMode).
template <std::int32_t XScale, std::int32_t YScale, std::int32_t HorzMode, std::int32_t VertMode>
void Bars(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y,
          std::int32_t)
{
    const HRGN region = CreateBarRgn(XScale * X, YScale * Y, W, H, HorzMode, VertMode);
    CopyThroughRegion(Display, Picture, region);
}

// Where the even rows of one lattice cross its even columns: squares that
// open in the top-right and bottom-left corners and spread to the centre.
void CrissCrossRevealFromBottomLeftTopRight(TBitmap& Display, const TBitmap& Picture, std::int32_t W,
                                            std::int32_t H, std::int32_t X, std::int32_t Y, std::int32_t)
{
    HRGN region = CreateBarRgn(2 * X, 2 * Y, W, H, 1, 1);
    HRGN other = CreateBarRgn(2 * X, 2 * Y, W, H, 2, 2);
    CombineRgn(region, region, other, RGN_AND);
    DeleteObject(other);
    CopyThroughRegion(Display, Picture, region);
}

//  style  procedure              (X, Y scale; HorzMode, VertMode)
constexpr TStyleProcRow kRows[] = {
    {60, Bars<2, 0, 1, 0>},  // BarsInFromRight
    {61, Bars<2, 0, 2, 0>},  // BarsInFromLeft
    {62, Bars<2, 0, 4, 0>},  // BarsLeftThenRight
    {63, Bars<2, 0, 5, 0>},  // BarsRightThenLeft
    {64, Bars<1, 0, 3, 0>},  // BarsFromBothSides
    {71, Bars<0, 2, 0, 1>},  // BarsFromBottom
    {72, Bars<0, 2, 0, 2>},  // BarsFromTop
    {73, Bars<0, 2, 0, 4>},  // BarsTopThenBottom
    {74, Bars<0, 2, 0, 5>},  // BarsBottomThenTop
    {75, Bars<0, 1, 0, 3>},  // BarsFromTopAndBottom
    {86, Bars<2, 2, 1, 1>},  // CrissCrossRevealFromBottomRight
    {87, Bars<2, 2, 1, 2>},  // CrissCrossRevealFromTopRight
    {88, Bars<2, 2, 2, 1>},  // CrissCrossRevealFromBottomLeft
    {89, Bars<2, 2, 2, 2>},  // CrissCrossRevealFromTopLeft
    {90, Bars<2, 2, 4, 4>},  // CrissCrossRevealBounceFromTopLeft
    {91, Bars<2, 2, 4, 5>},  // CrissCrossRevealBounceFromBottomLeft
    {92, Bars<2, 2, 5, 4>},  // CrissCrossRevealBounceFromTopRight
    {93, Bars<2, 2, 5, 5>},  // CrissCrossRevealBounceFromBottomRight
    // The mode-1 or mode-2 direction gets the plain extent, so it fills only
    // its even bars; the mode-3 direction covers the rest.
    {94, Bars<1, 1, 1, 3>},  // CrissCrossRevealFromRightTopAndBottom
    {95, Bars<1, 1, 2, 3>},  // CrissCrossRevealFromLeftTopAndBottom
    {96, Bars<1, 1, 3, 1>},  // CrissCrossRevealFromLeftRightAndBottom
    {97, Bars<1, 1, 3, 2>},  // CrissCrossRevealFromLeftRightAndTop
    {98, Bars<1, 1, 3, 3>},  // CrissCrossRevealFromTopLeftRightAndBottom
    {99, CrissCrossRevealFromBottomLeftTopRight},
};

}  // namespace

std::span<const TStyleProcRow> BarRows() { return kRows; }
