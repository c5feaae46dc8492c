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
#include <memory>
#include <new>
#include <vector>

using TColorRef = std::uint32_t;

namespace bitmap_detail {
// Pixel memory, from the global operator new. The whole large pages inside
// a big block are marked for the system's large pages: a photo's bitmap is
// touched first by whoever writes it, and with 4 KB pages the page faults
// cost more than the writing.
void* AllocatePixels(std::size_t bytes);
void FreePixels(void* block, std::size_t bytes) noexcept;

// Leaves new elements uninitialised unless a value is given, so that a
// bitmap can be sized without writing its pixels (SetSizeUninitialized).
template <class T>
struct TDefaultInitAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = TDefaultInitAllocator<U>;
    };
    TDefaultInitAllocator() = default;
    template <class U>
    TDefaultInitAllocator(const TDefaultInitAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePixels(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TDefaultInitAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
};
}  // namespace bitmap_detail

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TColorRef fill = 0xFF000000u);

    // Resizes to width x height; every pixel becomes `fill`. Negative sizes
    // count as 0. A 0 x 0 bitmap is valid and has no pixel memory.
    void SetSize(int width, int height, TColorRef fill = 0xFF000000u);
    // Resizes without writing the pixels: their values are unspecified until
    // the caller writes them. For decoders that write every pixel anyway, so
    // that a big picture's memory is touched once, not twice.
    void SetSizeUninitialized(int width, int height);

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
    std::vector<TColorRef, bitmap_detail::TDefaultInitAllocator<TColorRef>> pixels_;
};
