// SPDX-License-Identifier: MIT
// Sine and cosine.
//
// The argument is reduced to [-PI, PI] by the exact remainder modulo PI2 (the binary32
// value nearest 2π; each period removed shifts the reduced argument by its excess of
// about 1.748e-7, so large arguments drift from sin x and cos x: about 40 units in the
// last place at x = 100). It is then folded into [-π/4, π/4] by the symmetries about
// π/2 and π and handed to the sine or cosine kernel. Below π/4 the error is that of
// the truncated sine series (up to about 4.4e-7 relative at π/4); next to the zeros
// the excess of PI and PIo2 over π and π/2 dominates. ±inf and NaN give NaN (the
// remainder of an infinity is a NaN, and a NaN fails every comparison).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "circular/trig.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

float my_sin(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    using namespace detail;
    x = detmath::drem(x, PI2);
    float a = detail::copysign(x, one);
    if (a >= PIo4) {
        if (a >= PI3o4) {  // sin x = sin(PI - |x|) with the sign of x
            a = PI - a;
            x = detail::copysign(a, x);
        } else {  // sin x = cos(PIo2 - |x|) with the sign of x
            a = PIo2 - a;
            a = cosine(a);
            return detail::copysign(a, x);
        }
    }
    return sine(x);
    DETMATH_GUARD_END
}

float cos(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    using namespace detail;
    float s = 1.0f;
    x = detmath::drem(x, PI2);
    float a = detail::copysign(x, one);
    if (a >= PIo4) {
        if (a >= PI3o4) {  // cos x = -cos(PI - |x|)
            a = PI - a;
            s = negone;
        } else {  // cos x = sin(PIo2 - |x|), whose sign the argument carries
            a = PIo2 - a;
            return sine(a);
        }
    }
    a = cosine(a);
    return detail::copysign(a, s);
    DETMATH_GUARD_END
}

}  // namespace detmath
