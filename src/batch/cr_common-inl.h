// SPDX-License-Identifier: MIT
// Evaluations that several vector kernels of the correctly rounded family share,
// compiled once per Highway target (cr_circular.cpp, cr_explog.cpp, cr_hyperbolic.cpp
// and cr_special.cpp include this from inside their per-target pass, after cr-inl.h):
// the sign of an argument set on a result, the asin polynomial, the atan reductions of
// one and of two arguments, and e^r - 1 from a reduced argument. Every function here is
// inlined, so a kernel performs the operations it would with a copy of its own; the
// error bounds are stated here once and the kernels' comments add their last steps.
#if defined(DETMATH_BATCH_CR_COMMON_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef DETMATH_BATCH_CR_COMMON_INL_H_
#undef DETMATH_BATCH_CR_COMMON_INL_H_
#else
#define DETMATH_BATCH_CR_COMMON_INL_H_
#endif

#include <bit>
#include <cstdint>

#include "core/bits.hpp"
#include "cr/kernels.hpp"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The sign of x on r (r positive or a NaN that stays one).
HWY_INLINE VF with_sign_of(VF r, VF x) {
    return from_bits(hn::Or(ubits(r), hn::And(ubits(x), hn::Set(DU(), 0x80000000u))));
}

// asin t for 0 <= t <= 1/2: t + t^3·P(t^2), the scalar functions' polynomial of degree
// 11 in t^2 (relative error 2^-55.9, src/cr/kernels.hpp asin_poly) in Estrin's order.
HWY_INLINE VD asin_poly(VD t) {
    const VD c3 = dset(detmath::detail::f64(0x3fc5555555555390));
    const VD c5 = dset(detmath::detail::f64(0x3fb333333336e80f));
    const VD c7 = dset(detmath::detail::f64(0x3fa6db6db427a4f8));
    const VD c9 = dset(detmath::detail::f64(0x3f9f1c72c38fb342));
    const VD c11 = dset(detmath::detail::f64(0x3f96e89f440197a8));
    const VD c13 = dset(detmath::detail::f64(0x3f91c6be1a68770c));
    const VD c15 = dset(detmath::detail::f64(0x3f8c6fdc1aaa597c));
    const VD c17 = dset(detmath::detail::f64(0x3f88ec2fca60060d));
    const VD c19 = dset(detmath::detail::f64(0x3f7abcf5cd7f156e));
    const VD c21 = dset(detmath::detail::f64(0x3f93ff4a9908c2fb));
    const VD c23 = dset(detmath::detail::f64(0xbf909d3283359a11));
    const VD c25 = dset(detmath::detail::f64(0x3fa056d6c811e11d));
    const VD z = hn::Mul(t, t);
    const VD z2 = hn::Mul(z, z);
    const VD z4 = hn::Mul(z2, z2);
    const VD z8 = hn::Mul(z4, z4);
    const VD q0 = hn::MulAdd(z2, hn::MulAdd(z, c9, c7), hn::MulAdd(z, c5, c3));
    const VD q1 = hn::MulAdd(z2, hn::MulAdd(z, c17, c15), hn::MulAdd(z, c13, c11));
    const VD q2 = hn::MulAdd(z2, hn::MulAdd(z, c25, c23), hn::MulAdd(z, c21, c19));
    return hn::MulAdd(hn::Mul(t, z), hn::MulAdd(z8, q2, hn::MulAdd(z4, q1, q0)), t);
}

// For a = |x| <= 1: small where a <= 1/2, and p = asin_poly at a there, else at
// sqrt((1 - a)/2) (1 - a and the halving exact, the square root correctly rounded on
// every target), so that asin a = p or π/2 - 2p.
HWY_INLINE void asin_or_half(VD a, hn::Mask<DD>& small, VD& p) {
    small = hn::Le(a, dset(0.5));
    const VD w = hn::Sqrt(hn::Mul(dset(0.5), hn::Sub(dset(1.0), a)));
    p = asin_poly(hn::IfThenElse(small, a, w));
}

