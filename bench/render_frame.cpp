// Writes one frame of one style as a 32-bit BMP, so a person can look at it.
//
//   render_frame --style N --progress P --old A --new B --out C
//
// The old picture is scaled to the new picture's size first, as the
// control's old image is.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bmp_writer.h"
#include "bench/frame_composer.h"
#include "platform/blit.h"
#include "platform/picture_loader.h"

int main(int argc, char** argv)
{
    int style = -1, progress = -1;
    std::string oldPath, newPath, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--style")
            style = std::atoi(argv[i + 1]);
        else if (arg == "--progress")
            progress = std::atoi(argv[i + 1]);
        else if (arg == "--old")
            oldPath = argv[i + 1];
        else if (arg == "--new")
            newPath = argv[i + 1];
        else if (arg == "--out")
            outPath = argv[i + 1];
    }
    if (style < 1 || style > kStyleCount || progress < 0 || progress > 100 || oldPath.empty() || newPath.empty() ||
        outPath.empty()) {
        std::fprintf(stderr, "usage: render_frame --style 1..171 --progress 0..100 --old A --new B --out C.bmp\n");
        return 2;
    }
    try {
        const TBitmap loadedOld = LoadPictureFile(oldPath);
        const TBitmap newImage = LoadPictureFile(newPath);
        TBitmap oldImage(newImage.Width(), newImage.Height());
        StretchBlt(oldImage, 0, 0, oldImage.Width(), oldImage.Height(), loadedOld, 0, 0, loadedOld.Width(),
                   loadedOld.Height());
        TBitmap frame(newImage.Width(), newImage.Height());
        ComposeFrame(frame, oldImage, newImage, style, progress);
        if (!WriteBmp32(frame, outPath)) {
            std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
