#pragma once
// Random clip regions made anew for every frame: uneven shreds (strips whose
// lengths follow the extent with a jitter of their own) and speckles (a solid
// part up to the front and loose squares in a band ahead of it).
//
// Both builders draw from the running shared generator and never set it, so
// the pattern changes every frame and the shared sequence advances by exactly
// one draw per strip (shreds) or per slot of every line (speckles). The draws
// of one call are taken as one block of the shared sequence, so a draw on
// another thread cannot land between them.
//
// Modes, for the rows (HorzMode) and the columns (VertMode):
//   shreds:   0 none, 1 from the right / bottom, 2 from the left / top,
//             3 out from the middle, 4 (or any other) in from both edges;
//   speckles: 0 none, 1 from the right / bottom, 2 (or any other) from the
//             left / top.
// TShredMode names them; the builders take any integer.
// With both modes 0 nothing is collected and the result is null.
//
// Strips whose jittered length is 0 or below cover nothing, though they
// still count as strips: with any strip at all the result is a region,
// possibly empty.

#include <cstdint>

#include "platform/region.h"

namespace shred_mode {
enum TShredMode : std::int32_t { Off = 0, FromFar = 1, FromNear = 2, OutFromMiddle = 3, InFromEdges = 4 };
}  // namespace shred_mode

HRGN CreateShredRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                    std::int32_t VertMode);

HRGN CreateSpeckleRgn(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::int32_t HorzMode,
                      std::int32_t VertMode);
