#pragma once
// The decoders behind LoadPictureFile and the rules they share. Each decoder
// gets a path that names an existing, non-empty regular file.

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/picture_loader.h"

// Throws EPictureError "Cannot load picture "<path>": <reason>".
[[noreturn]] void ThrowPictureError(const std::string& path, const std::string& reason);

// Refuses a picture of width x height above kMaxPicturePixels, with a side
// above kMaxPictureSide, or with a side of 0 or less. Every decoder calls it
// with the header's figures before it allocates pixel memory.
void CheckPictureSize(const std::string& path, std::int64_t width, std::int64_t height);

TBitmap LoadJpegFile(const std::string& path);
TBitmap LoadBmpFile(const std::string& path);
TBitmap LoadIcoFile(const std::string& path);
