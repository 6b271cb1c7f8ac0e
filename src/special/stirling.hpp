// SPDX-License-Identifier: MIT
// The correction series of Stirling's formula, shared by gamma and lgamma and by their
// array forms: ln Γ(x) = (x - 1/2)(ln x - 1) + ln √(2π) - 1/2 + S(1/x²)/x, where
// S(z) = st[0] + z·(st[1] + ... + z·st[7]) is a minimax fit of the asymptotic series
// 1/12 - z/360 + z²/1260 - ... for x >= 6.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

#include "core/horner.hpp"

namespace detmath::detail {

inline constexpr double st[8] = {
    f64(0x3fb5555555555554),  //  0.08333333333333331
    f64(0xbf66c16c16c04930),  // -0.0027777777777454812
    f64(0x3f4a01a011d1263e),  //  0.0007936507787544356
    f64(0xbf4381319b4568ea),  // -0.0005952350825666728
    f64(0x3f4b926a1305a0a9),  //  0.0008414285603466537
    f64(0xbf5f17adb97a4c74),  // -0.001897735264638792
    f64(0x3f7752889fd6dd94),  //  0.0056939446343941165
    f64(0xbf8da2bd2e84fb44),  // -0.014470556242142892
};

// S(z) evaluated in double precision, innermost product first, rounded once.
inline float stirling_series(float z) noexcept { return static_cast<float>(horner(static_cast<double>(z), st)); }

}  // namespace detmath::detail
