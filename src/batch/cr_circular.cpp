// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded sine, cosine, arc tangent, arc sine and arc
// cosine (cr-inl.h says how a lane is
// either proved correctly rounded or finished by the scalar function).
//
// sin x and cos x = sin(x + π/2) for 0 < |x| < 2^10: a reduction by π/8 in binary64
// lanes, a 16-entry table and an interval test (sin_cos_16 below has the method and
// its bound); every other lane is finished by the scalar function (exact reduction,
// accurate path). sincos: both from one reduction, each with its interval test.
#include "core/mathimpl.hpp"

#include <bit>
#include <cstdint>
#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_circular.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// sin(jπ/8) and cos(jπ/8), j = 0 ... 15, rounded to binary64.
alignas(64) constexpr double sin16[16] = {
    0.0,
    detmath::detail::f64(0x3fd87de2a6aea963),
    detmath::detail::f64(0x3fe6a09e667f3bcd),
    detmath::detail::f64(0x3fed906bcf328d46),
    1.0,
    detmath::detail::f64(0x3fed906bcf328d46),
    detmath::detail::f64(0x3fe6a09e667f3bcd),
    detmath::detail::f64(0x3fd87de2a6aea963),
    0.0,
    detmath::detail::f64(0xbfd87de2a6aea963),
    detmath::detail::f64(0xbfe6a09e667f3bcd),
    detmath::detail::f64(0xbfed906bcf328d46),
    -1.0,
    detmath::detail::f64(0xbfed906bcf328d46),
    detmath::detail::f64(0xbfe6a09e667f3bcd),
    detmath::detail::f64(0xbfd87de2a6aea963),
};
struct Cos16 {
    alignas(64) double v[16];
};
constexpr Cos16 make_cos16() {
    Cos16 c{};
    for (int j = 0; j < 16; ++j) c.v[j] = sin16[(j + 4) % 16];
    return c;
}
constexpr Cos16 cos16 = make_cos16();

