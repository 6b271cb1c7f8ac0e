// SPDX-License-Identifier: MIT
// Array kernels of the error functions (gamma and lgamma: gamma.cpp; the Bessel
// functions j0, y0, j1, y1, jn, yn: bessel.cpp).
//
// erf and erfc follow their scalar functions lane by lane: every interval's
// polynomial or rational form is computed and the lane's one selected, the
// exponential by the vector my_exp (erf) or exp_D (erfc, with its gradual underflow
// from about 9.2 on); NaNs and the lanes those kernels leave are finished by the
// scalar functions.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/special.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

// The polynomials of special/erf.cpp, innermost product first, one rounding per
// operation; the coefficients are its bit patterns.
HWY_INLINE VF r_poly(VF y) {
    VF v = splat_bits(0x32385ae4);  // p10
    v = hn::Add(splat_bits(0xb428bfcb), hn::Mul(y, v));  // p9
    v = hn::Add(splat_bits(0x35dc245e), hn::Mul(y, v));  // p8
    v = hn::Add(splat_bits(0xb77a5a1c), hn::Mul(y, v));  // p7
    v = hn::Add(splat_bits(0x38fcd0de), hn::Mul(y, v));  // p6
    v = hn::Add(splat_bits(0xba6016d5), hn::Mul(y, v));  // p5
    v = hn::Add(splat_bits(0x3bab2de6), hn::Mul(y, v));  // p4
    v = hn::Add(splat_bits(0xbcdc1672), hn::Mul(y, v));  // p3
    v = hn::Add(splat_bits(0x3de71791), hn::Mul(y, v));  // p2
    v = hn::Add(splat_bits(0xbec093a3), hn::Mul(y, v));  // p1
    return hn::Mul(y, v);
}

HWY_INLINE VF P(VF s) {
    VF v = splat_bits(0xbb0df9c0);  // pa6
    v = hn::Add(splat_bits(0x3d1151b3), hn::Mul(s, v));  // pa5
    v = hn::Add(splat_bits(0xbde31cc2), hn::Mul(s, v));  // pa4
    v = hn::Add(splat_bits(0x3ea2fe54), hn::Mul(s, v));  // pa3
    v = hn::Add(splat_bits(0xbebe9208), hn::Mul(s, v));  // pa2
    v = hn::Add(splat_bits(0x3ed46805), hn::Mul(s, v));  // pa1
    v = hn::Add(splat_bits(0xbb1acdc6), hn::Mul(s, v));  // pa0
    return v;
}

HWY_INLINE VF Q(VF s) {
    VF v = splat_bits(0x3c445aa3);  // qa6
    v = hn::Add(splat_bits(0x3c5f6e13), hn::Mul(s, v));  // qa5
    v = hn::Add(splat_bits(0x3e013307), hn::Mul(s, v));  // qa4
    v = hn::Add(splat_bits(0x3d931ae7), hn::Mul(s, v));  // qa3
    v = hn::Add(splat_bits(0x3f0a5785), hn::Mul(s, v));  // qa2
    v = hn::Add(splat_bits(0x3dd9f331), hn::Mul(s, v));  // qa1
    v = hn::Add(splat(1.0f), hn::Mul(s, v));  // one
    return v;
}

HWY_INLINE VF Rb(VF s) {
    VF v = splat_bits(0xbf30732d);  // rb10
    v = hn::Add(splat_bits(0x40198d19), hn::Mul(s, v));  // rb9
    v = hn::Add(splat_bits(0xc08cd290), hn::Mul(s, v));  // rb8
    v = hn::Add(splat_bits(0x40bed12a), hn::Mul(s, v));  // rb7
    v = hn::Add(splat_bits(0xc0e8f7bd), hn::Mul(s, v));  // rb6
    v = hn::Add(splat_bits(0x411dd240), hn::Mul(s, v));  // rb5
    v = hn::Add(splat_bits(0x41d32e13), hn::Mul(s, v));  // rb4
    v = hn::Add(splat_bits(0x4103f9d3), hn::Mul(s, v));  // rb3
    v = hn::Add(splat_bits(0x3f1fffe8), hn::Mul(s, v));  // rb2
    v = hn::Add(splat_bits(0x32b9315e), hn::Mul(s, v));  // rb1
    v = hn::Add(splat_bits(0xaf284bfe), hn::Mul(s, v));  // rb0
    return v;
}

