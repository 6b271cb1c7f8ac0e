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
// ±0 gives ±0 where the function is odd at 0 (expm1, log1p, sin, tan, sinpi);
// cbrt(±inf) = ±inf; hypot(±inf, y) = +inf even for a NaN y, hypot(±0, ±0) = +0;
// tanh(±inf) = ±1; atanh(±1) = ±inf, NaN for |x| > 1;
// pow(x, ±0) = 1 and pow(1, y) = 1 even for a NaN, pow(-1, ±inf) = 1, a negative x
// with a non-integer y NaN, pow(±0, y) and pow(±inf, y) signed for an odd integer y;
// atan2(±0, +0) = ±0, atan2(±0, -0) = ±π, atan2(±inf, ±inf) = ±π/4 or ±3π/4;
// asinh(±inf) = ±inf; acosh(1) = +0, acosh(+inf) = +inf, NaN for x < 1; erf(±inf) = ±1,
// erfc(+inf) = +0, erfc(-inf) = 2;
// tgamma(±0) = ±inf, tgamma(+inf) = +inf, tgamma of a negative integer or of -inf NaN;
// lgamma(±0), lgamma(±inf) and lgamma of a negative integer +inf; lgamma_r writes the
// sign of Γ(x) to *sign: -1 at -0 (Γ(-0) = -inf), +1 at +0, at the poles (the negative
// integers), at ±inf and for a NaN. lgamma writes nothing (no signgam).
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
DETMATH_API float tgamma(float x) noexcept;             // Γ(x)
DETMATH_API float lgamma(float x) noexcept;             // ln|Γ(x)|
DETMATH_API float lgamma_r(float x, int* sign) noexcept;  // ln|Γ(x)|, the sign of Γ(x) to *sign

}  // namespace cr
}  // namespace detmath
