// Ellipses, rounded rectangles and polygons against per-pixel references,
// and the shape statements the transitions depend on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/region.h"
#include "tests/platform/region_reference.h"

using namespace region_reference;

namespace {

TRegion Polygon(const std::vector<TPoint>& pts, TPolyFillMode mode = WINDING)
{
    HRGN h = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), mode);
    EXPECT_NE(h, nullptr);
    return h ? *h : TRegion();
}

TRegion RoundRect(int l, int t, int r, int b, int ew, int eh)
{
    HRGN h = CreateRoundRectRgn(l, t, r, b, ew, eh);
    EXPECT_NE(h, nullptr);
    return h ? *h : TRegion();
}

TRegion Ellipse(int l, int t, int r, int b)
{
    HRGN h = CreateEllipticRgn(l, t, r, b);
    EXPECT_NE(h, nullptr);
    return h ? *h : TRegion();
}

// Right end (exclusive) of the region's span in row y; the region must have
// exactly one span there.
int RowRight(const TRegion& region, int y)
{
    int right = INT32_MIN, spans = 0;
    for (const TRect& r : region.Rects())
        if (r.Top <= y && y < r.Bottom) {
            right = r.Right;
            ++spans;
        }
    EXPECT_EQ(spans, 1) << "row " << y;
    return right;
}

}  // namespace

// ---- Polygons ------------------------------------------------------------

TEST(PolygonRegion, RandomPolygonsMatchTheWindingReference)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> coord(-6, 40), count(3, 9);
    const TRect window{-8, -8, 42, 42};
    for (int round = 0; round < 400; ++round) {
        std::vector<TPoint> pts(static_cast<std::size_t>(count(gen)));
        for (TPoint& p : pts)
            p = {coord(gen), coord(gen)};
        for (TPolyFillMode mode : {WINDING, ALTERNATE}) {
            const TRegion region = Polygon(pts, mode);
            ASSERT_TRUE(Matches(region, window, [&](int x, int y) { return InPolygon(pts, x, y, mode); }))
                << "round " << round << " mode " << mode;
        }
    }
}

TEST(PolygonRegion, FillModesDifferOnlyWhereWindingExceedsOne)
{
    // A five-pointed star drawn in one stroke: its centre winds twice.
    const std::vector<TPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    const TRegion winding = Polygon(star, WINDING), alternate = Polygon(star, ALTERNATE);
    EXPECT_TRUE(winding.Contains(20, 20));
    EXPECT_FALSE(alternate.Contains(20, 20));
    EXPECT_TRUE(alternate.Contains(20, 5));
    EXPECT_EQ(CombineRegions(alternate, winding, RGN_DIFF), TRegion());
}

TEST(PolygonRegion, HalfTriangleIsExactlyTheUpperLeftHalf)
{
    // The diagonal reveal at half way on 200 x 100: (0,0) (200,0) (0,100).
    const TRegion upper = Polygon({{0, 0}, {200, 0}, {0, 100}});
    const TRegion lower = Polygon({{200, 0}, {200, 100}, {0, 100}});
    EXPECT_EQ(CombineRegions(upper, lower, RGN_AND), TRegion());
    EXPECT_EQ(CombineRegions(upper, lower, RGN_OR), TRegion::FromRect({0, 0, 200, 100}));
    EXPECT_EQ(Area(upper), 200u * 100u / 2u);
    EXPECT_TRUE(upper.Contains(0, 99));
    EXPECT_TRUE(upper.Contains(198, 0));
    EXPECT_FALSE(upper.Contains(199, 0));
}

