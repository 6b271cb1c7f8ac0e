// SPDX-License-Identifier: MIT
// The constants of the cube root (ieee/cbrt.cpp), read by the scalar function, its
// array form (src/batch/ieee.cpp) and the refinement steps both share
// (roots/cbrt_steps.inc).
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

#include <cstdint>

namespace detmath::detail::cbrt_coefficients {

inline constexpr std::uint32_t B1 = 715094163;  // 0x2a9f7893: bias for a normal argument
inline constexpr std::uint32_t B2 = 564099219;  // 0x219f7893: B1 less 18 exponent steps, for x·2^54

inline constexpr float C = f32(0x3f0af8b0);  //  0.54285717 = 19/35
inline constexpr float D = f32(0xbf348ef1);  // -0.7053061 = -864/1225
inline constexpr float E = f32(0x3fb50750);  //  1.4142857 = 99/70
inline constexpr float F = f32(0x3fcdb6db);  //  1.6071428 = 45/28
inline constexpr float G = f32(0x3eb6db6e);  //  0.35714287 = 5/14

inline constexpr float two54 = f32(0x5a800000);  // 2^54

}  // namespace detmath::detail::cbrt_coefficients
