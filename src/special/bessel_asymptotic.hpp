// SPDX-License-Identifier: MIT
// The asymptotic form of the Bessel functions of order n = 0 and 1 for x >= 2, shared
// by j0/y0 and j1/y1:
//   J_n(x) = √(2/(πx))·(P_n(x)·cos(x - θ) - Q_n(x)·sin(x - θ)),
//   Y_n(x) = √(2/(πx))·(P_n(x)·sin(x - θ) + Q_n(x)·cos(x - θ)),  θ = (2n + 1)·π/4,
// with P_n = 1 + R(z)/S(z) and Q_n = (lead + R(z)/S(z))/x rational in z = 1/x², from one
// of four coefficient sets chosen by the interval holding x. cos(x - θ) and sin(x - θ)
// are sums of sin x and cos x over √2; the one of the two that cancels is recomputed
// from the other through their product, ±cos 2x.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "detmath/math.hpp"

namespace detmath::detail {

inline constexpr float bessel_invsqrtpi = f32(0x3f106ebb);  // 0.5641896 = 1/√π
inline constexpr float bessel_half_max = f32(0x7effffff);   // 1.7014117e38: x + x stays finite below
inline constexpr float bessel_b8 = f32(0x41000000);         // 8: lower ends of the intervals of P and Q
inline constexpr float bessel_b5 = f32(0x40917458);         // 4.545452
inline constexpr float bessel_b3 = f32(0x4036db68);         // 2.8571415

// The coefficients of P (pr: R, 6 entries; ps: S without its leading 1, 5) and of Q
// (qr: R, 6; qs: S, 6) on one interval.
struct PQCoefficients {
    const float* pr;
    const float* ps;
    const float* qr;
    const float* qs;
};

// The sets for [8, inf), [b5, 8), [b3, b5) and [2, b3).
struct PQTables {
    PQCoefficients i8, i5, i3, i2;
};

// The set of the interval holding x; a boundary value takes the upper interval.
inline const PQCoefficients& pq_select(float x, const PQTables& t) noexcept {
    if (x >= bessel_b8) return t.i8;
    if (x >= bessel_b5) return t.i5;
    if (x >= bessel_b3) return t.i3;
    return t.i2;
}

// P(x) = 1 + R(z)/S(z), z = 1/x² (0 once x·x overflows: P = 1).
inline float pq_p(float x, const PQCoefficients& c) noexcept {
    constexpr float one = f32(0x3f800000);
    const float* p = c.pr;
    const float* q = c.ps;
    const float z = one / (x * x);
    const float r = p[0] + z * (p[1] + z * (p[2] + z * (p[3] + z * (p[4] + z * p[5]))));
    const float s = one + z * (q[0] + z * (q[1] + z * (q[2] + z * (q[3] + z * q[4]))));
    return one + r / s;
}

// Q(x) = (lead + R(z)/S(z))/x, z = 1/x²; the sum and the division by x in double, one
// rounding.
inline float pq_q(float x, const PQCoefficients& c, double lead) noexcept {
    constexpr float one = f32(0x3f800000);
    const float* p = c.qr;
    const float* q = c.qs;
    const float z = one / (x * x);
    const float r = p[0] + z * (p[1] + z * (p[2] + z * (p[3] + z * (p[4] + z * p[5]))));
    const float s = one + z * (q[0] + z * (q[1] + z * (q[2] + z * (q[3] + z * (q[4] + z * q[5])))));
    return static_cast<float>((lead + static_cast<double>(r / s)) / static_cast<double>(x));
}

// J_n(x), or Y_n(x) if second_kind, for finite x >= 2 and n = Order (0 or 1).
template <int Order>
inline float bessel_asymptotic(float x, bool second_kind, const PQTables& t) noexcept {
    static_assert(Order == 0 || Order == 1);
    constexpr float zero = f32(0x00000000);
    const float s = detmath::my_sin(x);
    const float c = detmath::cos(x);
    float ss, cc;  // √2·sin(x - θ), √2·cos(x - θ)
    if constexpr (Order == 0) {
        ss = s - c;
        cc = s + c;
    } else {
        ss = -s - c;
        cc = s - c;
    }
    if (x < bessel_half_max) {
        if constexpr (Order == 0) {
            // ss·cc = -cos 2x: s and c of opposite sign cancel in s + c, of equal sign
            // in s - c.
            const float z = -detmath::cos(x + x);
            if (s * c < zero) {
                cc = z / ss;
            } else {
                ss = z / cc;
            }
        } else {
            // ss·cc = cos 2x: s and c of equal sign cancel in s - c, of opposite sign
            // in -s - c.
            const float z = detmath::cos(x + x);
            if (s * c > zero) {
                cc = z / ss;
            } else {
                ss = z / cc;
            }
        }
    }
    const PQCoefficients& pq = pq_select(x, t);
    const float u = pq_p(x, pq);
    const float v = pq_q(x, pq, Order == 0 ? -0.125 : 0.375);
    const float w = second_kind ? u * ss + v * cc : u * cc - v * ss;
    return (w * bessel_invsqrtpi) / detmath::my_sqrt(x);
}

}  // namespace detmath::detail
