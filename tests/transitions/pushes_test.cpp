// The pushes: where every Display pixel of a frame comes from, read back
// through probe pictures (old frame tag 1, new picture tag 2).
#include <gtest/gtest.h>

#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "tests/support/test_support.h"

using testing_support::DecodeProbe;
using testing_support::MakeProbe;

namespace {

struct Push {
    int style;
    bool horizontal, squeeze, forward;  // forward: right or down
};

const Push kPushes[] = {
    {128, true, false, true},  {129, true, false, false}, {130, true, true, true},  {131, true, true, false},
    {132, false, false, true}, {133, false, false, false}, {134, false, true, true}, {135, false, true, false},
};

TBitmap PushFrame(int style, int w, int h, int x, int y, int progress = 50)
{
    TBitmap display = MakeProbe(w, h, 1);
    const TBitmap picture = MakeProbe(w, h, 2);
    Effects()[style].Proc(display, picture, w, h, x, y, progress);
    return display;
}

// Checks one frame against the family's rule: the entering band is
// Picture's leading strip unscaled; a plain push shows the kept part of the
// old frame moved by e; a squeeze shows old pixels of the same line across
// the motion, in order, the first and last old columns (rows) among them.
void CheckFrame(const Push& p, int w, int h, int e)
{
    const TBitmap frame = p.horizontal ? PushFrame(p.style, w, h, e, 0) : PushFrame(p.style, w, h, 0, e);
    const int n = p.horizontal ? w : h;
    for (int across = 0; across < (p.horizontal ? h : w); ++across) {
        int previous = -1;
        for (int along = 0; along < n; ++along) {
            const int x = p.horizontal ? along : across, y = p.horizontal ? across : along;
            const auto o = DecodeProbe(frame.Pixel(x, y));
            const int from = p.horizontal ? o.x : o.y, fromAcross = p.horizontal ? o.y : o.x;
            const bool entering = p.forward ? along < e : along >= n - e;
            SCOPED_TRACE(::testing::Message() << "style " << p.style << " e " << e << " at " << x << "," << y);
            ASSERT_TRUE(o.isProbe);
            ASSERT_EQ(fromAcross, across);
            if (entering) {
                ASSERT_EQ(o.tag, 2u);
                ASSERT_EQ(from, p.forward ? along + n - e : along - (n - e));
                continue;
            }
            ASSERT_EQ(o.tag, 1u);
            if (!p.squeeze) {
                ASSERT_EQ(from, p.forward ? along - e : along + e);
                continue;
            }
            ASSERT_GT(from, previous);  // kept in order, whole pixels dropped
            previous = from;
        }
        if (p.squeeze && e < n) {
            // The band holds n - e of the n old columns (rows).
            ASSERT_LT(previous, n);
        }
    }
}

}  // namespace

TEST(Pushes, TheWorkedFrameOf400By300AtProgress25)
{
    const TExtents e = ComputeExtents(400, 300, 25);
    ASSERT_EQ(e.X, 100);
    ASSERT_EQ(e.Y, 75);
    const TBitmap right = PushFrame(128, 400, 300, e.X, e.Y, 25);
    const TBitmap squeeze = PushFrame(130, 400, 300, e.X, e.Y, 25);
    const TBitmap down = PushFrame(132, 400, 300, e.X, e.Y, 25);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; ++x) {
            const auto r = DecodeProbe(right.Pixel(x, y));
            if (x < 100) {
                ASSERT_TRUE(r.tag == 2 && r.x == x + 300 && r.y == y) << x << "," << y;
                ASSERT_EQ(squeeze.Pixel(x, y), right.Pixel(x, y));
            } else {
                ASSERT_TRUE(r.tag == 1 && r.x == x - 100 && r.y == y) << x << "," << y;
                ASSERT_EQ(DecodeProbe(squeeze.Pixel(x, y)).tag, 1u);
            }
            const auto d = DecodeProbe(down.Pixel(x, y));
            if (y < 75)
                ASSERT_TRUE(d.tag == 2 && d.x == x && d.y == y + 225) << x << "," << y;
            else
                ASSERT_TRUE(d.tag == 1 && d.x == x && d.y == y - 75) << x << "," << y;
        }
    // All 400 old columns squeezed into 300: the first and the last survive.
    EXPECT_EQ(DecodeProbe(squeeze.Pixel(100, 0)).x, 0);
    EXPECT_EQ(DecodeProbe(squeeze.Pixel(399, 0)).x, 399);
}

TEST(Pushes, EveryMemberAtEveryDistanceOverlappingOrNot)
{
    const int w = 23, h = 17;
    for (const Push& p : kPushes)
        for (int e = 0; e <= (p.horizontal ? w : h); ++e)
            CheckFrame(p, w, h, e);
}

TEST(Pushes, TheEndsAreTheOldFrameAndThePicture)
{
    const TBitmap old = MakeProbe(31, 20, 1), picture = MakeProbe(31, 20, 2);
    for (const Push& p : kPushes) {
        EXPECT_TRUE(PushFrame(p.style, 31, 20, 0, 0) == old) << "style " << p.style;
        EXPECT_TRUE(PushFrame(p.style, 31, 20, 31, 20) == picture) << "style " << p.style;
    }
}

TEST(Pushes, AFrameDependsOnlyOnItsOwnExtent)
{
    for (const Push& p : kPushes) {
        const TBitmap one = p.horizontal ? PushFrame(p.style, 40, 30, 13, 2, 10) : PushFrame(p.style, 40, 30, 2, 13, 10);
        const TBitmap other = p.horizontal ? PushFrame(p.style, 40, 30, 13, 25, 90) : PushFrame(p.style, 40, 30, 33, 13, 90);
        EXPECT_TRUE(one == other) << "style " << p.style;
    }
}
