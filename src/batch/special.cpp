// SPDX-License-Identifier: MIT
// Array kernels of the error functions (gamma and lgamma: gamma.cpp; the Bessel
// functions j0, y0, j1, y1, jn, yn: bessel.cpp).
//
// erf and erfc follow their scalar functions lane by lane: every interval's
// polynomial or rational form is computed and the lane's one selected, the
// exponential by the vector my_exp (erf) or exp_D (erfc, with its gradual underflow
// from about 9.2 on); NaNs and the lanes those kernels leave are finished by the
// scalar functions.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"
#include "special/erf_coefficients.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/special.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

// The polynomials of special/erf.cpp on its coefficient tables, in the scalar order:
// erfc's series below 0.84375 here, the others by v_horner_columns below.
namespace ec = detmath::detail::erf_coefficients;
HWY_INLINE VF r_poly(VF y) { return hn::Mul(y, v_horner(y, ec::p)); }

// exp_D(x, c) as v_exp_D computes it, with the scalar function's other outcomes in the
// vector too: +0 below lntiny, and gradual underflow where the scaled result falls
// below the normal range: r·2^(k+64) is exact (the exponent field added to) and one
// multiplication by 2^-64 rounds it once, to nearest, as the scalar's binary64 product
// converted to binary32 does; from 40 binades down both round to +0. NaN and x beyond
// lnhuge are rare.
HWY_INLINE VF v_exp_D_gradual(VF x, VF c, MF& rare) {
    const DI di;
    const MF out = hn::Or(is_nan(x), hn::Gt(x, splat(trig::lnhuge)));
    const MF zero = hn::Lt(x, splat(trig::lntiny));
    rare = hn::Or(rare, out);
    VI rk;
    VF hi, lo;
    v_reduce_ln2(hn::IfThenZeroElse(hn::Or(out, zero), x), rk, hi, lo);
    lo = hn::Sub(lo, c);
    x = hn::Sub(hi, lo);
    c = exp_quotient(x, v_exp_core(x));
    const VF r = hn::Add(splat(1.0f), hn::Sub(hi, hn::Sub(lo, c)));  // in [1/2, 2]: normal
    const VI field = hn::Add(hn::ShiftRight<23>(ibits(r)), rk);      // r is positive
    rare = hn::Or(rare, as_float_mask(at_least(field, 255)));
    const MF below = as_float_mask(at_most(field, 0));
    const MF lost = hn::Or(zero, as_float_mask(at_most(field, -40)));
    const VI k = hn::IfThenElse(hn::RebindMask(di, below), hn::Add(rk, hn::Set(di, 64)), rk);
    const VF scaled = from_bits(hn::Add(ibits(r), hn::ShiftLeft<23>(k)));
    // Only the lanes that underflow multiply their own value (the others 1): a subnormal
    // or underflowing product in any lane sends the whole vector through a slow
    // microcode path of the processor.
    const VF tiny = hn::Mul(hn::IfThenElse(hn::AndNot(lost, below), scaled, splat(1.0f)), splat_bits(0x1f800000));  // 2^-64
    return hn::IfThenZeroElse(lost, hn::IfThenElse(below, tiny, scaled));
}


// Four polynomials evaluated as one: row i holds coefficient i of each (zero above a
// polynomial's degree), and every lane takes its column. Leading zeros leave the
// Horner steps exact: with v = +0 and a finite argument w, c + w·v is c (+0 when c is
// +0, and every real coefficient is non-zero), so from the polynomial's own leading
// coefficient on, a lane performs that polynomial's v_horner steps, no more.
template <std::size_t N>
struct Columns {
    alignas(16) float c[N][4];
};
template <std::size_t N, std::size_t A, std::size_t B, std::size_t C, std::size_t D>
constexpr Columns<N> columns(const float (&a)[A], const float (&b)[B], const float (&c)[C], const float (&d)[D]) {
    static_assert(A <= N && B <= N && C <= N && D <= N);
    Columns<N> t{};
    for (std::size_t i = 0; i < N; ++i) {
        t.c[i][0] = i < A ? a[i] : 0.0f;
        t.c[i][1] = i < B ? b[i] : 0.0f;
        t.c[i][2] = i < C ? c[i] : 0.0f;
        t.c[i][3] = i < D ? d[i] : 0.0f;
    }
    return t;
}

// Each lane's entry of a row: column k (0 to 3), by a permute of the row on x86 (every
// row fits in 128 bits), elsewhere by the selections m0 ? 0 : m1 ? 1 : m2 ? 2 : 3 (the
// same column). Both forms are passed as arguments: SVE vectors and masks cannot be
// members of a class.
HWY_INLINE VF pick_column(const float (&row)[4], VI k, MF m0, MF m1, MF m2) {
#if HWY_ARCH_X86 && HWY_TARGET != HWY_SCALAR
    (void)m0, (void)m1, (void)m2;
    return hn::TableLookupLanes(hn::LoadDup128(DF(), row), hn::IndicesFromVec(DF(), k));
#else
    (void)k;
    return hn::IfThenElse(m0, splat(row[0]), hn::IfThenElse(m1, splat(row[1]), hn::IfThenElse(m2, splat(row[2]), splat(row[3]))));
#endif
}
// -1 in the lanes of m, 0 elsewhere.
HWY_INLINE VI minus(MF m) { return hn::VecFromMask(DI(), hn::RebindMask(DI(), m)); }