HWY_INLINE VF Sb(VF s) {
    VF v = splat_bits(0x42c00633);  // sb3
    v = hn::Add(splat_bits(0x42901ac4), hn::Mul(s, v));  // sb2
    v = hn::Add(splat_bits(0x417aa062), hn::Mul(s, v));  // sb1
    v = hn::Add(splat(1.0f), hn::Mul(s, v));  // one
    return v;
}

HWY_INLINE VF Rc(VF s) {
    VF v = splat_bits(0xbaa8e4fb);  // rc10
    v = hn::Add(splat_bits(0x3c342a93), hn::Mul(s, v));  // rc9
    v = hn::Add(splat_bits(0xbd424fb0), hn::Mul(s, v));  // rc8
    v = hn::Add(splat_bits(0x3e124a7d), hn::Mul(s, v));  // rc7
    v = hn::Add(splat_bits(0xbeb8318d), hn::Mul(s, v));  // rc6
    v = hn::Add(splat_bits(0x3f6a6766), hn::Mul(s, v));  // rc5
    v = hn::Add(splat_bits(0x40f3b7c5), hn::Mul(s, v));  // rc4
    v = hn::Add(splat_bits(0x409655ed), hn::Mul(s, v));  // rc3
    v = hn::Add(splat_bits(0x3f1fea0b), hn::Mul(s, v));  // rc2
    v = hn::Add(splat_bits(0x3757fb92), hn::Mul(s, v));  // rc1
    v = hn::Add(splat_bits(0xb4851a99), hn::Mul(s, v));  // rc0
    return v;
}

HWY_INLINE VF Sc(VF s) {
    VF v = splat_bits(0x41afdc76);  // sc3
    v = hn::Add(splat_bits(0x41e0c300), hn::Mul(s, v));  // sc2
    v = hn::Add(splat_bits(0x411f954e), hn::Mul(s, v));  // sc1
    v = hn::Add(splat(1.0f), hn::Mul(s, v));  // one
    return v;
}

HWY_INLINE VF Rd(VF s) {
    VF v = splat_bits(0xcb59ed74);  // rd13
    v = hn::Add(splat_bits(0x4aed8436), hn::Mul(s, v));  // rd12
    v = hn::Add(splat_bits(0xc9fc08d3), hn::Mul(s, v));  // rd11
    v = hn::Add(splat_bits(0x48b3f249), hn::Mul(s, v));  // rd10
    v = hn::Add(splat_bits(0xc74deda4), hn::Mul(s, v));  // rd9
    v = hn::Add(splat_bits(0x45d922bb), hn::Mul(s, v));  // rd8
    v = hn::Add(splat_bits(0xc46c7283), hn::Mul(s, v));  // rd7
    v = hn::Add(splat_bits(0x430fa1a5), hn::Mul(s, v));  // rd6
    v = hn::Add(splat_bits(0xc1cc097c), hn::Mul(s, v));  // rd5
    v = hn::Add(splat_bits(0x40b07fe4), hn::Mul(s, v));  // rd4
    v = hn::Add(splat_bits(0xbfc55555), hn::Mul(s, v));  // rd3
    v = hn::Add(splat_bits(0x3f200000), hn::Mul(s, v));  // rd2
    v = hn::Add(splat_bits(0xbf000000), hn::Mul(s, v));  // rd1
    return hn::Mul(s, v);
}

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

constexpr std::uint32_t kC = 0x3f58560b;           // 0.8450629
constexpr std::uint32_t kLsqrtPIhi = 0x3f128682;   // 0.5723649, ln √π
constexpr std::uint32_t kP0 = 0x3e0375d4;          // 0.12837917

