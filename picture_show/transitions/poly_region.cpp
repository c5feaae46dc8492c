/*
 * Pairs up a flat coordinate list and makes one polygon region from the points.
 */
#include "picture_show/transitions/poly_region.h"

#include <array>
#include <vector>

HRGN CreatePolyRgn(std::span<const std::int32_t> coords)
{
    // Every caller passes a handful of corners; they stay on the stack.
    constexpr std::size_t kLocalPoints = 32;
    const std::size_t count = coords.size() / 2;
    std::array<TPoint, kLocalPoints> local;
    std::vector<TPoint> spill;
    TPoint* points = local.data();
    // The local array holds 32 points; a longer list, say 66 coordinates making 33, goes to the
    // heap instead.
    if (count > kLocalPoints) {
        spill.resize(count);
        points = spill.data();
    }
    for (std::size_t i = 0; i < count; ++i)
        points[i] = {coords[2 * i], coords[2 * i + 1]};
    return CreatePolygonRgn(points, static_cast<int>(count), WINDING);
}
