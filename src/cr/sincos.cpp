// SPDX-License-Identifier: MIT
// sin x and cos x together, correctly rounded, from one reduction.
//
// For 0 < |x| < 2^10 the fast first evaluations of sin and cos (sin_cos_fast_pair in
// kernels.hpp: x·32/π rounded once, one table index, t and t^2 and the two inner
// polynomials shared), each the very operations of sin_cos_fast; where y - 2^-39 and
// y + 2^-39 round to the same binary32 value that is the result, as in sin and cos.
// Otherwise (about one argument in 3000 for each, every argument from 2^10 on, ±0, ±inf
// and NaN) that result is sin's or cos's own, so each output has the bits of cr::sin(x)
// and cr::cos(x).
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

struct Pair {
    float s, c;
};

Pair sin_and_cos(float x) noexcept {
    if ((detail::bits(x) & 0x7fffffff) - 1 < 0x447fffff) [[likely]] {  // 0 < |x| < 2^10
        const cr_detail::SinCosFast y = cr_detail::sin_cos_fast_pair(static_cast<double>(x));
        constexpr double e = cr_detail::sin_fast_bound;
        const float slo = static_cast<float>(y.s - e), shi = static_cast<float>(y.s + e);
        const float clo = static_cast<float>(y.c - e), chi = static_cast<float>(y.c + e);
        return {slo == shi ? slo : cr::sin(x), clo == chi ? clo : cr::cos(x)};
    }
    return {cr::sin(x), cr::cos(x)};
}

}  // namespace

void sincos(float x, float* s, float* c) noexcept {
#if defined(DETMATH_GUARD_EACH_CALL)
    // As DETMATH_GUARD_BEGIN and END do for one result: the default environment for the
    // computation, the argument and both results through barriers.
    const detail::default_fp_scope scope;
    detail::fp_barrier(x);
    Pair r = sin_and_cos(x);
    detail::fp_barrier(r.s, r.c);
#else
    const Pair r = sin_and_cos(x);
#endif
    *s = r.s;
    *c = r.c;
}

}  // namespace detmath::cr
