// SPDX-License-Identifier: MIT
// Inverse hyperbolic cosine: acosh x = ln(x + √(x² - 1)) = log1p(t·(√(x + 1) + t)) with
// t = √(x - 1), an argument formed without cancellation near 1 and without squaring x.
// Above 1e20 it is ln 2 + log1p(x), with ln 2 added in two parts. acosh(1) = +0;
// below 1 (-inf included) the square root of x - 1 is a NaN and so is the result.
// Within a few units in the last place.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/ln2.hpp"
#include "roots/sqrt.hpp"

namespace detmath {

namespace {

constexpr float big = detail::f32(0x60ad78ec);    // 1e20: above it acosh x = ln 2 + log1p(x)

}  // namespace

float acosh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    if (x > big) {
        const float t = log1p(x) + detail::ln2lo;  // +inf included
        return t + detail::ln2hi;
    }
    const float t = detail::sqrt_inline(static_cast<float>(static_cast<double>(x) - 1.0));
    return log1p(t * (detail::sqrt_inline(static_cast<float>(static_cast<double>(x) + 1.0)) + t));
    DETMATH_GUARD_END
}

}  // namespace detmath
