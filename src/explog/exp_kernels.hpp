// SPDX-License-Identifier: MIT
// The exponential's reduction and its two kernels, exp_D(x, c) = e^(x + c) and
// exp_E(x, c) = e^(x + c) - 1 - x, inline so that pow, gamma, expm1 and cosh pay no
// call for them.
//
// Reduction (my_exp, exp_D, expm1): x = k·ln2 + r with k the nearest integer to x/ln2
// (halves away from zero), r carried as hi - lo with hi = x - k·ln2hi exact.
//
// exp_D: c = r - r²·(p1 + p2·r²) ≈ r - (r·coth(r/2) - 2), so e^r = 1 + r + r·c/(2 - c),
// scaled by 2^k with scalb (overflow to +inf, gradual underflow). The quotient is
// rounded once from double precision and combined in single precision.
//
// exp_E, for |x| <= about 0.35: with z = x², p = z·(ep1 + ep2·z) and q = z·(eq1 + eq2·z)
// form a rational approximation of x·coth(x/2) - 2; e^x - 1 - x is then x²/2 plus a
// correction arranged so that its large terms cancel exactly, and the first-order
// effect of c, c·(1 + x + ...), is folded in. The relative error of x + exp_E(x, c) is
// about 2e-8.
#pragma once

#include "explog/ln2.hpp"
#include "explog/scale.hpp"
#include "ieee/support.hpp"
#include "core/mathimpl.hpp"

namespace detmath::detail {

inline constexpr float exp_p1 = f32(0x3e2aaaab);  //  0.16666667
inline constexpr float exp_p2 = f32(0xbb360b61);  // -0.0027777778
inline constexpr float lnhuge = f32(0x44330159);  //  716.02106: above it e^x is +inf without reduction
inline constexpr float lntiny = f32(0xc43bd7c7);  // -751.3715: below it e^x is +0

// x = k·ln2 + (hi - lo), k the nearest integer to x/ln2, halves away from zero.
struct Ln2Reduced {
    int k;
    float hi;  // x - k·ln2hi, exact
    float lo;  // k·ln2lo
};

inline Ln2Reduced reduce_ln2(float x) noexcept {
    const int k = static_cast<int>(invln2 * x + copysign(0.5f, x));
    return {k, x - static_cast<float>(k) * ln2hi, static_cast<float>(k) * ln2lo};
}

// c = r - r²·(p1 + p2·r²) for r = x, the core of e^r = 1 + r + r·c/(2 - c).
inline float exp_core(float x) noexcept {
    const float z = x * x;
    return x - (z * exp_p2 + exp_p1) * z;
}

// e^(x + c), c a small correction to x.
inline float exp_D(float x, float c) noexcept {
    if (x != x) return x;  // NaN
    if (x > lnhuge) return finite(x) ? scalb(1.0f, 5000) : x;
    if (x < lntiny) return 0.0f;

    Ln2Reduced r = reduce_ln2(x);  // k from x alone
    r.lo = r.lo - c;               // hi - lo = (x + c) - k·ln2
    x = r.hi - r.lo;
    c = exp_core(x);
    c = static_cast<float>(static_cast<double>(x * c) / (2.0 - static_cast<double>(c)));
    return scalb_normal(1.0f + (r.hi - (r.lo - c)), r.k);
}

inline constexpr float exp_E_p1 = f32(0x3c6387fc);     // 0.013887402
inline constexpr float exp_E_p2 = f32(0x380a98bf);     // 3.304402e-05
inline constexpr float exp_E_q1 = f32(0x3de38caa);     // 0.11110814
inline constexpr float exp_E_q2 = f32(0x3a81fe26);     // 0.0009917661
inline constexpr float exp_E_small = f32(0x1fec1e4a);  // 1e-19: at or below it x²/2 is lost below x

// e^(x + c) - 1 - x for |x| <= about 0.35, c a small correction to x.
inline float exp_E(float x, float c) noexcept {
    constexpr float one = f32(0x3f800000);   // 1
    constexpr float half = f32(0x3f000000);  // 0.5
    // Tiny (or NaN) x: the answer is ±0 whatever c is.
    if (!(copysign(x, one) > exp_E_small)) return copysign(0.0f, x);

    const float z = x * x;
    float p = z * (z * exp_E_p2 + exp_E_p1);
    const float q = z * (z * exp_E_q2 + exp_E_q1);
    const float xp = x * p;
    const float xh = x * half;
    const float w = xh - (q - xp);
    p = p + p;
    c = c + x * ((xh * w - (q - (p + xp))) / (one - w) + c);
    return z * half + c;
}

}  // namespace detmath::detail
