// TiledRegion against the union of its copies, each made on its own: for
// the shape grids of the shred transitions over many picture sizes and
// every progress, and for tiles and steps those grids never produce.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/numerics.h"
#include "platform/region.h"
#include "tests/platform/region_reference.h"

namespace {

TRegion Moved(const TRegion& region, std::int64_t dx, std::int64_t dy)
{
    std::vector<TRect> rects = region.Rects();
    for (TRect& r : rects)
        r = {static_cast<std::int32_t>(r.Left + dx), static_cast<std::int32_t>(r.Top + dy),
             static_cast<std::int32_t>(r.Right + dx), static_cast<std::int32_t>(r.Bottom + dy)};
    return TRegion::FromRects(rects.data(), rects.size());
}

TRegion UnionOfCopies(const TRegion& tile, int stepX, int columns, int stepY, int rows)
{
    std::vector<TRegion> copies;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            copies.push_back(Moved(tile, std::int64_t{i} * stepX, std::int64_t{j} * stepY));
    return UnionOfRegions(copies);
}

enum class Shape { Triangle, Circle, Diamond };

// One shape of a shred grid, built at its own centre.
HRGN ShapeAt(Shape shape, int cx, int cy, int a, int b)
{
    switch (shape) {
    case Shape::Triangle: {
        const std::array<TPoint, 3> p{{{cx - a, cy - b}, {cx, cy + b}, {cx + a, cy - b}}};
        return CreatePolygonRgn(p.data(), 3, WINDING);
    }
    case Shape::Circle:
        return CreateEllipticRgn(cx - a, cy - a, cx + a, cy + a);
    case Shape::Diamond: {
        const std::array<TPoint, 4> p{{{cx - a, cy}, {cx, cy - a}, {cx + a, cy}, {cx, cy + a}}};
        return CreatePolygonRgn(p.data(), 4, WINDING);
    }
    }
    return nullptr;
}

// The grid of a shred: cells 2u x 2v from 0 while below W across and below
// H (H + v for the triangles) down, the shape centred (u, v) into each.
void ExpectGridMatchesCellByCell(Shape shape, int W, int H, int P)
{
    int u, v, a, b;
    if (shape == Shape::Triangle) {
        u = W / 10 + 1;
        v = H / 10 + 1;
        a = MulDiv(u, P, 50);
        b = MulDiv(v, P, 50);
    } else {
        u = v = std::min(W, H) / 10 + 1;
        a = b = shape == Shape::Circle ? MulDiv(3 * u, P, 200) : MulDiv(u, P, 50);
    }
    const int yEnd = shape == Shape::Triangle ? H + v : H;
    std::vector<TRegion> cells;
    int columns = 0, rows = 0;
    for (int x0 = 0; x0 < W; x0 += 2 * u, ++columns) {
        rows = 0;
        for (int y0 = 0; y0 < yEnd; y0 += 2 * v, ++rows)
            cells.push_back(*ShapeAt(shape, x0 + u, y0 + v, a, b));
    }
    const TRegion tiled = TiledRegion(*ShapeAt(shape, u, v, a, b), 2 * u, columns, 2 * v, rows);
    ASSERT_EQ(tiled, UnionOfRegions(cells)) << "shape " << int(shape) << ", " << W << " x " << H << ", P " << P;
}

}  // namespace

TEST(TiledRegion, ShredGridsEqualTheirShapesMadeCellByCell)
{
    // Odd and even units, cells that leave a part cell at the right or the
    // bottom, pictures under 10 pixels (cells 2 apart), long strips.
    const std::array<std::array<int, 2>, 10> sizes{
        {{1, 1}, {7, 3}, {9, 40}, {40, 30}, {64, 64}, {123, 77}, {200, 101}, {301, 199}, {37, 500}, {640, 48}}};
    for (const auto& size : sizes)
        for (int P = 1; P <= 100; ++P)
            for (Shape shape : {Shape::Triangle, Shape::Circle, Shape::Diamond})
                ExpectGridMatchesCellByCell(shape, size[0], size[1], P);
}

TEST(TiledRegion, ShredGridsOfAFullHdPicture)
{
    for (int P : {4, 27, 50, 51, 73, 96, 100})
        for (Shape shape : {Shape::Triangle, Shape::Circle, Shape::Diamond})
            ExpectGridMatchesCellByCell(shape, 1920, 1080, P);
}

TEST(TiledRegion, TilesOfManySpansAndOddSteps)
{
    // A ring (two spans in its middle rows), an L shape and a staircase
    // whose steps meet corner to corner, copied with steps smaller than the
    // tile, equal to it, larger, zero and negative: copies overlap, touch,
    // interleave or leave gaps.
    const TRect ringRects[] = {{0, 0, 9, 2}, {0, 2, 2, 7}, {7, 2, 9, 7}, {0, 7, 9, 9}};
    const TRect lRects[] = {{0, 0, 3, 10}, {3, 7, 12, 10}};
    const TRect stairRects[] = {{0, 0, 3, 2}, {3, 2, 6, 4}, {6, 4, 9, 6}};
    const TRegion tiles[] = {TRegion::FromRects(ringRects, 4), TRegion::FromRects(lRects, 2),
                             TRegion::FromRects(stairRects, 3)};
    const int steps[] = {-11, -4, 0, 1, 2, 3, 8, 9, 12, 13};
    for (const TRegion& tile : tiles)
        for (int stepX : steps)
            for (int stepY : steps)
                for (int columns : {1, 2, 5})
                    for (int rows : {1, 3, 4}) {
                        ASSERT_EQ(TiledRegion(tile, stepX, columns, stepY, rows),
                                  UnionOfCopies(tile, stepX, columns, stepY, rows))
                            << stepX << " x " << columns << ", " << stepY << " x " << rows;
                    }
}

TEST(TiledRegion, NothingToRepeatGivesAnEmptyRegion)
{
    const TRegion square = TRegion::FromRect({0, 0, 4, 4});
    EXPECT_TRUE(TiledRegion(square, 4, 0, 4, 3).IsEmpty());
    EXPECT_TRUE(TiledRegion(square, 4, 3, 4, -1).IsEmpty());
    EXPECT_TRUE(TiledRegion(TRegion(), 4, 3, 4, 3).IsEmpty());
    // Squares side by side and on top of one another join into one.
    EXPECT_EQ(TiledRegion(square, 4, 3, 4, 2), TRegion::FromRect({0, 0, 12, 8}));
}
