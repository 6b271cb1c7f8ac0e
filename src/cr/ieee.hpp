// SPDX-License-Identifier: MIT
// The square root of the correctly rounded family, inline for the family's own callers.
//
// IEEE's square root is correctly rounded, so where the target has the instruction the
// root is that instruction, reached so that no build can turn it into a call: the SSE
// and NEON intrinsics on x86 and aarch64 (never a libm call, whatever the flags), and
// __builtin_sqrtf on the other targets with a root instruction only where the build
// keeps no errno (GCC and Clang define __NO_MATH_ERRNO__ under -fno-math-errno, which
// the library's own build passes): otherwise GCC would keep a call of the host's sqrtf
// behind the instruction. Elsewhere the integer method below gives the same bits (the
// tests compare the two).
#pragma once

#include <cstdint>

#include "core/mathimpl.hpp"

#if defined(__SSE_MATH__) || defined(_M_X64)
#include <xmmintrin.h>
#define DETMATH_CR_HARDWARE_ROOT 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define DETMATH_CR_HARDWARE_ROOT 1
#elif defined(__GNUC__) && defined(__NO_MATH_ERRNO__) &&                                               \
    ((defined(__ARM_FP) && (__ARM_FP & 4)) || defined(__powerpc64__) || defined(__s390x__) ||            \
     defined(__wasm__) || (defined(__riscv_flen) && __riscv_flen >= 32))
#define DETMATH_CR_HARDWARE_ROOT 1
#endif

namespace detmath::cr_detail {

// The correctly rounded root of a positive normal x by integers. x = m·2^E with the
// 24-bit significand m and E even once m is shifted by 25 or 26 bits: N = m·2^s has 50
// or 49 bits, Q = floor(sqrt N) has 25, and the root is Q/2 units of the result's last
// place. It never is a midpoint (Q odd would make Q² = N odd, but N is even), so the
// root rounds up exactly when Q is odd: Y = (Q + 1) >> 1, 2^23 <= Y <= 2^24, and a carry
// to 2^24 moves into the exponent field by the addition below.
inline float sqrt_by_integers(float x) noexcept {
    const std::uint32_t b = detail::bits(x);
    const int e = static_cast<int>(b >> 23) - 150;                      // x = m·2^e
    const std::uint64_t m = (b & 0x007fffffu) | 0x00800000u;
    const int s = (e & 1) ? 25 : 26;                                    // e - s even
    const std::uint64_t N = m << s;                                     // in [2^48, 2^50)
    std::uint64_t q = 0, r = N;
    for (std::uint64_t bit = std::uint64_t{1} << 48; bit != 0; bit >>= 2) {  // digit by digit
        if (r >= q + bit) {
            r -= q + bit;
            q = (q >> 1) + bit;
        } else {
            q >>= 1;
        }
    }
    const std::uint32_t Y = static_cast<std::uint32_t>((q + 1) >> 1);
    const int half = (e - s) / 2;                                       // root = Q·2^half, result Y·2^(half+1)
    return detail::f32((static_cast<std::uint32_t>(half + 1 + 23 + 127) << 23) + (Y - 0x00800000u));
}

#if defined(DETMATH_CR_HARDWARE_ROOT)
// The instruction's root of any x (correctly rounded; a NaN for x < 0).
inline float hardware_root(float x) noexcept {
#if defined(__SSE_MATH__) || defined(_M_X64)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ps1(x)));  // broadcast: no zeroing of the upper lanes
#elif defined(__aarch64__) && defined(__ARM_NEON)
    return vget_lane_f32(vsqrt_f32(vdup_n_f32(x)), 0);
#else
    return __builtin_sqrtf(x);
#endif
}
#endif

// The correctly rounded root of a positive normal binary32 x.
inline float sqrt_normal(float x) noexcept {
#if defined(DETMATH_CR_HARDWARE_ROOT)
    return hardware_root(x);
#else
    return sqrt_by_integers(x);
#endif
}

}  // namespace detmath::cr_detail
