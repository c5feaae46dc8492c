// Every style, at every progress on a range of sizes:
// no region left alive, Picture untouched, and every Display pixel either
// the old frame's own pixel or some pixel of Picture, unless the style is
// listed below as one that makes new colours.

#include <gtest/gtest.h>

#include <string>

#include "picture_show/transitions/style_table.h"
#include "platform/numerics.h"
#include "platform/region.h"
#include "tests/support/test_support.h"

namespace {

// What else a style may leave in Display besides old and Picture pixels.
enum class TExtraPixels {
    Recoloured,  // colour bytes changed (shaded, blended); the fourth byte kept
    OldMoved,    // a pixel of the old frame from another place (pushed, squeezed)
    Any,         // anything at all
};

struct TAllowance {
    int Style;
    TExtraPixels Extra;
    const char* Why;
};

// Extend this table when a style that shades, blends or rotates is added.
constexpr TAllowance kAllowances[] = {
    {14, TExtraPixels::Recoloured, "the roll is shaded by ShadeColumns"},
    {15, TExtraPixels::Recoloured, "the roll is shaded by ShadeColumns"},
    {31, TExtraPixels::Recoloured, "the roll is shaded by ShadeRows"},
    {32, TExtraPixels::Recoloured, "the roll is shaded by ShadeRows"},
    {118, TExtraPixels::Recoloured, "Fade blends every pixel"},
    {128, TExtraPixels::OldMoved, "the old frame moves along"},
    {129, TExtraPixels::OldMoved, "the old frame moves along"},
    {130, TExtraPixels::OldMoved, "the old frame is squeezed"},
    {131, TExtraPixels::OldMoved, "the old frame is squeezed"},
    {132, TExtraPixels::OldMoved, "the old frame moves along"},
    {133, TExtraPixels::OldMoved, "the old frame moves along"},
    {134, TExtraPixels::OldMoved, "the old frame is squeezed"},
    {135, TExtraPixels::OldMoved, "the old frame is squeezed"},
    {168, TExtraPixels::Recoloured, "the centre is blended, and the old frame enlarged into blocks"},
};

const TAllowance* AllowanceFor(int style)
{
    for (const TAllowance& a : kAllowances)
        if (a.Style == style)
            return &a;
    return nullptr;
}

struct TSize {
    int W, H;
};
constexpr TSize kSizes[] = {{1, 1}, {2, 3}, {7, 5}, {31, 20}, {400, 300}, {300, 400}};

class StyleSweep : public ::testing::TestWithParam<int> {};

// True when `pixel` is a pixel of Picture, found through its probe code.
bool IsPicturePixel(TColorRef pixel, const TBitmap& picture)
{
    const auto o = testing_support::DecodeProbe(pixel);
    return o.isProbe && o.x < picture.Width() && o.y < picture.Height() && picture.Pixel(o.x, o.y) == pixel;
}

bool IsAllowedExtra(TColorRef pixel, TColorRef old, const TBitmap& oldFrame, const TAllowance* allowance)
{
    if (!allowance)
        return false;
    switch (allowance->Extra) {
    case TExtraPixels::Recoloured:
        return (pixel & 0xFF000000u) == (old & 0xFF000000u);
    case TExtraPixels::OldMoved:
        return IsPicturePixel(pixel, oldFrame);  // the old frame is a probe too
    case TExtraPixels::Any:
        return true;
    }
    return false;
}

TEST_P(StyleSweep, DrawsOnlyOldOrPicturePixelsAndLeavesNoRegion)
{
    const int style = GetParam();
    const TEffectProc proc = Effects()[style].Proc;
    const TAllowance* allowance = AllowanceFor(style);
    for (const TSize size : kSizes) {
        const TBitmap old = testing_support::MakeProbe(size.W, size.H, 1);
        const TBitmap picture = testing_support::MakeProbe(size.W, size.H, 2);
        const TBitmap pictureBefore = picture;
        TBitmap display;
        int failures = 0;
        for (int progress = 1; progress <= 99 && failures < 3; ++progress) {
            const TExtents e = ComputeExtents(size.W, size.H, progress);
            const std::string where = "style " + std::to_string(style) + " at " + std::to_string(size.W) + "x" +
                                      std::to_string(size.H) + ", progress " + std::to_string(progress) + " (X " +
                                      std::to_string(e.X) + ", Y " + std::to_string(e.Y) + ")";
            display = old;
            const long regionsBefore = TRegion::LiveCount();
            proc(display, picture, size.W, size.H, e.X, e.Y, progress);
            EXPECT_EQ(TRegion::LiveCount(), regionsBefore) << "region left alive, " << where;
            ASSERT_TRUE(picture == pictureBefore) << "Picture changed, " << where;
            ASSERT_EQ(display.Width(), size.W) << where;
            ASSERT_EQ(display.Height(), size.H) << where;
            for (int y = 0; y < size.H && failures < 3; ++y) {
                const TColorRef* got = display.ScanLine(y);
                const TColorRef* was = old.ScanLine(y);
                for (int x = 0; x < size.W; ++x) {
                    if (got[x] == was[x] || IsPicturePixel(got[x], picture) ||
                        IsAllowedExtra(got[x], was[x], old, allowance))
                        continue;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") = 0x" << std::hex << got[x] << std::dec
                                  << " is neither old nor from Picture, " << where;
                    if (++failures >= 3)
                        break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, StyleSweep, ::testing::Range(1, kStyleCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Style" + std::to_string(info.param);
                         });

}  // namespace
