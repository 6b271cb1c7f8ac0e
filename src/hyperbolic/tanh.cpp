// SPDX-License-Identifier: MIT
// Hyperbolic tangent from expm1 of 2|x|: above 1 as 1 - 2/(e^2|x| + 1), at or below 1
// as t/(2 - t) with t = 1 - e^-2|x| (no cancellation for small |x|); |x| <= 1e-10 is
// returned as it is and |x| >= 22 gives ±1. The sign is put back at the end, so the
// function is odd bit for bit. Within a few units in the last place.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float one = detail::f32(0x3f800000);    // 1
constexpr float two = detail::f32(0x40000000);    // 2
constexpr float small = detail::f32(0x2edbe6ff);  // 1e-10: at or below it tanh x = x
constexpr float big = detail::f32(0x41b00000);    // 22: from it on tanh x rounds to 1

}  // namespace

float tanh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    const float sign = detail::copysign(one, x);
    x = detail::copysign(x, one);
    if (x < big) {
        if (x > one) return detail::copysign(one - two / (expm1(x + x) + two), sign);
        if (x > small) {
            const float t = -expm1(-(x + x));
            return detail::copysign(t / (two - t), sign);
        }
        return detail::copysign(x, sign);
    }
    if (detail::finite(x)) return static_cast<float>(static_cast<double>(sign) + 1e-37);  // ±1
    return sign;  // ±inf
    DETMATH_GUARD_END
}

}  // namespace detmath
