// Frame cost of every transition style against the cost of copying a frame.
//
//   transition_bench [--size WxH] [--styles LIST] [--frames N] [--old A --new B]
//
// With --old and --new the two pictures come from files (the old one scaled
// to the new one's size), else photo-like pictures of --size are made.
// LIST is like 1-57,118,168. Each style composes the frames of a default
// transition (progress 100/N, 2*100/N, ... 100) as the engine does; the
// median time per frame is compared with a plain memcpy of one frame.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame_composer.h"
#include "bench/photo_pair.h"
#include "platform/blit.h"
#include "platform/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool ParseStyles(const std::string& list, std::vector<int>& styles)
{
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t comma = list.find(',', pos);
        std::string item = list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        int a = 0, b = 0;
        if (std::sscanf(item.c_str(), "%d-%d", &a, &b) == 2) {
        } else if (std::sscanf(item.c_str(), "%d", &a) == 1) {
            b = a;
        } else {
            return false;
        }
        if (a < 1 || b > kStyleCount || a > b)
            return false;
        for (int s = a; s <= b; ++s)
            styles.push_back(s);
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return !styles.empty();
}

double CopyBoundMs(const TBitmap& from, TBitmap& to)
{
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        auto t0 = Clock::now();
        std::memcpy(to.Bits(), from.Bits(), from.ByteCount());
        auto t1 = Clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return Median(samples);
}

}  // namespace

int main(int argc, char** argv)
{
    int w = 1920, h = 1080, frames = 25;
    std::vector<int> styles;
    std::string oldPath, newPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 1 || h < 1) {
                std::fprintf(stderr, "bad --size, want WxH\n");
                return 2;
            }
        } else if (arg == "--styles" && i + 1 < argc) {
            if (!ParseStyles(argv[++i], styles)) {
                std::fprintf(stderr, "bad --styles, want a list like 1-57,118\n");
                return 2;
            }
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 1 || frames > 100) {
                std::fprintf(stderr, "bad --frames, want 1..100\n");
                return 2;
            }
        } else if (arg == "--old" && i + 1 < argc) {
            oldPath = argv[++i];
        } else if (arg == "--new" && i + 1 < argc) {
            newPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: transition_bench [--size WxH] [--styles LIST] [--frames N]\n");
            return 2;
        }
    }
    if (styles.empty())
        for (int s = 1; s <= kStyleCount; ++s)
            styles.push_back(s);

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
    const double bound = CopyBoundMs(oldImage, frame);
    std::printf("size %dx%d, %d frames, frame copy %.3f ms\n", w, h, frames, bound);

    std::vector<double> ratios;
    double worst = 0;
    int worstStyle = 0;
    for (int style : styles) {
        std::vector<double> samples;
        for (int f = 1; f <= frames; ++f) {
            const int progress = (f * 100) / frames;
            auto t0 = Clock::now();
            ComposeFrame(frame, oldImage, newImage, style, progress);
            auto t1 = Clock::now();
            samples.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        const double ms = Median(samples);
        const double ratio = bound > 0 ? ms / bound : 0;
        ratios.push_back(ratio);
        if (ratio > worst) {
            worst = ratio;
            worstStyle = style;
        }
        std::printf("%3d  %-58s %9.3f ms  %6.2fx%s\n", style, Effects()[style].Name, ms, ratio,
                    Effects()[style].Proc ? "" : "  (not built)");
        std::fflush(stdout);
    }
    std::printf("worst ratio %.2f (style %d), median ratio %.2f\n", worst, worstStyle, Median(ratios));
    return 0;
}
