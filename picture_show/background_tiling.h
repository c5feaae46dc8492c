#pragma once
// The tiling of a background graphic over a rectangle.

#include "picture_show/canvas.h"

// Draws the graphic at its own size in a grid anchored at rect's top-left
// corner, only the tiles that meet the canvas's clip box (narrowed to rect),
// so the pattern stays put whatever part of the window is repainted. The
// canvas's clip is as before afterwards. An empty graphic draws nothing.
void DrawTiled(TCanvas& canvas, const TRect& rect, const TBitmap& graphic);
