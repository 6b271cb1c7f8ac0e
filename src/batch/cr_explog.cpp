// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded exponentials and logarithms (cr-inl.h says
// how a lane is either proved correctly rounded or finished by the scalar function).
//
// exp, exp2, exp10: 2^(z/S) with z = x·S/ln2, x·S (exact) or x·S·log2 10, rounded once,
// S = kExpSteps: k the nearest integer to z (the low bits of z + 1.5·2^52), r = z - k
// exact, |r| <= 1/2, and k div S added to the exponent of 2^((k mod S)/S)·2^(r/S). On
// AVX-512, S = 8: the eight 2^(j/8) are one vector, looked up by a permute, and 2^(r/8)
// = 1 + r·q(r) with q of degree 4 (relative error 2^-41.36 with binary64 coefficients,
// src/batch/cr_explog.sollya), the result T + T·(r·q). Elsewhere (no fast permute of
// eight binary64, or none at all), S = 1 and no table: 2^r by a degree-9 polynomial
// (relative error 2^-45.9). z is off by |z|·2^-53 from the rounded constant and by half
// its unit (|z| < 2^10 with S = 8, 2^7.01 with S = 1), 2^-42 (S = 8) or 2^-45 (S = 1) in
// all, a relative 2^-45.5 of the result either way; the table entries (2^-53 each) and
// the evaluation's roundings (products and sums apart where MulAdd is not fused) add
// below 2^-51.5 (S = 8) or 2^-51 (S = 1: about 2.8·2^-53 absolute on 2^r >= 0.7) of
// the result. So y is within a relative 2^-41.2 (S = 8) or 2^-44.5
// (S = 1) of the exact value, 2^11.8 or 2^8.5 binary64 units: a lane farther than
// kExpMargin = 2^13 or 2^10 units from every midpoint rounds correctly. Lanes outside
// the range where the result is a normal binary32 below the largest one (x <= -87,
// -126, -37.5, x >= 88.72, 128, 38.5), and NaN, are finished by the scalar function.
//
// log, log2, log10, log1p: a reduction by 16 intervals of m in [0.7012, 1.4023) and a
// polynomial of degree 7 in binary64 lanes, margin 2^11 units (CrLog16 and CrLog1p
// below have the method and the bound). Zeros, negative, subnormal, infinite and NaN
// arguments are finished by the scalar function (it lists its hard cases, all near a
// midpoint, so marked here).
#include "core/mathimpl.hpp"

#include <bit>
#include <cstdint>
#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_explog.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "batch/cr_common-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// 2^(z/kExpSteps) for |z| < 2^13, within the bounds above. The integer bits of z +
// 1.5·2^52 are 0x4338000000000000 + k; shifted by 52 they leave k·2^52 modulo 2^64, by
// 52 after a shift by 3 (k div 8)·2^52 modulo 2^64, which added to the bits of the rest
// (in [0.7, 2)) scales it by 2^k or 2^(k div 8).
#if HWY_TARGET <= HWY_AVX3
inline constexpr double kExpSteps = 8.0;
inline constexpr std::int64_t kExpMargin = 0x2000;
HWY_ALIGN constexpr double kExp2Eighths[8] = {  // 2^(j/8) rounded to nearest
    detmath::detail::f64(0x3ff0000000000000), detmath::detail::f64(0x3ff172b83c7d517b),
    detmath::detail::f64(0x3ff306fe0a31b715), detmath::detail::f64(0x3ff4bfdad5362a27),
    detmath::detail::f64(0x3ff6a09e667f3bcd), detmath::detail::f64(0x3ff8ace5422aa0db),
    detmath::detail::f64(0x3ffae89f995ad3ad), detmath::detail::f64(0x3ffd5818dcfba487),
};
HWY_INLINE VD exp2_steps(VD z) {
    namespace dd = detmath::detail;
    const VD shift = dset(0x1.8p52);
    const VD kd = hn::Add(z, shift);
    const VD r = hn::Sub(z, hn::Sub(kd, shift));
    const VUL kb = hn::BitCast(DUL(), kd);
    const VL j = hn::BitCast(DL(), hn::And(kb, hn::Set(DUL(), 7)));
    const VD t = hn::TableLookupLanes(hn::Load(DD(), kExp2Eighths), hn::IndicesFromVec(DD(), j));
    const VD r2 = hn::Mul(r, r);
    const VD a12 = hn::MulAdd(dset(dd::f64(0x3f6ebfbdfd56457e)), r, dset(dd::f64(0x3fb62e42fefa1e61)));
    const VD a34 = hn::MulAdd(dset(dd::f64(0x3ec3b31bdea42b82)), r, dset(dd::f64(0x3f1c6b08ddd87024)));
    const VD q = hn::MulAdd(hn::MulAdd(dset(dd::f64(0x3e65d80b4869c100)), r2, a34), r2, a12);
    const VD p = hn::MulAdd(hn::Mul(t, r), q, t);
    return hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), p), hn::ShiftLeft<52>(hn::ShiftRight<3>(kb))));
}
#else
inline constexpr double kExpSteps = 1.0;
inline constexpr std::int64_t kExpMargin = 0x400;
HWY_INLINE VD exp2_steps(VD z) {
    namespace dd = detmath::detail;
    const VD shift = dset(0x1.8p52);
    const VD kd = hn::Add(z, shift);
    const VD r = hn::Sub(z, hn::Sub(kd, shift));
    const VD r2 = hn::Mul(r, r);
    const VD a01 = hn::MulAdd(dset(dd::f64(0x3fe62e42fefa37d1)), r, dset(1.0));
    const VD a23 = hn::MulAdd(dset(dd::f64(0x3fac6b08d70c8934)), r, dset(dd::f64(0x3fcebfbdff81be07)));
    const VD a45 = hn::MulAdd(dset(dd::f64(0x3f55d87fd936c9f7)), r, dset(dd::f64(0x3f83b2ab7241202d)));
    const VD a67 = hn::MulAdd(dset(dd::f64(0x3eeffce3003a06e7)), r, dset(dd::f64(0x3f2430897f36798d)));
    const VD a89 = hn::MulAdd(dset(dd::f64(0x3e7b3ddfa15762f9)), r, dset(dd::f64(0x3eb63e6962dc65c7)));
    const VD q = hn::MulAdd(hn::MulAdd(hn::MulAdd(a89, r2, a67), r2, a45), r2, a23);
    const VD p = hn::MulAdd(q, r2, a01);
    return hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), p), hn::ShiftLeft<52>(hn::BitCast(DUL(), kd))));
}
#endif

