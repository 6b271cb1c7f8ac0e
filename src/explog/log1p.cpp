// SPDX-License-Identifier: MIT
// log1p(x) = ln(1 + x), accurate also for small x.
//
// Reduction: 1 + x = 2^k·(1 + f) with 1 + f in [√2/2, √2); f is formed from x and
// 2^-k separately, and c keeps the rounding error of f. Approximation:
// ln(1 + f) = f - f²/2 + s·(f²/2 + log_L(s²)) with s = f/(2 + f). Reconstruction:
// k·ln2hi + (f + ...), with k·ln2lo and the first-order effect of c, c·(1 - f), added
// to the small terms. Within about one unit in the last place over the whole domain.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/log_kernels.hpp"
#include "explog/ln2.hpp"
#include "explog/scale.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float sqrt2 = detail::f32(0x3fb504f3);   // 1.4142135
constexpr float zero = detail::f32(0x00000000);    // 0
constexpr float negone = detail::f32(0xbf800000);  // -1
constexpr float one = detail::f32(0x3f800000);     // 1
constexpr float half = detail::f32(0x3f000000);    // 0.5
constexpr float small = detail::f32(0x1e3ce508);   // 1e-20: below it ln(1 + x) rounds to x

}  // namespace

float log1p(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    if (!detail::finite(x)) return x < 0.0f ? detail::domain_nan : x;  // -inf: NaN, +inf: +inf
    if (x == -1.0f) return negone / zero;                       // -inf
    if (!(x > -1.0f)) return detail::domain_nan;                // below -1
    if (detail::copysign(x, one) < small) return x;

    // (1 + x)/2^k = z + t with z = x/2^k and t = 2^-k, both exact (t may be subnormal).
    int k = detail::logb(one + x);
    float z = detail::scalb_normal(x, -k);
    float t = detail::scalb_normal(one, -k);
    if (z + t >= sqrt2) {
        k = k + 1;
        z = z * half;
        t = t * half;
    }
    t = t + negone;
    x = z + t;                       // f
    float c = (t - x) + z;           // rounding error of f
    const float s = x / (x + 2.0f);
    t = (x * x) * half;
    c = c + (static_cast<float>(k) * detail::ln2lo - c * x);
    z = c + s * (t + detail::log_L(s * s));
    x = x + (z - t);
    return static_cast<float>(k) * detail::ln2hi + x;
    DETMATH_GUARD_END
}

}  // namespace detmath
