// Decoding one JPEG through the program's loader against libjpeg-turbo's own
// djpeg on the same file.
//
//   load_bench [--file F.jpg] [--runs N]
//
// Without --file, a 24-megapixel photo-like JPEG is made first (with
// cjpeg, from a generated picture). Prints the median of each and the ratio.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bmp_writer.h"
#include "bench/photo_pair.h"
#include "platform/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs argv, output to /dev/null; returns false when it could not run or failed.
bool Run(const std::vector<std::string>& args, const char* stdoutPath = "/dev/null")
{
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        FILE* out = std::freopen(stdoutPath, "wb", stdout);
        (void)out;
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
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
        const std::string bmp = std::string(dir) + "/photo.bmp";
        file = std::string(dir) + "/photo.jpg";
        if (!WriteBmp32(MakePhotoLike(6000, 4000, 2), bmp) || !Run({"cjpeg", "-quality", "90", "-outfile", file, bmp})) {
            std::fprintf(stderr, "cannot make the test JPEG (is cjpeg installed?)\n");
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
