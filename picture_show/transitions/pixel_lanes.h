#pragma once
// Fixed-width vectors for the per-pixel loops (GCC and Clang vector
// extensions), run at the width VectorWidth() allows.
//
// A kernel is a struct with a member template Run<Bytes>(args...), marked
// always-inline, that works on TLanes<Bytes> vectors. RunWidest calls it
// through a wrapper compiled for AVX-512 or AVX2 when VectorWidth() allows
// them, else with the 16-byte vectors every x86-64 and AArch64 target has
// (also under the plain cap: the kernels have no narrower form); the
// compiler lowers each to the instructions of its wrapper. Vectors are only
// ever held in locals, never passed by value, so no function's ABI depends
// on the instruction set. Loads and stores go through memcpy: no alignment
// is assumed.

#include <cstdint>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/vector_width.h"

#define VG_LANES_INLINE [[gnu::always_inline]] inline
#define VG_LANES_INLINE_LAMBDA __attribute__((always_inline))

template <int Bytes>
struct TLanes {
    static constexpr int kPixels = Bytes / 4;
    // The typedef form: GCC drops the attribute from a dependent alias.
    typedef std::uint32_t Pixels __attribute__((vector_size(Bytes)));      // kPixels pixels or seeds
    typedef std::int32_t Mask __attribute__((vector_size(Bytes)));         // all ones or zero per pixel
    typedef std::uint8_t Octets __attribute__((vector_size(Bytes)));       // the bytes of kPixels pixels
    typedef std::uint16_t Words __attribute__((vector_size(2 * Bytes)));  // those bytes widened
};

#ifdef VG_X86_VECTORS
template <class Kernel, class... Args>
__attribute__((target("avx2"))) void RunLanes32(Args... args)
{
    Kernel::template Run<32>(args...);
}

template <class Kernel, class... Args>
__attribute__((target("avx512f,avx512bw"))) void RunLanes64(Args... args)
{
    Kernel::template Run<64>(args...);
}
#endif

template <class Kernel, class... Args>
void RunWidest(Args... args)
{
#ifdef VG_X86_VECTORS
    switch (VectorWidth()) {
    case TVectorWidth::Avx512:
        RunLanes64<Kernel>(args...);
        return;
    case TVectorWidth::Avx2:
        RunLanes32<Kernel>(args...);
        return;
    default:
        break;
    }
#endif
    Kernel::template Run<16>(args...);
}
