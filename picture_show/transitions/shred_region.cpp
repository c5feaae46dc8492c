#include "picture_show/transitions/shred_region.h"

#include <algorithm>

#include "picture_show/transitions/complex_region.h"
#include "platform/random.h"

// Rows and columns follow the same rules with the two axes exchanged. An
// axis is told by its length (the side the strips or lines run along), its
// extent (how far the front has come along it) and its breadth (the side
// the strips or lines are stacked across).

namespace {

struct Axis {
    bool columns;          // strips run down the columns: x and y exchange
    std::int32_t length;   // W for rows, H for columns
    std::int32_t breadth;  // H for rows, W for columns
    std::int32_t extent;   // X for rows, Y for columns
    std::int32_t mode;
};

// Adds the rectangle from `from` to `to` along the axis and from `top` to
// `bottom` across it, as given (reversed edges stay reversed).
void AddAlong(TComplexRegion& list, const Axis& axis, std::int32_t from, std::int32_t to, std::int32_t top,
              std::int32_t bottom)
{
    if (axis.columns)
        list.AddRect(top, from, bottom, to);
    else
        list.AddRect(from, top, to, bottom);
}

// Strips or lines stacked `pitch` apart across a breadth.
std::int64_t LineCount(std::int32_t breadth, std::int32_t pitch)
{
    return breadth > 0 ? (std::int64_t{breadth} + pitch - 1) / pitch : 0;
}

// ---- Shreds ----------------------------------------------------------------

std::int32_t StripThickness(std::int32_t W, std::int32_t H) { return std::min(W, H) / 200 + 1; }

std::int64_t ShredDraws(const Axis& axis, std::int32_t thickness)
{
    return axis.mode != 0 ? LineCount(axis.breadth, thickness) : 0;
}

// One strip per `thickness` across the axis, each of length extent +- a
// jitter of a tenth of the length (none once the front has arrived). Strips
// are thickness + (breadth mod thickness) thick, so neighbours overlap by
// the remainder.
void AddShredStrips(TComplexRegion& list, const Axis& axis, std::int32_t thickness, TLocalRandom& rng)
{
    if (axis.mode == 0)
        return;
    const std::int32_t jitter = axis.extent < axis.length ? axis.length / 10 : 0;
    const std::int32_t depth = thickness + axis.breadth % thickness;
    const std::int32_t L = axis.length;
    const std::int32_t middle = L / 2;
    for (std::int64_t o64 = 0; o64 < axis.breadth; o64 += thickness) {
        const auto o = static_cast<std::int32_t>(o64);
        const std::int32_t r = axis.extent + rng.Random(2 * jitter) - jitter;
        const std::int32_t q = r / 2;
        switch (axis.mode) {
        case 1:
            AddAlong(list, axis, L - r, L, o, o + depth);
            break;
        case 2:
            AddAlong(list, axis, 0, r, o, o + depth);
            break;
        case 3:
            AddAlong(list, axis, middle - q, middle, o, o + depth);
            AddAlong(list, axis, middle, middle + q, o, o + depth);
            break;
        default:
            AddAlong(list, axis, L - q, L, o, o + depth);
            AddAlong(list, axis, 0, q, o, o + depth);
            break;
        }
    }
}

// ---- Speckles --------------------------------------------------------------

struct SpeckleBand {
    std::int32_t side;   // speckle side, at least 2
    std::int32_t pitch;  // lines start side / 2 apart
    std::int32_t slots;  // positions ahead of the front
    std::int32_t near;   // slots in the three quarters of the band nearest the front
};

SpeckleBand SpeckleBandOf(const Axis& axis)
{
    const std::int32_t band = axis.extent < axis.length ? axis.length / 10 : 0;
    const std::int32_t side = std::max(band / 20, 2);
    return {side, side / 2, band / side, (3 * band) / (4 * side)};
}

std::int64_t SpeckleDraws(const Axis& axis)
{
    if (axis.mode == 0)
        return 0;
    const SpeckleBand b = SpeckleBandOf(axis);
    return LineCount(axis.breadth, b.pitch) * b.slots;
}

// Each line: the solid part up to the front, then slots from the far end of
// the band back to the front, one draw each; near slots show with chance
// 2 / i, far ones with 1 / i.
void AddSpeckleLines(TComplexRegion& list, const Axis& axis, TLocalRandom& rng)
{
    if (axis.mode == 0)
        return;
    const SpeckleBand b = SpeckleBandOf(axis);
    const bool fromFarEdge = axis.mode == 1;
    const std::int32_t front = fromFarEdge ? axis.length - axis.extent : axis.extent;
    for (std::int64_t t64 = 0; t64 < axis.breadth; t64 += b.pitch) {
        const auto t = static_cast<std::int32_t>(t64);
        if (fromFarEdge)
            AddAlong(list, axis, front, axis.length, t, t + b.side);
        else
            AddAlong(list, axis, 0, front, t, t + b.side);
        for (std::int32_t i = b.slots; i >= 1; --i) {
            const std::int32_t d = rng.Random(i);
            if (!(i <= b.near ? d <= 1 : d == 0))
                continue;
            if (fromFarEdge)
                AddAlong(list, axis, front - i * b.side, front - (i - 1) * b.side, t, t + b.side);
            else
                AddAlong(list, axis, front + (i - 1) * b.side, front + i * b.side, t, t + b.side);
        }
    }
}

}  // namespace

HRGN CreateShredRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                    std::int32_t VertMode)
{
    const Axis rows{false, W, H, X, HorzMode};
    const Axis columns{true, H, W, Y, VertMode};
    const std::int32_t e = StripThickness(W, H);
    TLocalRandom rng(ReserveDraws(static_cast<std::uint64_t>(ShredDraws(rows, e) + ShredDraws(columns, e))));
    TComplexRegion list;
    AddShredStrips(list, rows, e, rng);
    AddShredStrips(list, columns, e, rng);
    return list.CreateRegion();
}

HRGN CreateSpeckleRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                      std::int32_t VertMode)
{
    const Axis rows{false, W, H, X, HorzMode};
    const Axis columns{true, H, W, Y, VertMode};
    TLocalRandom rng(ReserveDraws(static_cast<std::uint64_t>(SpeckleDraws(rows) + SpeckleDraws(columns))));
    TComplexRegion list;
    AddSpeckleLines(list, rows, rng);
    AddSpeckleLines(list, columns, rng);
    return list.CreateRegion();
}
