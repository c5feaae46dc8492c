// Regions of shapes: ellipses, rounded rectangles and polygons, scan
// converted row by row with the pixel-centre rule.
#include "platform/region.h"

HRGN CreateEllipticRgn(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return std::make_unique<TRegion>();  // placeholder until the scan converter lands
}

HRGN CreateRoundRectRgn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return std::make_unique<TRegion>();  // placeholder until the scan converter lands
}

HRGN CreatePolygonRgn(const TPoint*, int, TPolyFillMode)
{
    return std::make_unique<TRegion>();  // placeholder until the scan converter lands
}
