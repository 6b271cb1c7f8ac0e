// SPDX-License-Identifier: MIT
// The array functions' private layer: the kernels behind the public entry points,
// the scalar functions they must agree with, and the guard of the floating-point
// environment.
//
// batch.cpp defines the public entry points; each guards the environment once and
// calls its kernel k_NAME. With Highway the kernels are in the family files beside
// this one (vector code dispatched at run time, or a loop where a function stays
// scalar); without it loops.cpp defines every kernel as a loop over the scalar
// function.
#pragma once

#include <cstddef>
#include <cstdint>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "core/fenv.hpp"
#include "core/mathimpl.hpp"

namespace detmath::batch::detail {

// Each entry point computes in the default floating-point environment for the call
// (core/fenv.hpp: switched to only where the caller's differs, and restored): vector
// lanes that the scalar path finishes may meanwhile raise exceptions the scalar
// function would not, and the default masks them all.
using fp_guard = detmath::detail::default_fp_scope;

// lgamma's array form writes no global: its elements are lgamma_r's values.
inline float lgamma_value(float x) noexcept {
    int sign;
    return detmath::lgamma_r(x, &sign);
}

#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) void k_##NAME(const float* x, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) \
    void k_##NAME(const float* x, const float* y, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) \
    void k_##NAME(const float* x, const int* e, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) void k_##NAME(const float* x, int* out, std::size_t n) noexcept;
#include "batch/functions.def"
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) void k_cr_##NAME(const float* x, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, const float* y, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, const int* e, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR) void k_cr_##NAME(const float* x, int* out, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, const float* y, const float* z, float* out, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, float* out, int* iout, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, const float* y, float* out, int* quo, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, float* out, float* iptr, std::size_t n) noexcept;
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR) \
    void k_cr_##NAME(const float* x, float* s, float* c, std::size_t n) noexcept;
#include "batch/functions.def"
void k_cabs(const complex* z, float* out, std::size_t n) noexcept;
void k_lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept;
void k_jn(int order, const float* x, float* out, std::size_t n) noexcept;
void k_jn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept;
void k_yn(int order, const float* x, float* out, std::size_t n) noexcept;
void k_yn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept;

// The instruction set the kernels run on, and the means to try each in turn (the
// verification tool and the tests): the targets that are compiled in and that the
// processor supports, best first; restricting dispatch to one of them (0: all again);
// the number of float lanes of the one in use.
const char* k_target_name() noexcept;
struct Target {
    std::int64_t id;
    const char* name;
};
std::size_t k_targets(Target* out, std::size_t cap) noexcept;  // how many were written
void k_select(std::int64_t id) noexcept;
std::size_t k_lanes() noexcept;

// Loops over a scalar function, for the functions (or builds) without vector code.
// Each element is read before its result is written, so out may equal an input.
template <class F>
inline void loop1(F f, const float* x, float* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i]);
}
template <class F, class A, class B>
inline void loop2(F f, const A* x, const B* y, float* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i], y[i]);
}
template <class F>
inline void loop_int(F f, const float* x, int* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i]);
}
inline void loop_cabs(const complex* z, float* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = detmath::cabs(z[i]);
}
inline void loop_lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        int s;
        const float v = detmath::lgamma_r(x[i], &s);  // x[i] is read before out[i] is written
        out[i] = v;
        sign[i] = s;
    }
}
template <class F, class A, class B, class C>
inline void loop3(F f, const A* x, const B* y, const C* z, float* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i], y[i], z[i]);
}
// A result and a second output through a pointer (frexp, lgamma_r, modf): both are
// computed into locals before either array is written, so either output may be x.
template <class F, class S>
inline void loop1_out2(F f, const float* x, float* out, S* out2, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        S second;
        const float v = f(x[i], &second);
        out[i] = v;
        out2[i] = second;
    }
}
template <class F, class S>
inline void loop2_out2(F f, const float* x, const float* y, float* out, S* out2, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        S second;
        const float v = f(x[i], y[i], &second);
        out[i] = v;
        out2[i] = second;
    }
}
// Two results through pointers (sincos), again through locals.
template <class F>
inline void loop_pair(F f, const float* x, float* s, float* c, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        float a, b;
        f(x[i], &a, &b);
        s[i] = a;
        c[i] = b;
    }
}
template <class F>
inline void loop_order(F f, int order, const float* x, float* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = f(order, x[i]);
}

}  // namespace detmath::batch::detail
