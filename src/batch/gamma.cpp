// SPDX-License-Identifier: MIT
// Array kernels of gamma, lgamma and lgamma_r for positive arguments.
//
// gamma follows special/gamma.cpp lane by lane: Stirling's series for 6 <= x <= 171.63
// (ln x by the vector log_D, the head and tail exponentiated by the vector exp_D); the
// recurrence down to the rational function about the minimum for 1.0661243 < x < 6 (at
// most three products, each a masked step); Γ(x + 1)/x or Γ(x + 2)/(x + x²) with the
// division corrected down to 1e-17; 1/x from there to -1e-17. lgamma follows
// special/lgamma.cpp: Stirling's series above 6.2436318 (above 1e15 only its leading
// product); below, the split at the nearest integer with both rational functions, the
// rising product of up to four factors as masked steps, one vector log_D per lane and
// the vector log1p where the lane needs it. A path is computed for a vector when one
// of its lanes takes it, and each lane keeps its own path's result. Binary64 steps run
// on promoted lanes, rounded back where the scalar code rounds. Negative arguments
// (the reflection with the sine), lgamma's |x| <= 1e-16, NaNs, infinities, gamma's
// arguments beyond 171.63 and the results exp_D leaves (gamma overflows above about
// 35.04) are finished by the scalar functions. lgamma_r's vector lanes are positive,
// so their sign is 1. The arrays go through split_by_path (driver-inl.h), which sorts
// the lanes of mixed vectors by path.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"
#include "special/gamma_coefficients.hpp"
#include "special/stirling.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/gamma.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {


// a + c in binary64, rounded once, for a float vector a and a binary64 constant c.
HWY_INLINE VF add_d(VF a, double c) {
    return in_binary64([c](VD a) HWY_ATTR { return hn::Add(a, dset(c)); }, a);
}

// The correction series of Stirling's formula (special/stirling.hpp), rounded once.
HWY_INLINE VF stirling(VF z) {
    return in_binary64([](VD w) HWY_ATTR { return v_horner(w, detmath::detail::st); }, z);
}

// ln x as head a and tail b (log_D) for positive normal finite x; other lanes are rare.
HWY_INLINE void v_log_D(VF x, MF& rare, VF& a, VF& b) {
    VF u1, u2;
    v_log_sums(x, rare, u1, u2);
    a = hn::Add(u1, u2);
    b = hn::Add(hn::Sub(u1, a), u2);
}

// ---- gamma ---------------------------------------------------------------------------

namespace gc = detmath::detail::gamma_coefficients;

// Γ(1 + xmin_off + z + c) as head ra and tail rb.
HWY_INLINE void ratfun_gam(VF z, VF c, VF& ra, VF& rb) {
    const VF q = in_binary64([](VD w) HWY_ATTR { return v_horner(w, gc::gd); }, z);
    VF p = in_binary64([](VD w) HWY_ATTR { return v_horner(w, gc::gn); }, z);
    p = hn::Div(p, q);
    VF ta = hn::Mul(z, z);
    VF tb = hn::Mul(c, hn::Add(z, z));
    tb = hn::Mul(tb, p);
    tb = add_d(tb, gc::gmin_lo);
    ta = hn::Mul(ta, p);
    ra = add_d(ta, gc::gmin_hi);
    rb = in_binary64([](VD ra, VD ta, VD tb) HWY_ATTR { return hn::Add(hn::Add(hn::Sub(dset(gc::gmin_hi), ra), ta), tb); },
                     ra, ta, tb);
}

