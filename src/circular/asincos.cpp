// SPDX-License-Identifier: MIT
// Arcsine and arccosine through the two-argument arctangent.
//
// asin x is the angle of the point (sqrt(1 - x²), x); from |x| = 1/2 on, 1 - x² is
// formed as 2t - t² with t = 1 - |x| exact, so it keeps its relative accuracy as |x|
// approaches 1. acos x is twice the arctangent of sqrt((1 - x)/(1 + x)) = tan(θ/2),
// which has no cancellation at either end; acos(-1) is twice the angle of (0, 1).
// The accuracy is that of the arctangent and the square root. NaN is returned as is;
// for |x| > 1 (±inf included) the square root of a negative value makes the result NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "circular/atan2.hpp"
#include "detmath/math.hpp"
#include "roots/sqrt.hpp"
#include "ieee/support.hpp"

namespace detmath {

float asin(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    constexpr float one = 1.0f;
    if (x != x) return x;
    // The arctangent without its scaling: |x| <= 1, and the root is 0 (|x| = 1, settled
    // before any scaling) or at least 2^-12 (the radicand is 1 - x² >= 3/4, or 2t - t²
    // with t >= 2^-24), so every intermediate of the reduction is normal unscaled.
    float s = detail::copysign(x, one);
    if (s <= 0.5f) return detail::atan2_inline<false>(x, detail::sqrt_inline(one - x * x));
    if (s > one) return detail::domain_nan;  // |x| > 1, ±inf included
    const float t = one - s;
    s = t + t;
    return detail::atan2_inline<false>(x, detail::sqrt_inline(s - t * t));
    DETMATH_GUARD_END
}

float acos(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    constexpr float one = 1.0f;
    if (!detail::finite(x)) return x != x ? x : detail::domain_nan;  // NaN; ±inf: (1 - x)/(1 + x) is inf/inf
    float t;
    if (x != -1.0f)
        t = detail::atan2_inline(detail::sqrt_inline((one - x) / (one + x)), one);
    else
        t = detail::atan2_inline(one, 0.0f);
    return t + t;
    DETMATH_GUARD_END
}

}  // namespace detmath
