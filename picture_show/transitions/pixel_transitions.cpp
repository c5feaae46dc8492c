// Pixel transitions: a cross-fade, a zoom into ever coarser blocks, and four
// patterns that show the new picture unit by unit in an order drawn with a
// fixed seed.
//
// The fixed-seed members draw from a local generator started at their seed,
// never from the shared one: every frame repeats the same draws (a unit once
// shown stays shown), and the shared sequence is the same after the call as
// before it, on every exit. Each unit gets exactly one draw below 100, shown
// or not, and is shown when the draw is below Progress.
#include <algorithm>
#include <cstring>
#include <vector>

#include "picture_show/transitions/blend_rect.h"
#include "picture_show/transitions/complex_region.h"
#include "picture_show/transitions/families.h"
#include "picture_show/transitions/pixel_lanes.h"
#include "platform/blit.h"
#include "platform/numerics.h"
#include "platform/random.h"

namespace {

// A draw below 100 from an advanced seed s is (100 * s) >> 32, so
// "draw < progress" is s < ceil(progress * 2^32 / 100): a compare per unit
// and no multiply.
std::uint64_t ShownBelow(std::int32_t progress)
{
    if (progress <= 0)
        return 0;
    return ((static_cast<std::uint64_t>(progress) << 32) + 99) / 100;
}

std::uint32_t SeedOfSize(std::int32_t w, std::int32_t h) { return static_cast<std::uint32_t>(WrapAdd(w, h)); }

// 118: every pixel moved c/256 of the way to the new picture, as one run.
void Fade(TBitmap& display, const TBitmap& picture, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
          std::int32_t progress)
{
    const std::size_t count = std::min(display.PixelCount(), picture.PixelCount());
    BlendPixels(display.Bits(), picture.Bits(), count, BlendWeight(progress));
}

// 127: squares of side 2s on a grid from (0, 0), columns of squares the outer
// walk, each column from the top; the squares shown make one clip region.
void RandomSquaresAppear(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t,
                         std::int32_t, std::int32_t progress)
{
    const std::int32_t s = std::min(w, h) / 50 + 1;
    const std::int32_t side = 2 * s;
    TLocalRandom draws(static_cast<std::uint32_t>(WrapMul(WrapAdd(w, h), s)));
    HRGN region;
    {
        TComplexRegion squares;
        for (std::int32_t x0 = 0; x0 < w; x0 += side)
            for (std::int32_t y0 = 0; y0 < h; y0 += side)
                if (draws.Random(100) < progress)
                    squares.AddRect(x0, y0, x0 + side, y0 + side);
        region = squares.CreateRegion();
    }
    if (region)
        CopyThroughRegion(display, picture, region);
}

// 168: up to 50 the old frame's centre is enlarged into ever coarser blocks,
// from 51 the new picture's centre shrinks back; from 41 to 59 the centre
// first blends toward the new picture and the blend is what gets enlarged.
// The blend percent jumps from 50 to 55 between progress 50 and 51.
void Pixelate(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t x,
              std::int32_t y, std::int32_t progress)
{
    const bool early = progress <= 50;
    const std::int32_t u = early ? x : w - x;
    const std::int32_t v = early ? y : h - y;
    const std::int32_t f = early ? 180 - MulDiv(progress, 82, 50) : 180 + MulDiv(progress - 100, 82, 50);
    const std::int32_t xs = MulDiv(u, f, 100), ys = MulDiv(v, f, 100);
    const std::int32_t sw = std::max(w - 2 * xs, 2), sh = std::max(h - 2 * ys, 2);
    const TBitmap* source = early ? &display : &picture;
    if (progress >= 41 && progress <= 59) {
        // On pictures under 4 pixels the 2 x 2 minimum reaches past the
        // edge; BlendRect cuts it to the picture.
        BlendRect(display, picture, 5 * (progress - 41) + 5, xs, ys, sw, sh);
        source = &display;
    }
    // The stretch reads only what lies inside its source.
    StretchBlt(display, -2 * xs, -2 * ys, w + 4 * xs, h + 4 * ys, *source, xs, ys, sw, sh);
}

// 169: the W x H pixels in memory order (bottom scan line first). The
// generator is affine, s -> a * s + 1, so it steps ahead in closed form
// (SeedAfter): every row gets its own start, (H - 1 - y) * W steps in, and
// the rows are walked top-down, the way the pixels lie in our bitmaps.
// Inside a row the draws run side by side in lanes, lane j starting j + 1
// steps in and stepping kLanes at a time; eight vectors of lanes keep the
// multiplier's latency out of the way.
struct TDissolveKernel {
    struct TStep {  // s -> Mul * s + Add: k steps of the generator
        std::uint32_t Mul, Add;
    };
    static TStep Steps(std::uint64_t k) { return {SeedAfter(1, k) - SeedAfter(0, k), SeedAfter(0, k)}; }

