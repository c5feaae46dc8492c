#pragma once
// A pie sector as a polygon region: the centre, then `segments` points on
// the circle from startAngle on, one step of (endAngle - startAngle) /
// segments apart. The last arc point lies one step short of endAngle, so the
// region is the fan of segments - 1 thin triangles; with one segment it is
// empty. Angles are radians, 0 to the right, growing clockwise on screen
// (y grows downward).

#include <cstdint>
#include <vector>

#include "platform/region.h"

// The polygon's points: the centre first, then the arc points.
std::vector<TPoint> PiePolygon(std::int32_t cx, std::int32_t cy, std::int32_t radius, long double startAngle,
                               long double endAngle, std::int32_t segments);

// The nonzero-winding region of PiePolygon. segments >= 1.
HRGN CreatePieRgn(std::int32_t cx, std::int32_t cy, std::int32_t radius, long double startAngle,
                  long double endAngle, std::int32_t segments);
