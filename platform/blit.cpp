#include "platform/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/row_slices.h"
#include "platform/vector_width.h"

#ifdef VG_X86_VECTORS
#include <immintrin.h>
#endif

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

// Bytes read and written by copying `pixels` pixels, for ForRowSlices.
constexpr std::size_t CopyBytes(std::size_t pixels) { return 2 * pixels * sizeof(TColorRef); }

// Rows copied in an order that reads every source row before it is
// overwritten when dst and src are one bitmap; memmove inside a row. Between
// two bitmaps, or along the rows of one, the rows are independent and big
// copies run in slices.
void CopyRows(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
              std::int32_t sx, std::int32_t sy)
{
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(TColorRef);
    if (&dst != &src) {
        const bool whole = x == 0 && sx == 0 && w == dst.Width() && w == src.Width();
        ForRowSlices(h, CopyBytes(static_cast<std::size_t>(w) * h), [&](std::int32_t first, std::int32_t last) {
            if (whole) {
                std::memcpy(dst.ScanLine(y + first), src.ScanLine(sy + first), bytes * (last - first));
                return;
            }
            for (std::int32_t row = first; row < last; ++row)
                std::memcpy(dst.ScanLine(y + row) + x, src.ScanLine(sy + row) + sx, bytes);
        });
        return;
    }
    if (y == sy) {
        // Along the rows only: each row reads just itself.
        ForRowSlices(h, CopyBytes(static_cast<std::size_t>(w) * h), [&](std::int32_t first, std::int32_t last) {
            for (std::int32_t row = first; row < last; ++row)
                std::memmove(dst.ScanLine(y + row) + x, src.ScanLine(sy + row) + sx, bytes);
        });
        return;
    }
    const bool upward = y > sy;
    for (std::int32_t i = 0; i < h; ++i) {
        const std::int32_t row = upward ? h - 1 - i : i;
        std::memmove(dst.ScanLine(y + row) + x, src.ScanLine(sy + row) + sx, bytes);
    }
}

// One axis of a stretch, cut to both bitmaps: destination coordinates
// first .. first + count - 1 take source coordinates source[0 .. count - 1].
// Source coordinates move monotonically with the destination, so the
// destinations whose source lies inside the source bitmap are one run and
// nothing else is kept.
struct AxisMap {
    std::int32_t first = 0;
    std::vector<std::int32_t> source;
    // source[i] == source[0] + i throughout: a row segment is one block.
    bool contiguous = false;
    std::size_t Count() const { return source.size(); }
    // Every destination coordinate takes the source coordinate equal to it.
    bool IsIdentity() const
    {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (source[i] != first + static_cast<std::int32_t>(i))
                return false;
        return !source.empty();
    }
};

void MapAxis(std::int32_t origin, std::int32_t extent, std::int32_t srcOrigin, std::int32_t srcExtent,
             std::int32_t limit, std::int32_t srcLimit, AxisMap& map)
{
    map.source.clear();
    const std::int64_t n = extent < 0 ? -std::int64_t(extent) : extent;
    const std::int64_t sn = srcExtent < 0 ? -std::int64_t(srcExtent) : srcExtent;
    // Destination coordinates covered: origin .. origin+n-1, or origin-n+1 .. origin.
    const std::int64_t lo = extent < 0 ? std::int64_t(origin) - n + 1 : origin;
    const std::int64_t hi = lo + n;  // exclusive
    const std::int64_t cutLo = std::max<std::int64_t>(lo, 0), cutHi = std::min<std::int64_t>(hi, limit);
    if (cutHi <= cutLo || sn == 0)
        return;
    std::int64_t first = -1;
    for (std::int64_t d = cutLo; d < cutHi; ++d) {
        const std::int64_t i = extent < 0 ? std::int64_t(origin) - d : d - origin;  // index from the origin
        const std::int64_t k = (2 * i + 1) * sn / (2 * n);  // < 2^63 for 32-bit extents
        const std::int64_t s = srcExtent < 0 ? std::int64_t(srcOrigin) - k : std::int64_t(srcOrigin) + k;
        if (s < 0 || s >= srcLimit) {
            if (first >= 0)
                break;  // the inside run has ended
            continue;
        }
        if (first < 0)
            first = d;
        map.source.push_back(static_cast<std::int32_t>(s));
    }
    map.first = static_cast<std::int32_t>(first);
    map.contiguous = !map.source.empty();
    for (std::size_t i = 1; i < map.source.size() && map.contiguous; ++i)
        map.contiguous = map.source[i] == map.source[i - 1] + 1;
}

// Order in which one axis of an in-place transfer can be written so that
// every source coordinate is read before it is overwritten.
enum class SafeOrder { Ascending, Descending, None };

