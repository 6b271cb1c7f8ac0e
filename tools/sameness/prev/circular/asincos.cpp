// SPDX-License-Identifier: MIT
// Arcsine and arccosine through the two-argument arctangent.
//
// asin x is the angle of the point (sqrt(1 - x²), x); from |x| = 1/2 on, 1 - x² is
// formed as 2t - t² with t = 1 - |x| exact, so it keeps its relative accuracy as |x|
// approaches 1. acos x is twice the arctangent of sqrt((1 - x)/(1 + x)) = tan(θ/2),
// which has no cancellation at either end; acos(-1) is twice the angle of (0, 1).
// The accuracy is that of the arctangent and the square root. NaN is returned as is;
// for |x| > 1 (±inf included) the square root of a negative value makes the result NaN.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

float asin(float x) noexcept {
    constexpr float one = 1.0f;
    if (x != x) return x;
    float s = detail::copysign(x, one);
    if (s <= 0.5f) return my_atan2(x, my_sqrt(one - x * x));
    const float t = one - s;
    s = t + t;
    return my_atan2(x, my_sqrt(s - t * t));
}

float acos(float x) noexcept {
    constexpr float one = 1.0f;
    if (x != x) return x;
    float t;
    if (x != -1.0f)
        t = my_atan2(my_sqrt((one - x) / (one + x)), one);
    else
        t = my_atan2(one, 0.0f);
    return t + t;
}

}  // namespace detmath