// unless_near_midpoint without the test for results beyond the largest binary32, for
// kernels whose range keeps every result below it.
HWY_INLINE VD unless_near_midpoint_below_max(VD y, std::int64_t units) {
    const VL t = hn::And(hn::Add(lbits(y), lset(units - 0x10000000)), lset(0x1fffffff));
    return hn::IfThenElse(hn::RebindMask(DD(), hn::Lt(t, lset(2 * units))), dset(std::numeric_limits<double>::quiet_NaN()), y);
}

// e^x, 2^x, 10^x: z = x·scale, for lo < x < hi, the range of normal binary32 results
// below the largest binary32. scale is kExpSteps times 1/ln2, 1 or log2 10 (rounded
// to nearest, the power of two exact); for 2^x with one step, z is x itself.
template <float (*Scalar)(float) noexcept>
struct CrExpFamily {
    static float scalar(float x) noexcept { return Scalar(x); }
    HWY_INLINE static VF eval(VF x, MF& rare, double scale, float lo, float hi) {
        rare = hn::Not(hn::And(hn::Gt(x, splat(lo)), hn::Lt(x, splat(hi))));  // NaN too
        const VF r = by_halves([&](auto h) HWY_ATTR {
            const VD z = scale == 1.0 ? half_d(x, h) : hn::Mul(half_d(x, h), dset(scale));
            return unless_near_midpoint_below_max(exp2_steps(z), kExpMargin);
        });
        rare = hn::Or(rare, is_nan(r));
        return r;
    }
};
// The lower bounds are those of the scalar functions' first evaluation (below them the
// result may be subnormal); the upper ones keep e^x and 10^x below 3.4·10^38.
struct CrExp : CrExpFamily<detmath::cr::exp> {
    HWY_INLINE static VF eval(VF x, MF& rare) {
        return CrExpFamily::eval(x, rare, kExpSteps * detmath::detail::f64(0x3ff71547652b82fe), -87.0f, 88.72f);
    }
};
struct CrExp2 : CrExpFamily<detmath::cr::exp2> {
    HWY_INLINE static VF eval(VF x, MF& rare) { return CrExpFamily::eval(x, rare, kExpSteps, -126.0f, 128.0f); }
};
struct CrExp10 : CrExpFamily<detmath::cr::exp10> {
    HWY_INLINE static VF eval(VF x, MF& rare) {
        return CrExpFamily::eval(x, rare, kExpSteps * detmath::detail::f64(0x400a934f0979a371), -37.5f, 38.5f);
    }
};

