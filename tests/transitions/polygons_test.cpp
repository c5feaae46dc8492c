#include <gtest/gtest.h>

#include <vector>

#include "picture_show/transitions/poly_region.h"
#include "platform/numerics.h"
#include "tests/transitions/clip_expectation.h"

using clip_expectation::ExpectFrame;
using clip_expectation::Polygon;
using clip_expectation::Shapes;
using clip_expectation::Side;

// ---- CreatePolyRgn ---------------------------------------------------------

TEST(CreatePolyRgn, DegenerateListsGiveEmptyRegions)
{
    const std::vector<std::vector<std::int32_t>> degenerate = {
        {},                                  // no point
        {5, 5},                              // one point
        {0, 0, 10, 10},                      // two points
        {0, 0, 10, 0, 0, 0, 10, 0},          // two distinct points repeated
        {0, 0, 10, 10, 20, 20, -5, -5},      // all on one line
        {3, 0, 3, 7, 3, 100},                // vertical line
        {0, 0, 10, 0, 7},                    // a dangling coordinate does not make a third point
    };
    for (const auto& coords : degenerate) {
        const HRGN region = CreatePolyRgn(coords);
        ASSERT_TRUE(region) << coords.size() << " coordinates";
        EXPECT_TRUE(region->IsEmpty()) << coords.size() << " coordinates";
    }
}

TEST(CreatePolyRgn, IgnoresAnOddLastCoordinate)
{
    const std::vector<std::int32_t> even = {0, 0, 40, 0, 0, 30};
    const std::vector<std::int32_t> odd = {0, 0, 40, 0, 0, 30, 99};
    EXPECT_FALSE(CreatePolyRgn(even)->IsEmpty());
    EXPECT_EQ(*CreatePolyRgn(odd), *CreatePolyRgn(even));
}

TEST(CreatePolyRgn, FillsByNonzeroWinding)
{
    // A pentagram drawn in star order: its middle pentagon is wound twice,
    // so the nonzero rule fills it (even-odd would leave it empty).
    const std::vector<std::int32_t> star = {50, 0, 79, 90, 2, 35, 97, 35, 21, 90};
    const HRGN region = CreatePolyRgn(star);
    EXPECT_TRUE(region->Contains(50, 50));
    EXPECT_TRUE(region->Contains(50, 10));  // a point of the star
    EXPECT_FALSE(region->Contains(5, 80));  // between two points
}

TEST(CreatePolyRgn, LongListsAndFarCornersWork)
{
    // 40 corners walking round the square (0, 0) to (10, 10), most of them
    // on its edges: the same pixels as the rectangle.
    std::vector<std::int32_t> coords;
    for (int i = 0; i < 10; ++i)
        coords.insert(coords.end(), {i, 0});
    for (int i = 0; i < 10; ++i)
        coords.insert(coords.end(), {10, i});
    for (int i = 10; i > 0; --i)
        coords.insert(coords.end(), {i, 10});
    for (int i = 10; i > 0; --i)
        coords.insert(coords.end(), {0, i});
    ASSERT_EQ(coords.size(), 80u);
    EXPECT_EQ(*CreatePolyRgn(coords), *CreateRectRgn(0, 0, 10, 10));

    const std::vector<std::int32_t> far = {-100000, -100000, 100000, -100000, 0, 100000};
    EXPECT_TRUE(CreatePolyRgn(far)->Contains(0, 0));
}

// ---- The polygon transitions through the probe picture -----------------------

namespace {

Side Inside(const Shapes& shapes, double px, double py) { return clip_expectation::SideOf(shapes, px, py); }

Shapes Union(std::vector<Polygon> p) { return {false, false, std::move(p)}; }
Shapes WholeXor(std::vector<Polygon> p) { return {true, true, std::move(p)}; }
Shapes Xor(std::vector<Polygon> p) { return {false, true, std::move(p)}; }

struct PolygonExample {
    const char* what;
    int style, W, H, progress;
    Shapes shapes;  // the corners, worked out by hand for these sizes
};

}  // namespace

