// SPDX-License-Identifier: MIT
// detmath::cr: correctly rounded single-precision functions.
//
// Each function returns the binary32 value nearest to the exact mathematical result
// (ties to even), for every argument, subnormal results included. That value is unique,
// so these results are the same bits as those of any other correctly rounded
// implementation, on every machine, compiler and build. They generally differ from the
// results of the functions in detmath/math.hpp, which keep the bits of their historical
// methods.
//
// Special values follow C99 Annex F: exp(-inf) = +0, exp(+inf) = +inf, log(±0) = -inf,
// log of a negative number NaN, log1p(-1) = -inf, expm1(-inf) = -1, sin, cos, tan,
// sinpi and cospi of ±inf NaN; sinpi(n) = ±0 with the sign of n, cospi(n + 1/2) = +0;
// asin and acos of |x| > 1 NaN, acos(1) = +0;
// ±0 gives ±0 where the function is odd at 0 (expm1, log1p, sin, tan, sinpi, tanpi,
// asinpi, atanpi);
// cbrt(±inf) = ±inf; hypot(±inf, y) = +inf even for a NaN y, hypot(±0, ±0) = +0;
// tanh(±inf) = ±1; atanh(±1) = ±inf, NaN for |x| > 1;
// pow(x, ±0) = 1 and pow(1, y) = 1 even for a NaN, pow(-1, ±inf) = 1, a negative x
// with a non-integer y NaN, pow(±0, y) and pow(±inf, y) signed for an odd integer y;
// atan2(±0, +0) = ±0, atan2(±0, -0) = ±π, atan2(±inf, ±inf) = ±π/4 or ±3π/4;
// asinh(±inf) = ±inf; acosh(1) = +0, acosh(+inf) = +inf, NaN for x < 1; erf(±inf) = ±1,
// erfc(+inf) = +0, erfc(-inf) = 2.
//
// The operations whose correctly rounded result is IEEE's or exact: sqrt(-0) = -0,
// sqrt(+inf) = +inf, NaN below 0; fma(x, y, z) rounds x·y + z once (no fused instruction
// needed), NaN for 0·inf or inf - inf, an exact zero +0 unless x·y and z are both -0;
// fmod and remainder exact, NaN for an infinite x or a zero y, x for an infinite y, a
// zero result with the sign of x; remquo as remainder, with the low 31 bits of the
// integer quotient n nearest to x/y and the sign of x/y in *quo (0 where x or y is
// special); floor, ceil, trunc, round (halfway away from zero), rint and nearbyint
// (both halfway to even, whatever the rounding mode: results assume the default
// environment) keep ±0, ±inf and the sign of a zero result; fmin and fmax ignore a NaN
// operand (NaN if both are) and order -0 below +0: fmin(-0, +0) = -0, fmax(-0, +0) = +0;
// fdim(x, y) = x - y if x > y, else +0; frexp(x, e) in [0.5, 1) with *e = 0 for ±0, ±inf
// and NaN, which come back as they are; ldexp and scalbn round x·2^n once; ilogb(±0) =
// ilogb_zero (INT_MIN), ilogb(NaN) = ilogb_nan (INT_MIN), ilogb(±inf) = INT_MAX;
// logb(±0) = -inf, logb(±inf) = +inf, subnormals their true exponent; modf(±inf, p) =
// ±0 with *p = ±inf, a zero fraction with the sign of x; nextafter(x, y) = y for x == y
// (nextafter(-0, +0) = +0), the smallest subnormal toward y from ±0, ±inf beyond the
// largest float.
// erfc(+inf) = +0, erfc(-inf) = 2;
// tanpi(±inf) NaN, tanpi(n) = +0 for even n >= 0 and odd n < 0 and -0 for the others
// (the sign of tan on either side), tanpi(n + 1/2) = +inf for an even integer n and -inf
// for an odd one (tanpi(1/2) = +inf, tanpi(-1/2) = -inf); asinpi and acospi of |x| > 1
// NaN, asinpi(±1) = ±1/2, acospi(1) = +0, acospi(-1) = 1; atanpi(±inf) = ±1/2;
// atan2pi as atan2 in units of π: atan2pi(±0, +0) = ±0, atan2pi(±0, -0) = ±1,
// atan2pi(±inf, +inf) = ±1/4, atan2pi(±inf, -inf) = ±3/4, ±1/2 for x = ±0 with y ≠ 0;
// rsqrt(±0) = ±inf, rsqrt(+inf) = +0, rsqrt of a negative number NaN; sincos(x) writes
// exactly sin(x) and cos(x), NaN for both at ±inf.
// erfc(+inf) = +0, erfc(-inf) = 2;
// exp2m1 and exp10m1 as expm1 (±0 gives ±0, -inf gives -1); log2p1 and log10p1 as log1p
// (±0 gives ±0, -1 gives -inf, x < -1 NaN);
// pown(x, 0) = 1 even for a NaN x, pown(±0, n) = ±inf for an odd n < 0, +inf for an even
// n < 0, ±0 for an odd n > 0, +0 for an even n > 0, pown(±inf, n) the reciprocals, as
// pow with an integer y (|n| beyond 2^24 included, odd or even);
// rootn(x, 0) NaN, rootn(x, n) NaN for x < 0 and an even n, the negative root for an odd
// n (rootn(-inf, n) = -inf for n > 0, -0 for n < 0), rootn(±0, n) = ±inf for an odd
// n < 0, +inf for an even n < 0, ±0 for an odd n > 0, +0 for an even n > 0, rootn(+inf, n)
// = +inf for n > 0, +0 for n < 0, a NaN x NaN whatever n;
// roundeven is rint (halfway to even, whatever the rounding mode); nextup(±0) and
// nextdown(±0) are the smallest subnormals, nextup(-inf) = -FLT_MAX, nextup(+inf) = +inf
// (nextdown alike), nextup of the negative smallest subnormal -0; fmaximum and fminimum
// return a NaN if either operand is one and order -0 below +0; the _num forms return
// the other operand where one is a NaN (NaN if both are); the _mag forms compare the
// magnitudes and, where they are equal, decide as the forms without _mag; logp1 is
// log1p, bit for bit;
// compoundn(x, n) = (1 + x)^n: NaN for x < -1 (-inf included, even with n = 0),
// compoundn(x, 0) = 1 for x >= -1 and for a NaN x, compoundn(-1, n) = +inf for n < 0 and
// +0 for n > 0, compoundn(+inf, n) = +inf for n > 0 and +0 for n < 0, compoundn(±0, n) = 1;
// powr(x, y) = e^(y·ln x), defined for x >= 0 only: NaN for x < 0 (-0 counts as 0, -inf
// as negative), powr(±0, ±0), powr(+inf, ±0) and powr(1, ±inf) NaN, a NaN argument NaN
// (powr(NaN, 0) and powr(1, NaN) included); otherwise powr(x, ±0) = 1, powr(1, y) = 1,
// powr(±0, y) = +inf for y < 0 (-inf included) and +0 for y > 0, powr(+inf, y) = +0 for
// y < 0 and +inf for y > 0, powr(x, ±inf) +0 or +inf as x is on either side of 1, every
// result non-negative.
// erfc(+inf) = +0, erfc(-inf) = 2;
// tgamma(±0) = ±inf, tgamma(+inf) = +inf, tgamma of a negative integer or of -inf NaN;
// lgamma(±0), lgamma(±inf) and lgamma of a negative integer +inf; lgamma_r writes the
// sign of Γ(x) to *sign: -1 at -0 (Γ(-0) = -inf), +1 at +0, at the poles (the negative
// integers), at ±inf and for a NaN. lgamma writes nothing (no signgam).
// j0 is even and j1 odd: j0(±inf) = +0, j0(±0) = 1, j1(±inf) = ±0, j1(±0) = ±0;
// y0(±0) = y1(±0) = -inf, y0(+inf) = y1(+inf) = +0, y0 and y1 of x < 0 (-inf included)
// NaN.
// Results assume the default floating-point environment (round to nearest, subnormals
// not flushed). A domain error (a NaN from non-NaN arguments) returns the positive quiet
// NaN 0x7fc00000 on every platform, as the rest of the library does; a NaN argument
// propagates as the CPU's arithmetic passes it on.
#pragma once