// expm1 for 2^-126 <= |x| < 18 by expm1_d (cr_common-inl.h; negative x below -18 gives
// -1 + tiny, positive ones from 18 on are few and go to the scalar function too),
// margin 2^8 units.
struct CrExpm1 {
    static float scalar(float x) noexcept { return detmath::cr::expm1(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ax, 0x00800000), at_most(ax, 0x418fffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR { return unless_near_midpoint(expm1_d(half_d(x, h)), 0x100); });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// The reduction of the logarithms for positive normal x: e as a float vector (exact),
// the interval i, m as a float (m = x with e taken out of its exponent) and the factor
// c_i, a binary32 (one gather of float lanes); m·c_i - 1 is then exact in binary64.
HWY_INLINE void log_reduce(VF x, MF& rare, VF& e, VI& i, VF& m, VF& c) {
    const VI ix = ibits(x);
    rare = hn::Not(as_float_mask(hn::And(at_least(ix, 0x00800000), at_most(ix, 0x7f7fffff))));
    const VI t = hn::Sub(ix, hn::Set(DI(), static_cast<std::int32_t>(crd::log_base)));
    const VI ei = hn::ShiftRight<23>(t);  // arithmetic: t < 0 below the base
    i = hn::And(hn::ShiftRight<16>(t), hn::Set(DI(), 127));
    e = hn::ConvertTo(DF(), ei);
    m = from_bits(hn::Sub(ix, hn::ShiftLeft<23>(ei)));
    c = hn::GatherIndex(DF(), crd::log_c, i);
}

// The logarithms ln, log2, log10 of a positive normal x (others are rare lanes):
// x = 2^e·m with m in [0.7012, 1.4023) as in the scalar functions, and the 16th i of
// that range holding m, the union of their intervals 8i to 8i + 7; c_i and -log c_i
// from 16-entry tables, r = m·c_i - 1 exact (24 by 24 bits), r in [-0.0331, 0.0274];
// log x = e·log 2 - log c_i + log(1 + r) with a polynomial of degree 7 in Horner's
// order (relative errors 2^-44.0, 2^-44.2, 2^-44.2 on the range of r with a 1% margin,
// src/cr/polys.sollya; Horner's order because the vectors of a loop overlap, so the
// fewest operations, not the shortest chain, make it fast). |log(1 + r)| <= 1.9·|log x|
// and |e·log 2|, |log c_i| <= 2.1·|log x| (the 16th holding 1 has c_i = 1, no table
// term, and e = 0 there), so with the roundings (a few 2^-53 of those terms, and 2^-48
// of |log c_i| where it is a sum of two binary32) y is within a relative 2^-43 of
// log x, 2^10 units; margin 2^11 units.
//
// The reduction: with AVX-512 in binary64 lanes, u = bits(x) + bits(1) - bits(0.701171875)
// the pattern of 2^e·m' with m' in [1, 2), so e is u's exponent (the exponent
// instruction), m = x·2^-e (the scale one) and i the top four bits of u's fraction (those
// of m above the base), the tables read by permutes. Elsewhere in binary32 lanes from
// the pattern of x, as the scalar functions do, then widened; AVX2 reads the tables by
// 8-lane permutes (c_i and -log c_i as binary32 and a sum of two), the others by gathers.

// The factors of the 16ths: entry 8i + 4 of the scalar functions' tables (src/cr/tables.cpp
// log_c_wide, log_ln, log_log2, log_log10: c_i, a binary32, and -ln c_i, -log2 c_i,
// -log10 c_i rounded to binary64), so that r = m·c_i - 1 is exact (24 by 24 bits) and
// lies in [-0.0331, 0.0274]; the 16th holding 1 has c_i = 1 and a zero logarithm.
alignas(64) constexpr double log16_c[16] = {
    detmath::detail::f64(0x3ff642c860000000), detmath::detail::f64(0x3ff5555560000000),
    detmath::detail::f64(0x3ff47ae140000000), detmath::detail::f64(0x3ff3b13b20000000),
    detmath::detail::f64(0x3ff2f684c0000000), detmath::detail::f64(0x3ff24924a0000000),
    detmath::detail::f64(0x3ff1a7b960000000), detmath::detail::f64(0x3ff1111120000000),
    detmath::detail::f64(0x3ff0842100000000), detmath::detail::f64(0x3ff0000000000000),
    detmath::detail::f64(0x3fee1e1e20000000), detmath::detail::f64(0x3fec71c720000000),
    detmath::detail::f64(0x3feaf286c0000000), detmath::detail::f64(0x3fe99999a0000000),
    detmath::detail::f64(0x3fe8618620000000), detmath::detail::f64(0x3fe745d180000000),
};
alignas(64) constexpr double log16_ln[16] = {
    detmath::detail::f64(0xbfd522ae1b38a3d5), detmath::detail::f64(0xbfd269623134db8a),
    detmath::detail::f64(0xbfcf991c3cb3b370), detmath::detail::f64(0xbfca93ed8c8ad9ca),
    detmath::detail::f64(0xbfc5bf407b543db1), detmath::detail::f64(0xbfc1178ee227e458),
    detmath::detail::f64(0xbfb9335e4d594988), detmath::detail::f64(0xbfb08599959e39a5),
    detmath::detail::f64(0xbfa0415c89e74404), detmath::detail::f64(0x0000000000000000),
    detmath::detail::f64(0x3faf0a30a01162a7), detmath::detail::f64(0x3fbe27074e2af2e8),
    detmath::detail::f64(0x3fc5ff3060a793d5), detmath::detail::f64(0x3fcc8ff7a79a9a26),
    detmath::detail::f64(0x3fd1675c97aba611), detmath::detail::f64(0x3fd4618ba21c5eca),
};

alignas(64) constexpr double log16_log2[16] = {
    detmath::detail::f64(0xbfde7df61b2e23ed), detmath::detail::f64(0xbfda8ff99fab991d),
    detmath::detail::f64(0xbfd6cb0f45c5ddcc), detmath::detail::f64(0xbfd32bff1d2620d3),
    detmath::detail::f64(0xbfcf5fd8c01b8598), detmath::detail::f64(0xbfc8a898953f695d),
    detmath::detail::f64(0xbfc22dadb72090e4), detmath::detail::f64(0xbfb7d605d9f9a247),
    detmath::detail::f64(0xbfa773935884e226), detmath::detail::f64(0x0000000000000000),
    detmath::detail::f64(0x3fb663f6e3b3cbb2), detmath::detail::f64(0x3fc5c01a22e68f24),
    detmath::detail::f64(0x3fcfbc16a1ed20a6), detmath::detail::f64(0x3fd49a7834b7d429),
    detmath::detail::f64(0x3fd91bba6c447dcf), detmath::detail::f64(0x3fdd6753b2085b50),
};
alignas(64) constexpr double log16_log10[16] = {
    detmath::detail::f64(0xbfc25ba832ba24e7), detmath::detail::f64(0xbfbffbfc63536e20),
    detmath::detail::f64(0xbfbb721ca7c01f3b), detmath::detail::f64(0xbfb715d113b32e9b),
    detmath::detail::f64(0xbfb2e3a74e9d3d98), detmath::detail::f64(0xbfadb11f7e2b8e35),
    detmath::detail::f64(0xbfa5e3965d98d50a), detmath::detail::f64(0xbf9cb39151f97a59),
    detmath::detail::f64(0xbf8c3d067ac09a7f), detmath::detail::f64(0x0000000000000000),
    detmath::detail::f64(0x3f9af5f90f356afb), detmath::detail::f64(0x3faa30a9ba3e74d6),
    detmath::detail::f64(0x3fb31b3047deb38e), detmath::detail::f64(0x3fb8cf181cbaccfb),
    detmath::detail::f64(0x3fbe3bc1884fc029), detmath::detail::f64(0x3fc1b3e702fdd46d),
};

#if HWY_TARGET == HWY_AVX2
// The tables for AVX2's permutes: c_i as a binary32 (exact) and -log c_i as a sum of
// two binary32, hi + lo within 2^-48 of it relative.
struct Log16Split {
    alignas(32) float c[16];
    alignas(32) float hi[16];
    alignas(32) float lo[16];
};
constexpr Log16Split make_log16_split(const double (&l)[16]) {
    Log16Split s{};
    for (int k = 0; k < 16; ++k) {
        s.c[k] = static_cast<float>(log16_c[k]);
        s.hi[k] = static_cast<float>(l[k]);
        s.lo[k] = static_cast<float>(l[k] - static_cast<double>(s.hi[k]));
    }
    return s;
}
constexpr Log16Split log16_split_ln = make_log16_split(log16_ln);
constexpr Log16Split log16_split_log2 = make_log16_split(log16_log2);
constexpr Log16Split log16_split_log10 = make_log16_split(log16_log10);
#endif

// Positive normal x as the lanes to compute: bits(x) - 2^23 below 0x7f000000 as
// unsigned (one comparison with AVX-512; elsewhere adding 0x7f800000 makes the
// comparison a signed one).
HWY_INLINE MF log_ok(VF x) {
#if DETMATH_CR_AVX512
    return hn::RebindMask(DF(), hn::Lt(hn::Sub(ubits(x), hn::Set(DU(), 0x00800000u)), hn::Set(DU(), 0x7f000000u)));
#else
    return hn::RebindMask(DF(), hn::Lt(hn::Add(ibits(x), hn::Set(DI(), 0x7f800000)), hn::Set(DI(), static_cast<std::int32_t>(0xff000000u))));
#endif
}

// e, m, c_i, -log c_i of one half (AVX-512: from x's binary64 lanes; elsewhere from
// the binary32 reduction ef, mf, i16 and, on AVX2, the permuted tables cf, hf, lf).
#if DETMATH_CR_AVX512
constexpr std::uint64_t log16_base = std::bit_cast<std::uint64_t>(static_cast<double>(detmath::detail::f32(crd::log_base)));
template <int H>
HWY_INLINE void log16_half(VF x, const double* table, HalfTag<H> h, VD& e, VD& m, VD& c, VD& l) {
    const VD xd = half_d(x, h);
    const VUL u = hn::Add(hn::BitCast(DUL(), xd), hn::Set(DUL(), 0x3ff0000000000000 - log16_base));
    const VL i = hn::BitCast(DL(), hn::ShiftRight<48>(u));  // the permutes read its low four bits
    e = VD{_mm512_getexp_pd(hn::BitCast(DD(), u).raw)};
    m = VD{_mm512_scalef_pd(xd.raw, hn::Neg(e).raw)};
    c = lookup16(log16_c, i);
    l = lookup16(table, i);
}
#endif

// P::scalar, P::table (-log c_i), P::split (its AVX2 form), P::head(e, l) = e·log 2 + l,
// P::c (the coefficients of log(1 + r) = r·(c[0] + r·(c[1] + ... + r·c[6])), c[0] = 1
// exactly for ln, which saves its product). The two halves of a vector are computed
// side by side (each is a long chain, and the processor's schedulers hold only so many
// waiting operations).
template <class P>
struct CrLog16 {
    static float scalar(float x) noexcept { return P::scalar(x); }
    HWY_INLINE static void poly2(VD r0, VD r1, VD& p0, VD& p1) {
        VD q0 = hn::MulAdd(r0, dset(P::c[6]), dset(P::c[5]));
        VD q1 = hn::MulAdd(r1, dset(P::c[6]), dset(P::c[5]));
        for (int k = 4; k >= 1; --k) {
            q0 = hn::MulAdd(q0, r0, dset(P::c[k]));
            q1 = hn::MulAdd(q1, r1, dset(P::c[k]));
        }
        if constexpr (P::c[0] == 1.0) {  // r + r^2·q
            p0 = hn::MulAdd(hn::Mul(r0, r0), q0, r0);
            p1 = hn::MulAdd(hn::Mul(r1, r1), q1, r1);
        } else {
            p0 = hn::Mul(r0, hn::MulAdd(q0, r0, dset(P::c[0])));
            p1 = hn::Mul(r1, hn::MulAdd(q1, r1, dset(P::c[0])));
        }
    }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        rare = hn::Not(log_ok(x));
        VD e0, m0, c0, l0, e1, m1, c1, l1;
#if DETMATH_CR_AVX512
        log16_half(x, P::table, HalfTag<0>(), e0, m0, c0, l0);
        log16_half(x, P::table, HalfTag<1>(), e1, m1, c1, l1);
#else
        const VI t = hn::Sub(ibits(x), hn::Set(DI(), static_cast<std::int32_t>(crd::log_base)));
        const VI ei = hn::ShiftRight<23>(t);  // arithmetic: t < 0 below the base
        const VF ef = hn::ConvertTo(DF(), ei);
        const VF mf = from_bits(hn::Sub(ibits(x), hn::ShiftLeft<23>(ei)));
        const VI i16 = hn::And(hn::ShiftRight<19>(t), hn::Set(DI(), 15));
        e0 = half_d(ef, HalfTag<0>()), e1 = half_d(ef, HalfTag<1>());
        m0 = half_d(mf, HalfTag<0>()), m1 = half_d(mf, HalfTag<1>());
#if HWY_TARGET == HWY_AVX2
        const VF cf = lookup16_f(P::split.c, i16);
        const VF hf = lookup16_f(P::split.hi, i16);
        const VF lf = lookup16_f(P::split.lo, i16);
        c0 = half_d(cf, HalfTag<0>()), c1 = half_d(cf, HalfTag<1>());
        l0 = hn::Add(half_d(hf, HalfTag<0>()), half_d(lf, HalfTag<0>()));
        l1 = hn::Add(half_d(hf, HalfTag<1>()), half_d(lf, HalfTag<1>()));
#else
        const VL i0 = half_l(i16, HalfTag<0>()), i1 = half_l(i16, HalfTag<1>());
        c0 = hn::GatherIndex(DD(), log16_c, i0), c1 = hn::GatherIndex(DD(), log16_c, i1);
        l0 = hn::GatherIndex(DD(), P::table, i0), l1 = hn::GatherIndex(DD(), P::table, i1);
#endif
#endif
        const VD r0 = hn::MulAdd(m0, c0, dset(-1.0)), r1 = hn::MulAdd(m1, c1, dset(-1.0));
        VD p0, p1;
        poly2(r0, r1, p0, p1);
        const VD y0 = hn::Add(P::head(e0, l0), p0), y1 = hn::Add(P::head(e1, l1), p1);
        return join_marked(rare, y0, near_midpoint<0x800>(y0), y1, near_midpoint<0x800>(y1));
    }
};

struct LnP {
    static float scalar(float x) noexcept { return detmath::cr::log(x); }
    static constexpr const double* table = log16_ln;
#if HWY_TARGET == HWY_AVX2
    static constexpr const Log16Split& split = log16_split_ln;
#endif
    HWY_INLINE static VD head(VD e, VD l) { return hn::MulAdd(e, dset(crd::ln2), l); }
    static constexpr double c[7] = {
        1.0,
        detmath::detail::f64(0xbfe00000000102f0),
        detmath::detail::f64(0x3fd5555555fd6937),
        detmath::detail::f64(0xbfcfffff61d75dbb),
        detmath::detail::f64(0x3fc99983024a3383),
        detmath::detail::f64(0xbfc55b2dd9dbbcf0),
        detmath::detail::f64(0x3fc29fd02de22f21),
    };
};
using CrLog = CrLog16<LnP>;

struct Log2P {
    static float scalar(float x) noexcept { return detmath::cr::log2(x); }
    static constexpr const double* table = log16_log2;
#if HWY_TARGET == HWY_AVX2
    static constexpr const Log16Split& split = log16_split_log2;
#endif
    HWY_INLINE static VD head(VD e, VD l) { return hn::Add(e, l); }
    static constexpr double c[7] = {
        detmath::detail::f64(0x3ff71547652b8236),
        detmath::detail::f64(0xbfe71547652d4702),
        detmath::detail::f64(0x3fdec709dd7a1f75),
        detmath::detail::f64(0xbfd71546ea8eef80),
        detmath::detail::f64(0x3fd2775a3aaf008c),
        detmath::detail::f64(0xbfcecfb0260b39f3),
        detmath::detail::f64(0x3fcae39f1247f8b8),
    };
};
using CrLog2 = CrLog16<Log2P>;

struct Log10P {
    static float scalar(float x) noexcept { return detmath::cr::log10(x); }
    static constexpr const double* table = log16_log10;
#if HWY_TARGET == HWY_AVX2
    static constexpr const Log16Split& split = log16_split_log10;
#endif
    HWY_INLINE static VD head(VD e, VD l) { return hn::MulAdd(e, dset(crd::log10_2), l); }
    static constexpr double c[7] = {
        detmath::detail::f64(0x3fdbcb7b1526e41d),
        detmath::detail::f64(0xbfcbcb7b1529054e),
        detmath::detail::f64(0x3fc287a764300d2d),
        detmath::detail::f64(0xbfbbcb7a8184a975),
        detmath::detail::f64(0x3fb63c4caee74f70),
        detmath::detail::f64(0xbfb28cdc801c8437),
        detmath::detail::f64(0x3fb0305cd6037eb6),
    };
};
using CrLog10 = CrLog16<Log10P>;

// log1p for 2^-29 <= |x|, x > -1, x finite, as the scalar function reduces it with the
// 16ths above: t = 1 + x rounded to binary32 (through binary64, as the scalar rounds
// it), its exponent e and 16th i; s = c_i·2^-e, r = s·x + (s - 1) = s·(1 + x) - 1 with
// s·x exact (24 by 24 bits) and s - 1 exact while e < 30 (beyond, its rounding is below
// 2^-53 of r's range and ln(1 + x) > 20): r rounded once, in the range of r above with
// 2^-23 more (within the polynomial's 1% margin); ln(1 + x) = e·ln2 - ln c_i + ln(1 + r)
// with ln's polynomial. For |x| small, t is in the 16th holding 1 and r = x exactly.
// The bound of the logarithms holds with r's rounding (2^-53 of |r| <= 1.9·|y|) added:
// margin 2^11 units.
struct CrLog1p {
    static float scalar(float x) noexcept { return detmath::cr::log1p(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        // x > -1 (negative patterns below that of -1) and finite, |x| >= 2^-29.
        const auto ok = hn::And(hn::Gt(x, splat(-1.0f)), hn::Lt(x, splat_bits(0x7f800000)));
        rare = hn::Not(hn::And(ok, as_float_mask(at_least(ax, 0x31000000))));
        const VF t = by_halves([&](auto h) HWY_ATTR { return hn::Add(dset(1.0), half_d(x, h)); });
        const VI tt = hn::Sub(ibits(t), hn::Set(DI(), static_cast<std::int32_t>(crd::log_base)));
        const VI ei = hn::ShiftRight<23>(tt);
        const VI i16 = hn::And(hn::ShiftRight<19>(tt), hn::Set(DI(), 15));
        const VF ef = hn::ConvertTo(DF(), ei);
#if HWY_TARGET == HWY_AVX2
        const VF cf = lookup16_f(log16_split_ln.c, i16);
        const VF hf = lookup16_f(log16_split_ln.hi, i16);
        const VF lf = lookup16_f(log16_split_ln.lo, i16);
#endif
        return by_halves_marked(rare, [&](auto h, hn::Mask<DD>& near) HWY_ATTR {
#if HWY_TARGET == HWY_AVX2
            const VD c = half_d(cf, h);
            const VD l = hn::Add(half_d(hf, h), half_d(lf, h));
#else
            const VL il = half_l(i16, h);
            const VD c = lookup16(log16_c, il);
            const VD l = lookup16(log16_ln, il);
#endif
            // 2^-e in binary64 (e in [-1, 128]; 2^-128 is subnormal in binary32).
            const VD scale = from_lbits(hn::ShiftLeft<52>(hn::Sub(lset(1023), half_l(ei, h))));
            const VD sc = hn::Mul(c, scale);
            const VD r = hn::MulAdd(sc, half_d(x, h), hn::Sub(sc, dset(1.0)));
            VD q = hn::MulAdd(r, dset(LnP::c[6]), dset(LnP::c[5]));
            for (int k = 4; k >= 1; --k) q = hn::MulAdd(q, r, dset(LnP::c[k]));
            const VD y = hn::Add(LnP::head(half_d(ef, h), l), hn::MulAdd(hn::Mul(r, r), q, r));
            near = near_midpoint<0x800>(y);
            return y;
        });
    }
};

// x^y for a positive normal x and a finite y other than 0 by 2^(y·log2 x), in binary64
// lanes, without gathers. x = 2^e·m, m in [0.7012, 1.4023) in one of 16 intervals i
// (the binary32 pattern of m from 0x3f338000 + i·2^19 on), c_i a binary32 near its
// inverse (1 for the interval of 1), r = m·c_i - 1 exact (|r| < 0.02953), and the three
// tables of 16 binary32 (c_i, and -log2 c_i as a head and a tail within a relative
// 2^-49.7 of it) looked up by permutes where a vector holds 8 or 16 of them; then log2 x
// = ((e + head) + tail) + r·P(r), P of degree 7 (log2(1 + r) within a relative 2^-50.8;
// the table and sollya in src/batch/cr_explog.sollya). Relative to log2 x, that is
// within 2^-47.5: in the intervals next to the one of 1, |log2 x| >= 0.0256 is at least
// 0.47 of |log2 c_i| and 0.9 of |log2(1 + r)|, so the table's error counts up to 2.2
// times there (2^-48.6) and the polynomial's 1.1 times, and the roundings of the
// evaluation add below 2^-49.5 (in the interval of 1 log2 x is r·P alone). u = (y·S)·log2 x (y·S exact, S = kExpSteps) is then within 2^-47.4 of its value
// relative; for |u| below 152·S, t = u/S is within 2^-40.1 of y·log2 x, a relative 2^-40.7
// of 2^t, and 2^t = exp2_steps(u) adds 2^-41.2 at most (above): the result is within a
// relative 2^-39.9 of x^y, 2^13.1 units, and a lane farther than 2^14 units from every
// midpoint rounds correctly. Negative or subnormal bases, zeros, infinities, NaNs, y =
// 0, u beyond the range and results below 2^-126 (rounded at a coarser bit) are finished
// by the scalar function, which also decides the exact cases (every exact result that
// reaches the rounding here is a binary32 value, which y rounds to, or a midpoint, which
// is marked).
HWY_ALIGN constexpr std::uint32_t kPowLogC[16] = {
    0x3fb2927d, 0x3fab1cbe, 0x3fa44029, 0x3f9deb07, 0x3f980e42, 0x3f929cec, 0x3f8d8be4, 0x3f88d181,
    0x3f84655e, 0x3f800000, 0x3f71d48d, 0x3f645934, 0x3f584a5a, 0x3f4d7128, 0x3f43a13e, 0x3f3ab657,
};
HWY_ALIGN constexpr std::uint32_t kPowLogHead[16] = {
    0xbef5f240, 0xbed66ce1, 0xbeb831d1, 0xbe9b2714, 0xbe7e6b42, 0xbe4891e1, 0xbe149d6a, 0xbdc4d99d,
    0xbd4789bf, 0x00000000, 0x3da83db3, 0x3e28dd55, 0x3e790297, 0x3ea283e6, 0x3ec6aa33, 0x3ee920a3,
};
HWY_ALIGN constexpr std::uint32_t kPowLogTail[16] = {
    0xb19909c8, 0xb22dbc6e, 0x326a49af, 0x326c9a0a, 0xb1ca8f5c, 0xb0e584db, 0x3166de3b, 0x315d4385,
    0xb07a8f72, 0x00000000, 0x3080b572, 0x2ffd986c, 0xb1711177, 0xb270a811, 0x31ee4eb1, 0xb269d704,
};

// Entry i (0 to 15) of a table of 16 binary32 in each lane: one permute of 16 lanes on
// AVX-512, two of 8 and a blend on AVX2, a gather elsewhere.
HWY_INLINE VF lookup16(const std::uint32_t (&table)[16], VI i) {
#if HWY_TARGET <= HWY_AVX3
    return from_bits(hn::TableLookupLanes(hn::Load(DU(), table), hn::IndicesFromVec(DU(), i)));
#elif HWY_TARGET == HWY_AVX2
    const auto idx = hn::IndicesFromVec(DU(), hn::And(i, hn::Set(DI(), 7)));
    const VU lo = hn::TableLookupLanes(hn::Load(DU(), table), idx);
    const VU hi = hn::TableLookupLanes(hn::Load(DU(), table + 8), idx);
    return from_bits(hn::IfThenElse(hn::RebindMask(DU(), hn::Gt(i, hn::Set(DI(), 7))), hi, lo));
#else
    return from_bits(hn::GatherIndex(DU(), table, i));
#endif
}

struct CrPow {
    static float scalar(float x, float y) noexcept { return detmath::cr::pow(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) {
        const VI ix = ibits(x);
        const VI ay = hn::And(ibits(y), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(hn::And(at_least(ix, 0x00800000), at_most(ix, 0x7f7fffff)),
                                             hn::And(at_least(ay, 1), at_most(ay, 0x7f7fffff)))));
        const VI t = hn::Sub(ix, hn::Set(DI(), 0x3f338000));
        const VI ei = hn::ShiftRight<23>(t);  // arithmetic: t < 0 below the base
        const VI i = hn::And(hn::ShiftRight<19>(t), hn::Set(DI(), 15));
        const VF e = hn::ConvertTo(DF(), ei);
        const VF m = from_bits(hn::Sub(ix, hn::ShiftLeft<23>(ei)));
        const VF c = lookup16(kPowLogC, i);
        const VF head = lookup16(kPowLogHead, i);
        const VF tail = lookup16(kPowLogTail, i);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            namespace dd = detmath::detail;
            const VD r = hn::MulAdd(half_d(m, h), half_d(c, h), dset(-1.0));
            const VD hd = hn::Add(hn::Add(half_d(e, h), half_d(head, h)), half_d(tail, h));
            const VD r2 = hn::Mul(r, r);
            const VD b12 = hn::MulAdd(dset(dd::f64(0xbfe71547652b82e6)), r, dset(dd::f64(0x3ff71547652b82fb)));
            const VD b34 = hn::MulAdd(dset(dd::f64(0xbfd7154765373d7d)), r, dset(dd::f64(0x3fdec709dc414db6)));
            const VD b56 = hn::MulAdd(dset(dd::f64(0xbfcec708586a99b3)), r, dset(dd::f64(0x3fd2776bacbb5f00)));
            const VD b78 = hn::MulAdd(dset(dd::f64(0xbfc71e77ea1795d9)), r, dset(dd::f64(0x3fca6aa6dbc33a1c)));
            const VD p = hn::MulAdd(hn::MulAdd(hn::MulAdd(b78, r2, b56), r2, b34), r2, b12);
            const VD l = hn::MulAdd(r, p, hd);
            const VD u = hn::Mul(hn::Mul(half_d(y, h), dset(kExpSteps)), l);
            // u clamped, so that a lane far out of range still gives an infinite or zero
            // binary32, which the test below gives up.
            const VD uc = hn::Min(hn::Max(u, dset(-160.0 * kExpSteps)), dset(140.0 * kExpSteps));
            return unless_near_midpoint_below_max(exp2_steps(uc), 0x4000);
        });
        // Results not above 2^-126 (rounded at a coarser bit, or on the way from one) or
        // not below the largest binary32 (overflow, or clamped there by the scalar target's
        // conversion), and the NaN of a lane near a midpoint, are given up.
        rare = hn::Or(rare, hn::Not(hn::And(hn::Gt(res, splat(0x1p-126f)), hn::Lt(res, splat(std::numeric_limits<float>::max())))));
        return res;
    }
};

