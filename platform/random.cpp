/*
 * Advances one shared seed by compare-and-swap, a single step per draw or a whole block jumped by
 * repeated squaring, so concurrent draws take separate steps.
 */
#include "platform/random.h"

#include <atomic>

namespace {
std::atomic<std::uint32_t> g_seed{0};
}

std::uint32_t SeedAfter(std::uint32_t seed, std::uint64_t steps)
{
    // Compose the affine map s -> a*s + c with itself by squaring.
    std::uint32_t mul = 1, add = 0;               // accumulated map
    std::uint32_t stepMul = kRandMultiplier, stepAdd = 1;  // map for 2^i steps
    while (steps) {
        if (steps & 1) {
            mul = mul * stepMul;
            add = add * stepMul + stepAdd;
        }
        // Uses stepMul before it is squared below; with steps = 3 the second pass has stepAdd = a
        // + 1, so add ends as a^2 + a + 1.
        stepAdd = stepAdd * stepMul + stepAdd;
        stepMul = stepMul * stepMul;
        steps >>= 1;
    }
    return seed * mul + add;
}

std::uint32_t RandSeed() { return g_seed.load(std::memory_order_relaxed); }
void SetRandSeed(std::uint32_t seed) { g_seed.store(seed, std::memory_order_relaxed); }

std::int32_t Random(std::int32_t n)
{
    std::uint32_t old = g_seed.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        // A failed exchange reloads old, so next is derived again inside the loop.
        next = NextSeed(old);
    } while (!g_seed.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return DrawBelow(next, n);
}

std::uint32_t ReserveDraws(std::uint64_t count)
{
    std::uint32_t old = g_seed.load(std::memory_order_relaxed);
    // Each retry recomputes the jump from the refreshed old; a count of 0 leaves the seed
    // unchanged.
    while (!g_seed.compare_exchange_weak(old, SeedAfter(old, count), std::memory_order_relaxed)) {
    }
    return old;
}
