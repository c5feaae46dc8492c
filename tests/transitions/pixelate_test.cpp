// Pixelate: its phases and table, and its rectangles on tiny pictures.
#include <gtest/gtest.h>

#include "picture_show/transitions/blend_rect.h"
#include "picture_show/transitions/style_table.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "tests/support/test_support.h"

using testing_support::DecodeProbe;
using testing_support::MakeProbe;

namespace {

void Pixelate(TBitmap& display, const TBitmap& picture, int progress)
{
    const TExtents e = ComputeExtents(picture.Width(), picture.Height(), progress);
    Effects()[168].Proc(display, picture, picture.Width(), picture.Height(), e.X, e.Y, progress);
}

}  // namespace

TEST(Pixelate, FollowsItsTableFor400By300)
{
    struct Row {
        int progress, xs, ys, sw, sh, percent;  // percent 0: no blend
        bool fromPicture;
        int left, top, width, height;
    } rows[] = {
        {1, 7, 5, 386, 290, 0, false, -14, -10, 428, 320},
        {40, 182, 137, 36, 26, 0, false, -364, -274, 1128, 848},
        {41, 185, 139, 30, 22, 5, false, -370, -278, 1140, 856},
        {50, 196, 147, 8, 6, 50, false, -392, -294, 1184, 888},
        {51, 196, 147, 8, 6, 55, false, -392, -294, 1184, 888},  // the percent jumps from 50 to 55
        {59, 185, 139, 30, 22, 95, false, -370, -278, 1140, 856},
        {60, 182, 137, 36, 26, 0, true, -364, -274, 1128, 848},
        {99, 7, 5, 386, 290, 0, true, -14, -10, 428, 320},
    };
    const TBitmap old = MakeProbe(400, 300, 1), picture = MakeProbe(400, 300, 2);
    for (const Row& r : rows) {
        TBitmap want = old;
        if (r.percent)
            BlendRect(want, picture, r.percent, r.xs, r.ys, r.sw, r.sh);
        const TBitmap source = r.fromPicture ? picture : want;
        StretchBlt(want, r.left, r.top, r.width, r.height, source, r.xs, r.ys, r.sw, r.sh);
        TBitmap display = old;
        Pixelate(display, picture, r.progress);
        EXPECT_TRUE(display == want) << "progress " << r.progress;
    }
}

TEST(Pixelate, OutsideTheBlendEveryPixelIsABlockOfOneFrame)
{
    const TBitmap old = MakeProbe(400, 300, 1), picture = MakeProbe(400, 300, 2);
    for (int progress : {10, 40, 60, 90}) {
        TBitmap display = old;
        Pixelate(display, picture, progress);
        const int tag = progress <= 50 ? 1 : 2;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_EQ(static_cast<int>(DecodeProbe(display.Pixel(x, y)).tag), tag)
                    << "progress " << progress << " at " << x << "," << y;
    }
}

// On pictures under 4 pixels the 2 x 2 blend reaches past the picture, and
// on some small ones the stretch source does; neither may touch memory
// outside the bitmaps (run under AddressSanitizer).
TEST(Pixelate, StaysInsideTinyPicturesAtEveryProgress)
{
    for (int w = 1; w <= 8; ++w)
        for (int h = 1; h <= 8; ++h) {
            const TBitmap old = MakeProbe(w, h, 1), picture = MakeProbe(w, h, 2);
            for (int progress = 1; progress <= 99; ++progress) {
                TBitmap display = old;
                Pixelate(display, picture, progress);
                if (progress >= 41 && progress <= 59)
                    continue;  // blended pixels encode nothing
                // A block of the source, or the old frame where the source
                // rectangle lies past the picture.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const auto p = DecodeProbe(display.Pixel(x, y));
                        ASSERT_TRUE(p.isProbe && (p.tag == 1 || p.tag == 2) && p.x < w && p.y < h)
                            << w << "x" << h << " progress " << progress << " at " << x << "," << y;
                    }
            }
        }
}
