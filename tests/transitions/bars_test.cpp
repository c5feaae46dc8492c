// The bar and criss-cross transitions (styles 60 to 64, 71 to 75, 86 to 99).
#include <gtest/gtest.h>

#include <vector>

#include "tests/transitions/shown_mask.h"

namespace {

using namespace shown_mask;

std::vector<int> BarStyles()
{
    std::vector<int> styles = {60, 61, 62, 63, 64, 71, 72, 73, 74, 75};
    for (int s = 86; s <= 99; ++s)
        styles.push_back(s);
    return styles;
}

struct Size {
    int w, h;
};
const Size kSizes[] = {{400, 300}, {300, 400}, {7, 300}, {31, 20}};

TEST(BarTransitions, AreaShownNeverShrinksAsProgressRises)
{
    for (int style : BarStyles())
        for (const Size s : kSizes) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", " << s.w << " x " << s.h);
            ASSERT_NO_FATAL_FAILURE(AssertShownNeverShrinks(style, s.w, s.h));
        }
}

TEST(BarTransitions, CoverTheWholePictureAtFullExtents)
{
    // The doubled members reach 2W and 2H from X = W and Y = H.
    for (int style : BarStyles())
        for (const Size s : kSizes) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", " << s.w << " x " << s.h);
            EXPECT_EQ(CountShown(Shown(style, s.w, s.h, s.w, s.h, 99)), static_cast<std::size_t>(s.w) * s.h);
        }
}

TEST(BarTransitions, SmallPictureGoesFromNothingToEverything)
{
    // 31 x 20: X = Y = 0 at Progress 1, X = W and Y = H at Progress 99.
    for (int style : BarStyles()) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        EXPECT_EQ(CountShown(ShownAt(style, 31, 20, 1)), 0u);
        EXPECT_EQ(CountShown(ShownAt(style, 31, 20, 99)), 31u * 20u);
    }
}

TEST(BarTransitions, BarsFromBothSidesGrowEvenRowsFromRightOddFromLeft)
{
    // 400 x 300, e = 7, Progress 25: X = 100.
    const auto shown = ShownAt(64, 400, 300, 25);
    for (int y = 0; y < 300; ++y) {
        const ShownRun run = RowRun(shown, 400, y);
        if ((y / 7) % 2 == 0)
            ASSERT_TRUE(run.begin == 300 && run.end == 400) << "row " << y;
        else
            ASSERT_TRUE(run.begin == 0 && run.end == 100) << "row " << y;
    }
}

TEST(BarTransitions, SingleExtentDirectionFillsOnlyItsEvenBars)
{
    // In 94 and 95 the rows take the plain X, stay in their first phase, and
    // their odd rows show only what the columns of style 75 show; in 96 and
    // 97 the same holds for the odd columns and the rows of style 64.
    constexpr int kW = 400, kH = 300, kE = 7;
    for (int progress = 1; progress <= 99; progress += 7) {
        const auto rowsOnly = ShownAt(64, kW, kH, progress);
        const auto columnsOnly = ShownAt(75, kW, kH, progress);
        for (int style : {94, 95, 96, 97}) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", progress " << progress);
            const auto shown = ShownAt(style, kW, kH, progress);
            const bool oddRows = style <= 95;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool odd = ((oddRows ? y : x) / kE) % 2 == 1;
                    if (!odd)
                        continue;
                    const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                    ASSERT_EQ(shown[i], oddRows ? columnsOnly[i] : rowsOnly[i]) << x << ", " << y;
                }
        }
    }
}

TEST(BarTransitions, CrissCrossFromBottomLeftTopRightOpensAsCornerLattices)
{
    // 400 x 300, e = 7, Progress 20: X = 80, Y = 60, doubled 160 and 120.
    // Squares where even rows cross even columns, top right (x >= 400 - 160,
    // y < 120) and bottom left (x < 160, y >= 300 - 120).
    const auto shown = ShownAt(99, 400, 300, 20);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool lattice = (x / 7) % 2 == 0 && (y / 7) % 2 == 0;
            const bool corner = (x >= 240 && y < 120) || (x < 160 && y >= 180);
            ASSERT_EQ(shown[static_cast<std::size_t>(y) * 400 + x], lattice && corner) << x << ", " << y;
        }
}

TEST(BarTransitions, DoubledExtentEqualToWidthShowsEveryEvenBarWhole)
{
    // 2X = W: style 61 has every even row whole and no odd row. With X one
    // more, 2X = W + 2 and style 63 starts its odd rows, 2 pixels long, at
    // the left edge.
    constexpr int kW = 400, kH = 300, kE = 7;
    const auto atWidth = Shown(61, kW, kH, 200, 150, 50);
    const auto past = Shown(63, kW, kH, 201, 150, 50);  // odd rows from the left
    for (int y = 0; y < kH; ++y) {
        const bool even = (y / kE) % 2 == 0;
        const ShownRun a = RowRun(atWidth, kW, y), b = RowRun(past, kW, y);
        ASSERT_EQ(a.begin, even ? 0 : -1) << "row " << y;
        ASSERT_EQ(a.end, even ? kW : -1) << "row " << y;
        ASSERT_EQ(b.begin, 0) << "row " << y;
        ASSERT_EQ(b.end, even ? kW : 2) << "row " << y;
    }
}

}  // namespace
