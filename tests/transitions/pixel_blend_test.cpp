// The byte blend of Fade and BlendRect: weights, the floor, byte 3.
#include <gtest/gtest.h>

#include "picture_show/transitions/blend_rect.h"
#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "tests/support/vector_widths.h"

namespace {

TColorRef Pixel(int b3, int r, int g, int b)
{
    return static_cast<TColorRef>((b3 << 24) | (r << 16) | (g << 8) | b);
}

class LaneWidths : public testing_support::AtEveryVectorWidth {};

}  // namespace

TEST(BlendWeight, FollowsThePercent)
{
    EXPECT_EQ(BlendWeight(1), 3);
    EXPECT_EQ(BlendWeight(2), 5);
    EXPECT_EQ(BlendWeight(50), 128);
    EXPECT_EQ(BlendWeight(98), 251);
    EXPECT_EQ(BlendWeight(99), 253);
}

TEST_P(LaneWidths, ByteBlendFloorsTowardMinusInfinity)
{
    struct Case { int d, s, c, want; } cases[] = {
        {201, 100, 128, 150},  // -50.5 floors to -51
        {100, 201, 128, 150},  // 50.5 floors to 50
        {100, 99, 3, 99},      // a falling byte moves at least 1
        {99, 100, 3, 99},      // a rising one not before c * (s - d) reaches 256
        {0, 255, 256, 255},    {255, 0, 256, 0}, {17, 200, 0, 17},
    };
    for (const Case& k : cases) {
        // Thirteen pixels: whole vectors and a tail, the case in every place.
        TColorRef dst[13], src[13];
        for (int i = 0; i < 13; ++i) {
            dst[i] = Pixel(0x5A, k.d, k.d, k.d);
            src[i] = Pixel(0xA5, k.s, k.s, k.s);
        }
        BlendPixels(dst, src, 13, k.c);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(dst[i], Pixel(0x5A, k.want, k.want, k.want)) << k.d << " to " << k.s << " at c " << k.c;
    }
}

TEST_P(LaneWidths, FadeBlendsEveryChannelOnItsOwnAndKeepsByte3)
{
    const int w = 7, h = 3;  // 21 pixels: not a whole number of vectors
    TBitmap display(w, h), picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            display.SetPixel(x, y, Pixel(0x11 + x, 201, 100, 10 * x));
            picture.SetPixel(x, y, Pixel(0xEE - y, 100, 201, 255 - x));
        }
    const TBitmap old = display;
    const TExtents e = ComputeExtents(w, h, 50);
    Effects()[118].Proc(display, picture, w, h, e.X, e.Y, 50);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColorRef d = old.Pixel(x, y), s = picture.Pixel(x, y), got = display.Pixel(x, y);
            EXPECT_EQ(got >> 24, d >> 24) << "byte 3 untouched";
            for (int shift : {0, 8, 16}) {
                const int dv = (d >> shift) & 255, sv = (s >> shift) & 255;
                const int want = dv + static_cast<int>(std::floor(128.0 * (sv - dv) / 256.0));
                EXPECT_EQ(static_cast<int>((got >> shift) & 255), want) << x << "," << y << " byte " << shift / 8;
            }
        }
}

TEST_P(LaneWidths, BlendRectTouchesOnlyItsRectangleCutToTheBitmaps)
{
    TBitmap dest(10, 6), src(10, 6);
    dest.Fill(Pixel(0x33, 200, 200, 200));
    src.Fill(Pixel(0xCC, 0, 0, 0));
    // Reaches past the right and bottom edges and starts left of the picture.
    BlendRect(dest, src, 50, -2, 3, 9, 10);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x < 7 && y >= 3;
            EXPECT_EQ(dest.Pixel(x, y), inside ? Pixel(0x33, 100, 100, 100) : Pixel(0x33, 200, 200, 200))
                << x << "," << y;
        }
    BlendRect(dest, src, 50, 10, 0, 5, 5);  // wholly outside: nothing
    BlendRect(dest, src, 50, 0, 0, 0, 5);   // empty: nothing
    EXPECT_EQ(dest.Pixel(9, 0), Pixel(0x33, 200, 200, 200));
}

VG_AT_EVERY_VECTOR_WIDTH(LaneWidths);
