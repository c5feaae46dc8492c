// The pivots and RotateBitmap.
#include <gtest/gtest.h>

#include "picture_show/transitions/rotate_bitmap.h"
#include "platform/numerics.h"
#include "tests/support/test_support.h"
#include "tests/support/vector_widths.h"
#include "tests/transitions/transition_frame.h"

using testing_support::DecodeProbe;
using testing_support::MakeProbe;
using transition_frame::FrameAt;

namespace {

// The columns of scan line y that show the new picture (tag 2).
std::vector<int> NewColumns(const TBitmap& frame, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < frame.Width(); ++x)
        if (DecodeProbe(frame.Pixel(x, y)).tag == 2)
            columns.push_back(x);
    return columns;
}

// Empty for last = -1, which is how the tests expect a scan line without new pixels. The ascending
// order matches NewColumns, so comparing the two also catches gaps and strays.
std::vector<int> Upto(int last)
{
    std::vector<int> v;
    for (int i = 0; i <= last; ++i)
        v.push_back(i);
    return v;
}

// The rule written out pixel by pixel in 64 bits, rows from the bottom.
TBitmap ReferenceTurn(const TBitmap& old, const TBitmap& src, int cx, int cy, long double angle)
{
    // Starting from the old frame matters: a pixel whose source falls outside src is never written
    // and must keep its old value.
    TBitmap dest = old;
    const int w = src.Width(), h = src.Height();
    const std::int64_t s = Trunc(std::sin(-angle) * 65536), c = Trunc(std::cos(-angle) * 65536);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            // The + 1 makes the corners unequal: a pivot at -1 has the first column at dx 2, a
            // pivot at w has the last one at dx 0.
            const std::int64_t dx = x + 1 - std::int64_t(cx), dy = r + 1 - std::int64_t(cy);
            // The shift floors, also below zero: a sum of -10801 gives -1, where a division would
            // give 0 and pick the neighbouring source pixel.
            const std::int64_t sx = cx + ((dx * c - dy * s) >> 16), sy = cy + ((dx * s + dy * c) >> 16);
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                dest.SetPixel(x, h - 1 - r, src.Pixel(static_cast<int>(sx), static_cast<int>(h - 1 - sy)));
        }
    return dest;
}

}  // namespace

TEST(RotateBitmap, FixedPointSineAndCosineTruncate)
{
    // sin(-89.1 degrees) * 65536 is about -65527.9; truncation gives -65527, a floor would give
    // -65528.
    const TFixedTurn first = FixedPointTurn(99 * kPi / 200);  // progress 1 of style 119
    EXPECT_EQ(first.S, -65527);
    EXPECT_EQ(first.C, 1029);
    const TFixedTurn firstBack = FixedPointTurn(-99 * kPi / 200);  // progress 1 of style 120
    EXPECT_EQ(firstBack.S, 65527);
    EXPECT_EQ(firstBack.C, 1029);
    const TFixedTurn last = FixedPointTurn(1 * kPi / 200);
    EXPECT_EQ(last.S, -1029);
    EXPECT_EQ(last.C, 65527);
}

TEST(Pivots, FromTopLeftOn40By20AtProgress20)
{
    const TBitmap old = MakeProbe(40, 20, 1), picture = MakeProbe(40, 20, 2);
    const TBitmap frame = FrameAt(119, old, picture, 20);
    for (int y = 0; y < 20; ++y) {
        const int last = y < 3 ? 3 : y < 6 ? 2 : y < 9 ? 1 : y < 12 ? 0 : -1;
        EXPECT_EQ(NewColumns(frame, y), Upto(last)) << "scan line " << y;
    }
    const auto topLeft = DecodeProbe(frame.Pixel(0, 0));
    EXPECT_EQ(topLeft.x, 19);
    EXPECT_EQ(topLeft.y, 16);
}

TEST(Pivots, FromBottomLeftOn40By20AtProgress20)
{
    const TBitmap old = MakeProbe(40, 20, 1), picture = MakeProbe(40, 20, 2);
    const TBitmap frame = FrameAt(120, old, picture, 20);
    for (int y = 0; y < 20; ++y) {
        // Not the mirror image of style 119: the bottom line shows five columns, the top line
        // there only four.
        const int last = y < 7 ? -1 : y < 10 ? 0 : y < 13 ? 1 : y < 16 ? 2 : y < 19 ? 3 : 4;
        EXPECT_EQ(NewColumns(frame, y), Upto(last)) << "scan line " << y;
    }
}

TEST(Pivots, EndOnePixelOffAtProgress99)
{
    const TBitmap old = MakeProbe(40, 20, 1), picture = MakeProbe(40, 20, 2);
    struct Case {
        int style, dx, dy;        // Display (x, y) shows Picture (x + dx, y + dy)
        int oldColumn, oldLine;  // left with the old frame, -1 for none
    } cases[] = {
        {119, 1, 0, 39, -1},
        {120, 1, -1, 39, 0},
        {121, 0, 0, -1, -1},
        {122, 0, -1, -1, 0},
    };
    for (const Case& k : cases) {
        const TBitmap frame = FrameAt(k.style, old, picture, 99);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // The shifted source of this column or line lies outside the picture, so the old
                // pixel must survive unchanged.
                if (x == k.oldColumn || y == k.oldLine) {
                    ASSERT_EQ(frame.Pixel(x, y), old.Pixel(x, y)) << "style " << k.style << " at " << x << "," << y;
                    continue;
                }
                const auto p = DecodeProbe(frame.Pixel(x, y));
                ASSERT_TRUE(p.tag == 2 && p.x == x + k.dx && p.y == y + k.dy)
                    << "style " << k.style << " at " << x << "," << y << " shows " << p.x << "," << p.y;
            }
    }
}

// The per-line ranges and the gathered runs against the rule itself, at
// every vector width, for the pivots' corners and for pivots far enough out
// that 32-bit sums would overflow.
class TurnLanes : public testing_support::AtEveryVectorWidth {};

TEST_P(TurnLanes, MatchesTheRuleForAnyPivotAndAngle)
{
    // Widths 1 and 2 are narrower than any vector, and 37 leaves a tail at every width.
    struct Size { int w, h; } sizes[] = {{1, 1}, {2, 3}, {40, 20}, {37, 61}};
    for (const Size& size : sizes) {
        TBitmap old = MakeProbe(size.w, size.h, 1), picture = MakeProbe(size.w, size.h, 2);
        old.SetPixel(0, 0, 0x00ABCDEFu);  // byte 3 of a kept pixel stays too
        const int w = size.w, h = size.h;
        // For pivot 40000, column 0 has dx = -39999; times C = 65527 that is -2621014473, below
        // the 32-bit range.
        const int pivots[][2] = {{-1, -1}, {-1, h}, {w, -1}, {w, h}, {w / 2, h / 3}, {40000, -3}, {-70000, 90000}};
        for (const auto& pivot : pivots)
            for (int step : {-99, -60, -1, 1, 7, 50, 99, 150}) {
                const long double angle = step * kPi / 200;
                TBitmap dest = old;
                RotateBitmap(dest, picture, pivot[0], pivot[1], angle);
                ASSERT_TRUE(dest == ReferenceTurn(old, picture, pivot[0], pivot[1], angle))
                    << w << "x" << h << " pivot " << pivot[0] << "," << pivot[1] << " angle " << step << " pi/200";
            }
    }
}

VG_AT_EVERY_VECTOR_WIDTH(TurnLanes);
