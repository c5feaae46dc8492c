// Regions of shapes: ellipses, rounded rectangles and polygons, scan
// converted row by row with the pixel-centre rule: pixel (x, y) belongs to
// the shape when the point (x + 1/2, y + 1/2) does.
//
// Everything is exact integer arithmetic. Coordinates are doubled so that
// pixel centres become odd integers, and products that can exceed 64 bits
// (a 32-bit coordinate times a 32-bit extent, squared extents) go through
// 128-bit integers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/region.h"
#include "platform/region_bands.h"

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

using region_detail::BandWriter;
using region_detail::Span;

HRGN MakeRegion(std::vector<TRect> bands) { return std::make_unique<TRegion>(TRegion::FromBands(std::move(bands))); }

// ---- Rounded rectangles and ellipses ------------------------------------

std::uint64_t ISqrt(UInt128 q)
{
    auto m = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(q)));
    while (static_cast<UInt128>(m) * m > q)
        --m;
    while (static_cast<UInt128>(m + 1) * (m + 1) <= q)
        ++m;
    return m;
}

// Floor and ceiling of n / 2 for any sign.
std::int64_t FloorHalf(std::int64_t n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }
std::int64_t CeilHalf(std::int64_t n) { return -FloorHalf(-n); }

// The rectangle [l, r) x [t, b) with corner ellipses of a x b pixels (both
// already limited to the rectangle). In doubled coordinates the left corner
// ellipse is centred on 2l + a, the right one on 2r - a; a row whose doubled
// centre lies dy from the corner ellipses' centre line reaches m to either
// side of them, where m is the largest integer with
// m^2 * b^2 <= a^2 * (b^2 - dy^2).
std::vector<TRect> RoundRectBands(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t a,
                                  std::int64_t e)
{
    BandWriter out;
    const auto span = [](std::int64_t lo, std::int64_t hi) {
        return Span{static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi)};
    };
    if (a == 0 || e == 0) {
        const Span s = span(l, r);
        out.Append(static_cast<std::int32_t>(t), static_cast<std::int32_t>(b), {&s, 1});
        return out.Take();
    }
    const UInt128 aa = static_cast<UInt128>(a) * a, ee = static_cast<UInt128>(e) * e;
    const auto cornerRow = [&](std::int64_t y, std::int64_t dy) {
        const UInt128 dd = static_cast<UInt128>(dy < 0 ? -dy : dy);
        const std::int64_t m = static_cast<std::int64_t>(ISqrt(aa * (ee - dd * dd) / ee));
        const std::int64_t lo = CeilHalf(2 * l + a - m - 1), hi = FloorHalf(2 * r - a + m - 1) + 1;
        if (lo < hi) {
            const Span s = span(lo, hi);
            out.Append(static_cast<std::int32_t>(y), static_cast<std::int32_t>(y + 1), {&s, 1});
        }
    };
    // Rows whose doubled centre 2y + 1 lies above 2t + e meet the top
    // corners, below 2b - e the bottom ones; the rows between are whole.
    const std::int64_t middleTop = CeilHalf(2 * t + e - 1), middleBottom = FloorHalf(2 * b - e - 1) + 1;
    for (std::int64_t y = t; y < std::min(middleTop, b); ++y)
        cornerRow(y, 2 * y + 1 - 2 * t - e);
    if (middleTop < middleBottom) {
        const Span s = span(l, r);
        out.Append(static_cast<std::int32_t>(middleTop), static_cast<std::int32_t>(middleBottom), {&s, 1});
    }
    for (std::int64_t y = std::max(middleBottom, middleTop); y < b; ++y)
        cornerRow(y, 2 * y + 1 - 2 * b + e);
    return out.Take();
}

// ---- Polygons ------------------------------------------------------------

// A non-horizontal polygon edge, stored from its upper to its lower end so
// that the crossing of a row is computed the same way whichever way the
// polygon runs along it. `winding` is +1 for an edge running downward.
struct Edge {
    std::int64_t x0, y0, x1, y1;
    int winding;
};

