// SPDX-License-Identifier: MIT
// 2^x - 1, correctly rounded.
//
// Reduction as for cr::exp2's accurate path: k = nearest integer to x·128 and
// r = (x - k/128)·ln2, |r| <= ln2/256, the difference exact and the product rounded once
// (relative 2^-52.9 with ln2's own rounding); q = e^r - 1 by the degree-5 polynomial
// (relative 2^-56). Reconstruction without cancellation as for cr::expm1: with
// S = 2^(k/128), 2^x - 1 = (S - 1) + S·q, S - 1 exact for S in [1/2, 2] (the two terms
// then have the result's sign or are small beside it), beyond rounding relative to a
// result of about its size. Near 0 (|x| < 1/256) k = 0, S = 1 and the result is q itself,
// so its error stays relative however small x is. Relative error of the binary64 result
// below 2^-51; the arguments where it rounds to the wrong side of a midpoint are listed,
// and looked up only near a midpoint or where the result is subnormal.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3c33dff6, 0x3bfa4f8a},  // 0.0109786894
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float exp2m1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x41c80000) [[unlikely]] {  // |x| >= 25, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        // 2^x <= 2^-25: 2^x - 1 is -1 or the midpoint below it, which rounds to -1 (even).
        if (ix >> 31) return ix == 0xff800000 ? -1.0f : 0x1p-100f - 1.0f;
        if (ax >= 0x43000000) return 0x1p100f * 0x1p100f;  // x >= 128: overflow; +inf for +inf
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * 128.0);
    const double r = (xd - k * 0x1p-7) * ln2;
    const double s = exp2_128(k);
    const double y = (s - 1.0) + s * expm1_poly(r);
    // Near a midpoint, or |x| < 2^-125 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ax < 0x01000000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
