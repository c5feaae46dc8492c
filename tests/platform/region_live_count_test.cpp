#include <gtest/gtest.h>

#include "platform/region.h"

// Leak checks count live regions, so combining must leave none behind,
// also on the first call in the process and with a missing second source.
TEST(RegionLiveCount, CombineRgnLeavesNoRegionBehind)
{
    const long before = TRegion::LiveCount();
    {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        const HRGN b = CreateRectRgn(5, 5, 20, 20);
        const HRGN none;
        EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
        HRGN copy;
        EXPECT_EQ(CombineRgn(copy, a, none, RGN_COPY), COMPLEXREGION);
        EXPECT_EQ(*copy, *a);
        EXPECT_EQ(CombineRgn(a, a, none, RGN_XOR), RGN_ERROR);
    }
    EXPECT_EQ(TRegion::LiveCount(), before);
}
