// SPDX-License-Identifier: MIT
// The library's private header: the build guards and the head/tail record. The
// kernels that several function families share are inline in their family's headers:
// exp_D and exp_E in explog/exp_kernels.hpp, log_D and log_L in explog/log_kernels.hpp.
#pragma once

#include <cfloat>

// Every result is fixed to the bit by the order and precision of its operations.
// Anything that lets the compiler reorder, fuse or widen them breaks that.
#if defined(__FAST_MATH__)
#error "detmath must not be compiled with -ffast-math: it reorders and fuses operations, so results would no longer be bit-exact"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "detmath needs FLT_EVAL_METHOD == 0: every binary32 operation must round to binary32 (use SSE2 rather than x87 arithmetic)"
#endif
// The build also passes -ffp-contract=off; these pragmas keep the compiler from fusing
// a*b+c into one rounding even when the sources are compiled by another build. They
// hold for everything after them in the translation unit, so this header comes first in
// every library source, and the private headers with code include it themselves.
// GCC contracts by default wherever the CPU has a fused multiply-add (aarch64, ppc64,
// s390x, riscv64) and ignores `#pragma STDC FP_CONTRACT OFF`; its optimize pragma is
// what it honours.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#elif defined(_MSC_VER)
#if defined(_M_FP_FAST)
#error "detmath must not be compiled with /fp:fast: it reorders and fuses operations, so results would no longer be bit-exact"
#endif
#pragma fp_contract(off)
#endif

#include "core/bits.hpp"

// The body of every public function that computes in floating point is enclosed in
// DETMATH_GUARD_BEGIN(its float arguments) ... DETMATH_GUARD_END. Built with
// DETMATH_GUARD_EACH_CALL (the CMake option of that name), the call then computes in the
// default floating-point environment whatever the caller's: the control word is read,
// and switched and restored only where it differs. The body runs as a lambda whose
// arguments and result pass through barriers, so that no operation is scheduled before
// the switch or after the restore. Otherwise the two macros are empty. Off by default:
// the read costs about 5 ns a call (bench/bench_fenv.cpp), as much as the fastest
// functions take; callers guard a whole section with fp_environment_guard instead.
#if defined(DETMATH_GUARD_EACH_CALL)
#include "core/fenv.hpp"
#define DETMATH_GUARD_BEGIN(...)                                 \
    const ::detmath::detail::default_fp_scope detmath_call_scope; \
    ::detmath::detail::fp_barrier(__VA_ARGS__);                  \
    return ::detmath::detail::fp_barrier_result([&]() noexcept -> float {
#define DETMATH_GUARD_END \
    }());
#else
#define DETMATH_GUARD_BEGIN(...)
#define DETMATH_GUARD_END
#endif

namespace detmath::detail {

// The NaN of every domain error (sqrt(-1), log(-1), acos(2), sin(inf), inf - inf, ...):
// positive and quiet with an empty payload. The CPUs' own default NaNs differ (x86 sets
// the sign bit, ARM, RISC-V and others do not), so no domain error leaves its NaN to the
// arithmetic; it returns this one, and NaN arguments propagate as they come.
inline constexpr float domain_nan = f32(0x7fc00000);

// A value carried as a head a and a tail b (value a + b, |b| at most about half a
// unit in the last place of a). Products are not split: tails carry the rounding
// errors of sums, differences and double-precision steps only.
struct HeadTail {
    float a;
    float b;
};

}  // namespace detmath::detail
