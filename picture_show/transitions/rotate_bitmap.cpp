#include "picture_show/transitions/rotate_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/row_slices.h"
#include "platform/vector_width.h"
#ifdef VG_X86_VECTORS
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12's AVX-512 headers start vectors from a deliberately undefined
// value and then warn about it (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif
#endif

#include "platform/numerics.h"

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// The columns x of [first, last] for which lo <= start + step * x <= hi,
// narrowed in place; first > last when none is left.
void KeepColumns(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                 std::int64_t& last)
{
    if (step == 0) {
        if (start < lo || start > hi)
            last = first - 1;
        return;
    }
    if (step > 0) {
        first = std::max(first, CeilDiv(lo - start, step));
        last = std::min(last, FloorDiv(hi - start, step));
    } else {
        first = std::max(first, CeilDiv(hi - start, step));
        last = std::min(last, FloorDiv(lo - start, step));
    }
}

// What every run of a scan line needs: the per-column steps of the sums,
// the pivot, and Src's rows counted from the bottom (row sy starts at
// bottom - sy * w).
struct TTurn {
    std::int64_t c, s;
    std::int32_t cx, cy, w, h;
    const TColorRef* bottom;
};

// Columns first..last of one scan line, the sums at `first` being a and b.
void TurnRun(const TTurn& t, TColorRef* out, std::int32_t first, std::int32_t last, std::int64_t a, std::int64_t b)
{
    for (std::int32_t x = first; x <= last; ++x, a += t.c, b += t.s)
        out[x] = t.bottom[(t.cx + (a >> 16)) - (t.cy + (b >> 16)) * std::int64_t(t.w)];
}

#ifdef VG_X86_VECTORS
// The source of the same columns kLines scan lines further down, one point
// per group of columns, kept inside Src. A near-upright turn reads every
// source line in short pieces, each once, that no hardware prefetcher
// foresees; fetching them a few lines early keeps the gathers fed.
class TAhead {
public:
    TAhead(const TTurn& t, std::int32_t a, std::int32_t b, std::int32_t group)
        : a_(a + kLines * static_cast<std::int32_t>(t.s)), b_(b - kLines * static_cast<std::int32_t>(t.c)),
          stepA_(group * static_cast<std::int32_t>(t.c)), stepB_(group * static_cast<std::int32_t>(t.s))
    {
    }
    void Prefetch(const TTurn& t, const int* base)
    {
        const std::int32_t sx = std::clamp((a_ >> 16) + t.cx, 0, t.w - 1);
        const std::int32_t sy = std::clamp((b_ >> 16) + t.cy, 0, t.h - 1);
        __builtin_prefetch(base + (sx - std::int64_t(sy) * t.w));
        a_ += stepA_;
        b_ += stepB_;
    }

private:
    static constexpr std::int32_t kLines = 8;
    std::int32_t a_, b_, stepA_, stepB_;
};

// Src indices from the sums: (cx + (a >> 16)) - (cy + (b >> 16)) * w.
__attribute__((target("avx2"))) inline __m256i TurnIndexAvx2(__m256i av, __m256i bv, __m256i cx, __m256i cy,
                                                             __m256i w)
{
    const __m256i sx = _mm256_add_epi32(_mm256_srai_epi32(av, 16), cx);
    const __m256i sy = _mm256_add_epi32(_mm256_srai_epi32(bv, 16), cy);
    return _mm256_sub_epi32(sx, _mm256_mullo_epi32(sy, w));
}

__attribute__((target("avx512f"))) inline __m512i TurnIndexAvx512(__m512i av, __m512i bv, __m512i cx, __m512i cy,
                                                                 __m512i w)
{
    const __m512i sx = _mm512_add_epi32(_mm512_srai_epi32(av, 16), cx);
    const __m512i sy = _mm512_add_epi32(_mm512_srai_epi32(bv, 16), cy);
    return _mm512_sub_epi32(sx, _mm512_mullo_epi32(sy, w));
}

