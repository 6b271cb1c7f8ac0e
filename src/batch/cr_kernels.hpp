// SPDX-License-Identifier: MIT
// The correctly rounded functions whose array forms have vector kernels (in cr_*.cpp
// beside this file): each is marked by DETMATH_BATCH_CR_VECTOR_NAME. Every other cr
// function's array form is a loop over its scalar function (loops.cpp), with or
// without Highway. A name marked here without a kernel, or a kernel without its mark,
// fails to link.
//
// DETMATH_BATCH_CR_HAS_VECTOR(NAME) is 1 for a marked name, 0 otherwise: the mark
// expands to "~, 1", which moves the 1 into the second place of the probe's arguments.
#pragma once

#define DETMATH_BATCH_CR_PROBE_SECOND(a, b, ...) b
#define DETMATH_BATCH_CR_PROBE(...) DETMATH_BATCH_CR_PROBE_SECOND(__VA_ARGS__, 0, ~)
#define DETMATH_BATCH_CR_HAS_VECTOR(NAME) DETMATH_BATCH_CR_PROBE(DETMATH_BATCH_CR_VECTOR_##NAME)
#define DETMATH_BATCH_CR_CAT_(a, b) a##b
#define DETMATH_BATCH_CR_CAT(a, b) DETMATH_BATCH_CR_CAT_(a, b)

// The marks, in the order of the registry.
#define DETMATH_BATCH_CR_VECTOR_exp ~, 1
#define DETMATH_BATCH_CR_VECTOR_exp2 ~, 1
#define DETMATH_BATCH_CR_VECTOR_exp10 ~, 1
#define DETMATH_BATCH_CR_VECTOR_log ~, 1
#define DETMATH_BATCH_CR_VECTOR_log2 ~, 1
#define DETMATH_BATCH_CR_VECTOR_log10 ~, 1
#define DETMATH_BATCH_CR_VECTOR_sin ~, 1
#define DETMATH_BATCH_CR_VECTOR_cos ~, 1
#define DETMATH_BATCH_CR_VECTOR_pow ~, 1
#define DETMATH_BATCH_CR_VECTOR_expm1 ~, 1
#define DETMATH_BATCH_CR_VECTOR_log1p ~, 1
#define DETMATH_BATCH_CR_VECTOR_cosh ~, 1
#define DETMATH_BATCH_CR_VECTOR_sinh ~, 1
#define DETMATH_BATCH_CR_VECTOR_tanh ~, 1
#define DETMATH_BATCH_CR_VECTOR_asin ~, 1
#define DETMATH_BATCH_CR_VECTOR_acos ~, 1
#define DETMATH_BATCH_CR_VECTOR_cbrt ~, 1
#define DETMATH_BATCH_CR_VECTOR_atan ~, 1
#define DETMATH_BATCH_CR_VECTOR_hypot ~, 1
#define DETMATH_BATCH_CR_VECTOR_atan2 ~, 1
#define DETMATH_BATCH_CR_VECTOR_sqrt ~, 1
#define DETMATH_BATCH_CR_VECTOR_fma ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmod ~, 1
#define DETMATH_BATCH_CR_VECTOR_remainder ~, 1
#define DETMATH_BATCH_CR_VECTOR_remquo ~, 1
#define DETMATH_BATCH_CR_VECTOR_floor ~, 1
#define DETMATH_BATCH_CR_VECTOR_ceil ~, 1
#define DETMATH_BATCH_CR_VECTOR_trunc ~, 1
#define DETMATH_BATCH_CR_VECTOR_round ~, 1
#define DETMATH_BATCH_CR_VECTOR_rint ~, 1
#define DETMATH_BATCH_CR_VECTOR_nearbyint ~, 1
#define DETMATH_BATCH_CR_VECTOR_fabs ~, 1
#define DETMATH_BATCH_CR_VECTOR_copysign ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmin ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmax ~, 1
#define DETMATH_BATCH_CR_VECTOR_fdim ~, 1
#define DETMATH_BATCH_CR_VECTOR_frexp ~, 1
#define DETMATH_BATCH_CR_VECTOR_ldexp ~, 1
#define DETMATH_BATCH_CR_VECTOR_scalbn ~, 1
#define DETMATH_BATCH_CR_VECTOR_ilogb ~, 1
#define DETMATH_BATCH_CR_VECTOR_logb ~, 1
#define DETMATH_BATCH_CR_VECTOR_modf ~, 1
#define DETMATH_BATCH_CR_VECTOR_nextafter ~, 1
#define DETMATH_BATCH_CR_VECTOR_rsqrt ~, 1
#define DETMATH_BATCH_CR_VECTOR_sincos ~, 1
// cr_special.cpp
#define DETMATH_BATCH_CR_VECTOR_atanh ~, 1
#define DETMATH_BATCH_CR_VECTOR_asinh ~, 1
#define DETMATH_BATCH_CR_VECTOR_acosh ~, 1
#define DETMATH_BATCH_CR_VECTOR_erf ~, 1
#define DETMATH_BATCH_CR_VECTOR_erfc ~, 1
#define DETMATH_BATCH_CR_VECTOR_tan ~, 1
#define DETMATH_BATCH_CR_VECTOR_sinpi ~, 1
#define DETMATH_BATCH_CR_VECTOR_cospi ~, 1
#define DETMATH_BATCH_CR_VECTOR_asinpi ~, 1
#define DETMATH_BATCH_CR_VECTOR_acospi ~, 1
#define DETMATH_BATCH_CR_VECTOR_atanpi ~, 1
#define DETMATH_BATCH_CR_VECTOR_exp2m1 ~, 1
#define DETMATH_BATCH_CR_VECTOR_exp10m1 ~, 1
#define DETMATH_BATCH_CR_VECTOR_log2p1 ~, 1
#define DETMATH_BATCH_CR_VECTOR_log10p1 ~, 1
#define DETMATH_BATCH_CR_VECTOR_powr ~, 1
#define DETMATH_BATCH_CR_VECTOR_atan2pi ~, 1
#define DETMATH_BATCH_CR_VECTOR_roundeven ~, 1
#define DETMATH_BATCH_CR_VECTOR_nextup ~, 1
#define DETMATH_BATCH_CR_VECTOR_nextdown ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmaximum ~, 1
#define DETMATH_BATCH_CR_VECTOR_fminimum ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmaximum_num ~, 1
#define DETMATH_BATCH_CR_VECTOR_fminimum_num ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmaximum_mag ~, 1
#define DETMATH_BATCH_CR_VECTOR_fminimum_mag ~, 1
#define DETMATH_BATCH_CR_VECTOR_fmaximum_mag_num ~, 1
#define DETMATH_BATCH_CR_VECTOR_fminimum_mag_num ~, 1
#define DETMATH_BATCH_CR_VECTOR_logp1 ~, 1
