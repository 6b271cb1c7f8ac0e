// SPDX-License-Identifier: MIT
// Error function erf(x) and complementary error function erfc(x) = 1 - erf(x).
//
// Both split |x| at the same seams and share the approximations on each piece:
//   |x| < 0.84375     erf(x) = x + x·(p0 + r(x²)), p0 = 2/√π - 1 and r a polynomial
//                     without constant term; erfc is 1 minus that, from 0.0625 on
//                     arranged as 0.5 - (x·(p0 + r) + (x - 0.5));
//   |x| < 1.25        erf(x) = ±(c + P(s)/Q(s)), s = |x| - 1, c a constant near
//                     erf(1); erfc(x) = (1 - c) - P/Q, or 1 + (c + P/Q) for x < 0;
//   larger |x|        erfc(|x|) = e^(-x² - ln√π + R(s)/S(s))/|x| with s = 1/x²: one
//                     rational function below 2, another from 2 on, and for erfc
//                     from 4 on a polynomial in s (the asymptotic series); erf(x)
//                     is ±(1 - erfc(|x|)) there.
// erf takes that exponential from my_exp, its exponent corrected by one sum rounded
// from double precision; erfc carries the exponent as a head and a tail and hands
// both to exp_D. erf saturates to ±1 from |x| = 6 on; erfc underflows gradually to +0
// (the last non-zero result is at 10.049723), is +0 from 28 on without computation,
// and is 2 - erfc(|x|) for x < 0, exactly 2 for x <= -28.
// Accuracy, measured over all floats against a double-precision reference: erf is
// within 1.001 units in the last place; erfc within 3.2 units below 1.25 and within
// 1.25 units for every negative x. From 1.25 on, the square x² is rounded and not
// corrected, and neither is k·ln2 inside the exponential, each costing up to half a
// unit of x² in the exponent: erfc is within 2x² + 2 units there (18 near 2.8, 66
// near 6, 131 near 8.5).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "core/horner.hpp"
#include "ieee/support.hpp"
#include "special/erf_coefficients.hpp"

namespace detmath {

namespace {

using namespace detail::erf_coefficients;

constexpr float zero = detail::f32(0x00000000);        // 0
constexpr float half = detail::f32(0x3f000000);        // 0.5
constexpr float one = detail::f32(0x3f800000);         // 1
constexpr float two = detail::f32(0x40000000);         // 2

// Each nested form below is evaluated from the innermost product outwards, one
// rounding per operation.

// r(y) = y·(p1 + y·(p2 + ... + y·p10)), y = x².
float r_poly(float y) noexcept { return y * detail::horner(y, p); }

float P(float s) noexcept { return detail::horner(s, pa); }
float Q(float s) noexcept { return detail::horner(s, qa); }
float Rb(float s) noexcept { return detail::horner(s, rb); }
float Sb(float s) noexcept { return detail::horner(s, sb); }
float Rc(float s) noexcept { return detail::horner(s, rc); }
float Sc(float s) noexcept { return detail::horner(s, sc); }
float Rd(float s) noexcept { return s * detail::horner(s, rd); }

}  // namespace

float erf(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float ax = x < 0.0f ? -x : x;  // a NaN keeps its bits
    if (ax < 0.84375f) {
        if (ax < erf_small) return x + p0 * x;  // x·2/√π; keeps the sign of 0
        const float r = r_poly(x * x);
        return x + x * (p0 + r);
    }
    if (ax < 1.25f) {
        const float s = detail::fabs(x) - one;
        const float PQ = P(s) / Q(s);
        return x >= 0.0f ? PQ + c : (-c) - PQ;
    }
    if (ax >= 6.0f) return x >= 0.0f ? one : -one;  // saturated, exactly
    // A NaN, which falls through every test above: quieted with its sign flipped, the
    // bits this function has always returned, written out so that no compiler's choice
    // among the operations below (which may or may not move the sign) decides them.
    if (x != x) return detail::f32((detail::bits(x) ^ 0x80000000u) | 0x00400000u);

    // 1.25 <= |x| < 6.
    float z = (-ax) * ax;
    const float s = (-one) / z;  // 1/x²
    float R, S;
    if (ax < 2.0f) {
        R = Rc(s);
        S = Sc(s);
    } else {
        R = Rb(s);
        S = Sb(s);
    }
    // The correction to -x², in one double-precision sum rounded once.
    const float y = static_cast<float>(static_cast<double>(R / S) - static_cast<double>(s) * 0.5 -
                                       static_cast<double>(lsqrtPI_hi));
    z = z + y;
    z = my_exp(z) / ax;
    return x >= 0.0f ? one - z : z - one;
    DETMATH_GUARD_END
}

float erfc(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float ax = x < 0.0f ? -x : x;  // a NaN keeps its bits
    if (ax < 0.84375f) {
        if (ax < small) return one - x;
        const float r = r_poly(x * x);
        if (ax < 0.0625f) return one - (x + x * (p0 + r));
        // 1 - erf(x) rearranged as 0.5 - (x·(p0 + r) + (x - 0.5)), which cancels less
        // than subtracting erf(x) from 1 would.
        float t = x * (p0 + r);
        t = t + (x - half);
        return half - t;
    }
    if (ax < 1.25f) {
        const float s = ax - one;
        const float PQ = P(s) / Q(s);
        return x >= 0.0f ? (one - c) - PQ : one + (c + PQ);
    }
    if (ax >= 28.0f) return x > 0.0f ? zero : two;  // saturated, exactly
    if (x != x) return detail::f32((detail::bits(x) ^ 0x80000000u) | 0x00400000u);  // a NaN: as erf

    // 1.25 <= |x| < 28. The exponent -x² - ln√π + R/S is kept as a head z
    // and a tail y; the square itself is rounded once and not split.
    float z = ax * (-ax);
    float y = 0.0f;
    float s = one / ((-z) - y);  // 1/x²
    float R;
    if (ax >= 4.0f) {
        R = Rd(s);
        y = y + rd0;
    } else if (ax >= 2.0f) {
        R = Rb(s);
        const float S = Sb(s);
        y = y + R / S;
        R = -0.5f * s;
    } else {
        R = Rc(s);
        const float S = Sc(s);
        y = y + R / S;
        R = -0.5f * s;
    }
    // Re-split z + (R + y - ln√π) into head s and tail y; z - s is exact (the two lie
    // within a factor of two), so y recovers what the roundings of the head lost.
    s = ((R + y) - lsqrtPI_hi) + z;
    y = (((z - s) - lsqrtPI_hi) + R) + y;
    const float r = detail::exp_D(s, y) / ax;
    return x > 0.0f ? r : two - r;
    DETMATH_GUARD_END
}

}  // namespace detmath
