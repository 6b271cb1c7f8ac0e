// SPDX-License-Identifier: MIT
// Constants and polynomial kernels shared by the sine, cosine and tangent; the
// multiples of π serve the arctangent too.
//
// The kernels are the Taylor series of sin and cos with coefficients rounded to
// binary32: the sine cut after the seventh power (truncation error up to about 3e-7,
// relative 4.4e-7, at π/4), the cosine after the eighth (about ten times smaller).
// They serve arguments in [-π/4, π/4]; the callers reduce and fold into that range.
// The multiples of π are the binary32 values nearest to them, all slightly above.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

namespace detmath::detail {

inline constexpr float cos_form_switch = f32(0x3e85b863);  // 0.26117238: switch between the two cosine forms
inline constexpr float PIo4 = f32(0x3f490fdb);    // 0.7853982
inline constexpr float PIo2 = f32(0x3fc90fdb);    // 1.5707964
inline constexpr float PI3o4 = f32(0x4016cbe4);   // 2.3561945
inline constexpr float PI = f32(0x40490fdb);      // 3.1415927
inline constexpr float PI2 = f32(0x40c90fdb);     // 6.2831855
inline constexpr float one = f32(0x3f800000);     // 1
inline constexpr float negone = f32(0xbf800000);  // -1
inline constexpr float half = f32(0x3f000000);    // 0.5

inline constexpr float S0 = f32(0xbe2aaaab);  // -0.16666667  -1/3!
inline constexpr float S1 = f32(0x3c088889);  //  0.008333334  1/5!
inline constexpr float S2 = f32(0xb9500d01);  // -0.0001984127 -1/7!
inline constexpr float C0 = f32(0x3d2aaaab);  //  0.041666668  1/4!
inline constexpr float C1 = f32(0xbab60b61);  // -0.0013888889 -1/6!
inline constexpr float C2 = f32(0x37d00d01);  //  2.4801588e-05 1/8!

// S(z) = z·(S0 + z·(S1 + z·S2)) for z = a·a: sin a = S(z)·a + a.
inline float sin_kernel(float z) noexcept {
    float u = z * S2;
    u = u + S1;
    u = z * u;
    u = u + S0;
    u = z * u;
    return u;
}

// C(z) = (z·z)·(C0 + z·(C1 + z·C2)) for z = a·a: cos a = 1 - z/2 + C(z).
inline float cos_kernel(float z) noexcept {
    const float zz = z * z;
    float v = z * C2;
    v = v + C1;
    v = v * z;
    v = v + C0;
    return zz * v;
}

// 1 - hz + c from hz = a·a/2 and c = C(a·a). Once hz reaches cos_form_switch (above 1/4),
// hz - 1/2 is exact and c is taken from it at the finer scale of values below 1/4;
// only the last subtraction rounds at the scale of the result.
inline float cos_reconstruct(float hz, float c) noexcept {
    if (hz >= cos_form_switch) return half - ((hz - half) - c);
    return one - (hz - c);
}

// sin a and cos a for a in [-π/4, π/4], built from the three pieces above.
inline float sine(float a) noexcept { return (sin_kernel(a * a) * a) + a; }

inline float cosine(float a) noexcept {
    float z = a * a;
    const float c = cos_kernel(z);
    z = z * half;
    return cos_reconstruct(z, c);
}

}  // namespace detmath::detail