TEST(PolygonTransitions, WorkedExamplesShowExactlyTheirPolygons)
{
    // At 200 x 100, Progress 50: X 100, Y 50, cx 100, cy 50.
    const PolygonExample examples[] = {
        {"110 is the upper-left half", 110, 200, 100, 50, Union({{{0, 0}, {200, 0}, {0, 100}}})},
        {"111", 111, 200, 100, 25, Union({{{200, 0}, {100, 0}, {200, 50}}})},
        {"112", 112, 200, 100, 25, Union({{{0, 100}, {100, 100}, {0, 50}}})},
        {"113 (no guarded clip, same pixels)", 113, 200, 100, 50, Union({{{200, 100}, {0, 100}, {200, 0}}})},
        {"114 at X 60", 114, 200, 100, 30,
         Union({{{0, 100}, {0, 0}, {60, 100}}, {{200, 100}, {200, 0}, {140, 0}}})},
        {"115 at Y 30", 115, 200, 100, 30,
         Union({{{200, 0}, {0, 0}, {200, 30}}, {{200, 100}, {0, 100}, {0, 70}}})},
        {"116", 116, 200, 100, 50,
         Union({{{100, 50}, {0, 0}, {100, 0}},
                {{100, 50}, {0, 100}, {0, 50}},
                {{100, 50}, {200, 100}, {100, 100}},
                {{100, 50}, {200, 0}, {200, 50}}})},
        {"161", 161, 200, 100, 50,
         Union({{{100, 50}, {0, 0}, {0, 50}},
                {{100, 50}, {0, 100}, {100, 100}},
                {{100, 50}, {200, 100}, {200, 50}},
                {{100, 50}, {200, 0}, {100, 0}}})},
        {"153 at X 50, Y 25", 153, 200, 100, 25, Union({{{0, 25}, {100, 50}, {0, 75}}})},
        {"154", 154, 200, 100, 25, Union({{{200, 25}, {100, 50}, {200, 75}}})},
        {"155", 155, 200, 100, 25, Union({{{50, 0}, {100, 50}, {150, 0}}})},
        {"156", 156, 200, 100, 25, Union({{{50, 100}, {100, 50}, {150, 100}}})},
        {"157 tips meet at (100, 50)", 157, 200, 100, 50,
         Union({{{0, 0}, {100, 50}, {0, 100}}, {{200, 0}, {100, 50}, {200, 100}}})},
        {"158 tips reach the opposite edges", 158, 200, 100, 50,
         Union({{{0, 0}, {100, 100}, {200, 0}}, {{0, 100}, {100, 0}, {200, 100}}})},
        {"159 (hx 50, hy 25)", 159, 200, 100, 50,
         Union({{{0, 25}, {50, 50}, {0, 75}},
                {{200, 25}, {150, 50}, {200, 75}},
                {{50, 0}, {100, 25}, {150, 0}},
                {{50, 100}, {100, 75}, {150, 100}}})},
        {"160 (a 50, b 25)", 160, 200, 100, 50,
         WholeXor({{{0, 25}, {50, 50}, {0, 75}},
                   {{200, 25}, {150, 50}, {200, 75}},
                   {{50, 0}, {100, 25}, {150, 0}},
                   {{50, 100}, {100, 75}, {150, 100}}})},
        {"165", 165, 200, 100, 25, Union({{{50, 50}, {100, 25}, {150, 50}, {100, 75}}})},
        // 201 x 101 at Progress 50: X 101, Y 51, cx 100: the diamond's side
        // corners at X - 100 and 300 - X, centred half a pixel left.
        {"166 on an odd width", 166, 201, 101, 50, WholeXor({{{1, 50}, {100, 1}, {199, 50}, {100, 99}}})},
        {"167 ring (hx 50, hy 25)", 167, 200, 100, 50,
         Xor({{{-50, 50}, {100, -25}, {250, 50}, {100, 125}}, {{50, 50}, {100, 25}, {150, 50}, {100, 75}}})},
    };
    for (const PolygonExample& e : examples) {
        SCOPED_TRACE(e.what);
        const TExtents ext = ComputeExtents(e.W, e.H, e.progress);
        ExpectFrame(e.style, e.W, e.H, ext.X, ext.Y, e.progress,
                    [&](double px, double py) { return Inside(e.shapes, px, py); });
    }
}

namespace {

// The zigzag band from its four levels: upper corners alternate u0, u1,
// lower ones l0, l1, one step apart, from 0 to 11 steps along.
Polygon ZigzagBand(double step, double u0, double u1, double l0, double l1, bool vertical)
{
    Polygon band(24);
    for (int k = 1; k <= 12; ++k) {
        const double t = (k - 1) * step;
        const double u = k % 2 ? u0 : u1, l = k % 2 ? l0 : l1;
        band[k - 1] = vertical ? clip_expectation::Pt{u, t} : clip_expectation::Pt{t, u};
        band[24 - k] = vertical ? clip_expectation::Pt{l, t} : clip_expectation::Pt{t, l};
    }
    return band;
}

}  // namespace