// cbrt of a normal x, the scalar function's first evaluation: |x| = 2^(3q + r)·m with
// m in [1, 2) (x's significand), r in {0, 1, 2}; P(m) of degree 5 (relative 2^-19.6,
// src/cr/cbrt.sollya), y0 = P·cbrt(2^r), d = P^3·(1/m) - 1 (|d| < 2^-18, within 2^-51 of
// its value) and y = y0 - y0·d·(1/3 - 2d/9): within a relative 2^-51 of cbrt|x| (2^2
// units); 2^q·y is exact. Margin 2^6 units; the sign of x is set on the rounded result.
// Zeros, subnormals, infinities and NaN are finished by the scalar function.
struct CrCbrt {
    static float scalar(float x) noexcept { return detmath::cr::cbrt(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x7f7fffff))));
        const VI E = hn::Sub(hn::ShiftRight<23>(ai), hn::Set(DI(), 127));
        // q = floor((E + 150)/3) - 50, by the product with ceil(2^17/3) (E + 150 in [23, 277]).
        const VI q = hn::Sub(hn::ShiftRight<17>(hn::Mul(hn::Add(E, hn::Set(DI(), 150)), hn::Set(DI(), 43691))),
                             hn::Set(DI(), 50));
        const VF rf = hn::ConvertTo(DF(), hn::Sub(E, hn::Mul(q, hn::Set(DI(), 3))));  // 0, 1, 2
        const VF mf = from_bits(hn::Or(hn::And(ai, hn::Set(DI(), 0x007fffff)), hn::Set(DI(), 0x3f800000)));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD c0 = dset(detmath::detail::f64(0x3fde4b0cc26c356d));
            const VD c1 = dset(detmath::detail::f64(0x3fead234fe066e98));
            const VD c2 = dset(detmath::detail::f64(0xbfde07d7e66369f9));
            const VD c3 = dset(detmath::detail::f64(0x3fc9f49ab1ed6ddb));
            const VD c4 = dset(detmath::detail::f64(0xbfa9cc43b46bc140));
            const VD c5 = dset(detmath::detail::f64(0x3f75e85bcf4ecc0a));
            const VD third = dset(detmath::detail::f64(0x3fd5555555555555));
            const VD ninth2 = dset(detmath::detail::f64(0x3fcc71c71c71c71c));
            const VD m = half_d(mf, h);
            const VD r = half_d(rf, h);
            const VD inv = hn::Div(dset(1.0), m);
            const VD m2 = hn::Mul(m, m);
            const VD p = hn::MulAdd(m2, hn::MulAdd(m2, hn::MulAdd(m, c5, c4), hn::MulAdd(m, c3, c2)), hn::MulAdd(m, c1, c0));
            const VD c2r = hn::IfThenElse(hn::Eq(r, dset(0.0)), dset(1.0),
                                          hn::IfThenElse(hn::Eq(r, dset(1.0)), dset(detmath::detail::f64(0x3ff428a2f98d728b)),
                                                         dset(detmath::detail::f64(0x3ff965fea53d6e3c))));
            const VD y0 = hn::Mul(p, c2r);
            const VD d = hn::MulAdd(hn::Mul(p, p), hn::Mul(p, inv), dset(-1.0));
            const VD y1 = hn::NegMulAdd(hn::Mul(y0, d), hn::NegMulAdd(ninth2, d, third), y0);
            const VD y = from_lbits(hn::Add(lbits(y1), hn::ShiftLeft<52>(half_l(q, h))));
            return unless_near_midpoint(y, 0x40);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

