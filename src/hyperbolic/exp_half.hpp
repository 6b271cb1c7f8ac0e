// SPDX-License-Identifier: MIT
// e^x/2 beyond the point where e^x overflows, shared by sinh and cosh.
//
// Between lnovfl and scaled_cut, e^x is above the binary32 range but e^x/2 is not:
// the argument is reduced by 128·ln2, split so that the subtraction of the head is
// exact, and the exponential of what remains is scaled back by 2^127 with scalb,
// since e^x/2 = e^(x - 128·ln2)·2^127.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "ieee/support.hpp"

namespace detmath::detail {

inline constexpr float lnovfl = f32(0x42b17217);  // 88.72283: largest x with e^x finite
// 89.42283: the largest float at or below lnovfl + 0.7 (the sum in double), so
// x <= scaled_cut is the same test as double(x) <= double(lnovfl) + 0.7.
inline constexpr float scaled_cut = f32(0x42b2d87d);
inline constexpr float mln2hi = f32(0x42b17218);  // 88.72284 = 128·ln2hi, exact
inline constexpr float mln2lo = f32(0xb482e308);  // -2.4379574e-07: 128·ln2 - mln2hi
inline constexpr int half_exp_scale = 127;         // e^x/2 = e^(x - 128·ln2)·2^127

// e^x/2 for lnovfl <= x <= scaled_cut, given exp_of(t) = e^t for the reduced t.
template <class Exp>
inline float exp_half_scaled(float x, Exp exp_of) noexcept {
    return scalb(exp_of((x - mln2hi) - mln2lo), half_exp_scale);
}

}  // namespace detmath::detail
