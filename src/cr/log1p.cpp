// SPDX-License-Identifier: MIT
// ln(1 + x), correctly rounded.
//
// For |x| < 2^-29, ln(1 + x) = x - x^2/2 within 2^-58·|x|. Otherwise t = 1 + x in
// binary64 (exact up to 2^53) picks e and the interval i of the logarithm's reduction,
// t = 2^e·m, and r = m·c_i - 1 is formed from x without t: with s = 2^-e·c_i,
// r = (s - 1) + s·x, where s - 1 is exact while e <= 29 and s·x always (24-bit
// factors), so r rounds once. Then ln(1 + x) = e·ln2 - ln c_i + ln(1 + r) as for ln x;
// |x| < 2^-9 falls in the interval with c_i = 1, e = 0, where r = x and the result is
// the polynomial alone. Relative error of the binary64 result below 2^-51.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x35400003, 0x353fffff},  // 7.15255908e-07
    {0x3710001b, 0x370ffff3},  // 8.5830934e-06
    {0x65d890d3, 0x4254d1f9},  // 1.27837837e+23
    {0x6f31a8ec, 0x42845a89},  // 5.49830608e+28
    {0xb53ffffd, 0xb5400001},  // -7.15255567e-07
    {0xb70fffe5, 0xb710000d},  // -8.58304429e-06
    {0xbb0ec8c4, 0xbb0ef0a5},  // -0.00217871461
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float log1p(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ix >= 0x7f800000 && (ix < 0x80000000 || ix >= 0xbf800000)) [[unlikely]] {  // +inf, NaN, x <= -1
        if (ix == 0xbf800000) return detail::f32(0xff800000);  // -1: -inf
        if (ix == 0x7f800000) return x;
        return x != x ? (x - x) * detail::f32(0x7f800000) : detail::domain_nan;  // NaN; x < -1 and -inf: invalid
    }
    const double xd = static_cast<double>(x);
    if (ax < 0x31000000) {  // |x| < 2^-29; ±0 stays ±0
        const double y = xd - 0.5 * (xd * xd);
        if (near_midpoint(y)) return round_or_listed(y, ix, hard);
        return static_cast<float>(y);
    }
    const float t = static_cast<float>(1.0 + xd);
    const LogReduced v = log_interval(detail::bits(t));
    const double s = static_cast<double>(log_c[v.i]) * detail::f64(static_cast<std::uint64_t>(1023 - v.e) << 52);
    const double r = (s - 1.0) + s * xd;
    const double y = (static_cast<double>(v.e) * ln2 + log_ln[v.i]) + log1p_poly(r);
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

// C23's other name of log1p.
float logp1(float x) noexcept { return cr::log1p(x); }

}  // namespace detmath::cr
