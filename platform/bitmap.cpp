#include "platform/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace bitmap_detail {

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
// From here on a block is worth large pages: a 1920 x 1080 frame is 8 MB.
constexpr std::size_t kLargeBlock = 4 * kLargePage;
}  // namespace

// Through the global operator new, as every other allocation: only the
// whole large pages inside the block are marked, which needs no alignment.
void* AllocatePixels(std::size_t bytes)
{
    void* p = ::operator new(bytes);
#ifdef MADV_HUGEPAGE
    if (bytes >= kLargeBlock) {
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
        // Only a hint: without large pages the block works all the same.
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
    return p;
}

void FreePixels(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace bitmap_detail

TBitmap::TBitmap(int width, int height, TColorRef fill) { SetSize(width, height, fill); }

void TBitmap::SetSize(int width, int height, TColorRef fill)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void TBitmap::SetSizeUninitialized(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (count != pixels_.size()) {
        // The old block goes first: no old pixels are copied over, and the
        // two never exist at once.
        decltype(pixels_)().swap(pixels_);
        pixels_.resize(count);
    }
}

void TBitmap::Fill(TColorRef c) { std::fill(pixels_.begin(), pixels_.end(), c); }
