// SPDX-License-Identifier: MIT
// The signature of each kind of the registry (src/core/registry.def's KIND column) as a
// C++ function pointer type, noexcept: Scalar<>::f_ff is float (*)(float, float), and
// Array::f_ff the array form's void (*)(const float*, const float*, float*, size_t).
// Scalar<detmath_complex> gives the C interface's types. The checks that hold the
// headers to the registry (src/capi/capi.cpp, tests/signatures.cpp) and the consumer
// that links every entry point (tests/consumer/consumer_every.cpp) pick each
// declaration by these types, so that a new kind is added once, here.
#pragma once

#include <cstddef>

#include "detmath/math.hpp"

namespace detmath::kinds {

template <class Complex = detmath::complex>
struct Scalar {
    using f_f = float (*)(float) noexcept;
    using f_ff = float (*)(float, float) noexcept;
    using f_fi = float (*)(float, int) noexcept;
    using i_f = int (*)(float) noexcept;
    using f_if = float (*)(int, float) noexcept;
    using f_c = float (*)(Complex) noexcept;
    using f_cp = float (*)(const Complex*) noexcept;
    using f_fip = float (*)(float, int*) noexcept;
    using f_fs = f_f;  // writes signgam
    using f_fff = float (*)(float, float, float) noexcept;
    using f_ffip = float (*)(float, float, int*) noexcept;
    using f_fp = float (*)(float, float*) noexcept;
    using v_fpp = void (*)(float, float*, float*) noexcept;
};

// The pointer forms of the arrays: inputs in the scalar order, outputs, then n.
struct Array {
    using f_f = void (*)(const float*, float*, std::size_t) noexcept;
    using f_ff = void (*)(const float*, const float*, float*, std::size_t) noexcept;
    using f_fi = void (*)(const float*, const int*, float*, std::size_t) noexcept;
    using i_f = void (*)(const float*, int*, std::size_t) noexcept;
    using f_fff = void (*)(const float*, const float*, const float*, float*, std::size_t) noexcept;
    using f_fip = void (*)(const float*, float*, int*, std::size_t) noexcept;
    using f_ffip = void (*)(const float*, const float*, float*, int*, std::size_t) noexcept;
    using f_fp = void (*)(const float*, float*, float*, std::size_t) noexcept;
    using v_fpp = f_fp;
};

}  // namespace detmath::kinds
