#pragma once
// Frame composition as the control's engine does it, for the benchmarks:
// the old image copied into the frame by one whole-frame BitBlt, then the
// style's procedure (or the whole new picture at progress 100, the old image
// at 0).

#include "picture_show/transitions/style_table.h"
#include "platform/bitmap.h"
#include "platform/blit.h"
#include "platform/numerics.h"

inline void ComposeFrame(TBitmap& frame, const TBitmap& oldImage, const TBitmap& newImage, int style, int progress)
{
    const int w = newImage.Width(), h = newImage.Height();
    if (progress >= 100) {
        BitBlt(frame, 0, 0, w, h, newImage, 0, 0);
        return;
    }
    BitBlt(frame, 0, 0, w, h, oldImage, 0, 0);
    if (progress <= 0 || w == 0 || h == 0 || style < 1 || style > kStyleCount)
        return;
    const TExtents e = ComputeExtents(w, h, progress);
    Effects()[style].Proc(frame, newImage, w, h, e.X, e.Y, progress);
}
