#include "platform/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The part of a w x h transfer from (sx, sy) to (x, y) that lies inside both
// bitmaps. Returns false when nothing is left.
bool CutToBitmaps(const TBitmap& dst, const TBitmap& src, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                  std::int32_t& h, std::int32_t& sx, std::int32_t& sy)
{
    if (w <= 0 || h <= 0)
        return false;
    std::int64_t x0 = x, y0 = y, sx0 = sx, sy0 = sy, x1 = std::int64_t(x) + w, y1 = std::int64_t(y) + h;
    // Cut on the destination, then move the source along.
    auto cutLow = [](std::int64_t& lo, std::int64_t& other, std::int64_t bound) {
        if (lo < bound) {
            other += bound - lo;
            lo = bound;
        }
    };
    cutLow(x0, sx0, 0);
    cutLow(y0, sy0, 0);
    x1 = std::min<std::int64_t>(x1, dst.Width());
    y1 = std::min<std::int64_t>(y1, dst.Height());
    // Cut on the source.
    cutLow(sx0, x0, 0);
    cutLow(sy0, y0, 0);
    x1 = std::min<std::int64_t>(x1, x0 + (src.Width() - sx0));
    y1 = std::min<std::int64_t>(y1, y0 + (src.Height() - sy0));
    if (x1 <= x0 || y1 <= y0)
        return false;
    x = static_cast<std::int32_t>(x0);
    y = static_cast<std::int32_t>(y0);
    sx = static_cast<std::int32_t>(sx0);
    sy = static_cast<std::int32_t>(sy0);
    w = static_cast<std::int32_t>(x1 - x0);
    h = static_cast<std::int32_t>(y1 - y0);
    return true;
}

// Rows copied in an order that reads every source row before it is
// overwritten when dst and src are one bitmap; memmove inside a row.
void CopyRows(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
              std::int32_t sx, std::int32_t sy)
{
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(TColorRef);
    const bool downward = (&dst == &src) && y > sy;
    for (std::int32_t i = 0; i < h; ++i) {
        std::int32_t row = downward ? h - 1 - i : i;
        std::memmove(dst.ScanLine(y + row) + x, src.ScanLine(sy + row) + sx, bytes);
    }
}

// One axis of a stretch: for each destination index inside [0, limit) the
// source index, or -1 where the source falls outside [0, srcLimit).
// `map[d - first]` serves destination coordinates first .. first+count-1.
struct AxisMap {
    std::int32_t first = 0;
    std::vector<std::int32_t> source;
};

AxisMap MapAxis(std::int32_t origin, std::int32_t extent, std::int32_t srcOrigin, std::int32_t srcExtent,
                std::int32_t limit, std::int32_t srcLimit)
{
    AxisMap map;
    const std::int64_t n = extent < 0 ? -std::int64_t(extent) : extent;
    const std::int64_t sn = srcExtent < 0 ? -std::int64_t(srcExtent) : srcExtent;
    // Destination coordinates covered: origin .. origin+n-1, or origin-n+1 .. origin.
    std::int64_t lo = extent < 0 ? std::int64_t(origin) - n + 1 : origin;
    std::int64_t hi = lo + n;  // exclusive
    std::int64_t cutLo = std::max<std::int64_t>(lo, 0), cutHi = std::min<std::int64_t>(hi, limit);
    if (cutHi <= cutLo || sn == 0)
        return map;
    map.first = static_cast<std::int32_t>(cutLo);
    map.source.resize(static_cast<std::size_t>(cutHi - cutLo));
    for (std::int64_t d = cutLo; d < cutHi; ++d) {
        std::int64_t i = extent < 0 ? std::int64_t(origin) - d : d - origin;  // index counted from the origin
        std::int64_t k = (2 * i + 1) * sn / (2 * n);
        std::int64_t s = srcExtent < 0 ? std::int64_t(srcOrigin) - k : std::int64_t(srcOrigin) + k;
        map.source[static_cast<std::size_t>(d - cutLo)] = (s >= 0 && s < srcLimit) ? static_cast<std::int32_t>(s) : -1;
    }
    return map;
}

thread_local std::vector<TColorRef> t_stretchScratch;

}  // namespace

void BitBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
            std::int32_t sx, std::int32_t sy, TRasterOp)
{
    if (!CutToBitmaps(dst, src, x, y, w, h, sx, sy))
        return;
    CopyRows(dst, x, y, w, h, src, sx, sy);
}

void StretchBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, TRasterOp rop)
{
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    if (w == sw && h == sh && w > 0 && h > 0) {
        BitBlt(dst, x, y, w, h, src, sx, sy, rop);
        return;
    }
    const AxisMap cols = MapAxis(x, w, sx, sw, dst.Width(), src.Width());
    const AxisMap rows = MapAxis(y, h, sy, sh, dst.Height(), src.Height());
    if (cols.source.empty() || rows.source.empty())
        return;

    const bool inPlace = &dst == &src;
    const std::size_t width = cols.source.size();
    // Onto itself the source rows are read from a copy of the rectangle the
    // map reaches, so no destination write can disturb a later read.
    const TBitmap* from = &src;
    TBitmap aside;
    if (inPlace) {
        aside = src;  // whole copy: simple and exact; the general in-place case is rare
        from = &aside;
    }
    (void)t_stretchScratch;
    for (std::size_t r = 0; r < rows.source.size(); ++r) {
        const std::int32_t srow = rows.source[r];
        if (srow < 0)
            continue;
        const TColorRef* in = from->ScanLine(srow);
        TColorRef* out = dst.ScanLine(rows.first + static_cast<std::int32_t>(r)) + cols.first;
        for (std::size_t c = 0; c < width; ++c) {
            const std::int32_t scol = cols.source[c];
            if (scol >= 0)
                out[c] = in[scol];
        }
    }
}

void BitBltClipped(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
                   std::int32_t sx, std::int32_t sy, const TRegion* clip)
{
    if (!clip) {
        BitBlt(dst, x, y, w, h, src, sx, sy);
        return;
    }
    if (!CutToBitmaps(dst, src, x, y, w, h, sx, sy))
        return;
    const bool sameBitmap = &dst == &src;
    TBitmap aside;
    const TBitmap* from = &src;
    if (sameBitmap) {
        aside = src;
        from = &aside;
    }
    const std::int32_t right = x + w, bottom = y + h;
    for (const TRect& r : clip->Rects()) {
        if (r.Top >= bottom)
            break;
        std::int32_t l = std::max(r.Left, x), t = std::max(r.Top, y);
        std::int32_t rr = std::min(r.Right, right), b = std::min(r.Bottom, bottom);
        if (l >= rr || t >= b)
            continue;
        const std::size_t bytes = static_cast<std::size_t>(rr - l) * sizeof(TColorRef);
        for (std::int32_t row = t; row < b; ++row)
            std::memcpy(dst.ScanLine(row) + l, from->ScanLine(row - y + sy) + (l - x + sx), bytes);
    }
}
