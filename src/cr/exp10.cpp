// SPDX-License-Identifier: MIT
// 10^x, correctly rounded.
//
// First, fast: z = x·128·log2 10 rounded once and 2^(z/128) from the table and a degree-3
// polynomial (exp2_128_fast in kernels.hpp, relative error 2^-41.1). z is off by at most
// half its unit (2^-39, |z| < 2^14.1) and |x|·2^-45 from the rounded constant, together
// 2^-38.6, which moves the result by a relative 2^-46.1: the first result is within a
// relative 2^-41 of 10^x, i.e. 2^12 binary64 units. Farther than 2^13 units from every
// midpoint, its rounding to binary32 is the correctly rounded result.
// Otherwise, and where the result may be subnormal, the accurate path decides:
// reduction: k = nearest integer to x·128·log2 10, r = (x - k·log10(2)/128)·ln10 with
// log10(2)/128 as a 38-bit head (k·head and x - k·head exact for |k| < 2^15) and a
// binary64 tail; |r| <= ln2/256. Approximation and reconstruction as for e^x:
// 10^x = 2^(k/128)·(1 + q), q = e^r - 1 by the degree-5 polynomial. Relative error of
// the binary64 result below 2^-51.5.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

// The accurate path, for the arguments the fast one leaves.
[[gnu::noinline]] float exp10_accurate(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * log2_10_128);
    const double r = ((xd - k * log10_2_128_hi) - k * log10_2_128_lo) * ln10;
    const double y = exp2_128_times(k, expm1_poly(r));
    // Near a midpoint, or x <= -37.5 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ix >= 0xc2160000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float exp10(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x421c0000) [[unlikely]] {  // |x| >= 39, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        if (!(ix >> 31)) return 0x1p100f * 0x1p100f;  // 10^39 overflows; +inf for +inf
        if (ax >= 0x42380000) return ix == 0xff800000 ? 0.0f : 0x1p-100f * 0x1p-100f;  // 10^-46 < 2^-150
    }
    if (ix >= 0xc2160000) [[unlikely]] return exp10_accurate(x);  // x <= -37.5: perhaps subnormal
    const double y = exp2_128_fast(static_cast<double>(x) * log2_10_128);
    if (near_midpoint(y, 0x2000)) [[unlikely]] return exp10_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
