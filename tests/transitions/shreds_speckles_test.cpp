#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture_show/transitions/shred_region.h"
#include "platform/numerics.h"
#include "platform/random.h"
#include "tests/transitions/clip_expectation.h"

namespace {

// Puts the shared seed back after each test, so the order of the tests
// does not matter to the rest of the program.
class SharedSeed : public ::testing::Test {
protected:
    void SetUp() override { saved_ = RandSeed(); }
    void TearDown() override { SetRandSeed(saved_); }

private:
    std::uint32_t saved_ = 0;
};

// The covered run [begin, end) of row y of a region mask; {0, 0} when the
// row is bare. Only for rows with one run.
struct StripRun {
    int begin = 0, end = 0;
};
StripRun RowRun(const std::vector<std::uint8_t>& mask, int y, int W)
{
    StripRun run;
    bool open = false;
    for (int x = 0; x < W; ++x)
        if (mask[static_cast<std::size_t>(y) * W + x]) {
            if (!open)
                run.begin = x;
            open = true;
            run.end = x + 1;
        }
    return run;
}

}  // namespace

using ShredRegion = SharedSeed;
using SpeckleRegion = SharedSeed;
using ShredSpeckleFrames = SharedSeed;

TEST_F(ShredRegion, DrawsOncePerStrip)
{
    // Strip thickness e = min(W, H) / 200 + 1; one draw per strip, rows
    // first, also when there is no jitter (X = W).
    struct Case {
        int X, Y, W, H, horz, vert;
        std::uint64_t draws;
    } cases[] = {
        {400, 300, 800, 600, 1, 0, 150},   // e 4: 600 / 4 row strips
        {400, 300, 800, 600, 0, 1, 200},   // 800 / 4 column strips
        {400, 300, 800, 600, 3, 4, 350},   // both
        {800, 600, 800, 600, 2, 2, 350},   // no jitter, still a draw each
        {500, 333, 1000, 667, 1, 0, 167},  // e 4: 667 rows in 167 strips
        {500, 333, 1000, 667, 0, 2, 250},
        {75, 50, 150, 100, 2, 1, 250},     // e 1: one-pixel strips
        {3, 2, 7, 5, 9, 9, 12},            // any other mode acts as 4
        {400, 300, 800, 600, 0, 0, 0},     // nothing to collect
    };
    for (const Case& c : cases) {
        SetRandSeed(0x1234567u);
        const HRGN region = CreateShredRgn(c.X, c.Y, c.W, c.H, c.horz, c.vert);
        EXPECT_EQ(RandSeed(), SeedAfter(0x1234567u, c.draws))
            << c.W << " x " << c.H << " modes " << c.horz << ", " << c.vert;
        EXPECT_EQ(region == nullptr, c.horz == 0 && c.vert == 0);
    }
}

TEST_F(ShredRegion, StripLengthsJitterByATenthAroundTheExtent)
{
    // 800 x 600, mode 2 (from the left), X 400: rows 4 high with no overlap,
    // each covering [0, r) with r from X - 80 to X + 79, one value per strip.
    SetRandSeed(77);
    const auto region = testing_support::RegionMask(*CreateShredRgn(400, 0, 800, 600, 2, 0), 800, 600);
    bool differ = false;
    for (int strip = 0; strip < 150; ++strip) {
        const StripRun first = RowRun(region, 4 * strip, 800);
        EXPECT_EQ(first.begin, 0);
        EXPECT_GE(first.end, 320);
        EXPECT_LE(first.end, 479);
        for (int y = 4 * strip + 1; y < 4 * strip + 4; ++y)
            EXPECT_EQ(RowRun(region, y, 800).end, first.end) << "row " << y;
        differ |= first.end != RowRun(region, 0, 800).end;
    }
    EXPECT_TRUE(differ) << "every strip the same length";
}

TEST_F(ShredRegion, FrontArrivedMeansNoJitter)
{
    // X = W: every strip exactly W long. On an odd width mode 3 leaves the
    // last column uncovered and mode 4 the middle one (q = (W - 1) / 2).
    const int W = 201, H = 50;
    const HRGN fromLeft = CreateShredRgn(W, 0, W, H, 2, 0);
    EXPECT_EQ(*fromLeft, *CreateRectRgn(0, 0, W, H));
    const HRGN out = CreateShredRgn(W, 0, W, H, 3, 0);
    EXPECT_EQ(*out, *CreateRectRgn(0, 0, W - 1, H));
    const HRGN in = CreateShredRgn(W, 0, W, H, 4, 0);
    const HRGN sides = CreateRectRgn(0, 0, W, H);
    const HRGN middle = CreateRectRgn(100, 0, 101, H);
    HRGN expected;
    CombineRgn(expected, sides, middle, RGN_DIFF);
    EXPECT_EQ(*in, *expected);
}

