#pragma once
// Helpers shared by the tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/region.h"

namespace testing_support {

// A probe picture: every pixel encodes its own coordinates, so a test can
// read back where each pixel of a frame came from. Pixel (x, y) holds
// 0xFF000000 | (tag << 22) | (y << 11) | x for x, y < 2048.
TBitmap MakeProbe(int width, int height, std::uint32_t tag = 1);
struct ProbeOrigin {
    bool isProbe;
    std::uint32_t tag;
    int x, y;
};
ProbeOrigin DecodeProbe(TColorRef pixel);

// The region as a width x height mask of 0/1, row-major.
std::vector<std::uint8_t> RegionMask(const TRegion& region, int width, int height);

}  // namespace testing_support
