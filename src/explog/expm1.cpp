// SPDX-License-Identifier: MIT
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
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float half = detail::f32(0x3f000000);    // 0.5
constexpr int prec = 53;                           // largest k for which 1 - 2^-k is formed first
constexpr float lnmin = detail::f32(0xc2200000);   // -40: below it e^x - 1 rounds to -1
constexpr float quarter = detail::f32(0x3e800000); // 0.25

}  // namespace

float expm1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    if (x > detail::lnhuge) return detail::finite(x) ? detail::scalb(one, 5000) : x;
    if (x < lnmin) return -one;

    const detail::Ln2Reduced r = detail::reduce_ln2(x);
    const int k = r.k;
    float z = r.hi - r.lo;
    const float c = (r.hi - z) - r.lo;  // rounding error of z

    if (k == 0) return z + detail::exp_E(z, c);
    if (k == 1) {
        // 2·(1/2 + z + E) = 2·e^r - 1.
        if (z < -quarter) {
            x = z + half;
            x = x + detail::exp_E(z, c);
            return x + x;
        }
        z = z + detail::exp_E(z, c);
        x = half + z;
        return x + x;
    }
    if (k <= prec) {
        x = one - detail::scalb_normal(one, -k);
        z = z + detail::exp_E(z, c);
    } else if (k <= 99) {
        x = detail::exp_E(z, c) - detail::scalb_normal(one, -k);
        x = x + z;
        z = one;
    } else {
        x = detail::exp_E(z, c) + z;  // 2^-k is below every bit of the result
        z = one;
    }
    return detail::scalb_normal(x + z, k);
    DETMATH_GUARD_END
}

}  // namespace detmath
