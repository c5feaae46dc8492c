// The blind, uneven-blind and rectangles families: the new picture shows
// through a region of full-length strips collected in a TComplexRegion on
// every frame.
//
// - Blinds: slats of pitch 2n, n = side / 40 + 1, each opening from its
//   middle by a = MulDiv(n, Progress, 100) on either side.
// - Uneven blinds: the pitch is the progress extent itself, so the slats
//   widen as they open: a = MulDiv(pitch, Progress, 100) from one side of
//   each slat. Near the end a few pixels of every slat stay old (4 columns
//   at Progress 99 on a 400-wide picture).
// - Rectangles: stripes across the slats, centred every 3n from -n with
//   n = side / 20 and half thickness MulDiv(n, Progress, 100), joined with an
//   uneven blind. Pictures under 20 pixels that way get n = 0 and show
//   nothing until the last frame.
// Unlike the bar and curved families these test the handle and draw only
// when a region was made.
#include "picture_show/transitions/complex_region.h"
#include "picture_show/transitions/families.h"
#include "platform/blit.h"
#include "platform/numerics.h"

namespace {

enum class TFamily { Blind, UnevenBlind, Rectangles };
// Columns: slats side by side across the width. Rows: one above the other.
enum class TSlats { Columns, Rows };
// Where each uneven slat opens from: its left (top) or its right (bottom).
enum class TFrom { Start, End };

struct TMember {
    TFamily Family;
    TSlats Slats;
    TFrom From;
};

// Adds the strip [lo, hi) of `axis`, whole across the picture.
void AddStrip(TComplexRegion& list, TSlats axis, std::int32_t lo, std::int32_t hi, std::int32_t W, std::int32_t H)
{
    if (axis == TSlats::Columns)
        list.AddRect(lo, 0, hi, H);
    else
        list.AddRect(0, lo, W, hi);
}

TSlats Across(TSlats axis) { return axis == TSlats::Columns ? TSlats::Rows : TSlats::Columns; }

void AddBlindSlats(TComplexRegion& list, TSlats axis, std::int32_t length, std::int32_t W, std::int32_t H,
                   std::int32_t Progress)
{
    const std::int32_t n = length / 40 + 1;
    const std::int32_t a = MulDiv(n, Progress, 100);
    for (std::int32_t s = 0; s < length; s += 2 * n)
        AddStrip(list, axis, s + n - a, s + n + a, W, H);
}

void AddUnevenSlats(TComplexRegion& list, TSlats axis, TFrom from, std::int32_t length, std::int32_t pitch,
                    std::int32_t W, std::int32_t H, std::int32_t Progress)
{
    const std::int32_t a = MulDiv(pitch, Progress, 100);
    if (from == TFrom::Start) {
        for (std::int32_t s = 0; s < length; s += pitch)
            AddStrip(list, axis, s, s + a, W, H);
    } else {
        for (std::int32_t s = length; s > 0; s -= pitch)
            AddStrip(list, axis, s - a, s, W, H);
    }
}

void AddStripes(TComplexRegion& list, TSlats axis, std::int32_t length, std::int32_t n, std::int32_t W,
                std::int32_t H, std::int32_t Progress)
{
    const std::int32_t a = MulDiv(n, Progress, 100);
    for (std::int32_t b = -n; b < length; b += 3 * n)
        AddStrip(list, axis, b - a, b + a, W, H);
}

template <TMember M>
void Slats(TBitmap& Display, const TBitmap& Picture, std::int32_t W, std::int32_t H, std::int32_t X, std::int32_t Y,
           std::int32_t Progress)
{
    const bool columns = M.Slats == TSlats::Columns;
    const std::int32_t length = columns ? W : H;
    const std::int32_t pitch = columns ? X : Y;
    TComplexRegion list;
    switch (M.Family) {
    case TFamily::Blind: AddBlindSlats(list, M.Slats, length, W, H, Progress); break;
    case TFamily::UnevenBlind:
        if (pitch == 0)
            return;
        AddUnevenSlats(list, M.Slats, M.From, length, pitch, W, H, Progress);
        break;
    case TFamily::Rectangles: {
        const std::int32_t stripeLength = columns ? H : W;
        const std::int32_t n = stripeLength / 20;
        if (n == 0 || pitch == 0)
            return;
        AddStripes(list, Across(M.Slats), stripeLength, n, W, H, Progress);
        AddUnevenSlats(list, M.Slats, M.From, length, pitch, W, H, Progress);
        break;
    }
    }
    const HRGN region = list.CreateRegion();
    if (region)
        CopyThroughRegion(Display, Picture, region);
}

using enum TFamily;
using enum TSlats;
using enum TFrom;

//  style        family       slats    uneven slats open from
constexpr TStyleProcRow kRows[] = {
    {136, Slats<TMember{Blind, Columns, Start}>},
    {137, Slats<TMember{Blind, Rows, Start}>},
    {138, Slats<TMember{UnevenBlind, Columns, Start}>},
    {139, Slats<TMember{UnevenBlind, Columns, End}>},
    {140, Slats<TMember{UnevenBlind, Rows, Start}>},
    {141, Slats<TMember{UnevenBlind, Rows, End}>},
    {145, Slats<TMember{Rectangles, Columns, Start}>},
    {146, Slats<TMember{Rectangles, Columns, End}>},
    {147, Slats<TMember{Rectangles, Rows, Start}>},
    {148, Slats<TMember{Rectangles, Rows, End}>},
};

}  // namespace

std::span<const TStyleProcRow> BlindRectangleRows() { return kRows; }
