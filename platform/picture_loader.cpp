#include "platform/picture_loader.h"

// Placeholder until the loaders land.
bool IsLoadablePictureFile(const std::string&) { return false; }
TBitmap LoadPictureFile(const std::string& path) { throw EPictureError("cannot load " + path); }
