// Exponential: my_exp(x) = e^x and the kernel exp_D(x, c) = e^(x + c).
//
// Reduction: x = k·ln2 + r with k the nearest integer to x/ln2 (halves away from
// zero) and ln2 split as ln2hi + ln2lo, so k·ln2hi is nearly exact and r = hi - lo
// keeps the low part. Approximation: c = r - r²·(p1 + p2·r²) ≈ r - (r·coth(r/2) - 2),
// so e^r = 1 + r + r·c/(2 - c). Reconstruction: e^r is scaled by 2^k with scalb,
// which delivers overflow to +inf and gradual underflow. my_exp forms the last
// quotient and 1 + (hi - (lo - r·c/(2 - c))) in double precision, recovering the
// rounding of r; exp_D rounds the quotient and combines in single precision, so the
// two agree to one unit in the last place but not always bit for bit. my_exp is
// within one unit for |x| < 5; beyond, the rounding of k·ln2hi dominates and grows
// with |k| (my_exp(20) is eight units low), to about 70 units near the range ends.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace {

constexpr float p1 = detail::f32(0x3e2aaaab);      // 0.16666667
constexpr float p2 = detail::f32(0xbb360b61);      // -0.0027777778
constexpr float ln2hi = detail::f32(0x3f317218);   // 0.6931472
constexpr float ln2lo = detail::f32(0x2f51cf7a);   // 1.908215e-10
constexpr float lnhuge = detail::f32(0x44330159);  // 716.02106
constexpr float lntiny = detail::f32(0xc43bd7c7);  // -751.3715
constexpr float invln2 = detail::f32(0x3fb8aa3b);  // 1.442695

}  // namespace

float my_exp(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    // Far beyond the range the answer needs no reduction; nearer in, scalb overflows
    // or underflows.
    if (x > lnhuge) return detail::finite(x) ? detail::scalb(1.0f, 5000) : x;
    if (x < lntiny) return 0.0f;

    const int k = static_cast<int>(invln2 * x + detail::copysign(0.5f, x));
    const float hi = x - static_cast<float>(k) * ln2hi;
    const float lo = static_cast<float>(k) * ln2lo;
    x = hi - lo;
    const float z = x * x;
    const float c = x - (z * p2 + p1) * z;
    const double xc = static_cast<double>(x * c);
    const float r = static_cast<float>(
        1.0 + (static_cast<double>(hi) - (static_cast<double>(lo) - xc / (2.0 - static_cast<double>(c)))));
    return detail::scalb(r, k);
    DETMATH_GUARD_END
}

namespace detail {

float exp_D(float x, float c) noexcept {
    if (x != x) return x;  // NaN
    if (x > lnhuge) return finite(x) ? scalb(1.0f, 5000) : x;
    if (x < lntiny) return 0.0f;

    float z = invln2 * x;
    const int k = static_cast<int>(copysign(0.5f, x) + z);  // from x alone
    const float hi = x - static_cast<float>(k) * ln2hi;
    const float lo = static_cast<float>(k) * ln2lo - c;  // hi - lo = (x + c) - k·ln2
    x = hi - lo;
    z = x * x;
    c = x - (z * p2 + p1) * z;
    c = static_cast<float>(static_cast<double>(x * c) / (2.0 - static_cast<double>(c)));
    return scalb(1.0f + (hi - (lo - c)), k);
}

}  // namespace detail

}  // namespace detmath
