// SPDX-License-Identifier: MIT
// Array kernels of the hyperbolic functions.
//
// sinh below lnovfl, tanh and cosh up to lnovfl follow their scalar functions lane by
// lane on the vector expm1, exp_E and my_exp of kernels-inl.h, every branch computed
// and the lane's one selected. The scaled range next to overflow (sinh and cosh from
// lnovfl) and NaNs are finished by the scalar functions, as are the lanes their
// kernels leave. asinh, acosh and atanh are the scalar compositions of my_sqrt and
// log1p, lane by lane; asinh and acosh from 1e20 on (ln 2 + log1p) are rare.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/hyperbolic.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

constexpr std::uint32_t kLnovfl = 0x42b17217;  // 88.72283: largest x with e^x finite

struct Sinh {
    static float scalar(float x) noexcept { return detmath::sinh(x); }
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), half = splat(0.5f);
        const VF a = abs_bits(x);
        rare = hn::Not(hn::Lt(a, splat_bits(kLnovfl)));  // NaN and the scaled range
        const VF t = v_expm1(hn::IfThenZeroElse(rare, a), rare);
        return with_sign_of(hn::Mul(hn::Add(hn::Div(t, hn::Add(one, t)), t), half), x);
    }
};

struct Cosh {
    static float scalar(float x) noexcept { return detmath::cosh(x); }
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), half = splat(0.5f);
        const VF a = abs_bits(x);
        rare = hn::Not(hn::Lt(a, splat_bits(kLnovfl)));  // NaN and from lnovfl on
        const VF a0 = hn::IfThenZeroElse(rare, a);
        const MF small = hn::Lt(a0, splat_bits(0x3eb16873));
        // From 0.3465 on: e = e^x, then (1/e + e)/2 up to 22 and e/2 above. Each of the
        // two ranges is computed only where some lane of the vector lies in it (the other
        // range's value would be discarded in every lane).
        VF r = hn::Zero(DF());
        if (!hn::AllTrue(DF(), small)) {
            MF exp_rare = no_lanes();
            const VF e = v_exp(a0, exp_rare);
            const VF mid_r = hn::Mul(hn::Add(hn::Div(one, e), e), half);
            const VF big_r = hn::Mul(e, half);
            r = hn::IfThenElse(hn::Le(a0, splat(22.0f)), mid_r, big_r);
            rare = hn::Or(rare, hn::AndNot(small, exp_rare));
        }
        // Below 0.3465 (compared in binary64 by the scalar; 0x3eb16873 is the least float
        // above it): 1 + t²/(2t + 2) from t = e^x - 1, and 1 + x below 1e-18.
        if (!hn::AllFalse(DF(), small)) {
            const VF t = hn::Add(a0, v_exp_E(a0, hn::Zero(DF())));
            const VF t2 = hn::Add(t, t);
            const VF small_r = in_binary64(
                [](VD tt, VD t2) HWY_ATTR { return hn::Add(dset(1.0), hn::Div(tt, hn::Add(t2, dset(2.0)))); }, hn::Mul(t, t),
                t2);
            const VF tiny_r = hn::Add(one, a0);
            const MF tiny = hn::Lt(a0, splat_bits(0x219392ef));  // 1e-18
            r = hn::IfThenElse(small, hn::IfThenElse(tiny, tiny_r, small_r), r);
        }
        return r;
    }
};

