#pragma once
// Checking a clip-and-copy frame against the shapes it should let through.
//
// The old frame is a probe of tag 1, the new picture a probe of tag 2, so
// every Display pixel tells whether it kept the old image or which Picture
// pixel reached it. A test states, for every pixel centre, whether it lies
// inside, outside or exactly on the edge of the expected shapes; an edge
// pixel may go either way (the platform's edge rule decides), but must still
// be the old pixel or Picture's pixel at the same place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture_show/transitions/style_table.h"
#include "platform/region.h"
#include "tests/support/test_support.h"

namespace clip_expectation {

enum class Side { Out, In, Edge };

struct Pt {
    double x, y;
};
using Polygon = std::vector<Pt>;

// Where (px, py) lies against a closed polygon under the nonzero-winding
// rule. Coordinates here are small integers and pixel centres halves, so
// every product is exact in a double.
inline Side SideOf(const Polygon& poly, double px, double py)
{
    int winding = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Pt a = poly[i], b = poly[(i + 1) % n];
        const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        const bool withinX = px >= std::min(a.x, b.x) && px <= std::max(a.x, b.x);
        const bool withinY = py >= std::min(a.y, b.y) && py <= std::max(a.y, b.y);
        if (cross == 0 && withinX && withinY)
            return Side::Edge;
        if (a.y <= py && b.y > py && cross > 0)
            ++winding;
        else if (a.y > py && b.y <= py && cross < 0)
            --winding;
    }
    return winding != 0 ? Side::In : Side::Out;
}

// Polygons joined by union or exclusive-or, optionally starting from the
// whole picture (every pixel centre lies inside it).
struct Shapes {
    bool startsWithWholePicture = false;
    bool exclusive = false;
    std::vector<Polygon> polygons;
};

inline Side SideOf(const Shapes& s, double px, double py)
{
    bool inside = s.startsWithWholePicture;
    bool onEdge = false;
    for (const Polygon& p : s.polygons) {
        const Side side = SideOf(p, px, py);
        if (side == Side::In && !s.exclusive)
            return Side::In;  // inside one shape of a union, whatever the edges of the others
        onEdge |= side == Side::Edge;
        const bool in = side == Side::In;
        inside = s.exclusive ? inside != in : inside || in;
    }
    if (onEdge)
        return Side::Edge;
    return inside ? Side::In : Side::Out;
}

inline constexpr std::uint32_t kOldTag = 1, kNewTag = 2;

// Display after one call of `style`; checks that no region is left alive.
inline TBitmap RunFrame(int style, int W, int H, int X, int Y, int progress)
{
    TBitmap display = testing_support::MakeProbe(W, H, kOldTag);
    const TBitmap picture = testing_support::MakeProbe(W, H, kNewTag);
    const long regionsBefore = TRegion::LiveCount();
    Effects()[style].Proc(display, picture, W, H, X, Y, progress);
    EXPECT_EQ(TRegion::LiveCount(), regionsBefore) << "style " << style << " left a region alive";
    return display;
}

// 1 where the frame shows Picture's own pixel, 0 where it kept the old
// one; a pixel that is neither fails the test.
inline std::vector<std::uint8_t> ShownMask(const TBitmap& display)
{
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(display.Width()) * display.Height(), 0);
    int strays = 0;
    for (int y = 0; y < display.Height(); ++y)
        for (int x = 0; x < display.Width(); ++x) {
            const auto o = testing_support::DecodeProbe(display.Pixel(x, y));
            // The probe keeps 11 bits of each coordinate.
            const bool own = o.isProbe && o.x == (x & 2047) && o.y == (y & 2047);
            if (own && o.tag == kNewTag)
                mask[static_cast<std::size_t>(y) * display.Width() + x] = 1;
            else if (!(own && o.tag == kOldTag))
                ++strays;
        }
    EXPECT_EQ(strays, 0) << "pixels neither old nor Picture's own";
    return mask;
}

inline std::size_t CountShown(const std::vector<std::uint8_t>& mask)
{
    std::size_t n = 0;
    for (std::uint8_t m : mask)
        n += m;
    return n;
}

// Checks every pixel of one frame against `expect(x + 0.5, y + 0.5)`,
// reporting the first few mismatches.
inline void ExpectFrame(int style, int W, int H, int X, int Y, int progress,
                        const std::function<Side(double, double)>& expect)
{
    const std::vector<std::uint8_t> mask = ShownMask(RunFrame(style, W, H, X, Y, progress));
    int failures = 0;
    for (int y = 0; y < H && failures < 5; ++y)
        for (int x = 0; x < W && failures < 5; ++x) {
            const Side want = expect(x + 0.5, y + 0.5);
            const bool shown = mask[static_cast<std::size_t>(y) * W + x] != 0;
            if (want == Side::Edge || shown == (want == Side::In))
                continue;
            ++failures;
            ADD_FAILURE() << "style " << style << " at " << W << " x " << H << ", X " << X << ", Y " << Y
                          << ": pixel (" << x << ", " << y << ") " << (shown ? "shows" : "lacks")
                          << " the new picture";
        }
}

}  // namespace clip_expectation