struct Gamma {
    static float scalar(float x) noexcept { return detmath::gamma(x); }
    static MF first_path(VF x) { return hn::Ge(x, splat(6.0f)); }  // Stirling's series
    static constexpr float first_arg = 6.0f;                          // an argument on it
    static constexpr std::size_t first_cost = 8;  // log_D, the series and exp_D: about 8 moved lanes (AVX-512)
    static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f);
        const MF large = hn::And(hn::Ge(x, splat(6.0f)), hn::Le(x, splat(gc::big)));
        const MF above_cut = hn::Gt(x, splat(gc::cut_hi));
        const MF mid = hn::AndNot(hn::Ge(x, splat(6.0f)), above_cut);
        const MF above_small = hn::Gt(x, splat(gc::small));
        const MF low = hn::AndNot(above_cut, above_small);
        const MF tiny = hn::AndNot(above_small, hn::Gt(x, splat(gc::neg_small)));  // 1/x, ±inf at ±0
        rare = hn::Or(rare, hn::Not(hn::Or(hn::Or(large, tiny), hn::Or(mid, low))));
        VF res = hn::IfThenElseZero(tiny, hn::Div(one, x));

        if (!hn::AllFalse(DF(), hn::Or(mid, low))) {
            // 1.0661243 < x < 6: y = x - 1, and while y - 1 stays above cut_lo the
            // factors y - 1, y - 2, ... go into r.
            VF y = hn::Sub(x, one);
            const MF direct = hn::Le(y, splat(gc::cut_hi));
            VF r = y;
            VF yd = hn::Sub(y, one);
            for (int turn = 0; turn < 3; ++turn) {
                const MF m = hn::Gt(hn::Sub(yd, one), splat(gc::cut_lo));
                r = hn::IfThenElse(m, hn::Mul(r, yd), r);
                yd = hn::IfThenElse(m, hn::Sub(yd, one), yd);
            }
            y = hn::IfThenElse(direct, y, yd);
            const VF zm = add_d(y, -gc::xmin_off);

            // 1e-17 < x <= 1.0661243: the divisor x (or x + x² as head and tail below
            // cut_lo) and the argument t + d of the rational function.
            const MF sub = hn::Le(x, splat(gc::cut_lo));
            const VF s = hn::Mul(x, x);
            const VF sa = hn::Add(s, x);
            const VF sb = hn::Add(hn::Sub(x, sa), s);
            const VF k = splat(static_cast<float>(1.0 - gc::xmin_off));
            const VF st = hn::Add(k, x);
            const VF sd = hn::Add(hn::Sub(k, st), x);
            const VF ot = add_d(x, -gc::xmin_off);
            VF od = in_binary64([](VD ot) HWY_ATTR { return hn::Sub(dset(-gc::xmin_off), ot); }, ot);
            od = hn::Add(od, x);
            const VF t = hn::IfThenElse(sub, st, ot);
            const VF d = hn::IfThenElse(sub, sd, od);
            const VF xa = hn::IfThenElse(sub, sa, x);
            const VF xb = hn::IfThenElseZero(sub, sb);
            const VF xd = hn::IfThenElse(sub, hn::Add(sa, sb), x);

            VF ga, gb;
            ratfun_gam(hn::IfThenElse(low, t, zm), hn::IfThenElseZero(low, d), ga, gb);
            const VF mid_res = hn::IfThenElse(direct, hn::Add(ga, gb), hn::Add(hn::Mul(r, gb), hn::Mul(ga, r)));
            // g/x as q plus the correction (g - q·x)/x.
            const VF q = hn::Div(ga, xd);
            VF a = hn::Sub(ga, hn::Mul(q, xa));
            a = hn::Sub(a, hn::Mul(q, xb));
            a = hn::Add(a, gb);
            const VF low_res = hn::Add(hn::Div(a, xd), q);
            res = hn::IfThenElse(low, low_res, hn::IfThenElse(mid, mid_res, res));
        }

        if (!hn::AllFalse(DF(), large)) {
            // ln Γ(x) = (x - 1/2)(ln x - 1) + ln √(2π) - 1/2 + S(1/x²)/x, then e^(head + tail).
            const VF xl = hn::IfThenElse(large, x, splat(6.0f));
            const VF z = hn::Div(one, hn::Mul(xl, xl));
            VF p = stirling(z);
            p = hn::Div(p, xl);
            VF ua, ub;
            v_log_D(xl, rare, ua, ub);
            ua = hn::Sub(ua, one);
            const VF xh = hn::Sub(xl, splat(0.5f));
            const VF ta = hn::Mul(xh, ua);
            VF tb = hn::Mul(xh, ub);
            tb = add_d(tb, gc::stir_lo);
            tb = hn::Add(tb, p);
            ua = add_d(tb, gc::stir_hi);  // the binary64 sum of gc::stir_hi and tb
            ua = hn::Add(ua, ta);
            ub = hn::Sub(ta, ua);
            ub = add_d(ub, gc::stir_hi);
            ub = hn::Add(ub, tb);
            MF exp_rare = no_lanes();
            const VF e = v_exp_D(ua, ub, exp_rare);
            rare = hn::Or(rare, hn::And(large, exp_rare));
            res = hn::IfThenElse(large, e, res);
        }
        return res;
    }
};

// ---- lgamma --------------------------------------------------------------------------

namespace lc = detmath::detail::lgamma_coefficients;