// sin(x + quarter·π/8) for |x| < 2^10, within an absolute 2^-40.2 on every target.
// k the nearest integer to x·8/π (|k| < 2^12; fused, k is that of the exact product
// with the rounded constant, not fused, of the rounded product: either way |x·8/π - k|
// <= 1/2 + 2^-41), θ = x - k·P with P = π/8 rounded (|P - π/8| < 2^-55.8): fused, θ is
// rounded once; not fused, k·P is rounded (by at most 2^-43, |k·P| < 2^11) and x - k·P
// is then exact (a multiple of k·P's unit, 2^-54 or more, below 2^-2). So θ is within
// 2^-44.2 (fused) or 2^-42.5 of x - kπ/8, |θ| <= π/16 (1.0001). S and C the sine and
// cosine of (k + quarter)π/8 from the 16-entry tables (the permutes of AVX-512, gathers
// elsewhere); sin = (S + S·(cos θ - 1)) + C·sin θ with sin θ = θ + θ^3·(a3 + θ^2·(a5 +
// θ^2·a7)) (absolute error 2^-46.9) and cos θ - 1 = θ^2·(b2 + θ^2·(b4 + θ^2·b6))
// (2^-40.7) on |θ| <= π/16 (1% margin, src/cr/polys.sollya). The tables' 2^-54 per entry and the
// roundings (2^-54 for S + S·(cos θ - 1), 2^-53 for the sum, below 2^-55 for the others,
// a product's rounding each where the multiply-adds are not fused) add below 2^-51: y
// is within 2^-40.2 of the exact value, and the lanes whose y ± 2^-40 round to one
// binary32 value have it as their correctly rounded result. ±0 (rounded by the scalar
// function to keep its sign), |x| >= 2^10, infinities and NaN are finished by the
// scalar function.
// The two halves of a vector step by step together (y0, y1 for x0, x1): each chain is
// long, and the processor's schedulers hold only so many waiting operations, so the
// second chain's work is issued beside the first's rather than after it.
HWY_INLINE void sin_cos_16(VD x0, VD x1, std::int64_t quarter, VD& y0, VD& y1) {
    const VD shift = dset(0x1.8p52);
    const VD inv = dset(detmath::detail::f64(0x40045f306dc9c883));  // 8/π
    const VD p = dset(detmath::detail::f64(0x3fd921fb54442d18));    // π/8
    const VD kd0 = hn::MulAdd(x0, inv, shift), kd1 = hn::MulAdd(x1, inv, shift);
    const VD th0 = hn::NegMulAdd(hn::Sub(kd0, shift), p, x0);
    const VD th1 = hn::NegMulAdd(hn::Sub(kd1, shift), p, x1);
    const VL j0 = hn::Add(lbits(kd0), lset(quarter)), j1 = hn::Add(lbits(kd1), lset(quarter));  // k + quarter in the low bits
    const VD S0 = lookup16(sin16, j0), S1 = lookup16(sin16, j1);
    const VD C0 = lookup16(cos16.v, j0), C1 = lookup16(cos16.v, j1);
    const VD t0 = hn::Mul(th0, th0), t1 = hn::Mul(th1, th1);
    const VD a7 = dset(detmath::detail::f64(0xbf29fa2c9eea1a9f)), a5 = dset(detmath::detail::f64(0x3f81111051e4490d));
    const VD a3 = dset(detmath::detail::f64(0xbfc55555553e44d7));
    const VD b6 = dset(detmath::detail::f64(0xbf56b9918b953675)), b4 = dset(detmath::detail::f64(0x3fa55553e6bb498a));
    const VD b2 = dset(detmath::detail::f64(0xbfdfffffffb3fbc7));
    VD ps0 = hn::MulAdd(t0, a7, a5), ps1 = hn::MulAdd(t1, a7, a5);
    VD pc0 = hn::MulAdd(t0, b6, b4), pc1 = hn::MulAdd(t1, b6, b4);
    ps0 = hn::MulAdd(ps0, t0, a3), ps1 = hn::MulAdd(ps1, t1, a3);
    pc0 = hn::MulAdd(pc0, t0, b2), pc1 = hn::MulAdd(pc1, t1, b2);
    const VD sn0 = hn::MulAdd(hn::Mul(th0, t0), ps0, th0), sn1 = hn::MulAdd(hn::Mul(th1, t1), ps1, th1);
    const VD cs0 = hn::MulAdd(S0, hn::Mul(t0, pc0), S0), cs1 = hn::MulAdd(S1, hn::Mul(t1, pc1), S1);
    y0 = hn::MulAdd(C0, sn0, cs0);
    y1 = hn::MulAdd(C1, sn1, cs1);
}

