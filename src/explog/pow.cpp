// SPDX-License-Identifier: MIT
// pow(x, y) = x^y.
//
// Special exponents first (0, 1, 2, -1 and NaN), then a base with a clear sign bit
// goes to pow_P; a negative base is reduced to its magnitude when y is an integer,
// whose parity drem(y, 2) tells. pow_P forms e^(y·ln x): ln x comes from log_D as head
// + tail, y·tail is added to the rounded y·head and the sum is renormalised into a
// head and a correction for exp_D. The rounding of y·head is not recovered, so the
// result carries about half a unit of y·ln x, magnified by the exponential: small
// integral powers of small integers are exact or within a unit or two, results near
// overflow can be tens of units off; and log_D's loss just below 1 is magnified by
// large exponents (6178 units at pow(0.995865166, -21388.4629), the largest error in
// a sample of 2^24 pairs). These special values differ from C99:
// pow(x, ±inf) is NaN for every positive x other than 1, and pow(-x, y) with x > 0
// (-inf included) and y not an integer (or infinite) is NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "explog/log_kernels.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);    // 0
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float two = detail::f32(0x40000000);     // 2
constexpr float negone = detail::f32(0xbf800000);  // -1

// x^y for x with a clear sign bit (+0, positive, +inf); y is not 0 and not NaN.
float pow_P(float x, float y) noexcept {
    if (x == zero) return y > zero ? zero : one / x;  // +0 or +inf
    if (x == one) return one;                         // even for infinite y
    if (!detail::finite(x)) return y < zero ? zero : x;
    if (!detail::finite(y)) return detail::domain_nan;  // x^±inf, x ≠ 1: y - y below is inf - inf

    detail::HeadTail s = detail::log_D(x);
    detail::HeadTail t;
    t.a = y;
    t.b = y - t.a;                      // 0
    t.b = s.b * y + t.b * s.a;          // y·(tail of ln x)
    t.a = t.a * s.a;                    // y·(head of ln x), rounded
    s.a = t.a + t.b;
    s.b = (t.a - s.a) + t.b;
    return detail::exp_D(s.a, s.b);
}

}  // namespace

float pow(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    if (y == zero) return one;  // whatever x is, NaN included
    if (y == one || x != x) return x;
    if (y != y) return y;
    if (y == two) return x * x;
    if (y == negone) return one / x;
    if (detail::copysign(one, x) == one) return pow_P(x, y);

    // Sign bit of x set: drem(y, 2) is 0 for even y, ±1 for odd y, NaN for infinite y.
    const float t = drem(y, two);
    if (t == zero) return pow_P(-x, y);
    if (detail::copysign(t, one) == one) return -pow_P(-x, y);
    if (x == zero) return y > zero ? -x : one / (-x);  // -0, y not an integer: +0 or +inf
    return detail::domain_nan;  // negative base, y not an integer (or infinite): no real power
    DETMATH_GUARD_END
}

}  // namespace detmath
