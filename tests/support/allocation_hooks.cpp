/*
 * Replaces global new and delete with malloc and free. The refusal limit is tested first, so a
 * refused request is neither counted nor recorded.
 */
#include "tests/support/allocation_hooks.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace allocation_hooks {
thread_local bool t_countAllocations = false;
thread_local std::size_t t_allocatedBytes = 0;
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largestRequest{0};
std::atomic<std::size_t> g_refuseAbove{SIZE_MAX};
}  // namespace allocation_hooks

using namespace allocation_hooks;

void* operator new(std::size_t size)
{
    if (size > g_refuseAbove.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (t_countAllocations)
        t_allocatedBytes += size;
    if (g_watching.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largestRequest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this size or a larger one is
        // stored.
        while (size > seen && !g_largestRequest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
