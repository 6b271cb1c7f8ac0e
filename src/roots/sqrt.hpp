// SPDX-License-Identifier: MIT
// The square root's result for a positive normal argument, from the hardware root.
//
// The digit-by-digit method (sqrt.cpp) brings x to X in [1, 4) and extracts root bits;
// its first 22 passes are exact, so with N = X·2^44, Q = floor(sqrt N) and R = N - Q²
// they leave q = Q·2^-22. The last two passes add 4Q + 1 and 8Q + 1 to values that no
// longer fit binary32, where both round to even (to 4Q and 8Q), so they decide
// Q <= R and then 3Q <= 2R; in units of 2^-23 the result is
//     Y = 2Q + [R >= Q] + [2R >= 3Q].
// The correctly rounded root Yc (units of 2^-23) is 2Q, 2Q + 1 or 2Q + 2. Where Yc is
// even, Y = Yc. Where Yc = 2Q + 1 the remainder E = 4N - Yc² (exact) decides:
// R >= Q is E >= -1 and 2R >= 3Q is E >= Yc - 2, so Y = Yc - 1 for E < -1, Yc + 1
// for E >= Yc - 2 (two arguments in each binade pair) and Yc otherwise.
//
// Yc comes from the hardware binary32 root, IEEE correctly rounded on every platform
// (never an approximate reciprocal root); scaling x by an even power of two scales the
// root exactly, so x need not be brought to [1, 4). |E| <= Yc + 1/4 < 2^25, so E is
// exact in 32-bit arithmetic modulo 2^32: 4N = M·2^23 (even exponent) or M·2^24 (odd)
// for the significand M, and the bits of x above M drop out of the shift.
// The tests prove this equal to the pass-by-pass loop for every X.
#pragma once

#include <cstdint>

#include "core/mathimpl.hpp"

#include "detmath/math.hpp"

namespace detmath::detail {

// The loop the square root documents, pass by pass, for X in [1, 4).
float sqrt_digits_loop(float X) noexcept;

// The same root by the loop: x = X·2^2k with X in [1, 4), the loop's root scaled by 2^k.
inline float sqrt_normal_by_loop(float x) noexcept {
    const std::uint32_t b = bits(x);
    const std::uint32_t k = ((b >> 23) + 129u) >> 1;  // floor(e/2) + 128 for the exponent e
    const float X = f32((b & 0x007fffffu) | ((b >> 23) - 2u * (k - 128u)) << 23);
    return f32(bits(sqrt_digits_loop(X)) + (k - 128u) * 0x00800000u);  // modulo 2^32
}

// The digit method's root of x, for 2^-126 <= x < +inf.
inline float sqrt_normal(float x) noexcept {
#if defined(__GNUC__)
    const float y = __builtin_sqrtf(x);  // correctly rounded; x > 0, so no errno path is taken
    const std::uint32_t b = bits(x);
    const std::uint32_t yb = bits(y);
    const std::uint32_t Yc = (yb & 0x007fffffu) | 0x00800000u;
    const std::uint32_t fourN = b << (24u - ((b >> 23) & 1u));  // modulo 2^32; odd field = even exponent
    const auto E = static_cast<std::int32_t>(fourN - Yc * Yc);    // exact: |E| < 2^25
    const std::uint32_t odd = 0u - (yb & 1u);
    const std::uint32_t up = static_cast<std::uint32_t>(E >= static_cast<std::int32_t>(Yc) - 2);
    const std::uint32_t down = static_cast<std::uint32_t>(E < -1);
    return f32(yb + ((up - down) & odd));
#else
    return sqrt_normal_by_loop(x);
#endif
}

// my_sqrt for the library's own callers: a positive normal argument inline, the rest
// (zeros, subnormals, negative values, inf and NaN) through my_sqrt.
inline float sqrt_inline(float x) noexcept {
    return bits(x) - 0x00800000u < 0x7f000000u ? sqrt_normal(x) : my_sqrt(x);
}

}  // namespace detmath::detail
