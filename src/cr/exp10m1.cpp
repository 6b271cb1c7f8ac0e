// SPDX-License-Identifier: MIT
// 10^x - 1, correctly rounded.
//
// Reduction as for cr::exp10's accurate path: k = nearest integer to x·128·log2 10 and
// r = ((x - k·h) - k·l)·ln10 with log10(2)/128 = h + l, h of 38 bits (k·h and the
// difference exact), |r| <= ln2/256 (slightly more); q = e^r - 1 by the degree-5
// polynomial. Reconstruction as for cr::expm1: with S = 2^(k/128),
// 10^x - 1 = (S - 1) + S·q, S - 1 exact for S in [1/2, 2]. Near 0 (|x| < 0.00117)
// k = 0 and r = x·ln10 rounded once: the result is q itself, its error relative however
// small x is. Relative error of the binary64 result below 2^-51; the arguments where it
// rounds to the wrong side of a midpoint are listed, and looked up only near a midpoint
// or where the result is subnormal.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x417d7f60, 0x59c64405},  // 15.8435974
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float exp10m1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x41000000) [[unlikely]] {  // |x| >= 8, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        // 10^x <= 10^-8 < 2^-25: 10^x - 1 rounds to -1.
        if (ix >> 31) return ix == 0xff800000 ? -1.0f : 0x1p-100f - 1.0f;
        if (ax >= 0x421c0000) return 0x1p100f * 0x1p100f;  // x >= 39: overflow; +inf for +inf
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * log2_10_128);
    const double r = ((xd - k * log10_2_128_hi) - k * log10_2_128_lo) * ln10;
    const double s = exp2_128(k);
    const double y = (s - 1.0) + s * expm1_poly(r);
    // Near a midpoint, or |x| < 2^-125 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ax < 0x01000000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
