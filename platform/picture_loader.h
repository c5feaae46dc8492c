#pragma once
// Picture files into bitmaps, chosen by file extension in any letter case:
// "jpg" and "jpeg" (libjpeg-turbo), "bmp", "ico". Any other extension,
// "png" among them, is refused: PNG pictures are stored but never shown.
//
// Every failure (unknown extension, unreadable, empty, truncated or damaged
// file, a picture larger than kMaxPicturePixels or with a side longer than
// kMaxPictureSide, a JPEG file of more than kMaxJpegScans scans) throws
// EPictureError with a message naming the file; nothing is written to
// stderr and the process never exits.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/bitmap.h"

class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest picture accepted, in pixels: the control keeps three frame
// bitmaps of the picture's size, so this bounds them at 3 * 4 * 50 MP.
inline constexpr std::int64_t kMaxPicturePixels = 50'000'000;

// Longest side accepted, in pixels, whatever the pixel count: JPEG's own
// field width. A picture of 50,000,000 x 1 pixels is within the pixel limit,
// but styles that keep a region or a table per row or column of the
// picture would need gigabytes for it.
inline constexpr std::int64_t kMaxPictureSide = 65'535;

// Most scans accepted in a JPEG file; the scans are counted before any is
// decoded. libjpeg passes over the whole picture for every scan, so a small
// file of many tiny scans could hold the window for as long as hundreds of
// decodes of its size. Encoders write 10 scans (libjpeg's progression for
// colour), 6 for grey, 18 for CMYK; 32 leaves room for tuned scripts while
// a file of 32 of the costliest scans takes about four ordinary
// progressive decodes of its size.
inline constexpr int kMaxJpegScans = 32;

// Decodes the file into a bitmap (every pixel's byte 3 set to 0xFF).
TBitmap LoadPictureFile(const std::string& path);
