// SPDX-License-Identifier: MIT
// Array kernels of the IEEE support primitives, the square root and the rounding,
// remainder and norm functions.
//
// fabs, copysign, finite and logb are bit operations on every lane. scalb replaces the
// exponent field where both the argument and the result are normal, as the scalar
// function does; subnormal arguments and results that overflow or underflow are left
// to it. my_sqrt: the hardware's correctly rounded root of a normal positive argument,
// moved by one unit where the exact integer remainder says the digit passes end
// elsewhere, as the scalar function computes it; zeros, negatives, infinities, NaNs
// and subnormals are left to the scalar function (kernels-inl.h). floor, ceil, rint,
// cbrt, hypot and cabs follow their scalar functions lane by lane (below). drem and
// fmod run their scalar reduction loops in all lanes at once, a divisor per lane, each
// lane's passes masked off once its own loop ends: the vector's loop runs as many
// passes as its largest quotient needs (at most one per binade of the quotient).
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/ieee.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"
#include "roots/cbrt_coefficients.hpp"
#include "roots/hypot_constants.hpp"
#include "ieee/support.hpp"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

namespace cc = detmath::detail::cbrt_coefficients;
#include "roots/cbrt_steps.inc"
#include "roots/hypot_steps.inc"

struct Fabs {
    static float scalar(float x) noexcept { return detmath::fabs(x); }
    static VF eval(VF x, MF&) { return from_bits(hn::And(ubits(x), hn::Set(DU(), 0x7fffffffu))); }
};

struct Copysign {
    static float scalar(float x, float y) noexcept { return detmath::copysign(x, y); }
    static VF eval(VF x, VF y, MF&) {
        const VU sign = hn::Set(DU(), 0x80000000u);
        return from_bits(hn::Or(hn::AndNot(sign, ubits(x)), hn::And(sign, ubits(y))));
    }
};

struct Finite {
    static int scalar(float x) noexcept { return detmath::finite(x); }
    // The exponent bits that are clear, 0 for an infinity or NaN and from 2^23 up
    // otherwise (never negative): its minimum with 1 is the result.
    static VI eval(VF x) { return hn::Min(hn::AndNot(ibits(x), hn::Set(DI(), 0x7f800000)), hn::Set(DI(), 1)); }
};

struct Logb {
    static int scalar(float x) noexcept { return detmath::logb(x); }
    static VI eval(VF x) {
        const VI field = hn::And(hn::ShiftRight<23>(ibits(x)), hn::Set(DI(), 0xff));
        return hn::Sub(field, hn::Set(DI(), 127));
    }
};

// x·2^n for a normal x whose result is normal: the exponent field replaced. Zeros,
// infinities and NaNs are returned as they are; the rest is rare.
struct Scalb {
    static float scalar(float x, int n) noexcept { return detmath::scalb(x, n); }
    static VF eval(VF x, VI n, MF& rare) {
        const DI di;
        const VI k = hn::And(hn::ShiftRight<23>(ibits(x)), hn::Set(di, 0xff));
        const VI nc = hn::Min(hn::Max(n, hn::Set(di, -400)), hn::Set(di, 400));
        const VI kn = hn::Add(k, nc);
        const auto normal_in = hn::And(at_least(k, 1), at_most(k, 254));
        const auto normal_out = hn::And(at_least(kn, 1), at_most(kn, 254));
        const auto zero = hn::Eq(hn::And(ibits(x), hn::Set(di, 0x7fffffff)), hn::Zero(di));
        const auto subnormal = hn::AndNot(zero, hn::Eq(k, hn::Zero(di)));
        rare = hn::RebindMask(DF(), hn::Or(subnormal, hn::AndNot(normal_out, normal_in)));
        const VI replaced = hn::Add(ibits(x), hn::ShiftLeft<23>(nc));
        return hn::IfThenElse(hn::RebindMask(DF(), hn::And(normal_in, normal_out)), from_bits(replaced), x);
    }
};
struct Ldexp : Scalb {
    static float scalar(float x, int n) noexcept { return detmath::ldexp(x, n); }
};

