// SPDX-License-Identifier: MIT
// sin x and cos x together, correctly rounded, from one reduction.
//
// For 0 < |x| < 2^10 the fast first evaluations of sin and cos from one reduction and one
// pair of polynomials (sin_cos_fast_pair in kernels.hpp: x·32/π rounded once, one table
// index, the polynomials of sin_cos_fast shared), each within the absolute 2^-39.9 of
// sin_cos_fast; where y - 2^-39 and y + 2^-39 round to the same binary32 value for both,
// those are the correctly rounded results, the bits of cr::sin and cr::cos (a correctly
// rounded result is unique). Otherwise (about one argument in 1500, every argument from
// 2^10 on, ±0, ±inf and NaN) the results are sin's and cos's own. The fast path is a
// leaf: the other one is a call of its own, so that no register is saved on the way.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

[[gnu::noinline]] void sin_and_cos(float x, float* s, float* c) noexcept {
    *s = cr::sin(x);
    *c = cr::cos(x);
}

}  // namespace

void sincos(float x, float* s, float* c) noexcept {
#if defined(DETMATH_GUARD_EACH_CALL)
    // As DETMATH_GUARD_BEGIN and END do for one result: the default environment for the
    // computation, the argument and both results through barriers (sin and cos guard
    // themselves).
    const detail::default_fp_scope scope;
    detail::fp_barrier(x);
#endif
    if ((detail::bits(x) & 0x7fffffff) - 1 < 0x447fffff) [[likely]] {  // 0 < |x| < 2^10
        const cr_detail::SinCosFast y = cr_detail::sin_cos_fast_pair(static_cast<double>(x));
        constexpr double e = cr_detail::sin_fast_bound;
        float slo = static_cast<float>(y.s - e), shi = static_cast<float>(y.s + e);
        float clo = static_cast<float>(y.c - e), chi = static_cast<float>(y.c + e);
#if defined(DETMATH_GUARD_EACH_CALL)
        detail::fp_barrier(slo, shi, clo, chi);
#endif
        if ((slo == shi) & (clo == chi)) [[likely]] {
            *s = slo;
            *c = clo;
            return;
        }
    }
    sin_and_cos(x, s, c);
}

}  // namespace detmath::cr
