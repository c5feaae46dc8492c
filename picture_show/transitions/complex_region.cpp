/*
 * Gathers rectangles in one growing buffer and turns them into a region on request. AddRect
 * appends a slot and widens the bounds; CreateRegion fills in the header and passes the slots on,
 * leaving the list intact so that more can be added.
 */
#include "picture_show/transitions/complex_region.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Header of the buffer, filled on every CreateRegion as region data is.
struct RegionDataHeader {
    std::uint32_t dwSize, iType, nCount, nRgnSize;
    TRect rcBound;
};
static_assert(sizeof(RegionDataHeader) == 32);
static_assert(sizeof(TRect) == 16);
constexpr std::uint32_t RDH_RECTANGLES = 1;
}  // namespace

TComplexRegion::TComplexRegion() { Clear(); }

TComplexRegion::~TComplexRegion() { std::free(FData); }

void TComplexRegion::Clear()
{
    std::free(FData);
    FData = nullptr;
    FCount = 0;
    FCapacity = 0;
    // Inverted bounds, so the first ordinary rectangle replaces all four sides.
    FBounds = {2147483647, 2147483647, -2147483647, -2147483647};
}

void TComplexRegion::AddRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (FCount == FCapacity) {
        const std::int32_t capacity = FCapacity + kGrowth;
        // The result goes to a local first: if realloc fails, the old block is still owned by
        // FData and the list stays as it was.
        void* grown = std::realloc(FData, 36 + 16 * static_cast<std::size_t>(capacity));
        if (!grown)
            throw std::bad_alloc();
        FData = static_cast<unsigned char*>(grown);
        FCapacity = capacity;
        // realloc may move the block, and Clear leaves this pointer stale, so it is rebuilt from
        // the count.
        FNextRect = Slots() + FCount;
    }
    *FNextRect++ = TRect{x1, y1, x2, y2};
    ++FCount;
    if (x1 < FBounds.Left)
        FBounds.Left = x1;
    if (y1 < FBounds.Top)
        FBounds.Top = y1;
    if (x2 > FBounds.Right)
        FBounds.Right = x2;
    if (y2 > FBounds.Bottom)
        FBounds.Bottom = y2;
}

HRGN TComplexRegion::CreateRegion()
{
    if (!FData)
        return nullptr;
    RegionDataHeader header{32, RDH_RECTANGLES, static_cast<std::uint32_t>(FCount),
                            16u * static_cast<std::uint32_t>(FCount), FBounds};
    std::memcpy(FData, &header, sizeof header);
    return ExtCreateRegion(Slots(), static_cast<std::size_t>(FCount));
}
