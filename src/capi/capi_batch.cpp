// SPDX-License-Identifier: MIT
// The C interface of the array functions: each detmath_NAME_n is a direct call of
// detmath::batch::NAME, so both give the same bits.
#include "core/mathimpl.hpp"

#include "detmath/detmath.h"

#include <cstring>

#include "detmath/batch.hpp"

// Exports array versions of the math functions under C linkage, taking plain pointers and an
// element count. Real-valued entries are stamped out from the list in batch/functions.def, which
// is included once for the plain family and once for the correctly rounded one, and pass their
// pointers straight on. Complex entries go through a block copy first. That copy steps the source
// by the C type's size but counts bytes by the C++ type's, so the two sizes must agree; the order
// of the fields is asserted in capi.cpp.
static_assert(sizeof(detmath_complex) == sizeof(detmath::complex) &&
              alignof(detmath_complex) == alignof(detmath::complex));

namespace {

// The two complex types have the same layout but are distinct types, so the C array
// is copied into C++ records a block at a time rather than read through a cast.
template <class F>
void over_complex(F f, const detmath_complex* z, float* out, size_t n) noexcept {
    // A fixed block keeps the copy on the stack, so nothing is allocated whatever n is, and no
    // allocation can fail inside a noexcept function.
    constexpr size_t block = 256;
    detmath::complex buf[block];
    for (size_t i = 0; i < n; i += block) {
        // The last block may be short: n = 600 gives m = 256, 256 and 88. Comparing n - i cannot
        // wrap because i < n here, and n = 0 never enters the loop.
        const size_t m = n - i < block ? n - i : block;
        std::memcpy(buf, z + i, m * sizeof(detmath::complex));
        // Output advances by the same i as the input, so result k lands in out[k] across block
        // borders.
        f(buf, out + i, m);
    }
}

}  // namespace

extern "C" {

// CNAME forms the exported symbol and NAME picks the C++ function, so the two may differ; SCALAR
// goes unused in these expansions.
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) \
    void detmath_##CNAME##_n(const float* x, float* out, size_t n) noexcept { detmath::batch::NAME(x, out, n); }
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                                          \
    void detmath_##CNAME##_n(const float* x, const float* y, float* out, size_t n) noexcept { \
        detmath::batch::NAME(x, y, out, n);                                              \
    }
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                                        \
    void detmath_##CNAME##_n(const float* x, const int* e, float* out, size_t n) noexcept { \
        detmath::batch::NAME(x, e, out, n);                                            \
    }
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) \
    void detmath_##CNAME##_n(const float* x, int* out, size_t n) noexcept { detmath::batch::NAME(x, out, n); }
#include "batch/functions.def"
// The cr_ prefix keeps these symbols apart from the plain ones when both families share a CNAME.
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, float* out, size_t n) noexcept { detmath::batch::cr::NAME(x, out, n); }
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR)                                               \
    void detmath_cr_##CNAME##_n(const float* x, const float* y, float* out, size_t n) noexcept { \
        detmath::batch::cr::NAME(x, y, out, n);                                                  \
    }
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR)                                             \
    void detmath_cr_##CNAME##_n(const float* x, const int* e, float* out, size_t n) noexcept { \
        detmath::batch::cr::NAME(x, e, out, n);                                                \
    }
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, int* out, size_t n) noexcept { detmath::batch::cr::NAME(x, out, n); }
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, const float* y, const float* z, float* out, size_t n) noexcept { detmath::batch::cr::NAME(x, y, z, out, n); }
// From here some entries write two arrays; the pointer order must match the C++ function's, with
// out ahead of the second result.
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, float* out, int* iout, size_t n) noexcept { detmath::batch::cr::NAME(x, out, iout, n); }
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, const float* y, float* out, int* quo, size_t n) noexcept { detmath::batch::cr::NAME(x, y, out, quo, n); }
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, float* out, float* iptr, size_t n) noexcept { detmath::batch::cr::NAME(x, out, iptr, n); }
// There is no out here: both results go to s and c, in that order.
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR) \
    void detmath_cr_##CNAME##_n(const float* x, float* s, float* c, size_t n) noexcept { detmath::batch::cr::NAME(x, s, c, n); }
#include "batch/functions.def"

void detmath_cabs_n(const detmath_complex* z, float* out, size_t n) noexcept {
    // The lambda receives the block's length m, not the full n.
    over_complex([](const detmath::complex* c, float* o, size_t m) { detmath::batch::cabs(c, o, m); }, z, out, n);
}
void detmath_z_abs_n(const detmath_complex* z, float* out, size_t n) noexcept {
    over_complex([](const detmath::complex* c, float* o, size_t m) { detmath::batch::z_abs(c, o, m); }, z, out, n);
}
void detmath_lgamma_r_n(const float* x, float* out, int* sign, size_t n) noexcept {
    detmath::batch::lgamma_r(x, out, sign, n);
}
void detmath_jn_n(int order, const float* x, float* out, size_t n) noexcept { detmath::batch::jn(order, x, out, n); }
void detmath_yn_n(int order, const float* x, float* out, size_t n) noexcept { detmath::batch::yn(order, x, out, n); }
// C has no overloading, so the form taking an array of orders needs its own name; the pointer type
// of order selects the C++ overload.
void detmath_jn_orders_n(const int* order, const float* x, float* out, size_t n) noexcept {
    detmath::batch::jn(order, x, out, n);
}
void detmath_yn_orders_n(const int* order, const float* x, float* out, size_t n) noexcept {
    detmath::batch::yn(order, x, out, n);
}

}  // extern "C"
