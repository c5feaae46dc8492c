// Every transition procedure at random small sizes and progress values: no
// access outside the bitmaps (AddressSanitizer), no undefined behaviour, no
// region left alive, Picture untouched, fixed-seed styles leave the shared
// seed as it was.

#include <cstdlib>

#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "platform/region.h"
#include "platform/random.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int style = in.Range(1, kStyleCount);
    const int w = in.Range(1, 70);
    const int h = in.Range(1, 70);
    const int progress = in.Range(1, 99);
    const TEffectProc proc = Effects()[style].Proc;
    TBitmap display(w, h, 0xFF112233u);
    TBitmap picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(in.Take<std::uint8_t>()) * 0x010101u);
    const TBitmap pictureBefore = picture;
    const long liveBefore = TRegion::LiveCount();
    const bool fixedSeed = style == 127 || style == 169 || style == 170 || style == 171;
    const std::uint32_t seedBefore = RandSeed();
    const TExtents e = ComputeExtents(w, h, progress);
    proc(display, picture, w, h, e.X, e.Y, progress);
    if (TRegion::LiveCount() != liveBefore || !(picture == pictureBefore))
        std::abort();
    if (fixedSeed && RandSeed() != seedBefore)
        std::abort();
    return 0;
}
