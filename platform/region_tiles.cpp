// A region repeated over a regular grid.
//
// Every copy of the tile is the tile moved by whole pixels, so a row of the
// result is the union of the tile's rows that land on it, each repeated once
// per column. Going down the result, only the few rows of copies that reach
// the current row are looked at; the next band edge is the nearest edge of
// one of their tile bands or the top of the next row of copies, and between
// two edges one band of spans is written.
//
// The bands are written into a list kept per thread from call to call and
// copied out at their exact size: growing a fresh list a frame would cost
// more than building it.
#include <algorithm>
#include <vector>

#include "platform/region.h"
#include "platform/region_bands.h"

namespace {

using region_detail::BandWriter;
using region_detail::Span;

struct TileBand {
    std::int64_t top, bottom;
    std::size_t first, last;  // its rectangles in the tile
};

// The tile and the grid, with the steps made positive (a grid walked
// backwards is the same set of copies).
struct Tiling {
    const std::vector<TRect>* rects;
    std::vector<TileBand> bands;
    std::int64_t stepX, stepY;
    std::int64_t columns, rows;
    std::int64_t tileTop, tileBottom;
    bool runsSorted;  // one row of copies gives its spans in order

    std::int64_t CopyTop(std::int64_t j) const { return tileTop + j * stepY; }
    std::int64_t CopyBottom(std::int64_t j) const { return tileBottom + j * stepY; }
};

// Per thread, reused from call to call.
struct RowScratch {
    std::vector<std::size_t> bandOfRow;  // per row of copies: first tile band not yet passed
    std::vector<Span> united, run, merged;
    std::vector<TRect> bands;
};
thread_local RowScratch t_rows;

// The spans of tile band b repeated over the columns, into s.run, sorted
// and united.
void RowOfCopies(const Tiling& t, const TileBand& b, RowScratch& s)
{
    const std::vector<TRect>& rects = *t.rects;
    s.run.clear();
    for (std::int64_t i = 0; i < t.columns; ++i) {
        const std::int64_t dx = i * t.stepX;
        for (std::size_t r = b.first; r < b.last; ++r)
            s.run.push_back(
                {static_cast<std::int32_t>(rects[r].Left + dx), static_cast<std::int32_t>(rects[r].Right + dx)});
    }
    if (!t.runsSorted)
        std::sort(s.run.begin(), s.run.end(), [](const Span& p, const Span& q) { return p.l < q.l; });
    region_detail::UniteSortedSpans(s.run);
}

// Writes the result's bands, top to bottom.
void WriteRows(const Tiling& t, BandWriter& out)
{
    RowScratch& s = t_rows;
    const std::int64_t rows = t.rows;
    std::int64_t y = t.tileTop;
    std::int64_t first = 0, last = 0;  // rows of copies that may reach y: [first, last)
    s.bandOfRow.assign(static_cast<std::size_t>(rows), 0);
    while (first < rows) {
        while (last < rows && t.CopyTop(last) <= y)
            ++last;
        while (first < last && t.CopyBottom(first) <= y)
            ++first;
        if (first == last) {  // between rows of copies
            if (last == rows)
                break;
            y = t.CopyTop(last);
            continue;
        }
        std::int64_t next = last < rows ? t.CopyTop(last) : t.CopyBottom(last - 1);
        s.united.clear();
        for (std::int64_t j = first; j < last; ++j) {
            const std::int64_t ty = y - j * t.stepY;
            std::size_t& b = s.bandOfRow[static_cast<std::size_t>(j)];
            while (t.bands[b].bottom <= ty)
                ++b;
            const TileBand& band = t.bands[b];
            if (band.top > ty) {
                next = std::min(next, band.top + j * t.stepY);
                continue;
            }
            next = std::min(next, band.bottom + j * t.stepY);
            RowOfCopies(t, band, s);
            if (s.united.empty()) {
                std::swap(s.united, s.run);
            } else {
                region_detail::UniteSpanLists(s.united, s.run, s.merged);
                std::swap(s.united, s.merged);
            }
        }
        out.Append(static_cast<std::int32_t>(y), static_cast<std::int32_t>(next), s.united);
        y = next;
    }
}

}  // namespace

TRegion TiledRegion(const TRegion& tile, std::int32_t stepX, std::int32_t columns, std::int32_t stepY,
                    std::int32_t rows)
{
    if (tile.IsEmpty() || columns <= 0 || rows <= 0)
        return {};
    // Copies walked backwards are the same copies walked forwards from the
    // far end, and copies lying on one another count once.
    std::int64_t dx = 0, dy = 0;
    if (stepX < 0)
        dx = std::int64_t{columns - 1} * stepX;
    if (stepY < 0)
        dy = std::int64_t{rows - 1} * stepY;
    Tiling t;
    t.rects = &tile.Rects();
    std::vector<TRect> moved;
    if (dx != 0 || dy != 0) {
        moved = tile.Rects();
        for (TRect& r : moved)
            r = {static_cast<std::int32_t>(r.Left + dx), static_cast<std::int32_t>(r.Top + dy),
                 static_cast<std::int32_t>(r.Right + dx), static_cast<std::int32_t>(r.Bottom + dy)};
        t.rects = &moved;
    }
    t.stepX = stepX < 0 ? -std::int64_t{stepX} : stepX;
    t.stepY = stepY < 0 ? -std::int64_t{stepY} : stepY;
    t.columns = t.stepX == 0 ? 1 : columns;
    t.rows = t.stepY == 0 ? 1 : rows;
    if (t.stepY == 0)
        t.stepY = 1;  // one row of copies: never stepped

    const std::vector<TRect>& rects = *t.rects;
    for (std::size_t i = 0; i < rects.size();) {
        std::size_t j = i;
        while (j < rects.size() && rects[j].Top == rects[i].Top)
            ++j;
        t.bands.push_back({rects[i].Top, rects[i].Bottom, i, j});
        i = j;
    }
    t.tileTop = t.bands.front().top;
    t.tileBottom = t.bands.back().bottom;
    const TRect bounds = tile.Bounds();
    t.runsSorted = std::int64_t{bounds.Right} - bounds.Left <= t.stepX ||
                   std::all_of(t.bands.begin(), t.bands.end(), [](const TileBand& b) { return b.last - b.first == 1; });

    BandWriter out(std::move(t_rows.bands));
    WriteRows(t, out);
    t_rows.bands = out.Take();
    return TRegion::FromBands(std::vector<TRect>(t_rows.bands.begin(), t_rows.bands.end()));
}
