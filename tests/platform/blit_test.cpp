// Block transfers against a per-pixel reference that reads a snapshot of
// the source first, which is what an overlapping transfer must look like.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "platform/blit.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/test_support.h"
#include "tests/support/vector_widths.h"

using testing_support::DecodeProbe;
using testing_support::MakeProbe;

// Heap use of the code under test, counted only while a test asks for it.
using allocation_hooks::t_allocatedBytes;
using allocation_hooks::t_countAllocations;

namespace {

// Filled paints this by default, so a pixel that still holds it after a transfer is one the
// transfer left alone.
constexpr TColorRef kUntouched = 0xFF123456u;

TBitmap Filled(int w, int h, TColorRef c = kUntouched)
{
    TBitmap b(w, h);
    b.Fill(c);
    return b;
}

// The stretch rule, one axis: the source index of destination coordinate d,
// or false when the transfer does not cover d.
bool SourceIndex(std::int64_t d, std::int64_t origin, std::int64_t extent, std::int64_t srcOrigin,
                 std::int64_t srcExtent, std::int64_t& s)
{
    // Work is in 64 bits, so the product in the sampling step below has room for int-sized origins
    // and extents.
    const std::int64_t n = extent < 0 ? -extent : extent, sn = srcExtent < 0 ? -srcExtent : srcExtent;
    // A negative extent counts backward from its origin. With origin 8 and extent -6, d = 8 gives
    // i = 0, d = 3 gives i = 5, and d = 2 gives i = 6, which is refused as outside.
    const std::int64_t i = extent < 0 ? origin - d : d - origin;
    if (i < 0 || i >= n)
        return false;
    // The centre of destination pixel i, (i + 1/2) * sn / n, rounded down. With n = 4 and sn = 2
    // the four pixels take 0, 0, 1, 1. Since 2i + 1 is below 2n, k stays in 0 .. sn - 1, so the
    // source extent is never overrun.
    const std::int64_t k = (2 * i + 1) * sn / (2 * n);
    s = srcExtent < 0 ? srcOrigin - k : srcOrigin + k;
    return true;
}

// Walks the whole destination and asks SourceIndex about each axis on its own. It writes while it
// reads, so src must be a separate copy when a transfer onto itself is being modelled. A pixel
// whose source index falls outside src keeps its value.
void ReferenceStretch(TBitmap& dst, int x, int y, int w, int h, const TBitmap& src, int sx, int sy, int sw, int sh)
{
    // The source extents need this check: with sn = 0 every k would be 0 and the origin pixel
    // would be smeared over the destination. A zero destination extent covers nothing in
    // SourceIndex anyway.
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    for (int py = 0; py < dst.Height(); ++py)
        for (int px = 0; px < dst.Width(); ++px) {
            std::int64_t qx, qy;
            if (SourceIndex(px, x, w, sx, sw, qx) && SourceIndex(py, y, h, sy, sh, qy) && qx >= 0 &&
                qx < src.Width() && qy >= 0 && qy < src.Height())
                dst.SetPixel(px, py, src.Pixel(static_cast<int>(qx), static_cast<int>(qy)));
        }
}

// The unscaled counterpart of ReferenceStretch. Negative sizes draw nothing here instead of
// mirroring, the clip is in destination coordinates, and a null clip lets every pixel through. As
// there, src must be a snapshot if dst is also the source.
void ReferenceBlt(TBitmap& dst, int x, int y, int w, int h, const TBitmap& src, int sx, int sy,
                  const TRegion* clip = nullptr)
{
    if (w <= 0 || h <= 0)
        return;
    // The loops are cut to the destination, so only the source position and the clip remain to be
    // tested for each pixel.
    for (int py = std::max(y, 0); py < std::min(y + h, dst.Height()); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, dst.Width()); ++px) {
            const int qx = sx + px - x, qy = sy + py - y;
            if (qx >= 0 && qx < src.Width() && qy >= 0 && qy < src.Height() && (!clip || clip->Contains(px, py)))
                dst.SetPixel(px, py, src.Pixel(qx, qy));
        }
}

