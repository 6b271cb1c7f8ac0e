// SPDX-License-Identifier: MIT
// The NaN returned for NaN arguments, where two of them may be NaN.
#pragma once

#include "core/mathimpl.hpp"

namespace detmath::detail {

// The NaN that x + y gives where x or y is a NaN (x·y, x - y and x/y give the same one),
// written out in bits where the architecture's rule is known: x86 returns the first NaN
// operand quieted, ARM a signaling one first (quieted), then the first quiet one.
// Elsewhere the addition itself. A function whose NaN result comes from an operation on
// two arguments returns this instead of the operation: a compiler may swap the operands
// of a commutative operation (clang does for x + y, g++ where it saves a move), and with
// two NaN operands the swap changes the result. The array kernels follow the same rule
// (src/batch/cr_ieee.cpp).
inline float nan_sum(float x, float y) noexcept {
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
    return f32(bits(x != x ? x : y) | 0x00400000u);
#elif defined(__aarch64__) || defined(__arm__) || defined(_M_ARM64)
    const bool xs = x != x && (bits(x) & 0x00400000u) == 0;
    const bool ys = y != y && (bits(y) & 0x00400000u) == 0;
    return f32(bits(xs || (!ys && x != x) ? x : y) | 0x00400000u);
#else
    return x + y;
#endif
}

}  // namespace detmath::detail
