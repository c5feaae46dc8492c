#pragma once
// The decoders behind LoadPictureFile and the rules they share. Each decoder
// gets the file open for reading, at its start, and known to be a regular
// file with content; the path is for messages only.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/bitmap.h"
#include "platform/picture_loader.h"

// Throws EPictureError "Cannot load picture "<path>": <reason>".
[[noreturn]] void ThrowPictureError(const std::string& path, const std::string& reason);

// Refuses a picture of width x height above kMaxPicturePixels, with a side
// above kMaxPictureSide, or with a side of 0 or less. Every decoder calls it
// with the header's figures before it allocates pixel memory.
void CheckPictureSize(const std::string& path, std::int64_t width, std::int64_t height);

TBitmap LoadJpegFile(const std::string& path, std::FILE* file);
TBitmap LoadBmpFile(const std::string& path, std::FILE* file);
TBitmap LoadIcoFile(const std::string& path, std::FILE* file);
