// Pivots: the new picture swings into place about a corner like a door,
// through RotateBitmap. Each row gives the pivot, one column or row outside
// the picture, and the sense of the turn: the angle is
// Turn * (100 - Progress) * pi / 200, so the picture never quite reaches its
// place before the last frame (three of the four end one pixel off).
#include "picture_show/transitions/families.h"
#include "picture_show/transitions/rotate_bitmap.h"
#include "picture_show/transitions/row_procs.h"
#include "platform/numerics.h"

namespace {

// The pivot in RotateBitmap's coordinates (rows counted from the bottom):
// Near is -1, Far is W (or H).
enum class TEdge { Near, Far };

struct TPivotRow {
    int Style;
    TEdge PivotX;
    TEdge PivotY;
    int Turn;  // +1: (100 - Progress) * pi / 200, -1: (Progress - 100) * pi / 200
};

constexpr TPivotRow kPivots[] = {
    {119, TEdge::Near, TEdge::Near, +1},  // pivot bottom left, turns clockwise
    {120, TEdge::Near, TEdge::Far, -1},   // pivot top left, anticlockwise
    {121, TEdge::Far, TEdge::Near, -1},   // pivot bottom right, anticlockwise
    {122, TEdge::Far, TEdge::Far, +1},    // pivot top right, clockwise
};

void DrawPivot(const TPivotRow& row, TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h,
               std::int32_t, std::int32_t, std::int32_t progress)
{
    const std::int32_t cx = row.PivotX == TEdge::Near ? -1 : w;
    const std::int32_t cy = row.PivotY == TEdge::Near ? -1 : h;
    const long double angle = (row.Turn * (100 - progress)) * kPi / 200;
    RotateBitmap(display, picture, cx, cy, angle);
}

constexpr auto kRows = RowProcs<kPivots, DrawPivot>();

}  // namespace

std::span<const TStyleProcRow> PivotRows() { return kRows; }
