// SPDX-License-Identifier: MIT
// The public array entry points: each guards the floating-point environment once per
// call and hands the arrays to its kernel (kernels.hpp).
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"
#include "detmath/batch.hpp"

namespace detmath::batch {

// The registry include after these macros expands them, one definition per matching line. NAME is
// both the public name and the kernel's suffix, so NAME = j0 defines j0(x, out, n), which calls
// detail::k_j0. CNAME and SCALAR take part in the registry's call but are not used here.
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR)                                \
    void NAME(const float* x, float* out, std::size_t n) noexcept {          \
        const detail::fp_guard fp;                           \
        detail::k_##NAME(x, out, n);                                          \
    }
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                                       \
    void NAME(const float* x, const float* y, float* out, std::size_t n) noexcept {  \
        const detail::fp_guard fp;                                   \
        detail::k_##NAME(x, y, out, n);                                               \
    }
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                                     \
    void NAME(const float* x, const int* e, float* out, std::size_t n) noexcept {  \
        const detail::fp_guard fp;                                 \
        detail::k_##NAME(x, e, out, n);                                             \
    }
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR)                       \
    void NAME(const float* x, int* out, std::size_t n) noexcept {   \
        const detail::fp_guard fp;                  \
        detail::k_##NAME(x, out, n);                                 \
    }
#include "batch/functions.def"

// The correctly rounded family: defined by qualified name, so that a registry line
// without its declaration in batch.hpp stops the build.
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR)                             \
    void cr::NAME(const float* x, float* out, std::size_t n) noexcept {       \
        const detail::fp_guard fp;                                            \
        detail::k_cr_##NAME(x, out, n);                                       \
    }
// The k_cr_ prefix keeps this kernel apart from the k_ kernel of a plain function with the same
// NAME.
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR)                                      \
    void cr::NAME(const float* x, const float* y, float* out, std::size_t n) noexcept { \
        const detail::fp_guard fp;                                                      \
        detail::k_cr_##NAME(x, y, out, n);                                              \
    }
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR)                                    \
    void cr::NAME(const float* x, const int* e, float* out, std::size_t n) noexcept { \
        const detail::fp_guard fp;                                                    \
        detail::k_cr_##NAME(x, e, out, n);                                            \
    }
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, int* out, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, out, n);                      \
    }
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, const float* y, const float* z, float* out, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, y, z, out, n);                      \
    }
// One n is the only length passed, and it serves the float and the int output alike.
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, float* out, int* iout, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, out, iout, n);                      \
    }
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, const float* y, float* out, int* quo, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, y, out, quo, n);                      \
    }
// out and iptr have the same type, so swapping them here would still compile; the kernel takes out
// first.
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, float* out, float* iptr, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, out, iptr, n);                      \
    }
// There is no out array: both results leave through s and c, in that order.
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR) \
    void cr::NAME(const float* x, float* s, float* c, std::size_t n) noexcept { \
        const detail::fp_guard fp;                          \
        detail::k_cr_##NAME(x, s, c, n);                      \
    }
#include "batch/functions.def"

// Written by hand because none of the macros above takes complex input.
void cabs(const complex* z, float* out, std::size_t n) noexcept {
    // The guard must be a named local: an unnamed temporary would be destroyed at the end of its
    // own statement, before the kernel runs.
    const detail::fp_guard fp;
    detail::k_cabs(z, out, n);
}
void z_abs(const complex* z, float* out, std::size_t n) noexcept {
    const detail::fp_guard fp;
    // Calling the kernel directly, not cabs above, avoids a second guard.
    detail::k_cabs(z, out, n);  // z_abs(&z) is cabs(z)
}
void lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept {
    const detail::fp_guard fp;
    detail::k_lgamma_r(x, out, sign, n);
}
// One order serves the whole array. Negative orders are allowed: for order -3 and x = 2 the kernel
// works with n = 3 and -2, takes J_3(2) from the downward recurrence and negates it.
void jn(int order, const float* x, float* out, std::size_t n) noexcept {
    const detail::fp_guard fp;
    detail::k_jn(order, x, out, n);
}
// One order per element. Neighbours share a vector's loop: with orders 2 and 50 at x = 60 the
// upward loop runs i = 1 to 49, though the first lane needs only i = 1. Similar orders side by
// side therefore cost less.
void jn(const int* order, const float* x, float* out, std::size_t n) noexcept {
    const detail::fp_guard fp;
    detail::k_jn_orders(order, x, out, n);
}
// Starts from Y_0 and Y_1 and recurs upward: for order 3 and x = 1, i = 1 gives Y_2 = 2·Y_1 - Y_0
// and i = 2 gives Y_3 = 4·Y_2 - Y_1.
void yn(int order, const float* x, float* out, std::size_t n) noexcept {
    const detail::fp_guard fp;
    detail::k_yn(order, x, out, n);
}
// A lane that overflows keeps its infinity while the others go on to their own orders.
void yn(const int* order, const float* x, float* out, std::size_t n) noexcept {
    const detail::fp_guard fp;
    detail::k_yn_orders(order, x, out, n);
}

// Takes no guard, since it handles no arrays and only passes on the kernel layer's string pointer.
const char* target_name() noexcept { return detail::k_target_name(); }

}  // namespace detmath::batch
