#pragma once
// RotateBitmap: shows Src turned by `angle` radians about (cx, cy), counter-
// clockwise on screen for a positive angle, in fixed point with 16 fraction
// bits.
//
// Coordinates are those of the pixels' memory order: column x from the
// left, row r counted upward from the bottom scan line (r = Height - 1 -
// scan line); the pivot may lie outside the picture. Each Dest pixel (x, r)
// reads Src at
//   sx = cx + ((dx * C - dy * S) >> 16),  sy = cy + ((dx * S + dy * C) >> 16)
// with dx = x + 1 - cx, dy = r + 1 - cy, S and C the fixed-point sine and
// cosine of -angle (FixedPointTurn) and >> flooring. When (sx, sy) lies in
// Src the Dest pixel takes the whole Src pixel, else it keeps its value.
// The sums are taken in 64 bits, so they hold for any picture size.
//
// Dest and Src must be different bitmaps of one size; otherwise nothing is
// drawn.

#include <cstdint>

#include "platform/bitmap.h"

struct TFixedTurn {
    std::int32_t S;  // Trunc(sin(-angle) * 65536)
    std::int32_t C;  // Trunc(cos(-angle) * 65536)
};
TFixedTurn FixedPointTurn(long double angle);

void RotateBitmap(TBitmap& dest, const TBitmap& src, std::int32_t cx, std::int32_t cy, long double angle);
