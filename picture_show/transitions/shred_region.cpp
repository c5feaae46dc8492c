#include "picture_show/transitions/shred_region.h"

#include <algorithm>
#include <bit>

#include "platform/random.h"

// Rows and columns follow the same rules with the two axes exchanged. An
// axis is told by its length (the side the strips or lines run along), its
// extent (how far the front has come along it) and its breadth (the side
// the strips or lines are stacked across).
//
// Every strip or line is a rectangle per piece of it that shows; the region
// is their union. The pieces are collected per strip, along the axis, into
// a strip set (one for the rows, one for the columns), whose region is made
// from the strips' regular stacking instead of a general sweep over the
// rectangles; a frame of speckles has thousands of them.

namespace {

struct Axis {
    std::int32_t length;   // W for rows, H for columns
    std::int32_t breadth;  // H for rows, W for columns
    std::int32_t extent;   // X for rows, Y for columns
    std::int32_t mode;
};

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
void AddShredStrips(TStripSet& strips, const Axis& axis, std::int32_t thickness, TLocalRandom& rng)
{
    if (axis.mode == 0)
        return;
    const std::int32_t jitter = axis.extent < axis.length ? axis.length / 10 : 0;
    const std::int32_t depth = thickness + axis.breadth % thickness;
    const std::int32_t L = axis.length;
    const std::int32_t middle = L / 2;
    strips.Reset(thickness, depth);
    for (std::int64_t o = 0; o < axis.breadth; o += thickness) {
        const std::int32_t r = axis.extent + rng.Random(2 * jitter) - jitter;
        const std::int32_t q = r / 2;
        switch (axis.mode) {
        case 1:
            strips.Add(L - r, L);
            break;
        case 2:
            strips.Add(0, r);
            break;
        case 3:
            strips.Add(middle - q, middle);
            strips.Add(middle, middle + q);
            break;
        default:
            strips.Add(L - q, L);
            strips.Add(0, q);
            break;
        }
        strips.EndStrip();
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
// 2 / i, far ones with 1 / i. A line's draws go into a mask first (bit i for
// slot i; there are at most 29 slots, as a speckle's side is at least a
// twentieth of the band, rounded down, and at least 2), whose runs of set
// bits are its pieces: far fewer pieces than speckles, and no branch on a
// random draw.
void AddSpeckleLines(TStripSet& strips, const Axis& axis, TLocalRandom& rng)
{
    if (axis.mode == 0)
        return;
    const SpeckleBand b = SpeckleBandOf(axis);
    const bool fromFarEdge = axis.mode == 1;
    const std::int32_t front = fromFarEdge ? axis.length - axis.extent : axis.extent;
    strips.Reset(b.pitch, b.side);
    for (std::int64_t t = 0; t < axis.breadth; t += b.pitch) {
        std::uint64_t shown = 0;
        for (std::int32_t i = b.slots; i >= 1; --i) {
            const std::int32_t d = rng.Random(i);
            shown |= std::uint64_t{d <= std::int32_t{i <= b.near}} << i;
        }
        // The solid part first: the run holding slot 1 meets it and joins it.
        if (fromFarEdge)
            strips.Add(front, axis.length);
        else
            strips.Add(0, front);
        while (shown != 0) {
            const std::int32_t first = std::countr_zero(shown);
            const std::int32_t last = first + std::countr_one(shown >> first) - 1;  // slots first..last
            shown &= ~std::uint64_t{0} << (last + 1);
            if (fromFarEdge)
                strips.Add(front - last * b.side, front - (first - 1) * b.side);
            else
                strips.Add(front + (first - 1) * b.side, front + last * b.side);
        }
        strips.EndStrip();
    }
}

// The union of the rows' and the columns' strips; null when there is no
// strip at all (both modes 0, or nothing to stack them across).
HRGN RegionOf(const TStripSet& rows, const TStripSet& columns)
{
    if (rows.Strips() == 0 && columns.Strips() == 0)
        return nullptr;
    return std::make_unique<TRegion>(StripRegion(rows, columns));
}

// Kept per thread from frame to frame, so that building the sets does not
// grow fresh lists every frame.
struct StripSets {
    TStripSet rows, columns;
    void Clear()
    {
        rows.Reset(1, 1);
        columns.Reset(1, 1);
    }
};
thread_local StripSets t_sets;

}  // namespace

HRGN CreateShredRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                    std::int32_t VertMode)
{
    const Axis rows{W, H, X, HorzMode};
    const Axis columns{H, W, Y, VertMode};
    const std::int32_t e = StripThickness(W, H);
    TLocalRandom rng(ReserveDraws(static_cast<std::uint64_t>(ShredDraws(rows, e) + ShredDraws(columns, e))));
    StripSets& sets = t_sets;
    sets.Clear();
    AddShredStrips(sets.rows, rows, e, rng);
    AddShredStrips(sets.columns, columns, e, rng);
    return RegionOf(sets.rows, sets.columns);
}

HRGN CreateSpeckleRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                      std::int32_t VertMode)
{
    const Axis rows{W, H, X, HorzMode};
    const Axis columns{H, W, Y, VertMode};
    TLocalRandom rng(ReserveDraws(static_cast<std::uint64_t>(SpeckleDraws(rows) + SpeckleDraws(columns))));
    StripSets& sets = t_sets;
    sets.Clear();
    AddSpeckleLines(sets.rows, rows, rng);
    AddSpeckleLines(sets.columns, columns, rng);
    return RegionOf(sets.rows, sets.columns);
}
