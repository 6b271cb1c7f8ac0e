// SPDX-License-Identifier: MIT
// e^x, correctly rounded.
//
// First, fast: z = x·128/ln2 rounded once and 2^(z/128) from the table and a degree-3
// polynomial (exp2_128_fast in kernels.hpp, relative error 2^-41.1). z is off by at most
// half its unit (2^-39, |z| < 2^14.1) and |x|·2^-46 from the rounded constant, together
// 2^-38.2, which moves the result by a relative 2^-45.7: the first result is within a
// relative 2^-41 of e^x, i.e. 2^12 binary64 units. Farther than 2^13 units from every
// midpoint, its rounding to binary32 is the correctly rounded result.
// Otherwise, and where the result may be subnormal, the accurate path decides:
// reduction: k = nearest integer to x·128/ln2, r = x - k·ln2/128 with ln2/128 as a 38-bit
// head (k·head and x - k·head exact for |k| < 2^15) and a binary64 tail, |r| <= ln2/256.
// Approximation: e^r - 1 by a degree-5 polynomial (relative error 2^-56).
// Reconstruction: e^x = 2^(k/128)·(1 + q), the table entry of k mod 128 times (1 + q),
// scaled by 2^(k div 128). Relative error of the binary64 result below 2^-51.5; the
// rounding to binary32 (subnormals included) is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

// The accurate path, for -104 < x < 89.
[[gnu::noinline]] float exp_accurate(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * inv_ln2_128);
    const double r = (xd - k * ln2_128_hi) - k * ln2_128_lo;
    const double y = exp2_128_times(k, expm1_poly(r));
    // Near a midpoint, or x <= -87 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ix >= 0xc2ae0000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float exp(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x42b20000) [[unlikely]] {  // |x| >= 89, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        if (!(ix >> 31)) return 0x1p100f * 0x1p100f;           // overflow; +inf for +inf
        if (ax >= 0x42d00000) return ix == 0xff800000 ? 0.0f : 0x1p-100f * 0x1p-100f;  // e^x < 2^-150
    }
    if (ix >= 0xc2ae0000) [[unlikely]] return exp_accurate(x);  // x <= -87: perhaps subnormal
    const double y = exp2_128_fast(static_cast<double>(x) * inv_ln2_128);
    if (near_midpoint(y, 0x2000)) [[unlikely]] return exp_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
