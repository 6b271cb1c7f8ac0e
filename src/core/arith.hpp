// SPDX-License-Identifier: MIT
// Binary32 arithmetic for the evaluations written once for the scalar functions and
// their array forms: a template over an arithmetic A calls A::add, A::sub, A::mul,
// A::div on values of A::V and A::k(c) for a constant, one rounding per operation in
// the order written. ScalarArith works on float; the array kernels pass VecArith
// (src/batch/driver-inl.h), the same operations in every lane.
#pragma once

#include "core/mathimpl.hpp"

namespace detmath::detail {

struct ScalarArith {
    using V = float;
    static constexpr V k(float c) noexcept { return c; }
    static constexpr V add(V a, V b) noexcept { return a + b; }
    static constexpr V sub(V a, V b) noexcept { return a - b; }
    static constexpr V mul(V a, V b) noexcept { return a * b; }
    static constexpr V div(V a, V b) noexcept { return a / b; }
};

}  // namespace detmath::detail
