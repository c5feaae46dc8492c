#pragma once
// Big raster operations split into horizontal slices that a few threads work
// on at once.
//
// A frame at a photo's native size is tens of megabytes; one core copies or
// gathers it at a fraction of what the memory system can move. Operations
// whose rows are independent (the destination rows of a slice are written
// from sources no other slice writes) hand their rows to ForRowSlices, which
// runs `body(first, last)` for disjoint ranges covering [0, rows) on the
// calling thread and on the workers of one small process-wide pool, and
// returns when every slice is done. The result is the same as one call
// `body(0, rows)` as long as the slices are independent; callers that write
// a bitmap onto itself stay serial.
//
// The body must not throw: it runs on worker threads too.
//
// Small operations (under kMinSliceBytes of memory touched per slice) run
// on the calling thread alone, without any synchronisation.
//
// Safe from any number of threads at once: every call waits for its own
// slices only, and the caller works through its own slices itself, so a call
// never waits for a worker that is busy with another call's slices.

#include <cstddef>
#include <type_traits>

// Threads that share one operation, the caller included; 1 turns slicing off.
int RasterThreads();
// Sets that number (clamped to 1 .. kMaxRasterThreads); 0 restores the
// default, the number of processors up to kDefaultRasterThreads. Takes effect
// for operations that start afterwards.
void SetRasterThreads(int threads);

inline constexpr int kMaxRasterThreads = 8;
inline constexpr int kDefaultRasterThreads = 4;
inline constexpr std::size_t kMinSliceBytes = std::size_t(1) << 19;

namespace row_slices_detail {
using SliceFn = void (*)(void* context, int first, int last);
void Run(int rows, int slices, SliceFn fn, void* context);
int SliceCount(int rows, std::size_t bytesTouched);
}  // namespace row_slices_detail

// `bytesTouched` is a rough measure of the memory the whole operation reads
// and writes; it decides how many slices are worth their start-up cost.
template <class Body>
void ForRowSlices(int rows, std::size_t bytesTouched, Body&& body)
{
    if (rows <= 0)
        return;
    const int slices = row_slices_detail::SliceCount(rows, bytesTouched);
    if (slices <= 1) {
        body(0, rows);
        return;
    }
    row_slices_detail::Run(
        rows, slices,
        [](void* context, int first, int last) { (*static_cast<std::remove_reference_t<Body>*>(context))(first, last); },
        const_cast<void*>(static_cast<const void*>(&body)));
}
