// SPDX-License-Identifier: MIT
// log10(1 + x), correctly rounded.
//
// The reduction of cr::log1p: t = 1 + x rounded to binary32 picks e and the interval i of
// the logarithms' reduction, t = 2^e·m, and r = m·c_i - 1 is formed from x without t:
// with s = 2^-e·c_i, r = (s - 1) + s·x, s - 1 exact while e <= 29 and s·x always
// (24-bit factors), so r rounds once (beyond, the rounding of s - 1 is an absolute
// 2^-53 in r against a result above 8.7). Then log10(1 + x) = e·log10 2 - log10 c_i + log10(1 + r)
// as for log10 x, log10(1 + r) by the degree-6 polynomial (relative error 2^-54.8). Every
// |x| < 2^-9 falls in the interval with c_i = 1 and e = 0, where r = x exactly and the
// result is the polynomial alone: its error stays relative however small x is,
// subnormal x included. Relative error of the binary64 result below 2^-51; the arguments
// where it rounds to the wrong side of a midpoint are listed, and looked up only near a
// midpoint or where the result is subnormal.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x2b7fb367, 0x2ade1951},  // 9.08431696e-13
    {0x399a7c00, 0x390629e5},  // 0.000294655561
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float log10p1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ix >= 0x7f800000 && (ix < 0x80000000 || ix >= 0xbf800000)) [[unlikely]] {  // +inf, NaN, x <= -1
        if (ix == 0xbf800000) return detail::f32(0xff800000);  // -1: -inf
        if (ix == 0x7f800000) return x;
        return x != x ? (x - x) * detail::f32(0x7f800000) : detail::domain_nan;  // NaN; x < -1 and -inf: invalid
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const float t = static_cast<float>(1.0 + xd);
    const LogReduced v = log_interval(detail::bits(t));
    const double s = static_cast<double>(log_c[v.i]) * detail::f64(static_cast<std::uint64_t>(1023 - v.e) << 52);
    const double r = (s - 1.0) + s * xd;
    const double y = (static_cast<double>(v.e) * log10_2 + log_log10[v.i]) + log10p_poly(r);
    // Near a midpoint, or |x| < 2^-125 where the result may be subnormal (rounded at a coarser bit).
    if (near_midpoint(y) | (ax < 0x01000000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
