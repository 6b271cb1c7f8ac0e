// SPDX-License-Identifier: MIT
// (1 + x)^n for an integer n, correctly rounded.
//
// (1 + x)^n = 2^t with t = n·log2(1 + x). Fast path: log2(1 + x) by cr::log2p1's method
// (relative error below 2^-51, and no cancellation near x = 0), t = n·log2(1 + x) then
// within 2^-43.5 for the |t| < 152 that reach the exponential, 2^t as in cr::pow's fast
// path (2^-40): the result within 2^-39.8 relative, rounded to binary32 unless a midpoint
// lies within cr::pow's window of it or the result is subnormal. Accurate path: 1 + x as
// an exact pair of binary64 values, its logarithm in double-double, t = n·log2(1 + x)
// with the product exact, 2^t from the series (src/cr/pow_kernels.hpp), within 2^-94.
// Exact cases first: (1 + x)^n is a binary32 value or a midpoint only where 1 + x is a
// dyadic number of at most 25 significant bits, so exactly a binary64 value b, and b^n
// is decided in integers as cr::pow decides x^y (a power of two, or n <= 24 and b's odd
// part q with q^n < 2^25). n = 1 is 1 + x rounded once: exact in binary64 for
// |x| >= 2^-29 and below 2^53; otherwise the binary64 sum is far from every binary32
// midpoint.
//
// For |n| <= 64 and 2^-14 <= 1 + x < 2^15, first v^n by binary powering for v = 1 + x
// rounded to binary64 (pow_small, src/cr/pow_kernels.hpp: within 2^6.2 binary64 units
// of v^n, and v^n within a relative 64·2^-53 of (1 + x)^n, another 2^6 units), rounded
// to binary32 unless a midpoint lies within 2^8 units of it or the result is subnormal;
// those, and every other argument, take the paths above.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "cr/pow_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// (1 + x)^n for x > -1, 1 + x as an exact pair a + b.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
float compoundn_accurate(double xd, int n) noexcept {
    const DD v = xd < 1.0 && xd > -1.0 ? fast_two_sum(1.0, xd) : fast_two_sum(xd, 1.0);  // 1 + x exactly
    const double nd = static_cast<double>(n);
    float exact;
    if (v.lo == 0.0 && exact_power(v.hi, nd, exact)) return exact;
    const DD l = log2_dd_pair(v.hi, v.lo);
    DD t = two_prod(nd, l.hi);
    t = fast_two_sum(t.hi, t.lo + nd * l.lo);
    return exp2_dd_round(t);
}

}  // namespace

float compoundn(float x, int n) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ix >= 0x7f800000 || ax == 0 || n == 0) [[unlikely]] {  // +inf, NaN, x <= -0, ±0, n = 0
        if (ax > 0x7f800000) return n == 0 ? 1.0f : x + x;  // NaN: (1 + NaN)^0 = 1
        if (ix > 0xbf800000) return detail::domain_nan;     // x < -1, -inf included
        if (n == 0 || ax == 0) return 1.0f;
        if (ix == 0xbf800000) return n < 0 ? detail::f32(0x7f800000) : 0.0f;  // x = -1
        if (ix == 0x7f800000) return n > 0 ? x : 0.0f;
    }
    const double xd = static_cast<double>(x);
    const double v = 1.0 + xd;  // rounded only for |x| < 2^-29 or x >= 2^53
    if (n == 1) return static_cast<float>(v);
    if (pow_small_fits(detail::bits(v), n)) {
        const double y = pow_small(v, n);
        if (!near_midpoint(y) & (y >= 0x1p-126)) [[likely]] return static_cast<float>(y);
    }
    // log2(1 + x) as cr::log2p1 forms it.
    const float t1 = static_cast<float>(1.0 + xd);
    const LogReduced iv = log_interval(detail::bits(t1));
    const double s = static_cast<double>(log_c[iv.i]) * detail::f64(static_cast<std::uint64_t>(1023 - iv.e) << 52);
    const double r = (s - 1.0) + s * xd;
    const double l = (static_cast<double>(iv.e) + log_log2[iv.i]) + log2p_poly(r);
    const double u = (static_cast<double>(n) * 128.0) * l;
    if (!(u < 129.0 * 128 && u > -152.0 * 128)) [[unlikely]]  // overflow, or below 2^-151: 0
        return u > 0.0 ? 0x1p100f * 0x1p100f : 0x1p-100f * 0x1p-100f;
    const double k = round_to_int(u);
    const double res = exp2_128_times(k, exp2_128_poly3(u - k));
    const std::uint64_t low = detail::bits(res) & 0x1fffffff;
    if ((low - (0x10000000 - 0x10000) < 0x20000) | (res < 0x1p-126)) [[unlikely]] return compoundn_accurate(xd, n);
    return static_cast<float>(res);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