struct Sqrt {
    static float scalar(float x) noexcept { return detmath::my_sqrt(x); }
    static VF eval(VF x, MF& rare) { return v_sqrt(x, rare); }
};

// floor, ceil and rint as the scalar functions: (L + a) - L rounds a (0 <= a < 2^23) to
// an integer, and one comparison corrects it; floor of a negative x is -ceil(-x) and
// ceil of one -floor(-x). Arguments of magnitude 2^23 and up and NaNs are returned.
HWY_INLINE VF round_by_L(VF a) {
    const VF L = splat_bits(0x4b000000);
    return hn::Sub(hn::Add(L, a), L);
}
HWY_INLINE VF floor_pos(VF a) {  // floor for 0 <= a < 2^23 (and -0)
    const VF y = round_by_L(a);
    return hn::IfThenElse(hn::Lt(a, y), hn::Sub(y, splat(1.0f)), y);
}
HWY_INLINE VF ceil_pos(VF a) {
    const VF y = round_by_L(a);
    return hn::IfThenElse(hn::Gt(a, y), hn::Add(y, splat(1.0f)), y);
}

struct Floor {
    static float scalar(float x) noexcept { return detmath::floor(x); }
    static VF eval(VF x, MF&) {
        const MF neg = hn::Lt(x, hn::Zero(DF()));
        const VF a = hn::IfThenElse(neg, hn::Neg(x), x);
        const VF r = hn::IfThenElse(neg, hn::Neg(ceil_pos(a)), floor_pos(a));
        return hn::IfThenElse(hn::Lt(a, splat_bits(0x4b000000)), r, x);  // NaN fails too
    }
};

struct Ceil {
    static float scalar(float x) noexcept { return detmath::ceil(x); }
    static VF eval(VF x, MF&) {
        const MF neg = hn::Lt(x, hn::Zero(DF()));
        const VF a = hn::IfThenElse(neg, hn::Neg(x), x);
        const VF r = hn::IfThenElse(neg, hn::Neg(floor_pos(a)), ceil_pos(a));
        return hn::IfThenElse(hn::Lt(a, splat_bits(0x4b000000)), r, x);
    }
};

struct Rint {
    static float scalar(float x) noexcept { return detmath::rint(x); }
    static VF eval(VF x, MF&) {
        const VF s = with_sign_of(splat_bits(0x4b000000), x);
        const VF r = hn::Sub(hn::Add(x, s), s);
        return hn::IfThenElse(hn::Lt(abs_bits(x), splat_bits(0x4b000000)), r, x);  // NaN fails too
    }
};

// cbrt: the integer first guess bits(x)/3 + B1 (the quotient from binary64 lanes: b < 2^31
// is exact there, and b/3 lies at least 1/3 from the next integer, so the truncation is
// the integer quotient), then the scalar's rational and Newton steps. Zeros,
// subnormals, infinities and NaNs are rare.
struct Cbrt {
    static float scalar(float x) noexcept { return detmath::cbrt(x); }
    static VF eval(VF x, MF& rare) {
        const DI di;
        const VI field = hn::ShiftRight<23>(ibits(abs_bits(x)));
        rare = as_float_mask(hn::Not(hn::And(at_least(field, 1), at_most(field, 254))));
        const VU sign = sign_bit(x);
        x = abs_bits(x);
        const VI q = trunc_in_binary64([](VD b) HWY_ATTR { return hn::Div(b, dset(3.0)); }, ibits(x));
        VF t = from_bits(hn::Add(q, hn::Set(di, static_cast<std::int32_t>(cc::B1))));
        t = cbrt_steps::rational_step<VecArith>(t, x);
        t = from_bits(hn::Add(ibits(t), hn::Set(di, 1)));
        t = cbrt_steps::newton_step<VecArith>(t, x);
        return from_bits(hn::Or(ubits(t), sign));
    }
};

