#include "platform/bitmap.h"

#include <algorithm>

TBitmap::TBitmap(int width, int height, TColorRef fill) { SetSize(width, height, fill); }

void TBitmap::SetSize(int width, int height, TColorRef fill)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void TBitmap::Fill(TColorRef c) { std::fill(pixels_.begin(), pixels_.end(), c); }
