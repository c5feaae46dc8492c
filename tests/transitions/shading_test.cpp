// The unroll styles' brightness ramps, read back from flat grey bitmaps.

#include <gtest/gtest.h>

#include <vector>

#include "picture_show/transitions/shading.h"
#include "tests/support/vector_widths.h"

namespace {

constexpr int kBase = 200;                // grey level of the test bitmaps
constexpr TColorRef kMark = 0x5A000000u;  // a fourth byte the ramp must keep

TColorRef Grey(int v) { return kMark | (TColorRef(v) << 16) | (TColorRef(v) << 8) | TColorRef(v); }

// The offset the ramp added at each pixel of `pixels`, which started at kBase
// grey; fails when the three colour bytes or the fourth byte disagree.
std::vector<int> OffsetsOf(const std::vector<TColorRef>& pixels)
{
    std::vector<int> offsets;
    for (TColorRef p : pixels) {
        const int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
        EXPECT_TRUE(b == g && g == r) << std::hex << p;
        EXPECT_EQ(p & 0xFF000000u, kMark);
        offsets.push_back(b - kBase);
    }
    return offsets;
}

// Offsets across a band of n columns, first column first; every scan line
// must carry the same ones.
std::vector<int> ColumnRamp(int n)
{
    TBitmap b(n, 3);
    b.Fill(Grey(kBase));
    ShadeColumns(b, 48, 0, n);
    for (int y = 1; y < 3; ++y)
        for (int x = 0; x < n; ++x)
            EXPECT_EQ(b.Pixel(x, y), b.Pixel(x, 0)) << "column " << x << " differs on line " << y;
    return OffsetsOf(std::vector<TColorRef>(b.ScanLine(0), b.ScanLine(0) + n));
}

// Offsets across a band of n scan lines, the band's bottom line first; every
// pixel of a line (seven: a vector of four and a tail) must carry the same
// one.
std::vector<int> RowRamp(int n)
{
    TBitmap b(7, n);
    b.Fill(Grey(kBase));
    ShadeRows(b, 48, 0, n);
    std::vector<TColorRef> column;
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(b.Pixel(x, y), b.Pixel(0, y)) << "pixel " << x << " of line " << y;
        column.push_back(b.Pixel(0, y));
    }
    return OffsetsOf(column);
}

// Every ramp at every vector width: the wide bands run whole vectors, the
// narrow ones only the tail.
class Shading : public testing_support::AtEveryVectorWidth {};

TEST_P(Shading, ColumnRampsPeakInTheMiddleOfTheBand)
{
    EXPECT_EQ(ColumnRamp(10), (std::vector<int>{-48, -39, -30, -21, -12, -3, -12, -21, -30, -39}));
    EXPECT_EQ(ColumnRamp(3), (std::vector<int>{-48, 0, -48}));
    EXPECT_EQ(ColumnRamp(2), (std::vector<int>{-48, 0}));
}

TEST_P(Shading, RowRampsPeakOneLineEarlierAndEndBelowTheAmount)
{
    EXPECT_EQ(RowRamp(10), (std::vector<int>{-48, -39, -30, -21, -12, -21, -30, -39, -48, -57}));
    EXPECT_EQ(RowRamp(3), (std::vector<int>{-48, -96, -144}));
    EXPECT_EQ(RowRamp(2), (std::vector<int>{-48, -96}));
}

TEST_P(Shading, WideBandsStepOnceEverySpacingBothWays)
{
    // Band 200: spacing 2, pairs from -48 up to 1 at 98 and 99, 0 at 100 and
    // 101, down to -49. Band 100: spacing 1, up to 1 at 49, 0 at 50, down to -49.
    std::vector<int> band200, band100;
    for (int j = 0; j < 200; ++j)
        band200.push_back(j < 100 ? -48 + j / 2 : 50 - j / 2);
    for (int j = 0; j < 100; ++j)
        band100.push_back(j < 50 ? -48 + j : 50 - j);
    EXPECT_EQ(ColumnRamp(200), band200);
    EXPECT_EQ(RowRamp(200), band200);
    EXPECT_EQ(ColumnRamp(100), band100);
    EXPECT_EQ(RowRamp(100), band100);
}

TEST_P(Shading, EachColourByteIsLimitedToItsRange)
{
    // Band 100: offset -48 at column 0, +1 at column 49.
    TBitmap b(100, 1);
    b.SetPixel(0, 0, 0xFF1E1E1Eu);   // 30 under -48
    b.SetPixel(49, 0, 0x12FAFFFAu);  // 250 and 255 under +1
    ShadeColumns(b, 48, 0, 100);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(b.Pixel(49, 0), 0x12FBFFFBu);
}

TEST_P(Shading, ChangesOnlyTheBandAndNothingForNarrowBandsOrNoAmount)
{
    TBitmap b(20, 12);
    b.Fill(Grey(kBase));
    const TBitmap before = b;
    ShadeColumns(b, 48, 5, 1);
    ShadeColumns(b, 48, 5, 0);
    ShadeColumns(b, 0, 5, 10);
    ShadeRows(b, 48, 5, 1);
    ShadeRows(b, 48, 5, 0);
    ShadeRows(b, 0, 5, 10);
    EXPECT_TRUE(b == before);

    ShadeColumns(b, 48, 5, 10);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(b.Pixel(x, y) != before.Pixel(x, y), x >= 5 && x < 15) << x << ", " << y;
    b = before;
    ShadeRows(b, 48, 3, 4);  // lines 6, 5, 4, 3: -48, -24, -48, -72
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(b.Pixel(7, y) != before.Pixel(7, y), y >= 3 && y < 7) << y;
    EXPECT_EQ(b.Pixel(0, 6), Grey(kBase - 48));
    EXPECT_EQ(b.Pixel(19, 3), Grey(kBase - 72));
}

VG_AT_EVERY_VECTOR_WIDTH(Shading);

}  // namespace
