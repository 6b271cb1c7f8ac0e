// SPDX-License-Identifier: MIT
/* Compile-time check of include/detmath/detmath.h as a C compiler reads it: every
 * function of the registry, of either family, is declared, with the registry's
 * signature, and (where GCC can say so, on ELF) with DETMATH_API, without which a shared
 * build hides it. Building this file is the test. */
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
typedef float (*c_f_fff)(float, float, float);
typedef float (*c_f_ffip)(float, float, int*);
typedef float (*c_f_fp)(float, float*);

/* DETMATH_API is default visibility on ELF; GCC can ask a declaration for it. Elsewhere
 * the programs linked against the shared library (tests/consumer) are the check. */
#if defined(__GNUC__) && !defined(__clang__) && !defined(_WIN32) && !defined(__CYGWIN__)
#define EXPORTED(F, WHAT) \
    _Static_assert(__builtin_has_attribute(F, visibility("default")), "detmath.h declares " WHAT " without DETMATH_API");
#else
#define EXPORTED(F, WHAT)
#endif
typedef void (*c_v_fpp)(float, float*, float*);

#define DETMATH_FUNCTION(NAME, CXX, KIND, ...)                       \
    _Static_assert(_Generic(&detmath_##NAME, c_##KIND: 1, default: 0), \
                   "detmath.h declares detmath_" #NAME " with another signature than the registry's"); \
    EXPORTED(detmath_##NAME, "detmath_" #NAME)
#include "core/registry.def"

#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                          \
    _Static_assert(_Generic(&detmath_cr_##NAME, c_##KIND: 1, default: 0), \
                   "detmath.h declares detmath_cr_" #NAME " with another signature than the registry's"); \
    EXPORTED(detmath_cr_##NAME, "detmath_cr_" #NAME)
#include "core/registry.def"

_Static_assert(_Generic(&detmath_signgam, int (*)(void): 1, default: 0), "detmath_signgam");

/* The correctly rounded family's array forms, detmath_cr_NAME_n, one layout per kind:
 * inputs, then outputs, then n. */
typedef void (*n_f_f)(const float*, float*, size_t);
typedef void (*n_f_ff)(const float*, const float*, float*, size_t);
typedef void (*n_f_fi)(const float*, const int*, float*, size_t);
typedef void (*n_i_f)(const float*, int*, size_t);
typedef void (*n_f_fff)(const float*, const float*, const float*, float*, size_t);
typedef void (*n_f_fip)(const float*, float*, int*, size_t);
typedef void (*n_f_ffip)(const float*, const float*, float*, int*, size_t);
typedef void (*n_f_fp)(const float*, float*, float*, size_t);
typedef void (*n_v_fpp)(const float*, float*, float*, size_t);

#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                              \
    _Static_assert(_Generic(&detmath_cr_##NAME##_n, n_##KIND: 1, default: 0), \
                   "detmath.h declares detmath_cr_" #NAME "_n with another signature than its kind's"); \
    EXPORTED(detmath_cr_##NAME##_n, "detmath_cr_" #NAME "_n")
#include "core/registry.def"

/* The historical family's array forms, detmath_NAME_n (src/batch/functions.def names
 * them; the kinds with forms of their own are written out after). */
typedef void (*h_f_f)(const float*, float*, size_t);
typedef void (*h_f_ff)(const float*, const float*, float*, size_t);
typedef void (*h_f_fi)(const float*, const int*, float*, size_t);
typedef void (*h_i_f)(const float*, int*, size_t);
#define DETMATH_BATCH_CHECK(CNAME, TYPE)                                                            \
    _Static_assert(_Generic(&detmath_##CNAME##_n, TYPE: 1, default: 0),                            \
                   "detmath.h declares detmath_" #CNAME "_n with another signature than its kind's"); \
    EXPORTED(detmath_##CNAME##_n, "detmath_" #CNAME "_n")
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) DETMATH_BATCH_CHECK(CNAME, h_f_f)
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) DETMATH_BATCH_CHECK(CNAME, h_f_ff)
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) DETMATH_BATCH_CHECK(CNAME, h_f_fi)
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) DETMATH_BATCH_CHECK(CNAME, h_i_f)
#include "batch/functions.def"
DETMATH_BATCH_CHECK(cabs, void (*)(const detmath_complex*, float*, size_t))
DETMATH_BATCH_CHECK(z_abs, void (*)(const detmath_complex*, float*, size_t))
DETMATH_BATCH_CHECK(lgamma_r, void (*)(const float*, float*, int*, size_t))
DETMATH_BATCH_CHECK(jn, void (*)(int, const float*, float*, size_t))
DETMATH_BATCH_CHECK(yn, void (*)(int, const float*, float*, size_t))
DETMATH_BATCH_CHECK(jn_orders, void (*)(const int*, const float*, float*, size_t))
DETMATH_BATCH_CHECK(yn_orders, void (*)(const int*, const float*, float*, size_t))
