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

#if defined(__GNUC__)
// The two evaluations side by side in the lanes of 2-wide binary64 vectors (sin in lane
// 0, cos in lane 1), each lane the very operations of sin_cos_fast_pair: IEEE operations
// round lane by lane as they do one at a time, so the bits are the same, at half the
// count of operations.
using Lanes = double __attribute__((vector_size(16)));
using Lanes32 = float __attribute__((vector_size(8)));

inline cr_detail::SinCosFast fast_pair(double xd, bool& both) noexcept {
    using namespace cr_detail;
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    constexpr double a1 = detail::f64(0x3fb921fb54442431);
    constexpr double a3 = detail::f64(0xbf24abbce3f71459);
    constexpr double a5 = detail::f64(0x3e7466337b18298b);
    constexpr double b2 = detail::f64(0xbf73bd3cc75963b0);
    constexpr double b4 = detail::f64(0x3ed03ba5aa138f7d);
    const double z = xd * inv_pi_32;
    const double kd = z + shift;
    const double t = z - (kd - shift);
    const unsigned j = static_cast<unsigned>(detail::bits(kd));
    const double C = sin_table[(j + 16) & 63];
    const Lanes S2 = {sin_table[j & 63], C}, C2 = {C, sin_table[(j + 32) & 63]};
    const double t2 = t * t;
    const double pb = b2 + b4 * t2, pa = a3 + a5 * t2;
    const Lanes ct = C2 * t;
    const Lanes w = (S2 * t2) * pb, v = ct * a1 + (ct * t2) * pa;
    const Lanes y = (S2 + w) + v;
    const Lanes32 lo = __builtin_convertvector(y - sin_fast_bound, Lanes32);
    const Lanes32 hi = __builtin_convertvector(y + sin_fast_bound, Lanes32);
    both = (lo[0] == hi[0]) & (lo[1] == hi[1]);
    return {y[0], y[1]};
}
#endif

Pair sin_and_cos(float x) noexcept {
    if ((detail::bits(x) & 0x7fffffff) - 1 < 0x447fffff) [[likely]] {  // 0 < |x| < 2^10
#if defined(__GNUC__)
        bool both;
        const cr_detail::SinCosFast y = fast_pair(static_cast<double>(x), both);
        if (both) [[likely]] return {static_cast<float>(y.s), static_cast<float>(y.c)};
#else
        const cr_detail::SinCosFast y = cr_detail::sin_cos_fast_pair(static_cast<double>(x));
#endif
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
