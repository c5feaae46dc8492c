// The shape shreds: a grid of cells, one shape growing in the middle of
// every cell with Progress (triangles, squares, circles, diamonds), the new
// picture showing inside the shapes. Nothing is random; X and Y are unused.
//
// The squares collect in one TComplexRegion. The other shapes are united in
// one pass over the grid rather than merged one by one: merging each shape
// into a growing region would cost a pass over the whole region per shape,
// quadratic in the number of cells on long pictures, while the union of the
// same shapes is the same set of pixels in whatever order.
//
// The handle is tested: when no shape region was made, nothing is drawn.
#include <algorithm>
#include <array>
#include <utility>

#include "picture_show/transitions/complex_region.h"
#include "picture_show/transitions/families.h"
#include "picture_show/transitions/poly_region.h"
#include "platform/blit.h"
#include "platform/numerics.h"

namespace {

enum class TCellUnit {
    TenthOfEachSide,     // u = W / 10 + 1 across, v = H / 10 + 1 down
    TenthOfShorterSide,  // u = v = min(W, H) / 10 + 1
};

enum class TShape { Triangle, Square, Circle, Diamond };

// A shape's size is MulDiv(SizeFactor * unit, Progress, SizeDivisor), taken
// once per frame for each unit.
struct TShapeShredRow {
    int Style;
    TCellUnit Unit;
    std::int32_t SizeFactor;
    std::int32_t SizeDivisor;
    bool ExtraRow;  // rows go on while y0 < H + v
    TShape Shape;
};

//  style  cell unit                        size factor / divisor  extra row  shape
constexpr TShapeShredRow kRows[] = {
    {117, TCellUnit::TenthOfEachSide, 1, 50, true, TShape::Triangle},       // half width, height
    {142, TCellUnit::TenthOfShorterSide, 1, 100, false, TShape::Square},    // half side
    {152, TCellUnit::TenthOfShorterSide, 3, 200, false, TShape::Circle},    // radius
    {164, TCellUnit::TenthOfShorterSide, 1, 50, false, TShape::Diamond},    // half diagonal
};

struct TGrid {
    std::int32_t u, v;  // cell units: cells are 2u x 2v, shapes centred u, v in
    std::int32_t a, b;  // shape half sizes across and down
    std::int64_t xEnd, yEnd;
};

TGrid GridOf(const TShapeShredRow& row, std::int32_t W, std::int32_t H, std::int32_t Progress)
{
    TGrid g{};
    if (row.Unit == TCellUnit::TenthOfEachSide) {
        g.u = W / 10 + 1;
        g.v = H / 10 + 1;
    } else {
        g.u = g.v = std::min(W, H) / 10 + 1;
    }
    g.a = MulDiv(row.SizeFactor * g.u, Progress, row.SizeDivisor);
    g.b = MulDiv(row.SizeFactor * g.v, Progress, row.SizeDivisor);
    g.xEnd = W;
    g.yEnd = std::int64_t{H} + (row.ExtraRow ? g.v : 0);
    return g;
}

// Calls shape(cx, cy) for every cell, columns outer, rows inner.
template <class Shape>
void ForEachCell(const TGrid& g, Shape shape)
{
    for (std::int64_t x0 = 0; x0 < g.xEnd; x0 += 2 * std::int64_t{g.u})
        for (std::int64_t y0 = 0; y0 < g.yEnd; y0 += 2 * std::int64_t{g.v})
            shape(static_cast<std::int32_t>(x0 + g.u), static_cast<std::int32_t>(y0 + g.v));
}

HRGN ShapeRegion(TShape shape, const TGrid& g, std::int32_t cx, std::int32_t cy)
{
    const std::int32_t a = g.a, b = g.b;
    switch (shape) {
    case TShape::Triangle: {
        // Flat side at the top, point at the bottom.
        const std::array<std::int32_t, 6> corners{cx - a, cy - b, cx, cy + b, cx + a, cy - b};
        return CreatePolyRgn(corners);
    }
    case TShape::Circle:
        return CreateEllipticRgn(cx - a, cy - a, cx + a, cy + a);
    case TShape::Diamond: {
        const std::array<std::int32_t, 8> corners{cx - a, cy, cx, cy - a, cx + a, cy, cx, cy + a};
        return CreatePolyRgn(corners);
    }
    case TShape::Square:
        break;
    }
    return nullptr;
}

HRGN SquaresRegion(const TGrid& g)
{
    TComplexRegion list;
    ForEachCell(g, [&](std::int32_t cx, std::int32_t cy) { list.AddRect(cx - g.a, cy - g.a, cx + g.a, cy + g.a); });
    return list.CreateRegion();
}

// Cells along one axis: origins 0, step, 2 step, ... while below `end`.
std::int32_t CellCount(std::int64_t end, std::int64_t step)
{
    return end <= 0 ? 0 : static_cast<std::int32_t>((end + step - 1) / step);
}

// The union of every cell's shape; null when no shape region was made.
// Every cell's shape is the first cell's moved by whole pixels, and the
// shape builders decide each pixel by its centre with exact arithmetic, so
// moving the first cell's region gives each cell's region exactly: the shape
// is scan converted once and repeated over the grid.
HRGN UnitedShapesRegion(TShape shape, const TGrid& g)
{
    const std::int32_t columns = CellCount(g.xEnd, 2 * std::int64_t{g.u});
    const std::int32_t rows = CellCount(g.yEnd, 2 * std::int64_t{g.v});
    if (columns == 0 || rows == 0)
        return nullptr;
    const HRGN first = ShapeRegion(shape, g, g.u, g.v);
    if (!first)
        return nullptr;
    return std::make_unique<TRegion>(TiledRegion(*first, 2 * g.u, columns, 2 * g.v, rows));
}

void DrawShapeShred(const TShapeShredRow& row, TBitmap& Display, const TBitmap& Picture, std::int32_t W,
                    std::int32_t H, std::int32_t Progress)
{
    const TGrid grid = GridOf(row, W, H, Progress);
    const HRGN region = row.Shape == TShape::Square ? SquaresRegion(grid) : UnitedShapesRegion(row.Shape, grid);
    if (region)
        CopyThroughRegion(Display, Picture, region);
}

template <std::size_t I>
void ShapeShredProc(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t,
                    std::int32_t, std::int32_t Progress)
{
    DrawShapeShred(kRows[I], Display, Picture, W, H, Progress);
}

template <std::size_t... I>
constexpr auto MakeRows(std::index_sequence<I...>)
{
    return std::array<TStyleProcRow, sizeof...(I)>{{{kRows[I].Style, &ShapeShredProc<I>}...}};
}

constexpr auto kProcRows = MakeRows(std::make_index_sequence<std::size(kRows)>{});

}  // namespace

std::span<const TStyleProcRow> ShapeShredRows() { return kProcRows; }
