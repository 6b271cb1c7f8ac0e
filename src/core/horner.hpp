// SPDX-License-Identifier: MIT
// Horner's form of a polynomial, c[0] + x·(c[1] + x·(... + x·c[N-1])), evaluated from
// the innermost product outwards with one rounding per operation: v = c[N-1], then
// v = c[i] + x·v for i = N-2 down to 0, in binary32 (float coefficients) or binary64
// (double coefficients, the steps that the scalar code writes in double). The coefficient
// tables live in their family's headers and are read by the scalar functions through
// horner() and by the array kernels through v_horner() (src/batch/driver-inl.h), which
// performs the same operations in the same order in every lane.
#pragma once

#include <cstddef>

#include "core/mathimpl.hpp"

namespace detmath::detail {

template <class T, std::size_t N>
constexpr T horner(T x, const T (&c)[N]) noexcept {
    static_assert(N >= 1);
    T v = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) v = c[i] + x * v;
    return v;
}

}  // namespace detmath::detail
