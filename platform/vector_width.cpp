#include "platform/vector_width.h"

#include <algorithm>
#include <atomic>

namespace {

// No cap until a test or benchmark sets one.
std::atomic<TVectorWidth> g_cap{TVectorWidth::Avx512};

TVectorWidth AskProcessor()
{
#ifdef VG_X86_VECTORS
    __builtin_cpu_init();  // the answer may be asked for before main
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return TVectorWidth::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return TVectorWidth::Avx2;
#endif
    return TVectorWidth::Bytes16;
}

}  // namespace

TVectorWidth ProcessorVectorWidth()
{
    static const TVectorWidth widest = AskProcessor();
    return widest;
}

TVectorWidth VectorWidth() { return std::min(ProcessorVectorWidth(), g_cap.load(std::memory_order_relaxed)); }

TVectorWidthCap::TVectorWidthCap(TVectorWidth cap) : previous_(g_cap.exchange(cap, std::memory_order_relaxed)) {}

TVectorWidthCap::~TVectorWidthCap() { g_cap.store(previous_, std::memory_order_relaxed); }
