// Arbitrary bytes as a JPEG, BMP and ICO file: the loader either gives a
// bitmap within the size and side limits or throws EPictureError; nothing
// else.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/picture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = [] {
        char tmpl[] = "/tmp/vg-fuzz-loader-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir)
            std::abort();
        return std::string(dir);
    }();
    for (const char* ext : {"jpg", "bmp", "ico"}) {
        const std::string path = base + "/input." + ext;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
        try {
            const TBitmap b = LoadPictureFile(path);
            if (static_cast<long long>(b.Width()) * b.Height() > kMaxPicturePixels ||
                b.Width() > kMaxPictureSide || b.Height() > kMaxPictureSide)
                std::abort();
        } catch (const EPictureError&) {
        }
    }
    return 0;
}
