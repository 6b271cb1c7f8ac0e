// SPDX-License-Identifier: MIT
// Gamma function Γ(x).
//
// x >= 6: Stirling's series for ln Γ(x) carried as head and tail, exponentiated by
// exp_D. 1.0661243 <= x < 6: the recurrence Γ(y + 1) = y·Γ(y) brings y down into
// (0.0661243, 1.0661243], where a rational function of the distance to the minimum
// of Γ (at 1.4616321) gives Γ(1 + y) = gmin + (y - xmin_off)²·P/Q as head and tail.
// 1e-17 < x < 1.0661243: the same rational function at x + 1 (or x + 2 for x below
// 0.0661243), divided by x (or x + x²) with the division's error corrected.
// |x| <= 1e-17: 1/x. x <= -1e-17: reflection, Γ(x) = π / (sin(πx)·Γ(1 - x)), taken
// through logarithms below -170 where Γ(1 - x) has left the binary32 range.
// Accuracy: within about three units in the last place below 6. Above, the head
// product (x - 1/2)(ln x - 1) is rounded once and exp_D rounds its reduction, so the
// error grows with ln Γ(x), to about 30 units at 12 and 190 near 35, where Γ
// overflows. The reflection inherits the error of Γ(1 - x) and adds that of the sine
// (up to about ten units for small negative x). Below about -34.04 Γ(1 - x) overflows,
// so down to -170 the reflection gives ±0 where Γ(x) is still a normal or subnormal
// float (errors of up to 1.7e7 units, measured over all floats).
// Poles: Γ(±0) = ±inf; every negative integer and -inf give +inf. NaN gives NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "explog/log_kernels.hpp"
#include "core/horner.hpp"
#include "ieee/support.hpp"
#include "special/gamma_coefficients.hpp"
#include "special/reflection.hpp"
#include "special/stirling.hpp"

