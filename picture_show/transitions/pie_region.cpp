/*
 * Walks the arc in equal angle steps, rounds each point to whole pixels and hands the finished
 * list to the platform as one polygon.
 */
#include "picture_show/transitions/pie_region.h"

#include <cmath>

#include "platform/numerics.h"

std::vector<TPoint> PiePolygon(std::int32_t cx, std::int32_t cy, std::int32_t radius, long double startAngle,
                               long double endAngle, std::int32_t segments)
{
    std::vector<TPoint> points;
    // Returning here keeps the step from being divided by zero and a negative count from becoming
    // a huge reserve.
    if (segments < 1)
        return points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    points.push_back({cx, cy});
    const long double step = (endAngle - startAngle) / segments;
    // The running angle is summed step by step, as the arc has always been
    // drawn, rather than computed as start + k * step.
    long double angle = startAngle;
    for (std::int32_t k = 1; k <= segments; ++k) {
        // The point is placed before the angle advances, so angles 0 to 1 in 4 segments give 0,
        // 0.25, 0.5 and 0.75.
        points.push_back({WrapAdd(cx, Round(radius * std::cos(angle))), WrapAdd(cy, Round(radius * std::sin(angle)))});
        angle += step;
    }
    return points;
}

HRGN CreatePieRgn(std::int32_t cx, std::int32_t cy, std::int32_t radius, long double startAngle,
                  long double endAngle, std::int32_t segments)
{
    const std::vector<TPoint> points = PiePolygon(cx, cy, radius, startAngle, endAngle, segments);
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}
