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

namespace {

using any_fn = void (*)();

// The pointer types of each kind, scalar (s_) and array (b_), to pick the overload.
using s_f_f = float (*)(float) noexcept;
using s_f_ff = float (*)(float, float) noexcept;
using s_f_fi = float (*)(float, int) noexcept;
using s_i_f = int (*)(float) noexcept;
using s_f_if = float (*)(int, float) noexcept;
using s_f_c = float (*)(detmath::complex) noexcept;
using s_f_cp = float (*)(const detmath::complex*) noexcept;
using s_f_fip = float (*)(float, int*) noexcept;
using s_f_fs = s_f_f;
using s_f_fff = float (*)(float, float, float) noexcept;
using s_f_ffip = float (*)(float, float, int*) noexcept;
using s_f_fp = float (*)(float, float*) noexcept;
using s_v_fpp = void (*)(float, float*, float*) noexcept;
using b_f_f = void (*)(const float*, float*, std::size_t) noexcept;
using b_f_ff = void (*)(const float*, const float*, float*, std::size_t) noexcept;
using b_f_fi = void (*)(const float*, const int*, float*, std::size_t) noexcept;
using b_i_f = void (*)(const float*, int*, std::size_t) noexcept;
using b_f_fff = void (*)(const float*, const float*, const float*, float*, std::size_t) noexcept;
using b_f_fip = void (*)(const float*, float*, int*, std::size_t) noexcept;
using b_f_ffip = void (*)(const float*, const float*, float*, int*, std::size_t) noexcept;
using b_f_fp = void (*)(const float*, float*, float*, std::size_t) noexcept;
using b_v_fpp = b_f_fp;

template <class F>
any_fn erase(F f) {
    return reinterpret_cast<any_fn>(f);
}

const any_fn every[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<s_##KIND>(&detmath::CXX)),
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<s_##KIND>(&detmath::cr::CXX)),
#include "core/registry.def"
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) erase(static_cast<b_f_f>(&detmath::batch::NAME)),
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) erase(static_cast<b_f_ff>(&detmath::batch::NAME)),
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) erase(static_cast<b_f_fi>(&detmath::batch::NAME)),
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) erase(static_cast<b_i_f>(&detmath::batch::NAME)),
#include "batch/functions.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) erase(static_cast<b_##KIND>(&detmath::batch::cr::CXX)),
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
