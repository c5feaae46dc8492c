/*
 * Fills a rectangle with copies of a graphic by narrowing the clip, stepping through the grid
 * cells that meet it, and restoring the clip at the end.
 */
#include "picture_show/background_tiling.h"

void DrawTiled(TCanvas& canvas, const TRect& rect, const TBitmap& graphic)
{
    const int tw = graphic.Width();
    const int th = graphic.Height();
    if (tw <= 0 || th <= 0)
        return;
    canvas.SaveState();
    canvas.IntersectClipRect(rect);
    TRect box = canvas.ClipBox();
    if (!box.IsEmpty()) {
        // Moves back to a grid line: with rect.Left 10, tiles 50 wide and a clip starting at 130,
        // the first tile starts at 110. The clip lies inside rect, so the remainder is not
        // negative.
        box.Left -= (box.Left - rect.Left) % tw;
        box.Top -= (box.Top - rect.Top) % th;
        for (int top = box.Top; top < box.Bottom; top += th) {
            for (int left = box.Left; left < box.Right; left += tw) {
                const TRect tile{left, top, left + tw, top + th};
                if (canvas.RectVisible(tile))
                    canvas.StretchDraw(tile, graphic);
            }
        }
    }
    canvas.RestoreState();
}
