// Random rectangle lists, polygons, ellipses, rounded rectangles and strip
// sets, combined at random; every result is checked against a pixel-by-pixel
// evaluation of the same operations on a small window, and must be in
// canonical band form. A strip set's region must also equal the region of
// one rectangle per interval.

#include <cstdlib>
#include <memory>
#include <vector>

#include "picture_show/transitions/complex_region.h"
#include "platform/blit.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Shapes may reach past this window, from -20 to 60 and beyond; the pixel comparison misses what
// lies outside, while CheckCanonical reads the whole rectangle list.
constexpr int kWindow = 48;  // pixels checked: [-8, 40) on both axes
constexpr int kOrigin = -8;

// Comparing each rectangle with the one before it is enough, because the list has to be sorted by
// band and then from left to right. Two rectangles of one band with Right 5 and Left 5 abort: they
// touch and belong together as one.
void CheckCanonical(const TRegion& r)
{
    const auto& rects = r.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].IsEmpty())
            std::abort();
        if (i == 0)
            continue;
        const TRect& a = rects[i - 1];
        const TRect& b = rects[i];
        if (a.Top == b.Top) {
            if (a.Bottom != b.Bottom || a.Right >= b.Left)
                std::abort();  // same band: sorted, neither overlapping nor touching
        } else if (b.Top < a.Bottom) {
            // A Top that goes backwards ends here too, since a is not empty: b.Top < a.Top <
            // a.Bottom. Bands that just touch pass.
            std::abort();  // bands overlap
        }
    }
}

// Rows and columns of strips with random stacking and intervals.
HRGN RandomStrips(FuzzInput& in)
{
    TStripSet sets[2];
    TComplexRegion plain;
    for (int axis = 0; axis < 2; ++axis) {
        TStripSet& set = sets[axis];
        set.Reset(in.Range(1, 9), in.Range(1, 20));
        const int strips = in.Range(0, 70);
        for (int k = 0; k < strips; ++k) {
            const int pieces = in.Range(0, 3);
            for (int i = 0; i < pieces; ++i) {
                const int from = in.Range(-20, 60), to = in.Range(-20, 60);
                set.Add(from, to);
                // With pitch 5 and thickness 3, strip 2 runs from 10 to 13. A thickness above the
                // pitch makes neighbouring strips overlap.
                const int across = k * set.pitch;
                if (axis == 0)
                    plain.AddRect(from, across, to, across + set.thickness);
                else
                    plain.AddRect(across, from, across + set.thickness, to);
            }
            // Called for a strip without intervals too, so that the set's strip count keeps step
            // with k.
            set.EndStrip();
        }
    }
    HRGN region = std::make_unique<TRegion>(StripRegion(sets[0], sets[1]));
    const HRGN expected = plain.CreateRegion();
    // CreateRegion may give null, while region is never null here; so null on one side has to
    // match an empty region on the other.
    if (expected ? *region != *expected : !region->IsEmpty())
        std::abort();
    return region;
}

// The result may be null, so callers test it. Once the input has run out, reads give the low end
// of their range: kind 0 with n 0, a list without rectangles.
HRGN RandomShape(FuzzInput& in)
{
    const int kind = in.Range(0, 5);
    auto c = [&] { return in.Range(-20, 60); };
    switch (kind) {
    case 0: {
        TComplexRegion list;
        const int n = in.Range(0, 12);
        for (int i = 0; i < n; ++i)
            list.AddRect(c(), c(), c(), c());
        return list.CreateRegion();
    }
    case 1: {
        std::vector<TPoint> pts(static_cast<std::size_t>(in.Range(0, 9)));
        for (TPoint& p : pts)
            p = {c(), c()};
        return CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), in.Range(0, 1) ? WINDING : ALTERNATE);
    }
    case 2: return CreateEllipticRgn(c(), c(), c(), c());
    case 3: return CreateRoundRectRgn(c(), c(), c(), c(), in.Range(-5, 90), in.Range(-5, 90));
    case 4: return RandomStrips(in);
    default: return CreateRectRgn(c(), c(), c(), c());
    }
}

// The reference for one pixel: a is the result so far, b the new shape. The order counts for
// RGN_DIFF, which keeps a without b.
bool Apply(bool a, bool b, TCombineMode m)
{
    switch (m) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    // Counted before the inner block, whose end lets go of acc; at the comparison below no local
    // region is alive.
    const long liveBefore = TRegion::LiveCount();
    {
        HRGN acc = RandomShape(in);
        std::vector<std::uint8_t> expect(kWindow * kWindow, 0);
        if (acc) {
            CheckCanonical(*acc);
            // Pixel (0, 0) lies at x = 8, y = 8 of the window, so at index 8 * 48 + 8 = 392.
            for (int y = 0; y < kWindow; ++y)
                for (int x = 0; x < kWindow; ++x)
                    expect[y * kWindow + x] = acc->Contains(x + kOrigin, y + kOrigin);
        }
        const int steps = in.Range(0, 6);
        for (int s = 0; s < steps && acc; ++s) {
            HRGN next = RandomShape(in);
            const TCombineMode mode = static_cast<TCombineMode>(in.Range(1, 4));
            if (!next)
                continue;
            CheckCanonical(*next);
            for (int y = 0; y < kWindow; ++y)
                for (int x = 0; x < kWindow; ++x)
                    expect[y * kWindow + x] =
                        Apply(expect[y * kWindow + x], next->Contains(x + kOrigin, y + kOrigin), mode);
            // acc is both target and first source, so combining in place is tested as well.
            CombineRgn(acc, acc, next, mode);
            CheckCanonical(*acc);
        }
        if (acc) {
            for (int y = 0; y < kWindow; ++y)
                for (int x = 0; x < kWindow; ++x)
                    if (acc->Contains(x + kOrigin, y + kOrigin) != static_cast<bool>(expect[y * kWindow + x]))
                        std::abort();
            // Clip and copy must stay inside the bitmap whatever the region.
            TBitmap display(31, 17), picture(31, 17, 0xFF00FF00u);
            CopyThroughRegion(display, picture, acc);
        }
    }
    if (TRegion::LiveCount() != liveBefore)
        std::abort();
    return 0;
}
