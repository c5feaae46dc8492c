// Reveal and quarters: the new picture uncovered where it stands, or its
// four quarters brought in from the corners.

#include "picture_show/transitions/families.h"
#include "picture_show/transitions/transfer_plan.h"
#include "platform/region.h"

namespace {

using namespace transfer_plan;

constexpr TPlanRow kReveal[] = {
    // Rectangles of Picture copied to the same place on Display, in order.
    {5, TRANSFERS(InPlace({0, 0, X, H}))},
    {6, TRANSFERS(InPlace({W - X, 0, X, H}))},
    {11, TRANSFERS(InPlace({(W - X) / 2, 0, X, H}))},
    {12, TRANSFERS(InPlace({0, 0, hx, H}), InPlace({W - hx, 0, hx, H}))},
    {22, TRANSFERS(InPlace({0, 0, W, Y}))},
    {23, TRANSFERS(InPlace({0, H - Y, W, Y}))},
    {28, TRANSFERS(InPlace({0, (H - Y) / 2, W, Y}))},
    // Despite its name 29 slides nothing: a top and a bottom strip in place.
    {29, TRANSFERS(InPlace({0, 0, W, hy}), InPlace({0, H - hy, W, hy}))},
    {43, TRANSFERS(InPlace({0, 0, X, Y}))},
    {44, TRANSFERS(InPlace({0, H - Y, X, Y}))},
    {45, TRANSFERS(InPlace({W - X, H - Y, X, Y}))},
    {46, TRANSFERS(InPlace({W - X, 0, X, Y}))},
    {53, TRANSFERS(InPlace({(W - X) / 2, (H - Y) / 2, X, Y}))},
};

// Picture's quarters are hw x hh (an odd last column or row belongs to none);
// the corners they go to on Display are hx x hy. The destinations never
// overlap, as 2 hx <= W and 2 hy <= H.
constexpr TPlanRow kQuarters[] = {
    {55, TRANSFERS(InPlace({0, 0, hx, hy}),
                   InPlace({0, H - hy, hx, hy}),
                   InPlace({W - hx, H - hy, hx, hy}),
                   InPlace({W - hx, 0, hx, hy}))},
    {56, TRANSFERS(Stretch({0, 0, hw, hh}, {0, 0, hx, hy}),
                   Stretch({0, hh, hw, hh}, {0, H - hy, hx, hy}),
                   Stretch({hw, hh, hw, hh}, {W - hx, H - hy, hx, hy}),
                   Stretch({hw, 0, hw, hh}, {W - hx, 0, hx, hy}))},
    {57, TRANSFERS(Copy({0, 0, hw, hh}, {hx - hw, 0}),
                   Copy({hw, 0, hw, hh}, {hw, hy - hh}),
                   Copy({hw, hh, hw, hh}, {W - hx, hh}),
                   Copy({0, hh, hw, hh}, {0, H - hy}))},
};

// The whole picture through a clip of Display minus the centre rectangle,
// which keeps the old frame and shrinks toward the middle. On odd x odd
// pictures the centre pixel stays old even at X = W, Y = H.
void RevealInToCentre(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
                      std::int32_t Y, std::int32_t /*Progress*/)
{
    const std::int32_t hx = X / 2, hy = Y / 2;
    HRGN clip = CreateRectRgn(0, 0, W, H);
    {
        const HRGN centre = CreateRectRgn(hx, hy, W - hx, H - hy);
        CombineRgn(clip, clip, centre, RGN_DIFF);
    }
    CopyThroughRegion(Display, Picture, clip);
}

constexpr auto kProcRows =
    JoinRows(PlanProcRows<kReveal>(), PlanProcRows<kQuarters>(), std::array{TStyleProcRow{54, &RevealInToCentre}});

}  // namespace

std::span<const TStyleProcRow> RevealQuarterRows() { return kProcRows; }
