/*
 * Keeps one process-wide cap on vector width and, where dispatch is built in, applies it to what
 * the processor supports.
 */
#include "picture_show/transitions/pixel_lanes.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> g_laneLimit{64};
}

void LimitLaneBytes(int bytes) { g_laneLimit.store(bytes, std::memory_order_relaxed); }

#ifdef VG_LANES_DISPATCH
int WidestLaneBytes()
{
    // The processor's features are asked once; the answer never changes.
    static const int widest = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
            return 64;
        if (__builtin_cpu_supports("avx2"))
            return 32;
        return 16;
    }();
    // The cap is read afresh on each call, so a later limit still takes effect.
    return std::min(widest, g_laneLimit.load(std::memory_order_relaxed));
}
#endif
