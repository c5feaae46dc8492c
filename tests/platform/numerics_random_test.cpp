/*
 * Checks the integer and random helpers against fixed figures. The numeric tests compare one call
 * at a time, while the random ones draw from a seed shared by the whole program; they save it
 * first and restore it last, so that later tests are not disturbed.
 */
#include <gtest/gtest.h>

#include "platform/numerics.h"
#include "platform/random.h"

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFlagsBadCases)
{
    // Ties move away from zero: 5 * 1 / 2 = 2.5 gives 3 and 3 * -1 / 2 = -1.5 gives -2. A zero
    // divisor or a result beyond 32 bits gives -1, which is also the true answer to -1 * 1 / 2.
    struct Case { int a, b, c, want; } cases[] = {
        {1, 1, 2, 1}, {5, 1, 2, 3}, {-1, 1, 2, -1}, {-5, 1, 2, -3}, {400, 50, 100, 200},
        {640, 1, 100, 6}, {640, 99, 100, 634}, {7, 1, 0, -1}, {2147483647, 2, 1, -1},
        {-2147483647 - 1, 1, 1, -2147483647 - 1}, {2147483647, 2147483647, 2147483647, 2147483647},
        {3, -1, 2, -2}, {3, 1, -2, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Rounding, RoundIsHalfToEvenAndTruncTowardZero)
{
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Round(2.6L), 3);
    EXPECT_EQ(Trunc(2.7L), 2);
    EXPECT_EQ(Trunc(-2.7L), -2);
}

TEST(Extents, LargerSideFirst)
{
    // The smaller side follows from the rounded larger one: 640 at 99 percent is 633.6, so 634,
    // and 634 * 480 / 640 = 475.5 gives 476, where scaling 480 directly would give 475.
    EXPECT_EQ(ComputeExtents(400, 300, 50).X, 200);
    EXPECT_EQ(ComputeExtents(400, 300, 50).Y, 150);
    EXPECT_EQ(ComputeExtents(300, 400, 50).X, 150);
    EXPECT_EQ(ComputeExtents(300, 400, 50).Y, 200);
    EXPECT_EQ(ComputeExtents(640, 480, 1).X, 6);
    EXPECT_EQ(ComputeExtents(640, 480, 1).Y, 5);
    EXPECT_EQ(ComputeExtents(640, 480, 99).X, 634);
    EXPECT_EQ(ComputeExtents(640, 480, 99).Y, 476);
    EXPECT_EQ(ComputeExtents(30, 20, 1).X, 0);
    EXPECT_EQ(ComputeExtents(30, 20, 99).X, 30);
    EXPECT_EQ(ComputeExtents(30, 20, 99).Y, 20);
    EXPECT_EQ(ComputeExtents(51, 51, 99).X, 50);
}

TEST(Random, SharedGeneratorGivesTheKnownFigures)
{
    const std::uint32_t saved = RandSeed();
    SetRandSeed(300);
    for (int want : {41, 93, 32, 30, 89})
        EXPECT_EQ(Random(100), want);
    SetRandSeed(900);
    for (int want : {24, 73, 24, 50, 13, 0})
        EXPECT_EQ(Random(100), want);
    SetRandSeed(5);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(RandSeed(), NextSeed(5)) << "a draw below 0 still advances";
    SetRandSeed(saved);
}

TEST(Random, LocalGeneratorAndStepAheadMatchTheSharedSequence)
{
    const std::uint32_t saved = RandSeed();
    SetRandSeed(12345);
    TLocalRandom local(12345);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Random(1000), local.Random(1000));
    // SeedAfter must land on the same seed as 1000 real draws.
    EXPECT_EQ(SeedAfter(12345, 1000), RandSeed());
    EXPECT_EQ(SeedAfter(7, 0), 7u);

    const std::uint32_t before = RandSeed();
    EXPECT_EQ(ReserveDraws(37), before);
    EXPECT_EQ(RandSeed(), SeedAfter(before, 37));
    SetRandSeed(saved);
}