::testing::AssertionResult SameBitmap(const TBitmap& got, const TBitmap& want)
{
    // The bounds come from want. Callers make want as a copy of the bitmap under test, so the two
    // have the same size.
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y)) {
                // Probe pixels carry their own position, so the message can tell where a wrong
                // pixel was read from, which points to a bad offset or a wrong copying order.
                const auto g = DecodeProbe(got.Pixel(x, y)), e = DecodeProbe(want.Pixel(x, y));
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") came from (" << g.x << ", "
                                                     << g.y << ") tag " << g.tag << ", want (" << e.x << ", " << e.y
                                                     << ") tag " << e.tag;
            }
    return ::testing::AssertionSuccess();
}

// The stretches at every vector width: the gather of a stretched row has a
// vector form beside the plain one.
class Stretching : public testing_support::AtEveryVectorWidth {};

}  // namespace

// Tries all 121 moves of a 15 x 11 block by up to five pixels each way. A copy that runs in one
// fixed direction would overwrite source pixels before reading them for some of these moves. The
// block lands at x -2 .. 8 and y -3 .. 7, so some moves are also cut at the left, top or bottom
// edge.
TEST(BitBlt, OntoItselfReadsTheWholeSourceFirstInEveryDirection)
{
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            TBitmap bmp = MakeProbe(23, 17);
            TBitmap want = bmp;
            // The reference needs a third bitmap to read from, because want is overwritten as it
            // goes.
            const TBitmap before = bmp;
            ReferenceBlt(want, 3 + dx, 2 + dy, 15, 11, before, 3, 2);
            BitBlt(bmp, 3 + dx, 2 + dy, 15, 11, bmp, 3, 2);
            ASSERT_TRUE(SameBitmap(bmp, want)) << "move by " << dx << ", " << dy;
        }
}

TEST(BitBlt, RandomTransfersAreCutToBothBitmaps)
{
    // The seed is fixed, so the round number in a failure message leads back to the same case on
    // the same library.
    std::mt19937 gen(21);
    // Positions reach beyond both bitmaps on either side, sizes include zero and negative values,
    // and a dimension of 0 gives an empty bitmap.
    std::uniform_int_distribution<int> pos(-30, 40), size(-3, 45), dims(0, 24);
    for (int round = 0; round < 1500; ++round) {
        const bool same = round % 3 == 0;
        TBitmap src = MakeProbe(dims(gen), dims(gen), 2);
        TBitmap dst = same ? src : Filled(dims(gen), dims(gen));
        const int x = pos(gen), y = pos(gen), w = size(gen), h = size(gen), sx = pos(gen), sy = pos(gen);
        TBitmap want = dst;
        ReferenceBlt(want, x, y, w, h, src, sx, sy);
        // In a same round dst is both source and target, while src, an equal copy made before the
        // transfer, serves the reference as its snapshot.
        BitBlt(dst, x, y, w, h, same ? dst : src, sx, sy);
        ASSERT_TRUE(SameBitmap(dst, want)) << "round " << round;
    }
}

