#pragma once
// Two photo-like pictures of one size, made here so the benchmarks need no
// files: smooth gradients with texture and edges, different enough that no
// style can take a shortcut on equal pixels.

#include <cstdint>

#include "platform/bitmap.h"

// Row y of the picture `variant` of w x h; `noise` carries the grain from
// one row to the next (start it at PhotoNoiseSeed(variant)).
inline std::uint32_t PhotoNoiseSeed(std::uint32_t variant) { return 0x9E3779B9u * (variant + 1); }

inline void PhotoLikeRow(TColorRef* row, int y, int w, int h, std::uint32_t variant, std::uint32_t& noise)
{
    for (int x = 0; x < w; ++x) {
        noise = noise * 1664525u + 1013904223u;
        const std::uint32_t grain = (noise >> 28) & 15u;
        const std::uint32_t r = ((x * 255u) / (w ? w : 1) + grain + variant * 90u) & 255u;
        const std::uint32_t g = ((y * 255u) / (h ? h : 1) + grain + ((x / 37 + y / 53) & 1u) * 40u) & 255u;
        const std::uint32_t bl = (((x + y) * 127u) / ((w + h) ? (w + h) : 1) + grain * 2u + variant * 50u) & 255u;
        row[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
    }
}

inline TBitmap MakePhotoLike(int w, int h, std::uint32_t variant)
{
    TBitmap b(w, h);
    std::uint32_t noise = PhotoNoiseSeed(variant);
    for (int y = 0; y < h; ++y)
        PhotoLikeRow(b.ScanLine(y), y, w, h, variant, noise);
    return b;
}
