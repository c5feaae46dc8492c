#include "picture_show/transitions/bar_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::RegionMask;

// Which columns of one row a bar covers: [from, to).
struct Span {
    int from, to;
};

struct ModeCase {
    int mode;
    int extent;
    Span even, odd;  // what the even and the odd bars cover along their length
};

// A 20-pixel length, e = 1 (the short side is under 50).
constexpr int kLength = 20;
constexpr Span kNone{0, 0}, kWhole{0, kLength};

const ModeCase kModeCases[] = {
    // First phase: only the even bars grow (both kinds at once in mode 3).
    {1, 5, {15, 20}, kNone},
    {2, 5, {0, 5}, kNone},
    {3, 5, {15, 20}, {0, 5}},
    {4, 5, {0, 5}, kNone},
    {5, 5, {15, 20}, kNone},
    // At extent W the even bars are whole and no odd bar shows yet.
    {1, 20, kWhole, kNone},
    {2, 20, kWhole, kNone},
    {3, 20, kWhole, kWhole},
    {4, 20, kWhole, kNone},
    {5, 20, kWhole, kNone},
    // One past W: the second phase adds odd bars one pixel long.
    {1, 21, kWhole, {19, 20}},
    {2, 21, kWhole, {0, 1}},
    {4, 21, kWhole, {19, 20}},
    {5, 21, kWhole, {0, 1}},
    // Second phase, and its end at 2W.
    {1, 25, kWhole, {15, 20}},
    {2, 25, kWhole, {0, 5}},
    {4, 25, kWhole, {15, 20}},
    {5, 25, kWhole, {0, 5}},
    {1, 40, kWhole, kWhole},
    {2, 40, kWhole, kWhole},
    {4, 40, kWhole, kWhole},
    {5, 40, kWhole, kWhole},
    // Extent 0 grows bars of zero length.
    {1, 0, kNone, kNone},
    {3, 0, kNone, kNone},
    {5, 0, kNone, kNone},
};

bool InSpan(const Span& s, int v) { return v >= s.from && v < s.to; }

TEST(BarRegion, EachModeGrowsItsBarsFromItsSides)
{
    constexpr int kAcross = 9;  // rows 0..8: even bars are the even rows
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", extent " << c.extent);
        const HRGN rows = CreateBarRgn(c.extent, 0, kLength, kAcross, c.mode, 0);
        const HRGN columns = CreateBarRgn(0, c.extent, kAcross, kLength, 0, c.mode);
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(columns, nullptr);
        const auto rowMask = RegionMask(*rows, kLength, kAcross);
        const auto columnMask = RegionMask(*columns, kAcross, kLength);
        for (int t = 0; t < kAcross; ++t)
            for (int along = 0; along < kLength; ++along) {
                const bool expected = InSpan(t % 2 == 0 ? c.even : c.odd, along);
                ASSERT_EQ(rowMask[t * kLength + along], expected) << "row " << t << ", x " << along;
                // Columns: the same with the axes exchanged (right is bottom).
                ASSERT_EQ(columnMask[along * kAcross + t], expected) << "column " << t << ", y " << along;
            }
        if (c.extent == 0) {
            EXPECT_TRUE(rows->IsEmpty());
            EXPECT_TRUE(columns->IsEmpty());
        }
    }
}

TEST(BarRegion, ThicknessIsTheShortSideOverFiftyPlusOne)
{
    struct Case {
        int w, h, e;
    };
    for (const Case c : {Case{49, 300, 1}, Case{7, 300, 1}, Case{300, 50, 2}, Case{99, 99, 2}, Case{640, 480, 10}}) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        // Even rows whole, odd rows empty: the rows alternate every e.
        const HRGN region = CreateBarRgn(c.w, 0, c.w, c.h, 2, 0);
        const auto mask = RegionMask(*region, c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            ASSERT_EQ(mask[y * c.w + c.w - 1], (y / c.e) % 2 == 0) << "row " << y;
    }
}

TEST(BarRegion, RowsAndColumnsJoinInOneRegion)
{
    // 640 x 480 (e = 10): even rows from the left to 100, even columns from
    // the top to 50; the last column bar starts at 640, outside.
    const HRGN region = CreateBarRgn(100, 50, 640, 480, 2, 2);
    const auto mask = RegionMask(*region, 640, 480);
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) {
            const bool inRow = (y / 10) % 2 == 0 && x < 100;
            const bool inColumn = (x / 10) % 2 == 0 && y < 50;
            ASSERT_EQ(mask[y * 640 + x], inRow || inColumn) << x << ", " << y;
        }
}

}  // namespace
