#pragma once
// The one place that decides how wide the raster code's vectors may be.
//
// Every routine with vector forms (the stretch's gather, the rotation, the
// transitions' pixel lanes, the shading ramp) asks VectorWidth() once per
// call, before its row loops, and runs the widest form it has that is no
// wider than the answer; a routine whose narrowest form is wider than the
// answer runs its narrowest. The answer is the processor's widest, lowered
// by a process-wide cap that tests and benchmarks set through
// TVectorWidthCap to run every form this processor has.
//
// VG_X86_VECTORS is defined where the x86-64 forms (AVX2, AVX-512) are
// compiled, as functions with a target attribute beside the plain ones; the
// processor is asked at run time which of them it runs.

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VG_X86_VECTORS 1
#endif

// Ordered: a wider width compares greater. The value is the vector's size
// in bytes, 0 for one pixel at a time.
enum class TVectorWidth : std::uint8_t {
    Plain = 0,    // no vectors
    Bytes16 = 16,  // SSE2 or NEON, which every x86-64 and AArch64 processor has
    Avx2 = 32,    // AVX2
    Avx512 = 64,  // AVX-512 F and BW
};

// The widest this processor runs; asked once, it never changes.
TVectorWidth ProcessorVectorWidth();

// The widest the raster code may use now: the processor's, never above the
// cap.
TVectorWidth VectorWidth();

// Caps VectorWidth() for the lifetime of the object and puts the previous
// cap back afterwards. The cap is process-wide and read when an operation
// starts, so set it while no raster operation runs on another thread.
class TVectorWidthCap {
public:
    explicit TVectorWidthCap(TVectorWidth cap);
    ~TVectorWidthCap();
    TVectorWidthCap(const TVectorWidthCap&) = delete;
    TVectorWidthCap& operator=(const TVectorWidthCap&) = delete;

private:
    TVectorWidth previous_;
};
