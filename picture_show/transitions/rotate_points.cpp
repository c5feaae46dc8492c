/*
 * Takes each point's offset from the pivot, turns it with one shared sine and cosine, and adds the
 * pivot back.
 */
#include "picture_show/transitions/rotate_points.h"

#include <cmath>

#include "platform/numerics.h"

void RotatePoints(std::span<TPoint> points, std::int32_t cx, std::int32_t cy, long double angle)
{
    const long double s = std::sin(angle);
    const long double c = std::cos(angle);
    for (TPoint& p : points) {
        // Both offsets are taken before p.X is overwritten, since the new Y also needs the old X.
        const long double dx = static_cast<long double>(p.X) - cx;
        const long double dy = static_cast<long double>(p.Y) - cy;
        p.X = WrapAdd(cx, Round(dx * c - dy * s));
        p.Y = WrapAdd(cy, Round(dx * s + dy * c));
    }
}