TEST_F(ShredRegion, OverlappingStripsReachPastTheEdge)
{
    // 1000 x 667: e 4, strips 4 + 667 mod 4 = 7 rows high on a 4-row pitch;
    // the last one starts at 664 and ends at 671, past the picture.
    const HRGN rows = CreateShredRgn(1000, 0, 1000, 667, 1, 0);
    EXPECT_EQ(rows->Bounds(), (TRect{0, 0, 1000, 671}));
    // Columns: 1000 mod 4 = 0, so they are exactly 4 wide and end at 1000.
    const HRGN columns = CreateShredRgn(0, 667, 1000, 667, 0, 2);
    EXPECT_EQ(columns->Bounds(), (TRect{0, 0, 1000, 667}));
}

TEST_F(ShredRegion, ReversedStripsCoverNothing)
{
    // W < 10 has no jitter, so a negative extent gives r = -4 in every
    // strip: mode 1 collects (W + 4, o, W, ...), mode 2 (0, o, -4, ...),
    // modes 3 and 4 halves with q = -2. None of them covers a pixel.
    for (int mode : {1, 2, 3, 4}) {
        const HRGN rows = CreateShredRgn(-4, 0, 9, 9, mode, 0);
        ASSERT_TRUE(rows) << "mode " << mode;
        EXPECT_TRUE(rows->IsEmpty()) << "mode " << mode;
        const HRGN columns = CreateShredRgn(0, -4, 9, 9, 0, mode);
        EXPECT_TRUE(columns->IsEmpty()) << "mode " << mode;
    }
}

TEST_F(ShredRegion, FollowsTheSharedSequence)
{
    SetRandSeed(4242);
    const HRGN first = CreateShredRgn(300, 200, 800, 600, 3, 3);
    const HRGN next = CreateShredRgn(300, 200, 800, 600, 3, 3);
    SetRandSeed(4242);
    const HRGN again = CreateShredRgn(300, 200, 800, 600, 3, 3);
    EXPECT_EQ(*first, *again);
    EXPECT_FALSE(*first == *next);
}

