#pragma once
// A 32-bit raster: one pixel is a uint32_t 0xXXRRGGBB, so in memory byte 0
// is blue, 1 green, 2 red, 3 carries no colour (the engine keeps it 0xFF).
// Rows are stored top-down, exactly 4 * Width bytes each with no gap, so a
// QImage in Format_RGB32 can view the memory without a copy.
//
// Transitions that hand out random draws "in memory order" (bottom scan
// line first) walk rows from Height - 1 down to 0 themselves; nothing else
// depends on the row order.

#include <cstddef>
#include <cstdint>
#include <vector>

using TColorRef = std::uint32_t;

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TColorRef fill = 0xFF000000u);

    // Resizes to width x height; every pixel becomes `fill`. Negative sizes
    // count as 0. A 0 x 0 bitmap is valid and has no pixel memory.
    void SetSize(int width, int height, TColorRef fill = 0xFF000000u);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Row y of the picture, top row 0. No bounds check: callers cut first.
    TColorRef* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const TColorRef* ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    TColorRef* Bits() { return pixels_.data(); }
    const TColorRef* Bits() const { return pixels_.data(); }
    std::size_t PixelCount() const { return pixels_.size(); }
    std::size_t ByteCount() const { return pixels_.size() * sizeof(TColorRef); }

    TColorRef Pixel(int x, int y) const { return ScanLine(y)[x]; }
    void SetPixel(int x, int y, TColorRef c) { ScanLine(y)[x] = c; }

    void Fill(TColorRef c);

    bool operator==(const TBitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TColorRef> pixels_;
};
