// SPDX-License-Identifier: MIT
// atan2(y, x)/π, correctly rounded.
//
// The angle as in atan2 (n = min(|x|, |y|), d = max, atan(n/d) = atan c + atan u with the
// exact reduction of atan_reduce, one division), in units of π: a = atan(n/d) times 1/π,
// then 1/2 - a/π where |y| > |x|, 1/2 + a/π where also x < 0, 1 - a/π where x < 0 alone,
// and y's sign. Each of those sums is at least 1/4 against an a/π of at most 1/4, so the
// binary64 result is within a few units of the exact value. Where it lies within 2^8
// units of a binary32 midpoint, or the result is below 2^-124/π (x > 0 and |y| far below
// x, where it may be subnormal), the angle is evaluated again in double-double (that of
// atan2, relative error below 2^-100), multiplied by 1/π as a head and a tail, and
// rounded from that. The exact results are those of multiples of π/4 (Niven: no other
// rational multiple of π has a rational tangent), all binary32 values that the binary64
// evaluation gives exactly. Special values by C23: atan2pi(±0, +0 or x > 0) = ±0,
// atan2pi(±0, -0 or x < 0) = ±1, ±1/2 for x = ±0 with y ≠ 0 or y = ±inf with finite x,
// ±1/4 and ±3/4 for two infinities, ±0 and ±1 for finite y and x = +inf and -inf; a NaN
// argument gives NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "core/nan.hpp"
#include "cr/atan2_kernels.hpp"
#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

constexpr std::uint32_t one_bits = 0x3f800000;
constexpr std::uint32_t half_bits = 0x3f000000;
constexpr std::uint32_t quarter_bits = 0x3e800000;
constexpr std::uint32_t three_quarters_bits = 0x3f400000;

float special(float y, float x) noexcept {
    const std::uint32_t iy = detail::bits(y), ix = detail::bits(x);
    const std::uint32_t ay = iy & 0x7fffffff, ax = ix & 0x7fffffff, sy = iy & 0x80000000;
    const bool x_negative = ix >> 31;
    if (ay > 0x7f800000 || ax > 0x7f800000) return detail::nan_sum(y, x);  // NaN
    if (ay == 0) return x_negative ? detail::f32(sy | one_bits) : y;
    if (ax == 0) return detail::f32(sy | half_bits);
    if (ay == 0x7f800000) {
        if (ax != 0x7f800000) return detail::f32(sy | half_bits);
        return detail::f32(sy | (x_negative ? three_quarters_bits : quarter_bits));
    }
    return x_negative ? detail::f32(sy | one_bits) : detail::f32(sy);  // x = ±inf, y finite
}

// The accurate path: the double-double angle over π, rounded once.
[[gnu::noinline]] float accurate(double N, double D, int k, bool swapped, bool x_negative) noexcept {
    return round_dd(mul(angle_exact(N, D, k, swapped, x_negative), {inv_pi_hi, inv_pi_lo}));
}

}  // namespace

float atan2pi(float y, float x) noexcept {
    DETMATH_GUARD_BEGIN(y, x)
    const std::uint32_t iy = detail::bits(y), ix = detail::bits(x);
    const std::uint32_t ay = iy & 0x7fffffff, ax = ix & 0x7fffffff;
    // One comparison each sends zeros, infinities and NaNs aside.
    if (ay - 1 >= 0x7f7fffff || ax - 1 >= 0x7f7fffff) [[unlikely]] return special(y, x);
    const bool swapped = ay > ax, x_negative = ix >> 31;
    const float fn = detail::f32(swapped ? ax : ay), fd = detail::f32(swapped ? ay : ax);
    const double n = static_cast<double>(fn), d = static_cast<double>(fd);
    const auto [N, D, k] = atan_reduce(n, d, fn / fd);  // N, D exact
    const double a = atan_table[k] + atan_poly(N / D);
    const double q = a * inv_pi_hi;
    double r;
    if (swapped) r = x_negative ? 0.5 + q : 0.5 - q;
    else if (x_negative) r = 1.0 - q;
    else r = q;
    float t;
    if (near_midpoint(r) | (!(swapped | x_negative) & (a < 0x1p-124))) [[unlikely]]
        t = accurate(N, D, k, swapped, x_negative);
    else
        t = static_cast<float>(r);
    return (iy >> 31) ? -t : t;
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
