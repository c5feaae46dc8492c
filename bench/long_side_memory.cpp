// Peak memory of every style's frames on pictures with one very long side.
//
//   long_side_memory [--sizes WxH,...] [--styles LIST] [--frames F] [--cap-mb M] [--picture FILE]
//
// For each size (default 65535 x 762 and 762 x 65535, the longest sides the
// loader takes within its pixel limit) and each style, a child process
// holds the transition's three bitmaps (old image, new image, frame) and
// composes F frames at progress spread over 1..99, as the control's engine
// does. The child's peak resident memory (VmHWM, counted from the fork) is
// compared with the budget: three frame bitmaps and 100 MB. Each child runs
// under an address-space cap (default 4096 MB) so that a style that would
// take far more fails there instead of taking the machine; such a style
// counts as over.
//
// --picture FILE takes the size from a picture file loaded through the
// platform loader instead, and shows its refusal when the loader refuses it.
//
// Prints one line per style and size and a summary per size; the exit
// status is 3 when any style is over its budget.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_args.h"
#include "bench/frame_composer.h"
#include "bench/process_memory.h"
#include "platform/picture_loader.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;

// What one child reports back through its pipe.
struct TStyleResult {
    double peakMb = 0;
    double slowestFrameMs = 0;
    bool outOfMemory = false;
};

// Runs in the child: the three bitmaps, then the frames.
TStyleResult MeasureStyle(TSize size, int style, int frames)
{
    TStyleResult result;
    ResetPeak();
    try {
        TBitmap oldImage(size.W, size.H, 0xFF000000u);
        TBitmap newImage(size.W, size.H, 0xFF2080C0u);
        TBitmap frame(size.W, size.H, 0xFF000000u);
        for (int f = 1; f <= frames; ++f) {
            const int progress = std::max(1, f * 99 / frames);
            const auto start = std::chrono::steady_clock::now();
            ComposeFrame(frame, oldImage, newImage, style, progress);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            result.slowestFrameMs = std::max(result.slowestFrameMs, took.count());
        }
    } catch (const std::bad_alloc&) {
        result.outOfMemory = true;
    }
    result.peakMb = StatusKb("VmHWM") / 1024.0;
    return result;
}

// Forks a child for one style, so that every peak starts from the same
// small process and no style inherits another's freed heap.
bool RunStyle(TSize size, int style, int frames, long capMb, TStyleResult& result)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(fds[0]);
        const rlimit cap{static_cast<rlim_t>(capMb) << 20, static_cast<rlim_t>(capMb) << 20};
        setrlimit(RLIMIT_AS, &cap);
        const TStyleResult r = MeasureStyle(size, style, frames);
        const ssize_t wrote = write(fds[1], &r, sizeof r);
        _exit(wrote == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    const ssize_t got = read(fds[0], &result, sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof result)) {
        // Killed (an allocation that aborted, the kernel's OOM killer):
        // nothing came back, which is as over as it gets.
        result = TStyleResult{};
        result.outOfMemory = true;
    }
    return true;
}

// One size over the styles; returns how many are over the budget.
int MeasureSize(TSize size, const std::vector<int>& styles, int frames, long capMb)
{
    const double bitmapMb = 4.0 * size.W * size.H / kMb;
    const double budgetMb = 3 * bitmapMb + 100;
    std::printf("%dx%d: one bitmap %.1f MB, budget %.1f MB (3 frame bitmaps + 100 MB), cap %ld MB, %d frames\n",
                size.W, size.H, bitmapMb, budgetMb, capMb, frames);
    int over = 0, worstStyle = 0;
    double worstPeak = 0;
    for (int style : styles) {
        TStyleResult r;
        if (!RunStyle(size, style, frames, capMb, r)) {
            std::perror("fork");
            return static_cast<int>(styles.size());
        }
        const bool isOver = r.outOfMemory || r.peakMb > budgetMb;
        over += isOver;
        if (r.outOfMemory || r.peakMb > worstPeak) {
            worstPeak = r.outOfMemory ? static_cast<double>(capMb) : r.peakMb;
            worstStyle = style;
        }
        if (r.outOfMemory)
            std::printf("  style %3d %-40s out of memory under the %ld MB cap: over\n", style, Effects()[style].Name,
                        capMb);
        else
            std::printf("  style %3d %-40s peak %7.1f MB, slowest frame %8.1f ms%s\n", style, Effects()[style].Name,
                        r.peakMb, r.slowestFrameMs, isOver ? "  OVER" : "");
        std::fflush(stdout);
    }
    std::printf("%dx%d: worst peak %.1f MB (style %d), budget %.1f MB, %d style(s) over\n", size.W, size.H, worstPeak,
                worstStyle, budgetMb, over);
    return over;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<TSize> sizes;
    std::vector<int> styles;
    int frames = 8, capMb = 4096;
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sizes" && hasValue && ParseSizes(argv[i + 1], sizes)) {
        } else if (arg == "--styles" && hasValue && ParseStyleList(argv[i + 1], styles)) {
        } else if (arg == "--frames" && hasValue && ParseNumberOption("--frames", argv[i + 1], 1, 99, frames)) {
        } else if (arg == "--cap-mb" && hasValue && ParseNumberOption("--cap-mb", argv[i + 1], 256, 1 << 20, capMb)) {
        } else if (arg == "--picture" && hasValue) {
            picture = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: long_side_memory [--sizes WxH,...] [--styles LIST] [--frames F] "
                                 "[--cap-mb M] [--picture FILE]\n");
            return 2;
        }
        ++i;
    }
    if (styles.empty())
        ParseStyleList("1-171", styles);
    if (!picture.empty()) {
        try {
            const TBitmap loaded = LoadPictureFile(picture);
            std::printf("%s loaded: %d x %d\n", picture.c_str(), loaded.Width(), loaded.Height());
            sizes = {{loaded.Width(), loaded.Height()}};
        } catch (const std::exception& e) {
            std::printf("refused: %s\n", e.what());
            return 0;
        }
    }
    if (sizes.empty())
        sizes = {{65535, 762}, {762, 65535}};
    int over = 0;
    for (TSize size : sizes)
        over += MeasureSize(size, styles, frames, capMb);
    return over ? 3 : 0;
}