// The same run with 32-bit sums, 8 or 16 columns at a time through a
// gather; only when every sum of the call fits (see FitsIn32Bits).
__attribute__((target("avx2"))) void TurnRunAvx2(const TTurn& t, TColorRef* out, std::int32_t first,
                                                 std::int32_t last, std::int64_t a64, std::int64_t b64)
{
    const auto a = static_cast<std::int32_t>(a64), b = static_cast<std::int32_t>(b64);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i c = _mm256_set1_epi32(static_cast<std::int32_t>(t.c));
    const __m256i s = _mm256_set1_epi32(static_cast<std::int32_t>(t.s));
    const __m256i c8 = _mm256_slli_epi32(c, 3), s8 = _mm256_slli_epi32(s, 3);
    const __m256i cx = _mm256_set1_epi32(t.cx), cy = _mm256_set1_epi32(t.cy), w = _mm256_set1_epi32(t.w);
    __m256i av = _mm256_add_epi32(_mm256_set1_epi32(a), _mm256_mullo_epi32(c, lane));
    __m256i bv = _mm256_add_epi32(_mm256_set1_epi32(b), _mm256_mullo_epi32(s, lane));
    const auto* base = reinterpret_cast<const int*>(t.bottom);
    TAhead ahead(t, a, b, 16);
    std::int32_t x = first;
    for (; x + 16 <= last + 1; x += 16) {
        ahead.Prefetch(t, base);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_i32gather_epi32(base, TurnIndexAvx2(av, bv, cx, cy, w), 4));
        av = _mm256_add_epi32(av, c8);
        bv = _mm256_add_epi32(bv, s8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8),
                            _mm256_i32gather_epi32(base, TurnIndexAvx2(av, bv, cx, cy, w), 4));
        av = _mm256_add_epi32(av, c8);
        bv = _mm256_add_epi32(bv, s8);
    }
    for (; x <= last; x += 8) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(last + 1 - x), lane);
        const __m256i v = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, TurnIndexAvx2(av, bv, cx, cy, w),
                                                        mask, 4);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), mask, v);
        av = _mm256_add_epi32(av, c8);
        bv = _mm256_add_epi32(bv, s8);
    }
}

__attribute__((target("avx512f"))) void TurnRunAvx512(const TTurn& t, TColorRef* out, std::int32_t first,
                                                     std::int32_t last, std::int64_t a64, std::int64_t b64)
{
    const auto a = static_cast<std::int32_t>(a64), b = static_cast<std::int32_t>(b64);
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i c = _mm512_set1_epi32(static_cast<std::int32_t>(t.c));
    const __m512i s = _mm512_set1_epi32(static_cast<std::int32_t>(t.s));
    const __m512i c16 = _mm512_slli_epi32(c, 4), s16 = _mm512_slli_epi32(s, 4);
    const __m512i cx = _mm512_set1_epi32(t.cx), cy = _mm512_set1_epi32(t.cy), w = _mm512_set1_epi32(t.w);
    __m512i av = _mm512_add_epi32(_mm512_set1_epi32(a), _mm512_mullo_epi32(c, lane));
    __m512i bv = _mm512_add_epi32(_mm512_set1_epi32(b), _mm512_mullo_epi32(s, lane));
    const auto* base = reinterpret_cast<const int*>(t.bottom);
    TAhead ahead(t, a, b, 16);
    std::int32_t x = first;
    for (; x + 16 <= last + 1; x += 16) {
        ahead.Prefetch(t, base);
        _mm512_storeu_si512(out + x, _mm512_i32gather_epi32(TurnIndexAvx512(av, bv, cx, cy, w), base, 4));
        av = _mm512_add_epi32(av, c16);
        bv = _mm512_add_epi32(bv, s16);
    }
    if (x <= last) {
        const auto k = static_cast<__mmask16>((1u << (last + 1 - x)) - 1);
        const __m512i v = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), k,
                                                        TurnIndexAvx512(av, bv, cx, cy, w), base, 4);
        _mm512_mask_storeu_epi32(out + x, k, v);
    }
}

