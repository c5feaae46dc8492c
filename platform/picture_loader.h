#pragma once
// Picture files into bitmaps, chosen by file extension in any letter case:
// "jpg" and "jpeg" (libjpeg-turbo), "bmp", "ico". Any other extension,
// "png" among them, is refused: PNG pictures are stored but never shown.
//
// Every failure (unknown extension, unreadable, empty, truncated or damaged
// file, a picture larger than kMaxPicturePixels) throws EPictureError with a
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

// Decodes the file into a bitmap (every pixel's byte 3 set to 0xFF).
TBitmap LoadPictureFile(const std::string& path);
