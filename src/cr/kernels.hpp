// Private to the correctly rounded family: its constants, tables, polynomials and the
// kernels that several of its functions share.
//
// Every function evaluates its result y in binary64 with a relative error below about
// 2^-51 and rounds y to binary32 once. That rounding is the correctly rounded result
// unless the exact value and y lie on either side of a rounding boundary (a midpoint of
// two binary32 values); y is then within a few binary64 units of that midpoint. Each
// function lists the arguments where this happens (found by the exhaustive search of
// tools/cr_check.cpp against MPFR over all 2^32 arguments) and looks them up only when
// y is that close to a midpoint, or where the result is subnormal.
#pragma once

#include <cstdint>
#include <span>

#include "mathimpl.hpp"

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
// END GENERATED CONSTANTS

// 2^(j/128), j = 0 ... 127.
extern const double exp2_table[128];
// The logarithms' reduction: interval i (0 ... 127) holds the binary32 patterns
// [log_base + i·2^16, log_base + (i+1)·2^16) of m in [0.7012, 1.4023); m·log_c[i] - 1
// is exact in binary64 and within [-2^-8, 2^-8]; log_ln etc. are -ln, -log2, -log10
// of log_c[i]. Interval 76 holds 1 and has log_c = 1, log_ln = 0.
constexpr std::uint32_t log_base = 0x3f338000;
extern const float log_c[128];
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

// An argument whose binary64 value rounds to the wrong side of a midpoint, and the
// correctly rounded result.
struct HardCase {
    std::uint32_t x;
    std::uint32_t y;
};

// True when y, a binary64 value in the normal binary32 range (or at its overflow
// threshold), lies within 2^8 binary64 units of a binary32 midpoint: the low 29
// fraction bits, the ones rounding to binary32 drops, are near 2^28.
inline bool near_midpoint(double y) noexcept {
    const std::uint64_t low = detail::bits(y) & 0x1fffffff;
    return low - (0x10000000 - 0x100) < 0x200;
}

// y rounded to binary32, or the listed result where ix is one of the hard cases.
inline float round_or_listed(double y, std::uint32_t ix, std::span<const HardCase> hard) noexcept {
    for (const HardCase& h : hard)
        if (h.x == ix) return detail::f32(h.y);
    return static_cast<float>(y);
}

}  // namespace detmath::cr_detail
