// Row slices: every row handed out exactly once, also to callers on several
// threads at once, and the block transfers that use them drawing the same
// pixels as on one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "platform/blit.h"
#include "platform/region.h"
#include "platform/row_slices.h"
#include "tests/support/test_support.h"

using testing_support::MakeProbe;

namespace {

// Restores the default thread count when a test ends.
struct RasterThreadsGuard {
    explicit RasterThreadsGuard(int threads) { SetRasterThreads(threads); }
    ~RasterThreadsGuard() { SetRasterThreads(0); }
};

// How often each of `rows` rows was handed to the body.
std::vector<int> Coverage(int rows, std::size_t bytes)
{
    std::vector<std::atomic<int>> seen(static_cast<std::size_t>(rows > 0 ? rows : 0));
    ForRowSlices(rows, bytes, [&](int first, int last) {
        EXPECT_LE(0, first);
        EXPECT_LT(first, last);
        EXPECT_LE(last, rows);
        for (int r = first; r < last; ++r)
            seen[static_cast<std::size_t>(r)].fetch_add(1);
    });
    std::vector<int> counts;
    for (const auto& s : seen)
        counts.push_back(s.load());
    return counts;
}

TEST(RowSlices, EveryRowOnceWhateverTheSizeAndThreadCount)
{
    struct Case {
        int threads, rows;
        std::size_t bytes;
    };
    const Case cases[] = {
        {1, 1000, std::size_t(1) << 30},  // slicing off
        {4, 1000, 100},                   // too small to slice
        {4, 1000, std::size_t(1) << 30},
        {8, 3, std::size_t(1) << 30},     // fewer rows than threads
        {8, 1, std::size_t(1) << 30},
        {4, 4001, 3 * kMinSliceBytes},    // two slices of uneven size
    };
    for (const Case& c : cases) {
        RasterThreadsGuard threads(c.threads);
        const std::vector<int> counts = Coverage(c.rows, c.bytes);
        for (int r = 0; r < c.rows; ++r)
            ASSERT_EQ(counts[static_cast<std::size_t>(r)], 1)
                << "row " << r << " of " << c.rows << " with " << c.threads << " threads";
    }
    EXPECT_TRUE(Coverage(0, std::size_t(1) << 30).empty());
}

TEST(RowSlices, BigOperationsAreSplitAndSmallOnesAreNot)
{
    RasterThreadsGuard threads(4);
    const auto slices = [](std::size_t bytes) {
        std::atomic<int> calls{0};
        ForRowSlices(1000, bytes, [&](int, int) { calls.fetch_add(1); });
        return calls.load();
    };
    EXPECT_EQ(slices(std::size_t(1) << 30), 4);
    EXPECT_EQ(slices(kMinSliceBytes), 1);
}

TEST(RowSlices, ThreadCountIsClampedAndZeroRestoresTheDefault)
{
    SetRasterThreads(1000);
    EXPECT_EQ(RasterThreads(), kMaxRasterThreads);
    SetRasterThreads(1);
    EXPECT_EQ(RasterThreads(), 1);
    SetRasterThreads(0);
    EXPECT_GE(RasterThreads(), 1);
    EXPECT_LE(RasterThreads(), kDefaultRasterThreads);
}

// Two controls compose frames on two threads at once: each call still gets
// each of its rows once and returns only when all of them are done.
TEST(RowSlices, CallersOnSeveralThreadsAtOnceEachGetAllTheirRows)
{
    RasterThreadsGuard threads(4);
    std::atomic<int> failures{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&, t] {
            for (int call = 0; call < 200; ++call) {
                const int rows = 50 + 37 * t + call % 11;
                std::vector<int> seen(static_cast<std::size_t>(rows), 0);
                ForRowSlices(rows, std::size_t(1) << 30, [&](int first, int last) {
                    for (int r = first; r < last; ++r)
                        ++seen[static_cast<std::size_t>(r)];
                });
                for (int v : seen)
                    if (v != 1)
                        failures.fetch_add(1);
            }
        });
    for (std::thread& c : callers)
        c.join();
    EXPECT_EQ(failures.load(), 0);
}

// The same call on one thread and in slices, on bitmaps big enough to be
// sliced.
template <class Draw>
void ExpectSameInSlices(Draw draw)
{
    TBitmap serial, sliced;
    {
        RasterThreadsGuard threads(1);
        serial = draw();
    }
    {
        RasterThreadsGuard threads(4);
        sliced = draw();
    }
    EXPECT_TRUE(serial == sliced);
}

constexpr int kW = 1300, kH = 900;

TEST(RowSlices, BlockTransfersDrawTheSamePixelsInSlices)
{
    const TBitmap picture = MakeProbe(kW, kH, 2);
    const auto onOld = [&](auto transfer) {
        return [&, transfer] {
            TBitmap display = MakeProbe(kW, kH, 1);
            transfer(display);
            return display;
        };
    };
    // Whole and partial copies, cut at the edges.
    ExpectSameInSlices(onOld([&](TBitmap& d) { BitBlt(d, 0, 0, kW, kH, picture, 0, 0); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { BitBlt(d, -31, 17, kW, kH, picture, 5, 0); }));
    // Stretches: enlarged, squeezed, mirrored, with repeated rows.
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, 0, 0, 2 * kW - 77, kH, picture, 0, 0, 77, kH); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, 100, 0, kW - 300, kH, picture, 0, 0, kW, kH); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, kW - 1, kH - 1, -kW, -kH, picture, 0, 0, kW, kH); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, 0, -50, kW, 3 * kH, picture, 0, 0, kW, kH / 3); }));
    // Onto itself: moved along the rows, squeezed in place, and through the
    // source set aside.
    ExpectSameInSlices(onOld([&](TBitmap& d) { BitBlt(d, 37, 0, kW, kH, d, 0, 0); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { BitBlt(d, 0, 0, kW, kH, d, 41, 0); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, 0, 0, kW / 2, kH, d, 0, 0, kW, kH); }));
    ExpectSameInSlices(onOld([&](TBitmap& d) { StretchBlt(d, 10, 20, kW - 40, kH - 50, d, 0, 0, kW, kH); }));
}

TEST(RowSlices, ClippedCopiesDrawTheSamePixelsInSlices)
{
    const TBitmap picture = MakeProbe(kW, kH, 2);
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> x(-20, kW + 20), y(-20, kH + 20), size(1, 90);
    std::vector<TRect> rects;
    for (int i = 0; i < 3000; ++i) {
        const int l = x(gen), t = y(gen);
        rects.push_back({l, t, l + size(gen), t + size(gen)});
    }
    rects.push_back({0, 0, kW, kH / 3});  // one big block, so that the copy is worth slicing
    const TRegion clip = TRegion::FromRects(rects.data(), rects.size());
    for (const TPoint at : {TPoint{0, 0}, TPoint{-13, 29}}) {
        ExpectSameInSlices([&] {
            TBitmap display = MakeProbe(kW, kH, 1);
            BitBltClipped(display, at.X, at.Y, kW, kH, picture, 0, 0, &clip);
            return display;
        });
    }
}

}  // namespace
