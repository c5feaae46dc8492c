// The bar and criss-cross families: the new picture shows through a region
// of alternating bars (CreateBarRgn), made afresh on every frame.
//
// The handle is not tested: when the platform makes no region the copy runs
// unclipped and that frame shows the whole new picture.
#include "picture_show/transitions/bar_region.h"
#include "picture_show/transitions/families.h"
#include "platform/blit.h"

namespace {

using namespace bar_mode;

// The region CreateBarRgn(XScale * X, YScale * Y, W, H, HorzMode, VertMode).
template <std::int32_t XScale, std::int32_t YScale, TBarMode HorzMode, TBarMode VertMode>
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
    HRGN region = CreateBarRgn(2 * X, 2 * Y, W, H, FromFar, FromFar);
    HRGN other = CreateBarRgn(2 * X, 2 * Y, W, H, FromNear, FromNear);
    CombineRgn(region, region, other, RGN_AND);
    DeleteObject(other);
    CopyThroughRegion(Display, Picture, region);
}

//  style  procedure (X, Y scale; HorzMode, VertMode)
constexpr TStyleProcRow kRows[] = {
    {60, Bars<2, 0, FromFar, Off>},
    {61, Bars<2, 0, FromNear, Off>},
    {62, Bars<2, 0, NearThenFar, Off>},
    {63, Bars<2, 0, FarThenNear, Off>},
    {64, Bars<1, 0, BothAtOnce, Off>},
    {71, Bars<0, 2, Off, FromFar>},
    {72, Bars<0, 2, Off, FromNear>},
    {73, Bars<0, 2, Off, NearThenFar>},
    {74, Bars<0, 2, Off, FarThenNear>},
    {75, Bars<0, 1, Off, BothAtOnce>},
    {86, Bars<2, 2, FromFar, FromFar>},
    {87, Bars<2, 2, FromFar, FromNear>},
    {88, Bars<2, 2, FromNear, FromFar>},
    {89, Bars<2, 2, FromNear, FromNear>},
    {90, Bars<2, 2, NearThenFar, NearThenFar>},
    {91, Bars<2, 2, NearThenFar, FarThenNear>},
    {92, Bars<2, 2, FarThenNear, NearThenFar>},
    {93, Bars<2, 2, FarThenNear, FarThenNear>},
    // The FromFar or FromNear direction gets the plain extent, so it fills
    // only its even bars; the BothAtOnce direction covers the rest.
    {94, Bars<1, 1, FromFar, BothAtOnce>},
    {95, Bars<1, 1, FromNear, BothAtOnce>},
    {96, Bars<1, 1, BothAtOnce, FromFar>},
    {97, Bars<1, 1, BothAtOnce, FromNear>},
    {98, Bars<1, 1, BothAtOnce, BothAtOnce>},
    {99, CrissCrossRevealFromBottomLeftTopRight},
};

}  // namespace

std::span<const TStyleProcRow> BarRows() { return kRows; }
