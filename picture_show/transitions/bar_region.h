#pragma once
// CreateBarRgn: a region of alternating bars of one thickness e, where
// e = min(W, H) / 50 + 1. Rows grow along x with extent X, columns along y
// with extent Y; the bars that start at 0, 2e, 4e, ... are the even bars,
// those at e, 3e, ... the odd ones.
//
// Modes, for rows (columns in brackets); the far end is the right (bottom),
// the near end the left (top):
//   0 Off          none
//   1 FromFar      even bars from the far end, then odd bars from the far end
//   2 FromNear     even bars from the near end, then odd bars from the near end
//   3 BothAtOnce   even bars from the far end and odd bars from the near end at once
//   4 NearThenFar  even bars from the near end, then odd bars from the far end
//   5 FarThenNear  even bars from the far end, then odd bars from the near end
// The two-phase modes (1, 2, 4, 5) cover everything at extent 2W (2H): the
// even bars fill while the extent is at most W, the odd ones after. Mode 3
// covers everything at W (H). Pass extent 0 with mode 0.

#include <cstdint>

#include "platform/region.h"

namespace bar_mode {
enum TBarMode : std::int32_t { Off = 0, FromFar = 1, FromNear = 2, BothAtOnce = 3, NearThenFar = 4, FarThenNear = 5 };
}  // namespace bar_mode

HRGN CreateBarRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                  std::int32_t VertMode);
