// Array kernels of the circular functions.
//
// my_sin and cos: the exact remainder modulo PI2 as the scalar drem computes it for
// |x| <= 2·PI2, where its reduction loop does not run (at most two subtractions of
// PI2, then the sign of x put back by flipping the sign bit), the fold into
// [-π/4, π/4] with both sides of every branch computed and selected per lane, and the
// shared sine and cosine kernels in binary32. Larger arguments (the reduction loop),
// infinities and NaNs are finished by the scalar functions. The others are loops for
// now.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"
#include "circular/trig.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/circular.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

namespace trig = detmath::detail;

HWY_INLINE VF abs_bits(VF x) { return from_bits(hn::And(ubits(x), hn::Set(DU(), 0x7fffffffu))); }
HWY_INLINE VU sign_bit(VF x) { return hn::And(ubits(x), hn::Set(DU(), 0x80000000u)); }
HWY_INLINE VF with_sign_of(VF a, VF s) { return from_bits(hn::Or(ubits(abs_bits(a)), sign_bit(s))); }

// drem(x, PI2) for |x| <= 2·PI2; other lanes are marked rare.
HWY_INLINE VF reduce_2pi(VF x, MF& rare) {
    const VF p = splat(trig::PI2);
    const VF dp = hn::Add(p, p);
    const VF hp = hn::Div(p, splat(2.0f));
    VF a = abs_bits(x);
    rare = hn::Not(hn::Le(a, dp));  // also every NaN; infinities exceed dp
    const MF m1 = hn::Gt(a, hp);
    a = hn::IfThenElse(m1, hn::Sub(a, p), a);
    const MF m2 = hn::And(m1, hn::Ge(a, hp));
    a = hn::IfThenElse(m2, hn::Sub(a, p), a);
    return from_bits(hn::Xor(ubits(a), sign_bit(x)));
}

HWY_INLINE VF sine(VF a) {
    const VF z = hn::Mul(a, a);
    VF u = hn::Mul(z, splat(trig::S2));
    u = hn::Add(u, splat(trig::S1));
    u = hn::Mul(z, u);
    u = hn::Add(u, splat(trig::S0));
    u = hn::Mul(z, u);
    return hn::Add(hn::Mul(u, a), a);
}

HWY_INLINE VF cosine(VF a) {
    VF z = hn::Mul(a, a);
    const VF zz = hn::Mul(z, z);
    VF v = hn::Mul(z, splat(trig::C2));
    v = hn::Add(v, splat(trig::C1));
    v = hn::Mul(v, z);
    v = hn::Add(v, splat(trig::C0));
    const VF c = hn::Mul(zz, v);
    z = hn::Mul(z, splat(trig::half));
    const VF half = splat(trig::half);
    const VF fine = hn::Sub(half, hn::Sub(hn::Sub(z, half), c));
    const VF coarse = hn::Sub(splat(trig::one), hn::Sub(z, c));
    return hn::IfThenElse(hn::Ge(z, splat(trig::thresh)), fine, coarse);
}

struct Sin {
    static float scalar(float x) noexcept { return detmath::my_sin(x); }
    static VF eval(VF x, MF& rare) {
        x = reduce_2pi(x, rare);
        const VF a = abs_bits(x);
        const MF big = hn::Ge(a, splat(trig::PIo4));
        const MF far = hn::Ge(a, splat(trig::PI3o4));
        const VF s = sine(hn::IfThenElse(far, with_sign_of(hn::Sub(splat(trig::PI), a), x), x));
        const VF c = with_sign_of(cosine(hn::Sub(splat(trig::PIo2), a)), x);
        return hn::IfThenElse(hn::AndNot(far, big), c, s);
    }
};

struct Cos {
    static float scalar(float x) noexcept { return detmath::cos(x); }
    static VF eval(VF x, MF& rare) {
        x = reduce_2pi(x, rare);
        const VF a = abs_bits(x);
        const MF big = hn::Ge(a, splat(trig::PIo4));
        const MF far = hn::Ge(a, splat(trig::PI3o4));
        const VF s = sine(hn::Sub(splat(trig::PIo2), a));
        const VF c = cosine(hn::IfThenElse(far, hn::Sub(splat(trig::PI), a), a));
        const VF signed_c = hn::IfThenElse(far, with_sign_of(c, splat(trig::negone)), with_sign_of(c, splat(1.0f)));
        return hn::IfThenElse(hn::AndNot(far, big), s, signed_c);
    }
};

void sin_array(const float* x, float* out, std::size_t n) { unary<Sin>(x, out, n); }
void cos_array(const float* x, float* out, std::size_t n) { unary<Cos>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(my_sin, sin_array)
DETMATH_BATCH_EXPORT_F_F(cos, cos_array)
DETMATH_BATCH_LOOP_F_F(tan, detmath::tan)
DETMATH_BATCH_LOOP_F_FF(my_atan2, detmath::my_atan2)
DETMATH_BATCH_LOOP_F_F(atan, detmath::atan)
DETMATH_BATCH_LOOP_F_F(asin, detmath::asin)
DETMATH_BATCH_LOOP_F_F(acos, detmath::acos)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
