#pragma once
// CreatePolyRgn: the polygon region through a flat coordinate list
// x1, y1, x2, y2, ... (an odd last coordinate is ignored), closed and filled
// by the nonzero-winding rule. Collinear points, or fewer than three
// distinct points, give an empty region. Nothing is validated: points may
// lie anywhere, only the bitmap's part of the region is ever drawn.

#include <cstdint>
#include <span>

#include "platform/region.h"

HRGN CreatePolyRgn(std::span<const std::int32_t> coords);
