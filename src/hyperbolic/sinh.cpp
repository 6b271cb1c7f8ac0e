// SPDX-License-Identifier: MIT
// Hyperbolic sine from e^|x| - 1: with t = expm1(|x|), sinh|x| = (t + t/(1 + t))/2,
// which keeps full relative accuracy for small |x| (no e^x - e^-x cancellation) and
// needs one exponential only. Where e^|x| overflows but e^|x|/2 does not, the
// argument is reduced by 128·ln2 (split so that the subtraction is exact) and the
// result scaled back by 2^127 with scalb. The sign is put back at the end, so the
// function is odd bit for bit. Within a few units in the last place, the error
// growing with |x| as in expm1; finite up to |x| ≈ 89.4159, ±inf above.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "hyperbolic/exp_half.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float half = detail::f32(0x3f000000);    // 0.5

}  // namespace

float sinh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    const float sign = detail::copysign(one, x);
    x = detail::copysign(x, one);
    if (x < detail::lnovfl) {
        const float t = expm1(x);
        return detail::copysign((t / (one + t) + t) * half, sign);
    }
    if (x <= detail::scaled_cut)
        return detail::copysign(detail::exp_half_scaled(x, [](float t) { return expm1(t) + one; }), sign);
    return expm1(x) * sign;  // overflows to ±inf
    DETMATH_GUARD_END
}

}  // namespace detmath