// sin x and cos x from one reduction: sin_cos_16's steps with quarter 0, and for the
// cosine those of quarter 4, whose table entries are cos(kπ/8) and -sin(kπ/8): the
// same entries, so y_cos = (C + C·(cos θ - 1)) - S·sin θ is the cosine kernel's value
// rounding for rounding, within the same 2^-40.2.
HWY_INLINE void sin_and_cos_16(VD x0, VD x1, VD& s0, VD& s1, VD& c0, VD& c1) {
    const VD shift = dset(0x1.8p52);
    const VD inv = dset(detmath::detail::f64(0x40045f306dc9c883));  // 8/π
    const VD p = dset(detmath::detail::f64(0x3fd921fb54442d18));    // π/8
    const VD kd0 = hn::MulAdd(x0, inv, shift), kd1 = hn::MulAdd(x1, inv, shift);
    const VD th0 = hn::NegMulAdd(hn::Sub(kd0, shift), p, x0);
    const VD th1 = hn::NegMulAdd(hn::Sub(kd1, shift), p, x1);
    const VL j0 = lbits(kd0), j1 = lbits(kd1);  // k in the low bits
    const VD S0 = lookup16(sin16, j0), S1 = lookup16(sin16, j1);
    const VD C0 = lookup16(cos16.v, j0), C1 = lookup16(cos16.v, j1);
    const VD t0 = hn::Mul(th0, th0), t1 = hn::Mul(th1, th1);
    const VD a7 = dset(detmath::detail::f64(0xbf29fa2c9eea1a9f)), a5 = dset(detmath::detail::f64(0x3f81111051e4490d));
    const VD a3 = dset(detmath::detail::f64(0xbfc55555553e44d7));
    const VD b6 = dset(detmath::detail::f64(0xbf56b9918b953675)), b4 = dset(detmath::detail::f64(0x3fa55553e6bb498a));
    const VD b2 = dset(detmath::detail::f64(0xbfdfffffffb3fbc7));
    VD ps0 = hn::MulAdd(t0, a7, a5), ps1 = hn::MulAdd(t1, a7, a5);
    VD pc0 = hn::MulAdd(t0, b6, b4), pc1 = hn::MulAdd(t1, b6, b4);
    ps0 = hn::MulAdd(ps0, t0, a3), ps1 = hn::MulAdd(ps1, t1, a3);
    pc0 = hn::MulAdd(pc0, t0, b2), pc1 = hn::MulAdd(pc1, t1, b2);
    const VD sn0 = hn::MulAdd(hn::Mul(th0, t0), ps0, th0), sn1 = hn::MulAdd(hn::Mul(th1, t1), ps1, th1);
    const VD cm0 = hn::Mul(t0, pc0), cm1 = hn::Mul(t1, pc1);  // cos θ - 1
    s0 = hn::MulAdd(C0, sn0, hn::MulAdd(S0, cm0, S0));
    s1 = hn::MulAdd(C1, sn1, hn::MulAdd(S1, cm1, S1));
    c0 = hn::NegMulAdd(S0, sn0, hn::MulAdd(C0, cm0, C0));
    c1 = hn::NegMulAdd(S1, sn1, hn::MulAdd(C1, cm1, C1));
}

// The lanes marked in rare, both results recomputed by the scalar sincos.
HWY_NOINLINE void finish_sincos(MF rare, VF& rs, VF& rc, VF x) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    HWY_ALIGN float xs[kMaxLanes];
    HWY_ALIGN float ss[kMaxLanes];
    HWY_ALIGN float cs[kMaxLanes];
    std::uint8_t marks[(kMaxLanes + 7) / 8] = {};
    hn::Store(x, d, xs);
    hn::Store(rs, d, ss);
    hn::Store(rc, d, cs);
    hn::StoreMaskBits(d, rare, marks);
    for (std::size_t j = 0; j < N; ++j)
        if (marks[j / 8] >> (j % 8) & 1) detmath::cr::sincos(xs[j], &ss[j], &cs[j]);
    rs = hn::Load(d, ss);
    rc = hn::Load(d, cs);
}

