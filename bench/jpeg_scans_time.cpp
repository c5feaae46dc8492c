// Loading time of progressive JPEG files by their number of scans.
//
//   jpeg_scans_time [--size WxH] [--scans LIST] [--runs R]
//
// Encodes one flat-coloured picture of W x H (default 7000 x 7000, 49
// megapixels) with libjpeg's own progression (10 scans), then, for every
// count of the comma-separated LIST (default 10,18,32,33,500), a copy whose
// last scan is repeated until the file holds that many scans: each copy
// costs a few bytes of file and one more pass of the decoder over the whole
// picture. Times the program's loader on each file (median of R runs,
// default 3) and prints the file's size, the time and whether it was shown
// or refused. The 10-scan file is the plain decode that the others are
// measured against.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench_args.h"
#include "platform/picture_loader.h"
#include "tests/platform/picture_fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
using picture_fixtures::TBytes;

bool ParseCounts(const std::string& list, std::vector<int>& counts)
{
    return ParseCommaList(list, [&](const std::string& item) {
        const int n = std::atoi(item.c_str());
        if (n < 1)
            return false;
        counts.push_back(n);
        return true;
    });
}

struct TLoadTime {
    double medianMs = 0;
    std::string refusal;  // empty when the picture was shown
};

TLoadTime TimeLoads(const std::string& path, int runs)
{
    TLoadTime result;
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        try {
            const TBitmap picture = LoadPictureFile(path);
        } catch (const std::exception& e) {
            result.refusal = e.what();
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    result.medianMs = ms[ms.size() / 2];
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    int w = 7000, h = 7000, runs = 3;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        } else if (arg == "--scans" && hasValue && ParseCounts(argv[i + 1], counts)) {
        } else if (arg == "--runs" && hasValue && ParseNumberOption("--runs", argv[i + 1], 1, 99, runs)) {
        } else {
            std::fprintf(stderr, "usage: jpeg_scans_time [--size WxH] [--scans LIST] [--runs R]\n");
            return 2;
        }
        ++i;
    }
    if (counts.empty())
        counts = {10, 18, 32, 33, 500};

    TBytes plain;
    {
        TBitmap flat(w, h);
        flat.Fill(0xFF6090C0u);
        plain = picture_fixtures::EncodeJpeg(flat, picture_fixtures::TJpegKind::Progressive);
    }
    picture_fixtures::TScratchFolder folder;
    std::printf("%d x %d progressive JPEG, median of %d loads\n", w, h, runs);
    for (int scans : counts) {
        const TBytes bytes = picture_fixtures::WithLastScanRepeated(plain, scans);
        const std::string path = folder.Write("scans" + std::to_string(scans) + ".jpg", bytes);
        const TLoadTime t = TimeLoads(path, runs);
        std::printf("  %4d scans, %7.1f KB: %9.1f ms, %s\n", scans, bytes.size() / 1024.0, t.medianMs,
                    t.refusal.empty() ? "shown" : ("refused (" + t.refusal + ")").c_str());
        std::fflush(stdout);
    }
    return 0;
}
