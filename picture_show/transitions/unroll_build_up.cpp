// Unroll and build-up: the new picture lies in place up to the front; just
// beyond it a roll shows the next columns (rows) mirrored and shaded, or a
// slice of at most a tenth of the picture is stretched over the rest.

#include <algorithm>

#include "picture_show/transitions/families.h"
#include "picture_show/transitions/transfer_plan.h"

namespace {

using namespace transfer_plan;

constexpr std::uint8_t kRollShade = 48;

// Roll depth: a tenth of the picture, no more than the part already unrolled
// and no more than half of what is left.
constexpr std::int32_t RollDepth(std::int32_t size, std::int32_t extent)
{
    std::int32_t r = size / 10;
    if (extent < r)
        r = extent;
    else if (size - extent < 2 * r)
        r = (size - extent) / 2;
    return r;
}

// The plan names plus the roll depths rx, ry and the slice sizes sx, sy:
// min(W / 10, W - X) columns, min(H / 10, H - Y) rows.
#define ROLL_OR_SLICE(...)                                                                        \
    [](const TFrameGeometry& vg_geometry) -> TPlan {                                              \
        VG_PLAN_NAMES(vg_geometry);                                                               \
        [[maybe_unused]] const std::int32_t rx = RollDepth(W, X), ry = RollDepth(H, Y);           \
        [[maybe_unused]] const std::int32_t sx = std::min(W / 10, W - X), sy = std::min(H / 10, H - Y); \
        return MakePlan(__VA_ARGS__);                                                             \
    }

// The roll is a StretchBlt onto a negative extent: it mirrors an unscaled
// band of Picture onto the r columns (rows) beside the flat part. Order:
// roll, flat part, shading.
//
// 15 and 32 take their band one column (row) farther from the roll than an
// exact mirror. When x0 = 2r (y0 = 2r) the band would start at column (row)
// -1: that pixel lies outside Picture, is not read, keeps the old frame and
// is shaded with the rest of the roll.
constexpr TPlanRow kUnroll[] = {
    {14, ROLL_OR_SLICE(Stretch({X + rx, 0, rx, H}, {X + rx - 1, 0, -rx, H}),
                       InPlace({0, 0, X, H}),
                       ShadeColumnBand(kRollShade, X, rx))},
    {15, ROLL_OR_SLICE(Stretch({W - X - 2 * rx - 1, 0, rx, H}, {W - X - 1, 0, -rx, H}),
                       InPlace({W - X, 0, X, H}),
                       ShadeColumnBand(kRollShade, W - X - rx, rx))},
    {31, ROLL_OR_SLICE(Stretch({0, Y + ry, W, ry}, {0, Y + ry - 1, W, -ry}),
                       InPlace({0, 0, W, Y}),
                       ShadeRowBand(kRollShade, Y, ry))},
    {32, ROLL_OR_SLICE(Stretch({0, H - Y - 2 * ry - 1, W, ry}, {0, H - Y - 1, W, -ry}),
                       InPlace({0, H - Y, W, Y}),
                       ShadeRowBand(kRollShade, H - Y - ry, ry))},
};

// The revealed part in place, then the slice next to it stretched over the
// rest of Display. 33 and 34 share the names of 18 and 25.
constexpr TPlanRow kBuildUp[] = {
    {16, ROLL_OR_SLICE(InPlace({0, 0, X, H}), Stretch({X, 0, sx, H}, {X, 0, W - X, H}))},
    {17, ROLL_OR_SLICE(InPlace({W - X, 0, X, H}),
                       Stretch({W - X - sx, 0, sx, H}, {0, 0, W - X, H}))},
    {33, ROLL_OR_SLICE(InPlace({0, 0, W, Y}), Stretch({0, Y, W, sy}, {0, Y, W, H - Y}))},
    {34, ROLL_OR_SLICE(InPlace({0, H - Y, W, Y}),
                       Stretch({0, H - Y - sy, W, sy}, {0, 0, W, H - Y}))},
};

#undef ROLL_OR_SLICE

constexpr auto kProcRows = JoinRows(PlanProcRows<kUnroll>(), PlanProcRows<kBuildUp>());

}  // namespace

std::span<const TStyleProcRow> UnrollBuildUpRows() { return kProcRows; }
