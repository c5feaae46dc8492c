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
    std::vector<Span> spans, run, merged;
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

// The rows of copies that reach the sweep's position, each at the tile band
// it has reached.
class TileSweep {
public:
    TileSweep(const Tiling& t, RowScratch& s) : t_(t), s_(s)
    {
        s.bandOfRow.assign(static_cast<std::size_t>(t.rows), 0);
    }

    std::int64_t FirstEdge() const { return t_.tileTop; }
    void Advance(std::int64_t y)
    {
        y_ = y;
        while (last_ < t_.rows && t_.CopyTop(last_) <= y)
            ++last_;
        while (first_ < last_ && t_.CopyBottom(first_) <= y)
            ++first_;
        for (std::int64_t j = first_; j < last_; ++j) {
            std::size_t& b = s_.bandOfRow[static_cast<std::size_t>(j)];
            while (t_.bands[b].bottom <= y - j * t_.stepY)
                ++b;
        }
    }
    std::int64_t NextEdge() const
    {
        if (first_ == last_)  // between rows of copies, or past the last
            return last_ < t_.rows ? t_.CopyTop(last_) : region_detail::kNoEdge;
        std::int64_t next = last_ < t_.rows ? t_.CopyTop(last_) : t_.CopyBottom(last_ - 1);
        for (std::int64_t j = first_; j < last_; ++j) {
            const TileBand& band = t_.bands[s_.bandOfRow[static_cast<std::size_t>(j)]];
            next = std::min(next, (band.top > y_ - j * t_.stepY ? band.top : band.bottom) + j * t_.stepY);
        }
        return next;
    }
    void Spans(std::vector<Span>& out)
    {
        out.clear();
        for (std::int64_t j = first_; j < last_; ++j) {
            const TileBand& band = t_.bands[s_.bandOfRow[static_cast<std::size_t>(j)]];
            if (band.top > y_ - j * t_.stepY)
                continue;
            RowOfCopies(t_, band, s_);
            if (out.empty()) {
                std::swap(out, s_.run);
            } else {
                region_detail::UniteSpanLists(out, s_.run, s_.merged);
                std::swap(out, s_.merged);
            }
        }
    }

private:
    const Tiling& t_;
    RowScratch& s_;
    std::int64_t y_ = 0;
    std::int64_t first_ = 0, last_ = 0;  // rows of copies that may reach y_: [first_, last_)
};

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

    TileSweep sweep(t, t_rows);
    BandWriter out(std::move(t_rows.bands));
    region_detail::SweepBands(sweep, t_rows.spans, out);
    return region_detail::ExactCopy(out, t_rows.bands);
}