struct Lgamma {
    static float scalar(float x) noexcept { return lgamma_value(x); }
    static float scalar_r(float x, int* sign) noexcept { return detmath::lgamma_r(x, sign); }
    static MF first_path(VF x) { return hn::Gt(x, splat(lc::big_cut)); }  // Stirling's series
    static constexpr float first_arg = 7.0f;                                  // an argument on it
    static constexpr std::size_t first_cost = 5;  // log_D and the series: about 5 moved lanes (AVX-512)
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const DI di;
        const VF one = splat(1.0f), half = splat(0.5f);
        const MF above = hn::Gt(x, splat(lc::big_cut));
        const MF large = hn::AndNot(not_finite(x), above);
        const MF small = hn::AndNot(above, hn::Gt(x, splat(lc::small)));
        rare = hn::Or(rare, hn::Not(hn::Or(large, small)));

        const bool any_small = !hn::AllFalse(DF(), small);
        const bool any_large = !hn::AllFalse(DF(), large);
        // 1e-16 < x <= 6.2436318: x = n + y, n the nearest integer (0 ... 6); the
        // logarithm is of x (also for Stirling's series) or of the rising product.
        VF larg = hn::IfThenElse(large, x, one);
        VI n = hn::Zero(di);
        VF y = hn::Zero(DF()), t = y;
        MF near_min = no_lanes(), n3 = near_min, n2 = near_min, n0 = near_min;
        if (any_small) {
            const VF xs = hn::IfThenElse(small, x, one);
            n = trunc_in_binary64([](VD w) HWY_ATTR { return hn::Add(w, dset(0.5)); }, xs);
            y = hn::Sub(xs, hn::ConvertTo(DF(), n));
            // Above the minimum (n <= 2, y > near_hi): x = (n + 1) + (y - 1).
            const MF up = hn::And(as_float_mask(at_most(n, 2)), hn::Gt(y, splat(lc::near_hi)));
            const MF down = hn::AndNot(up, hn::Lt(y, splat(lc::near_lo)));
            near_min = hn::Or(up, down);
            const VF t_up = add_d(y, -lc::xmin_off);
            const VF t_down = add_d(y, 1.0 - lc::xmin_off);
            t = hn::IfThenElse(up, t_up, hn::IfThenElseZero(down, t_down));
            y = hn::IfThenElse(up, hn::Sub(y, one), y);
            n = hn::IfThenElse(hn::RebindMask(di, up), hn::Add(n, hn::Set(di, 1)), n);
            n3 = as_float_mask(at_least(n, 3));
            n2 = as_float_mask(hn::Eq(n, hn::Set(di, 2)));
            n0 = as_float_mask(hn::Eq(n, hn::Zero(di)));
            // (y + n - 1)·(y + n - 2)···(y + 2), highest factor first.
            VF rise = hn::Add(y, hn::ConvertTo(DF(), hn::Sub(n, hn::Set(di, 1))));
            for (int k = 4; k >= 2; --k) {
                const MF m = as_float_mask(at_least(n, k + 2));
                rise = hn::IfThenElse(m, hn::Mul(rise, hn::Add(y, splat(static_cast<float>(k)))), rise);
            }
            larg = hn::IfThenElse(small, hn::IfThenElse(n3, rise, xs), larg);
        }
        VF ua, ub;
        v_log_D(larg, rare, ua, ub);

