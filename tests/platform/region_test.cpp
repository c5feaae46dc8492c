// Rectangle lists and combinations against per-pixel references.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/region.h"
#include "tests/platform/region_reference.h"
#include "tests/support/test_support.h"

using namespace region_reference;
using testing_support::RegionMask;

namespace {

// Side of the square pixel window that every mask here covers. A mask holds kSide * kSide bytes,
// row after row, so pixel (x, y) is at y * kSide + x.
constexpr int kSide = 48;

// Rectangles inside the mask window, some reversed or of zero size, some
// reaching past its edges.
std::vector<TRect> RandomRects(std::mt19937& gen, int count)
{
    // Both ends are inclusive: coordinates run from -4 to 52, so edges can fall outside the window
    // on each side.
    std::uniform_int_distribution<int> coord(-4, kSide + 4), kind(0, 9);
    std::vector<TRect> rects;
    for (int i = 0; i < count; ++i) {
        // A braced list evaluates its draws from left to right, so a seed gives the same
        // rectangles with any compiler that shares the same distribution code.
        TRect r{coord(gen), coord(gen), coord(gen), coord(gen)};
        if (kind(gen) < 7) {  // mostly proper rectangles
            if (r.Left > r.Right)
                std::swap(r.Left, r.Right);
            if (r.Top > r.Bottom)
                std::swap(r.Top, r.Bottom);
        }
        rects.push_back(r);
    }
    return rects;
}

// Paints each rectangle pixel by pixel, with right and bottom edges exclusive. The max and min
// keep the index inside the mask, and a reversed or zero-sized rectangle paints nothing because
// its loop ends before the first step: {10, 0, 0, 10} starts at x = 10 and needs x < 0.
std::vector<std::uint8_t> ReferenceMask(const std::vector<TRect>& rects)
{
    std::vector<std::uint8_t> mask(kSide * kSide, 0);
    for (const TRect& r : rects)
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, kSide); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, kSide); ++x)
                mask[y * kSide + x] = 1;
    return mask;
}

// Random regions inside the window, so that masks see all of them.
TRegion RandomRegion(std::mt19937& gen)
{
    // A count of 0 is possible, so empty operands get tested too. Coordinates may equal kSide
    // because right and bottom edges are exclusive.
    std::uniform_int_distribution<int> count(0, 12), coord(0, kSide);
    std::vector<TRect> rects;
    for (int n = count(gen); n > 0; --n) {
        int l = coord(gen), r = coord(gen), t = coord(gen), b = coord(gen);
        rects.push_back({std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
    }
    return TRegion::FromRects(rects.data(), rects.size());
}

// The truth table for one pixel, given whether it lies in the first and in the second region.
// RGN_DIFF depends on the order of the two, and RGN_COPY ignores the second.
bool Keep(bool a, bool b, TCombineMode mode)
{
    switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    case RGN_COPY: return a;
    }
    return false;
}

// A region with its pixels listed in a scrambled order, one 1x1 rectangle
// each: the canonical form must not depend on how the set was given.
TRegion FromPixelsShuffled(const std::vector<std::uint8_t>& mask, std::mt19937& gen)
{
    std::vector<TRect> pixels;
    // Turns a mask index back into a pixel: i = 50 is column 2 of row 1 and gives {2, 1, 3, 2}.
    for (int i = 0; i < kSide * kSide; ++i)
        if (mask[i])
            pixels.push_back({i % kSide, i / kSide, i % kSide + 1, i / kSide + 1});
    std::shuffle(pixels.begin(), pixels.end(), gen);
    return TRegion::FromRects(pixels.data(), pixels.size());
}

}  // namespace

TEST(RegionFromRects, MatchesTheUnionOfItsRectangles)
{
    std::mt19937 gen(1);
    for (int round = 0; round < 300; ++round) {
        // Rounds 0, 40, 80 and so on pass an empty list; the longest list has 39 rectangles.
        const std::vector<TRect> rects = RandomRects(gen, round % 40);
        const TRegion region = TRegion::FromRects(rects.data(), rects.size());
        // The mask compares only pixels inside the window; the canonical check below looks at the
        // region itself.
        ASSERT_EQ(RegionMask(region, kSide, kSide), ReferenceMask(rects)) << "round " << round;
        ASSERT_TRUE(IsCanonical(region)) << "round " << round;
    }
}

