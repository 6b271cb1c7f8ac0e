// SPDX-License-Identifier: MIT
// Private to the correctly rounded family: its constants, tables, polynomials and the
// kernels that several of its functions share.
//
// Every function evaluates its result y in binary64 with a relative error below about
// 2^-51 and rounds y to binary32 once. That rounding is the correctly rounded result
// unless the exact value and y lie on either side of a rounding boundary (a midpoint of
// two binary32 values); y is then within a few binary64 units of that midpoint. Each
// function lists the arguments where this happens (found by the exhaustive search of
// tools/verify/cr_check.cpp against MPFR over all 2^32 arguments) and looks them up only when
// y is that close to a midpoint, or where the result is subnormal.
#pragma once

#include <cstdint>
#include <span>

#include "core/mathimpl.hpp"

namespace detmath::cr_detail {

namespace detail = ::detmath::detail;

// BEGIN GENERATED CONSTANTS
constexpr double inv_ln2_128 = detail::f64(0x40671547652b82fe);  // 184.66496523378731
constexpr double ln2_128_hi = detail::f64(0x3f762e42fefa0000);  // 0.0054152123481117087
constexpr double ln2_128_lo = detail::f64(0x3d0cf79abc9e3b3a);  // 1.2864023111638346e-14
constexpr double ln2 = detail::f64(0x3fe62e42fefa39ef);  // 0.69314718055994529
constexpr double ln10 = detail::f64(0x40026bb1bbb55516);  // 2.3025850929940459
constexpr double log2_10_128 = detail::f64(0x407a934f0979a371);  // 425.20679614558236
constexpr double log10_2 = detail::f64(0x3fd34413509f79ff);  // 0.3010299956639812
constexpr double log10_2_128_hi = detail::f64(0x3f634413509f8000);  // 0.0023517968411255197
constexpr double log10_2_128_lo = detail::f64(0xbcc80433b83b532a);  // -6.6658939977008645e-16
constexpr double inv_pi_32 = detail::f64(0x40245f306dc9c883);  // 10.185916357881302
constexpr double pi_32_hi = detail::f64(0x3fb921fb54440000);  // 0.09817477042452083
constexpr double pi_32_lo = detail::f64(0x3d468c234c4c6629);  // 1.6020900947465743e-13
constexpr double two_pi = detail::f64(0x401921fb54442d18);  // 6.2831853071795862
constexpr double pi_2 = detail::f64(0x3ff921fb54442d18);  // 1.5707963267948966
constexpr std::uint64_t inv_two_pi_bits[7] = {
    0x0000000000000000,
    0x28be60db9391054a,
    0x7f09d5f47d4d3770,
    0x36d8a5664f10e410,
    0x7f9458eaf7aef158,
    0x6dc91b8e909374b8,
    0x01924bba82746487,
};
constexpr double pi_2_hi = detail::f64(0x3ff921fb54442d18);  // 1.5707963267948966
constexpr double pi_2_lo = detail::f64(0x3c91a62633145c07);  // 6.123233995736766e-17
constexpr double pi_hi = detail::f64(0x400921fb54442d18);  // 3.1415926535897931
constexpr double pi_lo = detail::f64(0x3ca1a62633145c07);  // 1.2246467991473532e-16
constexpr double inv3_hi = detail::f64(0x3fd5555555555555);  // 0.33333333333333331
constexpr double inv3_lo = detail::f64(0x3c75555555555555);  // 1.8503717077085941e-17
constexpr double inv5_hi = detail::f64(0x3fc999999999999a);  // 0.20000000000000001
constexpr double inv5_lo = detail::f64(0xbc6999999999999a);  // -1.1102230246251566e-17
constexpr double inv7_hi = detail::f64(0x3fc2492492492492);  // 0.14285714285714285
constexpr double inv7_lo = detail::f64(0x3c62492492492492);  // 7.9301644616082606e-18
constexpr double inv9_hi = detail::f64(0x3fbc71c71c71c71c);  // 0.1111111111111111
constexpr double inv9_lo = detail::f64(0x3c5c71c71c71c71c);  // 6.1679056923619804e-18
constexpr double inv_pi_hi = detail::f64(0x3fd45f306dc9c883);  // 0.31830988618379069
constexpr double inv_pi_lo = detail::f64(0xbc76b01ec5417056);  // -1.9678676675182486e-17
// END GENERATED CONSTANTS

// 2^(j/128), j = 0 ... 127.
extern const double exp2_table[128];
// sin(jπ/32), j = 0 ... 63; cos(jπ/32) = sin_table[(j + 16) mod 64].
extern const double sin_table[64];
// atan(i/32), i = 0 ... 32, and the binary64 tails atan(i/32) - atan_table[i].
extern const double atan_table[33];
extern const double atan_table_lo[33];
// The logarithms' reduction: interval i (0 ... 127) holds the binary32 patterns
// [log_base + i·2^16, log_base + (i+1)·2^16) of m in [0.7012, 1.4023); m·log_c[i] - 1
// is exact in binary64 and within [-2^-8, 2^-8]; log_ln etc. are -ln, -log2, -log10
// of log_c[i]. Interval 76 holds 1 and has log_c = 1, log_ln = 0.
constexpr std::uint32_t log_base = 0x3f338000;
extern const float log_c[128];
extern const double log_c_wide[128];  // log_c in binary64
extern const double log_ln[128];
extern const double log_log2[128];
extern const double log_log10[128];

// Rounds x to the nearest integer-valued binary64 for |x| < 2^51 (ties to even): the
// sum with 1.5·2^52 has no fraction bits left.
inline double round_to_int(double x) noexcept {
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    return (x + shift) - shift;
}

// e^r - 1 for |r| <= ln2/256 (1% margin), relative error 2^-56.0 (src/cr/polys.sollya).
// The polynomials are evaluated in Estrin's order, pairs of terms side by side, which
// shortens the chain of dependent operations; every rounding stays relative to a term
// well below the leading r.
inline double expm1_poly(double r) noexcept {
    constexpr double c2 = detail::f64(0x3fdffffffffffe4b);
    constexpr double c3 = detail::f64(0x3fc555555555562f);
    constexpr double c4 = detail::f64(0x3fa55555c4d6c604);
    constexpr double c5 = detail::f64(0x3f8111111d1f7f16);
    const double r2 = r * r;
    return r + r2 * ((c2 + r * c3) + r2 * (c4 + r * c5));
}

// 2^(k/128) for integer-valued k, |k| < 2^15: the table entry of k mod 128 with k div
// 128 added to its exponent field (exact: every such power is a normal binary64).
inline double exp2_128(double k) noexcept {
    const auto n = static_cast<std::int64_t>(k);
    const double t = exp2_table[n & 127];
    return detail::f64(detail::bits(t) + (static_cast<std::uint64_t>(n >> 7) << 52));
}

// 2^(k/128)·(1 + q) as s + s·q with s = 2^(k/128): scaling by a power of two commutes
// with the roundings in binary64's normal range, so this rounds as t + t·q does for the
// table entry t, and the scale is formed off the chain of dependent operations.
inline double exp2_128_times(double k, double q) noexcept {
    const double s = exp2_128(k);
    return s + s * q;
}

// The fast first evaluation of the exponentials: 2^(z/128) for |z| < 2^14.1 (z = x·128/ln2,
// x·128, x·128·log2 10 rounded once), within a relative 2^-41.1 of 2^(z/128) for the z
// given. k = nearest integer to z by the sum with 1.5·2^52, whose low bits are k itself
// (two's complement, so no conversion waits on the chain): the table entry of k mod 128
// and the exponent k div 128. r = z - k is exact (|r| <= 1/2), and 2^(r/128) =
// (1 + c1·r) + r^2·(c2 + r·c3), relative error 2^-41.2 (src/cr/polys.sollya); the
// roundings of the evaluation and the table add below 2^-51. The caller adds the error
// of z and rounds the result to binary32 only when it is farther from a midpoint than
// the sum (near_midpoint with a wider margin); otherwise its accurate path decides.
inline double exp2_128_fast(double z) noexcept {
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    constexpr double c1 = detail::f64(0x3f762e42fefa4cc1);
    constexpr double c2 = detail::f64(0x3eeebfbf09d9ffb4);
    constexpr double c3 = detail::f64(0x3e5c6b07c92b9a2c);
    const double kd = z + shift;
    const double r = z - (kd - shift);
    const std::uint64_t kb = detail::bits(kd);  // 0x4338000000000000 + k
    // kb >> 7 is floor(k/128) plus a multiple of 2^12 (dropped by the shift to the exponent).
    const double s = detail::f64(detail::bits(exp2_table[kb & 127]) + ((kb >> 7) << 52));
    const double r2 = r * r;
    return s * ((1.0 + c1 * r) + r2 * (c2 + r * c3));
}

// exp2_128_fast(128·x) for |x| < 128 without the product: the sum with 1.5·2^45 rounds x
// to a multiple k/128 (its low bits count units of 2^-7: k itself), u = x - k/128 = r/128
// exactly, and the polynomial in u has the coefficients times 128, 128^2, 128^3: every
// operation is that of exp2_128_fast scaled by a power of two, so the result is the same.
inline double exp2_fast(double x) noexcept {
    constexpr double shift = detail::f64(0x42c8000000000000);  // 1.5·2^45
    constexpr double c1 = detail::f64(0x3fe62e42fefa4cc1);
    constexpr double c2 = detail::f64(0x3fcebfbf09d9ffb4);
    constexpr double c3 = detail::f64(0x3fac6b07c92b9a2c);
    const double kd = x + shift;
    const double u = x - (kd - shift);
    const std::uint64_t kb = detail::bits(kd);  // 0x42c8000000000000 + k
    const double s = detail::f64(detail::bits(exp2_table[kb & 127]) + ((kb >> 7) << 52));
    const double u2 = u * u;
    return s * ((1.0 + c1 * u) + u2 * (c2 + u * c3));
}

// ln(1 + r) for |r| <= 2^-8 (1% margin), relative error 2^-55.4 (src/cr/polys.sollya).
inline double log1p_poly(double r) noexcept {
    constexpr double c2 = detail::f64(0xbfe0000000000000);
    constexpr double c3 = detail::f64(0x3fd5555555513c22);
    constexpr double c4 = detail::f64(0xbfcffffffff81448);
    constexpr double c5 = detail::f64(0x3fc999b3922e7722);
    constexpr double c6 = detail::f64(0xbfc5556cd0c0e1b8);
    const double r2 = r * r;
    return r + r2 * ((c2 + r * c3) + r2 * ((c4 + r * c5) + r2 * c6));
}

// log2(1 + r) and log10(1 + r) for |r| <= 2^-8 (1% margin), relative errors 2^-55.0 and
// 2^-54.8 (src/cr/polys.sollya).
inline double log2p_poly(double r) noexcept {
    constexpr double c1 = detail::f64(0x3ff71547652b82fe);
    constexpr double c2 = detail::f64(0xbfe71547652b82fe);
    constexpr double c3 = detail::f64(0x3fdec709dc3572c0);
    constexpr double c4 = detail::f64(0xbfd7154765267adc);
    constexpr double c5 = detail::f64(0x3fd2777e06c5ec87);
    constexpr double c6 = detail::f64(0xbfcec72acf8b1896);
    const double r2 = r * r;
    return r * ((c1 + r * c2) + r2 * ((c3 + r * c4) + r2 * (c5 + r * c6)));
}
inline double log10p_poly(double r) noexcept {
    constexpr double c1 = detail::f64(0x3fdbcb7b1526e50e);
    constexpr double c2 = detail::f64(0xbfcbcb7b1526e50e);
    constexpr double c3 = detail::f64(0x3fc287a7636d3307);
    constexpr double c4 = detail::f64(0xbfbbcb7b1521a455);
    constexpr double c5 = detail::f64(0x3fb63c76b72af61b);
    constexpr double c6 = detail::f64(0xbfb287ba8dd9b162);
    const double r2 = r * r;
    return r * ((c1 + r * c2) + r2 * ((c3 + r * c4) + r2 * (c5 + r * c6)));
}

// The reduction of a positive normal binary32 pattern ix: ix = 2^e·m, m in
// [0.7012, 1.4023), interval i of m, and r = m·log_c[i] - 1 (exact).
struct LogReduced {
    int e;
    int i;
    double r;
};
inline LogReduced log_interval(std::uint32_t ix) noexcept {
    const std::uint32_t t = ix - log_base;
    return {static_cast<std::int32_t>(t) >> 23, static_cast<int>((t >> 16) & 127), 0.0};
}
inline LogReduced log_reduce(std::uint32_t ix) noexcept {
    LogReduced v = log_interval(ix);
    const float m = detail::f32(ix - (static_cast<std::uint32_t>(v.e) << 23));
    v.r = static_cast<double>(m) * static_cast<double>(log_c[v.i]) - 1.0;
    return v;
}

// log_reduce for the fast first evaluation of a positive normal pattern ix: the same e, i
// and r, with m built as a binary64 straight from its binary32 fields (the fraction
// shifted into place, the exponent rebiased) and the factor read in binary64, so that no
// conversion waits on the chain.
inline LogReduced log_reduce_fast(std::uint32_t ix) noexcept {
    constexpr std::uint64_t rebias = (std::uint64_t{log_base} << 29) + (std::uint64_t{1023 - 127} << 52);
    const std::uint32_t t = ix - log_base;
    const int i = static_cast<int>((t >> 16) & 127);
    // t << 9 keeps the 23 fraction bits (at the top of 32), << 20 more puts them in place.
    const double m = detail::f64((static_cast<std::uint64_t>(t << 9) << 20) + rebias);
    return {static_cast<std::int32_t>(t) >> 23, i, m * log_c_wide[i] - 1.0};
}

// The fast first evaluations of ln(1 + r) and log2(1 + r) for |r| <= 2^-8 (1% margin),
// degree 5, relative errors 2^-46.5 (src/cr/polys.sollya), added to h (the exponent and
// table part) in the order h + r... + r^2·(...) + r^4·(...), so that the last sums wait
// on the shortest chains.
inline double log_fast(double h, double r) noexcept {
    constexpr double c2 = detail::f64(0xbfdffffffffc886d);
    constexpr double c3 = detail::f64(0x3fd5555555510161);
    constexpr double c4 = detail::f64(0xbfd0000d997e86ec);
    constexpr double c5 = detail::f64(0x3fc999b40ef5fd97);
    const double r2 = r * r;
    return ((h + r) + r2 * (c2 + r * c3)) + (r2 * r2) * (c4 + r * c5);
}
inline double log2_fast(double h, double r) noexcept {
    constexpr double c1 = detail::f64(0x3ff71547652b82fe);
    constexpr double c2 = detail::f64(0xbfe7154765290270);
    constexpr double c3 = detail::f64(0x3fdec709dc35bbef);
    constexpr double c4 = detail::f64(0xbfd7155b049cf75c);
    constexpr double c5 = detail::f64(0x3fd2777db0adc7b5);
    const double r2 = r * r;
    return ((h + r * c1) + r2 * (c2 + r * c3)) + (r2 * r2) * (c4 + r * c5);
}

// The argument of log, log2 and log10: a positive normal x as its pattern, a subnormal
// one scaled by 2^23 (exact, scale -23); every other argument is answered here: ±0
// gives -inf, +inf itself, a NaN argument its quieted NaN, a negative one the
// library's NaN.
struct LogArgument {
    bool answered;
    float value;
    std::uint32_t ix;
    int scale;
};
inline LogArgument log_argument(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    if (ix - 0x00800000 < 0x7f000000) [[likely]] return {false, 0.0f, ix, 0};  // positive normal
    if ((ix << 1) == 0) return {true, detail::f32(0xff800000), 0, 0};             // ±0: -inf
    if (ix > 0x7f800000)                                                          // NaN; x < 0: invalid
        return {true, x != x ? (x - x) * detail::f32(0x7f800000) : detail::domain_nan, 0, 0};
    if (ix == 0x7f800000) return {true, x, 0, 0};
    return {false, 0.0f, detail::bits(x * 0x1p23f), -23};  // subnormal: exact
}

// sin(jπ/32 + r) for |r| <= π/64 (2% margin): S·(1 + w) + C·sin r with S, C the sine
// and cosine of jπ/32, w = cos r - 1 = r^2·(c1 + r^2·(c2 + r^2·c3)) (relative error of
// cos r 2^-56.6) and sin r = r + r^3·(s1 + r^2·(s2 + r^2·s3)) (relative 2^-59.8), both from
// src/cr/polys.sollya. Summed as S + (S·w + C·sin r) so that the table entry is added
// last; where S = 0 (j = 0, 32) the result is ±sin r itself.
struct SinCos {
    double S, C, w, sr;  // sin and cos of jπ/32, cos r - 1, sin r
};
inline SinCos sin_cos_parts(unsigned j, double r) noexcept {
    constexpr double s1 = detail::f64(0xbfc5555555555436);
    constexpr double s2 = detail::f64(0x3f81111110675b39);
    constexpr double s3 = detail::f64(0xbf2a012e17664869);
    constexpr double c1 = detail::f64(0xbfdffffffffffaf4);
    constexpr double c2 = detail::f64(0x3fa5555553d79ebb);
    constexpr double c3 = detail::f64(0xbf56c0ebd84a24a2);
    const double r2 = r * r;
    return {sin_table[j & 63], sin_table[(j + 16) & 63], r2 * (c1 + r2 * (c2 + r2 * c3)),
            r + (r * r2) * (s1 + r2 * (s2 + r2 * s3))};
}
inline double sin_table_kernel(unsigned j, double r) noexcept {
    const SinCos p = sin_cos_parts(j, r);
    return p.S + (p.S * p.w + p.C * p.sr);
}

// The fast first evaluation of sin x (quarter 0) and cos x = sin(x + π/2) (quarter 16)
// for |x| < 2^10, within an absolute 2^-39.9 of the exact value. z = x·32/π rounded once
// is off by at most half its unit (2^-40, |z| < 2^14) and |x|·2^-50 from the rounded
// constant: 2^-39 in z, 2^-42.4 in the angle. With k the nearest integer to z (its low
// bits from the sum with 1.5·2^52), t = z - k exact (|t| <= 1/2) and S, C the sine and
// cosine of (k + quarter)π/32, sin = (S + S·(cos - 1)) + C·sin of tπ/32 by polynomials
// in t: the cosine's of degree 4 (absolute error 2^-40.2), the sine's of degree 5
// (2^-48.6), src/cr/polys.sollya. The table (2^-54 each) and the roundings (2^-53 for
// each of the two last sums, far less for the rest) add little. The caller rounds
// y ± 2^-39: where both round to the same binary32 value, the exact value, between them,
// rounds to it too (rounding is monotonic).
constexpr double sin_fast_bound = 0x1p-39;
inline double sin_cos_fast(double xd, unsigned quarter) noexcept {
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    constexpr double a1 = detail::f64(0x3fb921fb54442431);
    constexpr double a3 = detail::f64(0xbf24abbce3f71459);
    constexpr double a5 = detail::f64(0x3e7466337b18298b);
    constexpr double b2 = detail::f64(0xbf73bd3cc75963b0);
    constexpr double b4 = detail::f64(0x3ed03ba5aa138f7d);
    const double z = xd * inv_pi_32;
    const double kd = z + shift;
    const double t = z - (kd - shift);
    const unsigned j = static_cast<unsigned>(detail::bits(kd)) + quarter;  // k + quarter mod 64
    const double S = sin_table[j & 63], C = sin_table[(j + 16) & 63];
    const double t2 = t * t;
    const double ct = C * t;
    const double w = (S * t2) * (b2 + b4 * t2);
    const double v = ct * a1 + (ct * t2) * (a3 + a5 * t2);
    return (S + w) + v;
}

// sin x and cos x as sin_cos_fast evaluates them, from one reduction and one pair of
// polynomials: with P = cos(tπ/32) - 1 and Q = sin(tπ/32) (the same polynomials in t),
// sin = (S + S·P) + C·Q and cos = (C + C·P) - S·Q. The terms S·P, C·Q, C·P and S·Q are
// each below 2^-6 and round to within 2^-60, as the products of sin_cos_fast do, and the
// two last sums round as there; so each result is within the same absolute 2^-39.9 of
// its exact value (the approximation of the cosine's polynomial, 2^-40.2, and the
// rounding of z dominate), and sin_fast_bound covers both.
struct SinCosFast {
    double s, c;
};
inline SinCosFast sin_cos_fast_pair(double xd) noexcept {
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
    const double S = sin_table[j & 63], C = sin_table[(j + 16) & 63];
    const double t2 = t * t;
    const double P = t2 * (b2 + b4 * t2);
    const double Q = t * a1 + (t * t2) * (a3 + a5 * t2);
    return {(S + S * P) + C * Q, (C + C * P) - S * Q};
}

// x = jπ/32 + r, j taken mod 64, |r| <= π/64 (slightly more), for finite x.
// Below 2^10 by k = nearest integer to x·32/π and r = (x - k·head) - k·tail with π/32 as
// a 38-bit head and a binary64 tail (k·head and the difference are exact). From 2^10 on
// exactly: x = m·2^E with m a 24-bit integer, so x/(2π) mod 1 = m·F mod 1 where F is the
// fraction of 2^E/(2π), taken as the 128 bits of 1/(2π) after bit E; m·F mod 1 is formed
// in integer arithmetic to 128 bits (the dropped bits weigh below 2^-104), its top six
// bits rounded give j and the rest, a signed fraction of a turn, times 2π gives r.
struct Angle {
    unsigned j;
    double r;
};
inline std::uint64_t mul_hi_lo(std::uint64_t a, std::uint32_t m, std::uint64_t& lo) noexcept {
    // a·m = hi·2^64 + lo for a 24-bit m, by 32-bit halves.
    const std::uint64_t p0 = (a & 0xffffffff) * m;
    const std::uint64_t p1 = (a >> 32) * m;
    const std::uint64_t mid = (p0 >> 32) + (p1 & 0xffffffff);
    lo = (mid << 32) | (p0 & 0xffffffff);
    return (p1 >> 32) + (mid >> 32);
}
inline Angle reduce_angle(float x) noexcept {
    const std::uint32_t ax = detail::bits(x) & 0x7fffffff;
    if (ax < 0x44800000) {  // |x| < 2^10
        const double xd = static_cast<double>(x);
        const double k = round_to_int(xd * inv_pi_32);
        const double r = (xd - k * pi_32_hi) - k * pi_32_lo;
        return {static_cast<unsigned>(static_cast<std::int64_t>(k)), r};
    }
    const std::uint32_t m = (ax & 0x7fffff) | 0x800000;
    const int E = static_cast<int>(ax >> 23) - 150;  // |x| = m·2^E, E >= -13
    // Bits E+1 ... E+128 of 1/(2π): bit p of the fraction is bit p + 64 of the table.
    const int p = E + 64;  // bits before the window
    const int w = p >> 6, o = p & 63;
    auto word = [&](int i) noexcept {
        return o == 0 ? inv_two_pi_bits[w + i]
                      : (inv_two_pi_bits[w + i] << o) | (inv_two_pi_bits[w + i + 1] >> (64 - o));
    };
    const std::uint64_t g_hi = word(0), g_lo = word(1);
    std::uint64_t lo_lo, hi_lo;
    const std::uint64_t lo_hi = mul_hi_lo(g_lo, m, lo_lo);
    mul_hi_lo(g_hi, m, hi_lo);  // its high part is the integer part: dropped
    const std::uint64_t f_hi = hi_lo + lo_hi, f_lo = lo_lo;  // m·F mod 1, 128 bits
    const std::uint64_t j = (f_hi + (std::uint64_t{1} << 57)) >> 58;
    const auto d = static_cast<std::int64_t>(f_hi - (j << 58));  // the rest, in [-2^57, 2^57)
    const double turn = static_cast<double>(d) * 0x1p-64 + static_cast<double>(f_lo >> 11) * 0x1p-117;
    const unsigned jj = static_cast<unsigned>(j) & 63;
    const double r = turn * two_pi;
    // x < 0: the angle of -x, negated.
    return detail::bits(x) >> 31 ? Angle{(64 - jj) & 63, -r} : Angle{jj, r};
}

// atan u = u + u^3·(a1 + u^2·(a2 + u^2·a3)) for |u| <= 1/64 (1% margin), relative error
// 2^-57.8 (src/cr/polys.sollya).
inline double atan_poly(double u) noexcept {
    constexpr double a1 = detail::f64(0xbfd5555555553f2f);
    constexpr double a2 = detail::f64(0x3fc999998920aab1);
    constexpr double a3 = detail::f64(0xbfc24766cfe28035);
    const double u2 = u * u;
    return u + (u * u2) * (a1 + u2 * (a2 + u2 * a3));
}

// The entry i of the reduction of atan|x| for |x| in (1, 64), by its pattern: interval k
// holds the patterns [0x3f800000 + k·2^17, 0x3f800000 + (k+1)·2^17) and gets
// i = 16·(1/lo + 1/hi) rounded, the middle of the range of 32/|x| there; the last one
// (k = 384, |x| >= 64) gets 0.
struct ReciprocalEntries {
    std::uint8_t i[385];
};
constexpr ReciprocalEntries make_reciprocal_entries() {
    ReciprocalEntries t{};
    for (std::uint32_t k = 0; k < 384; ++k) {
        const double lo = static_cast<double>(detail::f32(0x3f800000 + (k << 17)));
        const double hi = static_cast<double>(detail::f32(0x3f800000 + ((k + 1) << 17)));
        t.i[k] = static_cast<std::uint8_t>(16.0 / lo + 16.0 / hi + 0.5);
    }
    t.i[384] = 0;
    return t;
}
inline constexpr ReciprocalEntries reciprocal_entries = make_reciprocal_entries();
static_assert(reciprocal_entries.i[0] == 32 && reciprocal_entries.i[383] == 1);

// atan u for |u| <= 3/128 (1% margin), relative error 2^-66 (src/cr/polys.sollya).
inline double atan_poly_wide(double u) noexcept {
    constexpr double b1 = detail::f64(0xbfd555555555554a);
    constexpr double b2 = detail::f64(0x3fc9999999939f51);
    constexpr double b3 = detail::f64(0xbfc2492414a5d941);
    constexpr double b4 = detail::f64(0x3fbc69a412bcf510);
    const double u2 = u * u;
    const double u4 = u2 * u2;
    return u + (u * u2) * ((b1 + u2 * b2) + u4 * (b3 + u2 * b4));
}

// atan|x| for a finite nonzero |x| < 2^30 given as its pattern ax, as the parts of atan:
// atan|x| = at + p where not inverted (|x| <= 1), π/2 - at - p where inverted, with
// at = atan(i/32) from the table and p = atan(N/D) (the exact reduction described in
// src/cr/atan.cpp).
struct AtanParts {
    double at, p;
    bool inverted;
};
inline AtanParts atan_parts(std::uint32_t ax) noexcept {
    const double a = static_cast<double>(detail::f32(ax));
    const bool inverted = ax > 0x3f800000;
    double N, D;
    int i;
    if (inverted) {
        i = reciprocal_entries.i[((ax < 0x42800000 ? ax : 0x42800000) - 0x3f800000) >> 17];
        const double c = static_cast<double>(i) * 0x1p-5;
        N = 1.0 - c * a;
        D = a + c;
    } else {
        const double k = round_to_int(a * 32.0);  // 0 ... 32
        const double c = k * 0x1p-5;
        i = static_cast<int>(k);
        N = a - c;
        D = 1.0 + c * a;
    }
    return {atan_table[i], atan_poly_wide(N / D), inverted};
}

// The reduction of atan(n/d) for binary32 values 0 < n <= d (as binary64) and q, their
// binary32 quotient: with c = i/32 nearest q, atan(n/d) = atan c + atan(N/D) where
// N = n - c·d and D = d + c·n, |N/D| <= 1/64 (slightly more: q is rounded). c·d and c·n
// are exact (6 times 24 bits), and so are N and D: once i >= 1, n > d/2^7, so every
// term is a multiple of 2^-35 of d's leading power of two and fits in 37 bits; for
// i = 0 they are n and d. Only the quotient N/D rounds, so no error of q enters.
struct AtanReduced {
    double N, D;
    int i;
};
inline AtanReduced atan_reduce(double n, double d, float q) noexcept {
    // 0 ... 32; the bound holds the table index in range in any floating-point
    // environment (subnormals taken as zero make q inf or NaN).
    const double q32 = static_cast<double>(q) * 32.0;
    const double i = round_to_int(q32 < 32.0 ? q32 : 32.0);
    const double c = i * 0x1p-5;
    return {n - c * d, d + c * n, static_cast<int>(i)};
}

// asin x for 0 <= x <= 1/2: x + x^3·P(x^2), P of degree 11 (relative error 2^-55.9,
// src/cr/polys.sollya), in Estrin's order: the pairs of coefficients side by side, then
// joined by z^2, z^4 and z^8, so the chain of dependent operations is some ten long
// where Horner's would be twenty-four. Every rounding inside P stays relative to P's
// 1/6, and x^3·P is at most x/24, so the result is within a few binary64 units.
inline double asin_poly(double x) noexcept {
    constexpr double c3 = detail::f64(0x3fc5555555555390);
    constexpr double c5 = detail::f64(0x3fb333333336e80f);
    constexpr double c7 = detail::f64(0x3fa6db6db427a4f8);
    constexpr double c9 = detail::f64(0x3f9f1c72c38fb342);
    constexpr double c11 = detail::f64(0x3f96e89f440197a8);
    constexpr double c13 = detail::f64(0x3f91c6be1a68770c);
    constexpr double c15 = detail::f64(0x3f8c6fdc1aaa597c);
    constexpr double c17 = detail::f64(0x3f88ec2fca60060d);
    constexpr double c19 = detail::f64(0x3f7abcf5cd7f156e);
    constexpr double c21 = detail::f64(0x3f93ff4a9908c2fb);
    constexpr double c23 = detail::f64(0xbf909d3283359a11);
    constexpr double c25 = detail::f64(0x3fa056d6c811e11d);
    const double z = x * x;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double z8 = z4 * z4;
    const double q0 = (c3 + z * c5) + z2 * (c7 + z * c9);
    const double q1 = (c11 + z * c13) + z2 * (c15 + z * c17);
    const double q2 = (c19 + z * c21) + z2 * (c23 + z * c25);
    return x + (x * z) * ((q0 + z4 * q1) + z8 * q2);
}

// An argument whose binary64 value rounds to the wrong side of a midpoint, and the
// correctly rounded result.
struct HardCase {
    std::uint32_t x;
    std::uint32_t y;
};

// True when y, a binary64 value in the normal binary32 range (or at its overflow
// threshold), lies within `units` binary64 units (2^8 unless given; at most 2^27) of a
// binary32 midpoint: the low 29 fraction bits, the ones rounding to binary32 drops, are
// near 2^28. Where y is farther from every midpoint than its error bound, the exact value
// lies on the same side of all of them and y rounds to the correctly rounded result.
inline bool near_midpoint(double y, std::uint64_t units = 0x100) noexcept {
    const std::uint64_t low = detail::bits(y) & 0x1fffffff;
    return low - (0x10000000 - units) < 2 * units;
}

// y rounded to binary32, or the listed result where ix is one of the hard cases.
inline float round_or_listed(double y, std::uint32_t ix, std::span<const HardCase> hard) noexcept {
    for (const HardCase& h : hard)
        if (h.x == ix) return detail::f32(h.y);
    return static_cast<float>(y);
}

}  // namespace detmath::cr_detail
