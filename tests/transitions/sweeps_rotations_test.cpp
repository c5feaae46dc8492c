// The sweeps and the rotational styles, and their polygon routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "picture_show/transitions/pie_region.h"
#include "picture_show/transitions/rotate_points.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "tests/support/test_support.h"
#include "tests/transitions/transition_frame.h"

using testing_support::MakeProbe;
using transition_frame::FrameAt;

namespace {

using TPoints = std::vector<TPoint>;

// The old frame with the picture copied through the polygon.
TBitmap ThroughPolygon(const TBitmap& old, const TBitmap& picture, const TPoints& points)
{
    // Starting from a copy of the old frame keeps its pixels wherever the polygon does not reach,
    // so a whole frame can be compared with ==.
    TBitmap want = old;
    const HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    CopyThroughRegion(want, picture, region);
    return want;
}

// Takes the points by value because RotatePoints works in place; callers can pass a literal list
// and keep their own vector unchanged.
TPoints Turned(TPoints points, TPoint pivot, long double angle)
{
    RotatePoints(points, pivot.X, pivot.Y, angle);
    return points;
}

}  // namespace

TEST(PieRegion, ArcStopsOneStepShortOfItsEnd)
{
    // 200 x 100 at progress 3: centre (100, 50), radius 112.
    EXPECT_EQ(PiePolygon(100, 50, 112, -kPi / 2, 3 * kPi / 50 - kPi / 2, 3),
              (TPoints{{100, 50}, {100, -62}, {107, -62}, {114, -61}}));
    // Negating the sweep mirrors the arc about x = 100: 107 and 114 become 93 and 86, while the
    // heights stay the same.
    EXPECT_EQ(PiePolygon(100, 50, 112, -kPi / 2, 3 * (-kPi) / 50 - kPi / 2, 3),
              (TPoints{{100, 50}, {100, -62}, {93, -62}, {86, -61}}));
    // The last argument is the number of segments. At progress 3 the sweep of 10.8 degrees gives
    // steps of 3.6, with points at 0, 3.6 and 7.2 degrees but none at 10.8. With one segment only
    // the centre and the start of the arc remain.
    EXPECT_EQ(PiePolygon(5, 5, 10, 0, kPi, 1), (TPoints{{5, 5}, {15, 5}})) << "one segment: two points";
}

TEST(Sweeps, ClipWithThePieOfTheirProgress)
{
    const TBitmap old = MakeProbe(200, 100, 1), picture = MakeProbe(200, 100, 2);
    EXPECT_TRUE(FrameAt(143, old, picture, 3) ==
                ThroughPolygon(old, picture, {{100, 50}, {100, -62}, {107, -62}, {114, -61}}));
    EXPECT_TRUE(FrameAt(144, old, picture, 3) ==
                ThroughPolygon(old, picture, {{100, 50}, {100, -62}, {93, -62}, {86, -61}}));
}

// Each pixel judged by the direction of its centre from the picture's centre
// alone: turned clockwise from 12 o'clock (anticlockwise for 144) by less
// than (Progress - 1) steps of 3.6 degrees, it shows the picture; otherwise
// the old frame. Pixels within 2 pixels of the sector's two straight edges,
// of its centre or of its rim are left out: there the rounded corners of the
// fan and the region's boundary rule decide.
TEST(Sweeps, ShowThePictureInsideTheOpenedSectorOnly)
{
    constexpr int W = 200, H = 100;
    constexpr double kMargin = 2;
    const double radius = std::ceil(std::hypot(W / 2, H / 2));
    const TBitmap old = MakeProbe(W, H, 1), picture = MakeProbe(W, H, 2);
    for (int style : {143, 144}) {
        for (int progress : {20, 50, 99}) {
            const TBitmap frame = FrameAt(style, old, picture, progress);
            const double span = (progress - 1) * std::numbers::pi / 50;
            int inside = 0, outside = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const double dx = x + 0.5 - W / 2, dy = y + 0.5 - H / 2;
                    const double r = std::hypot(dx, dy);
                    double turn = std::atan2(dx, -dy);  // clockwise from 12 o'clock
                    if (style == 144)
                        turn = -turn;
                    if (turn < 0)
                        turn += 2 * std::numbers::pi;
                    const auto fromEdge = [&](double edge) {
                        const double apart = std::min(std::fabs(turn - edge), 2 * std::numbers::pi - std::fabs(turn - edge));
                        return apart >= std::numbers::pi / 2 ? r : r * std::sin(apart);
                    };
                    if (r < kMargin || r > radius - kMargin || fromEdge(0) < kMargin || fromEdge(span) < kMargin)
                        continue;
                    const bool shown = turn < span;
                    ++(shown ? inside : outside);
                    ASSERT_EQ(frame.Pixel(x, y), shown ? picture.Pixel(x, y) : old.Pixel(x, y))
                        << "style " << style << ", progress " << progress << ", pixel (" << x << ", " << y << ")";
                }
            }
            EXPECT_GT(inside, 0) << "style " << style << ", progress " << progress;
            EXPECT_GT(outside, 0) << "style " << style << ", progress " << progress;
        }
    }
}

