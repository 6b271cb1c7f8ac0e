// SPDX-License-Identifier: MIT
// Bessel functions of order zero: j0(x) = J0(x) and y0(x) = Y0(x).
//
// Below 2, J0 is 1 - z/4 + z·R(z)/S(z) in z = x² (R/S of degree 4/4; 1 - z/4 is
// written (1 + x/2)(1 - x/2) from 1 up, where it cancels), and Y0 is U(z)/V(z)
// (degree 6/4) plus (2/π)·J0(x)·ln x. From 2 up both use the asymptotic form
//   J0(x) = √(2/(πx))·(P0(x)·cos(x - π/4) - Q0(x)·sin(x - π/4)),
//   Y0(x) = √(2/(πx))·(P0(x)·sin(x - π/4) + Q0(x)·cos(x - π/4)),
// with P0 and Q0 rational in 1/x² from one of four coefficient pairs chosen by x
// (special/bessel_asymptotic.hpp, shared with j1 and y1).
// cos(x - π/4) and sin(x - π/4) are (sin x + cos x)/√2 and (sin x - cos x)/√2; the one
// of the two that cancels is recomputed from the other as -cos 2x divided by it. With
// correctly rounded sine, cosine, root and logarithm the results are within a few
// units of 2^-24 absolute where |result| < 1; this library's sine and cosine (reduced
// by the binary32 2π) add their own drift for large x.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "special/bessel_asymptotic.hpp"
#include "special/j0_coefficients.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);       // 0
constexpr float one = detail::f32(0x3f800000);        // 1
constexpr float two = detail::f32(0x40000000);        // 2
constexpr float half = detail::f32(0x3f000000);       // 0.5
constexpr float tpi = detail::f32(0x3f22f983);        // 0.63661975 = 2/π
constexpr float two_m13 = detail::f32(0x39000000);    // 2^-13
constexpr float two_m27 = detail::f32(0x32000000);    // 2^-27

using namespace detail::j0_coefficients;  // the polynomial and P/Q coefficients

float asymptotic(float x, bool second_kind) noexcept { return detail::bessel_asymptotic<0>(x, second_kind, pq); }

}  // namespace

float j0(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    x = detail::fabs(x);
    if (x >= two) return detail::finite(x) ? asymptotic(x, false) : zero;  // J0(±inf) = 0
    if (x < two_m13) return one;  // 1 - x²/4 rounds to 1
    const float z = x * x;
    const float r = z * (r02 + z * (r03 + z * (r04 + z * r05)));
    const float s = one + z * (s01 + z * (s02 + z * (s03 + z * s04)));
    if (x < one) {
        // 1 + z·(-1/4 + r/s) in double, rounded once.
        return static_cast<float>(1.0 + static_cast<double>(z) * (-0.25 + static_cast<double>(r / s)));
    }
    // 1 <= x < 2, or a NaN: 1 - z/4 factored as (1 + x/2)(1 - x/2), free of cancellation.
    const float u = half * x;
    return (one + u) * (one - u) + (r / s) * z;
    DETMATH_GUARD_END
}

float y0(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x >= two) return detail::finite(x) ? asymptotic(x, true) : zero;  // Y0(+inf) = 0
    if (!(x > two_m27)) {
        // A NaN quieted, its sign kept (the bits this function has always returned,
        // written out: the operations below may or may not move the sign).
        if (x != x) return detail::f32(detail::bits(x) | 0x00400000u);
        // The logarithmic term alone; ±0 give -inf and negative arguments NaN through ln x.
        return my_log(x) * tpi + u00;
    }
    const float z = x * x;
    const float u = u00 + z * (u01 + z * (u02 + z * (u03 + z * (u04 + z * (u05 + z * u06)))));
    const float v = one + z * (v01 + z * (v02 + z * (v03 + z * v04)));
    return u / v + (j0(x) * my_log(x)) * tpi;
    DETMATH_GUARD_END
}

}  // namespace detmath