struct Erf {
    static float scalar(float x) noexcept { return detmath::erf(x); }
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), zero = hn::Zero(DF());
        rare = is_nan(x);
        const MF neg = hn::Lt(x, zero);
        const VF ax = hn::IfThenElse(neg, hn::Neg(x), x);
        const MF nonneg = hn::Ge(x, zero);
        const VF p0 = splat_bits(kP0);
        // |x| < 0.84375 (below 3.7e-9, compared in binary64: 0x317e4317 is the least float above it)
        const VF b1 = hn::IfThenElse(hn::Lt(ax, splat_bits(0x317e4317)), hn::Add(x, hn::Mul(p0, x)),
                                     hn::Add(x, hn::Mul(x, hn::Add(p0, r_poly(hn::Mul(x, x))))));
        // |x| < 1.25
        const MF in1 = hn::Lt(ax, splat(0.84375f)), in2 = hn::Lt(ax, splat(1.25f)), in3 = hn::Ge(ax, splat(6.0f));
        const VF s2 = hn::Sub(abs_bits(x), one);
        // |x| >= 6
        const VF b3 = hn::IfThenElse(nonneg, hn::Sub(one, zero), hn::Sub(zero, one));
        // 1.25 <= |x| < 6
        const VF ax4 = hn::IfThenElse(hn::Lt(ax, splat(6.0f)), ax, splat(2.0f));  // keeps the exponential in range
        VF z = hn::Mul(hn::Neg(ax4), ax4);
        const VF s = hn::Div(hn::Neg(one), z);
        const MF lt2 = hn::Lt(ax4, splat(2.0f));
        const VF R = hn::IfThenElse(lt2, Rc(s), Rb(s));
        const VF S = hn::IfThenElse(lt2, Sc(s), Sb(s));
        // P/Q (|x| < 1.25) and R/S (from 1.25 on) in one division of the lane's operands.
        const VF ratio = hn::Div(hn::IfThenElse(in2, P(s2), R), hn::IfThenElse(in2, Q(s2), S));
        const VF c = splat_bits(kC);
        const VF b2 = hn::IfThenElse(nonneg, hn::Add(ratio, c), hn::Sub(hn::Neg(c), ratio));
        const VF y = in_binary64(
            [](VD ratio, VD s, VD lnhi) HWY_ATTR { return hn::Sub(hn::Sub(ratio, hn::Mul(s, dset(0.5))), lnhi); }, ratio,
            s, splat_bits(kLsqrtPIhi));
        z = hn::Add(z, y);
        MF exp_rare = no_lanes();
        z = hn::Div(v_exp(z, exp_rare), ax4);
        const VF b4 = hn::IfThenElse(nonneg, hn::Sub(one, z), hn::Sub(z, one));
        rare = hn::Or(rare, hn::AndNot(hn::Or(in2, in3), exp_rare));
        return hn::IfThenElse(in1, b1, hn::IfThenElse(in2, b2, hn::IfThenElse(in3, b3, b4)));
    }
};

struct Erfc {
    static float scalar(float x) noexcept { return detmath::erfc(x); }
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), zero = hn::Zero(DF()), half = splat(0.5f), two = splat(2.0f);
        rare = is_nan(x);
        const MF neg = hn::Lt(x, zero);
        const VF ax = hn::IfThenElse(neg, hn::Neg(x), x);
        const VF p0 = splat_bits(kP0);
        // |x| < 0.84375
        const VF r = r_poly(hn::Mul(x, x));
        const VF e1 = hn::Sub(one, hn::Add(x, hn::Mul(x, hn::Add(p0, r))));
        VF t = hn::Mul(x, hn::Add(p0, r));
        t = hn::Add(t, hn::Sub(x, half));
        const VF e2 = hn::Sub(half, t);
        const VF b1 = hn::IfThenElse(hn::Lt(ax, splat_bits(0x23800000)), hn::Sub(one, x),  // 2^-56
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
        // P/Q (|x| < 1.25) and Rb/Sb or Rc/Sc in one division of the lane's operands.
        const VF RS = hn::Div(hn::IfThenElse(in2, P(s2), hn::IfThenElse(ge2, Rb(s), Rc(s))),
                              hn::IfThenElse(in2, Q(s2), hn::IfThenElse(ge2, Sb(s), Sc(s))));
        const VF c = splat_bits(kC);
        const VF b2 = hn::IfThenElse(hn::Ge(x, zero), hn::Sub(hn::Sub(one, c), RS), hn::Add(one, hn::Add(c, RS)));
        const VF R = hn::IfThenElse(ge4, Rd(s), hn::Mul(splat(-0.5f), s));
        y = hn::Add(y, hn::IfThenElse(ge4, splat_bits(0xa577c74e), RS));  // rd0
        const VF l = splat_bits(kLsqrtPIhi);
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
