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
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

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
    if (ay > 0x7f800000 || ax > 0x7f800000) return y + x;  // NaN
    if (ay == 0) return x_negative ? detail::f32(sy | pi_bits) : y;
    if (ax == 0) return detail::f32(sy | pi_2_bits);
    if (ay == 0x7f800000) {
        if (ax != 0x7f800000) return detail::f32(sy | pi_2_bits);
        return detail::f32(sy | (x_negative ? pi_3_4_bits : pi_4_bits));
    }
    return x_negative ? detail::f32(sy | pi_bits) : detail::f32(sy);  // x = ±inf, y finite
}

// Double-double arithmetic: a value hi + lo with |lo| at most half a unit of hi.
struct DD {
    double hi, lo;
};
inline DD fast_two_sum(double a, double b) noexcept {  // |a| >= |b| or a = 0
    const double s = a + b;
    return {s, b - (s - a)};
}
inline DD two_sum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
inline DD two_prod(double a, double b) noexcept {  // Dekker's product, exact without underflow
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double ca = split * a, cb = split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline DD add(DD a, DD b) noexcept {  // no cancellation of more than half in this file's sums
    const DD s = two_sum(a.hi, b.hi);
    return fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}
inline DD mul(DD a, DD b) noexcept {
    const DD p = two_prod(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline DD neg(DD a) noexcept { return {-a.hi, -a.lo}; }

// The angle in (0, π] for n <= d (or its complement where swapped), in double-double:
// u = N/D with the remainder N - u·D formed exactly, atan u = u + u·z·P(z), z = u^2,
// P(z) = -1/3 + z/5 - z^2/7 + ... + z^7/17 (the truncation weighs below (1/64)^18/19,
// 2^-112 relative); the first four coefficients as heads and tails.
DD angle_exact(double N, double D, int i, bool swapped, bool x_negative) noexcept {
    const double uh = N / D;
    const DD p = two_prod(uh, D);
    const DD u{uh, ((N - p.hi) - p.lo) / D};  // N - p.hi is exact (Sterbenz)
    const DD z = mul(u, u);
    double s = 1.0 / 17;
    s = -1.0 / 15 + z.hi * s;
    s = 1.0 / 13 + z.hi * s;
    s = -1.0 / 11 + z.hi * s;
    DD P = add({inv9_hi, inv9_lo}, mul(z, {s, 0.0}));
    P = add(neg({inv7_hi, inv7_lo}), mul(z, P));
    P = add({inv5_hi, inv5_lo}, mul(z, P));
    P = add(neg({inv3_hi, inv3_lo}), mul(z, P));
    const DD atan_u = add(u, mul(u, mul(z, P)));
    const DD r = add({atan_table[i], atan_table_lo[i]}, atan_u);
    if (swapped) return add({pi_2_hi, pi_2_lo}, x_negative ? r : neg(r));
    return x_negative ? add({pi_hi, pi_lo}, neg(r)) : r;
}

// r = hi + lo > 0 rounded to binary32: hi rounded, unless hi is exactly a midpoint, where
// lo's sign decides.
float round_dd(DD r) noexcept {
    const float f = static_cast<float>(r.hi);
    const double fd = static_cast<double>(f);
    if (fd == r.hi || r.lo == 0.0) return f;
    const std::uint32_t fb = detail::bits(f);
    const float g = detail::f32(fd < r.hi ? fb + 1 : fb - 1);  // the other neighbour of hi
    if (r.hi != 0.5 * (fd + static_cast<double>(g))) return f;
    return (r.lo > 0.0) == (g > f) ? g : f;
}

// n/d < 2^-126: the angle is n/d·(1 - (n/d)^2/3 + ...), rounded as n/d with an exact
// midpoint going down. On the subnormal grid q·2^149 is a multiple of 1/2 only at a
// midpoint, where the sign of n - q·d (q·d exact) tells on which side n/d lies.
float tiny_angle(double n, double d) noexcept {
    const double s = (n / d) * 0x1p149;
    const double k = round_to_int(s);
    double m = k;
    if (s - k == 0.5 || s - k == -0.5) {
        const double q = s * 0x1p-149;
        m = n - q * d > 0.0 ? s + 0.5 : s - 0.5;
    }
    return static_cast<float>(m * 0x1p-149);  // m <= 2^23: exact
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