SafeOrder InPlaceOrder(const AxisMap& map)
{
    const std::int64_t first = map.first, end = first + std::int64_t(map.Count());
    bool ascending = true, descending = true;
    for (std::size_t i = 0; i < map.Count(); ++i) {
        const std::int64_t d = first + std::int64_t(i), s = map.source[i];
        const bool written = s >= first && s < end;
        // Ascending writes d' < d before d: safe when s is never one of them.
        if (written && s < d)
            ascending = false;
        if (written && s > d)
            descending = false;
    }
    return ascending ? SafeOrder::Ascending : descending ? SafeOrder::Descending : SafeOrder::None;
}

struct StretchScratch {
    AxisMap cols, rows;
    std::vector<TColorRef> aside;  // source rectangle of a general in-place stretch
};
thread_local StretchScratch t_stretch;

// One destination row segment from a source row through the column map.
inline void GatherRowScalar(TColorRef* out, const TColorRef* in, const std::int32_t* cols, std::size_t count)
{
    for (std::size_t c = 0; c < count; ++c)
        out[c] = in[cols[c]];
}

#ifdef VG_X86_VECTORS
// Eight destination columns at a time. The column map is monotonic, so the
// eight source columns lie between the block's first and last; when those
// are fewer than eight apart (an enlargement, the common case) one load of
// eight neighbouring pixels and a lane permutation replace eight loads. The
// window is read only where it ends inside the columns the map reaches
// (`colMax`), so no read leaves the source row.
__attribute__((target("avx2"))) void GatherRowAvx2(TColorRef* out, const TColorRef* in, const std::int32_t* cols,
                                                   std::size_t count, std::int32_t colMax)
{
    std::size_t c = 0;
    for (; c + 8 <= count; c += 8) {
        const __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + c));
        const std::int32_t a = cols[c], b = cols[c + 7];
        const std::int32_t lo = std::min(a, b), span = std::max(a, b) - lo;
        __m256i px;
        if (span < 8 && lo <= colMax - 7) {
            const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + lo));
            px = _mm256_permutevar8x32_epi32(window, _mm256_sub_epi32(idx, _mm256_set1_epi32(lo)));
        } else {
            px = _mm256_i32gather_epi32(reinterpret_cast<const int*>(in), idx, 4);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c), px);
    }
    GatherRowScalar(out + c, in, cols + c, count - c);
}
#endif

// `colMax` is the largest source column in `cols`.
template <bool Wide>
inline void GatherRow(TColorRef* out, const TColorRef* in, const std::int32_t* cols, std::size_t count,
                      std::int32_t colMax)
{
#ifdef VG_X86_VECTORS
    if constexpr (Wide) {
        GatherRowAvx2(out, in, cols, count, colMax);
        return;
    }
#endif
    static_cast<void>(colMax);
    GatherRowScalar(out, in, cols, count);
}

// General stretch: each source row is read from `rowBase(sourceRow)`, whose
// column c is the source column c (already offset); rowBase never points
// into a row that this call writes. A destination row with the same source
// row as the row above it is a copy of that row. Rows are independent, so
// big stretches run in slices. `Wide` gathers through AVX2.
template <bool Wide, class RowBase>
void StretchRowsWith(TBitmap& dst, const AxisMap& cols, const AxisMap& rows, RowBase rowBase)
{
    const std::size_t width = cols.Count();
    const std::size_t bytes = width * sizeof(TColorRef);
    const std::int32_t colMax = std::max(cols.source.front(), cols.source.back());  // the map is monotonic
    const auto stretch = [&](std::int32_t firstRow, std::int32_t lastRow) {
        const TColorRef* previous = nullptr;
        for (std::size_t r = static_cast<std::size_t>(firstRow); r < static_cast<std::size_t>(lastRow); ++r) {
            TColorRef* out = dst.ScanLine(rows.first + static_cast<std::int32_t>(r)) + cols.first;
            if (previous && rows.source[r] == rows.source[r - 1])
                std::memcpy(out, previous, bytes);
            else if (cols.contiguous)
                std::memcpy(out, rowBase(rows.source[r]) + cols.source[0], bytes);
            else
                GatherRow<Wide>(out, rowBase(rows.source[r]), cols.source.data(), width, colMax);
            previous = out;
        }
    };
    // A gathered pixel costs about what copying two does.
    const std::size_t perPixel = cols.contiguous ? 2 : 4;
    ForRowSlices(static_cast<std::int32_t>(rows.Count()), perPixel * width * rows.Count() * sizeof(TColorRef),
                 stretch);
}

