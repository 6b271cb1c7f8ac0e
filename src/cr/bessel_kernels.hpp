// SPDX-License-Identifier: MIT
// Private to the correctly rounded j0, j1, y0 and y1: J0, J1, Y0, Y1 of a positive
// binary32 x in binary64, with a bound of the error in binary64 units of the result.
//
// Three ranges (the tables and their errors in src/cr/bessel_tables.hpp):
// - x < 1/2: polynomials in s = x^2 (J0 = P(s), J1 = x·P(s)), and the logarithmic forms
//   Y0 = (2/π)·ln x·J0 + R(s), Y1 = (2/π)·ln x·J1 - 2/(πx) + x·R(s), whose terms all
//   have the sign of the result there (no cancellation): relative error below 2^-50.
// - 1/2 <= x < 32: 96 pieces (16 per binade), each a polynomial of degree 13 around its
//   centre; where a zero of the function lies in or next to the piece the centre is that
//   zero, held as binary64 head and tail, and the polynomial has no constant term, so the
//   result keeps its relative accuracy however close x comes to the zero: d = x - head
//   is exact (Sterbenz) and d - tail rounds once. The bound of each piece (fit and
//   evaluation) is printed by the generator: at most 2^-48.1.
// - x >= 32: f = sqrt(2/(πx))·M·cos θ (J) or ·sin θ (Y) with θ = x - (2ν + 1)π/4 + α,
//   M and α from their series in 1/x^2. θ is reduced exactly: x/(2π) mod 1 to 128 bits
//   from the bits of 1/(2π) (x = m·2^E, m·F mod 1 in integers, as reduce_angle does), the
//   eighths of a turn subtracted there, the rest turned to radians (within 2^-84) and α
//   added in double-double; jπ/32 + r with the sine table and its polynomials then gives
//   the cosine or the sine with a relative error below 2^-50 plus the absolute error of
//   r over |r|: α's binary64 tail is within 2^-67.5·(32/x)^3. Near a zero of cos θ
//   (|r| small) the bound grows as 1/|r|; it is passed on to the rounding test.
#pragma once

#include "cr/bessel_tables.hpp"
#include "cr/double_double.hpp"
#include "cr/gamma_kernels.hpp"

