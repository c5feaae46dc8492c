#include "picture_show/transitions/families.h"

// Not built yet: the styles of this family draw the old image.
std::span<const TStyleProcRow> RevealQuarterRows() { return {}; }
