// SPDX-License-Identifier: MIT
// The host's functions that the registry's HOST column names, for the tools that compare
// with them (the accuracy tool, the benchmarks). A registry line's HOST is called
// unqualified from inside namespace detmath::host, so the adapters here, for the host
// functions whose C form does not fit the registry's kind, hide the global ones; every
// other name is the host's own (::sinf, ::jnf, ...). A name the C library lacks leaves
// its line without a host call (tools/cli/functions.cpp).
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

// 2^x - 1, 10^x - 1, log2(1 + x), log10(1 + x): the host (glibc before 2.40) has no float
// forms, so these are made from its binary64 expm1 and log1p.
inline float exp2m1f(float x) noexcept { return static_cast<float>(std::expm1(0.6931471805599453 * static_cast<double>(x))); }
inline float exp10m1f(float x) noexcept { return static_cast<float>(std::expm1(2.302585092994046 * static_cast<double>(x))); }
inline float log2p1f(float x) noexcept { return static_cast<float>(std::log1p(static_cast<double>(x)) / 0.6931471805599453); }
inline float log10p1f(float x) noexcept { return static_cast<float>(std::log1p(static_cast<double>(x)) / 2.302585092994046); }
// C23's logp1 is log1p by another name (glibc has logp1f from 2.40).
inline float logp1f(float x) noexcept { return ::log1pf(x); }

// x^n, x^(1/n), (1 + x)^n and x^y for x >= 0, from the host's binary64 pow (the host has
// no float forms). rootn: the real root, negative for a negative x and an odd n.
inline float pownf(float x, int n) noexcept { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(n))); }
inline float rootnf(float x, int n) noexcept {
    const double r = std::pow(std::fabs(static_cast<double>(x)), 1.0 / static_cast<double>(n));
    return static_cast<float>(x < 0 && (n & 1) ? -r : x < 0 ? std::nan("") : r);
}
inline float compoundnf(float x, int n) noexcept {
    return static_cast<float>(std::pow(1.0 + static_cast<double>(x), static_cast<double>(n)));
}
inline float powrf(float x, float y) noexcept { return x < 0 ? std::nanf("") : std::pow(x, y); }

}  // namespace detmath::host