TEST(RegionFromRects, BandsCrossedByHundredsOfRectanglesMatchToo)
{
    // Enough rectangles that bands are crossed by far more than a sort of
    // their spans handles, so the sweep's coverage tree does the work.
    std::mt19937 gen(6);
    for (int round = 0; round < 40; ++round) {
        const std::vector<TRect> rects = RandomRects(gen, 100 + 25 * round);
        const TRegion region = TRegion::FromRects(rects.data(), rects.size());
        ASSERT_EQ(RegionMask(region, kSide, kSide), ReferenceMask(rects)) << "round " << round;
        ASSERT_TRUE(IsCanonical(region)) << "round " << round;
    }
    // Thin columns of varying height: many runs in every band.
    std::vector<TRect> columns;
    // Tops lie in 0..12 and bottoms in 38..48, so no column is empty and all 48 of them cross rows
    // 12 to 37. Column 1, for example, is {1, 7, 2, 43}.
    for (int x = 0; x < kSide; ++x)
        columns.push_back({x, (x * 7) % 13, x + 1, kSide - (x * 5) % 11});
    // Repeats must not change the covered pixels. The modulo reads only the 48 original columns
    // while the vector grows to 248.
    for (int i = 0; i < 200; ++i)
        columns.push_back(columns[static_cast<std::size_t>(i) % kSide]);
    const TRegion region = TRegion::FromRects(columns.data(), columns.size());
    EXPECT_EQ(RegionMask(region, kSide, kSide), ReferenceMask(columns));
    EXPECT_TRUE(IsCanonical(region));
}

TEST(RegionFromRects, ReversedAndZeroSizedRectanglesCoverNothing)
{
    const TRect rects[] = {{10, 0, 0, 10}, {0, 10, 10, 0}, {5, 5, 5, 9}, {5, 5, 9, 5}, {3, 3, 3, 3}};
    EXPECT_TRUE(TRegion::FromRects(rects, std::size(rects)).IsEmpty());
    for (const TRect& r : rects) {
        EXPECT_TRUE(TRegion::FromRect(r).IsEmpty());
        // An empty rectangle still yields a handle, to an empty region, whereas ExtCreateRegion
        // returns null for an empty list.
        HRGN h = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->IsEmpty());
    }
}

TEST(RegionFromRects, EqualPixelSetsGiveEqualRectangleLists)
{
    std::mt19937 gen(2);
    for (int round = 0; round < 60; ++round) {
        const std::vector<TRect> rects = RandomRects(gen, 15);
        const TRegion region = TRegion::FromRects(rects.data(), rects.size());
        // The mask drops pixels outside the window, so the region is cut to it first; otherwise
        // the rebuilt region would lack those pixels and the lists would differ.
        const TRegion inside = CombineRegions(region, TRegion::FromRect({0, 0, kSide, kSide}), RGN_AND);
        EXPECT_EQ(FromPixelsShuffled(RegionMask(inside, kSide, kSide), gen).Rects(), inside.Rects())
            << "round " << round;
    }
    // Touching rectangles merge: side by side, and stacked with equal spans.
    const TRect pieces[] = {{0, 0, 5, 4}, {5, 0, 9, 4}, {0, 4, 9, 7}};
    // The first two pieces join into {0, 0, 9, 4}, whose span 0..9 equals that of the piece below,
    // so the two bands become one.
    EXPECT_EQ(TRegion::FromRects(pieces, 3).Rects(), (std::vector<TRect>{{0, 0, 9, 7}}));
}

TEST(RegionFromRects, CoordinatesFarOutsideAreKept)
{
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    // The first rectangle is 4294967295 wide, more than a signed 32-bit difference can hold.
    const TRect rects[] = {{-2147483647 - 1, -2000000000, 2147483647, -1999999990}, {-5, 2000000000, 5, 2147483647}};
    const TRegion region = TRegion::FromRects(rects, 2);
    EXPECT_EQ(region.Rects(), (std::vector<TRect>{rects[0], rects[1]}));
    EXPECT_TRUE(region.Contains(-2147483647 - 1, -2000000000));
    EXPECT_FALSE(region.Contains(0, 0));
}

TEST(CombineRegions, EveryModeMatchesThePixelReference)
{
    std::mt19937 gen(4);
    for (int round = 0; round < 300; ++round) {
        const TRegion a = RandomRegion(gen), b = RandomRegion(gen);
        const auto ma = RegionMask(a, kSide, kSide), mb = RegionMask(b, kSide, kSide);
        for (TCombineMode mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
            const TRegion c = CombineRegions(a, b, mode);
            std::vector<std::uint8_t> want(ma.size());
            // Combining the two masks pixel by pixel gives the expected result without using any
            // region code for the combination.
            for (std::size_t i = 0; i < want.size(); ++i)
                want[i] = Keep(ma[i] != 0, mb[i] != 0, mode) ? 1 : 0;
            ASSERT_EQ(RegionMask(c, kSide, kSide), want) << "round " << round << " mode " << mode;
            ASSERT_TRUE(IsCanonical(c)) << "round " << round << " mode " << mode;
        }
    }
}

