// SPDX-License-Identifier: MIT
// detmath: single-precision mathematical functions whose results are fixed to the
// last bit on every machine, compiler and build.
//
// Every function takes and returns IEEE 754 binary32 values. Results depend only on
// the arguments (and, for lgamma, write the sign of Γ to signgam); they assume the
// default floating-point environment (round to nearest, subnormals not flushed: see
// fp_environment_guard below).
// NaN results are NaNs; their sign and payload are not part of the contract.
#pragma once

#include <cstdint>
#include <cstring>

#include "detmath/export.h"

namespace detmath {

// A complex number as a record of its real part x and imaginary part y.
struct complex {
    float x;
    float y;
};

// The sign of Γ(x) (+1 or -1) for the last argument given to lgamma. Zero at start.
// Written by every call of lgamma and not guarded: threads should use lgamma_r.
extern DETMATH_API int signgam;

// IEEE support primitives
DETMATH_API float scalb(float x, int n) noexcept;       // x·2^n, rounded once
DETMATH_API float ldexp(float x, int n) noexcept;       // the same as scalb
DETMATH_API float drem(float x, float p) noexcept;      // exact IEEE remainder x - n·p, n = x/p rounded to even

// Roots, remainders, norm
DETMATH_API float my_sqrt(float x) noexcept;
DETMATH_API float fmod(float x, float y) noexcept;
DETMATH_API float cbrt(float x) noexcept;
DETMATH_API float hypot(float x, float y) noexcept;
DETMATH_API float cabs(complex z) noexcept;
DETMATH_API float z_abs(const complex* z) noexcept;

// The functions of the bit pattern alone, inline: integer operations only, so no
// floating-point flag of the caller's (fast-math included) can change them. The
// library also defines each out of line, for the C interface and earlier binaries.
namespace pattern {
inline std::uint32_t of(float x) noexcept {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline float as_float(std::uint32_t b) noexcept {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
}  // namespace pattern

// x with the sign bit of y
inline DETMATH_INLINE_API float copysign(float x, float y) noexcept {
    return pattern::as_float((pattern::of(x) & 0x7fffffffu) | (pattern::of(y) & 0x80000000u));
}
// x with its sign bit cleared
inline DETMATH_INLINE_API float fabs(float x) noexcept { return pattern::as_float(pattern::of(x) & 0x7fffffffu); }
// exponent field - 127 (-127 for 0 and subnormals, 128 for inf/NaN)
inline DETMATH_INLINE_API int logb(float x) noexcept { return static_cast<int>((pattern::of(x) >> 23) & 0xffu) - 127; }
// 1 unless x is ±inf or NaN: the exponent field less its maximum borrows unless it is all ones
inline DETMATH_INLINE_API int finite(float x) noexcept {
    return static_cast<int>(((pattern::of(x) & 0x7f800000u) - 0x7f800000u) >> 31);
}

// floor, ceil and rint on the pattern: with e the exponent field, |x| >= 2^23
// (e >= 150, inf and NaN included) is integral already; below 1 the result is a
// constant of the sign; otherwise the m = 150 - e fraction bits are cleared after
// adding m's mask (rounding the magnitude up) or, for rint, half a unit less one plus
// the parity of the integral part (ties to even). A zero result is +0, except
// ceil(x) = -0 for -1 < x < 0.
inline DETMATH_INLINE_API float floor(float x) noexcept {
    const std::uint32_t b = pattern::of(x), e = (b >> 23) & 0xffu;
    if (e >= 150u) return x;
    if (e < 127u) return pattern::as_float(b > 0x80000000u ? 0xbf800000u : 0u);  // -1 or +0
    const std::uint32_t mask = 0x007fffffu >> (e - 127u);
    const std::uint32_t up = (b >> 31) ? mask : 0u;  // negative: away from zero
    return pattern::as_float((b + up) & ~mask);
}
inline DETMATH_INLINE_API float ceil(float x) noexcept {
    const std::uint32_t b = pattern::of(x), e = (b >> 23) & 0xffu;
    if (e >= 150u) return x;
    if (e < 127u) return pattern::as_float((b & 0x7fffffffu) == 0u ? 0u : (b >> 31) ? 0x80000000u : 0x3f800000u);
    const std::uint32_t mask = 0x007fffffu >> (e - 127u);
    const std::uint32_t up = (b >> 31) ? 0u : mask;  // positive: away from zero
    return pattern::as_float((b + up) & ~mask);
}
inline DETMATH_INLINE_API float rint(float x) noexcept {
    const std::uint32_t b = pattern::of(x), e = (b >> 23) & 0xffu;
    if (e >= 150u) return x;
    if (e < 127u)  // ±1 above one half, +0 up to it
        return pattern::as_float(e == 126u && (b & 0x7fffffffu) > 0x3f000000u ? (b & 0x80000000u) | 0x3f800000u : 0u);
    const std::uint32_t m = 150u - e;  // fraction bits, 1 to 23
    const std::uint32_t mask = (1u << m) - 1u;
    return pattern::as_float((b + (mask >> 1) + ((b >> m) & 1u)) & ~mask);
}

// Exponentials and logarithms
DETMATH_API float my_exp(float x) noexcept;
DETMATH_API float my_log(float x) noexcept;
DETMATH_API float expm1(float x) noexcept;
DETMATH_API float log1p(float x) noexcept;
DETMATH_API float log10(float x) noexcept;
DETMATH_API float pow(float x, float y) noexcept;

// Circular functions
DETMATH_API float my_sin(float x) noexcept;
DETMATH_API float cos(float x) noexcept;
DETMATH_API float tan(float x) noexcept;
DETMATH_API float my_atan2(float y, float x) noexcept;  // ordinate first
DETMATH_API float atan(float x) noexcept;
DETMATH_API float asin(float x) noexcept;
DETMATH_API float acos(float x) noexcept;

// Hyperbolic functions
DETMATH_API float sinh(float x) noexcept;
DETMATH_API float cosh(float x) noexcept;
DETMATH_API float tanh(float x) noexcept;
DETMATH_API float asinh(float x) noexcept;
DETMATH_API float acosh(float x) noexcept;
DETMATH_API float atanh(float x) noexcept;

// Special functions
DETMATH_API float erf(float x) noexcept;
DETMATH_API float erfc(float x) noexcept;
DETMATH_API float gamma(float x) noexcept;                  // Γ(x)
DETMATH_API float lgamma(float x) noexcept;                 // ln|Γ(x)|, sign to signgam
DETMATH_API float lgamma_r(float x, int* sign) noexcept;    // ln|Γ(x)|, sign to *sign (reentrant)
DETMATH_API float j0(float x) noexcept;
DETMATH_API float y0(float x) noexcept;
DETMATH_API float j1(float x) noexcept;
DETMATH_API float y1(float x) noexcept;
DETMATH_API float jn(int n, float x) noexcept;
DETMATH_API float yn(int n, float x) noexcept;

// The floating-point environment. Results assume the default one: round to nearest,
// no flush-to-zero, no denormals-are-zero, no trapping exceptions. Linking with
// -ffast-math, fesetround, or code that sets flush-to-zero changes it for the thread.
// fp_environment_ok() tells whether the calling thread's environment is the default,
// without changing it. fp_environment_guard computes in the default for its lifetime
// and then restores the caller's rounding and flush settings exactly; sticky exception
// flags are neither cleared nor reset (those raised inside stay raised). Guards nest.
DETMATH_API bool fp_environment_ok() noexcept;

// What fp_environment_enter found, for fp_environment_leave (opaque).
struct fp_environment_saved {
    unsigned long long word;
    unsigned long long changed;
};
DETMATH_API fp_environment_saved fp_environment_enter() noexcept;      // switch to the default if needed
DETMATH_API void fp_environment_leave(fp_environment_saved s) noexcept;  // undo what enter did

class fp_environment_guard {
public:
    fp_environment_guard() noexcept : saved_(fp_environment_enter()) {}
    ~fp_environment_guard() { fp_environment_leave(saved_); }
    fp_environment_guard(const fp_environment_guard&) = delete;
    fp_environment_guard& operator=(const fp_environment_guard&) = delete;

private:
    fp_environment_saved saved_;
};

// The standard names of the five functions that carry the my_ prefix.
inline float sqrt(float x) noexcept { return my_sqrt(x); }
inline float exp(float x) noexcept { return my_exp(x); }
inline float log(float x) noexcept { return my_log(x); }
inline float sin(float x) noexcept { return my_sin(x); }
inline float atan2(float y, float x) noexcept { return my_atan2(y, x); }

}  // namespace detmath
