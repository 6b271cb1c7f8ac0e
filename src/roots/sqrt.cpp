// SPDX-License-Identifier: MIT
// Square root by the restoring digit-by-digit method.
//
// The argument is brought to X in [1, 4) with an even exponent (twice with logb/scalb,
// so subnormals normalise too), the 24 root bits after the leading one are extracted one
// at a time, and the halved exponent is put back with scalb. The last bit is added to a
// value with 23 fraction bits and rounds to even, and in the last two passes the trial
// value 4Q + 1 no longer fits binary32; so the result is within one unit in the last
// place of the correctly rounded root, not always correctly rounded (about three
// quarters of all arguments get exactly the correctly rounded root).
//
// Speed: the outcome of the 24 passes is a function of the correctly rounded root and
// an exact remainder, so it is computed from the hardware root (sqrt.hpp, where the
// characterisation is derived); the loop below stays as the method's statement, and
// the tests prove the two equal for every X. A subnormal argument is scaled by 2^24
// first (exact, and an even power leaves X as it is) and its root by 2^-12.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "roots/sqrt.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace detail {

namespace {

// One pass of the digit-by-digit loop: s = 4Q, x the scaled remainder, r the weight of
// the bit being decided, q the root so far.
void sqrt_pass(float& q, float& s, float& x, float& r) noexcept {
    const float t = s + 1.0f;
    x = x * 4.0f;
    r = r / 2.0f;
    if (t <= x) {
        s = (t + t) + 2.0f;
        x = x - t;
        q = q + r;
    } else {
        s = s + s;
    }
}

}  // namespace

// The 24 passes of the loop for X in [1, 4): q ≈ sqrt(X).
float sqrt_digits_loop(float X) noexcept {
    float q = 1.0f;
    float s = 4.0f;
    float r = 1.0f;
    float x = static_cast<float>(static_cast<double>(X) - 1.0);  // exact
    for (int i = 1; i <= 24; ++i) sqrt_pass(q, s, x, r);
    return q;
}

}  // namespace detail

namespace {

// Everything but a positive normal argument.
[[gnu::noinline]] float sqrt_special(float x) noexcept {
    if (x != x) return x;                    // NaN
    if (x == 0.0f) return x;                 // ±0
    if (x < 0.0f) return detail::domain_nan;  // negative, -inf included
    if (!detail::finite(x)) return x;        // +inf
    // Subnormal: x·2^24 is normal with the same X.
    const float r = detail::sqrt_normal(x * detail::f32(0x4b800000) /* 2^24 */);
    return r * detail::f32(0x39800000);  // 2^-12, exact: the root is normal
}

}  // namespace

float my_sqrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (detail::bits(x) - 0x00800000u < 0x7f000000u) return detail::sqrt_normal(x);  // 2^-126 <= x < inf
    return sqrt_special(x);
    DETMATH_GUARD_END
}

}  // namespace detmath
