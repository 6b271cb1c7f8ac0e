// Hyperbolic sine from e^|x| - 1: with t = expm1(|x|), sinh|x| = (t + t/(1 + t))/2,
// which keeps full relative accuracy for small |x| (no e^x - e^-x cancellation) and
// needs one exponential only. Where e^|x| overflows but e^|x|/2 does not, the
// argument is reduced by 128·ln2 (split so that the subtraction is exact) and the
// result scaled back by 2^127 with scalb. The sign is put back at the end, so the
// function is odd bit for bit. Within a few units in the last place, the error
// growing with |x| as in expm1; finite up to |x| ≈ 89.4159, ±inf above.
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float lnovfl = detail::f32(0x42b17217);  // 88.72283: largest x with e^x finite
constexpr float mln2hi = detail::f32(0x42b17218);  // 88.72284 = 128·ln2hi, exact
constexpr float mln2lo = detail::f32(0xb482e308);  // -2.4379574e-07: 128·ln2 - mln2hi
constexpr int max = 127;                           // scale-back exponent: e^x/2 = e^(x - 128·ln2)·2^127
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float half = detail::f32(0x3f000000);    // 0.5

}  // namespace

float sinh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    const float sign = detail::copysign(one, x);
    x = detail::copysign(x, one);
    if (x < lnovfl) {
        const float t = expm1(x);
        return detail::copysign((t / (one + t) + t) * half, sign);
    }
    if (static_cast<double>(x) <= static_cast<double>(lnovfl) + 0.7)
        return detail::copysign(detail::scalb(expm1((x - mln2hi) - mln2lo) + one, max), sign);
    return expm1(x) * sign;  // overflows to ±inf
    DETMATH_GUARD_END
}

}  // namespace detmath
