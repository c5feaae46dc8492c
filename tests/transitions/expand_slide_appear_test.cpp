// Expand, slide, expand-in and appear-and-contract frames, read back through
// probe pictures.

#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/transitions/transition_frame.h"

namespace {

using transition_frame::ExpectFrame;
using transition_frame::Frame;
using transition_frame::Source;

// Nearest-at-centre source index of destination index i in a stretch of
// `from` pixels onto `to`.
int StretchIndex(int i, int from, int to) { return (2 * i + 1) * from / (2 * to); }

constexpr int kStyles[] = {1,  2,  3,  4,  7,  8,  9,  10, 13, 18, 19, 20, 21, 24, 25, 26,
                           27, 30, 35, 36, 37, 38, 39, 40, 41, 42, 47, 48, 49, 50, 51, 52};

TEST(ExpandSlideAppear, ExpandInFromRightKeepsTheLeftEdgeAndEnlargesTheLeftPart)
{
    // Columns 0..149 stretched to 450 columns: Display's 300 show 0..99.
    const TBitmap d = Frame(7, 300, 10, 150, 5);
    ExpectFrame(d, [](int x, int y) { return Source::Pic(StretchIndex(x, 150, 450), y); });
    EXPECT_EQ(testing_support::DecodeProbe(d.Pixel(299, 0)).x, 99);
}

TEST(ExpandSlideAppear, SlideInFromLeftShowsThePictureRightEdgeFirst)
{
    ExpectFrame(Frame(4, 200, 10, 60, 3),
                [](int x, int y) { return x < 60 ? Source::Pic(x + 140, y) : Source::Old(); });
}

TEST(ExpandSlideAppear, AppearAndContractToMiddleShowsTheCentreFourTimesEnlarged)
{
    // Part (100, 100, 200, 200) onto (-200, -200, 800, 800).
    ExpectFrame(Frame(51, 400, 400, 200, 200), [](int x, int y) { return Source::Pic(150 + x / 4, 150 + y / 4); });
}

// Display pixels whose sources tell where a style is anchored: the edge or
// corner it keeps fixed, or its centre. A stretch onto n pixels from 2n
// starts at source index 1.
struct Anchor {
    int style;
    int x, y;    // on Display
    int px, py;  // in Picture
};

TEST(ExpandSlideAppear, EachStyleKeepsItsEdgeCornerOrCentreFixed)
{
    // 300 x 200 at X 150, Y 100.
    constexpr Anchor kAnchors[] = {
        {1, 150, 0, 1, 0},       {1, 299, 199, 299, 199}, {2, 0, 0, 1, 0},       {2, 149, 199, 299, 199},
        {8, 299, 0, 299, 0},     {8, 0, 0, 200, 0},       {9, 150, 0, 150, 0},   {9, 0, 0, 112, 0},
        {9, 299, 0, 187, 0},     {10, 75, 0, 1, 0},       {10, 224, 0, 299, 0},  {24, 0, 0, 0, 0},
        {25, 0, 199, 0, 199},    {26, 0, 100, 0, 100},    {27, 0, 50, 0, 1},     {27, 0, 149, 0, 199},
        {35, 150, 100, 1, 1},    {36, 150, 0, 1, 1},      {37, 149, 99, 299, 199}, {38, 0, 100, 1, 1},
        {39, 150, 100, 0, 0},    {40, 150, 0, 0, 100},    {41, 0, 0, 150, 100},  {42, 0, 100, 150, 0},
        {47, 0, 0, 0, 0},        {48, 0, 199, 0, 199},    {49, 299, 199, 299, 199}, {50, 299, 0, 299, 0},
        {52, 75, 50, 1, 1},      {52, 224, 149, 299, 199},
        {3, 150, 0, 0, 0},       {3, 299, 199, 149, 199}, {18, 0, 100, 0, 1},    {18, 299, 199, 299, 199},
        {19, 0, 0, 0, 1},        {19, 0, 99, 0, 199},     {20, 0, 100, 0, 0},    {21, 0, 0, 0, 100},
        // 13 and 30: each half squeezed into its own strip at its own edge.
        {13, 74, 0, 149, 0},     {13, 225, 0, 151, 0},    {13, 299, 199, 299, 199},
        {30, 0, 49, 0, 99},      {30, 0, 150, 0, 101},    {30, 299, 199, 299, 199},
    };
    for (const Anchor& a : kAnchors) {
        const TColorRef pixel = Frame(a.style, 300, 200, 150, 100).Pixel(a.x, a.y);
        const auto o = testing_support::DecodeProbe(pixel);
        EXPECT_TRUE(o.tag == transition_frame::kNewTag && o.x == a.px && o.y == a.py)
            << "style " << a.style << " at (" << a.x << ", " << a.y << ") shows " << transition_frame::Describe(pixel)
            << ", expected picture (" << a.px << ", " << a.py << ")";
    }
}

TEST(ExpandSlideAppear, NothingIsDrawnWhileTheExtentsAreZero)
{
    const TBitmap old = testing_support::MakeProbe(31, 20, transition_frame::kOldTag);
    for (int style : kStyles)
        EXPECT_TRUE(Frame(style, 31, 20, 0, 0, 1) == old) << "style " << style;
}

TEST(ExpandSlideAppear, FullExtentsShowThePictureUnscaledExceptTheSplitHalvesOnOddSizes)
{
    for (int style : kStyles) {
        if (style == 13 || style == 30)
            continue;
        SCOPED_TRACE("style " + std::to_string(style));
        ExpectFrame(Frame(style, 7, 5, 7, 5, 99), [](int x, int y) { return Source::Pic(x, y); });
    }
    // The halves are W / 2 (H / 2) wide: the right (bottom) one lands one
    // column (row) on, the middle keeps the old frame, the last is never shown.
    ExpectFrame(Frame(13, 7, 5, 7, 5, 99), [](int x, int y) {
        return x < 3 ? Source::Pic(x, y) : x == 3 ? Source::Old() : Source::Pic(x - 1, y);
    });
    ExpectFrame(Frame(30, 7, 5, 7, 5, 99), [](int x, int y) {
        return y < 2 ? Source::Pic(x, y) : y == 2 ? Source::Old() : Source::Pic(x, y - 1);
    });
}

}  // namespace
