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

}  // namespace detmath::cr_detail
