// Frame cost of every transition style against the cost of copying a frame.
//
//   transition_bench [--size WxH] [--styles LIST] [--frames N] [--repeat R]
//                    [--threads T] [--old A --new B]
//
// With --old and --new the two pictures come from files (the old one scaled
// to the new one's size), else photo-like pictures of --size are made.
// LIST is like 1-57,118,168. Each style composes the frames of a default
// transition (progress 100/N, 2*100/N, ... 100) as the engine does, R times
// over; a frame's time is the fastest of its R compositions (the machine is
// shared, and the others only add noise), and a style's time is the median
// over its frames. The bound is a plain memcpy of one frame on one thread,
// timed the same way (N x R copies). T is the number of threads a big block
// transfer may use (1: everything on the calling thread); by default the
// platform's own choice.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bench/bench_args.h"
#include "bench/bench_stats.h"
#include "bench/frame_composer.h"
#include "bench/photo_pair.h"
#include "platform/blit.h"
#include "platform/picture_loader.h"
#include "platform/row_slices.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median over `frames` of the fastest of `repeat` runs of step(frame).
template <class Step>
double MedianOfFastest(int frames, int repeat, Step step)
{
    std::vector<double> fastest(static_cast<std::size_t>(frames), std::numeric_limits<double>::max());
    for (int r = 0; r < repeat; ++r)
        for (int f = 1; f <= frames; ++f) {
            const auto t0 = Clock::now();
            step(f);
            const auto t1 = Clock::now();
            double& best = fastest[static_cast<std::size_t>(f - 1)];
            best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    return Median(fastest);
}

}  // namespace

int main(int argc, char** argv)
{
    int w = 1920, h = 1080, frames = 25, repeat = 3, threads = 0;
    std::vector<int> styles;
    std::string oldPath, newPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (!ParseSizeOption(argv[++i], w, h))
                return 2;
        } else if (arg == "--styles" && i + 1 < argc) {
            if (!ParseStylesOption(argv[++i], styles))
                return 2;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseNumberOption("--frames", argv[++i], 1, 100, frames))
                return 2;
        } else if (arg == "--repeat" && i + 1 < argc) {
            if (!ParseNumberOption("--repeat", argv[++i], 1, 1000, repeat))
                return 2;
        } else if (arg == "--threads" && i + 1 < argc) {
            if (!ParseNumberOption("--threads", argv[++i], 1, kMaxRasterThreads, threads))
                return 2;
        } else if (arg == "--old" && i + 1 < argc) {
            oldPath = argv[++i];
        } else if (arg == "--new" && i + 1 < argc) {
            newPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: transition_bench [--size WxH] [--styles LIST] [--frames N] [--repeat R] "
                                 "[--threads T] [--old A --new B]\n");
            return 2;
        }
    }
    if (styles.empty())
        for (int s = 1; s <= kStyleCount; ++s)
            styles.push_back(s);
    SetRasterThreads(threads);

    TBitmap oldImage, newImage;
    if (!oldPath.empty() || !newPath.empty()) {
        try {
            const TBitmap loadedOld = LoadPictureFile(oldPath);
            newImage = LoadPictureFile(newPath);
            w = newImage.Width();
            h = newImage.Height();
            oldImage.SetSize(w, h);
            StretchBlt(oldImage, 0, 0, w, h, loadedOld, 0, 0, loadedOld.Width(), loadedOld.Height());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    } else {
        oldImage = MakePhotoLike(w, h, 0);
        newImage = MakePhotoLike(w, h, 1);
    }
    TBitmap frame(w, h);
    const double bound = MedianOfFastest(frames, repeat, [&](int) {
        std::memcpy(frame.Bits(), oldImage.Bits(), oldImage.ByteCount());
    });
    std::printf("size %dx%d, %d frames, best of %d, %d thread(s), frame copy %.3f ms\n", w, h, frames, repeat,
                RasterThreads(), bound);

    std::vector<double> ratios;
    double worst = 0;
    int worstStyle = 0;
    for (int style : styles) {
        const double ms = MedianOfFastest(frames, repeat, [&](int f) {
            ComposeFrame(frame, oldImage, newImage, style, (f * 100) / frames);
        });
        const double ratio = bound > 0 ? ms / bound : 0;
        ratios.push_back(ratio);
        if (ratio > worst) {
            worst = ratio;
            worstStyle = style;
        }
        std::printf("%3d  %-58s %9.3f ms  %6.2fx\n", style, Effects()[style].Name, ms, ratio);
        std::fflush(stdout);
    }
    std::printf("worst ratio %.2f (style %d), median ratio %.2f\n", worst, worstStyle, Median(ratios));
    return 0;
}