#include "detmath/export.h"

namespace detmath {
namespace cr {

DETMATH_API float exp(float x) noexcept;    // e^x
DETMATH_API float exp2(float x) noexcept;   // 2^x
DETMATH_API float exp10(float x) noexcept;  // 10^x
DETMATH_API float expm1(float x) noexcept;  // e^x - 1
DETMATH_API float log(float x) noexcept;    // ln x
DETMATH_API float log2(float x) noexcept;   // log2 x
DETMATH_API float log10(float x) noexcept;  // log10 x
DETMATH_API float log1p(float x) noexcept;  // ln(1 + x)
DETMATH_API float sin(float x) noexcept;    // sine, x in radians (exactly reduced for every x)
DETMATH_API float cos(float x) noexcept;    // cosine
DETMATH_API float tan(float x) noexcept;    // tangent
DETMATH_API float sinpi(float x) noexcept;  // sin(πx)
DETMATH_API float cospi(float x) noexcept;  // cos(πx)
DETMATH_API float atan(float x) noexcept;   // arc tangent, in [-π/2, π/2]
DETMATH_API float asin(float x) noexcept;   // arc sine, in [-π/2, π/2]
DETMATH_API float acos(float x) noexcept;   // arc cosine, in [0, π]
DETMATH_API float cbrt(float x) noexcept;   // cube root
DETMATH_API float sinh(float x) noexcept;   // hyperbolic sine
DETMATH_API float cosh(float x) noexcept;   // hyperbolic cosine
DETMATH_API float tanh(float x) noexcept;   // hyperbolic tangent
DETMATH_API float atanh(float x) noexcept;  // inverse hyperbolic tangent
DETMATH_API float asinh(float x) noexcept;  // inverse hyperbolic sine
DETMATH_API float acosh(float x) noexcept;  // inverse hyperbolic cosine, x >= 1
DETMATH_API float erf(float x) noexcept;    // error function
DETMATH_API float erfc(float x) noexcept;   // complementary error function, 1 - erf x
DETMATH_API float hypot(float x, float y) noexcept;  // sqrt(x^2 + y^2), no overflow or underflow on the way
DETMATH_API float pow(float x, float y) noexcept;    // x^y
DETMATH_API float atan2(float y, float x) noexcept;  // the angle of (x, y), in [-π, π]
DETMATH_API float tanpi(float x) noexcept;           // tan(πx)
DETMATH_API float asinpi(float x) noexcept;          // asin(x)/π, in [-1/2, 1/2]
DETMATH_API float acospi(float x) noexcept;          // acos(x)/π, in [0, 1]
DETMATH_API float atanpi(float x) noexcept;          // atan(x)/π, in [-1/2, 1/2]
DETMATH_API float atan2pi(float y, float x) noexcept;  // atan2(y, x)/π, in [-1, 1]
DETMATH_API float rsqrt(float x) noexcept;           // 1/√x
// sin x to *s and cos x to *c, from one reduction: the bits of sin(x) and cos(x).
DETMATH_API void sincos(float x, float* s, float* c) noexcept;

// ilogb's results for a zero and a NaN argument (C's FP_ILOGB0 and FP_ILOGBNAN here).
constexpr int ilogb_zero = -2147483647 - 1;
constexpr int ilogb_nan = -2147483647 - 1;

DETMATH_API float sqrt(float x) noexcept;                    // square root
DETMATH_API float fma(float x, float y, float z) noexcept;   // x·y + z, rounded once
DETMATH_API float fmod(float x, float y) noexcept;           // x - trunc(x/y)·y, exact
DETMATH_API float remainder(float x, float y) noexcept;      // x - n·y, n nearest to x/y (ties to even), exact
DETMATH_API float remquo(float x, float y, int* quo) noexcept;  // remainder; n's low 31 bits and sign to *quo
DETMATH_API float floor(float x) noexcept;                   // largest integer <= x
DETMATH_API float ceil(float x) noexcept;                    // smallest integer >= x
DETMATH_API float trunc(float x) noexcept;                   // integer toward zero
DETMATH_API float round(float x) noexcept;                   // nearest integer, halfway away from zero
DETMATH_API float rint(float x) noexcept;                    // nearest integer, halfway to even
DETMATH_API float nearbyint(float x) noexcept;               // the same as rint
DETMATH_API float fabs(float x) noexcept;                    // |x|
DETMATH_API float copysign(float x, float y) noexcept;       // |x| with the sign bit of y
DETMATH_API float fmin(float x, float y) noexcept;           // the smaller, a NaN operand ignored
DETMATH_API float fmax(float x, float y) noexcept;           // the larger, a NaN operand ignored
DETMATH_API float fdim(float x, float y) noexcept;           // x - y if x > y, else +0
DETMATH_API float frexp(float x, int* exp) noexcept;         // x = m·2^*exp, m in [0.5, 1)
DETMATH_API float ldexp(float x, int n) noexcept;            // x·2^n, rounded once
DETMATH_API float scalbn(float x, int n) noexcept;           // the same as ldexp
DETMATH_API int ilogb(float x) noexcept;                     // the exponent of x, as an int
DETMATH_API float logb(float x) noexcept;                    // the exponent of x, as a float
DETMATH_API float modf(float x, float* iptr) noexcept;       // fraction of x; trunc(x) to *iptr
DETMATH_API float nextafter(float x, float y) noexcept;      // the next float after x toward y
DETMATH_API float exp2m1(float x) noexcept;   // 2^x - 1
DETMATH_API float exp10m1(float x) noexcept;  // 10^x - 1
DETMATH_API float log2p1(float x) noexcept;   // log2(1 + x)
DETMATH_API float log10p1(float x) noexcept;  // log10(1 + x)
DETMATH_API float pown(float x, int n) noexcept;       // x^n
DETMATH_API float rootn(float x, int n) noexcept;      // x^(1/n), the real n-th root
DETMATH_API float compoundn(float x, int n) noexcept;  // (1 + x)^n, x >= -1
DETMATH_API float powr(float x, float y) noexcept;     // x^y = e^(y·ln x), x >= 0
DETMATH_API float tgamma(float x) noexcept;             // Γ(x)
DETMATH_API float lgamma(float x) noexcept;             // ln|Γ(x)|
DETMATH_API float lgamma_r(float x, int* sign) noexcept;  // ln|Γ(x)|, the sign of Γ(x) to *sign
DETMATH_API float roundeven(float x) noexcept;                    // nearest integer, halfway to even (as rint)
DETMATH_API float nextup(float x) noexcept;                       // the next float above x
DETMATH_API float nextdown(float x) noexcept;                     // the next float below x
DETMATH_API float fmaximum(float x, float y) noexcept;            // the larger, NaN if either is
DETMATH_API float fminimum(float x, float y) noexcept;            // the smaller, NaN if either is
DETMATH_API float fmaximum_num(float x, float y) noexcept;        // the larger, a NaN operand ignored
DETMATH_API float fminimum_num(float x, float y) noexcept;        // the smaller, a NaN operand ignored
DETMATH_API float fmaximum_mag(float x, float y) noexcept;        // the larger magnitude, NaN if either is
DETMATH_API float fminimum_mag(float x, float y) noexcept;        // the smaller magnitude, NaN if either is
DETMATH_API float fmaximum_mag_num(float x, float y) noexcept;    // the larger magnitude, a NaN operand ignored
DETMATH_API float fminimum_mag_num(float x, float y) noexcept;    // the smaller magnitude, a NaN operand ignored
DETMATH_API float logp1(float x) noexcept;                        // ln(1 + x), the bits of log1p
DETMATH_API float j0(float x) noexcept;                 // J0(x), Bessel function of the first kind
DETMATH_API float j1(float x) noexcept;                 // J1(x)
DETMATH_API float y0(float x) noexcept;                 // Y0(x), Bessel function of the second kind
DETMATH_API float y1(float x) noexcept;                 // Y1(x)

}  // namespace cr
}  // namespace detmath
