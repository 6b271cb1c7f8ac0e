// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded asinh, acosh and atanh (cr-inl.h says how a
// lane is either proved correctly rounded or finished by the scalar function).
//
// All three are ln(1 + w) of a w >= 0 formed in binary64 with a small relative error,
// by one logarithm (ln1p_wide below):
//   asinh a = ln(1 + w), w = a + a²/(1 + √(1 + a²))   (a = |x|; a² exact)
//   acosh x = ln(1 + w), w = d + √(d·(d + 2))         (d = x - 1 exact)
//   atanh a = ln(1 + w)/2, w = 2a/(1 - a)
// The scalar functions take these forms near 0 (asinh, atanh) and near 1 (acosh),
// where they keep the relative accuracy; the kernels take them over the whole range,
// one evaluation for every lane. Each w is a sum of positive terms or a quotient, and
// rounds within 2.75·2^-53 (asinh: a + √(1 + a²) - 1 never formed), 3·2^-53 (acosh) and
// 2·2^-53 (atanh) relative; since w/(1 + w) <= ln(1 + w), that is the same relative
// error of the result.
//
// ln(1 + w): 1 + w (rounded: only its leading bits matter) picks the exponent e and the
// interval i of the logarithms' reduction (src/cr/kernels.hpp, log_c and log_ln), s =
// 2^-e·c_i, r = (s - 1) + s·w = s·(1 + w) - 1, |r| <= 2^-8 (1% under the polynomial's
// range), then e·ln2 - ln c_i + ln(1 + r) with the degree-6 polynomial (relative error
// 2^-55.4). s·w rounds by at most 2^-53·s·w <= 2^-53·1.004·ln(1 + w); s - 1 is exact for
// e <= 29 and within 2^-53 beyond, where the result is above 20; the table entry, e·ln2
// (its constant, product and sum) and the last sums round relative to terms at most
// 2.1 times the result. In all below 2^-49 relative, 2^4 binary64 units of the result
// with either form of MulAdd; the margin is 2^8 units.
//
// Lanes left to the scalar function: NaN and infinities; asinh and atanh below 2^-125
// and 2^-126 in magnitude (results subnormal or at the normal range's lower end, which
// round at other bits); acosh below 1; atanh at and beyond 1. The sign of x is set on
// the rounded result of the odd functions.
#include "mathimpl.hpp"

#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_special.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// ln(1 + w) for binary64 lanes w in [0, 2^128) (above).
HWY_INLINE VD ln1p_wide(VD w) {
    const VD v = hn::Add(dset(1.0), w);
    const VL b = lbits(v);
    // v's leading 24 bits as the pattern of a binary32 in [1, 2): its interval of the
    // reduction (truncation keeps v in it: the intervals' ends are binary32 patterns),
    // and the exponent, raised by one where m >= 1.4023 (t >= 2^23).
    const VL p = hn::Or(hn::And(hn::ShiftRight<29>(b), lset(0x7fffff)), lset(0x3f800000));
    const VL t = hn::Sub(p, lset(static_cast<std::int64_t>(crd::log_base)));
    const VL i = hn::And(hn::ShiftRight<16>(t), lset(127));
    const VL eb = hn::Add(hn::ShiftRight<52>(b), hn::ShiftRight<23>(t));  // e + 1023
    // e as a binary64 through the low bits of 1.5·2^52 + e, and 2^-e by its exponent field.
    const VD e = hn::Sub(from_lbits(hn::Add(eb, lset(0x4338000000000000 - 1023))), dset(0x1.8p52));
    const VD s = hn::Mul(hn::GatherIndex(DD(), crd::log_c_wide, i), from_lbits(hn::ShiftLeft<52>(hn::Sub(lset(2046), eb))));
    const VD r = hn::MulAdd(s, w, hn::Sub(s, dset(1.0)));
    const VD head = hn::MulAdd(e, dset(crd::ln2), hn::GatherIndex(DD(), crd::log_ln, i));
    const VD c2 = dset(detmath::detail::f64(0xbfe0000000000000));
    const VD c3 = dset(detmath::detail::f64(0x3fd5555555513c22));
    const VD c4 = dset(detmath::detail::f64(0xbfcffffffff81448));
    const VD c5 = dset(detmath::detail::f64(0x3fc999b3922e7722));
    const VD c6 = dset(detmath::detail::f64(0xbfc5556cd0c0e1b8));
    const VD r2 = hn::Mul(r, r);
    const VD q = hn::MulAdd(r2, hn::MulAdd(r2, c6, hn::MulAdd(r, c5, c4)), hn::MulAdd(r, c3, c2));
    return hn::Add(head, hn::MulAdd(r2, q, r));
}

// The sign of x on r (r positive or a NaN that stays one).
HWY_INLINE VF with_sign_of(VF r, VF x) {
    return from_bits(hn::Or(ubits(r), hn::And(ubits(x), hn::Set(DU(), 0x80000000u))));
}

struct CrAsinh {
    static float scalar(float x) noexcept { return detmath::cr::asinh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x01000000), at_most(ai, 0x7f7fffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = half_d(ax, h);
            const VD a2 = hn::Mul(a, a);
            const VD q = hn::Sqrt(hn::Add(dset(1.0), a2));
            const VD w = hn::Add(a, hn::Div(a2, hn::Add(dset(1.0), q)));
            return unless_near_midpoint(ln1p_wide(w), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

struct CrAcosh {
    static float scalar(float x) noexcept { return detmath::cr::acosh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        rare = hn::Not(as_float_mask(hn::And(at_least(ibits(x), 0x3f800000), at_most(ibits(x), 0x7f7fffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD d = hn::Sub(half_d(x, h), dset(1.0));
            const VD w = hn::Add(d, hn::Sqrt(hn::Mul(d, hn::Add(d, dset(2.0)))));
            return unless_near_midpoint(ln1p_wide(w), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

struct CrAtanh {
    static float scalar(float x) noexcept { return detmath::cr::atanh(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x3f7fffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = half_d(ax, h);
            const VD w = hn::Div(hn::Add(a, a), hn::Sub(dset(1.0), a));
            return unless_near_midpoint(hn::Mul(dset(0.5), ln1p_wide(w)), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

void cr_asinh_array(const float* x, float* out, std::size_t n) { unary<CrAsinh>(x, out, n); }
void cr_acosh_array(const float* x, float* out, std::size_t n) { unary<CrAcosh>(x, out, n); }
void cr_atanh_array(const float* x, float* out, std::size_t n) { unary<CrAtanh>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_asinh, cr_asinh_array)
DETMATH_BATCH_EXPORT_F_F(cr_acosh, cr_acosh_array)
DETMATH_BATCH_EXPORT_F_F(cr_atanh, cr_atanh_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
