// SPDX-License-Identifier: MIT
// Private to the correctly rounded tgamma and lgamma: Γ(x) in binary64 by the shift
// recurrence from Γ(1 + t), |t| <= 1/2, the natural logarithm of a binary64 value, and
// Stirling's series.
#pragma once

#include "cr/gamma_tables.hpp"

namespace detmath::cr_detail {

// Γ(1 + t) for |t| <= 1/2 (src/cr/gamma_tables.hpp): the piece of t, u = t - its centre
// (exact for |t| >= 2^-5; below, the rounding of u moves Γ(1 + t), close to 1 and of
// slope below 0.6 there, by less than 2^-57 relative), and the polynomial in Estrin's
// order. Relative error of the fitted polynomial, its coefficients rounded, below
// 2^-52.4; the evaluation adds at most about 1.2 binary64 units (the terms after the
// first weigh at most 1/4 of the sum).
inline double gamma_1p(double t) noexcept {
    static_assert(gamma_G_terms == 13, "gamma_1p evaluates degree 12");
    int i = static_cast<int>((t + 0.5) * 8.0);
    // 0 <= i <= 8 in the default environment; the clamp below also keeps the table index
    // in range when a directed rounding mode (an unguarded call) moves the reduction.
    i = i > 7 ? 7 : i < 0 ? 0 : i;
    const double u = t - (-0.4375 + 0.125 * static_cast<double>(i));
    const double* c = gamma_G[i];
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double u8 = u4 * u4;
    const double a = (c[0] + u * c[1]) + u2 * (c[2] + u * c[3]);
    const double b = (c[4] + u * c[5]) + u2 * (c[6] + u * c[7]);
    const double d = (c[8] + u * c[9]) + u2 * (c[10] + u * c[11]);
    return (a + u4 * b) + u8 * (d + u4 * c[12]);
}

// Γ(x) for a binary32 x in [-43, 36), not a pole, as a binary64: x = m + t with m the
// nearest integer and |t| <= 1/2 (exact), then Γ(x) = Γ(1 + t)·(x - 1)···(x - (m - 1))
// for m >= 1 and Γ(1 + t)/(x·(x + 1)···(x - m)) for m <= 0. Every factor x ± i is exact
// (x has at most 24 bits from 2^-149 up, |x| < 64), so near a pole the small factor
// carries no error; the products round once per factor: at most 44 roundings of 2^-53,
// with Γ(1 + t) a relative error below 2^-47.3 in all.
[[gnu::always_inline]] inline double gamma_binary64(double xd) noexcept {
    const double m = round_to_int(xd);
    const double g = gamma_1p(xd - m);
    const int n = static_cast<int>(m);
    double p0 = 1.0, p1 = 1.0;
    if (n >= 1) {
        int i = 1;
        for (; i + 1 < n; i += 2) {
            p0 *= xd - static_cast<double>(i);
            p1 *= xd - static_cast<double>(i + 1);
        }
        if (i < n) p0 *= xd - static_cast<double>(i);
        return g * (p0 * p1);
    }
    int i = 0;
    for (; i + 1 <= -n; i += 2) {
        p0 *= xd + static_cast<double>(i);
        p1 *= xd + static_cast<double>(i + 1);
    }
    if (i <= -n) p0 *= xd + static_cast<double>(i);
    return g / (p0 * p1);
}

// ln v for a positive normal binary64 v: v = 2^e·m with m in [0.7012, 1.4023) and the
// logarithms' 128 intervals and factors c_i (kernels.hpp); m·c_i is split exactly as
// m_hi·c_i + m_lo·c_i (m_hi the top 29 bits of m, 29 + 24 bits; m_lo below 2^-28, 24 +
// 24 bits), m_hi·c_i - 1 is exact (Sterbenz), so r = m·c_i - 1 rounds once (relative
// 2^-53; exact in the interval around 1, where c_i = 1). ln(1 + r) by log1p_poly
// (relative 2^-55.4). ln v = (e·ln2 + (-ln c_i)) + ln(1 + r): relative error below
// 2^-51.5 (the first sum is at most twice the result; near 1 it is 0).
[[gnu::always_inline]] inline double log_binary64(double v) noexcept {
    constexpr std::uint64_t base = (std::uint64_t{log_base} + (std::uint64_t{1023 - 127} << 23)) << 29;
    const std::uint64_t t = detail::bits(v) - base;
    const std::int64_t e = static_cast<std::int64_t>(t) >> 52;
    const int i = static_cast<int>((t >> 45) & 127);
    const double m = detail::f64(detail::bits(v) - (static_cast<std::uint64_t>(e) << 52));
    const double mh = detail::f64(detail::bits(m) & ~std::uint64_t{0xffffff});
    const double c = log_c_wide[i];
    const double r = (mh * c - 1.0) + (m - mh) * c;
    return (static_cast<double>(e) * ln2 + log_ln[i]) + log1p_poly(r);
}

// ln Γ(a) for a binary32 a >= 12 by Stirling's series: (a - 1/2)·(ln a - 1) +
// (ln(2π)/2 - 1/2 + S), S = Σ s_k·a^(1-2k) for k = 1 ... 7 (the next term is below
// 2^-58 of the result at a = 12). a - 1/2 is exact below 2^52 and a relative 2^-53
// above; ln a - 1 within 2^-51.5·ln a/(ln a - 1) <= 2^-50.8; the sum, at least
// 0.95 of its first term, puts the whole within 2^-50.3 of ln Γ(a).
inline double lgamma_stirling(double a) noexcept {
    const double w = 1.0 / a;
    const double w2 = w * w;
    double s = stirling[6];
    for (int k = 5; k >= 0; --k) s = stirling[k] + w2 * s;
    return (a - 0.5) * (log_binary64(a) - 1.0) + ((half_ln_2pi - 0.5) + w * s);
}

}  // namespace detmath::cr_detail