// atan a for a = |x| (ai its bits), the reduction of the scalar function (src/cr/atan.cpp,
// atan_parts). For a <= 1, c = i/32 nearest a, N = a - c, D = 1 + c·a; beyond, c = i/32
// with i from the entry of a's pattern (the exponent and six leading fraction bits up
// to 64, 0 from 64 on), N = 1 - c·a, D = a + c, and atan a = π/2 - atan c - atan(N/D).
// c·a has 30 bits and N, D fit in 37, so the quotient is the reduction's one rounding,
// |N/D| <= 3/128; atan u by the degree-9 polynomial (relative 2^-66) and atan c from the
// table, for a in [2^-126, 2^30): atan a within about 2^-52 relative.
struct AtanEntries {
    std::int32_t i[385];
};
constexpr AtanEntries make_atan_entries() {
    // Interval k holds the patterns [0x3f800000 + k·2^17, 0x3f800000 + (k + 1)·2^17), with
    // i = 16·(1/lo + 1/hi) rounded (the middle of 32/a there); k = 384 (a >= 64) gets 0.
    AtanEntries t{};
    for (std::uint32_t k = 0; k < 384; ++k) {
        const double lo = static_cast<double>(std::bit_cast<float>(0x3f800000 + (k << 17)));
        const double hi = static_cast<double>(std::bit_cast<float>(0x3f800000 + ((k + 1) << 17)));
        t.i[k] = static_cast<std::int32_t>(16.0 / lo + 16.0 / hi + 0.5);
    }
    t.i[384] = 0;
    return t;
}
alignas(64) constexpr AtanEntries atan_entries = make_atan_entries();
static_assert(atan_entries.i[0] == 32 && atan_entries.i[383] == 1);

// The entry i of each lane and c·32 = i as a float.
HWY_INLINE void atan_entry(VI ai, VF ax, VI& i, VF& ci) {
    const auto inv_i = as_float_mask(at_least(ai, 0x3f800001));
    // Beyond 1: the entry of the pattern (clamped to 64 and to 1 for the other lanes).
    const VI key = hn::ShiftRight<17>(hn::Sub(hn::Min(hn::Max(ai, hn::Set(DI(), 0x3f800000)), hn::Set(DI(), 0x42800000)),
                                              hn::Set(DI(), 0x3f800000)));
    const VI inv_entry = hn::GatherIndex(DI(), atan_entries.i, key);
    // Up to 1: i = nearest integer to 32·a (exact product, ties to even as the scalar's).
    const VI near_entry = hn::NearestInt(hn::Mul(ax, splat(32.0f)));
    i = hn::IfThenElse(hn::RebindMask(DI(), inv_i), inv_entry, near_entry);
    ci = hn::ConvertTo(DF(), i);
}

// For half h: inverted where a > 1, at = atan c and p = atan(N/D), so that atan a is
// at + p, or π/2 - at - p where inverted.
template <int H>
HWY_INLINE void atan_parts(VF ax, VF ci, VI i, HalfTag<H> h, hn::Mask<DD>& inverted, VD& at, VD& p) {
    const VD b1 = dset(detmath::detail::f64(0xbfd555555555554a));
    const VD b2 = dset(detmath::detail::f64(0x3fc9999999939f51));
    const VD b3 = dset(detmath::detail::f64(0xbfc2492414a5d941));
    const VD b4 = dset(detmath::detail::f64(0x3fbc69a412bcf510));
    const VD a = half_d(ax, h);
    const VD c = hn::Mul(half_d(ci, h), dset(0x1p-5));
    inverted = hn::Gt(a, dset(1.0));
    const VD ca = hn::Mul(c, a);
    const VD N = hn::IfThenElse(inverted, hn::Sub(dset(1.0), ca), hn::Sub(a, c));
    const VD D = hn::IfThenElse(inverted, hn::Add(a, c), hn::Add(dset(1.0), ca));
    const VD u = hn::Div(N, D);
    const VD u2 = hn::Mul(u, u);
    const VD u4 = hn::Mul(u2, u2);
    p = hn::MulAdd(hn::Mul(u, u2), hn::MulAdd(u4, hn::MulAdd(u2, b4, b3), hn::MulAdd(u2, b2, b1)), u);
    at = hn::GatherIndex(DD(), detmath::cr_detail::atan_table, half_l(i, h));
}

// atan2(y, x) for finite non-zero y and x, the scalar function's first evaluation
// (src/cr/atan2.cpp): n = min(|x|, |y|), d = max, the entry c = i/32 nearest the binary32
// quotient n/d, u = (n - c·d)/(d + c·n) with the numerator and denominator exact
// (kernels.hpp atan_reduce), |u| <= 1/64; atan(n/d) = atan c + atan u (degree 7 in u,
// relative 2^-57.8), within a few binary64 units. rare marks zeros, infinities and NaNs;
// swapped (|y| > |x|) and xneg (x < 0) are lane masks as bits, for the quadrant.
HWY_INLINE void atan2_reduce(VF y, VF x, MF& rare, VF& fn, VF& fd, VI& i, VF& ci, VF& swapped, VF& xneg) {
    const VI ay = hn::And(ibits(y), hn::Set(DI(), 0x7fffffff));
    const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
    rare = hn::Not(as_float_mask(hn::And(hn::And(at_least(ay, 1), at_most(ay, 0x7f7fffff)),
                                         hn::And(at_least(ax, 1), at_most(ax, 0x7f7fffff)))));
    const auto swapped_i = hn::Gt(ay, ax);
    fn = from_bits(hn::IfThenElse(swapped_i, ax, ay));
    fd = from_bits(hn::IfThenElse(swapped_i, ay, ax));
    const VF q = hn::Div(fn, fd);  // in (0, 1], rounded as the scalar's binary32 quotient
    i = hn::NearestInt(hn::Min(hn::Mul(q, splat(32.0f)), splat(32.0f)));
    ci = hn::ConvertTo(DF(), i);
    swapped = from_bits(hn::IfThenElseZero(swapped_i, hn::Set(DI(), 1)));
    xneg = from_bits(hn::And(ibits(x), hn::Set(DI(), static_cast<std::int32_t>(0x80000000u))));
}