TEST_F(SpeckleRegion, DrawsOncePerSlotOfEveryLine)
{
    // Band g = side / 10 while the front is short of the edge, speckle side
    // s = max(g / 20, 2), lines s / 2 apart, g / s slots per line.
    struct Case {
        int X, Y, W, H, horz, vert;
        std::uint64_t draws;
    } cases[] = {
        {400, 0, 800, 600, 1, 0, 300 * 20},     // g 80, s 4, pitch 2, 20 slots
        {500, 0, 1000, 500, 2, 0, 250 * 20},    // g 100, s 5, pitch 2, 20 slots
        {0, 300, 800, 600, 0, 1, 800 * 20},     // g 60, s 3, pitch 1, 20 slots
        {100, 75, 300, 200, 2, 2, 200 * 15 + 300 * 10},  // s 2, pitch 1: 15 and 10 slots
        {800, 0, 800, 600, 1, 0, 0},            // front arrived: no band, no draws
        {5, 0, 19, 30, 2, 0, 0},                // under 20 pixels: no slots
        {400, 300, 800, 600, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetRandSeed(99u);
        const HRGN region = CreateSpeckleRgn(c.X, c.Y, c.W, c.H, c.horz, c.vert);
        EXPECT_EQ(RandSeed(), SeedAfter(99u, c.draws)) << c.W << " x " << c.H << " modes " << c.horz << ", " << c.vert;
        EXPECT_EQ(region == nullptr, c.horz == 0 && c.vert == 0);
    }
}

TEST_F(SpeckleRegion, SolidUpToTheFrontAndSpecklesInTheBandAhead)
{
    // 800 x 600 from the right, X 300: solid from 500 to 800 on every row,
    // speckles only in the 80 columns ahead (420 to 500), slot 1 always.
    SetRandSeed(5);
    const auto region = testing_support::RegionMask(*CreateSpeckleRgn(300, 0, 800, 600, 1, 0), 800, 600);
    const auto covered = [&](int x, int y) { return region[static_cast<std::size_t>(y) * 800 + x] != 0; };
    bool someGap = false;
    for (int y = 0; y < 600; ++y) {
        for (int x = 496; x < 800; ++x)
            ASSERT_TRUE(covered(x, y)) << x << ", " << y;
        for (int x = 0; x < 420; ++x)
            ASSERT_FALSE(covered(x, y)) << x << ", " << y;
        for (int x = 420; x < 496; ++x)
            someGap |= !covered(x, y);
    }
    EXPECT_TRUE(someGap) << "the band ahead is solid";
    // Without a band the solid part alone: from the left, X = W.
    EXPECT_EQ(*CreateSpeckleRgn(800, 0, 800, 600, 2, 0), *CreateRectRgn(0, 0, 800, 601));
}

TEST_F(SpeckleRegion, NearSlotsShowTwiceAsOftenAsFarOnes)
{
    // A picture one row high has a single line, so every call is one
    // sample of its 20 slots (800 wide: side 4, 15 near slots). Slot i
    // shows with chance 2 / i up to 15 (always for 1 and 2), 1 / i beyond.
    SetRandSeed(2024);
    const int calls = 4000;
    int shown[21] = {};
    for (int n = 0; n < calls; ++n) {
        const HRGN region = CreateSpeckleRgn(300, 0, 800, 1, 1, 0);
        for (int i = 1; i <= 20; ++i)
            shown[i] += region->Contains(500 - 4 * i, 0) ? 1 : 0;
    }
    EXPECT_EQ(shown[1], calls);
    EXPECT_EQ(shown[2], calls);
    for (int i = 3; i <= 20; ++i) {
        const double want = (i <= 15 ? 2.0 : 1.0) / i;
        EXPECT_NEAR(double(shown[i]) / calls, want, 0.03) << "slot " << i;
    }
}

TEST_F(ShredSpeckleFrames, OneFrameAdvancesTheSeedByItsDraws)
{
    // Through the style table: 800 x 600 at Progress 50 (X 400, Y 300).
    struct Case {
        int style;
        std::uint64_t draws;
    } cases[] = {
        {65, 150}, {76, 200}, {100, 350}, {109, 350}, {123, 300 * 20}, {126, 800 * 20},
    };
    const TBitmap picture(800, 600);
    for (const Case& c : cases) {
        TBitmap display(800, 600);
        SetRandSeed(31337u);
        Effects()[c.style].Proc(display, picture, 800, 600, 400, 300, 50);
        EXPECT_EQ(RandSeed(), SeedAfter(31337u, c.draws)) << "style " << c.style;
    }
}

TEST_F(ShredSpeckleFrames, OneDirectionMembersIgnoreTheOtherExtent)
{
    // Style 65 passes Y = 0 and style 76 X = 0 to the builder: the frame
    // is the region of those arguments, copied from Picture at its place.
    SetRandSeed(8);
    const HRGN rows = CreateShredRgn(40, 0, 100, 80, 1, 0);
    SetRandSeed(8);
    const auto shown65 = clip_expectation::ShownMask(clip_expectation::RunFrame(65, 100, 80, 40, 32, 40));
    EXPECT_EQ(shown65, testing_support::RegionMask(*rows, 100, 80));
    SetRandSeed(8);
    const HRGN columns = CreateShredRgn(0, 32, 100, 80, 0, 1);
    SetRandSeed(8);
    const auto shown76 = clip_expectation::ShownMask(clip_expectation::RunFrame(76, 100, 80, 40, 32, 40));
    EXPECT_EQ(shown76, testing_support::RegionMask(*columns, 100, 80));
}

TEST_F(ShredSpeckleFrames, EveryMemberCallsItsBuilderWithItsModes)
{
    // One row per style: the builder and its modes. Under the same seed the
    // frame shows exactly the region of that call, so a member wired to the
    // wrong builder or modes differs. The one-direction shreds get 0 for the
    // extent they do not use.
    struct Row {
        int style;
        bool speckle;
        int horz, vert;
    } rows[] = {
        {65, false, 1, 0},  {66, false, 2, 0},  {67, false, 3, 0},  {68, false, 4, 0},  {76, false, 0, 1},
        {77, false, 0, 2},  {78, false, 0, 3},  {79, false, 0, 4},  {100, false, 1, 1}, {101, false, 1, 2},
        {102, false, 2, 1}, {103, false, 2, 2}, {104, false, 1, 3}, {105, false, 2, 3}, {106, false, 3, 1},
        {107, false, 3, 2}, {108, false, 3, 3}, {109, false, 4, 4}, {123, true, 1, 0},  {124, true, 2, 0},
        {125, true, 0, 1},  {126, true, 0, 2},
    };
    const int W = 300, H = 210, progress = 42;
    const TExtents e = ComputeExtents(W, H, progress);
    for (const Row& r : rows) {
        const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(r.style);
        SetRandSeed(seed);
        const HRGN region = r.speckle ? CreateSpeckleRgn(e.X, e.Y, W, H, r.horz, r.vert)
                                      : CreateShredRgn(r.horz ? e.X : 0, r.vert ? e.Y : 0, W, H, r.horz, r.vert);
        const std::uint32_t after = RandSeed();
        SetRandSeed(seed);
        const auto shown = clip_expectation::ShownMask(clip_expectation::RunFrame(r.style, W, H, e.X, e.Y, progress));
        EXPECT_EQ(shown, testing_support::RegionMask(*region, W, H)) << "style " << r.style;
        EXPECT_EQ(RandSeed(), after) << "style " << r.style;
    }
}

namespace {

// The builders' rule written out plainly: one rectangle per piece of every
// strip or line, drawn in the same order from the same seed, united by the
// general sweep.
struct PlainRule {
    std::vector<TRect> rects;
    TLocalRandom rng;
    bool columns = false;  // lines run down the columns: x and y exchange

    void Add(int from, int to, int top, int bottom)
    {
        if (columns)
            rects.push_back({top, from, bottom, to});
        else
            rects.push_back({from, top, to, bottom});
    }

    void Shreds(int length, int breadth, int extent, int mode, int e)
    {
        if (mode == 0)
            return;
        const int jitter = extent < length ? length / 10 : 0, depth = e + breadth % e, middle = length / 2;
        for (int o = 0; o < breadth; o += e) {
            const int r = extent + rng.Random(2 * jitter) - jitter, q = r / 2;
            if (mode == 1) {
                Add(length - r, length, o, o + depth);
            } else if (mode == 2) {
                Add(0, r, o, o + depth);
            } else if (mode == 3) {
                Add(middle - q, middle, o, o + depth);
                Add(middle, middle + q, o, o + depth);
            } else {
                Add(length - q, length, o, o + depth);
                Add(0, q, o, o + depth);
            }
        }
    }

    void Speckles(int length, int breadth, int extent, int mode)
    {
        if (mode == 0)
            return;
        const int band = extent < length ? length / 10 : 0, side = std::max(band / 20, 2);
        const int slots = band / side, nearSlots = (3 * band) / (4 * side);
        const int front = mode == 1 ? length - extent : extent;
        for (int t = 0; t < breadth; t += side / 2) {
            if (mode == 1)
                Add(front, length, t, t + side);
            else
                Add(0, front, t, t + side);
            for (int i = slots; i >= 1; --i) {
                const int d = rng.Random(i);
                if (i <= nearSlots ? d > 1 : d != 0)
                    continue;
                if (mode == 1)
                    Add(front - i * side, front - (i - 1) * side, t, t + side);
                else
                    Add(front + (i - 1) * side, front + i * side, t, t + side);
            }
        }
    }
};

}  // namespace

TEST_F(ShredSpeckleFrames, BuildersMatchTheirPlainRule)
{
    // Every pair of modes, on sizes with and without a remainder across the
    // strips, from before the start to past the end of a transition.
    const struct Size {
        int W, H;
    } sizes[] = {{1, 1}, {7, 5}, {199, 201}, {1000, 667}, {37, 1500}, {1920, 1080}};
    for (const Size& s : sizes)
        for (const int percent : {-10, 0, 1, 37, 99, 100, 130})
            for (int horz = 0; horz <= 4; ++horz)
                for (int vert = 0; vert <= 4; ++vert) {
                    const int X = s.W * percent / 100, Y = s.H * percent / 100;
                    const std::uint32_t seed = 77u * static_cast<std::uint32_t>(horz * 5 + vert) + 3u;
                    SetRandSeed(seed);
                    const HRGN shreds = CreateShredRgn(X, Y, s.W, s.H, horz, vert);
                    PlainRule plain{{}, TLocalRandom(seed)};
                    const int e = std::min(s.W, s.H) / 200 + 1;
                    plain.Shreds(s.W, s.H, X, horz, e);
                    plain.columns = true;
                    plain.Shreds(s.H, s.W, Y, vert, e);
                    ASSERT_EQ(shreds == nullptr, plain.rects.empty());
                    if (shreds) {
                        EXPECT_EQ(*shreds, *ExtCreateRegion(plain.rects.data(), plain.rects.size()))
                            << "shreds " << horz << vert << " on " << s.W << "x" << s.H << " at " << percent;
                    }
                    if (horz > 2 || vert > 2)
                        continue;
                    SetRandSeed(seed);
                    const HRGN speckles = CreateSpeckleRgn(X, Y, s.W, s.H, horz, vert);
                    plain = {{}, TLocalRandom(seed)};
                    plain.Speckles(s.W, s.H, X, horz);
                    plain.columns = true;
                    plain.Speckles(s.H, s.W, Y, vert);
                    ASSERT_EQ(speckles == nullptr, plain.rects.empty());
                    if (speckles) {
                        EXPECT_EQ(*speckles, *ExtCreateRegion(plain.rects.data(), plain.rects.size()))
                            << "speckles " << horz << vert << " on " << s.W << "x" << s.H << " at " << percent;
                    }
                }
}
