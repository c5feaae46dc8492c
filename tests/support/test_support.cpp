/*
 * Builds pictures whose pixels name their own place, reads such pixels back, and flattens regions
 * into byte masks.
 */
#include "tests/support/test_support.h"

#include <algorithm>

namespace testing_support {

TBitmap MakeProbe(int width, int height, std::uint32_t tag)
{
    TBitmap b(width, height);
    // Coordinates wrap at 2048: x = 2050 is stored as 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, 0xFF000000u | ((tag & 3u) << 22) | (static_cast<std::uint32_t>(y & 2047) << 11) |
                                 static_cast<std::uint32_t>(x & 2047));
    return b;
}

ProbeOrigin DecodeProbe(TColorRef pixel)
{
    // For example, 0xFF401803 gives tag 1, x 3, y 3.
    return {(pixel & 0xFF000000u) == 0xFF000000u, (pixel >> 22) & 3u, static_cast<int>(pixel & 2047u),
            static_cast<int>((pixel >> 11) & 2047u)};
}

std::vector<std::uint8_t> RegionMask(const TRegion& region, int width, int height)
{
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    // Clipping to the mask keeps rectangles with negative or oversized coordinates from writing
    // outside the vector.
    for (const TRect& r : region.Rects())
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x)
                mask[static_cast<std::size_t>(y) * width + x] = 1;
    return mask;
}

}  // namespace testing_support
