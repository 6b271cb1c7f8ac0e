// SPDX-License-Identifier: MIT
// x^y, correctly rounded.
//
// Fast path: x^y = 2^t with t = y·log2|x|, in binary64 and no more accurate than the
// rounding test needs. log2|x| by cr::log2's table reduction (|r| <= 2^-8) and a
// degree-5 polynomial: relative error below 2^-45.3 (the polynomial's 2^-46.5, relative
// to log2(1 + r), which is all of log2 x in the interval around 1 and at most twice
// |log2 x| in the others; and the roundings). t = y·log2|x| then has a relative error below 2^-45.2,
// which for the |t| < 152 that reach this far is an absolute error below 2^-38.0, a
// relative error of 2^t below 2^-38.5. 2^t by cr::exp2's table of 2^(k/128) and a
// degree-3 polynomial in t·128 - k (2^-40, with the roundings below 2^-39.8). The
// binary64 result r is then within 2^-38.0 of x^y relative, that is within 2^15.0
// binary64 units of r; rounding r to binary32 is correct unless a binary32 midpoint lies
// within 2^16 units (the low 29 bits of r within 2^16 of 2^28, about one call in 2^12)
// or the result is subnormal (rounded at a coarser bit). Those take the accurate path,
// whose cost is thus spread thin; with shorter polynomials more calls would take it.
//
// Accurate path: first the exact cases, decided in integers (below); then double-double
// throughout: log2 m = (2/ln2)·atanh s with s = (m - 1)/(m + 1), m in [1/√2, √2], by its
// series in s^2 (20 terms), t = y·(e + log2 m) with the product exact, and
// 2^t = 2^n·e^r with r = (t - n)·ln2, |r| <= ln2/2, by the Taylor series of e^r (23
// terms); coefficients and ln2 in src/cr/pow.sollya. The result is within 2^-94 of x^y
// relative and is rounded to binary32 from its two parts exactly. No argument pair
// other than the exact cases is known to come closer than that to a midpoint; the pairs
// checker tools/verify/cr_check_pow.cpp (MPFR) finds none.
//
// Exact cases: with |x| = m·2^e (m odd) and y = n·2^-k (n odd), x^y is a binary32 value or
// a midpoint only if it is a dyadic rational with at most 25 significant bits: m = 1 and
// e·y an integer (a power of two), or y > 0, m = q^(2^k) for an integer q, k <= 3 (q^16
// >= 3^16 exceeds 2^24) and 2^k dividing e, with q^n < 2^25. Those are computed exactly
// and rounded once (midpoints to even).
#include "core/mathimpl.hpp"

#include <bit>
#include <cmath>

#include "core/nan.hpp"
#include "cr/kernels.hpp"
#include "cr/pow_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

using namespace cr_detail;

float pow(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    const std::uint32_t ix = detail::bits(x), iy = detail::bits(y);
    const std::uint32_t ax = ix & 0x7fffffff, ay = iy & 0x7fffffff;
    std::uint32_t px = ix;  // the pattern of |x|, scaled to a normal value
    int scale = 0;
    bool negate = false;
    // One test sends aside x not positive normal, and y zero, infinite or NaN.
    if ((ix - 0x00800000 >= 0x7f000000) | (ay - 1 >= 0x7f7fffff)) [[unlikely]] {
        if (ay == 0 || ix == 0x3f800000) return 1.0f;  // x^0 = 1^y = 1, NaN included
        if (ax > 0x7f800000 || ay > 0x7f800000) return detail::nan_sum(x, y);
        // y's class: 0 not an integer, 1 odd, 2 even (|y| >= 2^24 is even).
        int cls = 2;
        if (ay < 0x4b800000) {
            if (ay < 0x3f800000) {
                cls = 0;
            } else {
                const int frac = 150 - static_cast<int>(ay >> 23);  // fraction bits, 0 ... 23
                cls = (ay & ((1u << frac) - 1)) != 0 ? 0 : 1 + !((ay >> frac) & 1);
            }
        }
        const bool ypos = !(iy >> 31);
        if (ay == 0x7f800000) {  // y = ±inf: |x| against 1
            if (ax == 0x3f800000) return 1.0f;
            return (ax > 0x3f800000) == ypos ? detail::f32(0x7f800000) : 0.0f;
        }
        const bool odd = cls == 1;
        if (ax == 0) {  // ±0: ±0 or ±inf, signed for an odd y
            const std::uint32_t mag = ypos ? 0 : 0x7f800000;
            return detail::f32(mag | (odd ? ix & 0x80000000 : 0));
        }
        if (ax == 0x7f800000) {  // ±inf: the reciprocal of the zeros above
            const std::uint32_t mag = ypos ? 0x7f800000 : 0;
            return detail::f32(mag | (odd ? ix & 0x80000000 : 0));
        }
        if (ix >> 31) {
            if (cls == 0) return detail::domain_nan;  // a negative number to a non-integer
            negate = odd;
            px = ax;
        }
        if (px < 0x00800000) {  // subnormal: exact
            px = detail::bits(detail::f32(px) * 0x1p23f);
            scale = -23;
        }
    }
    const float out = pow_positive(px, scale, static_cast<double>(y), ax);
    return negate ? -out : out;
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
