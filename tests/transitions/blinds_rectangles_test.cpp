// The blind, uneven-blind and rectangles transitions (styles 136 to 141,
// 145 to 148).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/transitions/shown_mask.h"

namespace {

using namespace shown_mask;

// Columns shown in every row, for the members whose strips run top to
// bottom; fails when a row differs from row 0.
std::vector<bool> ShownColumns(const std::vector<std::uint8_t>& shown, int W, int H)
{
    std::vector<bool> columns(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x)
        columns[x] = shown[x];
    for (int y = 1; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(shown[static_cast<std::size_t>(y) * W + x] != 0, columns[x]) << x << ", " << y;
    return columns;
}

// Columns shown: those inside any of the spans [from, to).
std::vector<bool> Columns(int W, std::initializer_list<std::pair<int, int>> spans)
{
    std::vector<bool> columns(static_cast<std::size_t>(W), false);
    for (auto [from, to] : spans)
        for (int x = std::max(from, 0); x < std::min(to, W); ++x)
            columns[x] = true;
    return columns;
}

TEST(BlindTransitions, NarrowBlindsOpenAllAtOnceAtHalfway)
{
    // Under 40 pixels n = 1: a is 0 up to Progress 49 and 1 from 50, when
    // every 2-pixel slat is open.
    for (int style : {136, 137})
        for (int progress = 1; progress <= 99; ++progress) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", progress " << progress);
            EXPECT_EQ(CountShown(ShownAt(style, 31, 20, progress)), progress < 50 ? 0u : 31u * 20u);
        }
}

TEST(BlindTransitions, BlindVerticallyOpensEachSlatFromItsMiddle)
{
    // 400 x 300: n = 11, 19 slats from x0 = 0 every 22; the last reaches past
    // the right edge.
    const auto half = ShownColumns(ShownAt(136, 400, 300, 50), 400, 300);  // a = 6
    for (int x = 0; x < 400; ++x)
        ASSERT_EQ(half[x], x % 22 >= 5 && x % 22 < 17) << "column " << x;
    EXPECT_EQ(CountShown(ShownAt(136, 400, 300, 99)), 400u * 300u);  // a = 11
}

TEST(BlindTransitions, UnevenBlindSlatsWidenAndLeaveGapsAtTheEnd)
{
    constexpr int kW = 400, kH = 300;
    // Progress 1: X = 4, a = 0, a hundred empty slats.
    EXPECT_EQ(CountShown(ShownAt(138, kW, kH, 1)), 0u);
    EXPECT_EQ(CountShown(ShownAt(139, kW, kH, 1)), 0u);
    // Progress 50: X = 200, slats from 0 and 200, 100 open.
    EXPECT_EQ(ShownColumns(ShownAt(138, kW, kH, 50), kW, kH), Columns(kW, {{0, 100}, {200, 300}}));
    EXPECT_EQ(ShownColumns(ShownAt(139, kW, kH, 50), kW, kH), Columns(kW, {{300, 400}, {100, 200}}));
    // Progress 99: X = 396, a = 392; four columns of the old frame stay.
    EXPECT_EQ(ShownColumns(ShownAt(138, kW, kH, 99), kW, kH), Columns(kW, {{0, 392}, {396, 788}}));
    EXPECT_EQ(ShownColumns(ShownAt(139, kW, kH, 99), kW, kH), Columns(kW, {{8, 400}, {-388, 4}}));
}

TEST(BlindTransitions, RectanglesJoinStripesWithAnUnevenBlind)
{
    // 400 x 300, Progress 50: n = 15, a = 8, stripes about b = -15, 30, ...,
    // 255, then the slats (0, 0, 100, 300) and (200, 0, 300, 300).
    constexpr int kW = 400, kH = 300;
    const auto shown = ShownAt(145, kW, kH, 50);
    for (int y = 0; y < kH; ++y) {
        bool stripe = false;
        for (int b = -15; b < kH; b += 45)
            stripe = stripe || (y >= b - 8 && y < b + 8);
        for (int x = 0; x < kW; ++x) {
            const bool slat = x < 100 || (x >= 200 && x < 300);
            ASSERT_EQ(shown[static_cast<std::size_t>(y) * kW + x] != 0, stripe || slat) << x << ", " << y;
        }
    }
}

TEST(BlindTransitions, ZeroPitchOrStripeUnitDrawsNothing)
{
    // 31 x 20 at Progress 1: X = Y = 0, so the uneven blinds and the
    // rectangles have pitch 0.
    for (int style : {138, 139, 140, 141, 145, 146, 147, 148}) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        EXPECT_EQ(CountShown(ShownAt(style, 31, 20, 1)), 0u);
    }
    // Under 20 pixels across the stripes n = 0: nothing at any Progress.
    for (int progress = 1; progress <= 99; ++progress) {
        SCOPED_TRACE(::testing::Message() << "progress " << progress);
        EXPECT_EQ(CountShown(ShownAt(145, 400, 19, progress)), 0u);
        EXPECT_EQ(CountShown(ShownAt(146, 400, 19, progress)), 0u);
        EXPECT_EQ(CountShown(ShownAt(147, 19, 400, progress)), 0u);
        EXPECT_EQ(CountShown(ShownAt(148, 19, 400, progress)), 0u);
    }
}

TEST(BlindTransitions, RowMembersAreTheColumnMembersTransposed)
{
    struct Pair {
        int columns, rows;
    };
    struct Size {
        int w, h;
    };
    for (const Pair p : {Pair{136, 137}, Pair{138, 140}, Pair{139, 141}, Pair{145, 147}, Pair{146, 148}})
        for (const Size s : {Size{400, 300}, Size{300, 400}, Size{45, 23}})
            for (int progress = 1; progress <= 99; ++progress) {
                SCOPED_TRACE(::testing::Message() << "styles " << p.columns << " and " << p.rows << ", " << s.w
                                                  << " x " << s.h << ", progress " << progress);
                const auto a = ShownAt(p.columns, s.w, s.h, progress);
                const auto b = ShownAt(p.rows, s.h, s.w, progress);
                for (int y = 0; y < s.h; ++y)
                    for (int x = 0; x < s.w; ++x)
                        ASSERT_EQ(a[static_cast<std::size_t>(y) * s.w + x], b[static_cast<std::size_t>(x) * s.h + y])
                            << x << ", " << y;
            }
}

}  // namespace
