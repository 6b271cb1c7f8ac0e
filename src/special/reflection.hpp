// SPDX-License-Identifier: MIT
// The pieces of the reflection formula Γ(x)·Γ(1 - x) = π/sin(πx) shared by gamma and
// lgamma for negative x: the sign of Γ(x) and |sin(πx)|.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath::detail {

inline constexpr double pi = f64(0x400921fb54442d18);  // 3.141592653589793

// Whether Γ(x) < 0 for a negative non-integral x: ceil(x) is even.
inline bool gamma_negative(float x) noexcept {
    const float y = 0.5f * detmath::ceil(x);
    return detmath::ceil(y) == y;
}

// |sin(πx)| for a non-integral x, as sin(πz) with z the distance from x to the nearest
// integer (halves upward), z <= 1/2 folded at 1/4 to keep the argument below π/4.
inline float sin_pi_abs(float x) noexcept {
    const float z = fabs(x - detmath::floor(x + 0.5f));
    if (z < 0.25f) return detmath::my_sin(static_cast<float>(pi * static_cast<double>(z)));
    return detmath::cos(static_cast<float>(pi * (0.5 - static_cast<double>(z))));
}

}  // namespace detmath::detail
