// Peak memory of a slide show of big JPEG pictures.
//
//   slideshow_memory [--size WxH] [--pictures N] [--style S] [--frames F]
//
// Makes N photo-like JPEG files of W x H (default 6000 x 4000, 24
// megapixels), then shows them one after another the way the picture show
// control does: the file is decoded into the control's picture; a
// transition prepares its three bitmaps of the picture's size (the old
// image, the new image drawn over the background colour, the frame shown),
// composes F frames of style S into the frame bitmap and frees the old and
// new images at its end; the frame bitmap stays, showing the picture, and
// the next file's picture replaces the previous one.
//
// Prints the peak resident memory (VmHWM) measured from the start of the
// show, and the budget: three frame bitmaps, one decoded picture and 100 MB.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_composer.h"
#include "bench/photo_jpeg.h"
#include "bench/process_memory.h"
#include "platform/blit.h"
#include "platform/picture_loader.h"

namespace {

// The control's state between transitions: its picture and the frame shown.
struct TShow {
    std::unique_ptr<TBitmap> picture;
    TBitmap screen;
};

void ShowNext(TShow& show, const std::string& file, int style, int frames)
{
    // Loading replaces the picture: the new one is decoded while the old
    // one is still held.
    show.picture = std::make_unique<TBitmap>(LoadPictureFile(file));
    const TBitmap& picture = *show.picture;
    const int w = picture.Width(), h = picture.Height();

    // The transition's two work bitmaps; the old image is the frame shown
    // when it has the picture's size, else the background colour.
    auto oldImage = std::make_unique<TBitmap>();
    if (show.screen.Width() == w && show.screen.Height() == h)
        *oldImage = show.screen;
    else
        oldImage->SetSize(w, h, 0xFF000000u);
    auto newImage = std::make_unique<TBitmap>(w, h, 0xFF000000u);
    BitBlt(*newImage, 0, 0, w, h, picture, 0, 0);
    show.screen.SetSize(w, h);
    BitBlt(show.screen, 0, 0, w, h, *oldImage, 0, 0);

    for (int f = 1; f <= frames; ++f)
        ComposeFrame(show.screen, *oldImage, *newImage, style, (f * 100) / frames);

    newImage.reset();
    oldImage.reset();
}

}  // namespace

int main(int argc, char** argv)
{
    int w = 6000, h = 4000, pictures = 4, style = 51, frames = 25;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        } else if (arg == "--pictures") {
            pictures = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--style") {
            style = std::clamp(std::atoi(argv[i + 1]), 1, kStyleCount);
        } else if (arg == "--frames") {
            frames = std::clamp(std::atoi(argv[i + 1]), 1, 100);
        } else {
            std::fprintf(stderr, "usage: slideshow_memory [--size WxH] [--pictures N] [--style S] [--frames F]\n");
            return 2;
        }
    }
    char dirTemplate[] = "/tmp/vg-slideshow-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::perror("mkdtemp");
        return 1;
    }
    std::vector<std::string> files;
    for (int p = 0; p < pictures; ++p) {
        files.push_back(std::string(dir) + "/picture" + std::to_string(p) + ".jpg");
        if (!WritePhotoLikeJpeg(files.back(), w, h, static_cast<std::uint32_t>(p))) {
            std::fprintf(stderr, "cannot write %s\n", files.back().c_str());
            return 1;
        }
    }

    const long before = StatusKb("VmRSS");
    const bool reset = ResetPeak();
    int status = 0;
    try {
        TShow show;
        for (const std::string& file : files)
            ShowNext(show, file, style, frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    const long peak = StatusKb("VmHWM");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (status)
        return status;

    const double mb = 1024.0 * 1024.0;
    const double bitmap = 4.0 * w * h / mb;
    const double budget = 3 * bitmap + bitmap + 100;
    std::printf("%d pictures of %dx%d, style %d, %d frames each; one bitmap %.1f MB\n", pictures, w, h, style,
                frames, bitmap);
    std::printf("resident before the show %.1f MB%s\n", before / 1024.0,
                reset ? "" : " (peak could not be reset: it includes the making of the files)");
    std::printf("peak %.1f MB, budget %.1f MB (3 frame bitmaps + 1 picture + 100 MB): %s\n", peak / 1024.0, budget,
                peak / 1024.0 <= budget ? "within" : "over");
    return peak / 1024.0 <= budget ? 0 : 3;
}
