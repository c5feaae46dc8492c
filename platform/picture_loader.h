#pragma once
// Picture files into bitmaps, chosen by file extension in any letter case:
// "jpg" and "jpeg" (libjpeg-turbo), "bmp", "ico". Any other extension,
// "png" among them, is refused: PNG pictures are stored but never shown.
//
// Every failure (unknown extension, unreadable, empty, truncated or damaged
// file, a picture larger than kMaxPicturePixels or with a side longer than
// kMaxPictureSide) throws EPictureError with a
// message naming the file; nothing is written to stderr and the process
// never exits.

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

// True when the extension of `path` names a format LoadPictureFile reads.
bool IsLoadablePictureFile(const std::string& path);

// Decodes the file into a bitmap (every pixel's byte 3 set to 0xFF).
TBitmap LoadPictureFile(const std::string& path);
