// SPDX-License-Identifier: MIT
// Hyperbolic cosine. Below 0.3465 (where e^x rounds to 1 + x within a unit), with
// t = e^x - 1 from the kernel exp_E, cosh x = 1 + t²/(2(1 + t)): the small excess over
// 1 is formed on its own and added last, in double precision. Up to 22 it is
// (1/e^x + e^x)/2, beyond e^x/2. Where e^x overflows but e^x/2 does not, the argument
// is reduced by 128·ln2 (split so that the subtraction is exact) and the result
// scaled back by 2^127 with scalb. Even bit for bit (it works on |x|). Within a few
// units in the last place, the error growing with |x| as in my_exp; finite up to
// |x| ≈ 89.4159, +inf above.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "hyperbolic/exp_half.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float half = detail::f32(0x3f000000);    // 0.5
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float small = detail::f32(0x219392ef);   // 1e-18: below it cosh x = 1 + x
// 0.3465: the least float above 0.3465, so x < near_one is double(x) < 0.3465.
constexpr float near_one = detail::f32(0x3eb16873);

}  // namespace

float cosh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    x = detail::copysign(x, one);
    if (x <= 22.0f) {
        if (x < near_one) {
            if (x < small) return one + x;
            const float t = x + detail::exp_E(x, 0.0f);  // e^x - 1
            x = t + t;
            return static_cast<float>(1.0 + static_cast<double>(t * t) / (static_cast<double>(x) + 2.0));
        }
        const float t = my_exp(x);
        return (one / t + t) * half;
    }
    if (detail::lnovfl <= x && x <= detail::scaled_cut)
        return detail::exp_half_scaled(x, [](float t) { return my_exp(t); });
    return my_exp(x) * half;  // up to lnovfl; +inf beyond the scaled range
    DETMATH_GUARD_END
}

}  // namespace detmath
