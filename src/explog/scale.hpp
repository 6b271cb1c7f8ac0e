// SPDX-License-Identifier: MIT
// scalb for the exponential and logarithm kernels, with the common case first.
//
// A normal x whose product by 2^n is normal too is scaled by adding n to its exponent
// field: exactly what scalb does in that case, without its tests for zeros,
// subnormals, infinities and out-of-range n. Every other case is scalb's.
#pragma once

#include <cstdint>

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "ieee/support.hpp"

namespace detmath::detail {

inline float scalb_normal(float x, int n) noexcept {
    const std::uint32_t b = bits(x);
    const int e = static_cast<int>((b >> 23) & 0xffu);  // the exponent field
    // 1 <= e <= 254 and 1 <= e + n <= 254, written so that no sum can overflow.
    if (e >= 1 && e <= 254 && n >= 1 - e && n <= 254 - e)
        return f32(b + (static_cast<std::uint32_t>(n) << 23));
    return scalb(x, n);
}

}  // namespace detmath::detail
