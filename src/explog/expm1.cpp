// expm1(x) = e^x - 1, accurate also where e^x is close to 1.
//
// Reduction as for the exponential: x = k·ln2 + r, r = z + c with z the rounded
// reduced argument and c its rounding error, which the kernel exp_E takes as a
// correction. Reconstruction: e^x - 1 = 2^k·((1 - 2^-k) + z + exp_E(z, c)), summed in
// an order chosen by k so that no significant term is lost: k = 0 and k = 1 directly,
// 1 - 2^-k formed first up to k = 53, 2^-k added to the small terms up to k = 99, and
// left out beyond. Within one unit for |x| < 5; beyond, the rounding of k·ln2hi
// grows with |k| as in the exponential. x < -40 gives -1; from 88.72283935546875 up
// the result overflows to +inf.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace {

constexpr float ln2hi = detail::f32(0x3f317218);   // 0.6931472
constexpr float ln2lo = detail::f32(0x2f51cf7a);   // 1.908215e-10
constexpr float lnhuge = detail::f32(0x44330159);  // 716.02106
constexpr float invln2 = detail::f32(0x3fb8aa3b);  // 1.442695
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float half = detail::f32(0x3f000000);    // 0.5
constexpr int prec = 53;                           // largest k for which 1 - 2^-k is formed first

}  // namespace

float expm1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    if (x > lnhuge) return detail::finite(x) ? detail::scalb(one, 5000) : x;
    if (static_cast<double>(x) < -40.0) return -one;

    int k = static_cast<int>(invln2 * x + detail::copysign(0.5f, x));
    const float hi = x - static_cast<float>(k) * ln2hi;
    const float lo = static_cast<float>(k) * ln2lo;
    float z = hi - lo;
    const float c = (hi - z) - lo;  // rounding error of z

    if (k == 0) return z + detail::exp_E(z, c);
    if (k == 1) {
        // 2·(1/2 + z + E) = 2·e^r - 1.
        if (static_cast<double>(z) < -0.25) {
            x = z + half;
            x = x + detail::exp_E(z, c);
            return x + x;
        }
        z = z + detail::exp_E(z, c);
        x = half + z;
        return x + x;
    }
    if (k <= prec) {
        x = one - detail::scalb(one, -k);
        z = z + detail::exp_E(z, c);
    } else if (k <= 99) {
        x = detail::exp_E(z, c) - detail::scalb(one, -k);
        x = x + z;
        z = one;
    } else {
        x = detail::exp_E(z, c) + z;  // 2^-k is below every bit of the result
        z = one;
    }
    return detail::scalb(x + z, k);
    DETMATH_GUARD_END
}

}  // namespace detmath