// Draws with each kind of size that must have no effect, then compares the destination with an
// untouched copy.
TEST(BitBlt, ZeroOrNegativeSizesAndEmptyBitmapsDrawNothing)
{
    const TBitmap src = MakeProbe(8, 8);
    const TBitmap blank = Filled(8, 8);
    TBitmap dst = blank;
    for (int w : {0, -4, 5})
        for (int h : {0, -4, 5}) {
            // Only 5 x 5 would really draw. The other eight pairs have at least one size that is
            // zero or negative.
            if (w > 0 && h > 0)
                continue;
            BitBlt(dst, 0, 0, w, h, src, 0, 0);
            BitBltClipped(dst, 0, 0, w, h, src, 0, 0, nullptr);
        }
    // A stretch is tried with zeros only, one extent at a time, because negative extents are valid
    // there and mirror the picture.
    StretchBlt(dst, 0, 0, 0, 8, src, 0, 0, 8, 8);
    StretchBlt(dst, 0, 0, 8, 0, src, 0, 0, 8, 8);
    StretchBlt(dst, 0, 0, 8, 8, src, 0, 0, 0, 8);
    StretchBlt(dst, 0, 0, 8, 8, src, 0, 0, 8, 0);
    EXPECT_EQ(dst, blank);

    // An empty bitmap is used as source and then as target. As a source it has no pixel to give,
    // so dst must still equal blank.
    TBitmap empty;
    BitBlt(dst, 0, 0, 4, 4, empty, 0, 0);
    StretchBlt(dst, 0, 0, 4, 4, empty, 0, 0, 4, 4);
    BitBlt(empty, 0, 0, 4, 4, dst, 0, 0);
    StretchBlt(empty, 0, 0, 4, 4, dst, 0, 0, 2, 2);
    EXPECT_EQ(dst, blank);
}

TEST(BitBlt, SourceOutsideIsNeverReadAndItsDestinationKeepsItsValue)
{
    const TBitmap src = MakeProbe(10, 10);
    TBitmap dst = Filled(10, 10);
    BitBlt(dst, 0, 0, 10, 10, src, 6, -3);  // source columns 6..15, rows -3..6
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only destination columns 0 .. 3 and rows 3 .. 9 have a source: pixel (0, 3) takes
            // (6, 0) and pixel (3, 9) takes (9, 6). The rest must keep the fill colour.
            const bool inside = x + 6 < 10 && y - 3 >= 0;
            EXPECT_EQ(dst.Pixel(x, y), inside ? src.Pixel(x + 6, y - 3) : kUntouched) << x << "," << y;
        }
}

TEST_P(Stretching, RandomStretchesFollowTheCentreSamplingRule)
{
    std::mt19937 gen(22);
    std::uniform_int_distribution<int> pos(-25, 35), extent(-40, 40), dims(1, 20);
    for (int round = 0; round < 2000; ++round) {
        const bool same = round % 2 == 0;
        TBitmap src = MakeProbe(dims(gen), dims(gen), 2);
        TBitmap dst = same ? src : Filled(dims(gen), dims(gen));
        const int x = pos(gen), y = pos(gen), w = extent(gen), h = extent(gen);
        const int sx = pos(gen) / 2, sy = pos(gen) / 2, sw = extent(gen) / 2, sh = extent(gen) / 2;
        TBitmap want = dst;
        const TBitmap before = src;
        ReferenceStretch(want, x, y, w, h, before, sx, sy, sw, sh);
        StretchBlt(dst, x, y, w, h, same ? dst : src, sx, sy, sw, sh);
        ASSERT_TRUE(SameBitmap(dst, want)) << "round " << round << ": " << x << "," << y << " " << w << "x" << h
                                           << " from " << sx << "," << sy << " " << sw << "x" << sh;
    }
}

TEST_P(Stretching, NegativeExtentCoversFromTheOriginBackward)
{
    // Extent -n at origin o covers o - n + 1 .. o, pixel o - k taking source
    // index k: an unroll draws a strip mirrored against its fold this way.
    const TBitmap src = MakeProbe(6, 1);
    TBitmap dst = Filled(12, 1);
    StretchBlt(dst, 8, 0, -6, 1, src, 0, 0, 6, 1);
    for (int x = 0; x < 12; ++x) {
        if (x >= 3 && x <= 8)
            EXPECT_EQ(DecodeProbe(dst.Pixel(x, 0)).x, 8 - x) << x;
        else
            EXPECT_EQ(dst.Pixel(x, 0), kUntouched) << x;
    }
    // A negative source extent mirrors the same way: source sx - k.
    TBitmap mirrored = Filled(6, 1);
    StretchBlt(mirrored, 0, 0, 6, 1, src, 5, 0, -6, 1);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(DecodeProbe(mirrored.Pixel(x, 0)).x, 5 - x) << x;
    // Both negative: no mirror, only a shift of the covered range.
    TBitmap both = Filled(6, 1);
    StretchBlt(both, 5, 0, -6, 1, src, 5, 0, -6, 1);
    EXPECT_EQ(both, src);
}