TEST(PolygonRegion, PolygonsSharingAnEdgeSplitItsPixels)
{
    // A fan of triangles around a common centre, each edge shared by two
    // neighbours and run in opposite directions by them: the pieces must not
    // overlap and must together be the whole polygon.
    // The ring is star-shaped around the centre (one point per 45-degree
    // sector), so the fan's triangles never overlap in area.
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), radius(15.0, 60.0);
    std::uniform_int_distribution<int> offset(-9, 9);
    for (int round = 0; round < 100; ++round) {
        const TPoint centre{offset(gen), offset(gen)};
        std::vector<TPoint> ring;
        for (int k = 0; k < 8; ++k) {
            const double angle = (k + 0.5 + jitter(gen)) * 3.14159265358979 / 4, r = radius(gen);
            ring.push_back({centre.X + static_cast<int>(std::lround(r * std::cos(angle))),
                            centre.Y + static_cast<int>(std::lround(r * std::sin(angle)))});
        }
        TRegion sum;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TRegion piece = Polygon({centre, ring[i], ring[(i + 1) % ring.size()]});
            ASSERT_EQ(CombineRegions(sum, piece, RGN_AND), TRegion()) << "round " << round << " piece " << i;
            sum = CombineRegions(sum, piece, RGN_OR);
        }
        EXPECT_EQ(sum, Polygon(ring)) << "round " << round;
    }
}

TEST(PolygonRegion, OrientationAndStartPointDoNotMatter)
{
    const std::vector<TPoint> pts{{3, 1}, {37, 9}, {29, 33}, {7, 26}};
    const TRegion base = Polygon(pts);
    std::vector<TPoint> reversed(pts.rbegin(), pts.rend());
    EXPECT_EQ(Polygon(reversed), base);
    std::vector<TPoint> rotated{pts[2], pts[3], pts[0], pts[1]};
    EXPECT_EQ(Polygon(rotated), base);
}

TEST(PolygonRegion, DegenerateInputsGiveAnEmptyRegionNotAnError)
{
    const std::vector<std::vector<TPoint>> cases{
        {},
        {{1, 1}},
        {{1, 1}, {9, 9}},
        {{1, 1}, {9, 9}, {1, 1}, {9, 9}},              // two distinct points
        {{0, 0}, {5, 5}, {10, 10}, {3, 3}},            // collinear, folded back
        {{0, 4}, {0, 20}, {0, 9}},                     // on a vertical line
        {{5, 5}, {5, 5}, {5, 5}},
        {{0, 0}, {100, 0}, {200, 0}, {50, 0}},         // zigzag with step 0
    };
    for (const auto& pts : cases) {
        HRGN h = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->IsEmpty()) << pts.size() << " points";
    }
    const TPoint tri[3]{{0, 0}, {10, 0}, {0, 10}};
    HRGN negative = CreatePolygonRgn(tri, -3, WINDING);
    ASSERT_NE(negative, nullptr);
    EXPECT_TRUE(negative->IsEmpty());
}

TEST(PolygonRegion, FarCoordinatesAreExact)
{
    // Edges spanning almost the whole 32-bit range: crossings must not
    // overflow, and the row's ends must match the reference exactly.
    const std::vector<TPoint> pts{{-2000000000, 0}, {2000000000, 1}, {2147483647, 5}, {-2147483647 - 1, 6}};
    const TRegion region = Polygon(pts);
    ASSERT_TRUE(IsCanonical(region));
    for (const TRect& r : region.Rects())
        for (int y = r.Top; y < r.Bottom; ++y) {
            EXPECT_TRUE(InPolygon(pts, r.Left, y, WINDING)) << y;
            EXPECT_TRUE(InPolygon(pts, r.Right - 1, y, WINDING)) << y;
            EXPECT_FALSE(InPolygon(pts, std::int64_t(r.Left) - 1, y, WINDING)) << y;
            EXPECT_FALSE(InPolygon(pts, r.Right, y, WINDING)) << y;
        }
    EXPECT_EQ(region.Bounds().Top, 0);
    EXPECT_EQ(region.Bounds().Bottom, 6);
}

// ---- Rounded rectangles and ellipses -------------------------------------

