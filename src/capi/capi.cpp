// SPDX-License-Identifier: MIT
// The C interface: every public function under C linkage and the detmath_ prefix,
// each a direct call of the C++ function, so both give the same bits. The definitions
// are generated from the registry; the static_asserts before them hold the declarations
// in both public headers to the registry's signatures, so neither header can drift.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/detmath.h"

#include <cstddef>
#include <type_traits>

#include "core/kinds.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace {

static_assert(sizeof(detmath_complex) == sizeof(detmath::complex) &&
              offsetof(detmath_complex, x) == offsetof(detmath::complex, x) &&
              offsetof(detmath_complex, y) == offsetof(detmath::complex, y));

detmath::complex to_cpp(detmath_complex z) noexcept { return {z.x, z.y}; }

// The C++ and the C type of a function of each kind of the registry (core/kinds.hpp).
using cxx = detmath::kinds::Scalar<>;
using c = detmath::kinds::Scalar<detmath_complex>;

#define DETMATH_FUNCTION(NAME, CXX, KIND, ...)                                                       \
    static_assert(std::is_same_v<decltype(&detmath::CXX), cxx::KIND>,                              \
                  "math.hpp declares detmath::" #CXX " with another signature than the registry's"); \
    static_assert(std::is_same_v<decltype(&detmath_##NAME), c::KIND>,                             \
                  "detmath.h declares detmath_" #NAME " with another signature than the registry's");
#include "core/registry.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                                                            \
    static_assert(std::is_same_v<decltype(&detmath::cr::CXX), cxx::KIND>,                                  \
                  "cr.hpp declares detmath::cr::" #CXX " with another signature than the registry's");      \
    static_assert(std::is_same_v<decltype(&detmath_cr_##NAME), c::KIND>,                                  \
                  "detmath.h declares detmath_cr_" #NAME " with another signature than the registry's");
#include "core/registry.def"

}  // namespace

// The call of the C++ function for each kind: the arguments as they are, a complex
// converted to the C++ record.
#define DETMATH_CALL_f_f(CXX) (float x) noexcept { return detmath::CXX(x); }
#define DETMATH_CALL_f_ff(CXX) (float x, float y) noexcept { return detmath::CXX(x, y); }
#define DETMATH_CALL_f_fi(CXX) (float x, int n) noexcept { return detmath::CXX(x, n); }
#define DETMATH_CALL_i_f(CXX) (float x) noexcept { return detmath::CXX(x); }
#define DETMATH_CALL_f_if(CXX) (int n, float x) noexcept { return detmath::CXX(n, x); }
#define DETMATH_CALL_f_c(CXX) (detmath_complex z) noexcept { return detmath::CXX(to_cpp(z)); }
#define DETMATH_CALL_f_cp(CXX)                          \
    (const detmath_complex* z) noexcept {               \
        const detmath::complex c = to_cpp(*z);          \
        return detmath::CXX(&c);                        \
    }
#define DETMATH_CALL_f_fip(CXX) (float x, int* p) noexcept { return detmath::CXX(x, p); }
#define DETMATH_CALL_f_fs(CXX) DETMATH_CALL_f_f(CXX)
#define DETMATH_CALL_f_fff(CXX) (float x, float y, float z) noexcept { return detmath::CXX(x, y, z); }
#define DETMATH_CALL_f_ffip(CXX) (float x, float y, int* p) noexcept { return detmath::CXX(x, y, p); }
#define DETMATH_CALL_f_fp(CXX) (float x, float* p) noexcept { return detmath::CXX(x, p); }
#define DETMATH_CALL_v_fpp(CXX) (float x, float* p, float* q) noexcept { detmath::CXX(x, p, q); }
#define DETMATH_RESULT_f_f float
#define DETMATH_RESULT_f_ff float
#define DETMATH_RESULT_f_fi float
#define DETMATH_RESULT_i_f int
#define DETMATH_RESULT_f_if float
#define DETMATH_RESULT_f_c float
#define DETMATH_RESULT_f_cp float
#define DETMATH_RESULT_f_fip float
#define DETMATH_RESULT_f_fs float
#define DETMATH_RESULT_f_fff float
#define DETMATH_RESULT_f_ffip float
#define DETMATH_RESULT_f_fp float
#define DETMATH_RESULT_v_fpp void

extern "C" {

#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) DETMATH_RESULT_##KIND detmath_##NAME DETMATH_CALL_##KIND(CXX)
#include "core/registry.def"

int detmath_signgam(void) noexcept { return detmath::signgam; }

// The correctly rounded family, detmath_cr_NAME, from the registry's lines of its own.
#define DETMATH_FUNCTION(...)
// DETMATH_API here as well: the declarations in detmath.h carry none, and a shared build
// hides what is not marked.
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) \
    DETMATH_API DETMATH_RESULT_##KIND detmath_cr_##NAME DETMATH_CALL_##KIND(cr::CXX)
#include "core/registry.def"

}  // extern "C"
