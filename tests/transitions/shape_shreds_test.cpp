#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "picture_show/transitions/poly_region.h"
#include "platform/numerics.h"
#include "tests/transitions/clip_expectation.h"

using clip_expectation::ExpectFrame;
using clip_expectation::Polygon;
using clip_expectation::Shapes;
using clip_expectation::Side;

namespace {

// Cell centres (x0 + u, y0 + v) for x0 = 0, 2u, ... < xEnd and y0 = 0, 2v,
// ... < yEnd, written out by hand in each test.
struct Centre {
    double x, y;
};
std::vector<Centre> Centres(std::vector<int> x0s, std::vector<int> y0s, int u, int v)
{
    std::vector<Centre> out;
    for (int x0 : x0s)
        for (int y0 : y0s)
            out.push_back({double(x0 + u), double(y0 + v)});
    return out;
}

std::vector<int> Steps(int first, int pitch, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(first + i * pitch);
    return out;
}

std::vector<std::uint8_t> Shown(int style, int W, int H, int progress)
{
    return clip_expectation::ShownMask(clip_expectation::RunFrame(style, W, H, 0, 0, progress));
}

}  // namespace

TEST(ShapeShreds, SquaresAndCirclesAt800x600HalfWay)
{
    // n = 61: cell origins 122 apart, 7 columns (0 to 732), 5 rows (0 to
    // 488). Square half side MulDiv(61, 50, 100) = 31, circle radius
    // MulDiv(183, 50, 200) = 46. Pixel centres never fall on these edges.
    const auto centres = Centres(Steps(0, 122, 7), Steps(0, 122, 5), 61, 61);
    ExpectFrame(142, 800, 600, 0, 0, 50, [&](double px, double py) {
        for (const Centre& c : centres)
            if (std::abs(px - c.x) < 31 && std::abs(py - c.y) < 31)
                return Side::In;
        return Side::Out;
    });
    ExpectFrame(152, 800, 600, 0, 0, 50, [&](double px, double py) {
        for (const Centre& c : centres)
            if ((px - c.x) * (px - c.x) + (py - c.y) * (py - c.y) < 46 * 46)
                return Side::In;
        return Side::Out;
    });
}

TEST(ShapeShreds, DiamondsAndTrianglesFollowTheirCorners)
{
    // Diamonds at 800 x 600, Progress 50: half diagonal MulDiv(61, 50, 50)
    // = 61 on the grid of the squares.
    {
        Shapes diamonds;
        for (const Centre& c : Centres(Steps(0, 122, 7), Steps(0, 122, 5), 61, 61))
            diamonds.polygons.push_back({{c.x - 61, c.y}, {c.x, c.y - 61}, {c.x + 61, c.y}, {c.x, c.y + 61}});
        ExpectFrame(164, 800, 600, 0, 0, 50,
                    [&](double px, double py) { return clip_expectation::SideOf(diamonds, px, py); });
    }
    // Triangles: u = 81, v = 61, 5 columns (0 to 648) and 6 rows (0 to 610:
    // rows go on while y0 < H + v). At Progress 50 the half sizes are 81 and
    // 61; at 99 they are 160 and 121, and the sixth row reaches into the
    // picture.
    struct Case {
        int progress, a, b;
    } cases[] = {{50, 81, 61}, {99, 160, 121}};
    for (const Case& k : cases) {
        Shapes triangles;
        for (const Centre& c : Centres(Steps(0, 162, 5), Steps(0, 122, 6), 81, 61))
            triangles.polygons.push_back({{c.x - k.a, c.y - k.b}, {c.x, c.y + k.b}, {c.x + k.a, c.y - k.b}});
        SCOPED_TRACE(k.progress);
        ExpectFrame(117, 800, 600, 0, 0, k.progress,
                    [&](double px, double py) { return clip_expectation::SideOf(triangles, px, py); });
    }
}

TEST(ShapeShreds, FirstFrameOfA640x480Picture)
{
    // n = 49, 7 x 5 cells. The squares' half side is 0: nothing shows. The
    // circles' radius is 1: the four pixels round every cell centre.
    const auto squares = Shown(142, 640, 480, 1);
    EXPECT_EQ(clip_expectation::CountShown(squares), 0u);
    const auto circles = Shown(152, 640, 480, 1);
    EXPECT_EQ(clip_expectation::CountShown(circles), 35u * 4);
    for (int x0 = 0; x0 < 640; x0 += 98)
        for (int y0 = 0; y0 < 480; y0 += 98)
            for (int dy : {48, 49})
                for (int dx : {48, 49})
                    EXPECT_EQ(circles[(y0 + dy) * 640 + x0 + dx], 1) << x0 + dx << ", " << y0 + dy;
}

TEST(ShapeShreds, CirclesCloseOverThePictureButSquaresNever)
{
    // At Progress 99 on 800 x 600 the circles' radius is 91, more than the
    // 61 * sqrt 2 from a cell centre to its corners: every pixel is new.
    // The squares' half side is 60, one short of the 61 of the cell, so the
    // first and last column and row of every cell stay old.
    const auto circles = Shown(152, 800, 600, 99);
    EXPECT_EQ(clip_expectation::CountShown(circles), 800u * 600);
    const auto squares = Shown(142, 800, 600, 99);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool gridLine = x % 122 == 0 || x % 122 == 121 || y % 122 == 0 || y % 122 == 121;
            ASSERT_EQ(squares[y * 800 + x], gridLine ? 0 : 1) << x << ", " << y;
        }
}

TEST(ShapeShreds, ManyShapesOnALongPicture)
{
    // 40 x 20000: n = 5, 4 x 2000 cells, 8000 circles of radius 7 at
    // Progress 99, which close over the 10 x 10 cells.
    const auto circles = Shown(152, 40, 20000, 99);
    EXPECT_EQ(clip_expectation::CountShown(circles), 40u * 20000);
}

TEST(ShapeShreds, UnitingInOneSweepGivesTheMergedRegion)
{
    // The triangles of 123 x 77 at Progress 63, merged one by one as a
    // growing region would be: the frame shows exactly that region.
    const int W = 123, H = 77, P = 63;
    const int u = W / 10 + 1, v = H / 10 + 1, a = MulDiv(u, P, 50), b = MulDiv(v, P, 50);
    HRGN merged;
    for (int x0 = 0; x0 < W; x0 += 2 * u)
        for (int y0 = 0; y0 < H + v; y0 += 2 * v) {
            const int cx = x0 + u, cy = y0 + v;
            const std::vector<std::int32_t> corners = {cx - a, cy - b, cx, cy + b, cx + a, cy - b};
            HRGN one = CreatePolyRgn(corners);
            if (!merged)
                merged = std::move(one);
            else
                CombineRgn(merged, merged, one, RGN_OR);
        }
    EXPECT_EQ(Shown(117, W, H, P), testing_support::RegionMask(*merged, W, H));
}
