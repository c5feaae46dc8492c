// One digest per style over the frames it composes on a set of sizes and
// progress values, so that a speed-up can be shown to leave every pixel as
// it was: run it before and after a change and compare the outputs.
//
//   frame_digest [--styles LIST] [--sizes WxH,WxH,...] [--step N] [--threads N]
//
// Frames are composed as the engine does (bench/frame_composer.h) on the
// photo-like pair. Every style starts from shared seed 0, so the styles that
// draw from the shared generator make the same draws in every run. With
// --threads N, N threads then compose the same frames at once (each with its
// own bitmaps) and must all arrive at the same digests: concurrent composers
// must not disturb each other's frames. The exit status is 1 when one did.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_args.h"
#include "bench/frame_composer.h"
#include "bench/photo_pair.h"
#include "platform/random.h"

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

std::uint64_t DigestOf(const TBitmap& b)
{
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    const TColorRef* p = b.Bits();
    const std::size_t n = b.PixelCount();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 4; ++k)
            lanes[k] = (lanes[k] ^ (std::uint64_t(p[i + 2 * k]) << 32 | p[i + 2 * k + 1])) * 0x9E3779B97F4A7C15ull;
    std::uint64_t h = Mix(b.Width(), b.Height());
    for (std::uint64_t l : lanes)
        h = Mix(h, l);
    for (; i < n; ++i)
        h = Mix(h, p[i]);
    return h;
}

// The progress values composed: 1, step, 2 step, ... and 99.
std::vector<int> ProgressValues(int step)
{
    std::vector<int> values{1};
    for (int p = step; p < 99; p += step)
        if (p > 1)
            values.push_back(p);
    values.push_back(99);
    return values;
}

// Digests of every style in `styles`, in order. Each style starts from the
// shared seed `seed`, so its digest does not depend on the styles before it.
std::vector<std::uint64_t> DigestStyles(const std::vector<int>& styles, const std::vector<TSize>& sizes, int step,
                                        std::uint32_t seed, bool setSeed)
{
    std::vector<std::uint64_t> digests(styles.size(), 0);
    const std::vector<int> progress = ProgressValues(step);
    for (const TSize& s : sizes) {
        const TBitmap oldImage = MakePhotoLike(s.W, s.H, 0), newImage = MakePhotoLike(s.W, s.H, 1);
        TBitmap frame(s.W, s.H);
        for (std::size_t i = 0; i < styles.size(); ++i) {
            if (setSeed)
                SetRandSeed(seed);
            for (int p : progress) {
                ComposeFrame(frame, oldImage, newImage, styles[i], p);
                digests[i] = Mix(digests[i], DigestOf(frame));
            }
        }
    }
    return digests;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> styles;
    std::vector<TSize> sizes;
    int step = 1, threads = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--styles" && i + 1 < argc) {
            if (!ParseStylesOption(argv[++i], styles))
                return 2;
        } else if (arg == "--sizes" && i + 1 < argc) {
            if (!ParseSizes(argv[++i], sizes)) {
                std::fprintf(stderr, "bad --sizes, want WxH,WxH,...\n");
                return 2;
            }
        } else if (arg == "--step" && i + 1 < argc) {
            if (!ParseNumberOption("--step", argv[++i], 1, 100, step))
                return 2;
        } else if (arg == "--threads" && i + 1 < argc) {
            if (!ParseNumberOption("--threads", argv[++i], 1, 64, threads))
                return 2;
        } else {
            std::fprintf(stderr, "usage: frame_digest [--styles LIST] [--sizes WxH,...] [--step N] [--threads N]\n");
            return 2;
        }
    }
    if (styles.empty())
        for (int s = 1; s <= kStyleCount; ++s)
            styles.push_back(s);
    if (sizes.empty())
        sizes = {{1, 1}, {2, 3}, {7, 5}, {31, 20}, {400, 300}, {300, 400}, {641, 479}, {1920, 1080}, {1080, 1920}};

    const std::vector<std::uint64_t> digests = DigestStyles(styles, sizes, step, 0, true);
    for (std::size_t i = 0; i < styles.size(); ++i)
        std::printf("%3d %016llx\n", styles[i], static_cast<unsigned long long>(digests[i]));
    if (threads == 1)
        return 0;

    // Threads composing at once share the generator, so the styles that draw
    // from it make other draws there; only the styles whose frames do not
    // depend on the seed are compared.
    const std::vector<std::uint64_t> otherSeed = DigestStyles(styles, sizes, step, 0x2545F491u, true);
    std::vector<std::vector<std::uint64_t>> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] { results[t] = DigestStyles(styles, sizes, step, 0, false); });
    for (std::thread& w : workers)
        w.join();
    int mismatches = 0, compared = 0;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (otherSeed[i] != digests[i])
            continue;
        ++compared;
        for (int t = 0; t < threads; ++t)
            if (results[t][i] != digests[i]) {
                std::fprintf(stderr, "style %d: thread %d composed other frames\n", styles[i], t);
                ++mismatches;
            }
    }
    std::fprintf(stderr, "%d threads at once: %d styles compared, %d mismatches\n", threads, compared, mismatches);
    return mismatches ? 1 : 0;
}