TEST_P(Stretching, ScaleComesFromTheWholeDestinationFarOutside)
{
    // Pixelate onto itself at half way on 400 x 300: the 8 x 6 centre at
    // (196, 147) drawn at (-392, -294) as 1184 x 888, blocks of 148 pixels.
    TBitmap bmp = MakeProbe(400, 300);
    StretchBlt(bmp, -392, -294, 1184, 888, bmp, 196, 147, 8, 6);
    const auto column = [](int x) { return x < 52 ? 198 : x < 200 ? 199 : x < 348 ? 200 : 201; };
    const auto row = [](int y) { return y < 2 ? 148 : y < 150 ? 149 : y < 298 ? 150 : 151; };
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const auto o = DecodeProbe(bmp.Pixel(x, y));
            ASSERT_EQ(o.x, column(x)) << x << "," << y;
            ASSERT_EQ(o.y, row(y)) << x << "," << y;
        }
    // 3W x 3H about the picture: the middle third shows the source's middle
    // third, taken from the whole extent's scale.
    const TBitmap src = MakeProbe(30, 30);
    TBitmap dst = Filled(30, 30);
    StretchBlt(dst, -30, -30, 90, 90, src, 0, 0, 30, 30);
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(DecodeProbe(dst.Pixel(x, 0)).x, (2 * (x + 30) + 1) * 30 / 180) << x;
    EXPECT_EQ(DecodeProbe(dst.Pixel(0, 0)).x, 10);
    EXPECT_EQ(DecodeProbe(dst.Pixel(29, 29)).y, 19);
}

TEST_P(Stretching, WholeRowsFollowTheRuleInEveryGatherShape)
{
    // Rows wide enough for many whole vectors and a tail: enlargements (a
    // block of eight reads fewer than eight neighbours), reductions (a true
    // gather), both mirrored, scales either side of one, and windows that
    // reach the last source column.
    struct Case {
        const char* what;
        int srcW, srcH, dstW, dstH;
        int x, y, w, h, sx, sy, sw, sh;
    } cases[] = {
        {"enlarge", 100, 40, 257, 30, 0, 0, 257, 30, 0, 0, 100, 40},
        {"reduce", 280, 50, 93, 17, 0, 0, 93, 17, 0, 0, 280, 50},
        {"enlarge mirrored", 100, 40, 257, 30, 256, 0, -257, 30, 0, 0, 100, 40},
        {"reduce mirrored", 280, 50, 93, 17, 0, 0, 93, 17, 279, 0, -280, 50},
        {"just above one", 257, 9, 263, 9, 0, 0, 263, 9, 0, 0, 257, 9},
        {"just below one", 263, 9, 257, 9, 0, 0, 257, 9, 0, 0, 263, 9},
        {"up to the last column", 200, 8, 257, 8, 0, 0, 257, 8, 190, 0, 10, 8},
        {"cut on both sides", 300, 20, 211, 20, -45, 0, 301, 20, 13, 0, 280, 20},
    };
    for (const Case& c : cases) {
        const TBitmap src = MakeProbe(c.srcW, c.srcH, 2);
        TBitmap dst = Filled(c.dstW, c.dstH);
        TBitmap want = dst;
        ReferenceStretch(want, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh);
        StretchBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh);
        ASSERT_TRUE(SameBitmap(dst, want)) << c.what;
    }
    // Onto itself through the set-aside copy: pixelate's enlargement.
    TBitmap bmp = MakeProbe(257, 40);
    const TBitmap before = bmp;
    TBitmap want = bmp;
    ReferenceStretch(want, -200, -30, 657, 100, before, 100, 15, 57, 10);
    StretchBlt(bmp, -200, -30, 657, 100, bmp, 100, 15, 57, 10);
    EXPECT_TRUE(SameBitmap(bmp, want)) << "pixelate onto itself";
}

