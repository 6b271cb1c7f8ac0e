// SPDX-License-Identifier: MIT
// ln|Γ(x)| and the sign of Γ(x), correctly rounded.
//
// Four ways, each within a relative 2^-46 of ln|Γ(x)| (2^7 binary64 units):
//  * Next to the zeros of ln|Γ| (1 and 2, and the two in each (-n-1, -n), n = 2 ... 9),
//    wherever |ln Γ| < 1/8: ln|Γ(x)| = d·P(d) with d = (x - z_hi) - z_lo, z the zero as
//    a binary64 head and tail (x - z_hi is exact, so d has a relative error of 2^-53 and
//    the zero's own of 2^-106/|d|), P on a short segment (src/cr/gamma_tables.hpp, relative
//    error below 2^-52.4), in Estrin's order: within 2^-50.5.
//  * x >= 12: Stirling's series (lgamma_stirling, 2^-50.3).
//  * x <= -12, not an integer: by the reflection, ln|Γ(x)| = ln π - ln|x·sin(πx)| -
//    ln Γ(-x), sin(πx) from the exact reduction of x by 1/32 (as sinpi, relative 2^-52).
//    |Γ(x)| < 0.01 there (at most 1/(12!·2^-20) next to a pole), so the result is below
//    -4.6 while the terms stay below ln Γ(-x) + 11: within 2^-49.
//  * Elsewhere ln of Γ(x) in binary64 (gamma_binary64, relative 2^-49 with at most 13
//    factors), an absolute error of 2^-48.9 against a result of magnitude at least 1/8
//    (the segments take every x where it is smaller): within 2^-46.
// Farther than 2^9 units from every midpoint the rounding of that value to binary32 is
// the correctly rounded result; the rest are looked up. Results of 3.4e38 and more round
// to +inf in the conversion.
// Special values: ln|Γ| is +inf at ±0, at the non-positive integers and at ±inf, with the
// sign +1 there except at -0, where it is -1 (Γ(-0) = -inf); the sign is +1 for a NaN.
#include "core/mathimpl.hpp"

#include "cr/gamma_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3b7c53aa, 0x40b1d661},  // 0.00385020161
    {0x77ac5674, 0x7acf27b3},  // 6.99084795e+33
};
constexpr std::span<const HardCase> hard{hard_list};

inline double segment_value(const GammaSegment& s, double xd) noexcept {
    const double d = (xd - s.z_hi) - s.z_lo;
    const double u = d - s.c;
    // All 16 coefficients (those past the segment's degree are 0) in Estrin's order.
    static_assert(sizeof(s.p) / sizeof(s.p[0]) == 16, "segment_value evaluates 16 terms");
    const double* c = s.p;
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double u8 = u4 * u4;
    const double a = ((c[0] + u * c[1]) + u2 * (c[2] + u * c[3])) + u4 * ((c[4] + u * c[5]) + u2 * (c[6] + u * c[7]));
    const double b =
        ((c[8] + u * c[9]) + u2 * (c[10] + u * c[11])) + u4 * ((c[12] + u * c[13]) + u2 * (c[14] + u * c[15]));
    return d * (a + u8 * b) + 0.0;  // +0 at 1 and 2, where d = 0 and P < 0 or P > 0
}

// ln|Γ(x)| for a finite x that is not a pole. (-2, 0.75), the common case, goes to the
// binary64 Γ with one well-predicted branch.
[[gnu::always_inline]] inline double lgamma_binary64(float x) noexcept {
    const double xd = static_cast<double>(x);
    if (xd <= -2.0 || xd >= 0.75) [[unlikely]] {
        if (xd <= -12.0) {
            const double k = round_to_int(xd * 32.0);
            const double r = (xd - k * 0x1p-5) * (two_pi * 0.5);
            const double s = sin_table_kernel(static_cast<unsigned>(static_cast<std::int64_t>(k)), r);
            const double v = xd * s;
            return (ln_pi - log_binary64(v < 0 ? -v : v)) - lgamma_stirling(-xd);
        }
        if (xd >= 12.0) return lgamma_stirling(xd);
        if (xd < 2.375 && (xd > -10.0)) {
            // Bucket 0 from 0.75 on, bucket n on (-n-1, -n).
            const GammaBucket& b = lgamma_bucket[xd > 0 ? 0 : static_cast<int>(-xd)];
            if (xd >= b.lo && xd < b.hi)
                for (int j = b.first; j < b.first + b.count; ++j) {
                    const GammaSegment& g = lgamma_segments[j];
                    if (xd < g.hi) {
                        if (xd >= g.lo) return segment_value(g, xd);
                        break;  // between the two zones of (-n-1, -n)
                    }
                }
        }
    }
    const double g = gamma_binary64(xd);
    return log_binary64(g < 0 ? -g : g);
}

inline float lgamma_impl(float x, int& sign) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const double xd = static_cast<double>(x);
    // floor(x), and the sign of Γ: negative on (-n-1, -n) for even n, that is where
    // floor(x) is odd; computed without a branch on the sign of x.
    const double r = round_to_int(xd);
    const double fl = r > xd ? r - 1.0 : r;
    const bool neg = ix >> 31;
    const bool small = ax < 0x4b000000;  // |x| < 2^23, fl an int64 (not NaN, not huge)
    const auto fi = static_cast<std::int64_t>(small ? fl : 0.0);
    sign = (neg & small & static_cast<bool>(fi & 1)) ? -1 : 1;
    if ((ax >= 0x7f800000) | (ax == 0) | (neg & ((ax >= 0x4b000000) | (xd == r)))) [[unlikely]] {
        // infinite, NaN, ±0, a pole: +inf (the sign +1, or -1 at -0)
        sign = ix == 0x80000000 ? -1 : 1;
        if (ax > 0x7f800000) return x + x;
        return detail::f32(0x7f800000);
    }
    const double y = lgamma_binary64(x);
    if (near_midpoint(y, 0x200)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float lgamma_r(float x, int* sign) noexcept {
    DETMATH_GUARD_BEGIN(x)
    int s;
    const float r = lgamma_impl(x, s);
    *sign = s;
    return r;
    DETMATH_GUARD_END
}

float lgamma(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    int s;
    return lgamma_impl(x, s);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