TEST(RoundRectRegion, RandomBoxesMatchTheReference)
{
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> coord(-5, 30), size(-3, 45);
    for (int round = 0; round < 600; ++round) {
        const int l = coord(gen), t = coord(gen), r = l + size(gen), b = t + size(gen);
        const int ew = size(gen), eh = size(gen);
        const TRegion region = RoundRect(l, t, r, b, ew, eh);
        if (l >= r || t >= b) {
            EXPECT_TRUE(region.IsEmpty());
            continue;
        }
        const std::int64_t a = std::clamp(ew, 0, r - l), e = std::clamp(eh, 0, b - t);
        ASSERT_TRUE(Matches(region, {-10, -10, 80, 80}, [&](int x, int y) { return InRoundRect(l, t, r, b, a, e, x, y); }))
            << l << "," << t << "," << r << "," << b << " ellipse " << ew << "x" << eh;
    }
}

TEST(RoundRectRegion, EllipseIsLimitedToTheRectangle)
{
    EXPECT_EQ(RoundRect(0, 0, 30, 20, 500, 500), RoundRect(0, 0, 30, 20, 30, 20));
    EXPECT_EQ(RoundRect(0, 0, 30, 20, 500, 8), RoundRect(0, 0, 30, 20, 30, 8));
    EXPECT_EQ(RoundRect(0, 0, 30, 20, 0, 0), TRegion::FromRect({0, 0, 30, 20}));
    EXPECT_EQ(RoundRect(0, 0, 30, 20, 30, 20), Ellipse(0, 0, 30, 20));
}

TEST(RoundRectRegion, InvertedRectangleIsEmpty)
{
    EXPECT_TRUE(RoundRect(10, 0, 0, 10, 4, 4).IsEmpty());
    EXPECT_TRUE(RoundRect(0, 10, 10, 0, 4, 4).IsEmpty());
    EXPECT_TRUE(RoundRect(5, 0, 5, 10, 4, 4).IsEmpty());
    // The shrinking hole of the elliptic reveal at its end on odd sizes.
    EXPECT_TRUE(RoundRect(10, 10, 8, 8, 0, 0).IsEmpty());
    EXPECT_TRUE(Ellipse(4, 4, 4, 9).IsEmpty());
    EXPECT_TRUE(Ellipse(9, 4, 4, 9).IsEmpty());
}

TEST(RoundRectRegion, CurvedRevealFromLeftOnALandscapePicture)
{
    // (-2W, 0, 2X, H + 1, 2W, 2W): the ellipse height is limited to H + 1 and
    // the right side is one half-ellipse reaching 2X in the middle rows and
    // little more than 2X - W at the top and bottom.
    const int W = 400, H = 300, X = 200;
    const TRegion region = RoundRect(-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W);
    EXPECT_EQ(RowRight(region, H / 2), 2 * X);
    for (int y : {0, H}) {
        EXPECT_GE(RowRight(region, y), 2 * X - W);
        EXPECT_LT(RowRight(region, y), 2 * X - W + W / 10);
    }
    // At X = W it has passed the whole picture; at X = 0 it shows nothing.
    const TRegion picture = TRegion::FromRect({0, 0, W, H});
    EXPECT_EQ(CombineRegions(RoundRect(-2 * W, 0, 2 * W, H + 1, 2 * W, 2 * W), picture, RGN_AND), picture);
    EXPECT_TRUE(CombineRegions(RoundRect(-2 * W, 0, 0, H + 1, 2 * W, 2 * W), picture, RGN_AND).IsEmpty());
}

TEST(RoundRectRegion, CurvedRevealFromLeftOnATallPicture)
{
    // At least twice as high as wide: quarter circles of radius W with a
    // straight piece between them.
    const int W = 50, H = 130, X = 30;
    const TRegion region = RoundRect(-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W);
    for (int y = W; y <= H - W; ++y)
        ASSERT_EQ(RowRight(region, y), 2 * X) << y;
    EXPECT_LT(RowRight(region, W - 15), 2 * X);
    EXPECT_LT(RowRight(region, H - W + 15), 2 * X);
    // The two corner arcs mirror each other about the middle of H + 1 rows.
    for (int y = 0; y < W; ++y)
        ASSERT_EQ(RowRight(region, y), RowRight(region, H - y)) << y;
}

