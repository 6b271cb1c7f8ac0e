// SPDX-License-Identifier: MIT
// Exponential: my_exp(x) = e^x.
//
// Reduction: x = k·ln2 + r with k the nearest integer to x/ln2 (halves away from
// zero) and ln2 split as ln2hi + ln2lo, so k·ln2hi is nearly exact and r = hi - lo
// keeps the low part. Approximation: c = r - r²·(p1 + p2·r²) ≈ r - (r·coth(r/2) - 2),
// so e^r = 1 + r + r·c/(2 - c). Reconstruction: e^r is scaled by 2^k with scalb,
// which delivers overflow to +inf and gradual underflow. my_exp forms the last
// quotient and 1 + (hi - (lo - r·c/(2 - c))) in double precision, recovering the
// rounding of r; the kernel exp_D (explog/exp_kernels.hpp) rounds the quotient and
// combines in single precision, so the two agree to one unit in the last place but
// not always bit for bit. my_exp is within one unit for |x| < 5; beyond, the rounding
// of k·ln2hi dominates and grows with |k| (my_exp(20) is eight units low), to about
// 70 units near the range ends.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "ieee/support.hpp"

namespace detmath {

float my_exp(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    // Far beyond the range the answer needs no reduction; nearer in, scalb overflows
    // or underflows.
    if (x > detail::lnhuge) return detail::finite(x) ? detail::scalb(1.0f, 5000) : x;
    if (x < detail::lntiny) return 0.0f;

    const detail::Ln2Reduced r = detail::reduce_ln2(x);
    x = r.hi - r.lo;
    const float c = detail::exp_core(x);
    const double xc = static_cast<double>(x * c);
    const float e = static_cast<float>(
        1.0 + (static_cast<double>(r.hi) - (static_cast<double>(r.lo) - xc / (2.0 - static_cast<double>(c)))));
    // e = e^r with |r| < 0.35 lies in [0.70, 1.42], exponent field 126 or 127: for
    // -125 <= k <= 127 the result is normal and is made by adding k to that field.
    if (r.k >= -125 && r.k <= 127) return detail::f32(detail::bits(e) + (static_cast<std::uint32_t>(r.k) << 23));
    return detail::scalb(e, r.k);
    DETMATH_GUARD_END
}

}  // namespace detmath