namespace detmath {

namespace {

using detail::HeadTail;
using detail::f32;
using detail::f64;

constexpr float zero = f32(0x00000000);  // 0
constexpr float one = f32(0x3f800000);   // 1

using namespace detail::gamma_coefficients;

using detail::pi;

// ln Γ(x) for x >= 6 as head and tail: (x - 1/2)(ln x - 1) + ln √(2π) - 1/2 + S(1/x²)/x.
HeadTail large_gam(float x) noexcept {
    const float z = one / (x * x);
    float p = detail::stirling_series(z);
    p = p / x;
    HeadTail u = detail::log_D(x);
    u.a = u.a - one;
    x = x - 0.5f;
    HeadTail t = {x * u.a, x * u.b};  // the head product is not split
    t.b = static_cast<float>(static_cast<double>(t.b) + stir_lo);
    t.b = t.b + p;
    // Add the small terms to stir_hi first, then the large t.a; the tail recovers
    // what the last sum rounded away.
    u.a = static_cast<float>(stir_hi + static_cast<double>(t.b));
    u.a = u.a + t.a;
    u.b = t.a - u.a;
    u.b = static_cast<float>(static_cast<double>(u.b) + stir_hi);
    u.b = u.b + t.b;
    return u;
}

// Γ(1 + xmin_off + z + c) as head and tail; c is a small correction to z.
HeadTail ratfun_gam(float z, float c) noexcept {
    const double w = static_cast<double>(z);
    const float q = static_cast<float>(detail::horner(w, gd));
    float p = static_cast<float>(detail::horner(w, gn));
    p = p / q;
    // (z + c)² = z·z + c·2z, dropping c².
    HeadTail t = {z * z, c * (z + z)};
    t.b = t.b * p;
    t.b = static_cast<float>(static_cast<double>(t.b) + gmin_lo);
    t.a = t.a * p;
    HeadTail r;
    r.a = static_cast<float>(static_cast<double>(t.a) + gmin_hi);
    r.b = static_cast<float>(((gmin_hi - static_cast<double>(r.a)) + static_cast<double>(t.a)) +
                             static_cast<double>(t.b));
    return r;
}

// Γ(x) for 1.0661243 <= x < 6, by Γ(x) = (x - 1)(x - 2)···Γ(1 + y) with y in
// (cut_lo, cut_hi]. Every factor differs from x by a whole number and stays below
// 6, so the factors are exact; only their products round.
float small_gam(float x) noexcept {
    float y = x - one;
    if (y <= cut_hi) {
        const HeadTail yy = ratfun_gam(static_cast<float>(static_cast<double>(y) - xmin_off), zero);
        return yy.a + yy.b;
    }
    float r = y;
    y = y - one;
    while (y - one > cut_lo) {  // at most three turns: y < 4 here
        r = r * y;
        y = y - one;
    }
    const HeadTail yy = ratfun_gam(static_cast<float>(static_cast<double>(y) - xmin_off), zero);
    return (r * yy.b) + (yy.a * r);
}

// Γ(x) for 1e-17 < x < cut_hi as Γ(x + 1)/x, or Γ(x + 2)/(x + x²) below cut_lo.
float smaller_gam(float x) noexcept {
    HeadTail xx;  // the divisor
    float t;    // the argument of the rational function: t + d = x - xmin_off (or + 1)
    float d;
    if (x <= cut_lo) {
        t = x * x;
        xx.a = t + x;
        xx.b = (x - xx.a) + t;
        const float k = static_cast<float>(1.0 - xmin_off);  // 0.53836787
        t = k + x;
        d = (k - t) + x;
        x = xx.a + xx.b;
    } else {
        xx.a = x;
        xx.b = zero;
        t = static_cast<float>(static_cast<double>(x) - xmin_off);
        d = static_cast<float>(-xmin_off - static_cast<double>(t));
        d = d + x;
    }
    HeadTail r = ratfun_gam(t, d);
    // r/x as d plus the correction (r - d·x)/x.
    d = r.a / x;
    r.a = r.a - d * xx.a;
    r.a = r.a - d * xx.b;
    r.a = r.a + r.b;
    return r.a / x + d;
}

// Γ(x) for x <= -1e-17 (and -inf): π / (sin(πx)·Γ(1 - x)).
float neg_gam(float x) noexcept {
    // Pole. The test is on x itself: between -2^24 and -2^23 the sum x + 0.5 is a tie
    // that rounds to even, so comparing x with its nearest integer would miss the odd
    // integers there.
    if (x == detmath::floor(x)) return one / zero;
    const int sgn = detail::gamma_negative(x) ? -1 : 1;
    float z = detail::sin_pi_abs(x);
    float y;
    if (x < -170.0f) {
        if (x < -190.0f) return static_cast<float>(sgn) * zero;  // ±0: underflows in any case
        y = one - x;
        HeadTail lg = large_gam(y);
        const HeadTail lsine = detail::log_D(static_cast<float>(pi / static_cast<double>(z)));
        lg.a = lg.a - lsine.a;  // lg ≈ ln(Γ(1 - x)·|sin(πx)|/π)
        lg.b = lg.b - lsine.b;
        y = -(lg.a + lg.b);
        z = (y + lg.a) + lg.b;  // what rounding y lost
        y = detail::exp_D(y, z);
        if (sgn < 0) y = -y;
        return y;
    }
    y = one - x;
    if (one - y == x) {
        y = gamma(y);
    } else {
        y = (-x) * gamma(-x);  // 1 - x rounded: Γ(1 - x) = -x·Γ(-x)
    }
    if (sgn < 0) y = -y;
    return static_cast<float>(pi / static_cast<double>(y * z));
}

}  // namespace

float gamma(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN: the reflection below would recurse on it without end
    if (x >= 6.0f) {
        if (x > big) return one / zero;  // far beyond overflow, +inf too
        const HeadTail u = large_gam(x);
        return detail::exp_D(u.a, u.b);  // overflows to +inf above about 35.04
    }
    if (x > cut_hi) return small_gam(x);
    if (x > small) return smaller_gam(x);
    if (x > neg_small) return one / x;  // ±inf for ±0
    return neg_gam(x);
    DETMATH_GUARD_END
}

}  // namespace detmath
