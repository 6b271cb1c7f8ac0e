// SPDX-License-Identifier: MIT
// The library's private header: the build guards, the Double record and the four
// kernels that several function families share.
#pragma once

#include <cfloat>

#include "bits.hpp"

// Every result is fixed to the bit by the order and precision of its operations.
// Anything that lets the compiler reorder, fuse or widen them breaks that.
#if defined(__FAST_MATH__)
#error "detmath must not be compiled with -ffast-math: it reorders and fuses operations, so results would no longer be bit-exact"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "detmath needs FLT_EVAL_METHOD == 0: every binary32 operation must round to binary32 (use SSE2 rather than x87 arithmetic)"
#endif
#if defined(__clang__)
// The build also passes -ffp-contract=off; this keeps clang from fusing a*b+c into
// one rounding even when these sources are compiled by another build.
#pragma clang fp contract(off)
#endif

namespace detmath::detail {

// A value carried as a head a and a tail b (value a + b, |b| at most about half a
// unit in the last place of a). Products are not split: tails carry the rounding
// errors of sums, differences and double-precision steps only.
struct Double {
    float a;
    float b;
};

// e^(x + c), c a small correction to x.
float exp_D(float x, float c) noexcept;
// e^(x + c) - 1 - x for |x| <= about 0.35, c a small correction to x.
float exp_E(float x, float c) noexcept;
// ln x for positive finite x as head and tail.
Double log_D(float x) noexcept;
// z·(L1 + z·(L2 + ... + z·L7)), the series kernel of ln(1 + x), for 0 <= z <= 0.0295.
float log_L(float z) noexcept;

// The square root's digit extraction for X in [1, 4): the fast form the library uses and
// the pass-by-pass loop it is proved equal to.
float sqrt_digits(float X) noexcept;
float sqrt_digits_loop(float X) noexcept;

}  // namespace detmath::detail