TEST(PolygonTransitions, ZigzagBandsFollowTheirLevels)
{
    // 200 x 100 at Progress 50 (style 162): step 20, amp 10, m 50,
    // c = MulDiv(10, 50, 100) + 25 = 30: upper levels 30 and 10, lower 90
    // and 70. Style 163 on 100 x 200 is the same figure turned.
    const Shapes horizontal = Union({ZigzagBand(20, 30, 10, 90, 70, false)});
    ExpectFrame(162, 200, 100, 100, 50, 50, [&](double px, double py) { return Inside(horizontal, px, py); });
    const Shapes vertical = Union({ZigzagBand(20, 30, 10, 90, 70, true)});
    ExpectFrame(163, 100, 200, 50, 100, 50, [&](double px, double py) { return Inside(vertical, px, py); });
}

TEST(PolygonTransitions, ZigzagEndsAtElevenStepsWhateverTheSize)
{
    // W 19: step 1, so everything right of x = 11 stays old to the end.
    for (int progress : {1, 50, 99}) {
        const TExtents e = ComputeExtents(19, 40, progress);
        const auto mask = clip_expectation::ShownMask(clip_expectation::RunFrame(162, 19, 40, e.X, e.Y, progress));
        for (int y = 0; y < 40; ++y)
            for (int x = 11; x < 19; ++x)
                ASSERT_EQ(mask[y * 19 + x], 0) << "(" << x << ", " << y << ") at progress " << progress;
        if (progress == 99) {
            EXPECT_GT(clip_expectation::CountShown(mask), 0u);
        }
    }
    // Narrower than 10 (162) or lower than 10 (163): step 0, the band is a
    // line and nothing shows before the end.
    for (int progress : {1, 50, 99}) {
        TExtents e = ComputeExtents(9, 40, progress);
        EXPECT_EQ(clip_expectation::CountShown(
                      clip_expectation::ShownMask(clip_expectation::RunFrame(162, 9, 40, e.X, e.Y, progress))),
                  0u);
        e = ComputeExtents(40, 9, progress);
        EXPECT_EQ(clip_expectation::CountShown(
                      clip_expectation::ShownMask(clip_expectation::RunFrame(163, 40, 9, e.X, e.Y, progress))),
                  0u);
    }
}

TEST(PolygonTransitions, CollapsedPolygonsShowNothing)
{
    // 40 x 30 at Progress 1: X = Y = 0. Every growing triangle, band and
    // diamond is a line or a point; an empty clip lets nothing through. The
    // shrinking 160 and 166 cover the whole picture exactly with what they
    // cut away, so they show nothing either on even sizes.
    for (int style : {110, 111, 112, 113, 114, 115, 116, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 165,
                      166, 167}) {
        const auto mask = clip_expectation::ShownMask(clip_expectation::RunFrame(style, 40, 30, 0, 0, 1));
        EXPECT_EQ(clip_expectation::CountShown(mask), 0u) << "style " << style;
    }
    // A tall narrow picture early on: X = 0 but Y = 3. The styles that
    // use only Y already draw, those that use only X do not.
    const TExtents e = ComputeExtents(10, 300, 1);
    ASSERT_EQ(e.X, 0);
    ASSERT_EQ(e.Y, 3);
    EXPECT_GT(clip_expectation::CountShown(clip_expectation::ShownMask(clip_expectation::RunFrame(115, 10, 300, 0, 3, 1))),
              0u);
    EXPECT_EQ(clip_expectation::CountShown(clip_expectation::ShownMask(clip_expectation::RunFrame(114, 10, 300, 0, 3, 1))),
              0u);
}

TEST(PolygonTransitions, DiagonalCrossOutShowsThinDiagonalsOnOddSizes)
{
    // At X = Y = 0 the four triangles of 160 are a = (W - X) / 2 deep; on
    // an odd width their tips fall a pixel short of each other, so thin
    // lines along the diagonals show the new picture from the first frame.
    const auto even = clip_expectation::ShownMask(clip_expectation::RunFrame(160, 200, 100, 0, 0, 1));
    EXPECT_EQ(clip_expectation::CountShown(even), 0u);
    const auto odd = clip_expectation::ShownMask(clip_expectation::RunFrame(160, 201, 101, 0, 0, 1));
    const std::size_t shown = clip_expectation::CountShown(odd);
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, 4u * (201 + 101)) << "more than thin lines";
    EXPECT_EQ(odd[50 * 201 + 10], 0) << "the middle of the left triangle stays old";
}
