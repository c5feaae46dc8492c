#pragma once
// Where a control shows its frame: the picture's own size, stretched to the
// area, or fitted to it with the aspect kept; centred in the area or at its
// top-left corner. The area is the client area less the frame on each side.

#include "platform/region.h"

struct TDisplayLayout {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int FrameWidth = 0;
    bool Center = false;
    bool Stretch = false;
    bool Proportional = false;
};

// The display rectangle (right and bottom exclusive) for a source of
// sourceWidth x sourceHeight. In a client area narrower or lower than twice
// the frame width the rectangle has no area (at the frame's inner corner,
// whatever the mode), so nothing but the frame is shown.
TRect ComputeDisplayRect(const TDisplayLayout& layout, int sourceWidth, int sourceHeight);
