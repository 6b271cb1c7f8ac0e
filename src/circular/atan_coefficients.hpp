// SPDX-License-Identifier: MIT
// The constants of the arctangent's reduction and polynomial (circular/atan2.hpp),
// shared by atan2, atan, asin and acos and by their array forms (src/batch/kernels-inl.h).
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

#include "circular/trig.hpp"

namespace detmath::detail::atan2_constants {

using detail::PI;    // the multiples of π that trig.hpp defines for the circular family
using detail::PIo2;
using detail::PIo4;  // arctan(1)
inline constexpr float atan_one_half = f32(0x3eed6338);      // 0.4636476   arctan(1/2)
inline constexpr float atan_three_halves = f32(0x3f7b985f);  // 0.98279375  arctan(3/2)
inline constexpr float t_big = f32(0x401c0000);  // 2.4375 = 39/16: from it on arctan t = π/2 + arctan(-1/t)

// arctan t = t - t·(z·(a1 + z·(a2 + ... + z·a7))), z = t·t, |t| < 7/16: a1 to a7, close
// to 1/3, -1/5, 1/7, -1/9, 1/11, -1/13, 1/15, for horner() and v_horner().
inline constexpr float a[7] = {
    f32(0x3eaaaaab),  // a1:  0.33333334
    f32(0xbe4ccccd),  // a2: -0.2
    f32(0x3e124925),  // a3:  0.14285715
    f32(0xbde38e38),  // a4: -0.111111104
    f32(0x3dba2e73),  // a5:  0.09090891
    f32(0xbd9d87d3),  // a6: -0.07691922
    f32(0x3d886d49),  // a7:  0.066614695
};

}  // namespace detmath::detail::atan2_constants
