// SPDX-License-Identifier: MIT
// Euclidean norm sqrt(x² + y²) without squaring an operand, so nothing overflows or
// underflows before the result does.
//
// For x >= y > 0 and q = x/y the norm is x + y/(q + sqrt(1 + q²)). Above q = 2 that
// sum is formed directly (an overflowing q² only makes the correction y/r vanish);
// for 1 <= q <= 2 it is r + t/(sqrt2 + sqrt(2 + t)) + (1 + sqrt2) with r = q - 1 and
// t = r² + 2r, which avoids the cancellation of sqrt(1 + q²) - sqrt2. Within about
// one unit in the last place, plus the error of the square root.
// An infinite operand gives +inf, even beside a NaN; otherwise a NaN gives a NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "core/arith.hpp"
#include "core/nan.hpp"
#include "roots/hypot_constants.hpp"
#include "roots/sqrt.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {
#include "roots/hypot_steps.inc"
}  // namespace

float hypot(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    static constexpr float zero = 0.0f;
    static constexpr float one = detail::f32(0x3f800000);

    x = detail::copysign(x, one);
    y = detail::copysign(y, one);
    if (!detail::finite(x) || !detail::finite(y)) {
        if (x == detail::f32(0x7f800000) || y == detail::f32(0x7f800000)) return detail::f32(0x7f800000);
        return detail::nan_sum(y, x);  // a NaN: y's before x's, as this function has always given it
    }
    if (y > x) {
        const float tmp = x;
        x = y;
        y = tmp;
    }
    if (x == zero) return zero;
    if (y == zero) return x;

    float r = x - y;
    if (r > y) {  // x/y > 2
        r = x / y;
        r = r + detail::sqrt_inline(r * r + one);
    } else {  // 1 <= x/y <= 2
        r = r / y;
        const float t = static_cast<float>(static_cast<double>(r) * (static_cast<double>(r) + 2.0));
        r = hypot_steps::near_sum<detail::ScalarArith>(r, t, detail::sqrt_inline(2.0f + t));
    }
    r = y / r;
    return x + r;
    DETMATH_GUARD_END
}

float cabs(complex z) noexcept { return hypot(z.x, z.y); }

float z_abs(const complex* z) noexcept { return hypot(z->x, z->y); }

}  // namespace detmath
