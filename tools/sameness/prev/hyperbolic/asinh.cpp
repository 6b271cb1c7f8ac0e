// SPDX-License-Identifier: MIT
// Inverse hyperbolic sine: asinh|x| = ln(|x| + √(x² + 1)) = log1p(t + t/(√(1 + 1/t²) + 1/t))
// with t = |x|, an argument formed without cancellation and without squaring t, so it
// neither loses small arguments nor overflows below 1e20. From 1e20 on,
// asinh|x| = ln 2 + log1p(|x|), with ln 2 added in two parts; |x| <= 1e-10 is returned
// as it is. The sign of x is put back at the end (odd bit for bit). Within a few units
// in the last place.
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float ln2hi = detail::f32(0x3f317218);  // 0.6931472
constexpr float ln2lo = detail::f32(0x2f51cf7a);  // 1.908215e-10
constexpr float small = detail::f32(0x2edbe6ff);  // 1e-10: at or below it asinh x = x
constexpr float big = detail::f32(0x60ad78ec);    // 1e20: from it on asinh x = ln 2 + log1p(x)
constexpr float one = detail::f32(0x3f800000);    // 1

}  // namespace

float asinh(float x) noexcept {
    if (x != x) return x;  // NaN
    const float t = detail::copysign(x, one);
    if (t > small) {
        if (t < big) {
            const float s = one / t;
            return detail::copysign(log1p(t + t / (my_sqrt(s * s + one) + s)), x);
        }
        const float s = log1p(t) + ln2lo;  // +inf included
        return detail::copysign(s + ln2hi, x);
    }
    return x;
}

}  // namespace detmath
