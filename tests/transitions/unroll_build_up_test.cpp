// Unroll and build-up frames. The rolls are shaded, so they are read back
// from grey ramp pictures whose level gives the source column (row).

#include <gtest/gtest.h>

#include <functional>

#include "picture_show/transitions/style_table.h"
#include "tests/support/test_support.h"
#include "tests/transitions/transition_frame.h"

namespace {

using transition_frame::ExpectFrame;
using transition_frame::Frame;
using transition_frame::Source;

constexpr TColorRef kOld = 0xFFAAA096u;  // blue 150, green 160, red 170

TColorRef Grey(int v) { return 0xFF000000u | (TColorRef(v) << 16) | (TColorRef(v) << 8) | TColorRef(v); }
TColorRef OldShaded(int offset)
{
    return 0xFF000000u | TColorRef(170 + offset) << 16 | TColorRef(160 + offset) << 8 | TColorRef(150 + offset);
}

// Display after one call on an old frame of kOld, the picture a grey ramp
// of level 100 + (x mod 100) (rows: 100 + (y mod 100)).
TBitmap RampFrame(int style, int W, int H, int X, int Y, bool alongRows)
{
    TBitmap display(W, H);
    display.Fill(kOld);
    TBitmap picture(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            picture.SetPixel(x, y, Grey(100 + (alongRows ? y : x) % 100));
    Effects()[style].Proc(display, picture, W, H, X, Y, 50);
    return display;
}

// Checks one scan line (alongRows: one column) of `display` against
// `expect(i)`, i being the column (row).
void ExpectLine(const TBitmap& display, bool alongRows, const std::function<TColorRef(int)>& expect)
{
    const int n = alongRows ? display.Height() : display.Width();
    const int across = alongRows ? display.Width() : display.Height();
    int failures = 0;
    for (int i = 0; i < n && failures < 5; ++i)
        for (int k = 0; k < across; ++k) {
            const TColorRef got = alongRows ? display.Pixel(k, i) : display.Pixel(i, k);
            if (got != expect(i)) {
                ADD_FAILURE() << (alongRows ? "row " : "column ") << i << ": 0x" << std::hex << got << ", expected 0x"
                              << expect(i);
                ++failures;
                break;
            }
        }
}

// The ramp of a 50-wide band: -48 + j up to -23 at j = 25, then down again.
int ColumnShade50(int j) { return j <= 25 ? -48 + j : 2 - j; }
// The same band shaded as rows, j counted from its bottom line.
int RowShade50(int j) { return j <= 24 ? -48 + j : -j; }

TEST(UnrollBuildUp, UnrollFromLeftMirrorsTheNextColumnsOntoTheShadedRoll)
{
    // W 500, X 200: roll depth 50; Picture's columns 250..299 mirrored onto
    // Display's 200..249.
    ExpectLine(RampFrame(14, 500, 4, 200, 2, false), false, [](int x) {
        if (x < 200)
            return Grey(100 + x % 100);
        if (x < 250)
            return Grey(100 + (299 - (x - 200)) % 100 + ColumnShade50(x - 200));
        return kOld;
    });
}

TEST(UnrollBuildUp, UnrollFromRightTakesItsRollOneColumnBeyondTheMirror)
{
    // W 500, X 200: x0 300, roll on 250..299 from Picture's 199..248 (an
    // exact mirror would start at 200).
    ExpectLine(RampFrame(15, 500, 4, 200, 2, false), false, [](int x) {
        if (x < 250)
            return kOld;
        if (x < 300)
            return Grey(100 + (498 - x) % 100 + ColumnShade50(x - 250));
        return Grey(100 + x % 100);
    });
}

TEST(UnrollBuildUp, UnrollFromTopAndBottomRollRowsTheSameWay)
{
    ExpectLine(RampFrame(31, 3, 500, 1, 200, true), true, [](int y) {
        if (y < 200)
            return Grey(100 + y % 100);
        if (y < 250)
            return Grey(100 + (499 - y) % 100 + RowShade50(249 - y));
        return kOld;
    });
    ExpectLine(RampFrame(32, 3, 500, 1, 200, true), true, [](int y) {
        if (y < 250)
            return kOld;
        if (y < 300)
            return Grey(100 + (498 - y) % 100 + RowShade50(299 - y));
        return Grey(100 + y % 100);
    });
}

TEST(UnrollBuildUp, RollSourceBeforeThePictureKeepsTheOldFrameShaded)
{
    // W 100, X 90: depth 5, x0 10, the roll's band would start at column -1.
    // Display column 9 has no source pixel: it keeps the old frame and gets
    // the roll's shade (-48); columns 8..5 show Picture's 0..3.
    ExpectLine(RampFrame(15, 100, 3, 90, 2, false), false, [](int x) {
        constexpr int kShade[] = {-48, -24, 0, -24, -48};  // columns 5..9
        if (x < 5)
            return kOld;
        if (x == 9)
            return OldShaded(-48);
        if (x < 9)
            return Grey(100 + (8 - x) + kShade[x - 5]);
        return Grey(100 + x);
    });
    // Rows: the band 5..9 is shaded -96, -72, -48, -24, -48 from row 5 on.
    ExpectLine(RampFrame(32, 3, 100, 2, 90, true), true, [](int y) {
        constexpr int kShade[] = {-96, -72, -48, -24, -48};  // rows 5..9
        if (y < 5)
            return kOld;
        if (y == 9)
            return OldShaded(-48);
        if (y < 9)
            return Grey(100 + (8 - y) + kShade[y - 5]);
        return Grey(100 + y);
    });
}

int StretchIndex(int i, int from, int to) { return (2 * i + 1) * from / (2 * to); }

TEST(UnrollBuildUp, BuildUpStretchesTheSliceBeyondTheFrontOverTheRest)
{
    // W 500, X 200: the slice is 50 columns, stretched over 300.
    ExpectFrame(Frame(16, 500, 4, 200, 2), [](int x, int y) {
        return Source::Pic(x < 200 ? x : 200 + StretchIndex(x - 200, 50, 300), y);
    });
    ExpectFrame(Frame(17, 500, 4, 200, 2), [](int x, int y) {
        return Source::Pic(x >= 300 ? x : 250 + StretchIndex(x, 50, 300), y);
    });
    ExpectFrame(Frame(33, 4, 500, 2, 200), [](int x, int y) {
        return Source::Pic(x, y < 200 ? y : 200 + StretchIndex(y - 200, 50, 300));
    });
    ExpectFrame(Frame(34, 4, 500, 2, 200), [](int x, int y) {
        return Source::Pic(x, y >= 300 ? y : 250 + StretchIndex(y, 50, 300));
    });
    // X 480: the slice is the last 20 columns, drawn unscaled.
    ExpectFrame(Frame(16, 500, 4, 480, 4), [](int x, int y) { return Source::Pic(x, y); });
}

TEST(UnrollBuildUp, SmallPicturesDrawOnlyTheFlatPart)
{
    // 7 x 5 at X 3, Y 2: no roll (depth 0), no slice (W / 10 = 0).
    struct Case {
        int style;
        std::function<bool(int, int)> shown;
    };
    const Case kCases[] = {
        {14, [](int x, int) { return x < 3; }},  {15, [](int x, int) { return x >= 4; }},
        {16, [](int x, int) { return x < 3; }},  {17, [](int x, int) { return x >= 4; }},
        {31, [](int, int y) { return y < 2; }},  {32, [](int, int y) { return y >= 3; }},
        {33, [](int, int y) { return y < 2; }},  {34, [](int, int y) { return y >= 3; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        ExpectFrame(Frame(c.style, 7, 5, 3, 2),
                    [&](int x, int y) { return c.shown(x, y) ? Source::Pic(x, y) : Source::Old(); });
    }
}

}  // namespace
