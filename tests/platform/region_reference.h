#pragma once
// Brute-force references for the region tests: a pixel at a time, straight
// from the definitions, sharing no code with the scan converters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/region.h"

// Readable failure messages for region comparisons.
inline void PrintTo(const TRegion& region, std::ostream* os)
{
    *os << "{";
    for (const TRect& r : region.Rects())
        *os << " (" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
    *os << " }";
}

namespace region_reference {

__extension__ typedef __int128 Int128;

// Winding number of the pixel centre (x + 1/2, y + 1/2), in doubled
// coordinates so the centre is an integer point. A centre lying on an edge
// counts as right of it (edges crossing at the centre are not counted as
// lying to its right).
inline int Winding(const std::vector<TPoint>& poly, std::int64_t x, std::int64_t y)
{
    const Int128 px = 2 * x + 1, py = 2 * y + 1;
    int wn = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Int128 ax = 2 * Int128(poly[i].X), ay = 2 * Int128(poly[i].Y);
        const Int128 bx = 2 * Int128(poly[(i + 1) % n].X), by = 2 * Int128(poly[(i + 1) % n].Y);
        const Int128 side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
        if (ay <= py) {
            if (by > py && side > 0)
                ++wn;
        } else if (by <= py && side < 0) {
            --wn;
        }
    }
    return wn;
}

inline bool InPolygon(const std::vector<TPoint>& poly, std::int64_t x, std::int64_t y, TPolyFillMode mode)
{
    const int w = Winding(poly, x, y);
    return mode == ALTERNATE ? (w & 1) != 0 : w != 0;
}

// Rounded rectangle by its definition: the pixel centre lies in the
// rectangle and either in its cross-shaped core or inside the nearest corner
// ellipse (ellipse width a, height e, both already limited to the box).
inline bool InRoundRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t a,
                        std::int64_t e, std::int64_t x, std::int64_t y)
{
    const Int128 px = 2 * x + 1, py = 2 * y + 1;
    if (px < 2 * l || px > 2 * r || py < 2 * t || py > 2 * b)
        return false;
    const Int128 cl = 2 * l + a, cr = 2 * r - a, ct = 2 * t + e, cb = 2 * b - e;
    if ((px >= cl && px <= cr) || (py >= ct && py <= cb))
        return true;
    const Int128 dx = px < cl ? px - cl : px - cr, dy = py < ct ? py - ct : py - cb;
    return dx * dx * e * e + dy * dy * a * a <= Int128(a) * a * e * e;
}

// Band invariants: bands ordered and disjoint, spans in a band sorted,
// disjoint and not touching, no two touching bands with equal spans, no
// empty rectangle.
inline ::testing::AssertionResult IsCanonical(const TRegion& region)
{
    const std::vector<TRect>& r = region.Rects();
    std::size_t prevStart = 0, prevEnd = 0;
    for (std::size_t i = 0; i < r.size();) {
        std::size_t j = i;
        while (j < r.size() && r[j].Top == r[i].Top)
            ++j;
        for (std::size_t k = i; k < j; ++k) {
            if (r[k].IsEmpty())
                return ::testing::AssertionFailure() << "empty rect at " << k;
            if (r[k].Bottom != r[i].Bottom)
                return ::testing::AssertionFailure() << "ragged band at " << k;
            if (k > i && r[k].Left <= r[k - 1].Right)
                return ::testing::AssertionFailure() << "spans touch or overlap at " << k;
        }
        if (i > 0) {
            if (r[i].Top < r[prevStart].Bottom)
                return ::testing::AssertionFailure() << "bands overlap at " << i;
            if (r[i].Top == r[prevStart].Bottom && j - i == prevEnd - prevStart &&
                std::equal(r.begin() + i, r.begin() + j, r.begin() + prevStart,
                           [](const TRect& a, const TRect& b) { return a.Left == b.Left && a.Right == b.Right; }))
                return ::testing::AssertionFailure() << "uncoalesced bands at " << i;
        }
        prevStart = i;
        prevEnd = j;
        i = j;
    }
    return ::testing::AssertionSuccess();
}

// The region inside `window` as a mask, row-major.
inline std::vector<std::uint8_t> MaskIn(const TRegion& region, const TRect& window)
{
    const int w = window.Right - window.Left, h = window.Bottom - window.Top;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    for (const TRect& r : region.Rects())
        for (int y = std::max(r.Top, window.Top); y < std::min(r.Bottom, window.Bottom); ++y)
            for (int x = std::max(r.Left, window.Left); x < std::min(r.Right, window.Right); ++x)
                mask[static_cast<std::size_t>(y - window.Top) * w + (x - window.Left)] = 1;
    return mask;
}

inline std::vector<std::uint8_t> MaskOf(const TRect& window, const std::function<bool(int, int)>& inside)
{
    const int w = window.Right - window.Left, h = window.Bottom - window.Top;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[static_cast<std::size_t>(y) * w + x] = inside(window.Left + x, window.Top + y) ? 1 : 0;
    return mask;
}

// Region and reference agree on the window, and the region has nothing
// outside it.
inline ::testing::AssertionResult Matches(const TRegion& region, const TRect& window,
                                          const std::function<bool(int, int)>& inside)
{
    if (!region.IsEmpty()) {
        const TRect b = region.Bounds();
        if (b.Left < window.Left || b.Top < window.Top || b.Right > window.Right || b.Bottom > window.Bottom)
            return ::testing::AssertionFailure() << "region reaches outside the window";
    }
    const auto got = MaskIn(region, window), want = MaskOf(window, inside);
    const int w = window.Right - window.Left;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "pixel (" << window.Left + int(i % w) << ", "
                                                 << window.Top + int(i / w) << ") is " << int(got[i]) << ", want "
                                                 << int(want[i]);
    return IsCanonical(region);
}

inline std::size_t Area(const TRegion& region)
{
    std::size_t n = 0;
    for (const TRect& r : region.Rects())
        n += static_cast<std::size_t>(r.Right - r.Left) * static_cast<std::size_t>(r.Bottom - r.Top);
    return n;
}

}  // namespace region_reference
