// SPDX-License-Identifier: MIT
// Links every C++ function of the registry against the installed library: the scalar
// functions of both families and their array forms (the pointer forms; the span forms
// are inline). A function that the library does not export (a declaration without
// DETMATH_API in a shared build) is an undefined reference here, so this program does
// not link.
#include <cstddef>
#include <cstdio>

#include <detmath/batch.hpp>
#include <detmath/cr.hpp>
#include <detmath/math.hpp>

#include "core/kinds.hpp"

namespace {

using any_fn = void (*)();

// The pointer types of each kind, scalar and array, to pick the overload.
using s = detmath::kinds::Scalar<>;
using b = detmath::kinds::Array;

template <class F>
any_fn erase(F f) {
    return reinterpret_cast<any_fn>(f);
}

const any_fn every[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<s::KIND>(&detmath::CXX)),
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<s::KIND>(&detmath::cr::CXX)),
#include "core/registry.def"
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) erase(static_cast<b::f_f>(&detmath::batch::NAME)),
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) erase(static_cast<b::f_ff>(&detmath::batch::NAME)),
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) erase(static_cast<b::f_fi>(&detmath::batch::NAME)),
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) erase(static_cast<b::i_f>(&detmath::batch::NAME)),
#include "batch/functions.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<b::KIND>(&detmath::batch::cr::CXX)),
#include "core/registry.def"
    erase(static_cast<void (*)(const detmath::complex*, float*, std::size_t) noexcept>(&detmath::batch::cabs)),
    erase(static_cast<void (*)(const detmath::complex*, float*, std::size_t) noexcept>(&detmath::batch::z_abs)),
    erase(static_cast<void (*)(const float*, float*, int*, std::size_t) noexcept>(&detmath::batch::lgamma_r)),
    erase(static_cast<void (*)(int, const float*, float*, std::size_t) noexcept>(&detmath::batch::jn)),
    erase(static_cast<void (*)(int, const float*, float*, std::size_t) noexcept>(&detmath::batch::yn)),
    erase(static_cast<void (*)(const int*, const float*, float*, std::size_t) noexcept>(&detmath::batch::jn)),
    erase(static_cast<void (*)(const int*, const float*, float*, std::size_t) noexcept>(&detmath::batch::yn)),
};

}  // namespace

int main() {
    for (any_fn f : every)
        if (f == nullptr) return std::puts("a function has no address"), 1;
    std::printf("linked all %zu C++ functions of the registry and their array forms\n", sizeof every / sizeof every[0]);
    return 0;
}
