// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded cosh, sinh and tanh (cr-inl.h says how a lane
// is either proved correctly rounded or finished by the scalar function). Each is the
// scalar function's evaluation (src/cr/cosh.cpp, sinh.cpp, tanh.cpp, hyperbolic.hpp)
// in binary64 lanes, with fused multiply-adds where the target has them, which only
// drop roundings from the scalar bounds:
//
// cosh x = (e^x + e^-x)/2 for |x| < 90 by the fast pair sum: z = x·128/ln2 rounded
// once, k its nearest integer, t = z - k, s = 2^(k/128) and s' = 2^(-k/128) from the
// table; S·(1 + c2·t^2) + D·t·(c1 + c3·t^2) with S = s + s', D = s - s', the fast
// exponential's polynomial split into even and odd parts: within a relative 2^-41,
// margin 2^13 units. Results from the largest binary32 on are finished by the scalar.
// sinh |x| for 2^-126 <= |x| < 1/2 by the odd polynomial of degree 11, from there to 90
// by (D + (D·E + S·O))/2 with the accurate pair (E and O the even and odd parts of the
// degree-5 e^r - 1, r reduced as for expm1); tanh |x| for 2^-126 <= |x| < 1/4 by the odd
// polynomial of degree 15, from there to 10 by E/(E + 2) with E = e^(2|x|) - 1 as
// expm1 forms it. Relative errors about 2^-51, margin 2^8 units; the sign of x is set
// on the rounded result. Zeros, subnormals, NaN and the ends (|x| >= 90, >= 10) are
// finished by the scalar function.
#include "core/mathimpl.hpp"

#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_hyperbolic.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "batch/cr_common-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// 2^(k/128) and 2^(-k/128) from kd = k + 1.5·2^52 (k in its low bits).
HWY_INLINE void exp2_pair(VD kd, VD& s, VD& s_) {
    const VUL kb = hn::BitCast(DUL(), kd);
    const VUL nb = hn::Sub(hn::Set(DUL(), 0x8670000000000000ull), kb);  // 1.5·2^52 - k
    const VUL m = hn::Set(DUL(), 127);
    const VD t = hn::GatherIndex(DD(), crd::exp2_table, hn::BitCast(DL(), hn::And(kb, m)));
    const VD t_ = hn::GatherIndex(DD(), crd::exp2_table, hn::BitCast(DL(), hn::And(nb, m)));
    s = hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), t), hn::ShiftLeft<52>(hn::ShiftRight<7>(kb))));
    s_ = hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), t_), hn::ShiftLeft<52>(hn::ShiftRight<7>(nb))));
}

