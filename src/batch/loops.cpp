// SPDX-License-Identifier: MIT
// The kernels of a build without Highway: every array function is a loop over its
// scalar function, so it has the scalar bits by construction. With Highway, the loops
// of the correctly rounded functions that have no vector kernel (cr_kernels.hpp).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"

namespace detmath::batch::detail {

#define DETMATH_BATCH_CR_LOOP_F_F(NAME, SCALAR) \
    void k_cr_##NAME(const float* x, float* out, std::size_t n) noexcept { loop1(SCALAR, x, out, n); }
#define DETMATH_BATCH_CR_LOOP_F_FF(NAME, SCALAR) \
    void k_cr_##NAME(const float* x, const float* y, float* out, std::size_t n) noexcept { loop2(SCALAR, x, y, out, n); }
// loop2 deduces the two element types separately, so the int array e needs no loop of its own.
#define DETMATH_BATCH_CR_LOOP_F_FI(NAME, SCALAR) \
    void k_cr_##NAME(const float* x, const int* e, float* out, std::size_t n) noexcept { loop2(SCALAR, x, e, out, n); }
#define DETMATH_BATCH_CR_LOOP_I_F(NAME, SCALAR) \
    void k_cr_##NAME(const float* x, int* out, std::size_t n) noexcept { loop_int(SCALAR, x, out, n); }
#define DETMATH_BATCH_CR_LOOP_F_FFF(NAME, SCALAR)                                                          \
    void k_cr_##NAME(const float* x, const float* y, const float* z, float* out, std::size_t n) noexcept { \
        loop3(SCALAR, x, y, z, out, n);                                                                    \
    }
// The type of the second output is deduced from iout, so SCALAR must take an int* as its last
// argument.
#define DETMATH_BATCH_CR_LOOP_F_FIP(NAME, SCALAR)                                          \
    void k_cr_##NAME(const float* x, float* out, int* iout, std::size_t n) noexcept {      \
        loop1_out2(SCALAR, x, out, iout, n);                                               \
    }
#define DETMATH_BATCH_CR_LOOP_F_FFIP(NAME, SCALAR)                                                  \
    void k_cr_##NAME(const float* x, const float* y, float* out, int* quo, std::size_t n) noexcept { \
        loop2_out2(SCALAR, x, y, out, quo, n);                                                      \
    }
// Same loop as for F_FIP, with the second output deduced as float from iptr.
#define DETMATH_BATCH_CR_LOOP_F_FP(NAME, SCALAR)                                        \
    void k_cr_##NAME(const float* x, float* out, float* iptr, std::size_t n) noexcept { \
        loop1_out2(SCALAR, x, out, iptr, n);                                            \
    }
#define DETMATH_BATCH_CR_LOOP_V_FPP(NAME, SCALAR) \
    void k_cr_##NAME(const float* x, float* s, float* c, std::size_t n) noexcept { loop_pair(SCALAR, x, s, c, n); }
// LOOP_IF_0: no vector kernel (or no Highway), so the loop; LOOP_IF_1: nothing here.
#define DETMATH_BATCH_CR_LOOP_IF_0(KIND, NAME, SCALAR) DETMATH_BATCH_CR_LOOP_##KIND(NAME, SCALAR)
// An empty expansion is needed because the vector kernel already defines k_cr_NAME; a loop here as
// well would define it twice.
#define DETMATH_BATCH_CR_LOOP_IF_1(KIND, NAME, SCALAR)
#if DETMATH_HAVE_HWY
// DETMATH_BATCH_CR_HAS_VECTOR(NAME) must expand to 0 or 1 before it is joined to the prefix, hence
// the CAT macro: ## written here would paste the unexpanded name. With 0 and KIND F_F the chain
// runs through LOOP_IF_0 to DETMATH_BATCH_CR_LOOP_F_F, which defines the kernel.
#define DETMATH_BATCH_CR_LOOP(KIND, NAME, SCALAR) \
    DETMATH_BATCH_CR_CAT(DETMATH_BATCH_CR_LOOP_IF_, DETMATH_BATCH_CR_HAS_VECTOR(NAME))(KIND, NAME, SCALAR)
#else
#define DETMATH_BATCH_CR_LOOP(KIND, NAME, SCALAR) DETMATH_BATCH_CR_LOOP_IF_0(KIND, NAME, SCALAR)
#endif
// kernels.hpp used these same macro names to declare the kernels; here the same list defines them.
// The first argument is the suffix that picks the loop macro, and CNAME is not needed.
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_F, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FF, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FI, NAME, SCALAR)
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(I_F, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FFF, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FIP, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FFIP, NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(F_FP, NAME, SCALAR)
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_LOOP(V_FPP, NAME, SCALAR)
#include "batch/functions.def"

}  // namespace detmath::batch::detail

#if !DETMATH_HAVE_HWY

namespace detmath::batch::detail {

// No choice by HAS_VECTOR is needed from here on, since this whole block is compiled only without
// Highway.
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) \
    void k_##NAME(const float* x, float* out, std::size_t n) noexcept { loop1(SCALAR, x, out, n); }
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                                         \
    void k_##NAME(const float* x, const float* y, float* out, std::size_t n) noexcept { \
        loop2(SCALAR, x, y, out, n);                                                    \
    }
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                                       \
    void k_##NAME(const float* x, const int* e, float* out, std::size_t n) noexcept { \
        loop2(SCALAR, x, e, out, n);                                                  \
    }
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) \
    void k_##NAME(const float* x, int* out, std::size_t n) noexcept { loop_int(SCALAR, x, out, n); }
#include "batch/functions.def"

// complex input does not fit loop1, which reads floats, hence a loop of its own.
void k_cabs(const complex* z, float* out, std::size_t n) noexcept { loop_cabs(z, out, n); }
void k_lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept { loop_lgamma_r(x, out, sign, n); }
// One order serves the whole array; the _orders forms below take one per element.
void k_jn(int order, const float* x, float* out, std::size_t n) noexcept { loop_order(detmath::jn, order, x, out, n); }
void k_yn(int order, const float* x, float* out, std::size_t n) noexcept { loop_order(detmath::yn, order, x, out, n); }
// The orders go first because loop2 passes its arrays in the scalar function's argument order:
// orders {0, 2} with x {1, 3} give jn(0, 1) and jn(2, 3). Swapped arrays could still compile
// through implicit conversions, with x truncated to an integer.
void k_jn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept {
    loop2(detmath::jn, order, x, out, n);
}
void k_yn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept {
    loop2(detmath::yn, order, x, out, n);
}

const char* k_target_name() noexcept { return "scalar"; }
// With cap 0 nothing is written, so out is not touched; any larger cap still yields one entry.
std::size_t k_targets(Target* out, std::size_t cap) noexcept {
    if (cap == 0) return 0;
    out[0] = Target{0, "scalar"};
    return 1;
}
// There is only one target, so every id, 0 included, leaves the scalar loops in use.
void k_select(std::int64_t) noexcept {}
std::size_t k_lanes() noexcept { return 1; }

}  // namespace detmath::batch::detail

#endif