// v_horner with each lane's coefficients from its column of the rows.
template <std::size_t N>
HWY_INLINE VF v_horner_columns(VF w, const Columns<N>& t, VI k, MF m0, MF m1, MF m2) {
    VF v = pick_column(t.c[N - 1], k, m0, m1, m2);
    for (std::size_t i = N - 1; i-- > 0;) v = hn::Add(pick_column(t.c[i], k, m0, m1, m2), hn::Mul(w, v));
    return v;
}

// erf's numerators and denominators by interval: |x| < 0.84375 (the series p, whose
// denominator is unused), < 1.25 (P/Q), < 2 (Rc/Sc), < 6 (Rb/Sb).
inline constexpr auto erf_num = columns<11>(ec::p, ec::pa, ec::rc, ec::rb);
inline constexpr auto erf_den = columns<7>(ec::qa, ec::qa, ec::sc, ec::sb);

struct Erf {
    static float scalar(float x) noexcept { return detmath::erf(x); }
    // Every interval's polynomials are one pair of Horner evaluations with the lane's
    // argument and coefficients (v_horner_columns), so a vector pays for them once
    // whatever intervals its lanes lie in; the exponential runs only where some lane
    // needs it.
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const DF d;
        const DI di;
        const VF one = splat(1.0f), zero = hn::Zero(d);
        rare = is_nan(x);
        const MF neg = hn::Lt(x, zero);
        const VF ax = hn::IfThenElse(neg, hn::Neg(x), x);
        const MF nonneg = hn::Ge(x, zero);
        const VF p0 = splat(ec::p0);
        const MF in1 = hn::Lt(ax, splat(0.84375f)), in2 = hn::Lt(ax, splat(1.25f)), in3 = hn::Ge(ax, splat(6.0f));
        // 1.25 <= |x| < 6 (NaN in none of the intervals)
        const MF in4 = hn::Not(hn::Or(in2, hn::Or(in3, rare)));
        const VF s2 = hn::Sub(abs_bits(x), one);
        const VF ax4 = hn::IfThenElse(hn::Lt(ax, splat(6.0f)), ax, splat(2.0f));  // keeps the exponential in range
        VF z = hn::Mul(hn::Neg(ax4), ax4);
        const VF s = hn::Div(hn::Neg(one), z);
        const MF lt2 = hn::Lt(ax4, splat(2.0f));
        // The lane's column: 0 below 0.84375, 1 below 1.25, 2 below 2, else 3 (6 and above
        // and NaN too, where ax4 = 2). Its argument, finite: x², |x| - 1 or s.
        const VI k = hn::Add(hn::Set(di, 3), hn::Add(hn::Add(minus(in1), minus(in2)), minus(lt2)));
        const VF y1 = hn::Mul(x, x);
        const VF w = hn::IfThenElse(in1, y1, hn::IfThenElse(in2, s2, s));
        const VF num = v_horner_columns(w, erf_num, k, in1, in2, lt2);
        const VF den = v_horner_columns(w, erf_den, k, in1, in2, lt2);
        // |x| >= 6
        VF res = hn::IfThenElse(nonneg, hn::Sub(one, zero), hn::Sub(zero, one));
        // P/Q (|x| < 1.25) and R/S (from 1.25 on) in one division of the lane's operands.
        const VF ratio = hn::Div(num, den);
        if (!hn::AllFalse(d, in4)) {
            const VF y = in_binary64(
                [](VD ratio, VD s, VD lnhi) HWY_ATTR { return hn::Sub(hn::Sub(ratio, hn::Mul(s, dset(0.5))), lnhi); }, ratio,
                s, splat(ec::lsqrtPI_hi));
            z = hn::Add(z, y);
            MF exp_rare = no_lanes();
            z = hn::Div(v_exp(z, exp_rare), ax4);
            const VF b4 = hn::IfThenElse(nonneg, hn::Sub(one, z), hn::Sub(z, one));
            rare = hn::Or(rare, hn::And(in4, exp_rare));
            res = hn::IfThenElse(in4, b4, res);
        }
        // 0.84375 <= |x| < 1.25
        const VF c = splat(ec::c);
        const VF b2 = hn::IfThenElse(nonneg, hn::Add(ratio, c), hn::Sub(hn::Neg(c), ratio));
        // |x| < 0.84375 (below 3.7e-9, compared in binary64: 0x317e4317 is the least float
        // above it); r_poly(y1) is y1 times the series.
        const VF b1 = hn::IfThenElse(hn::Lt(ax, splat(ec::erf_small)), hn::Add(x, hn::Mul(p0, x)),
                                     hn::Add(x, hn::Mul(x, hn::Add(p0, hn::Mul(y1, num)))));
        return hn::IfThenElse(in1, b1, hn::IfThenElse(in2, b2, res));
    }
};

