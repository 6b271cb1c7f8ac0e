// SPDX-License-Identifier: MIT
// 2^x, correctly rounded.
//
// First, fast: 2^x = 2^(z/128) with z = x·128 (exact), from the table and a degree-3
// polynomial (exp2_fast in kernels.hpp): relative error 2^-41.1, i.e. 2^12 binary64
// units. Farther than 2^13 units from every midpoint, its rounding to binary32 is the
// correctly rounded result. Otherwise, and where the result may be subnormal, the
// accurate path decides:
// reduction: k = nearest integer to x·128 and r = (x - k/128)·ln2, |r| <= ln2/256; the
// difference is exact, the product rounds once. Approximation and reconstruction as
// for e^x: 2^x = 2^(k/128)·(1 + q), q = e^r - 1 by the degree-5 polynomial. Integral x
// give r = 0 and the exact power. Relative error of the binary64 result below 2^-51.5.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3b429d37, 0x3f804385},  // 0.00296957581
    {0xbcf3a937, 0x3f7ac6b1},  // -0.0297437739
};
constexpr std::span<const HardCase> hard{hard_list};

// The accurate path, for the arguments the fast one leaves.
[[gnu::noinline]] float exp2_accurate(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * 128.0);
    const double r = (xd - k * 0x1p-7) * ln2;
    const double y = exp2_128_times(k, expm1_poly(r));
    // Near a midpoint, or x <= -126 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ix >= 0xc2fc0000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float exp2(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x43000000) [[unlikely]] {  // |x| >= 128, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        if (!(ix >> 31)) return 0x1p100f * 0x1p100f;  // overflow; +inf for +inf
        // 2^-150 is the midpoint between 0 and 2^-149 and rounds to 0 (even).
        if (ax >= 0x43160000) return ix == 0xff800000 ? 0.0f : 0x1p-100f * 0x1p-100f;
    }
    if (ix >= 0xc2fc0000) [[unlikely]] return exp2_accurate(x);  // x <= -126: perhaps subnormal
    const double y = exp2_fast(static_cast<double>(x));
    if (near_midpoint(y, 0x2000)) [[unlikely]] return exp2_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
