#include "picture_show/display_rect.h"

#include <algorithm>

#include "platform/numerics.h"

TRect ComputeDisplayRect(const TDisplayLayout& layout, int sourceWidth, int sourceHeight)
{
    const int cw = std::max(layout.ClientWidth - 2 * layout.FrameWidth, 0);
    const int ch = std::max(layout.ClientHeight - 2 * layout.FrameWidth, 0);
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
