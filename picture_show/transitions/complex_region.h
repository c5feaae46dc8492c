#pragma once
// TComplexRegion: collects rectangles and makes one clip region of them in a
// single call. A list lives for one region on one frame.
//
// The rectangles sit in one buffer laid out like region data: a 32-byte
// header, then 16-byte slots (left, top, right, bottom), growing 500 slots at
// a time, so a frame of up to 500 rectangles allocates once. The buffer is
// 36 + 16 * capacity bytes (the header plus a 4-byte stub, as the region
// data record it mirrors). Rectangles are stored as given: nothing is
// normalised, clipped or dropped; one with left >= right or top >= bottom
// covers nothing in the region made.

#include <cstddef>
#include <cstdint>

#include "platform/region.h"

class TComplexRegion {
public:
    TComplexRegion();
    virtual ~TComplexRegion();
    TComplexRegion(const TComplexRegion&) = delete;
    TComplexRegion& operator=(const TComplexRegion&) = delete;

    void Clear();
    void AddRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // A fresh region of all rectangles added so far; null when none was.
    HRGN CreateRegion();

    std::int32_t Count() const { return FCount; }
    std::int32_t Capacity() const { return FCapacity; }
    std::size_t BufferBytes() const { return FData ? 36 + 16 * static_cast<std::size_t>(FCapacity) : 0; }
    const TRect& Bounds() const { return FBounds; }
    const TRect& RectAt(std::int32_t i) const { return Slots()[i]; }

private:
    static constexpr std::int32_t kGrowth = 500;
    static constexpr std::size_t kHeaderBytes = 32;

    TRect* Slots() const { return reinterpret_cast<TRect*>(FData + kHeaderBytes); }

    unsigned char* FData = nullptr;
    std::int32_t FCapacity = 0;
    std::int32_t FCount = 0;
    TRect FBounds{};
    TRect* FNextRect = nullptr;
};