// atan(n/d) for half h.
template <int H>
HWY_INLINE VD atan2_angle(VF fn, VF fd, VF ci, VI i, HalfTag<H> h) {
    const VD a1 = dset(detmath::detail::f64(0xbfd5555555553f2f));
    const VD a2 = dset(detmath::detail::f64(0x3fc999998920aab1));
    const VD a3 = dset(detmath::detail::f64(0xbfc24766cfe28035));
    const VD n = half_d(fn, h), d = half_d(fd, h);
    const VD c = hn::Mul(half_d(ci, h), dset(0x1p-5));
    const VD u = hn::Div(hn::NegMulAdd(c, d, n), hn::MulAdd(c, n, d));
    const VD u2 = hn::Mul(u, u);
    const VD p = hn::MulAdd(hn::Mul(u, u2), hn::MulAdd(u2, hn::MulAdd(u2, a3, a2), a1), u);
    return hn::Add(hn::GatherIndex(DD(), detmath::cr_detail::atan_table, half_l(i, h)), p);
}

// atan2_reduce's swapped and xneg as masks of half h.
template <int H>
HWY_INLINE void atan2_quadrant(VF swapped, VF xneg, HalfTag<H> h, hn::Mask<DD>& sw, hn::Mask<DD>& neg) {
    sw = hn::RebindMask(DD(), hn::Ne(lbits(half_d(swapped, h)), lset(0)));
    neg = hn::RebindMask(DD(), hn::Ne(lbits(half_d(xneg, h)), lset(0)));
}

// (S - 1) + S·(e^r - 1) for kd = k + 1.5·2^52 (k in its low bits) and |r| <= ln2/256 or
// slightly more: S = 2^(k/128) from the table with k div 128 in its exponent, e^r - 1
// by the degree-5 polynomial (relative error 2^-56, src/cr/kernels.hpp expm1_poly).
// S - 1 is exact for S in [1/2, 2] (Sterbenz), and where k is larger it no longer
// matters, so the result is within a relative 2^-51 or so of e^(k·ln2/128 + r) - 1.
HWY_INLINE VD expm1_from(VD kd, VD r) {
    const VUL kb = hn::BitCast(DUL(), kd);
    const VD tb = hn::GatherIndex(DD(), detmath::cr_detail::exp2_table, hn::BitCast(DL(), hn::And(kb, hn::Set(DUL(), 127))));
    const VD s = hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), tb), hn::ShiftLeft<52>(hn::ShiftRight<7>(kb))));
    const VD r2 = hn::Mul(r, r);
    const VD p = hn::MulAdd(r2, hn::MulAdd(r2, hn::MulAdd(r, dset(detmath::detail::f64(0x3f8111111d1f7f16)),
                                                          dset(detmath::detail::f64(0x3fa55555c4d6c604))),
                                           hn::MulAdd(r, dset(detmath::detail::f64(0x3fc555555555562f)),
                                                      dset(detmath::detail::f64(0x3fdffffffffffe4b)))),
                            r);
    return hn::MulAdd(s, p, hn::Sub(s, dset(1.0)));
}

// e^t - 1 for |t| < 90 as the scalar expm1 forms it: k the nearest integer to
// t·128/ln2, r = (t - k·hi) - k·lo with ln2/128 as a 38-bit head (k·hi and t - k·hi
// exact) and a binary64 tail, |r| <= ln2/256, then expm1_from: within a relative 2^-51
// or so (the scalar function's bound, which the fused forms only tighten).
HWY_INLINE VD expm1_d(VD t) {
    const VD shift = dset(0x1.8p52);
    const VD kd = hn::Add(hn::Mul(t, dset(detmath::cr_detail::inv_ln2_128)), shift);
    const VD k = hn::Sub(kd, shift);
    const VD r = hn::NegMulAdd(k, dset(detmath::cr_detail::ln2_128_lo), hn::NegMulAdd(k, dset(detmath::cr_detail::ln2_128_hi), t));
    return expm1_from(kd, r);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // per-target include guard
