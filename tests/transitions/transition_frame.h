#pragma once
// Running one transition frame against probe pictures: the old frame is a
// probe of tag kOldTag, the new picture one of tag kNewTag, so every Display
// pixel tells whether it is old and where it came from.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "tests/support/test_support.h"

namespace transition_frame {

inline constexpr std::uint32_t kOldTag = 1;
inline constexpr std::uint32_t kNewTag = 2;

// Display after one call of style `style` with the given extents.
inline TBitmap Frame(int style, int W, int H, int X, int Y, int progress = 50)
{
    TBitmap display = testing_support::MakeProbe(W, H, kOldTag);
    const TBitmap picture = testing_support::MakeProbe(W, H, kNewTag);
    Effects()[style].Proc(display, picture, W, H, X, Y, progress);
    return display;
}

// Display after the frame at `progress`, with the extents the engine
// computes, drawn over a copy of `old`.
inline TBitmap FrameAt(int style, const TBitmap& old, const TBitmap& picture, int progress)
{
    TBitmap display = old;
    const int w = picture.Width(), h = picture.Height();
    const TExtents e = ComputeExtents(w, h, progress);
    Effects()[style].Proc(display, picture, w, h, e.X, e.Y, progress);
    return display;
}

// Where a Display pixel must come from: the old frame at its own place, or
// Picture's pixel (x, y).
struct Source {
    bool old;
    int x, y;
    static Source Old() { return {true, 0, 0}; }
    static Source Pic(int x, int y) { return {false, x, y}; }
};

inline std::string Describe(TColorRef pixel)
{
    const auto o = testing_support::DecodeProbe(pixel);
    if (!o.isProbe)
        return "no probe pixel";
    return (o.tag == kOldTag ? "old (" : o.tag == kNewTag ? "picture (" : "tag ? (") + std::to_string(o.x) + ", " +
           std::to_string(o.y) + ")";
}

// Checks every pixel of `display` against `expect(x, y)`; stops after a few
// mismatches so a wrong frame does not flood the log.
template <class Expect>
void ExpectFrame(const TBitmap& display, Expect expect)
{
    int failures = 0;
    for (int y = 0; y < display.Height() && failures < 5; ++y)
        for (int x = 0; x < display.Width() && failures < 5; ++x) {
            const Source want = expect(x, y);
            const auto got = testing_support::DecodeProbe(display.Pixel(x, y));
            const bool ok = got.isProbe && (want.old ? (got.tag == kOldTag && got.x == x && got.y == y)
                                                     : (got.tag == kNewTag && got.x == want.x && got.y == want.y));
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Describe(display.Pixel(x, y))
                              << ", expected "
                              << (want.old ? std::string("old")
                                           : "picture (" + std::to_string(want.x) + ", " + std::to_string(want.y) +
                                                 ")");
            }
        }
}

}  // namespace transition_frame
