// SPDX-License-Identifier: MIT
// detmath: single-precision mathematical functions whose results are fixed to the
// last bit on every machine, compiler and build.
//
// Every function takes and returns IEEE 754 binary32 values. Results depend only on
// the arguments (and, for lgamma, write the sign of Γ to signgam); they assume the
// default floating-point environment: round to nearest, subnormals not flushed.
// NaN results are NaNs; their sign and payload are not part of the contract.
#pragma once

namespace detmath {

// A complex number as a record of its real part x and imaginary part y.
struct complex {
    float x;
    float y;
};

// The sign of Γ(x) (+1 or -1) for the last argument given to lgamma. Zero at start.
// Written by every call of lgamma and not guarded: threads should use lgamma_r.
extern int signgam;

// IEEE support primitives
float copysign(float x, float y) noexcept;  // x with the sign bit of y
float scalb(float x, int n) noexcept;       // x·2^n, rounded once
float ldexp(float x, int n) noexcept;       // the same as scalb
int logb(float x) noexcept;                 // exponent field - 127 (-127 for 0 and subnormals, 128 for inf/NaN)
int finite(float x) noexcept;               // 1 unless x is ±inf or NaN
float drem(float x, float p) noexcept;      // exact IEEE remainder x - n·p, n = x/p rounded to even
float fabs(float x) noexcept;               // x with its sign bit cleared

// Roots, rounding, remainders, norm
float my_sqrt(float x) noexcept;
float floor(float x) noexcept;
float ceil(float x) noexcept;
float rint(float x) noexcept;
float fmod(float x, float y) noexcept;
float cbrt(float x) noexcept;
float hypot(float x, float y) noexcept;
float cabs(complex z) noexcept;
float z_abs(const complex* z) noexcept;

// Exponentials and logarithms
float my_exp(float x) noexcept;
float my_log(float x) noexcept;
float expm1(float x) noexcept;
float log1p(float x) noexcept;
float log10(float x) noexcept;
float pow(float x, float y) noexcept;

// Circular functions
float my_sin(float x) noexcept;
float cos(float x) noexcept;
float tan(float x) noexcept;
float my_atan2(float y, float x) noexcept;  // ordinate first
float atan(float x) noexcept;
float asin(float x) noexcept;
float acos(float x) noexcept;

// Hyperbolic functions
float sinh(float x) noexcept;
float cosh(float x) noexcept;
float tanh(float x) noexcept;
float asinh(float x) noexcept;
float acosh(float x) noexcept;
float atanh(float x) noexcept;

// Special functions
float erf(float x) noexcept;
float erfc(float x) noexcept;
float gamma(float x) noexcept;                  // Γ(x)
float lgamma(float x) noexcept;                 // ln|Γ(x)|, sign to signgam
float lgamma_r(float x, int* sign) noexcept;    // ln|Γ(x)|, sign to *sign (reentrant)
float j0(float x) noexcept;
float y0(float x) noexcept;
float j1(float x) noexcept;
float y1(float x) noexcept;
float jn(int n, float x) noexcept;
float yn(int n, float x) noexcept;

// The standard names of the five functions that carry the my_ prefix.
inline float sqrt(float x) noexcept { return my_sqrt(x); }
inline float exp(float x) noexcept { return my_exp(x); }
inline float log(float x) noexcept { return my_log(x); }
inline float sin(float x) noexcept { return my_sin(x); }
inline float atan2(float y, float x) noexcept { return my_atan2(y, x); }

}  // namespace detmath