TEST(RoundRectRegion, CurvedRevealShownAreaNeverShrinks)
{
    const int W = 60, H = 40;
    const TRegion picture = TRegion::FromRect({0, 0, W, H});
    TRegion previous;
    for (int X = 0; X <= W; ++X) {
        const TRegion shown = CombineRegions(RoundRect(-2 * W, 0, 2 * X, H + 1, 2 * W, 2 * W), picture, RGN_AND);
        ASSERT_TRUE(CombineRegions(previous, shown, RGN_DIFF).IsEmpty()) << X;
        previous = shown;
    }
    EXPECT_EQ(previous, picture);
}

TEST(RoundRectRegion, EllipticRevealInToCentreEnds)
{
    // The hole (X - W/2, Y - H/2, 3(W/2) - X, 3(H/2) - Y, 9(W - X)/5, 9(H - Y)/5)
    // covers the whole picture at X = Y = 0 for pictures of at least 10 pixels
    // each way, and the XOR shows all of it once the hole has zero width.
    for (int W = 10; W <= 40; W += 3)
        for (int H = 10; H <= 40; H += 5) {
            const TRegion picture = TRegion::FromRect({0, 0, W, H});
            const TRegion start = CombineRegions(
                picture, RoundRect(-(W / 2), -(H / 2), 3 * (W / 2), 3 * (H / 2), 9 * W / 5, 9 * H / 5), RGN_XOR);
            EXPECT_TRUE(CombineRegions(start, picture, RGN_AND).IsEmpty()) << W << "x" << H;
            const int X = W - (W % 2), Y = H;  // even width: a zero-width hole
            if (X == W) {
                const TRegion end = CombineRegions(
                    picture, RoundRect(X - W / 2, Y - H / 2, 3 * (W / 2) - X, 3 * (H / 2) - Y, 0, 0), RGN_XOR);
                EXPECT_EQ(end, picture) << W << "x" << H;
            }
        }
}

TEST(EllipticRegion, CirclesAreSymmetricAndRound)
{
    // The circular shred's circles: box (cx - r, cy - r, cx + r, cy + r).
    EXPECT_EQ(Ellipse(10, 20, 12, 22), TRegion::FromRect({10, 20, 12, 22}));  // radius 1: 2 x 2 pixels
    EXPECT_TRUE(Ellipse(10, 20, 10, 20).IsEmpty());                            // radius 0
    for (int r : {2, 3, 7, 31, 46, 91}) {
        const int cx = 61, cy = 61;
        const TRegion circle = Ellipse(cx - r, cy - r, cx + r, cy + r);
        ASSERT_TRUE(IsCanonical(circle));
        EXPECT_EQ(circle.Bounds(), (TRect{cx - r, cy - r, cx + r, cy + r})) << r;
        for (int y = cy - r; y < cy + r; ++y)
            for (int x = cx - r; x < cx + r; ++x) {
                const bool in = circle.Contains(x, y);
                ASSERT_EQ(in, circle.Contains(2 * cx - 1 - x, y)) << r;
                ASSERT_EQ(in, circle.Contains(x, 2 * cy - 1 - y)) << r;
                ASSERT_EQ(in, circle.Contains(cx - cy + y, cy - cx + x)) << r;  // transposed
            }
        const double area = 3.14159265358979 * r * r;
        EXPECT_NEAR(static_cast<double>(Area(circle)), area, 4.0 * r) << r;
    }
}

TEST(EllipticRegion, FarOutsideBoxesAreExact)
{
    // Boxes wider than 2^31: the squared extents need more than 64 bits.
    const TRegion wide = Ellipse(-2000000000, 0, 2000000000, 9);
    ASSERT_TRUE(IsCanonical(wide));
    EXPECT_EQ(wide.Bounds(), (TRect{-2000000000, 0, 2000000000, 9}));
    EXPECT_TRUE(wide.Contains(0, 0));
    EXPECT_TRUE(wide.Contains(-1999999999, 4));
    EXPECT_FALSE(wide.Contains(-1999999999, 0));
}
