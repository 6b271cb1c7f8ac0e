// SPDX-License-Identifier: MIT
// Tangent.
//
// The argument is reduced to [-PI/2, PI/2] by the exact remainder modulo PI (the
// binary32 value nearest π, so large arguments drift by its excess of about 8.74e-8
// per period removed). From π/4 on it is replaced by the complementary angle
// PIo2 - |x| and the result is the cotangent of that angle. On the folded argument
// the shared sine and cosine kernels give sin and cos, and the tangent is their
// quotient, written below π/4 as x plus a correction so that x itself is not rounded
// again. Tiny arguments are their own tangent. A reduced argument of exactly ±PIo2
// gives +inf; ±inf and NaN give NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "circular/trig.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float small = detail::f32(0x2edbe6ff);  // 1e-10: below it tan x = x

}  // namespace

float tan(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    using namespace detail;
    if (!detail::finite(x)) return x != x ? x - x : domain_nan;  // NaN propagates; ±inf
    x = detmath::drem(x, PI);
    const float a = detail::copysign(x, one);
    int k;
    if (a >= PIo4) {
        k = 1;
        x = detail::copysign(PIo2 - a, x);
    } else {
        k = 0;
        if (a < small) return x;
    }
    float z = x * x;
    const float cc = cos_kernel(z);
    const float ss = sin_kernel(z);
    z = z * half;
    const float c = cos_reconstruct(z, cc);  // cos x; sin x = x + x·ss
    if (k == 0) {
        // (x + x·ss)/(1 - z + cc) = x + x·(z - (cc - ss))/c
        float u = cc - ss;
        u = z - u;
        u = u * x;
        u = u / c;
        return u + x;
    }
    return c / ((x * ss) + x);
    DETMATH_GUARD_END
}

}  // namespace detmath
