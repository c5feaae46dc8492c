/*
 * Moves destination pixels toward source pixels by a weight in 256ths, on a run of pixels or on a
 * clipped rectangle. Both entry points go through RunWidest, which runs a kernel templated on the
 * vector size in bytes; the rectangle kernel calls the pixel kernel once per scan line. No state
 * is kept between calls.
 */
#include "picture_show/transitions/blend_rect.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "picture_show/transitions/pixel_lanes.h"
#include "platform/numerics.h"

namespace {

// The colour bytes move by c toward the source; byte 3 takes weight 0
// toward the source (256 toward itself) and stays.
struct TBlendKernel {
    template <int Bytes>
    VG_LANES_INLINE static void Run(TColorRef* dst, const TColorRef* src, std::size_t count, std::int32_t c)
    {
        using L = TLanes<Bytes>;
        typename L::Words toSource, toDest;
        for (int i = 0; i < Bytes; ++i) {
            // At weight 0 byte 3 becomes (d * 256) >> 8, which is exactly d, so the blend needs no
            // mask or separate store for it.
            toSource[i] = static_cast<std::uint16_t>(i % 4 == 3 ? 0 : c);
            toDest[i] = static_cast<std::uint16_t>(256 - toSource[i]);
        }
        const auto blend = [&](TColorRef* d, const TColorRef* s) VG_LANES_INLINE_LAMBDA {
            typename L::Octets dv, sv;
            std::memcpy(&dv, d, sizeof dv);
            std::memcpy(&sv, s, sizeof sv);
            const auto dw = __builtin_convertvector(dv, typename L::Words);
            const auto sw = __builtin_convertvector(sv, typename L::Words);
            // The sum peaks at 255 * 256 = 65280, so it fits an unsigned 16-bit lane. With c = 1,
            // d = 10 and s = 9 give 2559 >> 8 = 9, while d = 9 and s = 10 give 2305 >> 8 = 9.
            const typename L::Words mixed = (dw * toDest + sw * toSource) >> 8;
            dv = __builtin_convertvector(mixed, typename L::Octets);
            std::memcpy(d, &dv, sizeof dv);
        };
        std::size_t i = 0;
        for (; i + L::kPixels <= count; i += L::kPixels)
            blend(dst + i, src + i);
        // A full vector here would read and write past count. The zero padding blends to zero and
        // is not copied back.
        if (i < count) {
            // The tail through one full vector on the side.
            TColorRef d[L::kPixels] = {}, s[L::kPixels] = {};
            const std::size_t bytes = (count - i) * sizeof(TColorRef);
            std::memcpy(d, dst + i, bytes);
            std::memcpy(s, src + i, bytes);
            blend(d, s);
            std::memcpy(dst + i, d, bytes);
        }
    }
};

// The rows y1 - 1 down to y0, `count` pixels from column x0 each.
struct TBlendRowsKernel {
    template <int Bytes>
    VG_LANES_INLINE static void Run(TBitmap* dest, const TBitmap* src, std::int32_t x0, std::int32_t y0,
                                    std::int32_t y1, std::size_t count, std::int32_t c)
    {
        for (std::int32_t y = y1 - 1; y >= y0; --y)
            TBlendKernel::Run<Bytes>(dest->ScanLine(y) + x0, src->ScanLine(y) + x0, count, c);
    }
};

}  // namespace

std::int32_t BlendWeight(std::int32_t percent) { return MulDiv(256, percent, 100); }

void BlendPixels(TColorRef* dst, const TColorRef* src, std::size_t count, std::int32_t c)
{
    assert(c >= 0 && c <= 256);
    RunWidest<TBlendKernel>(dst, src, count, c);
}

void BlendRect(TBitmap& dest, const TBitmap& src, std::int32_t percent, std::int32_t left, std::int32_t top,
               std::int32_t width, std::int32_t height)
{
    // 64-bit sums keep left + width and top + height from overflowing.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>({std::int64_t(left) + width, dest.Width(), src.Width()});
    const std::int64_t y1 = std::min<std::int64_t>({std::int64_t(top) + height, dest.Height(), src.Height()});
    // Also catches negative sizes, before x1 - x0 is cast to an unsigned count.
    if (x1 <= x0 || y1 <= y0)
        return;
    RunWidest<TBlendRowsKernel>(&dest, &src, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                static_cast<std::int32_t>(y1), static_cast<std::size_t>(x1 - x0),
                                BlendWeight(percent));
}
