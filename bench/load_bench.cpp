// Decoding one JPEG through the program's loader against libjpeg-turbo's own
// djpeg on the same file.
//
//   load_bench [--file F.jpg] [--runs N]
//
// Without --file, a 24-megapixel (6000 x 4000) photo-like JPEG is made
// first. Prints the median of each and the ratio. djpeg is started with
// posix_spawn, so its time holds no copying of this process.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/photo_jpeg.h"
#include "platform/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

extern "C" char** environ;

// Runs argv; returns false when it could not run or failed.
bool Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string file;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--file")
            file = argv[i + 1];
        else if (arg == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    char dirTemplate[] = "/tmp/vg-load-bench-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::perror("mkdtemp");
        return 1;
    }
    if (file.empty()) {
        file = std::string(dir) + "/photo.jpg";
        if (!WritePhotoLikeJpeg(file, 6000, 4000, 2)) {
            std::fprintf(stderr, "cannot make the test JPEG\n");
            return 1;
        }
    }
    std::vector<double> ours, theirs;
    for (int r = 0; r < runs; ++r) {
        auto t0 = Clock::now();
        try {
            TBitmap b = LoadPictureFile(file);
            if (b.Empty())
                return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        auto t1 = Clock::now();
        if (!Run({"djpeg", "-outfile", "/dev/null", file})) {
            std::fprintf(stderr, "djpeg failed (is libjpeg-turbo-progs installed?)\n");
            return 1;
        }
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double o = Median(ours), t = Median(theirs);
    std::printf("%s\nloader %.1f ms, djpeg %.1f ms, ratio %.2f\n", file.c_str(), o, t, t > 0 ? o / t : 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
