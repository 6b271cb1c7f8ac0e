// SPDX-License-Identifier: MIT
// Private to the correctly rounded family: the kernels of cr::pow, shared with the
// functions built on 2^(y·log2 x) (pown, rootn, compoundn, powr). The method and its error
// bounds are stated in src/cr/pow.cpp; the exact cases there too.
#pragma once

#include <bit>
#include <cmath>

#include "cr/kernels.hpp"

namespace detmath::cr_detail {

// The fast path's polynomials (src/cr/pow.sollya), in Estrin's order as the family's
// others. log2(1 + r) for |r| <= 2^-8 (1% margin), degree 5, relative error 2^-46.5.
inline double log2p_poly5(double r) noexcept {
    constexpr double c1 = detail::f64(0x3ff71547652b82fe);
    constexpr double c2 = detail::f64(0xbfe7154765290270);
    constexpr double c3 = detail::f64(0x3fdec709dc35bbf5);
    constexpr double c4 = detail::f64(0xbfd7155b049cf692);
    constexpr double c5 = detail::f64(0x3fd2777db0a7fc11);
    const double r2 = r * r;
    return r * ((c1 + r * c2) + r2 * ((c3 + r * c4) + r2 * c5));
}
// 2^(d/128) - 1 for |d| <= 1/2 (1% margin), degree 3, relative error 2^-32.1 (of a value
// below 2^-8, so 2^-40 of the result): the reduction's product by ln2/128 folded into
// the coefficients, one product fewer on the chain.
inline double exp2_128_poly3(double d) noexcept {
    constexpr double c1 = detail::f64(0x3f762e42fefa3e2d);
    constexpr double c2 = detail::f64(0x3eeebfbef0a3292f);
    constexpr double c3 = detail::f64(0x3e5c6b08d7583494);
    return d * c1 + (d * d) * (c2 + d * c3);
}

// ---- double-double arithmetic (no fused multiply-add: Veltkamp's split) ----
struct DD {
    double hi, lo;
};
inline DD fast_two_sum(double a, double b) noexcept {  // |a| >= |b| or a = 0
    const double s = a + b;
    return {s, b - (s - a)};
}
inline DD two_prod(double a, double b) noexcept {  // a·b exactly, |a|, |b| < 2^995
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ca = split * a, cb = split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline DD dd_mul(DD a, DD b) noexcept {
    DD p = two_prod(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return fast_two_sum(p.hi, p.lo);
}
// c + p·z for |p·z| < |c| (a Horner step of a series whose terms decrease).
inline DD mul_add(DD p, DD z, DD c) noexcept {
    const DD q = dd_mul(p, z);
    DD s = fast_two_sum(c.hi, q.hi);
    s.lo += c.lo + q.lo;
    return fast_two_sum(s.hi, s.lo);
}

constexpr DD ln2_dd = {detail::f64(0x3fe62e42fefa39ef), detail::f64(0x3c7abc9e3b39803f)};

// 2/((2j+1)·ln2): double-double for j <= 10, binary64 beyond (their terms weigh below 2^-60).
constexpr DD log2_series[11] = {
    {detail::f64(0x40071547652b82fe), detail::f64(0x3c8777d0ffda0d24)},
    {detail::f64(0x3feec709dc3a03fd), detail::f64(0x3c8d27f05548af0c)},
    {detail::f64(0x3fe2776c50ef9bfe), detail::f64(0x3c8e4b29ccc535d4)},
    {detail::f64(0x3fda61762a7aded9), detail::f64(0x3c6fb22e490ee2f0)},
    {detail::f64(0x3fd484b13d7c02a9), detail::f64(0xbc3e55fc724e0a2c)},
    {detail::f64(0x3fd0c9a84994022d), detail::f64(0x3c642b91d166906a)},
    {detail::f64(0x3fcc68f568d31760), detail::f64(0x3c4ce23c4e96378e)},
    {detail::f64(0x3fc89f3b1694cffe), detail::f64(0xbc32339777c86c81)},
    {detail::f64(0x3fc5b9ac9b743f0d), detail::f64(0x3c60d0e5e1d8f408)},
    {detail::f64(0x3fc3703c1f4d0ffe), detail::f64(0x3c6926b2bc99b1ed)},
    {detail::f64(0x3fc1964ec6fc9491), detail::f64(0xbc55893679f61360)},
};
constexpr double log2_series_tail[9] = {  // j = 11 ... 19
    detail::f64(0x3fc00ecd7e080215), detail::f64(0x3fbd8be0817f5ffe), detail::f64(0x3fbb5b96fca558e1),
    detail::f64(0x3fb9789566cee8d2), detail::f64(0x3fb7d3e699fb5dee), detail::f64(0x3fb66235b77002e7),
    detail::f64(0x3fb51ac4eec8b247), detail::f64(0x3fb3f6ba49a91758), detail::f64(0x3fb2f0a39b3764eb),
};
// 1/k!: double-double for k = 2 ... 13, binary64 for k = 14 ... 22 (terms below 2^-57).
constexpr DD exp_series[12] = {
    {detail::f64(0x3fe0000000000000), detail::f64(0x0000000000000000)},
    {detail::f64(0x3fc5555555555555), detail::f64(0x3c65555555555555)},
    {detail::f64(0x3fa5555555555555), detail::f64(0x3c45555555555555)},
    {detail::f64(0x3f81111111111111), detail::f64(0x3c01111111111111)},
    {detail::f64(0x3f56c16c16c16c17), detail::f64(0xbbef49f49f49f49f)},
    {detail::f64(0x3f2a01a01a01a01a), detail::f64(0x3b6a01a01a01a01a)},
    {detail::f64(0x3efa01a01a01a01a), detail::f64(0x3b3a01a01a01a01a)},
    {detail::f64(0x3ec71de3a556c734), detail::f64(0xbb6c154f8ddc6c00)},
    {detail::f64(0x3e927e4fb7789f5c), detail::f64(0x3b3cbbc05b4fa99a)},
    {detail::f64(0x3e5ae64567f544e4), detail::f64(0xbafc062e06d1f209)},
    {detail::f64(0x3e21eed8eff8d898), detail::f64(0xbac2aec959e14c06)},
    {detail::f64(0x3de6124613a86d09), detail::f64(0x3a8f28e0cc748ebe)},
};
constexpr double exp_series_tail[9] = {  // k = 14 ... 22
    detail::f64(0x3da93974a8c07c9d), detail::f64(0x3d6ae7f3e733b81f), detail::f64(0x3d2ae7f3e733b81f),
    detail::f64(0x3ce952c77030ad4a), detail::f64(0x3ca6827863b97d97), detail::f64(0x3c62f49b46814157),
    detail::f64(0x3c1e542ba4020225), detail::f64(0x3bd71b8ef6dcf572), detail::f64(0x3b90ce396db7f853),
};

// 2^n for an integer n in binary64's normal range.
inline double two_to(int n) noexcept {
    return detail::f64(static_cast<std::uint64_t>(n + 1023) << 52);
}

inline double root(double s) noexcept {
#if defined(__GNUC__)
    return __builtin_sqrt(s);  // correctly rounded; s >= 0, so no errno path is taken
#else
    return std::sqrt(s);
#endif
}

// The odd integer and the power of two of a non-zero finite binary64 value: |v| = m·2^e.
struct Dyadic {
    std::uint64_t m;
    int e;
};
inline Dyadic dyadic(double v) noexcept {
    const std::uint64_t b = detail::bits(v) & 0x7fffffffffffffff;  // normal: v comes from a binary32
    std::uint64_t m = (b & 0x000fffffffffffff) | 0x0010000000000000;
    int e = static_cast<int>(b >> 52) - 1075;
    const int z = std::countr_zero(m);
    return {m >> z, e + z};
}

// x^y for a positive finite x and a finite y where it is exact or a midpoint (the exact
// cases above): sets out and returns true; false where x^y is irrational or needs more
// than 25 bits.
inline bool exact_power(double x, double y, float& out) noexcept {
    const Dyadic X = dyadic(x), Y = dyadic(y);  // y = n·2^-k with k = -Y.e
    const int k = -Y.e;
    if (X.m == 1) {  // x = 2^e: exact where e·y is an integer
        if (k > 0 && (k > 8 || X.e % (1 << k) != 0)) return false;  // |e| < 2^8
        const double t = static_cast<double>(X.e) * y;  // exact: 8 bits times 24
        // 2^t rounded once: 2^-150 is the midpoint between 0 and 2^-149 and rounds to 0.
        out = t > 200.0 ? 0x1p100f * 0x1p100f : t < -200.0 ? 0x1p-100f * 0x1p-100f : static_cast<float>(two_to(static_cast<int>(t)));
        return true;
    }
    if (y < 0.0 || k > 3) return false;
    std::uint64_t q = X.m;  // the 2^k-th root of m, if it is an integer
    for (int i = 0; i < k; ++i) {
        const auto r = static_cast<std::uint64_t>(root(static_cast<double>(q)));  // exact for a square
        if (r * r != q) return false;
        q = r;
    }
    if ((k > 0 && X.e % (1 << k) != 0) || Y.e > 4) return false;  // y >= 32: q^y >= 2^25
    const std::uint64_t n = k > 0 ? Y.m : Y.m << Y.e;  // y = n/2^k, n > 0
    if (n > 24) return false;  // q >= 3: q^n >= 2^25
    std::uint64_t p = 1;
    for (std::uint64_t i = 0; i < n; ++i)
        if ((p *= q) >= (std::uint64_t{1} << 25)) return false;
    const int E = k > 0 ? (X.e >> k) * static_cast<int>(n) : X.e * static_cast<int>(n);  // x^y = p·2^E
    out = E > 200 ? 0x1p100f * 0x1p100f : E < -200 ? 0x1p-100f * 0x1p-100f : static_cast<float>(static_cast<double>(p) * two_to(E));
    return true;
}

// hi + lo rounded to binary32 (hi > 0 and |lo| below half a binary64 unit of hi): hi
// rounded, unless hi is exactly a binary32 midpoint, where the sign of lo decides.
inline float round_pair(double hi, double lo) noexcept {
    const float a = static_cast<float>(hi);
    const double A = static_cast<double>(a);
    if (A == hi || lo == 0.0) return a;
    constexpr double top_midpoint = detail::f64(0x47efffffe0000000) + 0x1p103;  // FLT_MAX + half a unit
    if (detail::bits(a) == 0x7f800000) return hi == top_midpoint && lo < 0.0 ? detail::f32(0x7f7fffff) : a;
    const std::uint32_t other = hi > A ? detail::bits(a) + 1 : detail::bits(a) - 1;
    const double B = other == 0x7f800000 ? 0x1p128 : static_cast<double>(detail::f32(other));
    if (hi != 0.5 * (A + B)) return a;  // the sum of two neighbours is exact
    return (lo > 0.0) == (B > A) ? detail::f32(other) : a;
}

// e + log2 m from s = (m - 1)/(m + 1) as a double-double, |s| <= 0.172: log2 m =
// (2/ln2)·atanh s by its series in s^2.
inline DD log2_series_sum(DD s, int e) noexcept {
    const DD z = dd_mul(s, s);  // z <= 0.0295
    double tail = log2_series_tail[8];
    for (int j = 7; j >= 0; --j) tail = log2_series_tail[j] + tail * z.hi;
    DD P = {tail, 0.0};
    for (int j = 10; j >= 0; --j) P = mul_add(P, z, log2_series[j]);
    DD l = dd_mul(s, P);  // log2 m, |log2 m| <= 1/2
    if (e != 0) {
        const DD h = fast_two_sum(static_cast<double>(e), l.hi);
        l = fast_two_sum(h.hi, h.lo + l.lo);
    }
    return l;
}

// log2 x as a double-double for a positive normal binary64 x with at most 24 significant
// bits (a binary32 value, widened): within 2^-100 of log2 x relative.
inline DD log2_dd(double x) noexcept {
    // x = 2^e·m, m in [1/√2, √2].
    const std::uint64_t b = detail::bits(x);
    int e = static_cast<int>(b >> 52) - 1023;
    double m = detail::f64((b & 0x000fffffffffffff) | 0x3ff0000000000000);
    if (m > detail::f64(0x3ff6a09e667f3bcd)) {  // √2
        m *= 0.5;
        ++e;
    }
    // s = (m - 1)/(m + 1) as a pair: both sums exact (24-bit m), the remainder of the
    // rounded quotient exact, its quotient the tail.
    const double num = m - 1.0, den = m + 1.0;
    const double s_hi = num / den;
    const DD p = two_prod(s_hi, den);
    const DD s = {s_hi, ((num - p.hi) - p.lo) / den};
    return log2_series_sum(s, e);
}

// log2(a + b) as a double-double for a positive normal binary64 a and |b| at most half a
// unit of a (compoundn's 1 + x, exact as such a pair). As log2_dd with a = 2^e·m:
// m - 1 is exact and larger than b·2^-e unless it is 0, so m - 1 + b·2^-e is a pair
// exactly; m + 1 is a pair exactly, its tail plus b·2^-e rounds at 2^-105 of it; the
// quotient's remainder is exact up to those tails' products (2^-106 of s).
inline DD log2_dd_pair(double a, double b) noexcept {
    const std::uint64_t bits = detail::bits(a);
    int e = static_cast<int>(bits >> 52) - 1023;
    double m = detail::f64((bits & 0x000fffffffffffff) | 0x3ff0000000000000);
    if (m > detail::f64(0x3ff6a09e667f3bcd)) {  // √2
        m *= 0.5;
        ++e;
    }
    const double w = b * detail::f64(static_cast<std::uint64_t>(1023 - e) << 52);  // b·2^-e, exact
    const DD num = fast_two_sum(m - 1.0, w);
    const DD d0 = m >= 1.0 ? fast_two_sum(m, 1.0) : fast_two_sum(1.0, m);
    const DD den = fast_two_sum(d0.hi, d0.lo + w);
    const double s_hi = num.hi / den.hi;
    const DD p = two_prod(s_hi, den.hi);
    const DD s = {s_hi, ((((num.hi - p.hi) - p.lo) + num.lo) - s_hi * den.lo) / den.hi};
    return log2_series_sum(s, e);
}

// 2^t rounded to binary32 for -152 < t < 129 (t as a double-double, |t.lo| below half a
// unit of t.hi): t = n + f, |f| <= 1/2 (t.hi - n exact), 2^f = e^(f·ln2) by the series.
inline float exp2_dd_round(DD t) noexcept {
    const double n = round_to_int(t.hi);
    const DD f = fast_two_sum(t.hi - n, t.lo);
    DD r = two_prod(f.hi, ln2_dd.hi);
    r = fast_two_sum(r.hi, r.lo + (f.hi * ln2_dd.lo + f.lo * ln2_dd.hi));
    double etail = exp_series_tail[8];
    for (int j = 7; j >= 0; --j) etail = exp_series_tail[j] + etail * r.hi;
    DD E = {etail, 0.0};
    for (int j = 11; j >= 0; --j) E = mul_add(E, r, exp_series[j]);
    E = mul_add(E, r, DD{1.0, 0.0});
    E = mul_add(E, r, DD{1.0, 0.0});
    const double scale = two_to(static_cast<int>(n));  // exact products: n in [-153, 130]
    return round_pair(E.hi * scale, E.lo * scale);
}

// |x|^y for a positive finite x (binary32, widened) and a finite y with -152 < y·log2 x
// < 129, correctly rounded. Kept out of line, so that the fast path saves no registers
// for it.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
inline float pow_accurate(double x, double y) noexcept {
    float exact;
    if (exact_power(x, y, exact)) return exact;
    const DD l = log2_dd(x);
    // t = y·log2 x.
    DD t = two_prod(y, l.hi);
    t = fast_two_sum(t.hi, t.lo + y * l.lo);
    return exp2_dd_round(t);
}

// |x|^y correctly rounded for the pattern px of a positive normal binary32 value (the
// argument |x| times 2^-scale: a subnormal one scaled by 2^23), ax the pattern of |x|
// itself, and a finite y (any binary64 value: cr::pow's binary32 y, pown's integer n).
// The fast path of src/cr/pow.cpp, the accurate path where it is too close to a midpoint
// or the result is subnormal.
inline float pow_positive(std::uint32_t px, int scale, double yd, std::uint32_t ax) noexcept {
    constexpr double shift = detail::f64(0x4338000000000000);  // 1.5·2^52
    // log2|x| = (e - log2 c_i) + log2(1 + r): the first sum is formed beside the
    // polynomial, off the chain of dependent operations. log_reduce_fast gives log_reduce's
    // e, i and r (r = m·c_i - 1 is exact either way) without a conversion on the chain.
    const LogReduced v = log_reduce_fast(px);
    const double head = static_cast<double>(v.e + scale) + log_log2[v.i];
    const double l = head + log2p_poly5(v.r);
    // u = 128·t, from y·128 (exact, and rounding as t would): k = nearest integer to u,
    // 2^t = 2^(k/128)·2^(d/128) with d = u - k exact, |d| <= 1/2.
    const double u = (yd * 128.0) * l;
    if (!(u < 129.0 * 128 && u > -152.0 * 128)) [[unlikely]] {
        // Beyond 2^128 (overflow) or below 2^-151 (under half the least subnormal): the
        // bound on t is far tighter than these margins.
        return u > 0.0 ? 0x1p100f * 0x1p100f : 0x1p-100f * 0x1p-100f;
    }
    // k by the sum with 1.5·2^52 (round_to_int's), its low bits k itself, so that the
    // table entry and the exponent come without a conversion: 2^(k/128) as exp2_128 forms it.
    const double kd = u + shift;
    const double k = kd - shift;
    const std::uint64_t kb = detail::bits(kd);  // 0x4338000000000000 + k
    const double sc = detail::f64(detail::bits(exp2_table[kb & 127]) + ((kb >> 7) << 52));
    const double res = sc + sc * exp2_128_poly3(u - k);
    const std::uint64_t low = detail::bits(res) & 0x1fffffff;
    if ((low - (0x10000000 - 0x10000) < 0x20000) | (res < 0x1p-126)) [[unlikely]]
        return pow_accurate(static_cast<double>(detail::f32(ax)), yd);
    return static_cast<float>(res);
}

// b^n for a positive binary64 b = m·2^E (m in [1, 2)) with |E| <= 14 and an integer n
// with 1 <= |n| <= 64: the powers b^(2^k), k <= 6, all formed (each squaring stays in
// binary64's normal range, within 2^±960), and those of the bits of |n| multiplied
// together in a tree, a factor 1 (exact) for each bit that is clear, so that no branch
// depends on n; for n < 0 one division. Each rounding is a relative 2^-53 at most,
// raised at most to the power it feeds (the squarings' weights add up to |n| - 1 at
// most, each product and the division weigh 1): the result is within a relative
// (1 + 2^-53)^71 - 1 < 2^-46.8 of b^n, under 2^6.2 binary64 units. Every partial product
// lies between 1 and b^|n|, inside the range too.
constexpr int pow_small_max = 64;
inline bool pow_small_fits(std::uint64_t b_bits, int n) noexcept {
    const std::uint32_t biased = static_cast<std::uint32_t>(b_bits >> 52) & 0x7ff;
    return (biased - (1023 - 14) <= 28) & (n >= -pow_small_max) & (n <= pow_small_max);
}
inline double pow_small(double b, int n) noexcept {
    const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
    const double b2 = b * b, b4 = b2 * b2, b8 = b4 * b4, b16 = b8 * b8, b32 = b16 * b16, b64 = b32 * b32;
    const double r0 = ((m & 1) ? b : 1.0) * ((m & 2) ? b2 : 1.0);
    const double r1 = ((m & 4) ? b4 : 1.0) * ((m & 8) ? b8 : 1.0);
    const double r2 = ((m & 16) ? b16 : 1.0) * ((m & 32) ? b32 : 1.0);
    const double r = (r0 * r1) * (r2 * ((m & 64) ? b64 : 1.0));
    return n < 0 ? 1.0 / r : r;
}

}  // namespace detmath::cr_detail