TEST(CombineRegions, SmallRegionsUnitedOneByOneEqualOneSweep)
{
    // The shape shreds unite hundreds of small shapes into one region.
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> coord(0, 400), size(1, 12);
    std::vector<TRegion> pieces;
    std::vector<TRect> all;
    TRegion united;
    for (int i = 0; i < 500; ++i) {
        const int l = coord(gen), t = coord(gen), r = l + size(gen), b = t + size(gen);
        // The second rectangle starts at the bottom edge of the first, shifted right, so each
        // piece is an uneven two-band shape: l = 10, t = 20, r = 15, b = 26 gives {10, 20, 15, 26}
        // and {12, 26, 18, 28}.
        const TRect rects[] = {{l, t, r, b}, {l + 2, b, r + 3, b + 2}};
        pieces.push_back(TRegion::FromRects(rects, 2));
        all.insert(all.end(), std::begin(rects), std::end(rects));
        united = CombineRegions(united, pieces.back(), RGN_OR);
        // Checked at only six of the 500 steps; the comparison with the single sweep after the
        // loop covers the final result.
        if (i % 97 == 0) {
            ASSERT_TRUE(IsCanonical(united)) << i;
        }
    }
    const TRegion swept = TRegion::FromRects(all.data(), all.size());
    EXPECT_EQ(united, swept);
    EXPECT_EQ(UnionOfRegions(pieces), swept);
    EXPECT_TRUE(UnionOfRegions({}).IsEmpty());
}

TEST(CombineRgn, HandlesFollowTheCallConventions)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 15, 10), none;

    // dst may be the first source; the kind of the result is returned.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_EQ(a->Rects(), (std::vector<TRect>{{0, 0, 5, 10}, {10, 0, 15, 10}}));
    // After the XOR, a holds columns 0..5 and 10..15; b spans 5..15, so only the right piece
    // remains.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(*a, TRegion::FromRect({10, 0, 15, 10}));
    EXPECT_EQ(CombineRgn(a, a, a, RGN_DIFF), NULLREGION);
    EXPECT_TRUE(a->IsEmpty());

    // dst may be the second source, and a null dst receives a new region.
    HRGN c = CreateRectRgn(0, 0, 20, 20);
    // b is both an operand and the destination, so its old value must be used before the result
    // replaces it. Taking columns 5..15 of rows 0..10 out of the 20 x 20 square leaves a U shape.
    EXPECT_EQ(CombineRgn(b, c, b, RGN_DIFF), COMPLEXREGION);
    const TRect rest[] = {{0, 0, 5, 20}, {15, 0, 20, 20}, {5, 10, 15, 20}};
    EXPECT_EQ(*b, TRegion::FromRects(rest, 3));
    HRGN fresh;
    EXPECT_EQ(CombineRgn(fresh, c, c, RGN_COPY), SIMPLEREGION);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(*fresh, *c);

    // A null source is an error and leaves dst alone.
    const TRegion before = *c;
    EXPECT_EQ(CombineRgn(c, none, b, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(c, b, none, RGN_OR), RGN_ERROR);
    EXPECT_EQ(*c, before);
}

TEST(ExtCreateRegion, EmptyListGivesNoHandleAndRegionsDoNotLeak)
{
    // Counts are compared with this starting value, so regions that already exist do not matter.
    const long live = TRegion::LiveCount();
    {
        EXPECT_EQ(ExtCreateRegion(nullptr, 0), nullptr);
        const TRect rects[] = {{0, 0, 4, 4}, {2, 2, 6, 6}, {9, 0, 3, 9}};
        HRGN h = ExtCreateRegion(rects, 3);
        ASSERT_NE(h, nullptr);
        // The reversed third rectangle adds nothing. The two squares split into three bands: 0..4
        // in rows 0..2, 0..6 where both overlap in rows 2..4, and 2..6 in rows 4..6.
        EXPECT_EQ(h->Rects(), (std::vector<TRect>{{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}));
        HRGN copy = std::make_unique<TRegion>(*h);
        DeleteObject(h);
        EXPECT_EQ(h, nullptr);
        // The copy is a region of its own and outlives the deleted one; it goes when the block
        // ends, which brings the count back to the start.
        EXPECT_EQ(TRegion::LiveCount(), live + 1);
    }
    EXPECT_EQ(TRegion::LiveCount(), live);
}