// The first column whose pixel centre lies at or right of the point where
// the edge crosses the centre line of row y (y0 <= y < y1): the least c with
// c + 1/2 >= x0 + (y + 1/2 - y0) * dx / dy.
std::int64_t CrossingColumn(const Edge& e, std::int64_t y)
{
    const Int128 dy = e.y1 - e.y0, dx = e.x1 - e.x0;
    const Int128 num = 2 * e.x0 * dy + (2 * y + 1 - 2 * e.y0) * dx - dy;
    const Int128 den = 2 * dy;
    Int128 q = num / den;
    if (num % den != 0 && num > 0)
        ++q;
    return static_cast<std::int64_t>(q);
}

bool HasArea(const TPoint* points, int count)
{
    int second = -1;
    for (int i = 1; i < count && second < 0; ++i)
        if (!(points[i] == points[0]))
            second = i;
    if (second < 0)
        return false;
    const Int128 ux = Int128(points[second].X) - points[0].X, uy = Int128(points[second].Y) - points[0].Y;
    for (int i = second + 1; i < count; ++i) {
        const Int128 vx = Int128(points[i].X) - points[0].X, vy = Int128(points[i].Y) - points[0].Y;
        if (ux * vy != uy * vx)
            return true;
    }
    return false;
}

struct Crossing {
    std::int64_t column;
    int winding;
};

// The spans of one row from its edge crossings.
void RowSpans(std::vector<Crossing>& crossings, TPolyFillMode mode, std::vector<Span>& spans)
{
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.column < b.column; });
    spans.clear();
    const auto inside = [mode](int w) { return mode == ALTERNATE ? (w & 1) != 0 : w != 0; };
    int winding = 0;
    std::int64_t start = 0;
    for (std::size_t i = 0; i < crossings.size();) {
        const std::int64_t column = crossings[i].column;
        const bool before = inside(winding);
        for (; i < crossings.size() && crossings[i].column == column; ++i)
            winding += crossings[i].winding;
        const bool after = inside(winding);
        if (!before && after)
            start = column;
        else if (before && !after)
            spans.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(column)});
    }
}

}  // namespace

HRGN CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                        std::int32_t ellipseWidth, std::int32_t ellipseHeight)
{
    if (left >= right || top >= bottom)
        return std::make_unique<TRegion>();
    const std::int64_t w = std::int64_t(right) - left, h = std::int64_t(bottom) - top;
    const std::int64_t a = std::clamp<std::int64_t>(ellipseWidth, 0, w);
    const std::int64_t e = std::clamp<std::int64_t>(ellipseHeight, 0, h);
    return MakeRegion(RoundRectBands(left, top, right, bottom, a, e));
}

HRGN CreateEllipticRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    if (left >= right || top >= bottom)
        return std::make_unique<TRegion>();
    // An ellipse is a rounded rectangle whose corner ellipse is the whole box.
    return MakeRegion(RoundRectBands(left, top, right, bottom, std::int64_t(right) - left, std::int64_t(bottom) - top));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, TPolyFillMode mode)
{
    if (!points || count < 3 || !HasArea(points, count))
        return std::make_unique<TRegion>();

    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(count));
    std::vector<std::int64_t> levels;
    levels.reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[(i + 1) % count];
        if (p.Y == q.Y)
            continue;
        if (p.Y < q.Y)
            edges.push_back({p.X, p.Y, q.X, q.Y, +1});
        else
            edges.push_back({q.X, q.Y, p.X, p.Y, -1});
        levels.push_back(p.Y);
        levels.push_back(q.Y);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    // Between two consecutive vertex levels the set of edges a row crosses
    // is fixed; where all of them are vertical the whole stretch is one band.
    BandWriter out;
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const std::int64_t top = levels[k], bottom = levels[k + 1];
        std::erase_if(active, [top](const Edge* e) { return e->y1 <= top; });
        while (next < edges.size() && edges[next].y0 <= top)
            active.push_back(&edges[next++]);
        if (active.empty())
            continue;
        const bool allVertical =
            std::all_of(active.begin(), active.end(), [](const Edge* e) { return e->x0 == e->x1; });
        for (std::int64_t y = top; y < bottom; ++y) {
            crossings.clear();
            for (const Edge* e : active)
                crossings.push_back({CrossingColumn(*e, y), e->winding});
            RowSpans(crossings, mode, spans);
            const std::int64_t rowEnd = allVertical ? bottom : y + 1;
            out.Append(static_cast<std::int32_t>(y), static_cast<std::int32_t>(rowEnd), spans);
            y = rowEnd - 1;
        }
    }
    return MakeRegion(out.Take());
}
