#pragma once
// The integer and floating-point rules every transition formula follows.
//
// - div and mod truncate toward zero: C++'s / and % already do.
// - MulDiv: exact 64-bit product, divided to the nearest, halves away from
//   zero; -1 when the divisor is 0 or the result does not fit in 32 bits.
// - Round: nearest, halves to even (nearbyint under the default rounding
//   mode), never std::round. Trunc: toward zero.
// - Other 32-bit arithmetic wraps: use Wrap32 helpers, computed unsigned,
//   since signed overflow is undefined in C++.
// - Floating point is long double (x87 extended on x86-64), with its pi.

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::uint64_t num = product < 0 ? 0ull - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    std::uint64_t den = c < 0 ? 0ull - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    std::uint64_t q = (num + den / 2) / den;  // halves away from zero
    if (q > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? static_cast<std::int32_t>(0ll - static_cast<std::int64_t>(q)) : static_cast<std::int32_t>(q);
}

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Nearest integer, halves to even. The value must fit in 32 bits.
inline std::int32_t Round(long double v) { return static_cast<std::int32_t>(std::nearbyintl(v)); }
inline std::int64_t Round64(long double v) { return static_cast<std::int64_t>(std::nearbyintl(v)); }
inline std::int32_t Trunc(long double v) { return static_cast<std::int32_t>(v); }

// 32-bit two's complement arithmetic that wraps instead of overflowing.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The extents a transition reaches at `progress` (1..99): the larger side
// first, the other in proportion.
struct TExtents {
    std::int32_t X;
    std::int32_t Y;
};
inline TExtents ComputeExtents(std::int32_t w, std::int32_t h, std::int32_t progress)
{
    if (h > w) {
        std::int32_t y = MulDiv(h, progress, 100);
        return {MulDiv(y, w, h), y};
    }
    std::int32_t x = MulDiv(w, progress, 100);
    return {x, MulDiv(x, h, w)};
}
