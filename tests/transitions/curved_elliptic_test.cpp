// The curved and elliptic reveals (styles 58, 59, 69, 70, 80 to 85).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/transitions/shown_mask.h"

namespace {

using namespace shown_mask;

constexpr int kStyles[] = {58, 59, 69, 70, 80, 81, 82, 83, 84, 85};

struct Size {
    int w, h;
};
// Odd sizes included: 85's hole is inverted at X = W on an odd width.
const Size kSizes[] = {{400, 300}, {300, 400}, {401, 301}, {31, 20}, {41, 23}, {100, 300}};

TEST(CurvedEllipticTransitions, AreaShownNeverShrinksAsProgressRises)
{
    for (int style : kStyles)
        for (const Size s : kSizes) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", " << s.w << " x " << s.h);
            ASSERT_NO_FATAL_FAILURE(AssertShownNeverShrinks(style, s.w, s.h));
        }
}

TEST(CurvedEllipticTransitions, NothingAtZeroExtentsEverythingAtFullExtents)
{
    for (int style : kStyles)
        for (const Size s : kSizes) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", " << s.w << " x " << s.h);
            EXPECT_EQ(CountShown(Shown(style, s.w, s.h, 0, 0, 1)), 0u);
            EXPECT_EQ(CountShown(Shown(style, s.w, s.h, s.w, s.h, 99)), static_cast<std::size_t>(s.w) * s.h);
        }
}

TEST(CurvedEllipticTransitions, CurvedFromLeftOnLandscapeIsOneHalfEllipse)
{
    // 400 x 300, X = 150: the ellipse is cut to the height H + 1, so the
    // leading edge reaches 2X only in the middle and falls back toward the
    // top and bottom, where it lies outside the picture (near 2X - W).
    constexpr int kW = 400, kH = 300, kX = 150;
    const auto shown = Shown(58, kW, kH, kX, 225, 38);
    EXPECT_EQ(RowRun(shown, kW, 150).begin, 0);
    EXPECT_EQ(RowRun(shown, kW, 150).end, 2 * kX);
    EXPECT_EQ(RowRun(shown, kW, 0).end, -1);
    int previousEnd = 2 * kX;
    for (int y = 149; y >= 1; --y) {
        const ShownRun run = RowRun(shown, kW, y), mirror = RowRun(shown, kW, kH - y);
        ASSERT_EQ(run.end, mirror.end) << "row " << y;  // symmetric about y = 150.5
        ASSERT_LE(run.end, previousEnd) << "row " << y;
        ASSERT_TRUE(run.begin == 0 || run.begin == -1) << "row " << y;
        previousEnd = run.end;
    }
    EXPECT_LT(RowRun(shown, kW, 60).end, 2 * kX);
}

// Reach of a quarter circle of radius r, at distance d (pixel centre) in
// from the straight edge's end.
double QuarterCircle(double r, double d) { return std::sqrt(r * r - (r - d) * (r - d)); }

TEST(CurvedEllipticTransitions, CurvedFromLeftOnTallPictureHasQuarterCircleCorners)
{
    // 100 x 300 (at least twice as high as wide): ellipses of 2W x 2W are not
    // cut, so the corners are quarter circles of radius W, from 2X - W at the
    // top and bottom edges out to 2X, with a straight edge at 2X between.
    constexpr int kW = 100, kH = 300, kX = 45;
    const auto shown = Shown(58, kW, kH, kX, 135, 45);
    for (int y = kW; y <= kH - kW; ++y)
        ASSERT_EQ(RowRun(shown, kW, y).end, 2 * kX) << "row " << y;
    for (int y = 0; y < kW; ++y) {
        const double reach = 2 * kX - kW + QuarterCircle(kW, y + 0.5);
        const int expected = std::max(0, static_cast<int>(std::ceil(reach - 0.5)));
        const int end = std::max(0, RowRun(shown, kW, y).end);
        ASSERT_LE(std::abs(end - expected), 1) << "row " << y;
        if (y > 0) {
            ASSERT_EQ(end, std::max(0, RowRun(shown, kW, kH - y).end)) << "row " << y;  // about y = 150.5
        }
    }
    EXPECT_EQ(RowRun(shown, kW, 0).end, -1);
}

TEST(CurvedEllipticTransitions, CurvedFromTopOnWidePictureHasAStraightMiddle)
{
    // 300 x 100 (at least twice as wide as high): ellipses of 2H x 2H, not
    // cut; the leading edge is straight at 2Y between columns H and W + 1 - H
    // with quarter circles of radius H at its ends.
    constexpr int kW = 300, kH = 100, kY = 40;
    const auto shown = Shown(69, kW, kH, 120, kY, 40);
    for (int x = kH; x <= kW - kH; ++x) {
        ASSERT_EQ(ColumnRun(shown, kW, kH, x).begin, 0) << "column " << x;
        ASSERT_EQ(ColumnRun(shown, kW, kH, x).end, 2 * kY) << "column " << x;
    }
    for (int x = 1; x < kH; ++x) {
        const double reach = 2 * kY - kH + QuarterCircle(kH, x + 0.5);
        const int expected = std::max(0, static_cast<int>(std::ceil(reach - 0.5)));
        const int end = std::max(0, ColumnRun(shown, kW, kH, x).end);
        ASSERT_LE(std::abs(end - expected), 1) << "column " << x;
        ASSERT_EQ(end, std::max(0, ColumnRun(shown, kW, kH, kW - x).end)) << "column " << x;  // about x = 150.5
    }
}

TEST(CurvedEllipticTransitions, EllipticRevealsAreCentredOnTheHalfSizes)
{
    // 84: a near-ellipse 2X by 2Y about (W / 2, H / 2). 85: the rest of the
    // picture around the hole, whose centre row and column are old.
    constexpr int kW = 401, kH = 301;
    const auto out = Shown(84, kW, kH, 200, 150, 50);
    EXPECT_EQ(RowRun(out, kW, kH / 2).begin, kW / 2 - 200);
    EXPECT_EQ(RowRun(out, kW, kH / 2).end, kW / 2 + 200);
    EXPECT_EQ(ColumnRun(out, kW, kH, kW / 2).begin, kH / 2 - 150);
    EXPECT_EQ(ColumnRun(out, kW, kH, kW / 2).end, kH / 2 + 150);
    EXPECT_FALSE(out[0]);

    const auto in = Shown(85, kW, kH, 200, 150, 50);
    EXPECT_TRUE(in[0]);
    EXPECT_TRUE(in[static_cast<std::size_t>(kH) * kW - 1]);
    // The hole spans X - W / 2 .. 3 * (W / 2) - X across the centre row.
    const std::size_t centreRow = static_cast<std::size_t>(kH / 2) * kW;
    for (int x = 0; x < kW; ++x)
        ASSERT_EQ(in[centreRow + x], x < 200 - kW / 2 || x >= 3 * (kW / 2) - 200) << "column " << x;
}

}  // namespace
