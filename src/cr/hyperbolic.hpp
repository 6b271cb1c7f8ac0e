// SPDX-License-Identifier: MIT
// Private to the correctly rounded sinh and cosh: e^|x| and e^-|x| from one reduction.
#pragma once

#include "cr/kernels.hpp"

namespace detmath::cr_detail {

// For |x| < 90: k = nearest integer to |x|·128/ln2, r = |x| - k·ln2/128 (as for e^x),
// s = 2^(k/128), s' = 2^(-k/128), and e^(±r) - 1 = ±O + E with E and O the even and odd
// parts of the exponentials' polynomial (the coefficients of expm1_poly, relative error
// 2^-56). Then e^|x| = s·(1 + E + O), e^-|x| = s'·(1 + E - O), and
//   e^|x| + e^-|x| = S + (S·E + D·O),  e^|x| - e^-|x| = D + (D·E + S·O)
// with S = s + s', D = s - s': one polynomial for both, each sum rounding last.
struct ExpPair {
    double S, D, E, O;
};
inline ExpPair exp_pair(double ax) noexcept {
    constexpr double c2 = detail::f64(0x3fdffffffffffe4b);
    constexpr double c3 = detail::f64(0x3fc555555555562f);
    constexpr double c4 = detail::f64(0x3fa55555c4d6c604);
    constexpr double c5 = detail::f64(0x3f8111111d1f7f16);
    const double k = round_to_int(ax * inv_ln2_128);
    const double r = (ax - k * ln2_128_hi) - k * ln2_128_lo;
    const double s = exp2_128(k), s_ = exp2_128(-k);
    const double r2 = r * r;
    return {s + s_, s - s_, r2 * (c2 + r2 * c4), r + (r * r2) * (c3 + r2 * c5)};
}

// The fast first evaluation of e^x + e^-x for |x| < 90, within a relative 2^-41 (as
// exp2_128_fast for e^x, whose bound it shares): z = x·128/ln2 rounded once, k its
// nearest integer (the low bits of the sum with 1.5·2^52), t = z - k exact, and
// 2^(±t/128) = E ± O with E = 1 + c2·t^2 and O = t·(c1 + c3·t^2) the even and odd parts
// of the fast polynomial. With s = 2^(k/128), s' = 2^(-k/128), S = s + s', D = s - s':
// e^x + e^-x = s·(E + O) + s'·(E - O) = S·E + D·O, where |D·O| < S·E/256, so every
// rounding stays relative to the sum; the error of z moves the two exponentials by
// opposite factors, their sum by at most the same relative amount, and the polynomial's
// relative error holds for each of the two positive parts. Even in x: no absolute value
// is taken.
inline double exp_pair_sum_fast(double x) noexcept {
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    constexpr double c1 = detail::f64(0x3f762e42fefa4cc1);
    constexpr double c2 = detail::f64(0x3eeebfbf09d9ffb4);
    constexpr double c3 = detail::f64(0x3e5c6b07c92b9a2c);
    const double z = x * inv_ln2_128;
    const double kd = z + shift;
    const double t = z - (kd - shift);
    // kb = 0x4338000000000000 + k and nb = 0x4338000000000000 - k (mod 2^64); as in
    // exp2_128_fast, b >> 7 is the exponent (k div 128) plus a multiple of 2^12.
    const std::uint64_t kb = detail::bits(kd), nb = 0x8670000000000000 - kb;
    const double s = detail::f64(detail::bits(exp2_table[kb & 127]) + ((kb >> 7) << 52));
    const double s_ = detail::f64(detail::bits(exp2_table[nb & 127]) + ((nb >> 7) << 52));
    const double t2 = t * t;
    return (s + s_) * (1.0 + c2 * t2) + (s - s_) * (t * (c1 + c3 * t2));
}

}  // namespace detmath::cr_detail
