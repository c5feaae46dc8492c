#pragma once
// Which pixels of a clip-and-copy frame show the new picture, as a mask, so
// that frames can be compared pixel by pixel (growth, coverage, symmetry).
// Every Display pixel must be either old or Picture's pixel at its own place.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/numerics.h"
#include "platform/region.h"
#include "tests/transitions/transition_frame.h"

namespace shown_mask {

// Row-major W x H mask, 1 where Display shows Picture. X and Y are passed as
// given, so a test can reach extents that no Progress gives.
inline std::vector<std::uint8_t> Shown(int style, int W, int H, int X, int Y, int progress)
{
    const long regionsBefore = TRegion::LiveCount();
    const TBitmap display = transition_frame::Frame(style, W, H, X, Y, progress);
    EXPECT_EQ(TRegion::LiveCount(), regionsBefore) << "style " << style << " left a region alive";
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(W) * H, 0);
    int strays = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto o = testing_support::DecodeProbe(display.Pixel(x, y));
            const bool here = o.isProbe && o.x == x && o.y == y;
            if (here && o.tag == transition_frame::kNewTag)
                mask[static_cast<std::size_t>(y) * W + x] = 1;
            else if (!here || o.tag != transition_frame::kOldTag)
                ++strays;
        }
    EXPECT_EQ(strays, 0) << "style " << style << ": pixels neither old nor from their own place in Picture";
    return mask;
}

// The frame at `progress` with the extents the engine computes.
inline std::vector<std::uint8_t> ShownAt(int style, int W, int H, int progress)
{
    const TExtents e = ComputeExtents(W, H, progress);
    return Shown(style, W, H, e.X, e.Y, progress);
}

inline std::size_t CountShown(const std::vector<std::uint8_t>& mask)
{
    std::size_t n = 0;
    for (std::uint8_t m : mask)
        n += m;
    return n;
}

// Pixels shown in `before` but not in `after`.
inline std::size_t Lost(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        n += before[i] && !after[i];
    return n;
}

// Fails at the first Progress from 1 to 99 whose frame hides a pixel an
// earlier frame showed; callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void AssertShownNeverShrinks(int style, int W, int H)
{
    std::vector<std::uint8_t> previous(static_cast<std::size_t>(W) * H, 0);
    for (int progress = 1; progress <= 99; ++progress) {
        const auto shown = ShownAt(style, W, H, progress);
        ASSERT_EQ(Lost(previous, shown), 0u) << "progress " << progress;
        previous = shown;
    }
}

// Shown pixels of row y, as the half-open column range [first, last + 1);
// -1, -1 when the row shows nothing. Only for rows that show one run.
struct ShownRun {
    int begin = -1, end = -1;
};
inline ShownRun RowRun(const std::vector<std::uint8_t>& mask, int W, int y)
{
    ShownRun r;
    for (int x = 0; x < W; ++x)
        if (mask[static_cast<std::size_t>(y) * W + x]) {
            if (r.begin < 0)
                r.begin = x;
            r.end = x + 1;
        }
    return r;
}
inline ShownRun ColumnRun(const std::vector<std::uint8_t>& mask, int W, int H, int x)
{
    ShownRun r;
    for (int y = 0; y < H; ++y)
        if (mask[static_cast<std::size_t>(y) * W + x]) {
            if (r.begin < 0)
                r.begin = y;
            r.end = y + 1;
        }
    return r;
}

}  // namespace shown_mask
