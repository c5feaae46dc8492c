#include "picture_show/transitions/shading.h"

#include <algorithm>
#include <vector>

#include "platform/row_slices.h"
#include "platform/vector_width.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Adding an offset to the colour bytes, each limited to 0..255, is a
// saturating add of the offset (a saturating subtract of its negation) to
// those three bytes: the offset as two byte masks, at most 255 per byte, 0 in
// the fourth byte.
struct TShadeMask {
    TColorRef Add = 0, Sub = 0;
};

TShadeMask MaskOf(std::int32_t offset)
{
    const auto bytes = [](std::int32_t v) { return static_cast<TColorRef>(std::min(v, 255)) * 0x010101u; };
    return offset >= 0 ? TShadeMask{bytes(offset), 0} : TShadeMask{0, bytes(-offset)};
}

inline TColorRef Shade(TColorRef pixel, TShadeMask m)
{
    TColorRef out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int32_t c = static_cast<std::int32_t>((pixel >> shift) & 0xFFu);
        const std::int32_t v = std::clamp(c + static_cast<std::int32_t>((m.Add >> shift) & 0xFFu) -
                                              static_cast<std::int32_t>((m.Sub >> shift) & 0xFFu),
                                          0, 255);
        out |= static_cast<TColorRef>(v) << shift;
    }
    return out;
}

// n pixels of `line`, pixel i shaded by masks[i] (or by masks[0] for all
// when `one` is set); `Vector` takes four pixels at a time through SSE2.
template <bool Vector>
struct TShadeSpan {
    void operator()(TColorRef* line, std::size_t n, const TShadeMask* masks, bool one) const
    {
        std::size_t i = 0;
#if defined(__SSE2__)
        if constexpr (Vector) {
            const __m128i oneAdd = _mm_set1_epi32(static_cast<int>(masks[0].Add));
            const __m128i oneSub = _mm_set1_epi32(static_cast<int>(masks[0].Sub));
            for (; i + 4 <= n; i += 4) {
                __m128i add = oneAdd, sub = oneSub;
                if (!one) {
                    add = _mm_set_epi32(static_cast<int>(masks[i + 3].Add), static_cast<int>(masks[i + 2].Add),
                                        static_cast<int>(masks[i + 1].Add), static_cast<int>(masks[i].Add));
                    sub = _mm_set_epi32(static_cast<int>(masks[i + 3].Sub), static_cast<int>(masks[i + 2].Sub),
                                        static_cast<int>(masks[i + 1].Sub), static_cast<int>(masks[i].Sub));
                }
                __m128i* at = reinterpret_cast<__m128i*>(line + i);
                const __m128i p = _mm_loadu_si128(at);
                _mm_storeu_si128(at, _mm_subs_epu8(_mm_adds_epu8(p, add), sub));
            }
        }
#endif
        for (; i < n; ++i)
            line[i] = Shade(line[i], one ? masks[0] : masks[i]);
    }
};

// Calls body(span) once, span being the TShadeSpan form VectorWidth() allows.
template <class Body>
void WithShadeSpan(const Body& body)
{
    if (VectorWidth() >= TVectorWidth::Bytes16)
        body(TShadeSpan<true>{});
    else
        body(TShadeSpan<false>{});
}

// The column ramp: o[j] for j = 0 .. n - 1, n >= 2, amount >= 1. It climbs
// from -amount to its peak at j = half and falls back again; a deep ramp on
// a narrow band climbs amount / half per column, a shallow one on a wide
// band one step every half / amount columns.
std::vector<std::int32_t> ColumnOffsets(std::int32_t amount, std::int32_t n)
{
    std::vector<std::int32_t> o(static_cast<std::size_t>(n));
    const std::int32_t half = n / 2;
    std::int32_t v = -amount;
    if (amount > half) {
        std::int32_t d = amount / half;
        for (std::int32_t k = 1; k <= n; ++k) {
            o[k - 1] = v;
            v += d;
            if (k == half)
                d = -d;
        }
    } else {
        const std::int32_t s = half / amount;
        std::int32_t next = s;
        for (std::int32_t k = 1; k <= n; ++k) {
            o[k - 1] = v;
            if (k == next) {
                next += s;
                v += k < half ? 1 : -1;
            }
        }
    }
    return o;
}

}  // namespace

void ShadeColumns(TBitmap& bitmap, std::uint8_t amount, std::int32_t first, std::int32_t width)
{
    if (width < 2 || amount == 0)
        return;
    const std::vector<std::int32_t> offsets = ColumnOffsets(amount, width);
    // The part of the band inside the bitmap, as indexes into the ramp.
    const std::int64_t lo = std::max<std::int64_t>(0, -std::int64_t(first));
    const std::int64_t hi = std::min<std::int64_t>(width, std::int64_t(bitmap.Width()) - first);
    if (hi <= lo)
        return;
    std::vector<TShadeMask> masks(static_cast<std::size_t>(hi - lo));
    for (std::int64_t j = lo; j < hi; ++j)
        masks[static_cast<std::size_t>(j - lo)] = MaskOf(offsets[static_cast<std::size_t>(j)]);
    const std::size_t n = masks.size();
    WithShadeSpan([&](auto shadeSpan) {
        ForRowSlices(bitmap.Height(), 2 * n * bitmap.Height() * sizeof(TColorRef), [&](int firstRow, int lastRow) {
            for (int y = firstRow; y < lastRow; ++y)
                shadeSpan(bitmap.ScanLine(y) + first + lo, n, masks.data(), false);
        });
    });
}

void ShadeRows(TBitmap& bitmap, std::uint8_t amount, std::int32_t first, std::int32_t height)
{
    if (height < 2 || amount == 0)
        return;
    const std::int32_t half = height / 2;
    // Lines per step and step size. The offset changes after line `next`,
    // so the peak comes one line earlier than in the column ramp and the
    // last lines fall below -amount.
    const std::int32_t perStep = amount > half ? 1 : half / amount;
    const std::int32_t step = amount > half ? amount / half : 1;
    // The offset of every line of the band inside the bitmap, then the lines
    // themselves, which are independent.
    const std::int64_t top = std::max<std::int64_t>(first, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(first) + height, bitmap.Height());
    if (bottom <= top)
        return;
    std::vector<TShadeMask> lineMasks(static_cast<std::size_t>(bottom - top));
    std::int32_t v = -amount;
    std::int32_t next = perStep;
    for (std::int32_t i = 1; i <= height; ++i) {
        const std::int64_t y = std::int64_t(first) + height - i;
        if (y >= top && y < bottom)
            lineMasks[static_cast<std::size_t>(y - top)] = MaskOf(v);
        if (i == next) {
            v += i < half ? step : -step;
            next += perStep;
        }
    }
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    WithShadeSpan([&](auto shadeSpan) {
        ForRowSlices(static_cast<int>(bottom - top), 2 * width * lineMasks.size() * sizeof(TColorRef),
                     [&](int firstLine, int lastLine) {
                         for (int i = firstLine; i < lastLine; ++i)
                             shadeSpan(bitmap.ScanLine(static_cast<int>(top) + i), width, &lineMasks[i], true);
                     });
    });
}