// At progress 99 the sweep is 356.4 degrees in 99 steps of 3.6. The last point is one step short,
// at 352.8, which leaves 7.2 degrees uncovered. The wedge is left of 12 o'clock for style 143 and
// right of it for style 144.
TEST(Sweeps, LeaveAWedgeBesideTwelveOClockOldAtProgress99)
{
    const TBitmap old = MakeProbe(200, 100, 1), picture = MakeProbe(200, 100, 2);
    const TBitmap clockwise = FrameAt(143, old, picture, 99);
    const TBitmap anticlockwise = FrameAt(144, old, picture, 99);
    // The centres of (97, 10) and (102, 10) lie 3.6 degrees left and right
    // of 12 o'clock, inside and outside the last 7.2 degrees.
    EXPECT_EQ(clockwise.Pixel(97, 10), old.Pixel(97, 10));
    EXPECT_EQ(clockwise.Pixel(102, 10), picture.Pixel(102, 10));
    EXPECT_EQ(anticlockwise.Pixel(102, 10), old.Pixel(102, 10));
    EXPECT_EQ(anticlockwise.Pixel(97, 10), picture.Pixel(97, 10));
    // Straight below the centre the pie has long passed, so this pixel shows that the rest of the
    // disc is filled.
    EXPECT_EQ(clockwise.Pixel(100, 90), picture.Pixel(100, 90));
}

// Progress 1 means one segment, so the polygon is just the centre and one arc point and encloses
// no area.
TEST(Sweeps, DrawNothingAtProgress1NorOnASinglePixel)
{
    const TBitmap old = MakeProbe(200, 100, 1), picture = MakeProbe(200, 100, 2);
    for (int style : {143, 144})
        EXPECT_TRUE(FrameAt(style, old, picture, 1) == old) << "style " << style;
    const TBitmap dot = MakeProbe(1, 1, 1), dotPicture = MakeProbe(1, 1, 2);
    for (int style : {143, 144})
        for (int progress = 1; progress <= 99; ++progress)
            ASSERT_TRUE(FrameAt(style, dot, dotPicture, progress) == dot) << style << " " << progress;
}

TEST(RotatePoints, TurnsClockwiseOnScreenAboutThePivot)
{
    // An empty list must be accepted and stay empty.
    TPoints none;
    RotatePoints(none, 3, 4, 1.0L);
    EXPECT_TRUE(none.empty());
    const TPoints some{{1, 2}, {-7, 300}, {0, 0}};
    // A zero angle must return the exact input, including negative coordinates and points far from
    // the pivot.
    EXPECT_EQ(Turned(some, {5, 5}, 0), some);
    // Style 149 on 200 x 100 at progress 25 (X 50, Y 25, a quarter turn).
    EXPECT_EQ(Turned({{75, 38}, {125, 38}, {125, 62}, {75, 62}}, {100, 50}, 25 * kPi / 50),
              (TPoints{{112, 25}, {112, 75}, {88, 75}, {88, 25}}));
    // Style 150 at the same point.
    EXPECT_EQ(Turned({{0, 50}, {75, 38}, {100, 0}, {125, 38}, {200, 50}, {125, 62}, {100, 100}, {75, 62}}, {100, 50},
                     25 * kPi / 50),
              (TPoints{{100, -50}, {112, 25}, {150, 50}, {112, 75}, {100, 150}, {88, 75}, {50, 50}, {88, 25}}));
    // Style 151: about (X, Y).
    EXPECT_EQ(Turned({{75, 38}, {125, 38}, {125, 62}, {75, 62}}, {50, 25}, 25 * kPi / 50),
              (TPoints{{37, 50}, {37, 100}, {13, 100}, {13, 50}}));
    // A half turn negates both offsets from the pivot: (3, 0) becomes (-3, 0) and (0, 5) becomes
    // (0, -5). In the quarter turns above an offset (dx, dy) becomes (-dy, dx), so (75, 38) about
    // (100, 50) goes from (-25, -12) to (12, -25), which is (112, 25).
    EXPECT_EQ(Turned({{13, 4}, {10, 9}}, {10, 4}, kPi), (TPoints{{7, 4}, {10, -1}}));
}

// The expected corners are the results of the quarter turns in the previous test, so a mismatch
// here while that test passes points to the style's own polygon, pivot or angle.
TEST(Rotationals, ClipWithTheirTurnedPolygons)
{
    const TBitmap old = MakeProbe(200, 100, 1), picture = MakeProbe(200, 100, 2);
    EXPECT_TRUE(FrameAt(149, old, picture, 25) ==
                ThroughPolygon(old, picture, {{112, 25}, {112, 75}, {88, 75}, {88, 25}}));
    // The tips at y = -50 and y = 150 lie outside the 100 rows, so this case also covers a polygon
    // that leaves the bitmap.
    EXPECT_TRUE(FrameAt(150, old, picture, 25) ==
                ThroughPolygon(old, picture,
                               {{100, -50}, {112, 25}, {150, 50}, {112, 75}, {100, 150}, {88, 75}, {50, 50}, {88, 25}}));
    EXPECT_TRUE(FrameAt(151, old, picture, 25) ==
                ThroughPolygon(old, picture, {{37, 50}, {37, 100}, {13, 100}, {13, 50}}));
    // At progress 50 the spiral's pivot (X, Y) is the centre.
    EXPECT_TRUE(FrameAt(151, old, picture, 50) == transition_frame::FrameAt(149, old, picture, 50));
}
