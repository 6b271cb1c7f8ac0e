// SPDX-License-Identifier: MIT
// Bessel functions of order one: j1(x) = J1(x) and y1(x) = Y1(x).
//
// Below 2, J1 is x/2 + x·R(z)/S(z) in z = x² (R/S of degree 4/5; J1 is odd, and the
// sign rides on x), and Y1 is x·U(z)/V(z) (degree 4/5) plus (2/π)·(J1(x)·ln x - 1/x).
// From 2 up both use the asymptotic form
//   J1(x) = √(2/(πx))·(P1(x)·cos(x - 3π/4) - Q1(x)·sin(x - 3π/4)),
//   Y1(x) = √(2/(πx))·(P1(x)·sin(x - 3π/4) + Q1(x)·cos(x - 3π/4)),
// with P1 and Q1 rational in 1/x² from one of four coefficient pairs chosen by x
// (special/bessel_asymptotic.hpp, shared with j0 and y0).
// cos(x - 3π/4) and sin(x - 3π/4) are (sin x - cos x)/√2 and -(sin x + cos x)/√2; the
// one of the two that cancels is recomputed from the other as cos 2x divided by it.
// With correctly rounded sine, cosine, root and logarithm the results are within a
// few units of 2^-24 absolute where |result| < 1; this library's sine and cosine
// (reduced by the binary32 2π) add their own drift for large x.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "special/bessel_asymptotic.hpp"
#include "special/j1_coefficients.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);       // 0
constexpr float one = detail::f32(0x3f800000);        // 1
constexpr float two = detail::f32(0x40000000);        // 2
constexpr float half = detail::f32(0x3f000000);       // 0.5
constexpr float tpi = detail::f32(0x3f22f983);        // 0.63661975 = 2/π
constexpr float two_m27 = detail::f32(0x32000000);    // 2^-27
constexpr float two_m54 = detail::f32(0x24800000);    // 2^-54: at or below it Y1(x) rounds to -2/(πx)

using namespace detail::j1_coefficients;  // the polynomial and P/Q coefficients

float asymptotic(float x, bool second_kind) noexcept { return detail::bessel_asymptotic<1>(x, second_kind, pq); }

}  // namespace

float j1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float y = detail::fabs(x);
    if (y >= two) {
        const float z = detail::finite(y) ? asymptotic(y, false) : zero;  // J1(±inf) = ±0
        return x < zero ? -z : z;
    }
    if (y < two_m27) return half * x;  // x/2 (rounded for subnormal x), sign included
    const float z = x * x;
    float r = z * (r00 + z * (r01 + z * (r02 + z * r03)));
    const float s = one + z * (s01 + z * (s02 + z * (s03 + z * (s04 + z * s05))));
    r = r * x;
    return half * x + r / s;
    DETMATH_GUARD_END
}

float y1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x >= two) return detail::finite(x) ? asymptotic(x, true) : zero;  // Y1(+inf) = 0
    // Y1 is defined for x > 0 only: -inf at ±0, NaN below (a NaN falls through).
    if (x == zero) return -one / zero;
    if (x < zero) return detail::domain_nan;
    if (x <= two_m54) return -tpi / x;  // the pole term -2/(πx) alone
    const float z = x * x;
    const float u = u0[0] + z * (u0[1] + z * (u0[2] + z * (u0[3] + z * u0[4])));
    const float v = one + z * (v0[0] + z * (v0[1] + z * (v0[2] + z * (v0[3] + z * v0[4]))));
    return (u / v) * x + ((j1(x) * my_log(x)) - one / x) * tpi;
    DETMATH_GUARD_END
}

}  // namespace detmath