VG_AT_EVERY_VECTOR_WIDTH(Stretching);

TEST(StretchBlt, SqueezesOntoItselfKeepWholeColumnsInOrder)
{
    // The push-and-squeeze steps: the whole old frame into the far band.
    const int W = 40, H = 24;
    // X takes 0, 3, .. 39, so the band shrinks from the whole picture to a single column, or a
    // single row in the vertical cases.
    for (int X = 0; X <= W; X += 3) {
        struct Case { int x, y, w, h; } cases[] = {
            {X, 0, W - X, H}, {0, 0, W - X, H},                                  // right, left
            {0, X * H / W, W, H - X * H / W}, {0, 0, W, H - X * H / W},          // down, up
        };
        for (const Case& c : cases) {
            TBitmap bmp = MakeProbe(W, H);
            const TBitmap before = bmp;
            TBitmap want = bmp;
            ReferenceStretch(want, c.x, c.y, c.w, c.h, before, 0, 0, W, H);
            StretchBlt(bmp, c.x, c.y, c.w, c.h, bmp, 0, 0, W, H);
            ASSERT_TRUE(SameBitmap(bmp, want)) << "X " << X << " band " << c.x << "," << c.y;
            // Every squeezed pixel comes from its own row (column), in order.
            for (int y = c.y; y < c.y + c.h && c.w > 0; ++y)
                for (int x = c.x + 1; x < c.x + c.w; ++x) {
                    const auto a = DecodeProbe(bmp.Pixel(x - 1, y)), b = DecodeProbe(bmp.Pixel(x, y));
                    ASSERT_LE(a.x, b.x);
                    ASSERT_EQ(a.y, b.y);
                }
        }
    }
    // The worked frame: 400 x 300 squeezed right by 100 keeps the first and
    // last column of the old frame at the band's ends.
    TBitmap frame = MakeProbe(400, 300);
    // The first band pixel takes 1 * 400 / 600 = 0 and the last takes 599 * 400 / 600 = 399.
    // Column 99 lies outside the band and keeps its old pixel.
    StretchBlt(frame, 100, 0, 300, 300, frame, 0, 0, 400, 300);
    EXPECT_EQ(DecodeProbe(frame.Pixel(100, 7)).x, 0);
    EXPECT_EQ(DecodeProbe(frame.Pixel(399, 7)).x, 399);
    EXPECT_EQ(DecodeProbe(frame.Pixel(99, 7)).x, 99);  // the near band is step 2's
}

TEST(StretchBlt, OntoItselfAllocatesNothingOnceWarm)
{
    TBitmap bmp = MakeProbe(200, 150);
    // Covers shrinking along each axis, enlarging, a plain move and a clipped move, all with the
    // bitmap as its own source.
    const auto frame = [&] {
        StretchBlt(bmp, 50, 0, 150, 150, bmp, 0, 0, 200, 150);       // squeeze right
        StretchBlt(bmp, 0, 0, 200, 100, bmp, 0, 0, 200, 150);        // squeeze up
        StretchBlt(bmp, -98, -73, 396, 296, bmp, 49, 37, 102, 76);   // pixelate
        BitBlt(bmp, 7, 3, 190, 140, bmp, 0, 0);
        const HRGN clip = CreateRectRgn(10, 10, 120, 90);
        BitBltClipped(bmp, 3, 5, 200, 150, bmp, 0, 0, clip.get());
    };
    // An uncounted first run lets any scratch space that is kept between calls grow to its full
    // size.
    frame();
    t_allocatedBytes = 0;
    t_countAllocations = true;
    frame();
    // Counting stops before the check, so that the test framework's own allocations stay out of
    // the total.
    t_countAllocations = false;
    // Only the clip region's own few bytes; never a bitmap-sized buffer.
    EXPECT_LT(t_allocatedBytes, 256u);
}