template <class RowBase>
void StretchRows(TBitmap& dst, const AxisMap& cols, const AxisMap& rows, RowBase rowBase)
{
#ifdef VG_X86_VECTORS
    if (VectorWidth() >= TVectorWidth::Avx2) {
        StretchRowsWith<true>(dst, cols, rows, rowBase);
        return;
    }
#endif
    StretchRowsWith<false>(dst, cols, rows, rowBase);
}

// Onto itself with the rows unchanged: every row is squeezed or stretched in
// itself, columns written in the order that reads each before it is
// overwritten.
// Each row reads only itself, so big ones run in slices.
void StretchColumnsInPlace(TBitmap& bmp, const AxisMap& cols, const AxisMap& rows, SafeOrder order)
{
    const std::size_t width = cols.Count();
    ForRowSlices(static_cast<std::int32_t>(rows.Count()), 4 * width * rows.Count() * sizeof(TColorRef),
                 [&](std::int32_t firstRow, std::int32_t lastRow) {
                     for (std::size_t r = static_cast<std::size_t>(firstRow); r < static_cast<std::size_t>(lastRow);
                          ++r) {
                         TColorRef* line = bmp.ScanLine(rows.source[r]);
                         TColorRef* out = line + cols.first;
                         if (order == SafeOrder::Ascending)
                             for (std::size_t c = 0; c < width; ++c)
                                 out[c] = line[cols.source[c]];
                         else
                             for (std::size_t c = width; c-- > 0;)
                                 out[c] = line[cols.source[c]];
                     }
                 });
}

// Onto itself with the columns unchanged: whole row segments move, in the
// order that reads each row before it is overwritten.
void StretchRowsInPlace(TBitmap& bmp, const AxisMap& cols, const AxisMap& rows, SafeOrder order)
{
    const std::size_t bytes = cols.Count() * sizeof(TColorRef);
    const std::size_t n = rows.Count();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t r = order == SafeOrder::Ascending ? k : n - 1 - k;
        const std::int32_t d = rows.first + static_cast<std::int32_t>(r), s = rows.source[r];
        if (d != s)
            std::memcpy(bmp.ScanLine(d) + cols.first, bmp.ScanLine(s) + cols.first, bytes);
    }
}

// Calls visit(first, last) for the rectangles [first, last) of every band,
// top to bottom or bottom to top.
template <class Visit>
void ForEachBand(const std::vector<TRect>& rects, bool bottomUp, Visit visit)
{
    if (!bottomUp) {
        for (std::size_t first = 0, last = 0; first < rects.size(); first = last) {
            while (last < rects.size() && rects[last].Top == rects[first].Top)
                ++last;
            visit(first, last);
        }
        return;
    }
    for (std::size_t last = rects.size(), first = last; last > 0; last = first) {
        first = last - 1;
        while (first > 0 && rects[first - 1].Top == rects[first].Top)
            --first;
        visit(first, last);
    }
}

// Memory a clipped copy of rows [top, bottom) touches, counted until it is
// enough for the most slices (a region of many tiny rectangles costs per
// rectangle as well).
std::size_t ClippedCopyBytes(const std::vector<TRect>& rects, std::int32_t left, std::int32_t top,
                             std::int32_t right, std::int32_t bottom)
{
    const std::size_t enough = 2 * kMinSliceBytes * kMaxRasterThreads;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < rects.size() && bytes < enough; ++i) {
        const TRect& r = rects[i];
        const std::int64_t w = std::int64_t(std::min(r.Right, right)) - std::max(r.Left, left);
        const std::int64_t h = std::int64_t(std::min(r.Bottom, bottom)) - std::max(r.Top, top);
        bytes += 64;
        if (w > 0 && h > 0)
            bytes += CopyBytes(static_cast<std::size_t>(w * h));
    }
    return bytes;
}

// Rows [top, bottom) of a clipped copy between two bitmaps, in slices: each
// slice starts at the first band that reaches into it.
template <class CopySpan>
void CopyClippedRowsInSlices(const std::vector<TRect>& rects, std::int32_t left, std::int32_t top,
                             std::int32_t right, std::int32_t bottom, const CopySpan& copySpan)
{
    const std::size_t bytes = ClippedCopyBytes(rects, left, top, right, bottom);
    ForRowSlices(bottom - top, bytes, [&](std::int32_t first, std::int32_t last) {
        const std::int32_t sliceTop = top + first, sliceBottom = top + last;
        auto band = std::partition_point(rects.begin(), rects.end(),
                                         [&](const TRect& r) { return r.Bottom <= sliceTop; });
        while (band != rects.end() && band->Top < sliceBottom) {
            auto end = band;
            while (end != rects.end() && end->Top == band->Top)
                ++end;
            const std::int32_t t = std::max(band->Top, sliceTop), b = std::min(band->Bottom, sliceBottom);
            for (std::int32_t row = t; row < b; ++row)
                for (auto r = band; r != end; ++r)
                    copySpan(*r, row);
            band = end;
        }
    });
}

}  // namespace

void BitBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
            std::int32_t sx, std::int32_t sy)
{
    if (!CutToBitmaps(dst, src, x, y, w, h, sx, sy))
        return;
    CopyRows(dst, x, y, w, h, src, sx, sy);
}

void StretchBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh)
{
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    if (w == sw && h == sh && w > 0 && h > 0) {
        BitBlt(dst, x, y, w, h, src, sx, sy);
        return;
    }
    StretchScratch& s = t_stretch;
    MapAxis(x, w, sx, sw, dst.Width(), src.Width(), s.cols);
    MapAxis(y, h, sy, sh, dst.Height(), src.Height(), s.rows);
    if (s.cols.Count() == 0 || s.rows.Count() == 0)
        return;

    if (&dst != &src) {
        StretchRows(dst, s.cols, s.rows, [&](std::int32_t row) { return src.ScanLine(row); });
        return;
    }
    // Onto itself. A squeeze along one axis works in place against the
    // direction of motion; anything else reads from a copy of the source
    // rectangle it needs, kept in a buffer the thread reuses.
    if (s.rows.IsIdentity()) {
        const SafeOrder order = InPlaceOrder(s.cols);
        if (order != SafeOrder::None) {
            StretchColumnsInPlace(dst, s.cols, s.rows, order);
            return;
        }
    } else if (s.cols.IsIdentity()) {
        const SafeOrder order = InPlaceOrder(s.rows);
        if (order != SafeOrder::None) {
            StretchRowsInPlace(dst, s.cols, s.rows, order);
            return;
        }
    }
    const auto [c0, c1] = std::minmax_element(s.cols.source.begin(), s.cols.source.end());
    const auto [r0, r1] = std::minmax_element(s.rows.source.begin(), s.rows.source.end());
    const std::int32_t left = *c0, top = *r0;
    const std::size_t asideWidth = static_cast<std::size_t>(*c1 - left + 1);
    const std::size_t asideHeight = static_cast<std::size_t>(*r1 - top + 1);
    s.aside.resize(asideWidth * asideHeight);
    ForRowSlices(static_cast<std::int32_t>(asideHeight), CopyBytes(asideWidth * asideHeight),
                 [&](std::int32_t first, std::int32_t last) {
                     for (std::int32_t r = first; r < last; ++r)
                         std::memcpy(s.aside.data() + static_cast<std::size_t>(r) * asideWidth,
                                     src.ScanLine(top + r) + left, asideWidth * sizeof(TColorRef));
                 });
    const TColorRef* aside = s.aside.data();
    StretchRows(dst, s.cols, s.rows, [&](std::int32_t row) {
        return aside + static_cast<std::size_t>(row - top) * asideWidth - left;
    });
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
    const std::int32_t dx = x - sx, dy = y - sy;
    const bool same = &dst == &src;
    if (same && dx == 0 && dy == 0)
        return;
    const std::int32_t right = x + w, bottom = y + h;
    const std::vector<TRect>& rects = clip->Rects();
    const auto copySpan = [&](const TRect& r, std::int32_t row) {
        const std::int32_t l = std::max(r.Left, x), rr = std::min(r.Right, right);
        if (l < rr)
            std::memmove(dst.ScanLine(row) + l, src.ScanLine(row - dy) + (l - dx),
                         static_cast<std::size_t>(rr - l) * sizeof(TColorRef));
    };
    if (!same) {
        CopyClippedRowsInSlices(rects, x, y, right, bottom, copySpan);
        return;
    }
    // Onto itself, rows go against the vertical motion so that each is read
    // before it is overwritten; with no vertical motion the spans of a row go
    // against the horizontal one (memmove covers a span's overlap with
    // itself).
    const bool upward = dy > 0;
    const bool rightToLeft = dy == 0 && dx > 0;
    ForEachBand(rects, upward, [&](std::size_t first, std::size_t last) {
        const std::int32_t t = std::max(rects[first].Top, y), b = std::min(rects[first].Bottom, bottom);
        for (std::int32_t k = 0; k < b - t; ++k) {
            const std::int32_t row = upward ? b - 1 - k : t + k;
            if (rightToLeft)
                for (std::size_t i = last; i-- > first;)
                    copySpan(rects[i], row);
            else
                for (std::size_t i = first; i < last; ++i)
                    copySpan(rects[i], row);
        }
    });
}
