// SPDX-License-Identifier: MIT
// ln 2 split for exact reductions, shared by the exponentials, the logarithms and the
// inverse hyperbolic functions.
//
// ln2hi has its low eight significand bits clear, so k·ln2hi is exact for |k| < 2^8
// and x - k·ln2hi loses nothing; ln2lo carries the rest of ln 2.
#pragma once

#include "core/bits.hpp"

namespace detmath::detail {

inline constexpr float ln2hi = f32(0x3f317218);   // 0.6931472
inline constexpr float ln2lo = f32(0x2f51cf7a);   // 1.908215e-10
inline constexpr float invln2 = f32(0x3fb8aa3b);  // 1.442695

}  // namespace detmath::detail
