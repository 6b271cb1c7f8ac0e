// SPDX-License-Identifier: MIT
// Compile-time check of the C++ headers against the registry: every function of either
// family is declared in detmath/math.hpp or detmath/cr.hpp with the registry's
// signature and noexcept, and (where GCC can say so, on ELF) with DETMATH_API; every
// array form of either family is declared in detmath/batch.hpp with the signature of
// its kind and noexcept. Building this file is the test. The array forms' DETMATH_API
// cannot be asked of an overloaded name: tests/consumer/consumer_every.cpp links every
// one of them against the installed library, shared in CI.
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>

#include "core/kinds.hpp"
#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace {

// The scalar and array signatures of the registry's kinds (core/kinds.hpp).
using s = detmath::kinds::Scalar<>;
using b = detmath::kinds::Array;

#if defined(__GNUC__) && !defined(__clang__) && !defined(_WIN32) && !defined(__CYGWIN__)
#define EXPORTED(F, WHAT) static_assert(__builtin_has_attribute(F, visibility("default")), WHAT " lacks DETMATH_API");
#else
#define EXPORTED(F, WHAT)
#endif

// static_cast to the exact pointer type picks the overload of that type or fails to
// compile, so a declaration with another signature or without noexcept is an error.
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...)                      \
    [[maybe_unused]] constexpr s::KIND scalar_##NAME = &detmath::CXX; \
    EXPORTED(detmath::CXX, "detmath::" #CXX)
#include "core/registry.def"

#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                           \
    [[maybe_unused]] constexpr s::KIND cr_##NAME = &detmath::cr::CXX;     \
    EXPORTED(detmath::cr::CXX, "detmath::cr::" #CXX)
#include "core/registry.def"

#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) [[maybe_unused]] constexpr b::f_f batch_##CNAME = &detmath::batch::NAME;
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) [[maybe_unused]] constexpr b::f_ff batch_##CNAME = &detmath::batch::NAME;
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) [[maybe_unused]] constexpr b::f_fi batch_##CNAME = &detmath::batch::NAME;
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) [[maybe_unused]] constexpr b::i_f batch_##CNAME = &detmath::batch::NAME;
#include "batch/functions.def"

[[maybe_unused]] constexpr void (*batch_cabs)(const detmath::complex*, float*, std::size_t) noexcept = &detmath::batch::cabs;
[[maybe_unused]] constexpr void (*batch_z_abs)(const detmath::complex*, float*, std::size_t) noexcept = &detmath::batch::z_abs;
[[maybe_unused]] constexpr void (*batch_lgamma_r)(const float*, float*, int*, std::size_t) noexcept = &detmath::batch::lgamma_r;
[[maybe_unused]] constexpr void (*batch_jn)(int, const float*, float*, std::size_t) noexcept = &detmath::batch::jn;
[[maybe_unused]] constexpr void (*batch_jn_orders)(const int*, const float*, float*, std::size_t) noexcept = &detmath::batch::jn;
[[maybe_unused]] constexpr void (*batch_yn)(int, const float*, float*, std::size_t) noexcept = &detmath::batch::yn;
[[maybe_unused]] constexpr void (*batch_yn_orders)(const int*, const float*, float*, std::size_t) noexcept = &detmath::batch::yn;

}  // namespace

// The correctly rounded family's array forms: the pointer form of the kind's layout
// (inputs, outputs, n), noexcept, and the span form over the same
// parameters, noexcept, giving bool.
namespace crb {
using k = detmath::kinds::Array;
template <class T>
T v() noexcept;  // never defined: only named in unevaluated operands
using cf = std::span<const float>;
using ci = std::span<const int>;
using mf = std::span<float>;
using mi = std::span<int>;
#define CRB_SPANS_f_f v<cf>(), v<mf>()
#define CRB_SPANS_f_ff v<cf>(), v<cf>(), v<mf>()
#define CRB_SPANS_f_fi v<cf>(), v<ci>(), v<mf>()
#define CRB_SPANS_i_f v<cf>(), v<mi>()
#define CRB_SPANS_f_fff v<cf>(), v<cf>(), v<cf>(), v<mf>()
#define CRB_SPANS_f_fip v<cf>(), v<mf>(), v<mi>()
#define CRB_SPANS_f_ffip v<cf>(), v<cf>(), v<mf>(), v<mi>()
#define CRB_SPANS_f_fp v<cf>(), v<mf>(), v<mf>()
#define CRB_SPANS_v_fpp v<cf>(), v<mf>(), v<mf>()

#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...)                                                          \
    [[maybe_unused]] constexpr k::KIND array_##NAME = &detmath::batch::cr::CXX;                              \
    static_assert(std::is_same_v<decltype(detmath::batch::cr::CXX(CRB_SPANS_##KIND)), bool> &&            \
                      noexcept(detmath::batch::cr::CXX(CRB_SPANS_##KIND)),                                \
                  "detmath::batch::cr::" #CXX ": the span form is not bool (...) noexcept");
#include "core/registry.def"

}  // namespace crb
