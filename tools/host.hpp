// SPDX-License-Identifier: MIT
// The host's functions that the registry's HOST column names, for the tools that compare
// with them (the accuracy tool, the benchmarks). A registry line's HOST is called
// unqualified from inside namespace detmath::host, so the adapters here, for the host
// functions whose C form does not fit the registry's kind, hide the global ones; every
// other name is the host's own (::sinf, ::jnf, ...). A name the C library lacks leaves
// its line without a host call (tools/functions.cpp).
#pragma once

#include <cmath>
#include <complex>

#include <math.h>  // the host's float functions: j0f, lgammaf_r, remainderf, ...

namespace detmath::host {

// |x + iy|, the modulus of a complex given as its two parts.
inline float cabsf(float x, float y) noexcept { return std::abs(std::complex<float>(x, y)); }

#if defined(_WIN32)
// The Windows C runtime has no reentrant lgammaf_r, and its lgammaf writes the C
// library's signgam, which the threaded tools would race on: lgamma is compared with
// nothing there (a name that cannot be called, hiding ::lgammaf).
struct absent {};
inline constexpr absent lgammaf{};
#else
// ln|Γ(x)| through the reentrant form: the host's signgam is left alone, so the tools
// may call it from several threads.
inline float lgammaf(float x) noexcept {
    int sign = 0;
    return ::lgammaf_r(x, &sign);
}
#endif

// 1 unless x is infinite or NaN, as detmath::finite.
inline int isfinite(float x) noexcept { return std::isfinite(x) ? 1 : 0; }

// sin(πx) and cos(πx): the host has no float forms, so these are its binary64 sine and
// cosine of the binary64 product (not exact for large x: π·x is rounded).
inline float sinpif(float x) noexcept { return static_cast<float>(std::sin(3.141592653589793 * static_cast<double>(x))); }
inline float cospif(float x) noexcept { return static_cast<float>(std::cos(3.141592653589793 * static_cast<double>(x))); }

// tan(πx), asin(x)/π, acos(x)/π, atan(x)/π, atan2(y, x)/π and 1/√x: the host has no
// float forms either, so these are its binary64 functions of the binary64 product or
// quotient, and the binary32 1.0f/sqrtf, two roundings, for 1/√x.
inline float tanpif(float x) noexcept { return static_cast<float>(std::tan(3.141592653589793 * static_cast<double>(x))); }
inline float asinpif(float x) noexcept { return static_cast<float>(std::asin(static_cast<double>(x)) / 3.141592653589793); }
inline float acospif(float x) noexcept { return static_cast<float>(std::acos(static_cast<double>(x)) / 3.141592653589793); }
inline float atanpif(float x) noexcept { return static_cast<float>(std::atan(static_cast<double>(x)) / 3.141592653589793); }
inline float atan2pif(float y, float x) noexcept {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) / 3.141592653589793);
}
inline float rsqrtf(float x) noexcept { return 1.0f / std::sqrt(x); }

}  // namespace detmath::host
