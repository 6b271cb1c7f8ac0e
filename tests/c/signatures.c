// SPDX-License-Identifier: MIT
/* Compile-time check of include/detmath/detmath.h as a C compiler reads it: every
 * function of the registry, of either family, is declared, with the registry's
 * signature. Building this file is the test. */
#include "detmath/detmath.h"

typedef float (*c_f_f)(float);
typedef float (*c_f_ff)(float, float);
typedef float (*c_f_fi)(float, int);
typedef int (*c_i_f)(float);
typedef float (*c_f_if)(int, float);
typedef float (*c_f_c)(detmath_complex);
typedef float (*c_f_cp)(const detmath_complex*);
typedef float (*c_f_fip)(float, int*);
typedef c_f_f c_f_fs;
typedef void (*c_v_fpp)(float, float*, float*);

#define DETMATH_FUNCTION(NAME, CXX, KIND, ...)                       \
    _Static_assert(_Generic(&detmath_##NAME, c_##KIND: 1, default: 0), \
                   "detmath.h declares detmath_" #NAME " with another signature than the registry's");
#include "registry.def"

#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                          \
    _Static_assert(_Generic(&detmath_cr_##NAME, c_##KIND: 1, default: 0), \
                   "detmath.h declares detmath_cr_" #NAME " with another signature than the registry's");
#include "registry.def"

_Static_assert(_Generic(&detmath_signgam, int (*)(void): 1, default: 0), "detmath_signgam");
