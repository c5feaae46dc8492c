// StripRegion against the general sweep over one rectangle per interval,
// for the stackings the shreds and speckles use and for the ones they never
// do: gaps between strips, runs that meet across a missing strip, strip
// counts on either side of a 64-bit word, intervals that overlap, touch,
// are reversed or lie far outside any picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "platform/region.h"
#include "tests/platform/region_reference.h"

namespace {

struct Interval {
    std::int32_t from, to;
};
using Strips = std::vector<std::vector<Interval>>;

TStripSet SetOf(const Strips& strips, std::int32_t pitch, std::int32_t thickness)
{
    TStripSet set;
    set.Reset(pitch, thickness);
    for (const auto& strip : strips) {
        for (const Interval& i : strip)
            set.Add(i.from, i.to);
        set.EndStrip();
    }
    return set;
}

std::int32_t Clamped(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// One rectangle per interval, rows across y and columns across x.
TRegion Reference(const Strips& rows, std::int32_t rowPitch, std::int32_t rowThickness, const Strips& columns,
                  std::int32_t columnPitch, std::int32_t columnThickness)
{
    std::vector<TRect> rects;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::int64_t top = std::int64_t(k) * rowPitch;
        for (const Interval& i : rows[k])
            rects.push_back({i.from, Clamped(top), i.to, Clamped(top + rowThickness)});
    }
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::int64_t left = std::int64_t(k) * columnPitch;
        for (const Interval& i : columns[k])
            rects.push_back({Clamped(left), i.from, Clamped(left + columnThickness), i.to});
    }
    return TRegion::FromRects(rects.data(), rects.size());
}

Strips RandomStrips(std::mt19937& rng, int count, int maxIntervals, int lo, int hi)
{
    std::uniform_int_distribution<int> pieces(0, maxIntervals), coord(lo, hi), coin(0, 3);
    Strips strips(static_cast<std::size_t>(count));
    for (auto& strip : strips) {
        const int n = pieces(rng);
        for (int i = 0; i < n; ++i) {
            int a = coord(rng), b = coord(rng);
            if (coin(rng) != 0 && a > b)
                std::swap(a, b);  // mostly proper intervals, some reversed
            if (coin(rng) == 0 && !strip.empty())
                a = strip.back().to;  // touching the one before
            strip.push_back({a, b});
        }
    }
    return strips;
}

}  // namespace

TEST(StripRegion, MatchesOneRectanglePerInterval)
{
    // pitch, thickness: gaps, flush, overlapping by less than a pitch, and
    // thick enough that strips two apart meet.
    const struct Stacking {
        std::int32_t pitch, thickness;
    } stackings[] = {{3, 1}, {4, 4}, {6, 7}, {2, 5}, {2, 4}, {1, 3}, {5, 11}};
    const int counts[] = {1, 2, 63, 64, 65, 129};
    std::mt19937 rng(20261221);
    for (const Stacking& r : stackings)
        for (const Stacking& c : stackings)
            for (int count : counts) {
                const Strips rows = RandomStrips(rng, count, 3, -40, 200);
                const Strips columns = RandomStrips(rng, count + 3, 4, -40, 400);
                const TRegion got = StripRegion(SetOf(rows, r.pitch, r.thickness), SetOf(columns, c.pitch, c.thickness));
                EXPECT_EQ(got, Reference(rows, r.pitch, r.thickness, columns, c.pitch, c.thickness))
                    << "rows " << r.pitch << "/" << r.thickness << ", columns " << c.pitch << "/" << c.thickness
                    << ", " << count << " strips";
                // Each set alone.
                EXPECT_EQ(StripRegion(SetOf(rows, r.pitch, r.thickness), TStripSet{}),
                          Reference(rows, r.pitch, r.thickness, {}, 1, 1));
                EXPECT_EQ(StripRegion(TStripSet{}, SetOf(columns, c.pitch, c.thickness)),
                          Reference({}, 1, 1, columns, c.pitch, c.thickness));
            }
}

TEST(StripRegion, LongRunsOfCoveringColumnsCrossWordEdges)
{
    // Every column covers rows 0..10, then all but every 64th, then a run
    // starting at strip 63 and ending at 128: spans that open in one word
    // and close in a later one.
    Strips columns(200);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        columns[k].push_back({0, 10});
        if (k % 64 != 0)
            columns[k].push_back({10, 20});
        if (k >= 63 && k <= 128)
            columns[k].push_back({30, 40});
    }
    for (const std::int32_t thickness : {1, 2, 3}) {
        EXPECT_EQ(StripRegion(TStripSet{}, SetOf(columns, 2, thickness)), Reference({}, 1, 1, columns, 2, thickness))
            << "thickness " << thickness;
    }
}

TEST(StripRegion, EmptyReversedAndFarCoordinates)
{
    // No strips, strips without intervals, reversed intervals only: empty.
    EXPECT_TRUE(StripRegion(TStripSet{}, TStripSet{}).IsEmpty());
    const Strips bare{{}, {{5, 5}, {9, 2}}, {}};
    EXPECT_TRUE(StripRegion(SetOf(bare, 3, 3), SetOf(bare, 3, 3)).IsEmpty());

    // Strips stacked past the 32-bit range are cut to it; intervals at the
    // ends of the range stay as they are.
    const Strips far{{{INT32_MIN, INT32_MAX}}, {{-7, 7}}, {{0, 1}}, {{INT32_MAX - 1, INT32_MAX}}};
    const std::int32_t pitch = 1 << 30, thickness = INT32_MAX;
    EXPECT_EQ(StripRegion(SetOf(far, pitch, thickness), SetOf(far, pitch, thickness)),
              Reference(far, pitch, thickness, far, pitch, thickness));
}
