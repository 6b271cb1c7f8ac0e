// SPDX-License-Identifier: MIT
// The real n-th root of x, x^(1/n), correctly rounded.
//
// n = 1, -1, 2, 3 are a single correctly rounded operation or function (x, 1/x, the
// square root, cr::cbrt). Otherwise |x|^(1/n) = 2^t with t = log2|x|/n: the fast path of
// cr::pow with y = 1/n rounded to binary64 (a relative 2^-53 more on t, beside the 2^-45.2
// of the logarithm), and where its result is near a midpoint the accurate path: log2|x|
// in double-double (src/cr/pow_kernels.hpp), divided by n to a double-double (the
// quotient's remainder exact), 2^t from the series, within 2^-94 relative.
// |t| <= 150/|n| <= 75 for |n| >= 2, so no result overflows, underflows or is subnormal.
// No exact case needs deciding apart: for |n| >= 2 a root is never a midpoint (a
// midpoint has 25 significant bits, its n-th power at least 49, more than x's 24), and
// where the root is a binary32 value both paths are within a small fraction of a unit
// of it, far from every midpoint.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "cr/pow_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

inline float sqrt_once(float x) noexcept {
#if defined(__GNUC__)
    return __builtin_sqrtf(x);  // correctly rounded; x > 0, so no errno path is taken
#else
    return std::sqrt(x);
#endif
}

// |x|^(1/n) for a positive finite x (binary32, widened) and |n| >= 4 or n = -2, -3.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
float rootn_accurate(double x, int n) noexcept {
    const DD l = log2_dd(x);
    const double nd = static_cast<double>(n);
    // t = l/n: t.hi rounded, the remainder l.hi - t.hi·n exact (Sterbenz), its quotient the tail.
    const double t_hi = l.hi / nd;
    const DD p = two_prod(t_hi, nd);
    const double t_lo = (((l.hi - p.hi) - p.lo) + l.lo) / nd;
    return exp2_dd_round(DD{t_hi, t_lo});
}

}  // namespace

float rootn(float x, int n) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const std::uint32_t neg = ix & 0x80000000;
    const bool odd = (n & 1) != 0;
    if (ax - 0x00800000 >= 0x7f000000 || neg || n == 0) [[unlikely]] {
        if (ax > 0x7f800000) return x + x;  // NaN, whatever n
        if (n == 0) return detail::domain_nan;
        if (ax == 0) return detail::f32((n > 0 ? 0 : 0x7f800000) | (odd ? neg : 0));  // ±0: 0 or inf
        if (neg && !odd) return detail::domain_nan;                                  // even root of x < 0
        if (ax == 0x7f800000) return detail::f32((n > 0 ? 0x7f800000 : 0) | neg);    // ±inf: inf or 0
    }
    if (n == 1) return x;
    if (n == -1) return 1.0f / x;
    if (n == 2) return sqrt_once(x);
    if (n == 3) return cbrt(x);
    std::uint32_t px = ax;
    int scale = 0;
    if (ax < 0x00800000) {  // subnormal: exact
        px = detail::bits(detail::f32(ax) * 0x1p23f);
        scale = -23;
    }
    const LogReduced v = log_reduce(px);
    const double head = static_cast<double>(v.e + scale) + log_log2[v.i];
    const double l = head + log2p_poly5(v.r);
    const double u = ((1.0 / static_cast<double>(n)) * 128.0) * l;  // 128·t, |u| < 2^14
    const double k = round_to_int(u);
    const double res = exp2_128_times(k, exp2_128_poly3(u - k));
    const std::uint64_t low = detail::bits(res) & 0x1fffffff;
    const float out = low - (0x10000000 - 0x10000) < 0x20000 ? rootn_accurate(static_cast<double>(detail::f32(ax)), n)
                                                              : static_cast<float>(res);
    return neg ? -out : out;
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
