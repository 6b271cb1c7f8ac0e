// SPDX-License-Identifier: MIT
// Inverse hyperbolic sine: asinh|x| = ln(|x| + √(x² + 1)) = log1p(t + t/(√(1 + 1/t²) + 1/t))
// with t = |x|, an argument formed without cancellation and without squaring t, so it
// neither loses small arguments nor overflows below 1e20. From 1e20 on,
// asinh|x| = ln 2 + log1p(|x|), with ln 2 added in two parts; |x| <= 1e-10 is returned
// as it is. The sign of x is put back at the end (odd bit for bit). Within a few units
// in the last place.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/ln2.hpp"
#include "roots/sqrt.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float small = detail::f32(0x2edbe6ff);  // 1e-10: at or below it asinh x = x
constexpr float big = detail::f32(0x60ad78ec);    // 1e20: from it on asinh x = ln 2 + log1p(x)
constexpr float one = detail::f32(0x3f800000);    // 1

}  // namespace

float asinh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    const float t = detail::copysign(x, one);
    if (t > small) {
        if (t < big) {
            const float s = one / t;
            return detail::copysign(log1p(t + t / (detail::sqrt_inline(s * s + one) + s)), x);
        }
        const float s = log1p(t) + detail::ln2lo;  // +inf included
        return detail::copysign(s + detail::ln2hi, x);
    }
    return x;
    DETMATH_GUARD_END
}

}  // namespace detmath
