#pragma once
// What every transition procedure is and may rely on.
//
// A procedure composes one frame: Display holds the old image on entry,
// Picture the new picture; both are W x H, 32 bits per pixel (see
// platform/bitmap.h). X and Y are the extents reached at Progress (1..99),
// from ComputeExtents. The procedure draws only the visible part of the new
// picture onto Display, reads only Picture and Display, keeps no state,
// leaves no region alive (HRGN owns its region) and draws on whatever thread
// composes frames. It never gets a picture of zero width or height.

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

using TEffectProc = void (*)(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X,
                             std::int32_t Y, std::int32_t Progress);

// One row of a family's part of the style table.
struct TStyleProcRow {
    int Style;
    TEffectProc Proc;
};
