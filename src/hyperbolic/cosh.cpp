// Hyperbolic cosine. Below 0.3465 (where e^x rounds to 1 + x within a unit), with
// t = e^x - 1 from the kernel exp_E, cosh x = 1 + t²/(2(1 + t)): the small excess over
// 1 is formed on its own and added last, in double precision. Up to 22 it is
// (1/e^x + e^x)/2, beyond e^x/2. Where e^x overflows but e^x/2 does not, the argument
// is reduced by 128·ln2 (split so that the subtraction is exact) and the result
// scaled back by 2^127 with scalb. Even bit for bit (it works on |x|). Within a few
// units in the last place, the error growing with |x| as in my_exp; finite up to
// |x| ≈ 89.4159, +inf above.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace {

constexpr float lnovfl = detail::f32(0x42b17217);  // 88.72283: largest x with e^x finite
constexpr float mln2hi = detail::f32(0x42b17218);  // 88.72284 = 128·ln2hi, exact
constexpr float mln2lo = detail::f32(0xb482e308);  // -2.4379574e-07: 128·ln2 - mln2hi
constexpr int max = 127;                           // scale-back exponent: e^x/2 = e^(x - 128·ln2)·2^127
constexpr float half = detail::f32(0x3f000000);    // 0.5
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float small = detail::f32(0x219392ef);   // 1e-18: below it cosh x = 1 + x

}  // namespace

float cosh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    x = detail::copysign(x, one);
    if (x <= 22.0f) {
        if (static_cast<double>(x) < 0.3465) {
            if (x < small) return one + x;
            const float t = x + detail::exp_E(x, 0.0f);  // e^x - 1
            x = t + t;
            return static_cast<float>(1.0 + static_cast<double>(t * t) / (static_cast<double>(x) + 2.0));
        }
        const float t = my_exp(x);
        return (one / t + t) * half;
    }
    if (lnovfl <= x && static_cast<double>(x) <= static_cast<double>(lnovfl) + 0.7)
        return detail::scalb(my_exp((x - mln2hi) - mln2lo), max);
    return my_exp(x) * half;  // up to lnovfl; +inf beyond the scaled range
    DETMATH_GUARD_END
}

}  // namespace detmath