// erfc's numerators and denominators by interval: |x| < 1.25 (P/Q), < 2 (Rc/Sc), < 4
// (Rb/Sb), < 28 (the series Rd/s, whose denominator is unused).
inline constexpr auto erfc_num = columns<13>(ec::pa, ec::rc, ec::rb, ec::rd);
inline constexpr auto erfc_den = columns<7>(ec::qa, ec::sc, ec::sb, ec::sb);

struct Erfc {
    static float scalar(float x) noexcept { return detmath::erfc(x); }
    // The polynomials from 0.84375 on are one pair of Horner evaluations with the
    // lane's argument and coefficients (v_horner_columns).
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), zero = hn::Zero(DF()), half = splat(0.5f), two = splat(2.0f);
        rare = is_nan(x);
        const MF neg = hn::Lt(x, zero);
        const VF ax = hn::IfThenElse(neg, hn::Neg(x), x);
        const VF p0 = splat(ec::p0);
        // |x| < 0.84375
        const VF r = r_poly(hn::Mul(x, x));
        const VF e1 = hn::Sub(one, hn::Add(x, hn::Mul(x, hn::Add(p0, r))));
        VF t = hn::Mul(x, hn::Add(p0, r));
        t = hn::Add(t, hn::Sub(x, half));
        const VF e2 = hn::Sub(half, t);
        const VF b1 = hn::IfThenElse(hn::Lt(ax, splat(ec::small)), hn::Sub(one, x),
                                     hn::IfThenElse(hn::Lt(ax, splat(0.0625f)), e1, e2));
        // |x| < 1.25
        const MF in1 = hn::Lt(ax, splat(0.84375f)), in2 = hn::Lt(ax, splat(1.25f)), in3 = hn::Ge(ax, splat(28.0f));
        const VF s2 = hn::Sub(ax, one);
        // |x| >= 28
        const VF b3 = hn::IfThenElse(hn::Gt(x, zero), hn::Mul(zero, zero), hn::Sub(two, zero));
        // 1.25 <= |x| < 28: the exponent as head and tail for exp_D
        const VF ax4 = hn::IfThenElse(hn::Lt(ax, splat(28.0f)), ax, splat(2.0f));
        const VF z = hn::Mul(ax4, hn::Neg(ax4));
        VF y = zero;
        VF s = hn::Div(one, hn::Sub(hn::Neg(z), y));
        const MF ge4 = hn::Ge(ax4, splat(4.0f)), ge2 = hn::Ge(ax4, splat(2.0f));
        // The lane's column: 0 below 1.25, 1 below 2, 2 below 4, else 3 (28 and above and
        // NaN give 2: ax4 = 2). Its argument, finite: |x| - 1 or s.
        const VI k = hn::Neg(hn::Add(hn::Add(minus(hn::Not(in2)), minus(ge2)), minus(ge4)));  // ge2 excludes in2
        const VF w = hn::IfThenElse(in2, s2, s);
        const VF num = v_horner_columns(w, erfc_num, k, in2, hn::Not(ge2), hn::Not(ge4));
        // P/Q (|x| < 1.25) and Rb/Sb or Rc/Sc in one division of the lane's operands.
        const VF RS = hn::Div(num, v_horner_columns(w, erfc_den, k, in2, hn::Not(ge2), hn::Not(ge4)));
        const VF c = splat(ec::c);
        const VF b2 = hn::IfThenElse(hn::Ge(x, zero), hn::Sub(hn::Sub(one, c), RS), hn::Add(one, hn::Add(c, RS)));
        const VF R = hn::IfThenElse(ge4, hn::Mul(s, num), hn::Mul(splat(-0.5f), s));  // Rd(s) = s·series
        y = hn::Add(y, hn::IfThenElse(ge4, splat(ec::rd0), RS));
        const VF l = splat(ec::lsqrtPI_hi);
        s = hn::Add(hn::Sub(hn::Add(R, y), l), z);
        y = hn::Add(hn::Add(hn::Sub(hn::Sub(z, s), l), R), y);
        MF exp_rare = no_lanes();
        const VF e = hn::Div(v_exp_D_gradual(s, y, exp_rare), ax4);
        const VF b4 = hn::IfThenElse(hn::Gt(x, zero), e, hn::Sub(two, e));
        rare = hn::Or(rare, hn::AndNot(hn::Or(in2, in3), exp_rare));
        return hn::IfThenElse(in1, b1, hn::IfThenElse(in2, b2, hn::IfThenElse(in3, b3, b4)));
    }
};

void erf_array(const float* x, float* out, std::size_t n) { unary<Erf>(x, out, n); }
void erfc_array(const float* x, float* out, std::size_t n) { unary<Erfc>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(erf, erf_array)
DETMATH_BATCH_EXPORT_F_F(erfc, erfc_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
