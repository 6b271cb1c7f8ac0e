// SPDX-License-Identifier: MIT
// tan(πx), correctly rounded.
//
// From 2^23 on every binary32 is an integer and tan(πx) is a signed zero. Below, as for
// sin(πx): k = nearest integer to 32x and r = (x - k/32)·π, the difference exact and the
// product rounded once (|r| <= π/64, relative error 2^-53, no reduction error). Then
// tan(πx) = sin(kπ/32 + r)/cos(kπ/32 + r), numerator and denominator from the same table
// entries and polynomials as tan (S·cos r + C·sin r and C·cos r - S·sin r); next to the
// poles (k = 16 mod 32) C = 0 and the denominator is -S·sin r, accurate relative to its
// own size. One division: relative error of the binary64 result below about 2^-51.
// Integers n give a zero signed as tan is on either side of it: +0 for even n >= 0 and
// odd n < 0, -0 otherwise; n + 1/2 gives +inf for an even n and -inf for an odd one.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

// The zero of an integer x: x's sign, flipped where x is odd.
float signed_zero(std::uint32_t sign, std::uint32_t odd) noexcept { return detail::f32((sign ^ odd) << 31); }

}  // namespace

float tanpi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4b000000) [[unlikely]] {  // |x| >= 2^23, infinite or NaN
        if (ax >= 0x7f800000) return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
        return signed_zero(ix >> 31, ax < 0x4b800000 ? ix & 1 : 0);  // below 2^24 the last bit is the parity
    }
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * 32.0);
    const double d = xd - k * 0x1p-5;
    const auto n = static_cast<unsigned>(static_cast<std::int64_t>(k));
    if (d == 0.0 && (n & 15) == 0) [[unlikely]] {
        if ((n & 31) == 0) return signed_zero(ix >> 31, (n >> 5) & 1);  // the integer n/32
        // n/32 = m + 1/2 with m = (n - 16)/32 (two's complement: bit 5 is m's parity).
        return detail::f32(((n - 16) & 32) ? 0xff800000 : 0x7f800000);
    }
    const SinCos p = sin_cos_parts(n, d * (two_pi * 0.5));
    const double num = p.S + (p.S * p.w + p.C * p.sr);
    const double den = p.C + (p.C * p.w - p.S * p.sr);
    const double y = num / den;
    // Near a midpoint, or |x| < 2^-124 where the result may be subnormal.
    if (near_midpoint(y) | (ax < 0x01800000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
