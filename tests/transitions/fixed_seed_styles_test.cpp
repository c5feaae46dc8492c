// The fixed-seed styles: Dissolve, the random bars and the random squares.
#include <gtest/gtest.h>

#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "platform/random.h"
#include "tests/support/test_support.h"
#include "tests/support/vector_widths.h"

using testing_support::DecodeProbe;
using testing_support::MakeProbe;

namespace {

constexpr TColorRef kOld = 0xFF102030u;

// The frame of `style` over an old frame of one colour, the new picture a
// probe (tag 2).
TBitmap Frame(int style, int w, int h, int progress)
{
    TBitmap display(w, h);
    display.Fill(kOld);
    const TBitmap picture = MakeProbe(w, h, 2);
    const TExtents e = ComputeExtents(w, h, progress);
    Effects()[style].Proc(display, picture, w, h, e.X, e.Y, progress);
    return display;
}

bool IsNew(const TBitmap& frame, int x, int y)
{
    const auto p = DecodeProbe(frame.Pixel(x, y));
    return frame.Pixel(x, y) != kOld && p.tag == 2 && p.x == x && p.y == y;
}

bool IsOld(const TBitmap& frame, int x, int y) { return frame.Pixel(x, y) == kOld; }

}  // namespace

TEST(FixedSeedStyles, TheFirstDrawsOf200By100AtProgress42)
{
    // Seed 300 draws 41, 93, 32, 30, 89 first.
    const TBitmap dissolve = Frame(169, 200, 100, 42);
    for (int x : {0, 2, 3})
        EXPECT_TRUE(IsNew(dissolve, x, 99)) << "column " << x;
    for (int x : {1, 4})
        EXPECT_TRUE(IsOld(dissolve, x, 99)) << "column " << x;

    const TBitmap rows = Frame(170, 200, 100, 42);
    for (int y : {99, 97, 96})
        for (int x = 0; x < 200; ++x)
            ASSERT_TRUE(IsNew(rows, x, y)) << "scan line " << y;
    for (int y : {98, 95})
        for (int x = 0; x < 200; ++x)
            ASSERT_TRUE(IsOld(rows, x, y)) << "scan line " << y;

    const TBitmap columns = Frame(171, 200, 100, 42);
    for (int y = 0; y < 100; ++y) {
        for (int x : {0, 2, 3})
            ASSERT_TRUE(IsNew(columns, x, y)) << "column " << x;
        for (int x : {1, 4})
            ASSERT_TRUE(IsOld(columns, x, y)) << "column " << x;
    }
}

