// Reveal and quarters frames, read back through probe pictures.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/test_support.h"
#include "tests/transitions/transition_frame.h"

namespace {

using transition_frame::ExpectFrame;
using transition_frame::Frame;
using transition_frame::Source;

// A quarter is halved by keeping the second pixel of every source pair: from(0) = 1 and from(49) =
// 99 for the left or top quarters, from(150) = 101 and from(199) = 199 for the right or bottom
// ones.
TEST(RevealQuarters, QuartersExpandToMiddleHalvesEachQuarterIntoItsCorner)
{
    // 200 x 200 at X = Y = 100: every 100 x 100 quarter onto 50 x 50; the
    // centre cross, columns and rows 50 to 149, keeps the old frame.
    const auto from = [](int v) { return v < 50 ? 2 * v + 1 : 100 + 2 * (v - 150) + 1; };
    ExpectFrame(Frame(56, 200, 200, 100, 100), [&](int x, int y) {
        const bool cross = (x >= 50 && x < 150) || (y >= 50 && y < 150);
        // The cross is tested first because from() has no meaning for 50 to 149.
        return cross ? Source::Old() : Source::Pic(from(x), from(y));
    });
}

// One frame and its rule: expect gives the required source of every Display pixel, held as
// std::function because each row's lambda has its own type.
struct OddCase {
    const char* what;
    int style, W, H, X, Y;
    std::function<Source(int, int)> expect;
};

// The 7 x 5 rows pass X = W and Y = H, so an odd middle left there is final for these extents.
// Mid-way, the far strips start at 31 - 10 = 21 and 21 - 6 = 15.
TEST(RevealQuarters, OddSizesLeaveTheMiddleColumnAndRowAsTheTablesSay)
{
    // 7 x 5: hw = 3, hh = 2. 31 x 21 at X 20, Y 13: hx = 10, hy = 6.
    const OddCase kCases[] = {
        {"12 never uncovers column hw", 12, 7, 5, 7, 5,
         [](int x, int y) { return x == 3 ? Source::Old() : Source::Pic(x, y); }},
        {"29 never uncovers row hh", 29, 7, 5, 7, 5,
         [](int x, int y) { return y == 2 ? Source::Old() : Source::Pic(x, y); }},
        {"55 never uncovers column hw or row hh", 55, 7, 5, 7, 5,
         [](int x, int y) { return x == 3 || y == 2 ? Source::Old() : Source::Pic(x, y); }},
        {"54 keeps the centre pixel old", 54, 7, 5, 7, 5,
         [](int x, int y) { return x == 3 && y == 2 ? Source::Old() : Source::Pic(x, y); }},
        {"56 puts the right and bottom quarters one on", 56, 7, 5, 7, 5,
         [](int x, int y) {
             // Columns 4 to 6 show Picture's 3 to 5 and rows 3 and 4 its 2 and 3, so Picture's
             // last column and row never appear.
             return x == 3 || y == 2 ? Source::Old() : Source::Pic(x < 3 ? x : x - 1, y < 2 ? y : y - 1);
         }},
        {"57 lands the bottom right quarter one column right, the bottom left one row down", 57, 7, 5, 7, 5,
         [](int x, int y) {
             if (y < 2)
                 return x < 6 ? Source::Pic(x, y) : Source::Old();
             // Rows 0 and 1 have already returned, so this is rows 2 and 3 only; row 4 stays old
             // on this side.
             if (x >= 4 && y <= 3)
                 return Source::Pic(x - 1, y);
             if (x <= 2 && y >= 3)
                 return Source::Pic(x, y - 1);
             // What remains is column 3 from row 2 down, row 2 at the left and row 4 at the right.
             return Source::Old();
         }},
        {"12 mid-way: two strips hx wide", 12, 31, 21, 20, 13,
         [](int x, int y) { return x < 10 || x >= 21 ? Source::Pic(x, y) : Source::Old(); }},
        {"29 mid-way: two strips hy high", 29, 31, 21, 20, 13,
         [](int x, int y) { return y < 6 || y >= 15 ? Source::Pic(x, y) : Source::Old(); }},
        {"55 mid-way: four corners hx x hy", 55, 31, 21, 20, 13,
         [](int x, int y) {
             // Needs both strips at once, the overlap of the 12 and 29 cases; style 54 below shows
             // their union.
             return (x < 10 || x >= 21) && (y < 6 || y >= 15) ? Source::Pic(x, y) : Source::Old();
         }},
        {"54 mid-way: the centre rectangle stays old", 54, 31, 21, 20, 13,
         [](int x, int y) { return x >= 10 && x < 21 && y >= 6 && y < 15 ? Source::Old() : Source::Pic(x, y); }},
    };
    for (const OddCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ExpectFrame(Frame(c.style, c.W, c.H, c.X, c.Y), c.expect);
    }
}

// The bounds follow from the extents: far edges start at 30 - 12 = 18 and 20 - 8 = 12, centred
// parts at 18 / 2 = 9 and 12 / 2 = 6.
TEST(RevealQuarters, RevealsCopyInPlaceFromTheirEdgeOrCorner)
{
    // 30 x 20 at X 12, Y 8.
    struct Case {
        int style;
        int left, top, right, bottom;  // the part shown, right and bottom exclusive
    };
    constexpr Case kCases[] = {
        {5, 0, 0, 12, 20},   {6, 18, 0, 30, 20},  {11, 9, 0, 21, 20},  {22, 0, 0, 30, 8},
        {23, 0, 12, 30, 20}, {28, 0, 6, 30, 14},  {43, 0, 0, 12, 8},   {44, 0, 12, 12, 20},
        {45, 18, 12, 30, 20}, {46, 18, 0, 30, 8}, {53, 9, 6, 21, 14},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        // Pixels outside the box must be old, so drawing too much fails as well as drawing too
        // little.
        ExpectFrame(Frame(c.style, 30, 20, 12, 8), [&](int x, int y) {
            return x >= c.left && x < c.right && y >= c.top && y < c.bottom ? Source::Pic(x, y) : Source::Old();
        });
    }
}

TEST(RevealQuarters, NothingIsDrawnWhileTheExtentsAreZero)
{
    // Compared as a whole bitmap, so size and tag must match the frame's old picture.
    const TBitmap old = testing_support::MakeProbe(31, 20, transition_frame::kOldTag);
    for (int style : {5, 6, 11, 12, 22, 23, 28, 29, 43, 44, 45, 46, 53, 54, 55, 56, 57})
        EXPECT_TRUE(Frame(style, 31, 20, 0, 0, 1) == old) << "style " << style;
}

}  // namespace
