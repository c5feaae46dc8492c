#pragma once
// Block transfers between bitmaps, as the transitions use them.
//
// Rules common to every call:
// - Rectangles are (left, top, width, height) in drawing coordinates.
// - Source and destination are both cut to their bitmaps; a pixel whose
//   source lies outside the source bitmap is never read and its destination
//   keeps its value. Width or height 0 draws nothing.
// - Source and destination may be the same bitmap, rectangles overlapping:
//   the result is that of reading the whole source first. BitBlt and
//   BitBltClipped get there by their order of rows and spans, StretchBlt by
//   working in place against the motion when only one axis changes, else by
//   setting the source rectangle aside in a buffer the thread keeps; none of
//   them allocates per call once warm.
// - BitBlt and BitBltClipped draw nothing for a negative width or height;
//   only StretchBlt gives negative extents a meaning (below).
//
// StretchBlt samples nearest at pixel centres, its only way of stretching:
// destination index i (0 <= i < |w|, counted from the origin) takes source
// index floor((2i + 1) * |sw| / (2|w|)). The scale comes from the whole
// destination rectangle, even where it reaches far outside the bitmap; only
// the part inside is computed. A negative extent -n at origin o covers
// o - n + 1 ... o (the origin included): the pixel at o - k takes source
// index k, which mirrors the copy. The same holds for a negative source
// extent.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/region.h"

void BitBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
            std::int32_t sx, std::int32_t sy);

void StretchBlt(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh);

// BitBlt through a clip region: only destination pixels inside `clip` are
// written. A null clip means no clip (the whole transfer); an empty region
// lets nothing through.
void BitBltClipped(TBitmap& dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const TBitmap& src,
                   std::int32_t sx, std::int32_t sy, const TRegion* clip);

// The clip-and-copy of the transitions in one stateless call: select the
// region as Display's clip, copy the whole Picture onto Display at (0, 0),
// select no clip again. A null handle leaves Display unclipped (the whole
// Picture is copied); an empty region copies nothing.
inline void CopyThroughRegion(TBitmap& display, const TBitmap& picture, const HRGN& region)
{
    BitBltClipped(display, 0, 0, picture.Width(), picture.Height(), picture, 0, 0, region.get());
}
