// SPDX-License-Identifier: MIT
// Inverse hyperbolic cosine: acosh x = ln(x + √(x² - 1)) = log1p(t·(√(x + 1) + t)) with
// t = √(x - 1), an argument formed without cancellation near 1 and without squaring x.
// Above 1e20 it is ln 2 + log1p(x), with ln 2 added in two parts. acosh(1) = +0;
// below 1 (-inf included) the square root of x - 1 is a NaN and so is the result.
// Within a few units in the last place.
#include "mathimpl.hpp"
#include "detmath/math.hpp"

namespace detmath {

namespace {

constexpr float ln2hi = detail::f32(0x3f317218);  // 0.6931472
constexpr float ln2lo = detail::f32(0x2f51cf7a);  // 1.908215e-10
constexpr float big = detail::f32(0x60ad78ec);    // 1e20: above it acosh x = ln 2 + log1p(x)

}  // namespace

float acosh(float x) noexcept {
    if (x != x) return x;  // NaN
    if (x > big) {
        const float t = log1p(x) + ln2lo;  // +inf included
        return t + ln2hi;
    }
    const float t = my_sqrt(static_cast<float>(static_cast<double>(x) - 1.0));
    return log1p(t * (my_sqrt(static_cast<float>(static_cast<double>(x) + 1.0)) + t));
}

}  // namespace detmath