struct CrCosh {
    static float scalar(float x) noexcept { return detmath::cr::cosh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(at_most(ax, 0x42b3ffff)));  // |x| >= 90, inf, NaN
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD shift = dset(0x1.8p52);
            const VD c1 = dset(detmath::detail::f64(0x3f762e42fefa4cc1));
            const VD c2 = dset(detmath::detail::f64(0x3eeebfbf09d9ffb4));
            const VD c3 = dset(detmath::detail::f64(0x3e5c6b07c92b9a2c));
            const VD z = hn::Mul(half_d(x, h), dset(crd::inv_ln2_128));
            const VD kd = hn::Add(z, shift);
            const VD t = hn::Sub(z, hn::Sub(kd, shift));
            VD s, s_;
            exp2_pair(kd, s, s_);
            const VD t2 = hn::Mul(t, t);
            const VD odd = hn::Mul(hn::Sub(s, s_), hn::Mul(t, hn::MulAdd(c3, t2, c1)));
            const VD y = hn::MulAdd(hn::Add(s, s_), hn::MulAdd(c2, t2, dset(1.0)), odd);
            return unless_near_midpoint(hn::Mul(dset(0.5), y), 0x2000);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

struct CrSinh {
    static float scalar(float x) noexcept { return detmath::cr::sinh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x42b3ffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = half_d(ax, h);
            // |x| < 1/2: the odd polynomial.
            const VD c3 = dset(detmath::detail::f64(0x3fc55555555555ee));
            const VD c5 = dset(detmath::detail::f64(0x3f811111110efce5));
            const VD c7 = dset(detmath::detail::f64(0x3f2a01a023694dad));
            const VD c9 = dset(detmath::detail::f64(0x3ec71dd11704ff24));
            const VD c11 = dset(detmath::detail::f64(0x3e5b077b60b80992));
            const VD a2 = hn::Mul(a, a), a4 = hn::Mul(a2, a2);
            const VD q = hn::MulAdd(a4, hn::MulAdd(a2, hn::MulAdd(a2, c11, c9), c7), hn::MulAdd(a2, c5, c3));
            const VD small = hn::MulAdd(hn::Mul(a, a2), q, a);
            // From 1/2 on: the accurate pair.
            const VD shift = dset(0x1.8p52);
            const VD e2 = dset(detmath::detail::f64(0x3fdffffffffffe4b));
            const VD e3 = dset(detmath::detail::f64(0x3fc555555555562f));
            const VD e4 = dset(detmath::detail::f64(0x3fa55555c4d6c604));
            const VD e5 = dset(detmath::detail::f64(0x3f8111111d1f7f16));
            const VD kd = hn::Add(hn::Mul(a, dset(crd::inv_ln2_128)), shift);
            const VD k = hn::Sub(kd, shift);
            const VD r = hn::NegMulAdd(k, dset(crd::ln2_128_lo), hn::NegMulAdd(k, dset(crd::ln2_128_hi), a));
            VD s, s_;
            exp2_pair(kd, s, s_);
            const VD r2 = hn::Mul(r, r);
            const VD E = hn::Mul(r2, hn::MulAdd(r2, e4, e2));
            const VD O = hn::MulAdd(hn::Mul(r, r2), hn::MulAdd(r2, e5, e3), r);
            const VD S = hn::Add(s, s_), D = hn::Sub(s, s_);
            const VD big = hn::Mul(dset(0.5), hn::Add(D, hn::MulAdd(D, E, hn::Mul(S, O))));
            return unless_near_midpoint(hn::IfThenElse(hn::Lt(a, dset(0.5)), small, big), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

struct CrTanh {
    static float scalar(float x) noexcept { return detmath::cr::tanh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x411fffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = half_d(ax, h);
            const VD c3 = dset(detmath::detail::f64(0xbfd55555555554e7));
            const VD c5 = dset(detmath::detail::f64(0x3fc11111110fb804));
            const VD c7 = dset(detmath::detail::f64(0xbfaba1ba18c6a701));
            const VD c9 = dset(detmath::detail::f64(0x3f9664f3186b4564));
            const VD c11 = dset(detmath::detail::f64(0xbf8226802d0eaa35));
            const VD c13 = dset(detmath::detail::f64(0x3f6d4fba1460d262));
            const VD c15 = dset(detmath::detail::f64(0xbf558d8a9e626208));
            const VD a2 = hn::Mul(a, a), a4 = hn::Mul(a2, a2), a8 = hn::Mul(a4, a4);
            const VD lo = hn::MulAdd(a4, hn::MulAdd(a2, c9, c7), hn::MulAdd(a2, c5, c3));
            const VD hi = hn::MulAdd(a4, c15, hn::MulAdd(a2, c13, c11));
            const VD small = hn::MulAdd(hn::Mul(a, a2), hn::MulAdd(a8, hi, lo), a);
            const VD E = expm1_d(hn::Add(a, a));  // cr_common-inl.h
            const VD big = hn::Div(E, hn::Add(E, dset(2.0)));
            return unless_near_midpoint(hn::IfThenElse(hn::Lt(a, dset(0.25)), small, big), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

void cr_cosh_array(const float* x, float* out, std::size_t n) { unary<CrCosh>(x, out, n); }
void cr_sinh_array(const float* x, float* out, std::size_t n) { unary<CrSinh>(x, out, n); }
void cr_tanh_array(const float* x, float* out, std::size_t n) { unary<CrTanh>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_cosh, cr_cosh_array)
DETMATH_BATCH_EXPORT_F_F(cr_sinh, cr_sinh_array)
DETMATH_BATCH_EXPORT_F_F(cr_tanh, cr_tanh_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
