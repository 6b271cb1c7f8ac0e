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

}  // namespace detmath::host