namespace detmath::cr_detail {

constexpr double two_over_pi = detail::f64(0x3fe45f306dc9c883);  // 0.63661977236758138
constexpr double two_pi_lo = detail::f64(0x3cb1a62633145c07);  // 2π - two_pi
constexpr double two_pi_head = detail::f64(0x401921fb54000000);  // two_pi cut to 27 bits
constexpr double two_pi_tail = detail::f64(0x3e310b4611a62633);  // 2π - two_pi_head, rounded

// 14 terms at d in Estrin's order: pairs, then joined by d^2, d^4 and d^8.
inline double bessel_poly14(const double* c, double d) noexcept {
    const double d2 = d * d;
    const double d4 = d2 * d2;
    const double d8 = d4 * d4;
    const double q0 = (c[0] + d * c[1]) + d2 * (c[2] + d * c[3]);
    const double q1 = (c[4] + d * c[5]) + d2 * (c[6] + d * c[7]);
    const double q2 = (c[8] + d * c[9]) + d2 * (c[10] + d * c[11]);
    const double q3 = c[12] + d * c[13];
    return (q0 + d4 * q1) + d8 * (q2 + d4 * q3);
}

template <int N>
inline double horner(const double (&c)[N], double s) noexcept {
    double p = c[N - 1];
    for (int i = N - 2; i >= 0; --i) p = c[i] + s * p;
    return p;
}

// f_k(x) for 0 < x < 1/2 (k: 0 J0, 1 J1, 2 Y0, 3 Y1).
inline double bessel_small_x(int k, double x) noexcept {
    const double s = x * x;
    if (k == 0) return horner(bessel_small[0], s);
    if (k == 1) return x * horner(bessel_small[1], s);
    const double l = two_over_pi * log_binary64(x);
    if (k == 2) return l * horner(bessel_small[0], s) + horner(bessel_small[2], s);
    const double j1 = x * horner(bessel_small[1], s);
    return -(two_over_pi / x) + (l * j1 + x * horner(bessel_small[3], s));
}

// f_k(x) for a binary32 x in [1/2, 32), its pattern ax.
inline double bessel_mid_x(int k, std::uint32_t ax, double x) noexcept {
    const BesselPiece& p = bessel_piece[k][(ax - 0x3f000000) >> 19];
    const double d = (x - p.centre_hi) - p.centre_lo;
    return bessel_poly14(p.c, d);
}

// a + b in double-double with an exact first sum and a full renormalisation, for sums
// that may cancel.
inline DD add_dd(DD a, DD b) noexcept {
    const DD s = two_sum(a.hi, b.hi);
    return two_sum(s.hi, s.lo + (a.lo + b.lo));
}

// f for x >= 32 (order nu, J or Y), and the error bound in binary64 units of the result
// (2^28 where the reduced angle is too small for any bound below 2^27 units).
struct BesselLarge {
    double y;
    std::uint64_t units;
};
[[gnu::always_inline]] inline BesselLarge bessel_large_x(int nu, bool second, float xf) noexcept {
    const std::uint32_t ax = detail::bits(xf);
    const double x = static_cast<double>(xf);
    // x/(2π) mod 1 to 128 bits (as in reduce_angle: E >= -18 here).
    const std::uint32_t m = (ax & 0x7fffff) | 0x800000;
    const int E = static_cast<int>(ax >> 23) - 150;
    const int p = E + 64;
    const int w = p >> 6, o = p & 63;
    auto word = [&](int i) noexcept {  // no branch: the second shift is 64 - o in two steps (0 for o = 0)
        return (inv_two_pi_bits[w + i] << o) | ((inv_two_pi_bits[w + i + 1] >> 1) >> (63 - o));
    };
    std::uint64_t lo_lo;
    const std::uint64_t lo_hi = mul_hi_lo(word(1), m, lo_lo);
    const std::uint64_t hi_lo = word(0) * m;  // the low half: the integer part dropped
    // Minus (2ν + 1)/8 of a turn, exactly; then j = the nearest 64th, the rest in
    // [-1/128, 1/128) of a turn.
    const std::uint64_t f_hi = hi_lo + lo_hi - (std::uint64_t{2 * static_cast<unsigned>(nu) + 1} << 61);
    const std::uint64_t f_lo = lo_lo;
    std::uint64_t j = (f_hi + (std::uint64_t{1} << 57)) >> 58;
    const auto d = static_cast<std::int64_t>(f_hi - (j << 58));
    const double th = static_cast<double>(d);
    const auto rem = d - static_cast<std::int64_t>(th);  // |rem| <= 8: exact
    const double tl = (static_cast<double>(rem) + static_cast<double>(f_lo >> 11) * 0x1p-53) * 0x1p-64;
    // The turn times 2π: th·2^-64 cut to 26 bits (t1) times a 27-bit head of 2π is exact;
    // the rest, at most 2^-25 of the angle, rounds once: within 2^-84 absolute.
    const double t0 = th * 0x1p-64;
    const double t1 = detail::f64(detail::bits(t0) & 0xfffffffff8000000);
    DD v = two_sum(t1 * two_pi_head, (t1 * two_pi_tail + (t0 - t1) * two_pi) + tl * two_pi);
    // α = q0/x + x^-3·A(s): 1/x as head and tail (x·wc and x·(wh - wc) are exact for
    // the 24-bit x and wc, wh cut to 26 bits; 1 - x·wc is exact by Sterbenz), q0·(1/x) in
    // double-double (exact for q0 = -1/8), the rest, within 2^-17.5, added to its tail.
    const double wh = 1.0 / x;
    const double wc = detail::f64(detail::bits(wh) & 0xfffffffff8000000);
    const double wl = ((1.0 - x * wc) - x * (wh - wc)) * wh;
    const double s = wh * wh;
    // From 2^13 on (s < 2^-26) the terms of A and M beyond s^1 and s^2 weigh below 2^-90
    // and 2^-60: the short forms.
    const bool far = x >= 0x1p13;
    const double* pc = bessel_phase[nu];
    const double a = far ? pc[0] + s * pc[1] : horner(bessel_phase[nu], s);
    const double* mc = bessel_modulus[nu];
    const double mod = far ? mc[0] + s * (mc[1] + s * mc[2]) : horner(bessel_modulus[nu], s);
    const double a3 = (wh * s) * a;
    // q0 = -1/8 or 3/8 (at most 2 bits) times the 26-bit wc and the 27-bit wh - wc: exact.
    const double q0 = nu == 0 ? -0.125 : 0.375;
    const DD q0w{q0 * wc, q0 * (wh - wc) + q0 * wl};
    v = add_dd(v, DD{q0w.hi, q0w.lo + a3});
    // |α| < 0.012 < π/64: at most one step back into [-π/64, π/64].
    constexpr double pi_64 = two_pi * 0x1p-7;
    if (v.hi > pi_64) {
        v = add_dd(v, DD{-two_pi * 0x1p-6, -two_pi_lo * 0x1p-6});
        j += 1;
    } else if (v.hi < -pi_64) {
        v = add_dd(v, DD{two_pi * 0x1p-6, two_pi_lo * 0x1p-6});
        j -= 1;
    }
    const double r = v.hi + v.lo;
    const unsigned jj = static_cast<unsigned>(j) + (second ? 0u : 16u);  // cos θ = sin(θ + π/2)
    const double t = sin_table_kernel(jj & 63, r);
#if defined(__GNUC__)
    const double root = __builtin_sqrt(two_over_pi * wh);  // positive and finite: no errno path
#else
    const double root = std::sqrt(two_over_pi * wh);
#endif
    const double amp = root * mod;
    // 2^8 units for the relative error (below 2^-49), and the absolute error of r,
    // 2^-66·(32/x)^3 + 2^-83, over |r|, in units (times 2^53): at most 2^7 more from
    // |r| >= 2^-20 on, and only computed below.
    const double ar = r < 0 ? -r : r;
    std::uint64_t units = 512;
    if (ar < 0x1p-20) [[unlikely]] {
        const double w32 = 32.0 * wh;
        const double u = 256.0 + (0x1p-13 * (w32 * w32 * w32) + 0x1p-30) / ar;
        units = u < 0x1p27 ? static_cast<std::uint64_t>(u) : std::uint64_t{1} << 28;
    }
    return {amp * t, units};
}

// f_k(x) for a positive finite binary32 x (pattern ax) and its bound in units.
[[gnu::always_inline]] inline BesselLarge bessel_positive(int k, std::uint32_t ax) noexcept {
    const float xf = detail::f32(ax);
    const double x = static_cast<double>(xf);
    if (ax < 0x3f000000) return {bessel_small_x(k, x), 256};
    if (ax < 0x42000000) return {bessel_mid_x(k, ax, x), 256};
    return bessel_large_x(k & 1, k >= 2, xf);
}

// y rounded to binary32 where it is farther than `units` binary64 units from every
// midpoint, the listed result otherwise (y positive or negative, normal range).
inline float bessel_round(double y, std::uint64_t units, std::uint32_t ax, std::span<const HardCase> hard) noexcept {
    if (units < (std::uint64_t{1} << 27) && !near_midpoint(y, units)) return static_cast<float>(y);
    return round_or_listed(y, ax, hard);
}

}  // namespace detmath::cr_detail
