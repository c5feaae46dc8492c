#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 like a tick counter.
std::uint32_t GetTickCount();
