// Timings of the region builders and block transfers on the sizes the
// transitions reach: 10^5-rectangle shred lists of elongated pictures,
// thousands of small shapes united into one clip, the random shred and
// speckle regions of a full-HD frame, full-frame stretches of a bitmap onto
// itself. Prints milliseconds per call.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "picture_show/transitions/shred_region.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "platform/region.h"

namespace {

template <class F>
double MillisPerCall(int calls, F f)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        f();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

void Report(const char* what, double ms, std::size_t rects)
{
    std::printf("%-58s %9.3f ms  (%zu rects)\n", what, ms, rects);
}

}  // namespace

int main()
{
    std::mt19937 gen(1);

    // Column shreds of a 100000 x 100 picture: one-pixel strips from the
    // bottom with jittered heights.
    {
        std::uniform_int_distribution<int> jitter(-10, 9);
        std::vector<TRect> strips;
        for (int o = 0; o < 100000; ++o)
            strips.push_back({o, 100 - (50 + jitter(gen)), o + 1, 100});
        std::size_t n = 0;
        const double ms = MillisPerCall(5, [&] { n = TRegion::FromRects(strips.data(), strips.size()).Rects().size(); });
        Report("FromRects: 10^5 column shreds", ms, n);
    }
    // Overlapping tall rectangles, every one starting on its own row: many
    // bands crossed by many rectangles, few runs each.
    {
        std::vector<TRect> rects;
        for (int i = 0; i < 100000; ++i)
            rects.push_back({i % 977, i, i % 977 + 50000, i + 100000});
        std::size_t n = 0;
        const double ms = MillisPerCall(3, [&] { n = TRegion::FromRects(rects.data(), rects.size()).Rects().size(); });
        Report("FromRects: 10^5 staggered overlapping rectangles", ms, n);
    }
    // A frame of a rectangle list collector: 1000 random rectangles.
    {
        std::uniform_int_distribution<int> coord(0, 1900), size(1, 40);
        std::vector<TRect> rects;
        for (int i = 0; i < 1000; ++i) {
            const int l = coord(gen), t = coord(gen) / 2;
            rects.push_back({l, t, l + size(gen), t + size(gen)});
        }
        std::size_t n = 0;
        const double ms = MillisPerCall(200, [&] { n = TRegion::FromRects(rects.data(), rects.size()).Rects().size(); });
        Report("FromRects: 1000 random rectangles", ms, n);
    }
    // Circular shreds of a 1920 x 1080 frame at three quarters: united one
    // by one as the shape styles do, and in one sweep.
    {
        const int n = 1080 / 10 + 1, r = 3 * n * 75 / 200;
        std::vector<HRGN> circles;
        for (int x0 = 0; x0 < 1920; x0 += 2 * n)
            for (int y0 = 0; y0 < 1080; y0 += 2 * n)
                circles.push_back(CreateEllipticRgn(x0 + n - r, y0 + n - r, x0 + n + r, y0 + n + r));
        std::vector<TRegion> shapes;
        for (const HRGN& c : circles)
            shapes.push_back(*c);
        std::size_t count = 0;
        const double oneByOne = MillisPerCall(20, [&] {
            HRGN result = std::make_unique<TRegion>(*circles[0]);
            for (std::size_t i = 1; i < circles.size(); ++i)
                CombineRgn(result, result, circles[i], RGN_OR);
            count = result->Rects().size();
        });
        Report("CombineRgn OR one by one: circular shreds 1920x1080", oneByOne, count);
        const double sweep = MillisPerCall(20, [&] { count = UnionOfRegions(shapes).Rects().size(); });
        Report("UnionOfRegions: the same circles", sweep, count);
        const double make = MillisPerCall(20, [&] {
            for (int x0 = 0; x0 < 1920; x0 += 2 * n)
                for (int y0 = 0; y0 < 1080; y0 += 2 * n)
                    count += CreateEllipticRgn(x0 + n - r, y0 + n - r, x0 + n + r, y0 + n + r)->Rects().size();
        });
        Report("CreateEllipticRgn: all circles of that frame", make, circles.size());
    }
    // Diamonds of an elongated 20000 x 200 picture, united one by one.
    {
        const int n = 200 / 10 + 1, b = n * 75 / 50;
        std::vector<TRegion> shapes;
        for (int x0 = 0; x0 < 20000; x0 += 2 * n)
            for (int y0 = 0; y0 < 200; y0 += 2 * n) {
                const int cx = x0 + n, cy = y0 + n;
                const TPoint pts[4]{{cx - b, cy}, {cx, cy - b}, {cx + b, cy}, {cx, cy + b}};
                shapes.push_back(*CreatePolygonRgn(pts, 4));
            }
        std::size_t count = 0;
        const double oneByOne = MillisPerCall(3, [&] {
            TRegion result;
            for (const TRegion& s : shapes)
                result = CombineRegions(result, s, RGN_OR);
            count = result.Rects().size();
        });
        Report("CombineRegions OR one by one: diamonds 20000x200", oneByOne, count);
        const double sweep = MillisPerCall(3, [&] { count = UnionOfRegions(shapes).Rects().size(); });
        Report("UnionOfRegions: the same diamonds", sweep, count);
    }

    // The random regions made anew every frame: uneven shreds from the
    // centre (rows and columns) and speckles from the bottom, at 1920 x 1080,
    // over the 25 frames of a default transition.
    {
        std::size_t count = 0;
        auto overFrames = [&](auto build) {
            const double ms = MillisPerCall(40, [&] {
                count = 0;
                for (int progress = 4; progress <= 100; progress += 4)
                    count += build(ComputeExtents(1920, 1080, progress))->Rects().size();
            });
            count /= 25;  // rectangles in an average frame's region
            return ms / 25;
        };
        const double shreds = overFrames([](const TExtents& e) { return CreateShredRgn(e.X, e.Y, 1920, 1080, 3, 3); });
        Report("CreateShredRgn: from centre, 1920x1080, per frame", shreds, count);
        const double speckles =
            overFrames([](const TExtents& e) { return CreateSpeckleRgn(e.X, e.Y, 1920, 1080, 0, 1); });
        Report("CreateSpeckleRgn: from bottom, 1920x1080, per frame", speckles, count);
    }

    // Block transfers on a 1920 x 1080 frame.
    TBitmap frame(1920, 1080), picture(1920, 1080);
    for (std::size_t i = 0; i < frame.PixelCount(); ++i) {
        frame.Bits()[i] = static_cast<TColorRef>(gen());
        picture.Bits()[i] = static_cast<TColorRef>(gen());
    }
    Report("StretchBlt onto itself: squeeze right by 480",
           MillisPerCall(50, [&] { StretchBlt(frame, 480, 0, 1440, 1080, frame, 0, 0, 1920, 1080); }), 0);
    Report("StretchBlt onto itself: squeeze down by 270",
           MillisPerCall(50, [&] { StretchBlt(frame, 0, 270, 1920, 810, frame, 0, 0, 1920, 1080); }), 0);
    Report("StretchBlt onto itself: pixelate at 10 (large centre)",
           MillisPerCall(50, [&] { StretchBlt(frame, -640, -360, 3200, 1800, frame, 320, 180, 1280, 720); }), 0);
    Report("StretchBlt onto itself: pixelate at 50 (8 x 6 centre)",
           MillisPerCall(50, [&] { StretchBlt(frame, -1880, -1058, 5680, 3196, frame, 940, 529, 40, 22); }), 0);
    Report("BitBlt onto itself: push right by 480",
           MillisPerCall(50, [&] { BitBlt(frame, 480, 0, 1440, 1080, frame, 0, 0); }), 0);
    {
        const HRGN clip = CreateEllipticRgn(0, 0, 1920, 1080);
        Report("CopyThroughRegion: full-frame ellipse",
               MillisPerCall(50, [&] { CopyThroughRegion(frame, picture, clip); }), clip->Rects().size());
    }
    return 0;
}