// hypot: both magnitudes, the larger first, and the scalar's two reductions of the
// ratio (above 2, and from 1 to 2, with its binary64 step), both computed and the
// lane's one selected, the square roots by v_sqrt. A zero smaller operand gives the
// larger; infinities, NaNs and lanes whose square roots are rare are rare.
HWY_INLINE VF v_hypot(VF x, VF y, MF& rare) {
    const VF one = splat(1.0f);
    x = abs_bits(x);
    y = abs_bits(y);
    rare = hn::Or(not_finite(x), not_finite(y));
    const MF swap = hn::Gt(y, x);
    const VF big = hn::IfThenElse(swap, y, x), small = hn::IfThenElse(swap, x, y);
    const MF small_zero = hn::Eq(small, hn::Zero(DF()));
    MF roots = no_lanes();
    VF r = hn::Sub(big, small);
    const MF far = hn::Gt(r, small);
    // Both reductions in one division and one square root: the lane's operands are
    // selected first (x/y above 2: r = x/y, r + sqrt(r·r + 1); else r = (x - y)/y and
    // its binary64 step t, r + t/(sqrt2 + sqrt(2 + t))).
    const VF q = hn::Div(hn::IfThenElse(far, big, r), small);
    const VF t = in_binary64([](VD q) HWY_ATTR { return hn::Mul(q, hn::Add(q, dset(2.0))); }, q);
    const VF root = v_sqrt(hn::IfThenElse(far, hn::Add(hn::Mul(q, q), one), hn::Add(splat(2.0f), t)), roots);
    const VF rn = hypot_steps::near_sum<VecArith>(q, t, root);
    r = hn::IfThenElse(far, hn::Add(q, root), rn);
    r = hn::Div(small, r);
    rare = hn::Or(rare, hn::AndNot(small_zero, roots));
    return hn::IfThenElse(small_zero, big, hn::Add(big, r));
}

struct Hypot {
    static float scalar(float x, float y) noexcept { return detmath::hypot(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) { return v_hypot(x, y, rare); }
};

// drem: lanes with finite x and |p| >= 2^-125 (+inf included) run the scalar loop
// (v_drem). NaNs, infinite x, zero divisors and divisors below 2^-125, which the scalar
// reduces on integers, are rare; their x is replaced by 0, which no pass reduces, so
// that an infinite x or a zero divisor cannot keep the loop running.
struct Drem {
    static float scalar(float x, float p) noexcept { return detmath::drem(x, p); }
    static VF eval(VF x, VF p, MF& rare) {
        p = abs_bits(p);
        const MF ok = hn::AndNot(not_finite(x), hn::Ge(p, splat_bits(0x01000000)));  // 2^-125; NaN fails
        rare = hn::Not(ok);
        return v_drem(hn::IfThenElseZero(ok, x), p);
    }
};

// fmod: r = |x| reduced while r >= |y| by |y| moved into the binade of r (halved once
// where that overshoots r), at most fmod_max_passes passes as in the scalar loop. For a
// normal y and r >= y both are normal, so the scalar's frexp exponents differ by the
// difference of the exponent fields, its scalb moves the field, and its w·0.5 (w at
// least twice y, so normal) lowers the field by one: the pass of drem's loop. An
// infinite y leaves x. Subnormal y (the scalar counts its exponent from the leading
// bit), zeros, NaNs and infinite x are rare, with r = 0 and y = +inf in their lanes so
// that no pass runs there.
struct Fmod {
    static float scalar(float x, float y) noexcept { return detmath::fmod(x, y); }
    static VF eval(VF x, VF y, MF& rare) {
        const DF d;
        y = abs_bits(y);
        const MF ok = hn::AndNot(not_finite(x), hn::Ge(y, splat_bits(0x00800000)));  // 2^-126; NaN fails
        rare = hn::Not(ok);
        y = hn::IfThenElse(ok, y, splat_bits(0x7f800000));
        VF r = abs_bits(hn::IfThenElseZero(ok, x));
        const VU y_exp = hn::And(ubits(y), hn::Set(DU(), 0x7f800000u));
        MF active = hn::Ge(r, y);
        for (int pass = 0; pass < detmath::detail::fmod_max_passes && !hn::AllFalse(d, active); ++pass) {
            r = binade_pass(r, y, y_exp, active);
            active = hn::Ge(r, y);
        }
        return hn::IfThenElse(hn::Ge(x, hn::Zero(d)), r, hn::Neg(r));  // fmod(-0, y) is +0
    }
};

// cabs over an array of complex: the parts deinterleaved into two vectors.
void cabs_array(const complex* z, float* out, std::size_t n) {
    static_assert(sizeof(complex) == 2 * sizeof(float), "complex is two floats without padding");
    const DF d;
    const std::size_t N = hn::Lanes(d);
    const float* p = reinterpret_cast<const float*>(z);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        VF x, y;
        hn::LoadInterleaved2(d, p + 2 * i, x, y);
        MF rare = no_lanes();
        VF r = v_hypot(x, y, rare);
        if (!hn::AllFalse(d, rare)) {
            Saved<float> a, b;
            hn::Store(x, d, a.v);
            hn::Store(y, d, b.v);
            r = finish(rare, r, Hypot::scalar, a, b);
        }
        hn::StoreU(r, d, out + i);
    }
    for (; i < n; ++i) out[i] = detmath::cabs(z[i]);
}