// Whether every sum a run meets, up to 16 columns past the picture and
// TAhead's lines below it, and every Src index, fit in 32 signed bits.
bool FitsIn32Bits(std::int32_t w, std::int32_t h, std::int32_t cx, std::int32_t cy)
{
    const std::int64_t dx = std::max(std::abs(1 - std::int64_t(cx)), std::abs(std::int64_t(w) + 16 - cx));
    const std::int64_t dy = std::max(std::abs(1 - std::int64_t(cy)), std::abs(std::int64_t(h) - cy)) + 16;
    return (dx + dy) * 65536 < (std::int64_t(1) << 31) && std::int64_t(w) * h < (std::int64_t(1) << 31);
}
#endif

// Every scan line of Dest through `Run`, which draws the columns of a line
// whose source lies in Src.
template <auto Run>
void TurnLines(TBitmap& dest, const TTurn& t)
{
    constexpr std::int64_t kOne = 65536;
    // Src is inside for cx + (a >> 16) in [0, w) and cy + (b >> 16) in [0, h).
    const std::int64_t aLo = -std::int64_t(t.cx) * kOne, aHi = (std::int64_t(t.w) - t.cx) * kOne - 1;
    const std::int64_t bLo = -std::int64_t(t.cy) * kOne, bHi = (std::int64_t(t.h) - t.cy) * kOne - 1;
    const std::int64_t dx0 = 1 - std::int64_t(t.cx);
    // Lines are independent (each written from src alone), so big pictures
    // turn in row slices.
    const std::size_t bytes = 4 * static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * sizeof(TColorRef);
    ForRowSlices(t.h, bytes, [&](std::int32_t firstLine, std::int32_t lastLine) {
        for (std::int32_t line = firstLine; line < lastLine; ++line) {
            const std::int64_t dy = std::int64_t(t.h - 1 - line) + 1 - t.cy;
            // Both sums grow linearly along the line, by c and by s per column,
            // so the range test is solved once per line, not per pixel.
            const std::int64_t a0 = dx0 * t.c - dy * t.s;
            const std::int64_t b0 = dx0 * t.s + dy * t.c;
            std::int64_t first = 0, last = t.w - 1;
            KeepColumns(a0, t.c, aLo, aHi, first, last);
            KeepColumns(b0, t.s, bLo, bHi, first, last);
            if (first > last)
                continue;
            Run(t, dest.ScanLine(line), static_cast<std::int32_t>(first), static_cast<std::int32_t>(last),
                a0 + t.c * first, b0 + t.s * first);
        }
    });
}

}  // namespace

TFixedTurn FixedPointTurn(long double angle)
{
    return {Trunc(std::sin(-angle) * 65536), Trunc(std::cos(-angle) * 65536)};
}

void RotateBitmap(TBitmap& dest, const TBitmap& src, std::int32_t cx, std::int32_t cy, long double angle)
{
    const std::int32_t w = src.Width(), h = src.Height();
    if (&dest == &src || dest.Width() != w || dest.Height() != h || src.Empty())
        return;
    const TFixedTurn turn = FixedPointTurn(angle);
    const TTurn t{turn.C, turn.S, cx, cy, w, h, src.ScanLine(h - 1)};
#ifdef VG_X86_VECTORS
    if (FitsIn32Bits(w, h, cx, cy)) {
        switch (VectorWidth()) {
        case TVectorWidth::Avx512:
            TurnLines<TurnRunAvx512>(dest, t);
            return;
        case TVectorWidth::Avx2:
            TurnLines<TurnRunAvx2>(dest, t);
            return;
        default:
            break;
        }
    }
#endif
    TurnLines<TurnRun>(dest, t);
}
