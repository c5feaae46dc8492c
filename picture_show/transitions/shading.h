#pragma once
// The brightness ramp of the unroll transitions: offsets added to the blue,
// green and red bytes across a band, darkest at the band's edges. Each byte
// is limited to 0..255; the fourth byte is never touched. A band of fewer
// than 2 columns (rows) or an amount of 0 changes nothing.
//
// The band is meant to lie inside the bitmap; columns (rows) of it that do
// not are left out, the rest shaded as if the whole band were there.

#include <cstdint>

#include "platform/bitmap.h"

// Every scan line, columns first .. first + width - 1.
void ShadeColumns(TBitmap& bitmap, std::uint8_t amount, std::int32_t first, std::int32_t width);
// Whole scan lines first .. first + height - 1; the ramp starts at the
// band's bottom line.
void ShadeRows(TBitmap& bitmap, std::uint8_t amount, std::int32_t first, std::int32_t height);