void fabs_array(const float* x, float* out, std::size_t n) { unary<Fabs>(x, out, n); }
void copysign_array(const float* x, const float* y, float* out, std::size_t n) { binary<Copysign>(x, y, out, n); }
void finite_array(const float* x, int* out, std::size_t n) { to_int<Finite>(x, out, n); }
void logb_array(const float* x, int* out, std::size_t n) { to_int<Logb>(x, out, n); }
void scalb_array(const float* x, const int* e, float* out, std::size_t n) { binary<Scalb>(x, e, out, n); }
void ldexp_array(const float* x, const int* e, float* out, std::size_t n) { binary<Ldexp>(x, e, out, n); }
void sqrt_array(const float* x, float* out, std::size_t n) { unary<Sqrt>(x, out, n); }
void floor_array(const float* x, float* out, std::size_t n) { unary<Floor>(x, out, n); }
void ceil_array(const float* x, float* out, std::size_t n) { unary<Ceil>(x, out, n); }
void rint_array(const float* x, float* out, std::size_t n) { unary<Rint>(x, out, n); }
void cbrt_array(const float* x, float* out, std::size_t n) { unary<Cbrt>(x, out, n); }
void hypot_array(const float* x, const float* y, float* out, std::size_t n) { binary<Hypot>(x, y, out, n); }
void drem_array(const float* x, const float* y, float* out, std::size_t n) { binary<Drem>(x, y, out, n); }
void fmod_array(const float* x, const float* y, float* out, std::size_t n) { binary<Fmod>(x, y, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(fabs, fabs_array)
DETMATH_BATCH_EXPORT_F_FF(copysign, copysign_array)
DETMATH_BATCH_EXPORT_I_F(finite, finite_array)
DETMATH_BATCH_EXPORT_I_F(logb, logb_array)
DETMATH_BATCH_EXPORT_F_FI(scalb, scalb_array)
DETMATH_BATCH_EXPORT_F_FI(ldexp, ldexp_array)
DETMATH_BATCH_EXPORT_F_F(my_sqrt, sqrt_array)

DETMATH_BATCH_EXPORT_F_FF(drem, drem_array)
DETMATH_BATCH_EXPORT_F_F(floor, floor_array)
DETMATH_BATCH_EXPORT_F_F(ceil, ceil_array)
DETMATH_BATCH_EXPORT_F_F(rint, rint_array)
DETMATH_BATCH_EXPORT_F_FF(fmod, fmod_array)
DETMATH_BATCH_EXPORT_F_F(cbrt, cbrt_array)
DETMATH_BATCH_EXPORT_F_FF(hypot, hypot_array)
HWY_EXPORT(cabs_array);
void k_cabs(const complex* z, float* out, std::size_t n) noexcept { HWY_DYNAMIC_DISPATCH(cabs_array)(z, out, n); }

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
