/*
 * Tests a list that gathers rectangles and makes one region of them on request. Some tests follow
 * its count, capacity, buffer size and running bounds from empty through growth to clearing and
 * reuse. The others compare the regions made with the rectangles added, including ones that cover
 * no pixel.
 */
#include "picture_show/transitions/complex_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::RegionMask;

// Inverted on purpose: the first ordinary rectangle is below Left and Top and above Right and
// Bottom, so it replaces all four.
constexpr TRect kStartBounds{2147483647, 2147483647, -2147483647, -2147483647};

TEST(ComplexRegion, EmptyListMakesNoRegion)
{
    TComplexRegion list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.BufferBytes(), 0u);
    EXPECT_EQ(list.Bounds(), kStartBounds);
    const long before = TRegion::LiveCount();
    EXPECT_EQ(list.CreateRegion(), nullptr);
    EXPECT_EQ(TRegion::LiveCount(), before);
}

TEST(ComplexRegion, GrowsBy500SlotsKeepingEarlierRectangles)
{
    TComplexRegion list;
    list.AddRect(0, 0, 1, 1);
    EXPECT_EQ(list.Capacity(), 500);
    // The size is 16 bytes a slot plus 36: 500 * 16 + 36 = 8036, and 1000 * 16 + 36 = 16036 after
    // the next growth.
    EXPECT_EQ(list.BufferBytes(), 8036u);
    for (int i = 1; i < 500; ++i)
        list.AddRect(i, 2 * i, i + 3, 2 * i + 5);
    EXPECT_EQ(list.Capacity(), 500);

    // The 500 slots are exactly full here, so this rectangle, the 501st, forces the growth.
    list.AddRect(-7, -8, 9, 10);
    EXPECT_EQ(list.Count(), 501);
    EXPECT_EQ(list.Capacity(), 1000);
    EXPECT_EQ(list.BufferBytes(), 16036u);
    EXPECT_EQ(list.RectAt(0), (TRect{0, 0, 1, 1}));
    // Each slot holds different numbers, so one lost or shifted while growing would show.
    for (int i = 1; i < 500; ++i)
        ASSERT_EQ(list.RectAt(i), (TRect{i, 2 * i, i + 3, 2 * i + 5})) << "slot " << i;
    EXPECT_EQ(list.RectAt(500), (TRect{-7, -8, 9, 10}));
}

TEST(ComplexRegion, BoundsFollowTheFirstAndSecondCornersSeparately)
{
    TComplexRegion list;
    list.AddRect(3, 4, 10, 12);
    EXPECT_EQ(list.Bounds(), (TRect{3, 4, 10, 12}));

    // Reversed: Left follows X1 and Right follows X2 whatever their order.
    list.AddRect(20, 30, -5, -6);
    EXPECT_EQ(list.RectAt(1), (TRect{20, 30, -5, -6}));
    // Left stays min(3, 20) = 3 and Right stays max(10, -5) = 10; sorting the corners first would
    // have moved Left to -5.
    EXPECT_EQ(list.Bounds(), (TRect{3, 4, 10, 12}));
    list.AddRect(-1, -2, 40, 50);
    EXPECT_EQ(list.Bounds(), (TRect{-1, -2, 40, 50}));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.BufferBytes(), 0u);
    EXPECT_EQ(list.Bounds(), kStartBounds);
    EXPECT_EQ(list.CreateRegion(), nullptr);
    // Reuse after Clear starts afresh: 500 slots again, and bounds with no trace of the earlier -1
    // to 40.
    list.AddRect(1, 1, 2, 2);
    EXPECT_EQ(list.BufferBytes(), 8036u);
    EXPECT_EQ(list.Bounds(), (TRect{1, 1, 2, 2}));
}

TEST(ComplexRegion, EmptyAndReversedRectanglesAreCountedAndCoverNothing)
{
    TComplexRegion list;
    list.AddRect(5, 0, 5, 10);   // zero width
    list.AddRect(0, 7, 10, 7);   // zero height
    list.AddRect(8, 9, 3, 2);    // reversed both ways
    list.AddRect(9, 1, 6, 4);    // reversed in x only
    EXPECT_EQ(list.Count(), 4);
    // Null is for a list with no rectangles; four that cover nothing still give a region, an empty
    // one.
    const HRGN nothing = list.CreateRegion();
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->IsEmpty());

    list.AddRect(1, 1, 3, 3);
    const HRGN one = list.CreateRegion();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(*one, TRegion::FromRect({1, 1, 3, 3}));
}

TEST(ComplexRegion, RegionIsTheUnionOfOverlappingRectangles)
{
    // The third and fourth rectangles reach past the 12 x 12 mask, so only their parts inside it
    // are compared.
    const std::vector<TRect> rects = {{0, 0, 6, 2}, {4, 1, 9, 5}, {-3, 3, 2, 12}, {7, 7, 20, 8}, {1, 9, 3, 10}};
    TComplexRegion list;
    for (const TRect& r : rects)
        list.AddRect(r.Left, r.Top, r.Right, r.Bottom);
    const HRGN region = list.CreateRegion();
    ASSERT_NE(region, nullptr);

    constexpr int kW = 12, kH = 12;
    const std::vector<std::uint8_t> mask = RegionMask(*region, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inside = false;
            for (const TRect& r : rects)
                inside = inside || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
            EXPECT_EQ(mask[y * kW + x], inside ? 1 : 0) << "pixel " << x << ", " << y;
        }
}

TEST(ComplexRegion, EachCallMakesAFreshRegionOfEverythingSoFar)
{
    TComplexRegion list;
    list.AddRect(0, 0, 4, 4);
    const HRGN first = list.CreateRegion();
    list.AddRect(10, 10, 12, 13);
    const HRGN second = list.CreateRegion();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // The first region keeps its shape although the list has grown since.
    EXPECT_EQ(*first, TRegion::FromRect({0, 0, 4, 4}));
    EXPECT_TRUE(second->Contains(3, 3));
    EXPECT_TRUE(second->Contains(11, 12));
    // Right and bottom edges are exclusive: with bottom 13, row 12 is the last one inside.
    EXPECT_FALSE(second->Contains(11, 13));
    EXPECT_EQ(second->Bounds(), (TRect{0, 0, 12, 13}));
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
