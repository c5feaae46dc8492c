// Sweeps and rotations: the new picture shows through a polygon whose
// corners come from trigonometry, a pie sector opening from 12 o'clock or a
// rectangle or star that grows while it makes one clockwise turn.
#include <cmath>

#include "picture_show/transitions/families.h"
#include "picture_show/transitions/pie_region.h"
#include "picture_show/transitions/rotate_points.h"
#include "picture_show/transitions/row_procs.h"
#include "platform/blit.h"
#include "platform/numerics.h"

namespace {

// The sector starts at 12 o'clock and gains one step of pi/50 per percent,
// clockwise (+1) or anticlockwise (-1). CreatePieRgn stops one step short,
// so a 7.2-degree wedge still shows the old image at progress 99.
struct TSweepRow {
    int Style;
    int Turn;
};

constexpr TSweepRow kSweeps[] = {
    {143, +1},
    {144, -1},
};

void DrawSweep(const TSweepRow& row, TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h,
               std::int32_t, std::int32_t, std::int32_t progress)
{
    const std::int32_t cx = w / 2, cy = h / 2;
    const std::int64_t squares = std::int64_t(cx) * cx + std::int64_t(cy) * cy;
    const auto radius = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<long double>(squares))));
    const long double end = progress * (row.Turn * kPi) / 50 - kPi / 2;
    const HRGN region = CreatePieRgn(cx, cy, radius, -kPi / 2, end, progress);
    CopyThroughRegion(display, picture, region);
}

// A rectangle X by Y (to within halving) around the centre, or a four-pointed
// star with tips 2X and 2Y from the centre and its waist at (+-X/2, +-Y/2),
// turned by progress * pi / 50 about the centre or about (X, Y), which runs
// down the diagonal.
enum class TShape { Rectangle, Star };
enum class TPivot { Centre, Extents };

struct TRotationalRow {
    int Style;
    TShape Shape;
    TPivot Pivot;
};

constexpr TRotationalRow kRotationals[] = {
    {149, TShape::Rectangle, TPivot::Centre},
    {150, TShape::Star, TPivot::Centre},
    {151, TShape::Rectangle, TPivot::Extents},
};

void DrawRotational(const TRotationalRow& row, TBitmap& display, const TBitmap& picture, std::int32_t w,
                    std::int32_t h, std::int32_t x, std::int32_t y, std::int32_t progress)
{
    const std::int32_t cx = w / 2, cy = h / 2, hx = x / 2, hy = y / 2;
    TPoint points[8];
    int count = 0;
    if (row.Shape == TShape::Rectangle) {
        const TPoint rect[] = {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}};
        for (const TPoint& p : rect)
            points[count++] = p;
    } else {
        const TPoint star[] = {{cx - 2 * x, cy}, {cx - hx, cy - hy}, {cx, cy - 2 * y}, {cx + hx, cy - hy},
                               {cx + 2 * x, cy}, {cx + hx, cy + hy}, {cx, cy + 2 * y}, {cx - hx, cy + hy}};
        for (const TPoint& p : star)
            points[count++] = p;
    }
    const TPoint pivot = row.Pivot == TPivot::Centre ? TPoint{cx, cy} : TPoint{x, y};
    RotatePoints(std::span<TPoint>(points, count), pivot.X, pivot.Y, progress * kPi / 50);
    const HRGN region = CreatePolygonRgn(points, count, WINDING);
    CopyThroughRegion(display, picture, region);
}

constexpr auto kRows = JoinRows(RowProcs<kSweeps, DrawSweep>(), RowProcs<kRotationals, DrawRotational>());

}  // namespace

std::span<const TStyleProcRow> SweepRotationRows() { return kRows; }
