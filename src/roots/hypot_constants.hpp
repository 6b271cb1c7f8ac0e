// SPDX-License-Identifier: MIT
// The constants of hypot's reduction for 1 <= x/y <= 2 (ieee/hypot.cpp), read by the
// scalar function, its array form and their shared last sum (roots/hypot_steps.inc).
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

namespace detmath::detail::hypot_constants {

inline constexpr float r2p1hi = f32(0x401a827a);  // 2.4142137 = 1 + sqrt2, rounded
inline constexpr float r2p1lo = f32(0x25108b30);  // 1.2537168e-16, its low-order correction
inline constexpr float sqrt2 = f32(0x3fb504f3);   // 1.4142135

}  // namespace detmath::detail::hypot_constants
