// SPDX-License-Identifier: MIT
// atan2(y, x), correctly rounded.
//
// With n = min(|x|, |y|) and d = max(|x|, |y|) the angle is atan(n/d) in [0, π/4], then
// π/2 - it where |y| > |x|, π - it (or π/2 + it) where x < 0, and y's sign. No rounded
// ratio n/d enters the result: the table entry c = i/32 nearest n/d is picked from the
// binary32 quotient, and atan(n/d) = atan c + atan u with u = (n - c·d)/(d + c·n), the
// numerator and denominator exact (atan_reduce, kernels.hpp). The one division rounds u
// to a relative 2^-53, |u| <= 1/64; atan u is atan_poly. The binary64 result is within a few units
// of the exact angle; where it lies within 2^8 units of a binary32 midpoint, the angle is
// evaluated again in double-double (the quotient with its exact remainder, the series of
// atan u to u^17, the tables' and π's tails: relative error below 2^-100) and rounded from
// that. Results below 2^-126 (x > 0, |y| < 2^-126·x) are n/d less a relative (n/d)^2/3,
// far below the distance of n/d from any other binary32 midpoint, so they are n/d
// rounded with an exact midpoint going down; the midpoint test is exact (M·d has 48 bits).
// Special values by C99 Annex F: atan2(±0, +0 or x > 0) = ±0, atan2(±0, -0 or x < 0) =
// ±π, ±π/2 for x = ±0 or y = ±inf with finite x, ±π/4 and ±3π/4 for two infinities,
// ±0 and ±π for finite y and x = +inf and -inf; a NaN argument gives NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "core/nan.hpp"
#include "cr/atan2_kernels.hpp"
#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

constexpr std::uint32_t pi_bits = 0x40490fdb;       // binary32 π, 3.14159274
constexpr std::uint32_t pi_2_bits = 0x3fc90fdb;     // π/2, 1.57079637
constexpr std::uint32_t pi_4_bits = 0x3f490fdb;     // π/4, 0.785398185
constexpr std::uint32_t pi_3_4_bits = 0x4016cbe4;   // 3π/4, 2.3561945

float special(float y, float x) noexcept {
    const std::uint32_t iy = detail::bits(y), ix = detail::bits(x);
    const std::uint32_t ay = iy & 0x7fffffff, ax = ix & 0x7fffffff, sy = iy & 0x80000000;
    const bool x_negative = ix >> 31;
    if (ay > 0x7f800000 || ax > 0x7f800000) return detail::nan_sum(y, x);  // NaN
    if (ay == 0) return x_negative ? detail::f32(sy | pi_bits) : y;
    if (ax == 0) return detail::f32(sy | pi_2_bits);
    if (ay == 0x7f800000) {
        if (ax != 0x7f800000) return detail::f32(sy | pi_2_bits);
        return detail::f32(sy | (x_negative ? pi_3_4_bits : pi_4_bits));
    }
    return x_negative ? detail::f32(sy | pi_bits) : detail::f32(sy);  // x = ±inf, y finite
}

}  // namespace

float atan2(float y, float x) noexcept {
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
    double r;
    if (swapped) r = x_negative ? pi_2 + a : pi_2 - a;
    else if (x_negative) r = 2.0 * pi_2 - a;
    else if (a < 0x1p-126) [[unlikely]] {
        const float t = tiny_angle(n, d);
        return (iy >> 31) ? -t : t;
    } else r = a;
    if (near_midpoint(r)) [[unlikely]] {
        const float t = round_dd(angle_exact(N, D, k, swapped, x_negative));
        return (iy >> 31) ? -t : t;
    }
    const float t = static_cast<float>(r);
    return (iy >> 31) ? -t : t;
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
