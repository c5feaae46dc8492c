#include "picture_show/transitions/shading.h"

#include <algorithm>
#include <vector>

namespace {

inline TColorRef AddToColour(TColorRef pixel, std::int32_t offset)
{
    const auto channel = [offset](TColorRef p, int shift) {
        const std::int32_t v = std::clamp(static_cast<std::int32_t>((p >> shift) & 0xFFu) + offset, 0, 255);
        return static_cast<TColorRef>(v) << shift;
    };
    return (pixel & 0xFF000000u) | channel(pixel, 16) | channel(pixel, 8) | channel(pixel, 0);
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
    const std::int32_t* o = offsets.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        TColorRef* line = bitmap.ScanLine(y);
        for (std::int64_t j = lo; j < hi; ++j)
            line[first + j] = AddToColour(line[first + j], o[j]);
    }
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
    std::int32_t v = -amount;
    std::int32_t next = perStep;
    for (std::int32_t i = 1; i <= height; ++i) {
        const std::int64_t y = std::int64_t(first) + height - i;
        if (y >= 0 && y < bitmap.Height()) {
            TColorRef* line = bitmap.ScanLine(static_cast<int>(y));
            for (int x = 0; x < bitmap.Width(); ++x)
                line[x] = AddToColour(line[x], v);
        }
        if (i == next) {
            v += i < half ? step : -step;
            next += perStep;
        }
    }
}