template <float (*Scalar)(float) noexcept, std::int64_t Quarter>
struct CrSinCos {
    static float scalar(float x) noexcept { return Scalar(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        // 0 < |x| < 2^10: (|x| bits) - 1 below 0x447fffff as unsigned (one comparison
        // with AVX-512; elsewhere the signed comparisons of the magnitude bits).
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
#if DETMATH_CR_AVX512
        rare = hn::RebindMask(DF(), hn::Gt(hn::Sub(hn::BitCast(DU(), ax), hn::Set(DU(), 1u)), hn::Set(DU(), 0x447ffffeu)));
#else
        rare = hn::Not(as_float_mask(hn::And(at_least(ax, 1), at_most(ax, 0x447fffff))));
#endif
        return interval_marked2(rare, 0x1p-40, [&](VD& y0, VD& y1) HWY_ATTR {
            sin_cos_16(half_d(x, HalfTag<0>()), half_d(x, HalfTag<1>()), Quarter, y0, y1);
        });
    }
};
using CrSin = CrSinCos<detmath::cr::sin, 0>;
using CrCos = CrSinCos<detmath::cr::cos, 4>;

// The lanes CrSinCos finishes by the scalar function (±0, |x| >= 2^10, infinities, NaN).
HWY_INLINE MF sin_cos_rare(VF x) {
    const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
#if DETMATH_CR_AVX512
    return hn::RebindMask(DF(), hn::Gt(hn::Sub(hn::BitCast(DU(), ax), hn::Set(DU(), 1u)), hn::Set(DU(), 0x447ffffeu)));
#else
    return hn::Not(as_float_mask(hn::And(at_least(ax, 1), at_most(ax, 0x447fffff))));
#endif
}

// sincos: one reduction for both, each result's interval test; a lane that fails
// either is the scalar sincos's. Both results are stored after the arguments are
// loaded (s or c may be x), the sines first, as the loop over the scalar function
// leaves an array that is both.
void cr_sincos_array(const float* x, float* s, float* c, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        const VF v = hn::LoadU(d, x + i);
        MF rare = sin_cos_rare(v);
        VD s0, s1, c0, c1;
        sin_and_cos_16(half_d(v, HalfTag<0>()), half_d(v, HalfTag<1>()), s0, s1, c0, c1);
        VF rs = interval_marked2(rare, 0x1p-40, [&](VD& y0, VD& y1) HWY_ATTR {
            y0 = s0;
            y1 = s1;
        });
        VF rc = interval_marked2(rare, 0x1p-40, [&](VD& y0, VD& y1) HWY_ATTR {
            y0 = c0;
            y1 = c1;
        });
        if (!hn::AllFalse(d, rare)) finish_sincos(rare, rs, rc, v);
        hn::StoreU(rs, d, s + i);
        hn::StoreU(rc, d, c + i);
    }
    for (; i < n; ++i) {
        float sv, cv;
        detmath::cr::sincos(x[i], &sv, &cv);
        s[i] = sv;
        c[i] = cv;
    }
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

// asin and acos of a = |x| <= 1: the polynomial at a where a <= 1/2, else at
// sqrt((1 - a)/2) (1 - a exact, the square root correctly rounded on every target),
// asin a = π/2 - 2·asin sqrt((1 - a)/2). Relative errors of y about 2^-52 as in the
// scalar functions; margin 2^8 units.
HWY_INLINE void asin_or_half(VD a, hn::Mask<DD>& small, VD& p) {
    small = hn::Le(a, dset(0.5));
    const VD w = hn::Sqrt(hn::Mul(dset(0.5), hn::Sub(dset(1.0), a)));
    p = asin_poly(hn::IfThenElse(small, a, w));
}

struct CrAsin {
    static float scalar(float x) noexcept { return detmath::cr::asin(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x3f7fffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> small;
            VD p;
            asin_or_half(half_d(ax, h), small, p);
            const VD v = hn::IfThenElse(small, p, hn::NegMulAdd(dset(2.0), p, dset(crd::pi_2)));
            return unless_near_midpoint(v, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return from_bits(hn::Or(ubits(res), hn::And(ubits(x), hn::Set(DU(), 0x80000000u))));
    }
};

struct CrAcos {
    static float scalar(float x) noexcept { return detmath::cr::acos(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 1), at_most(ai, 0x3f800000))));
        const VF ax = from_bits(ai);
        const VF neg = from_bits(hn::And(ubits(x), hn::Set(DU(), 0x80000000u)));  // -0 where x < 0
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> small;
            VD p;
            asin_or_half(half_d(ax, h), small, p);
            const auto negative = hn::RebindMask(DD(), hn::Ne(hn::BitCast(DL(), half_d(neg, h)), lset(0)));
            // a <= 1/2: π/2 ∓ p; beyond: 2p, or π - 2p for x < 0.
            const VD near_zero = hn::Add(dset(crd::pi_2), hn::IfThenElse(negative, p, hn::Neg(p)));
            const VD p2 = hn::Add(p, p);
            const VD far = hn::IfThenElse(negative, hn::Sub(dset(2.0 * crd::pi_2), p2), p2);
            return unless_near_midpoint(hn::IfThenElse(small, near_zero, far), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// atan: the scalar function's reduction (src/cr/atan.cpp). For a = |x| <= 1, c = i/32
// nearest a, N = a - c, D = 1 + c·a; beyond, c = i/32 with i from the entry of a's
// pattern (the exponent and six leading fraction bits up to 64, 0 from 64 on), N =
// 1 - c·a, D = a + c, atan a = π/2 - atan c - atan(N/D). c·a has 30 bits and N, D fit in
// 37, so the quotient is the reduction's one rounding, |N/D| <= 3/128; atan u by the
// degree-9 polynomial (relative 2^-66) and atan c from the table. Relative error of y
// about 2^-52, margin 2^8 units; the sign of x is set on the rounded result. Zeros,
// subnormals, |x| >= 2^30, infinities and NaN are finished by the scalar function.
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

struct CrAtan {
    static float scalar(float x) noexcept { return detmath::cr::atan(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x4e7fffff))));
        const VF ax = from_bits(ai);
        const auto inv_i = as_float_mask(at_least(ai, 0x3f800001));
        // Beyond 1: the entry of the pattern (clamped to 64 and to 1 for the other lanes).
        const VI key = hn::ShiftRight<17>(hn::Sub(hn::Min(hn::Max(ai, hn::Set(DI(), 0x3f800000)), hn::Set(DI(), 0x42800000)),
                                                  hn::Set(DI(), 0x3f800000)));
        const VI inv_entry = hn::GatherIndex(DI(), atan_entries.i, key);
        // Up to 1: i = nearest integer to 32·a (exact product, ties to even as the scalar's).
        const VI near_entry = hn::NearestInt(hn::Mul(ax, splat(32.0f)));
        const VI i = hn::IfThenElse(hn::RebindMask(DI(), inv_i), inv_entry, near_entry);
        const VF ci = hn::ConvertTo(DF(), i);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD b1 = dset(detmath::detail::f64(0xbfd555555555554a));
            const VD b2 = dset(detmath::detail::f64(0x3fc9999999939f51));
            const VD b3 = dset(detmath::detail::f64(0xbfc2492414a5d941));
            const VD b4 = dset(detmath::detail::f64(0x3fbc69a412bcf510));
            const VD a = half_d(ax, h);
            const VD c = hn::Mul(half_d(ci, h), dset(0x1p-5));
            const auto inverted = hn::Gt(a, dset(1.0));
            const VD ca = hn::Mul(c, a);
            const VD N = hn::IfThenElse(inverted, hn::Sub(dset(1.0), ca), hn::Sub(a, c));
            const VD D = hn::IfThenElse(inverted, hn::Add(a, c), hn::Add(dset(1.0), ca));
            const VD u = hn::Div(N, D);
            const VD u2 = hn::Mul(u, u);
            const VD u4 = hn::Mul(u2, u2);
            const VD p = hn::MulAdd(hn::Mul(u, u2), hn::MulAdd(u4, hn::MulAdd(u2, b4, b3), hn::MulAdd(u2, b2, b1)), u);
            const VD at = hn::GatherIndex(DD(), crd::atan_table, half_l(i, h));
            const VD v = hn::IfThenElse(inverted, hn::Sub(hn::Sub(dset(crd::pi_2), at), p), hn::Add(at, p));
            return unless_near_midpoint(v, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return from_bits(hn::Or(ubits(res), hn::And(ubits(x), hn::Set(DU(), 0x80000000u))));
    }
};

// atan2(y, x) for finite non-zero y and x, the scalar function's first evaluation
// (src/cr/atan2.cpp): n = min(|x|, |y|), d = max, the entry c = i/32 nearest the binary32
// quotient n/d, u = (n - c·d)/(d + c·n) with the numerator and denominator exact
// (kernels.hpp atan_reduce), |u| <= 1/64; atan(n/d) = atan c + atan u (degree 7 in u,
// relative 2^-57.8), then π/2 - a, π/2 + a, π - a or a by the quadrant, and y's sign on
// the rounded result. Within a few binary64 units of the exact angle; margin 2^8 units.
// Zeros, infinities, NaNs and results below 2^-126 are finished by the scalar function.
struct CrAtan2 {
    static float scalar(float y, float x) noexcept { return detmath::cr::atan2(y, x); }
    HWY_INLINE static VF eval(VF y, VF x, MF& rare) {
        const VI ay = hn::And(ibits(y), hn::Set(DI(), 0x7fffffff));
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(hn::And(at_least(ay, 1), at_most(ay, 0x7f7fffff)),
                                             hn::And(at_least(ax, 1), at_most(ax, 0x7f7fffff)))));
        const auto swapped_i = hn::Gt(ay, ax);
        const VF fn = from_bits(hn::IfThenElse(swapped_i, ax, ay));
        const VF fd = from_bits(hn::IfThenElse(swapped_i, ay, ax));
        const VF q = hn::Div(fn, fd);  // in (0, 1], rounded as the scalar's binary32 quotient
        const VI i = hn::NearestInt(hn::Min(hn::Mul(q, splat(32.0f)), splat(32.0f)));
        const VF ci = hn::ConvertTo(DF(), i);
        const VF swapped = from_bits(hn::IfThenElseZero(swapped_i, hn::Set(DI(), 1)));
        const VF xneg = from_bits(hn::And(ibits(x), hn::Set(DI(), static_cast<std::int32_t>(0x80000000u))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a1 = dset(detmath::detail::f64(0xbfd5555555553f2f));
            const VD a2 = dset(detmath::detail::f64(0x3fc999998920aab1));
            const VD a3 = dset(detmath::detail::f64(0xbfc24766cfe28035));
            const VD n = half_d(fn, h), d = half_d(fd, h);
            const VD c = hn::Mul(half_d(ci, h), dset(0x1p-5));
            const VD u = hn::Div(hn::NegMulAdd(c, d, n), hn::MulAdd(c, n, d));
            const VD u2 = hn::Mul(u, u);
            const VD p = hn::MulAdd(hn::Mul(u, u2), hn::MulAdd(u2, hn::MulAdd(u2, a3, a2), a1), u);
            const VD a = hn::Add(hn::GatherIndex(DD(), crd::atan_table, half_l(i, h)), p);
            const auto sw = hn::RebindMask(DD(), hn::Ne(lbits(half_d(swapped, h)), lset(0)));
            const auto neg = hn::RebindMask(DD(), hn::Ne(lbits(half_d(xneg, h)), lset(0)));
            const VD pi2 = dset(crd::pi_2);
            const VD r_sw = hn::IfThenElse(neg, hn::Add(pi2, a), hn::Sub(pi2, a));
            const VD r_un = hn::IfThenElse(neg, hn::Sub(dset(2.0 * crd::pi_2), a), a);
            const VD r = hn::IfThenElse(sw, r_sw, r_un);
            const VD tiny = hn::IfThenElse(hn::Lt(r, dset(0x1p-126)), dset(std::numeric_limits<double>::quiet_NaN()), r);
            return unless_near_midpoint(tiny, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return from_bits(hn::Or(ubits(res), hn::And(ubits(y), hn::Set(DU(), 0x80000000u))));
    }
};

void cr_atan2_array(const float* y, const float* x, float* out, std::size_t n) { binary<CrAtan2, float, float>(y, x, out, n); }
void cr_atan_array(const float* x, float* out, std::size_t n) { unary<CrAtan>(x, out, n); }
void cr_asin_array(const float* x, float* out, std::size_t n) { unary<CrAsin>(x, out, n); }
void cr_acos_array(const float* x, float* out, std::size_t n) { unary<CrAcos>(x, out, n); }
void cr_sin_array(const float* x, float* out, std::size_t n) { unary<CrSin>(x, out, n); }
void cr_cos_array(const float* x, float* out, std::size_t n) { unary<CrCos>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_sin, cr_sin_array)
DETMATH_BATCH_EXPORT_F_F(cr_cos, cr_cos_array)
DETMATH_BATCH_EXPORT_F_F(cr_asin, cr_asin_array)
DETMATH_BATCH_EXPORT_F_F(cr_atan, cr_atan_array)
DETMATH_BATCH_EXPORT_F_FF(cr_atan2, cr_atan2_array)
DETMATH_BATCH_EXPORT_F_F(cr_acos, cr_acos_array)
DETMATH_BATCH_EXPORT(cr_sincos, cr_sincos_array, (const float* x, float* s, float* c, std::size_t n), (x, s, c, n))

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
