// Array kernels of the IEEE support primitives, the square root and the rounding,
// remainder and norm functions.
//
// fabs, copysign, finite and logb are bit operations on every lane. scalb replaces the
// exponent field where both the argument and the result are normal, as the scalar
// function does; subnormal arguments and results that overflow or underflow are left
// to it. my_sqrt: a normal positive argument 2^e·1.f becomes X in [1, 4); the exact
// integer root Q = floor(sqrt(X·2^44)) comes from the correctly rounded binary64
// square root (truncated through int32 lanes, Q < 2^23), the last two digit passes run
// as binary32 steps with the bit decided by a mask, and the halved exponent is added
// to the result's bits; zeros, negatives, infinities, NaNs and subnormals are left to
// the scalar function. The remainders and the rest are loops for now.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/ieee.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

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
    static VI eval(VF x) {
        const VI e = hn::And(ibits(x), hn::Set(DI(), 0x7f800000));
        return hn::IfThenElseZero(hn::Ne(e, hn::Set(DI(), 0x7f800000)), hn::Set(DI(), 1));
    }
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

void fabs_array(const float* x, float* out, std::size_t n) { unary<Fabs>(x, out, n); }
void copysign_array(const float* x, const float* y, float* out, std::size_t n) { binary<Copysign>(x, y, out, n); }
void finite_array(const float* x, int* out, std::size_t n) { to_int<Finite>(x, out, n); }
void logb_array(const float* x, int* out, std::size_t n) { to_int<Logb>(x, out, n); }
void scalb_array(const float* x, const int* e, float* out, std::size_t n) { binary<Scalb>(x, e, out, n); }
void ldexp_array(const float* x, const int* e, float* out, std::size_t n) { binary<Ldexp>(x, e, out, n); }
void sqrt_array(const float* x, float* out, std::size_t n) { unary<Sqrt>(x, out, n); }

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

DETMATH_BATCH_LOOP_F_FF(drem, detmath::drem)
DETMATH_BATCH_LOOP_F_F(floor, detmath::floor)
DETMATH_BATCH_LOOP_F_F(ceil, detmath::ceil)
DETMATH_BATCH_LOOP_F_F(rint, detmath::rint)
DETMATH_BATCH_LOOP_F_FF(fmod, detmath::fmod)
DETMATH_BATCH_LOOP_F_F(cbrt, detmath::cbrt)
DETMATH_BATCH_LOOP_F_FF(hypot, detmath::hypot)
void k_cabs(const complex* z, float* out, std::size_t n) noexcept { loop_cabs(z, out, n); }

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
