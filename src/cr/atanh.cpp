// SPDX-License-Identifier: MIT
// The inverse hyperbolic tangent, correctly rounded.
//
// atanh|x| = (ln(1 + |x|) - ln(1 - |x|))/2 for |x| < 1, both logarithms in binary64 by
// the reduction of log1p (src/cr/log1p.cpp): t = 1 ± |x| rounded to binary32 picks e and
// the interval i, t = 2^e·m, and r = (s - 1) + s·(±|x|) with s = 2^-e·c_i rounds once
// (s - 1 and s·|x| are exact), then ln(1 ± |x|) = e·ln2 - ln c_i + ln(1 + r). The two
// logarithms have opposite signs, so their difference adds magnitudes: it keeps their
// relative errors (below 2^-51). Near 0 both fall in the interval with c_i = 1 and are
// the polynomial alone. atanh(±1) = ±inf, NaN beyond; the sign of x is put back exactly;
// the rounding is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

// ln(1 + u) in binary64 for a binary32 u in (-1, 1), as log1p computes it.
inline double log1p_d(double u) noexcept {
    const float t = static_cast<float>(1.0 + u);
    const LogReduced v = log_interval(detail::bits(t));
    const double s = static_cast<double>(log_c[v.i]) * detail::f64(static_cast<std::uint64_t>(1023 - v.e) << 52);
    const double r = (s - 1.0) + s * u;
    return (static_cast<double>(v.e) * ln2 + log_ln[v.i]) + log1p_poly(r);
}

}  // namespace

float atanh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x3f800000) [[unlikely]] {  // |x| >= 1, NaN
        if (ax == 0x3f800000) return x / 0.0f;  // ±1: the pole, ±inf
        return ax > 0x7f800000 ? (x - x) / (x - x) : detail::domain_nan;  // NaN; |x| > 1 invalid
    }
    const double xd = static_cast<double>(detail::f32(ax));
    const double y = 0.5 * (log1p_d(xd) - log1p_d(-xd));
    const float f = near_midpoint(y) ? round_or_listed(y, ax, hard) : static_cast<float>(y);
    return detail::f32(detail::bits(f) | (ix & 0x80000000));
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