TEST(FixedSeedStyles, RandomSquaresOf200By100AtProgress25)
{
    // s = 3: squares of side 6, seed 900; the first column's draws are
    // 24, 73, 24, 50, 13, 0 for the squares at top 0, 6, 12, 18, 24, 30.
    const TBitmap frame = Frame(127, 200, 100, 25);
    for (int top : {0, 12, 24, 30})
        for (int y = top; y < top + 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_TRUE(IsNew(frame, x, y)) << x << "," << y;
    for (int top : {6, 18})
        for (int y = top; y < top + 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_TRUE(IsOld(frame, x, y)) << x << "," << y;
    // The whole grid: 34 columns of 17 squares, the last ones cut at the edge.
    TLocalRandom draws(900);
    for (int x0 = 0; x0 < 200; x0 += 6)
        for (int y0 = 0; y0 < 100; y0 += 6) {
            const bool shown = draws.Random(100) < 25;
            for (int y = y0; y < std::min(y0 + 6, 100); ++y)
                for (int x = x0; x < std::min(x0 + 6, 200); ++x)
                    ASSERT_EQ(IsNew(frame, x, y), shown) << x << "," << y;
        }
}

// Dissolve draws W x H numbers per frame in lanes stepped ahead in closed
// form; it must show exactly the pixels the plain sequence of draws shows,
// at every vector width, on widths that are and are not whole vectors.
class DissolveLanes : public testing_support::AtEveryVectorWidth {};

TEST_P(DissolveLanes, ShowsExactlyThePixelsOfThePlainSequence)
{
    struct Size { int w, h; } sizes[] = {{1, 1}, {3, 2}, {17, 5}, {64, 3}, {200, 100}, {301, 7}};
    for (const Size& size : sizes)
        for (int progress : {1, 42, 77, 99}) {
            const TBitmap frame = Frame(169, size.w, size.h, progress);
            TLocalRandom draws(static_cast<std::uint32_t>(size.w + size.h));
            for (int y = size.h - 1; y >= 0; --y)
                for (int x = 0; x < size.w; ++x) {
                    const bool shown = draws.Random(100) < progress;
                    ASSERT_EQ(IsNew(frame, x, y), shown)
                        << size.w << "x" << size.h << " progress " << progress << " at " << x << "," << y;
                    if (!shown) {
                        ASSERT_TRUE(IsOld(frame, x, y));
                    }
                }
        }
}

VG_AT_EVERY_VECTOR_WIDTH(DissolveLanes);

// Random Bars Vertical copies its drawn columns along the rows in lanes;
// every row must show exactly the columns of the plain sequence of draws.
class ColumnBarLanes : public testing_support::AtEveryVectorWidth {};

TEST_P(ColumnBarLanes, ShowsExactlyTheColumnsOfThePlainSequence)
{
    struct Size { int w, h; } sizes[] = {{1, 1}, {3, 2}, {17, 5}, {64, 3}, {301, 7}};
    for (const Size& size : sizes)
        for (int progress : {1, 42, 77, 99}) {
            const TBitmap frame = Frame(171, size.w, size.h, progress);
            TLocalRandom draws(static_cast<std::uint32_t>(size.w + size.h));
            for (int x = 0; x < size.w; ++x) {
                const bool shown = draws.Random(100) < progress;
                for (int y = 0; y < size.h; ++y)
                    ASSERT_TRUE(shown ? IsNew(frame, x, y) : IsOld(frame, x, y))
                        << size.w << "x" << size.h << " progress " << progress << " at " << x << "," << y;
            }
        }
}

VG_AT_EVERY_VECTOR_WIDTH(ColumnBarLanes);

TEST(FixedSeedStyles, LeaveTheSharedSeedAsTheyFoundIt)
{
    const std::uint32_t saved = RandSeed();
    for (int style : {127, 169, 170, 171}) {
        SetRandSeed(123456789u);
        Frame(style, 31, 20, 60);
        EXPECT_EQ(RandSeed(), 123456789u) << "style " << style;
    }
    SetRandSeed(saved);
}

TEST(FixedSeedStyles, AUnitOnceShownStaysShownAndFramesRepeat)
{
    for (int style : {127, 169, 170, 171}) {
        const TBitmap early = Frame(style, 90, 61, 30);
        EXPECT_EQ(Frame(style, 90, 61, 30), early) << "style " << style;
        const TBitmap late = Frame(style, 90, 61, 70);
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 90; ++x)
                if (!IsOld(early, x, y)) {
                    ASSERT_TRUE(IsNew(late, x, y)) << "style " << style << " at " << x << "," << y;
                }
    }
}

TEST(FixedSeedStyles, CopyWholePixelsByte3Included)
{
    // Byte 3 carries no colour, but Dissolve and the bars copy it with the
    // rest: every pixel is the old one or Picture's, all four bytes.
    const int w = 37, h = 23;
    const TColorRef newPixel = 0x5A0A0B0Cu;
    for (int style : {169, 170, 171}) {
        TBitmap display(w, h);
        display.Fill(kOld);
        TBitmap picture(w, h);
        picture.Fill(newPixel);
        const TExtents e = ComputeExtents(w, h, 50);
        Effects()[style].Proc(display, picture, w, h, e.X, e.Y, 50);
        int shown = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColorRef p = display.Pixel(x, y);
                ASSERT_TRUE(p == kOld || p == newPixel) << "style " << style << " at " << x << "," << y;
                shown += p == newPixel;
            }
        EXPECT_GT(shown, 0) << "style " << style;
        EXPECT_LT(shown, w * h) << "style " << style;
    }
}
