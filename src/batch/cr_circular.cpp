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
#include "batch/cr_common-inl.h"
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

// asin and acos of a = |x| <= 1 by asin_or_half (cr_common-inl.h): asin a = p where
// a <= 1/2, else π/2 - 2p. Relative errors of y about 2^-52 as in the scalar functions;
// margin 2^8 units.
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
        return with_sign_of(res, x);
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

// atan by atan_entry and atan_parts (cr_common-inl.h, the scalar function's reduction):
// atan a = atan c + atan u, or π/2 - atan c - atan u beyond 1. Relative error of y about
// 2^-52, margin 2^8 units; the sign of x is set on the rounded result. Zeros,
// subnormals, |x| >= 2^30, infinities and NaN are finished by the scalar function.
struct CrAtan {
    static float scalar(float x) noexcept { return detmath::cr::atan(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x4e7fffff))));
        const VF ax = from_bits(ai);
        VI i;
        VF ci;
        atan_entry(ai, ax, i, ci);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> inverted;
            VD at, p;
            atan_parts(ax, ci, i, h, inverted, at, p);
            const VD v = hn::IfThenElse(inverted, hn::Sub(hn::Sub(dset(crd::pi_2), at), p), hn::Add(at, p));
            return unless_near_midpoint(v, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

// atan2(y, x) by atan2_reduce and atan2_angle (cr_common-inl.h, the scalar function's
// first evaluation): a = atan(n/d), then π/2 - a, π/2 + a, π - a or a by the quadrant,
// and y's sign on the rounded result. Within a few binary64 units of the exact angle;
// margin 2^8 units. Zeros, infinities, NaNs and results below 2^-126 are finished by
// the scalar function.
struct CrAtan2 {
    static float scalar(float y, float x) noexcept { return detmath::cr::atan2(y, x); }
    HWY_INLINE static VF eval(VF y, VF x, MF& rare) {
        VF fn, fd, ci, swapped, xneg;
        VI i;
        atan2_reduce(y, x, rare, fn, fd, i, ci, swapped, xneg);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = atan2_angle(fn, fd, ci, i, h);
            hn::Mask<DD> sw, neg;
            atan2_quadrant(swapped, xneg, h, sw, neg);
            const VD pi2 = dset(crd::pi_2);
            const VD r_sw = hn::IfThenElse(neg, hn::Add(pi2, a), hn::Sub(pi2, a));
            const VD r_un = hn::IfThenElse(neg, hn::Sub(dset(2.0 * crd::pi_2), a), a);
            const VD r = hn::IfThenElse(sw, r_sw, r_un);
            const VD tiny = hn::IfThenElse(hn::Lt(r, dset(0x1p-126)), dset(std::numeric_limits<double>::quiet_NaN()), r);
            return unless_near_midpoint(tiny, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, y);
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
