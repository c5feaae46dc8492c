#pragma once
// CreateBarRgn: a region of alternating bars of one thickness e, where
// e = min(W, H) / 50 + 1. Rows grow along x with extent X, columns along y
// with extent Y; the bars that start at 0, 2e, 4e, ... are the even bars,
// those at e, 3e, ... the odd ones.
//
// Modes, for rows (columns in brackets):
//   0 none
//   1 even bars from the right (bottom), then odd bars from the right (bottom)
//   2 even bars from the left (top), then odd bars from the left (top)
//   3 even bars from the right (bottom) and odd bars from the left (top) at once
//   4 even bars from the left (top), then odd bars from the right (bottom)
//   5 even bars from the right (bottom), then odd bars from the left (top)
// The two-phase modes (1, 2, 4, 5) cover everything at extent 2W (2H): the
// even bars fill while the extent is at most W, the odd ones after. Mode 3
// covers everything at W (H). Pass extent 0 with mode 0.

#include <cstdint>

#include "platform/region.h"

HRGN CreateBarRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                  std::int32_t VertMode);