struct Tanh {
    static float scalar(float x) noexcept { return detmath::tanh(x); }
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f), two = splat(2.0f);
        rare = is_nan(x);
        const VF a = abs_bits(x);
        const MF below22 = hn::Lt(a, splat(22.0f));  // 22 is exact: the binary64 test agrees
        const VF a0 = hn::IfThenElseZero(below22, a);
        const MF over1 = hn::Gt(a0, one);
        const MF over_small = hn::Gt(a0, splat_bits(0x2edbe6ff));  // 1e-10
        // Above 1: 1 - 2/(e^2x - 1 + 2); from 1e-10 to 1: -t/(2 - t), t = e^-2x - 1; below,
        // x. Each form is computed only where some lane of the vector takes it, the value
        // of a form no lane takes being discarded in every lane (lanes of 22 and above and
        // NaNs have a0 = 0 and take neither).
        VF r = a0;
        if (!hn::AllFalse(DF(), hn::AndNot(over1, over_small))) {
            MF mid_rare = no_lanes();
            const VF t = hn::Neg(v_expm1(hn::Neg(hn::Add(a0, a0)), mid_rare));
            const VF mid = hn::Div(t, hn::Sub(two, t));
            rare = hn::Or(rare, hn::And(below22, hn::AndNot(over1, hn::And(over_small, mid_rare))));
            r = hn::IfThenElse(over_small, mid, a0);
        }
        if (!hn::AllFalse(DF(), over1)) {
            MF big_rare = no_lanes();
            const VF big = hn::Sub(one, hn::Div(two, hn::Add(v_expm1(hn::Add(a0, a0), big_rare), two)));
            rare = hn::Or(rare, hn::And(below22, hn::And(over1, big_rare)));
            r = hn::IfThenElse(over1, big, r);
        }
        // From 22 on (infinity included) the result is ±1: float(±1 + 1e-37) is ±1.
        return with_sign_of(hn::IfThenElse(below22, r, one), x);
    }
};

struct Asinh {
    static float scalar(float x) noexcept { return detmath::asinh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f);
        const VF t = abs_bits(x);
        rare = hn::Not(hn::Lt(t, splat_bits(0x60ad78ec)));  // NaN, and from 1e20 on (ln 2 + log1p)
        const MF small = hn::Not(hn::Gt(t, splat_bits(0x2edbe6ff)));  // at or below 1e-10: x
        const VF t0 = hn::IfThenElse(hn::Or(rare, small), one, t);
        const VF s = hn::Div(one, t0);
        MF r = no_lanes();
        const VF v = v_log1p(hn::Add(t0, hn::Div(t0, hn::Add(v_sqrt(hn::Add(hn::Mul(s, s), one), r), s))), r);
        rare = hn::Or(rare, hn::AndNot(small, r));
        return hn::IfThenElse(small, x, with_sign_of(v, x));
    }
};

struct Acosh {
    static float scalar(float x) noexcept { return detmath::acosh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        rare = hn::Not(hn::Le(x, splat_bits(0x60ad78ec)));  // NaN, and above 1e20 (ln 2 + log1p)
        // The scalar forms x - 1 and x + 1 in binary64 and rounds them: for x >= 1 that is
        // the binary32 difference and sum, since below 2^53 the binary64 one is exact and
        // from there on both round back to x. x <= 1 gives a zero or negative root, rare.
        const VF one = splat(1.0f);
        const VF t = v_sqrt(hn::Sub(x, one), rare);
        return v_log1p(hn::Mul(t, hn::Add(v_sqrt(hn::Add(x, one), rare), t)), rare);
    }
};

struct Atanh {
    static float scalar(float x) noexcept { return detmath::atanh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VF z = with_sign_of(splat(0.5f), x);
        const VF q = in_binary64([](VD a) HWY_ATTR { return hn::Div(a, hn::Sub(dset(1.0), a)); }, abs_bits(x));
        return hn::Mul(v_log1p(hn::Add(q, q), rare), z);  // |x| >= 1 and NaN: rare in log1p
    }
};

void asinh_array(const float* x, float* out, std::size_t n) { unary<Asinh>(x, out, n); }
void acosh_array(const float* x, float* out, std::size_t n) { unary<Acosh>(x, out, n); }
void atanh_array(const float* x, float* out, std::size_t n) { unary<Atanh>(x, out, n); }
void sinh_array(const float* x, float* out, std::size_t n) { unary<Sinh>(x, out, n); }
void cosh_array(const float* x, float* out, std::size_t n) { unary<Cosh>(x, out, n); }
void tanh_array(const float* x, float* out, std::size_t n) { unary<Tanh>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(sinh, sinh_array)
DETMATH_BATCH_EXPORT_F_F(cosh, cosh_array)
DETMATH_BATCH_EXPORT_F_F(tanh, tanh_array)
DETMATH_BATCH_EXPORT_F_F(asinh, asinh_array)
DETMATH_BATCH_EXPORT_F_F(acosh, acosh_array)
DETMATH_BATCH_EXPORT_F_F(atanh, atanh_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
