#include "picture_show/display_rect.h"

#include <algorithm>

#include "platform/numerics.h"

TRect ComputeDisplayRect(const TDisplayLayout& layout, int sourceWidth, int sourceHeight)
{
    const int cw = layout.ClientWidth - 2 * layout.FrameWidth;
    const int ch = layout.ClientHeight - 2 * layout.FrameWidth;
    if (cw < 0 || ch < 0) {
        // No room inside the frame: whatever the mode, the rectangle keeps
        // no area, and the frame around it covers the whole client area.
        const int fw = layout.FrameWidth;
        return {fw, fw, fw + std::max(cw, 0), fw + std::max(ch, 0)};
    }
    int w = sourceWidth;
    int h = sourceHeight;
    if (layout.Proportional && w > 0 && h > 0 && (layout.Stretch || cw < w || ch < h)) {
        // Equal ratios take the height-limited branch.
        if (static_cast<long double>(ch) / h > static_cast<long double>(cw) / w) {
            h = MulDiv(h, cw, w);
            w = cw;
        } else {
            w = MulDiv(w, ch, h);
            h = ch;
        }
    } else if (layout.Stretch) {
        w = cw;
        h = ch;
    }
    int dx = layout.FrameWidth;
    int dy = layout.FrameWidth;
    if (layout.Center) {
        dx += (cw - w) / 2;
        dy += (ch - h) / 2;
    }
    return {dx, dy, dx + w, dy + h};
}
