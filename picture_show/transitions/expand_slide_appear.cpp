// Expand, slide, expand-in and appear-and-contract: the new picture moved or
// scaled in by one or two block transfers per frame, no clip, no pixel work.
// Destinations may reach far beyond Display; a stretch takes its scale from
// the whole destination and only the part inside Display is drawn.

#include "picture_show/transitions/families.h"
#include "picture_show/transitions/transfer_plan.h"

namespace {

using namespace transfer_plan;

constexpr TPlanRow kExpandSlideAppear[] = {
    // Expand: the whole picture scaled into a rectangle growing from an edge,
    // a corner or the middle. 13 and 30 scale the two halves apart; with an
    // odd W (H) the last column (row) of Picture is never drawn.
    {1, TRANSFERS(Stretch(Whole, {W - X, 0, X, H}))},
    {2, TRANSFERS(Stretch(Whole, {0, 0, X, H}))},
    {10, TRANSFERS(Stretch(Whole, {(W - X) / 2, 0, X, H}))},
    {13, TRANSFERS(Stretch({0, 0, W / 2, H}, {0, 0, X / 2, H}),
                   Stretch({W / 2, 0, W / 2, H}, {W - X / 2, 0, X / 2, H}))},
    {18, TRANSFERS(Stretch(Whole, {0, H - Y, W, Y}))},
    {19, TRANSFERS(Stretch(Whole, {0, 0, W, Y}))},
    {27, TRANSFERS(Stretch(Whole, {0, (H - Y) / 2, W, Y}))},
    {30, TRANSFERS(Stretch({0, 0, W, H / 2}, {0, 0, W, Y / 2}),
                   Stretch({0, H / 2, W, H / 2}, {0, H - Y / 2, W, Y / 2}))},
    {35, TRANSFERS(Stretch(Whole, {W - X, H - Y, X, Y}))},
    {36, TRANSFERS(Stretch(Whole, {W - X, 0, X, Y}))},
    {37, TRANSFERS(Stretch(Whole, {0, 0, X, Y}))},
    {38, TRANSFERS(Stretch(Whole, {0, H - Y, X, Y}))},
    {52, TRANSFERS(Stretch(Whole, {(W - X) / 2, (H - Y) / 2, X, Y}))},

    // Slide: the whole picture at its size, its top left corner moving in.
    {3, TRANSFERS(Copy(Whole, {W - X, 0}))},
    {4, TRANSFERS(Copy(Whole, {X - W, 0}))},
    {20, TRANSFERS(Copy(Whole, {0, H - Y}))},
    {21, TRANSFERS(Copy(Whole, {0, Y - H}))},
    {39, TRANSFERS(Copy(Whole, {W - X, H - Y}))},
    {40, TRANSFERS(Copy(Whole, {W - X, Y - H}))},
    {41, TRANSFERS(Copy(Whole, {X - W, Y - H}))},
    {42, TRANSFERS(Copy(Whole, {X - W, H - Y}))},

    // Expand-in: a part X wide (Y high) enlarged beyond Display along one
    // axis, keeping one edge (or the middle) of Display fixed.
    {7, TRANSFERS(Stretch({0, 0, X, H}, {0, 0, 2 * W - X, H}))},
    {8, TRANSFERS(Stretch({W - X, 0, X, H}, {X - W, 0, 2 * W - X, H}))},
    {9, TRANSFERS(Stretch({(W - X) / 2, 0, X, H}, {X - W, 0, 3 * W - 2 * X, H}))},
    {24, TRANSFERS(Stretch({0, 0, W, Y}, {0, 0, W, 2 * H - Y}))},
    {25, TRANSFERS(Stretch({0, H - Y, W, Y}, {0, Y - H, W, 2 * H - Y}))},
    {26, TRANSFERS(Stretch({0, (H - Y) / 2, W, Y}, {0, Y - H, W, 3 * H - 2 * Y}))},

    // Appear and contract: the same along both axes, anchored at a corner or
    // at the centre.
    {47, TRANSFERS(Stretch({0, 0, X, Y}, {0, 0, 2 * W - X, 2 * H - Y}))},
    {48, TRANSFERS(Stretch({0, H - Y, X, Y}, {0, Y - H, 2 * W - X, 2 * H - Y}))},
    {49, TRANSFERS(Stretch({W - X, H - Y, X, Y}, {X - W, Y - H, 2 * W - X, 2 * H - Y}))},
    {50, TRANSFERS(Stretch({W - X, 0, X, Y}, {X - W, 0, 2 * W - X, 2 * H - Y}))},
    {51, TRANSFERS(Stretch({(W - X) / 2, (H - Y) / 2, X, Y},
                           {X - W, Y - H, 3 * W - 2 * X, 3 * H - 2 * Y}))},
};

constexpr auto kProcRows = PlanProcRows<kExpandSlideAppear>();

}  // namespace

std::span<const TStyleProcRow> ExpandSlideAppearRows() { return kProcRows; }
