#pragma once
// The test programs replace the global operator new with a thin malloc
// wrapper that tests can watch: count one thread's heap use, record the
// largest request, or refuse requests above a size (to simulate running
// out of memory).

#include <atomic>
#include <cstddef>

namespace allocation_hooks {

// Per thread: bytes requested while counting is on.
extern thread_local bool t_countAllocations;
extern thread_local std::size_t t_allocatedBytes;

// Process-wide: the largest request while watching, and a refusal limit.
extern std::atomic<bool> g_watching;
extern std::atomic<std::size_t> g_largestRequest;
extern std::atomic<std::size_t> g_refuseAbove;

}  // namespace allocation_hooks