// A null region means no clipping, while a region that exists but is empty lets nothing through.
// The two must not be confused.
TEST(BitBltClipped, NullClipCopiesAllAndEmptyClipNothing)
{
    const TBitmap picture = MakeProbe(16, 12, 3);
    TBitmap display = Filled(16, 12);
    CopyThroughRegion(display, picture, HRGN());
    EXPECT_EQ(display, picture);

    TBitmap untouched = Filled(16, 12);
    CopyThroughRegion(untouched, picture, CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(untouched, Filled(16, 12));
    // Three points on one line enclose no area, so this polygon gives an empty region by another
    // route than the empty rectangle.
    const TPoint line[3]{{0, 0}, {8, 8}, {16, 16}};
    CopyThroughRegion(untouched, picture, CreatePolygonRgn(line, 3));
    EXPECT_EQ(untouched, Filled(16, 12));
}

TEST(BitBltClipped, OntoItselfReadsTheWholeSourceFirstInEveryDirection)
{
    // A checkerboard clip: many spans per row and many bands, so a move in
    // any direction reads pixels that other spans of the same copy write.
    std::vector<TRect> cells;
    // Cells are one pixel wide and two rows tall. The start column alternates between 0 and 1 from
    // band to band, which makes ten bands of 13 separate spans.
    for (int y = 0; y < 20; y += 2)
        for (int x = (y / 2) % 2; x < 26; x += 2)
            cells.push_back({x, y, x + 1, y + 2});
    const TRegion clip = TRegion::FromRects(cells.data(), cells.size());
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            TBitmap bmp = MakeProbe(26, 20);
            const TBitmap before = bmp;
            TBitmap want = bmp;
            // The clip stays in place while the block moves. The target starts at 0 .. 8 on each
            // axis and ends at most at 26 x 20, so only the clip cuts it, not the bitmap's edges.
            ReferenceBlt(want, 4 + dx, 4 + dy, 18, 12, before, 4, 4, &clip);
            BitBltClipped(bmp, 4 + dx, 4 + dy, 18, 12, bmp, 4, 4, &clip);
            ASSERT_TRUE(SameBitmap(bmp, want)) << "move by " << dx << ", " << dy;
        }
}

// Since want starts as a copy of dst, the comparison covers both halves of the rule: pixels inside
// the clip are copied and pixels outside keep their value.
TEST(BitBltClipped, OnlyPixelsInsideTheClipChange)
{
    std::mt19937 gen(23);
    std::uniform_int_distribution<int> coord(-8, 30), pos(-10, 10), dims(1, 24);
    for (int round = 0; round < 600; ++round) {
        const bool same = round % 2 == 0;
        TBitmap src = MakeProbe(dims(gen), dims(gen), 1);
        TBitmap dst = same ? src : Filled(dims(gen), dims(gen));
        std::vector<TRect> rects;
        // The six rectangles may overlap one another and reach past the bitmap, so the region has
        // to merge them and the copy has to cut it.
        for (int i = 0; i < 6; ++i) {
            const int l = coord(gen), t = coord(gen);
            rects.push_back({l, t, l + dims(gen), t + dims(gen)});
        }
        const TRegion clip = TRegion::FromRects(rects.data(), rects.size());
        const int x = pos(gen), y = pos(gen), sx = pos(gen), sy = pos(gen);
        TBitmap want = dst;
        const TBitmap before = src;
        ReferenceBlt(want, x, y, 30, 30, before, sx, sy, &clip);
        // A 30 x 30 transfer is larger than any bitmap drawn here, at most 24 x 24, so the bitmap
        // edges limit it as well as the clip.
        BitBltClipped(dst, x, y, 30, 30, same ? dst : src, sx, sy, &clip);
        ASSERT_TRUE(SameBitmap(dst, want)) << "round " << round << " offset " << x - sx << "," << y - sy;
    }
}