        VF res = hn::Zero(DF());
        if (any_small) {
            // About the minimum: ln Γ(2 + y) ≈ lgmin + rn + tn.
            VF z = add_d(t, -lc::xmin_lo);
            const VF p = in_binary64([](VD w) HWY_ATTR { return v_horner(w, lc::mn); }, z);
            const VF q = in_binary64([](VD w) HWY_ATTR { return v_horner(w, lc::md); }, z);
            const VF rn = in_binary64([](VD t, VD zpq) HWY_ATTR { return hn::Mul(t, hn::Sub(zpq, dset(lc::xmin_lo))); }, t,
                                      hn::Mul(z, hn::Div(p, q)));
            const VF tn = in_binary64([](VD t) HWY_ATTR { return hn::Mul(hn::Mul(dset(0.5), t), t); }, t);
            const VF m3b = add_d(ub, lc::lgmin_lo);
            const VF m3a = add_d(ua, lc::lgmin_hi);
            const VF m3 = hn::Add(hn::Add(hn::Add(rn, m3b), tn), m3a);
            const VF m2 = in_binary64(
                [](VD rn, VD tn) HWY_ATTR { return hn::Add(hn::Add(hn::Add(rn, dset(lc::lgmin_lo)), tn), dset(lc::lgmin_hi)); },
                rn, tn);
            const VF m1a = add_d(ua, -lc::lgmin_hi);
            const VF m1b = add_d(ub, -lc::lgmin_lo);
            const VF m1 = hn::Sub(hn::Add(hn::Sub(rn, m1b), tn), m1a);
            const VF near_res = hn::IfThenElse(n3, m3, hn::IfThenElse(n2, m2, m1));

            // About 2: ln Γ(2 + y) ≈ (lin + p2)·y = q2 + r2, lin + p2 as head hi and tail lo.
            VF p2 = in_binary64([](VD w) HWY_ATTR { return v_horner(w, lc::tn); }, y);
            VF q2 = in_binary64([](VD w) HWY_ATTR { return v_horner(w, lc::td); }, y);
            p2 = hn::Mul(p2, hn::Div(y, q2));
            const VF hi = add_d(p2, lc::lin_hi);
            VF lo = in_binary64([](VD hi) HWY_ATTR { return hn::Sub(dset(lc::lin_hi), hi); }, hi);
            lo = hn::Add(lo, p2);
            lo = add_d(lo, lc::lin_lo);
            const VF r2 = hn::Mul(lo, y);
            q2 = hn::Mul(hi, y);
            const VF a3 = hn::Add(ua, hn::Add(hn::Add(r2, ub), q2));
            const VF a2 = hn::Add(q2, r2);
            const VF a1 = hn::Add(hn::Sub(r2, ub), hn::Sub(q2, ua));
            VF a0 = hn::Sub(r2, ub);
            const MF want_log1p = hn::AndNot(near_min, hn::And(small, n0));
            if (!hn::AllFalse(DF(), want_log1p)) {
                MF log1p_rare = no_lanes();
                const VF l1 = v_log1p(hn::IfThenElse(want_log1p, x, splat(0.25f)), log1p_rare);
                rare = hn::Or(rare, hn::And(want_log1p, log1p_rare));
                a0 = hn::Sub(a0, l1);
            }
            a0 = hn::Sub(hn::Add(a0, q2), ua);
            const VF about2 = hn::IfThenElse(n3, a3, hn::IfThenElse(n2, a2, hn::IfThenElse(n0, a0, a1)));
            res = hn::IfThenElse(near_min, near_res, about2);
        }

        // Above 6.2436318: (x - 1/2)(ln x - 1) + ln √(2π) - 1/2 + S(1/x²)/x; above 1e15
        // only the product, with x - 1/2 as head and tail.
        if (any_large) {
            const VF xl = hn::IfThenElse(large, x, splat(7.0f));
            const VF um = hn::Sub(ua, one);
            const VF va = hn::Sub(xl, half);
            const VF x1 = hn::Div(one, xl);
            VF s = stirling(hn::Mul(x1, x1));
            s = hn::Mul(s, x1);
            const VF ta = hn::Mul(va, um);
            VF tb = hn::Mul(va, ub);
            tb = hn::Add(tb, s);
            tb = add_d(tb, lc::stir);
            res = hn::IfThenElse(large, hn::Add(ta, tb), res);
            const MF huge = hn::And(large, hn::Gt(x, splat(lc::huge)));
            if (!hn::AllFalse(DF(), huge)) {
                const VF vb = hn::Sub(hn::Sub(xl, va), half);
                const VF huge_res = hn::Add(hn::Mul(um, va), hn::Add(hn::Mul(xl, ub), hn::Mul(vb, um)));
                res = hn::IfThenElse(huge, huge_res, res);
            }
        }
        return res;
    }
};

void gamma_array(const float* x, float* out, std::size_t n) { split_by_path<Gamma, false>(x, out, nullptr, n); }
void lgamma_array(const float* x, float* out, std::size_t n) { split_by_path<Lgamma, false>(x, out, nullptr, n); }
void lgamma_r_array(const float* x, float* out, int* sign, std::size_t n) {
    split_by_path<Lgamma, true>(x, out, sign, n);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(gamma, gamma_array)
DETMATH_BATCH_EXPORT_F_F(lgamma, lgamma_array)
HWY_EXPORT(lgamma_r_array);
void k_lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept {
    HWY_DYNAMIC_DISPATCH(lgamma_r_array)(x, out, sign, n);
}

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