    template <int Bytes>
    VG_LANES_INLINE static void Run(TBitmap* display, const TBitmap* picture, std::uint32_t seed,
                                    std::uint32_t threshold)
    {
        using L = TLanes<Bytes>;
        using V = typename L::Pixels;
        constexpr int kVectors = 8;
        constexpr int kLanes = kVectors * L::kPixels;
        const std::int32_t w = display->Width(), h = display->Height();
        // Lane j of a row: j + 1 steps from the row's start.
        std::uint32_t laneMul[kLanes], laneAdd[kLanes];
        TStep lane{1, 0};
        for (int j = 0; j < kLanes; ++j) {
            lane = {lane.Mul * kRandMultiplier, lane.Add * kRandMultiplier + 1};
            laneMul[j] = lane.Mul;
            laneAdd[j] = lane.Add;
        }
        const TStep stride = Steps(kLanes);
        for (std::int32_t line = 0; line < h; ++line) {
            const std::uint32_t start =
                SeedAfter(seed, static_cast<std::uint64_t>(h - 1 - line) * static_cast<std::uint64_t>(w));
            V lanes[kVectors];
            for (int v = 0; v < kVectors; ++v) {
                V mul, add;
                std::memcpy(&mul, laneMul + v * L::kPixels, sizeof mul);
                std::memcpy(&add, laneAdd + v * L::kPixels, sizeof add);
                lanes[v] = start * mul + add;
            }
            TColorRef* out = display->ScanLine(line);
            const TColorRef* in = picture->ScanLine(line);
            std::int32_t x = 0;
            for (; x + kLanes <= w; x += kLanes) {
#pragma GCC unroll 8
                for (int v = 0; v < kVectors; ++v) {
                    V n, o;
                    std::memcpy(&n, in + x + v * L::kPixels, sizeof n);
                    std::memcpy(&o, out + x + v * L::kPixels, sizeof o);
                    const auto m = reinterpret_cast<V>(lanes[v] < threshold);
                    o = (n & m) | (o & ~m);
                    std::memcpy(out + x + v * L::kPixels, &o, sizeof o);
                    lanes[v] = lanes[v] * stride.Mul + stride.Add;
                }
            }
            std::uint32_t rest[kLanes];
            std::memcpy(rest, lanes, sizeof rest);
            for (int j = 0; x < w; ++x, ++j)
                if (rest[j] < threshold)
                    out[x] = in[x];
        }
    }
};

void Dissolve(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t, std::int32_t,
              std::int32_t progress)
{
    if (display.Width() != picture.Width() || display.Height() != picture.Height())
        return;
    const std::uint64_t below = ShownBelow(progress);
    if (below == 0)
        return;
    if (below > 0xFFFFFFFFu) {  // every draw is below 100
        std::memcpy(display.Bits(), picture.Bits(), picture.ByteCount());
        return;
    }
    RunWidest<TDissolveKernel>(&display, &picture, SeedOfSize(w, h), static_cast<std::uint32_t>(below));
}

// 170: the H scan lines from the bottom one up.
void RandomBarsHorizontal(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t,
                          std::int32_t, std::int32_t progress)
{
    TLocalRandom draws(SeedOfSize(w, h));
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(TColorRef);
    for (std::int32_t line = h - 1; line >= 0; --line)
        if (draws.Random(100) < progress)
            std::memcpy(display.ScanLine(line), picture.ScanLine(line), bytes);
}

// 171: the W columns from the left. The draws make a mask of the columns
// first; the copy then runs along the rows.
struct TColumnCopyKernel {
    template <int Bytes>
    VG_LANES_INLINE static void Run(TBitmap* display, const TBitmap* picture, const std::int32_t* shown)
    {
        using L = TLanes<Bytes>;
        const std::int32_t w = display->Width(), h = display->Height();
        for (std::int32_t line = 0; line < h; ++line) {
            TColorRef* out = display->ScanLine(line);
            const TColorRef* in = picture->ScanLine(line);
            std::int32_t x = 0;
            for (; x + L::kPixels <= w; x += L::kPixels) {
                typename L::Pixels n, o, m;
                std::memcpy(&n, in + x, sizeof n);
                std::memcpy(&o, out + x, sizeof o);
                std::memcpy(&m, shown + x, sizeof m);
                o = (n & m) | (o & ~m);
                std::memcpy(out + x, &o, sizeof o);
            }
            for (; x < w; ++x)
                if (shown[x])
                    out[x] = in[x];
        }
    }
};

void RandomBarsVertical(TBitmap& display, const TBitmap& picture, std::int32_t w, std::int32_t h, std::int32_t,
                        std::int32_t, std::int32_t progress)
{
    if (display.Width() != picture.Width() || display.Height() != picture.Height())
        return;
    TLocalRandom draws(SeedOfSize(w, h));
    thread_local std::vector<std::int32_t> shown;  // per column: all ones when shown
    shown.resize(static_cast<std::size_t>(display.Width()));
    for (std::int32_t& column : shown)
        column = draws.Random(100) < progress ? -1 : 0;
    RunWidest<TColumnCopyKernel>(&display, &picture, static_cast<const std::int32_t*>(shown.data()));
}

constexpr TStyleProcRow kRows[] = {
    {118, Fade},                  // every pixel, blended
    {127, RandomSquaresAppear},   // squares on a grid, seed (W + H) * s
    {168, Pixelate},              // the whole frame, stretched from a centre rectangle
    {169, Dissolve},              // single pixels, seed W + H
    {170, RandomBarsHorizontal},  // whole scan lines, seed W + H
    {171, RandomBarsVertical},    // whole columns, seed W + H
};

}  // namespace

std::span<const TStyleProcRow> PixelTransitionRows() { return kRows; }
