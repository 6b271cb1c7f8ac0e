// SPDX-License-Identifier: MIT
// Array kernels of the exponentials and logarithms.
//
// my_exp: the scalar reduction, approximation and reconstruction in every lane: k by
// truncation of invln2·x ± 1/2 through int32 lanes, hi, lo and the polynomial c in
// binary32, the last quotient and sum 1 + (hi - (lo - x·c/(2 - c))) in binary64 lanes
// rounded once, and the scaling by 2^k as an addition to the exponent field where the
// result stays normal. NaN, arguments beyond lnhuge or below lntiny and lanes whose
// result would overflow or underflow are finished by the scalar function.
// my_log and log10: the head and tail sums of the scalar logarithm in every lane, the
// table entries looked up by the grid point; zeros, negatives, infinities, NaNs and
// subnormals (whose scalar path normalises twice) are finished by the scalar function.
// expm1 (kernels-inl.h), log1p and pow likewise, below.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/explog.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

struct Exp {
    static float scalar(float x) noexcept { return detmath::my_exp(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) { return v_exp(x, rare); }
};

struct Log {
    static float scalar(float x) noexcept { return detmath::my_log(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        VF u1, u2;
        v_log_sums(x, rare, u1, u2);
        return hn::Add(u1, u2);
    }
};

struct Log10 {
    static float scalar(float x) noexcept { return detmath::log10(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        VF u1, u2;
        v_log_sums(x, rare, u1, u2);
        return hn::Mul(hn::Add(u1, u2), splat_bits(0x3ede5bd9));  // 1/ln 10
    }
};

struct Expm1 {
    static float scalar(float x) noexcept { return detmath::expm1(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) { return v_expm1(x, rare); }
};

struct Log1p {
    static float scalar(float x) noexcept { return detmath::log1p(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) { return v_log1p(x, rare); }
};

// pow for a positive normal base and a finite exponent other than 1, 2 and -1: ln x
// from the vector log_D as head and tail, y·tail added to the rounded y·head and
// renormalised, then exp_D, in two stages (binary_staged). Negative bases (the parity
// of y by drem), the special exponents and bases, and the lanes the kernels leave are
// rare.
//
// Only y = 1, 2 and -1 need a test of their own. The log marks bases that are not
// positive, normal and finite (negative ones and -0 by their sign bit). y = ±0, and
// x = 1, whose ln is +0 + 0, make every term of y·ln x a zero, and exp_D of zeros is
// 1, the scalar function's result; y infinite or NaN makes y·ln x infinite or NaN
// (NaN for x = 1), which exp_D's range check marks.
struct Pow {
    static float scalar(float x, float y) noexcept { return detmath::pow(x, y); }
    // y·ln x as a + b.
    HWY_INLINE static void first(VF x, VF y, MF& rare, VF& a, VF& b) {
        rare = hn::Or(rare, hn::Or(hn::Eq(y, splat(1.0f)), hn::Or(hn::Eq(y, splat(2.0f)), hn::Eq(y, splat(-1.0f)))));
        VF u1, u2;
        v_log_sums(x, rare, u1, u2);
        const VF sa = hn::Add(u1, u2);
        const VF sb = hn::Add(hn::Sub(u1, sa), u2);
        // The scalar's tail y - y is +0 for finite y, so its y·tail is sb·y + 0·sa, which
        // differs from sb·y at most in the sign of a zero. Where ta = y·sa is not zero that
        // sign vanishes in a = ta + tb and b = (ta - a) + tb; where ta underflows to zero,
        // a and b are zeros and exp_D gives 1 for either sign.
        const VF ta = hn::Mul(y, sa);
        const VF tb = hn::Mul(sb, y);
        a = hn::Add(ta, tb);
        b = hn::Add(hn::Sub(ta, a), tb);
    }
    HWY_INLINE static VF second(VF a, VF b, MF& rare) { return v_exp_D(a, b, rare); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) {
        VF a, b;
        first(x, y, rare, a, b);
        return second(a, b, rare);
    }
};

void expm1_array(const float* x, float* out, std::size_t n) { unary<Expm1>(x, out, n); }
void log1p_array(const float* x, float* out, std::size_t n) { unary<Log1p>(x, out, n); }
void pow_array(const float* x, const float* y, float* out, std::size_t n) { binary_staged<Pow>(x, y, out, n); }
void log_array(const float* x, float* out, std::size_t n) { unary<Log>(x, out, n); }
void log10_array(const float* x, float* out, std::size_t n) { unary<Log10>(x, out, n); }
void exp_array(const float* x, float* out, std::size_t n) { unary<Exp>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(my_exp, exp_array)
DETMATH_BATCH_EXPORT_F_F(my_log, log_array)
DETMATH_BATCH_EXPORT_F_F(expm1, expm1_array)
DETMATH_BATCH_EXPORT_F_F(log1p, log1p_array)
DETMATH_BATCH_EXPORT_F_F(log10, log10_array)
DETMATH_BATCH_EXPORT_F_FF(pow, pow_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