// hypot: x^2 and y^2 are exact in binary64, so s = x^2 + y^2 rounds once (fused or
// not: the same value) and r = sqrt(s), correctly rounded on every target, once more:
// within 1.5·2^-53 of the exact root relative, as in the scalar function. Margin 2^8
// units; results outside binary32's normal range (subnormal, overflowing, NaN or
// infinite from the arguments) are finished by the scalar function, which decides the
// lanes near a midpoint exactly.
struct CrHypot {
    static float scalar(float x, float y) noexcept { return detmath::cr::hypot(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) {
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h), yd = half_d(y, h);
            const VD r = hn::Sqrt(hn::MulAdd(xd, xd, hn::Mul(yd, yd)));
            const VD tiny = hn::IfThenElse(hn::Lt(r, dset(0x1p-126)), dset(std::numeric_limits<double>::quiet_NaN()), r);
            return unless_near_midpoint(tiny, 0x100);
        });
        rare = is_nan(res);
        return res;
    }
};

void cr_exp_array(const float* x, float* out, std::size_t n) { unary<CrExp>(x, out, n); }
void cr_exp2_array(const float* x, float* out, std::size_t n) { unary<CrExp2>(x, out, n); }
void cr_exp10_array(const float* x, float* out, std::size_t n) { unary<CrExp10>(x, out, n); }
void cr_log_array(const float* x, float* out, std::size_t n) { unary<CrLog>(x, out, n); }
void cr_log2_array(const float* x, float* out, std::size_t n) { unary<CrLog2>(x, out, n); }
void cr_log10_array(const float* x, float* out, std::size_t n) { unary<CrLog10>(x, out, n); }
void cr_expm1_array(const float* x, float* out, std::size_t n) { unary<CrExpm1>(x, out, n); }
void cr_log1p_array(const float* x, float* out, std::size_t n) { unary<CrLog1p>(x, out, n); }
void cr_cbrt_array(const float* x, float* out, std::size_t n) { unary<CrCbrt>(x, out, n); }
void cr_hypot_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrHypot, float, float>(x, y, out, n); }
void cr_pow_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrPow, float, float>(x, y, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_exp, cr_exp_array)
DETMATH_BATCH_EXPORT_F_F(cr_exp2, cr_exp2_array)
DETMATH_BATCH_EXPORT_F_F(cr_exp10, cr_exp10_array)
DETMATH_BATCH_EXPORT_F_F(cr_log, cr_log_array)
DETMATH_BATCH_EXPORT_F_F(cr_log2, cr_log2_array)
DETMATH_BATCH_EXPORT_F_F(cr_log10, cr_log10_array)
DETMATH_BATCH_EXPORT_F_FF(cr_pow, cr_pow_array)
DETMATH_BATCH_EXPORT_F_FF(cr_hypot, cr_hypot_array)
DETMATH_BATCH_EXPORT_F_F(cr_cbrt, cr_cbrt_array)
DETMATH_BATCH_EXPORT_F_F(cr_expm1, cr_expm1_array)
DETMATH_BATCH_EXPORT_F_F(cr_log1p, cr_log1p_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
