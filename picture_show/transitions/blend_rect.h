#pragma once
// The byte blend of the fading styles and the rectangle blend built on it.
//
// Each colour byte d moves toward the source byte s by the weight c
// (0..256): d := d + floor(c * (s - d) / 256). The floor matters: a byte that
// falls moves by at least 1 once c >= 1, one that rises only once
// c * (s - d) reaches 256. Since 256 * d is a multiple of 256 the same value
// is (d * (256 - c) + s * c) >> 8, whose terms never leave 16 bits, so the
// loops run as plain 16-bit lanes. Byte 3 carries no colour and is kept.

#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

// c = MulDiv(256, percent, 100): 3 at 1 %, 128 at 50 %, 253 at 99 %.
std::int32_t BlendWeight(std::int32_t percent);

// The byte blend on `count` consecutive pixels of dst toward src, with a
// weight c from 0 to 256.
void BlendPixels(TColorRef* dst, const TColorRef* src, std::size_t count, std::int32_t c);

// Blends the rectangle at column `left`, scan line `top`, `width` x
// `height`, of dest toward the same pixels of src by `percent` (0..100).
// The rectangle is cut to both bitmaps first; nothing outside them is read
// or written.
void BlendRect(TBitmap& dest, const TBitmap& src, std::int32_t percent, std::int32_t left, std::int32_t top,
               std::int32_t width, std::int32_t height);
