// SPDX-License-Identifier: MIT
// e^x - 1, correctly rounded.
//
// Reduction as for e^x: k = nearest integer to x·128/ln2, r = x - k·ln2/128, |r| <=
// ln2/256, q = e^r - 1 by the degree-5 polynomial. Reconstruction without cancellation:
// with S = 2^(k/128), e^x - 1 = (S - 1) + S·q, where S - 1 is exact for S in [1/2, 2]
// (the two terms then have the result's sign or are small beside it) and beyond rounds
// relative to a result of about its size. For |x| < ln2/256, k = 0, S = 1 and the result
// is q itself, relative error 2^-56 before its rounding. Relative error of the binary64
// result below 2^-51.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3b31f798, 0x3b323583},  // 0.0027155634
    {0x3b61d526, 0x3b6238e0},  // 0.00344593218
    {0x3b643f1b, 0x3b64a4fa},  // 0.00348276529
    {0x3b90aca1, 0x3b90fe83},  // 0.00441511022
    {0x3be2927e, 0x3be35b7c},  // 0.00691443589
    {0xbc6ca2b1, 0xbc6aef52},  // -0.0144430855
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float expm1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x41900000) [[unlikely]] {  // |x| >= 18, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        if (ix >> 31) return ix == 0xff800000 ? -1.0f : 0x1p-100f - 1.0f;  // e^x < 2^-25: -1
        if (ax >= 0x42b20000) return 0x1p100f * 0x1p100f;          // x >= 89: overflow; +inf
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * inv_ln2_128);
    const double r = (xd - k * ln2_128_hi) - k * ln2_128_lo;
    const double s = exp2_128(k);
    const double y = (s - 1.0) + s * expm1_poly(r);
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
