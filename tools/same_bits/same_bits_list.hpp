// SPDX-License-Identifier: MIT
// The functions same_bits compares (included twice, with ONE and TWO defined). lgamma
// is compared as lgamma_r, value and sign, since lgamma writes the shared signgam.
ONE(my_sqrt) ONE(floor) ONE(ceil) ONE(rint) ONE(cbrt) ONE(fabs)
ONE(my_exp) ONE(my_log) ONE(expm1) ONE(log1p) ONE(log10)
ONE(my_sin) ONE(cos) ONE(tan) ONE(atan) ONE(asin) ONE(acos)
ONE(sinh) ONE(cosh) ONE(tanh) ONE(asinh) ONE(acosh) ONE(atanh)
ONE(erf) ONE(erfc) ONE(gamma) ONE(j0) ONE(y0) ONE(j1) ONE(y1)
TWO(pow) TWO(my_atan2) TWO(hypot) TWO(fmod) TWO(drem) TWO(copysign)
