// SPDX-License-Identifier: MIT
/* detmath: the C interface.
 *
 * Every function of the C++ library under its standard name with the prefix detmath_
 * (detmath_sqrt is detmath::my_sqrt, detmath_sin is detmath::my_sin, ...); each is a
 * direct call of the C++ function and gives the same bits. Usable from C99 and from
 * the foreign-function interfaces of other languages: plain float, int and struct
 * arguments, C linkage, no macros among the entry points.
 *
 * Results assume the default floating-point environment (round to nearest, subnormals
 * not flushed; see detmath_fp_environment_enter at the end). NaN results are NaNs;
 * their sign and payload are not part of the contract. Link with -ldetmath.
 */
#ifndef DETMATH_DETMATH_H
#define DETMATH_DETMATH_H

#include <stddef.h>

#include "detmath/export.h"

#ifdef __cplusplus
#define DETMATH_NOEXCEPT noexcept
extern "C" {
#else
#define DETMATH_NOEXCEPT
#endif

/* A complex number as its real part x and imaginary part y (two floats, no padding). */
typedef struct detmath_complex {
    float x;
    float y;
} detmath_complex;

/* IEEE support primitives */
DETMATH_API float detmath_copysign(float x, float y) DETMATH_NOEXCEPT; /* x with the sign bit of y */
DETMATH_API float detmath_scalb(float x, int n) DETMATH_NOEXCEPT;      /* x*2^n, rounded once */
DETMATH_API float detmath_ldexp(float x, int n) DETMATH_NOEXCEPT;      /* the same as detmath_scalb */
DETMATH_API int detmath_logb(float x) DETMATH_NOEXCEPT;                /* exponent field - 127 (-127 for 0 and subnormals, 128 for inf/NaN) */
DETMATH_API int detmath_finite(float x) DETMATH_NOEXCEPT;              /* 1 unless x is +-inf or NaN */
DETMATH_API float detmath_drem(float x, float p) DETMATH_NOEXCEPT;     /* exact IEEE remainder */
DETMATH_API float detmath_fabs(float x) DETMATH_NOEXCEPT;              /* x with its sign bit cleared */

/* Roots, rounding, remainders, norm */
DETMATH_API float detmath_sqrt(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_floor(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_ceil(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_rint(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_fmod(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cbrt(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_hypot(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cabs(detmath_complex z) DETMATH_NOEXCEPT;
DETMATH_API float detmath_z_abs(const detmath_complex* z) DETMATH_NOEXCEPT; /* z must point to a complex */

/* Exponentials and logarithms */
DETMATH_API float detmath_exp(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_log(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_expm1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_log1p(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_log10(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_pow(float x, float y) DETMATH_NOEXCEPT;

/* Circular functions */
DETMATH_API float detmath_sin(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cos(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_tan(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_atan2(float y, float x) DETMATH_NOEXCEPT; /* ordinate first */
DETMATH_API float detmath_atan(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_asin(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_acos(float x) DETMATH_NOEXCEPT;

/* Hyperbolic functions */
DETMATH_API float detmath_sinh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cosh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_tanh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_asinh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_acosh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_atanh(float x) DETMATH_NOEXCEPT;

/* Special functions */
DETMATH_API float detmath_erf(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_erfc(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_gamma(float x) DETMATH_NOEXCEPT;              /* the gamma function itself */
DETMATH_API float detmath_lgamma(float x) DETMATH_NOEXCEPT;             /* ln|gamma(x)|, its sign to the library's signgam */
DETMATH_API float detmath_lgamma_r(float x, int* sign) DETMATH_NOEXCEPT; /* ln|gamma(x)|, its sign (+1 or -1) to *sign; reentrant */
DETMATH_API int detmath_signgam(void) DETMATH_NOEXCEPT;                 /* the sign left by the last detmath_lgamma; not thread-safe */
DETMATH_API float detmath_j0(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_y0(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_j1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_y1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_jn(int n, float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_yn(int n, float x) DETMATH_NOEXCEPT;

/* Array forms: detmath_NAME_n(x, out, n) sets out[i] to detmath_NAME(x[i]) for i < n,
 * with exactly the scalar function's bits; two-argument functions take two input
 * arrays in the order of the scalar arguments. out may be the same array as an input;
 * any other overlap leaves the results unspecified. n = 0 does nothing. Each call runs
 * in the default floating-point environment and restores the caller's.
 * detmath_lgamma_n writes no global (it gives detmath_lgamma_r's values); the _orders_
 * forms of jn and yn take an array of orders. */
DETMATH_API void detmath_copysign_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_scalb_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_ldexp_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_logb_n(const float* x, int* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_finite_n(const float* x, int* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_drem_n(const float* x, const float* p, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_fabs_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_sqrt_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_floor_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_ceil_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_rint_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_fmod_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cbrt_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_hypot_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_exp_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_log_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_expm1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_log1p_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_log10_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_pow_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_sin_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cos_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_tan_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_atan2_n(const float* y, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_atan_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_asin_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_acos_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_sinh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cosh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_tanh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_asinh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_acosh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_atanh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_erf_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_erfc_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_gamma_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_lgamma_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_j0_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_y0_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_j1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_y1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cabs_n(const detmath_complex* z, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_z_abs_n(const detmath_complex* z, float* out, size_t n) DETMATH_NOEXCEPT; /* the same as detmath_cabs_n */
DETMATH_API void detmath_lgamma_r_n(const float* x, float* out, int* sign, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_jn_n(int order, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_yn_n(int order, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_jn_orders_n(const int* order, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_yn_orders_n(const int* order, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;

/* The floating-point environment (round to nearest, no flush-to-zero, no
 * denormals-are-zero: the one results assume). detmath_fp_environment_ok() is 1 when
 * the calling thread's environment is the default, 0 otherwise; it changes nothing.
 * detmath_fp_environment_enter() switches to the default if needed and returns what it
 * found; detmath_fp_environment_leave() restores the caller's rounding and flush
 * settings from it. Sticky exception flags are never cleared. Pairs nest.
 *
 *     detmath_fp_env_t saved = detmath_fp_environment_enter();
 *     ... calls that must give the library's bits ...
 *     detmath_fp_environment_leave(saved);
 */
typedef struct detmath_fp_env_t {
    unsigned long long opaque[2];
} detmath_fp_env_t;
DETMATH_API int detmath_fp_environment_ok(void) DETMATH_NOEXCEPT;
DETMATH_API detmath_fp_env_t detmath_fp_environment_enter(void) DETMATH_NOEXCEPT;
DETMATH_API void detmath_fp_environment_leave(detmath_fp_env_t saved) DETMATH_NOEXCEPT;

/* ---- The correctly rounded family (detmath::cr in detmath/cr.hpp) ---- */
/* Each returns the binary32 value nearest to the exact result (ties to even). */
DETMATH_API float detmath_cr_exp(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_exp2(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_exp10(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_expm1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log2(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log10(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log1p(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_sin(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_cos(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_tan(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_sinpi(float x) DETMATH_NOEXCEPT; /* sin(pi x) */
DETMATH_API float detmath_cr_cospi(float x) DETMATH_NOEXCEPT; /* cos(pi x) */
DETMATH_API float detmath_cr_atan(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_asin(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_acos(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_cbrt(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_hypot(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_cosh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_sinh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_tanh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_atanh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_pow(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_atan2(float y, float x) DETMATH_NOEXCEPT; /* angle of (x, y), in [-pi, pi] */
DETMATH_API float detmath_cr_asinh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_acosh(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_erf(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_erfc(float x) DETMATH_NOEXCEPT;
/* The operations whose correctly rounded result is IEEE's or exact (special values as
 * in detmath/cr.hpp). detmath_cr_remquo writes the low 31 bits of the quotient nearest
 * to x/y with its sign; detmath_cr_ilogb gives DETMATH_CR_ILOGB0 for 0 and
 * DETMATH_CR_ILOGBNAN for NaN; rint and nearbyint round halfway cases to even. */
#define DETMATH_CR_ILOGB0 (-2147483647 - 1)
#define DETMATH_CR_ILOGBNAN (-2147483647 - 1)
DETMATH_API float detmath_cr_sqrt(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fma(float x, float y, float z) DETMATH_NOEXCEPT; /* x*y + z rounded once */
DETMATH_API float detmath_cr_fmod(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_remainder(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_remquo(float x, float y, int* quo) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_floor(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_ceil(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_trunc(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_round(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_rint(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_nearbyint(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fabs(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_copysign(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fmin(float x, float y) DETMATH_NOEXCEPT; /* fmin(-0, +0) = -0 */
DETMATH_API float detmath_cr_fmax(float x, float y) DETMATH_NOEXCEPT; /* fmax(-0, +0) = +0 */
DETMATH_API float detmath_cr_fdim(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_frexp(float x, int* exp) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_ldexp(float x, int n) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_scalbn(float x, int n) DETMATH_NOEXCEPT;
DETMATH_API int detmath_cr_ilogb(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_logb(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_modf(float x, float* iptr) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_nextafter(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_tanpi(float x) DETMATH_NOEXCEPT;            /* tan(pi x) */
DETMATH_API float detmath_cr_asinpi(float x) DETMATH_NOEXCEPT;           /* asin(x)/pi */
DETMATH_API float detmath_cr_acospi(float x) DETMATH_NOEXCEPT;           /* acos(x)/pi */
DETMATH_API float detmath_cr_atanpi(float x) DETMATH_NOEXCEPT;           /* atan(x)/pi */
DETMATH_API float detmath_cr_atan2pi(float y, float x) DETMATH_NOEXCEPT; /* atan2(y, x)/pi, in [-1, 1] */
DETMATH_API float detmath_cr_rsqrt(float x) DETMATH_NOEXCEPT;            /* 1/sqrt(x) */
/* sin x to *s and cos x to *c, the bits of detmath_cr_sin(x) and detmath_cr_cos(x) */
DETMATH_API void detmath_cr_sincos(float x, float* s, float* c) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_exp2m1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_exp10m1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log2p1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_log10p1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_pown(float x, int n) DETMATH_NOEXCEPT;      /* x^n */
DETMATH_API float detmath_cr_rootn(float x, int n) DETMATH_NOEXCEPT;     /* x^(1/n) */
DETMATH_API float detmath_cr_compoundn(float x, int n) DETMATH_NOEXCEPT; /* (1 + x)^n */
DETMATH_API float detmath_cr_powr(float x, float y) DETMATH_NOEXCEPT;    /* e^(y ln x), x >= 0 */
DETMATH_API float detmath_cr_tgamma(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_lgamma(float x) DETMATH_NOEXCEPT; /* ln|Gamma(x)|, writes no signgam */
DETMATH_API float detmath_cr_lgamma_r(float x, int* sign) DETMATH_NOEXCEPT; /* the sign of Gamma(x) to *sign */
/* C23's remaining operations: roundeven as rint; nextup and nextdown the next float
 * above and below x; fmaximum and fminimum return NaN if either operand is one and order
 * -0 below +0; the _num forms return the other operand where one is NaN; the _mag forms
 * compare magnitudes first; logp1 the bits of log1p. */
DETMATH_API float detmath_cr_roundeven(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_nextup(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_nextdown(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fmaximum(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fminimum(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fmaximum_num(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fminimum_num(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fmaximum_mag(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fminimum_mag(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fmaximum_mag_num(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_fminimum_mag_num(float x, float y) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_logp1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_j0(float x) DETMATH_NOEXCEPT; /* Bessel J0 */
DETMATH_API float detmath_cr_j1(float x) DETMATH_NOEXCEPT;
DETMATH_API float detmath_cr_y0(float x) DETMATH_NOEXCEPT; /* Bessel Y0, x >= 0 */
DETMATH_API float detmath_cr_y1(float x) DETMATH_NOEXCEPT;
/* ---- end of the correctly rounded family ---- */

/* ---- Array forms of the correctly rounded family ---- */
/* detmath_cr_NAME_n(x, out, n) sets out[i] to detmath_cr_NAME(x[i]) for
 * i < n, bit for bit, under the rules of the array forms above (atan2: y then x). */
/* BEGIN GENERATED CR_ARRAYS (tools/gen/cr_arrays.py, from src/core/registry.def) */
DETMATH_API void detmath_cr_exp_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_exp2_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_exp10_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_expm1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log2_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log10_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log1p_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_sin_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_cos_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_tan_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_sinpi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_cospi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_atan_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_asin_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_acos_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_cbrt_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_hypot_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_cosh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_sinh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_tanh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_atanh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_pow_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_atan2_n(const float* y, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_asinh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_acosh_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_erf_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_erfc_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_sqrt_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fma_n(const float* x, const float* y, const float* z, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmod_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_remainder_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_remquo_n(const float* x, const float* y, float* out, int* quo, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_floor_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_ceil_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_trunc_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_round_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_rint_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_nearbyint_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fabs_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_copysign_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmin_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmax_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fdim_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_frexp_n(const float* x, float* out, int* iout, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_ldexp_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_scalbn_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_ilogb_n(const float* x, int* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_logb_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_modf_n(const float* x, float* out, float* iptr, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_nextafter_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_tanpi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_asinpi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_acospi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_atanpi_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_atan2pi_n(const float* y, const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_rsqrt_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_sincos_n(const float* x, float* s, float* c, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_exp2m1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_exp10m1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log2p1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_log10p1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_pown_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_rootn_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_compoundn_n(const float* x, const int* e, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_powr_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_tgamma_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_lgamma_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_lgamma_r_n(const float* x, float* out, int* iout, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_roundeven_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_nextup_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_nextdown_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmaximum_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fminimum_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmaximum_num_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fminimum_num_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmaximum_mag_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fminimum_mag_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fmaximum_mag_num_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_fminimum_mag_num_n(const float* x, const float* y, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_logp1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_j0_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_j1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_y0_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
DETMATH_API void detmath_cr_y1_n(const float* x, float* out, size_t n) DETMATH_NOEXCEPT;
/* END GENERATED CR_ARRAYS */
/* ---- end of the array forms of the correctly rounded family ---- */

#ifdef __cplusplus
}
#endif

#undef DETMATH_NOEXCEPT

#endif /* DETMATH_DETMATH_H */
