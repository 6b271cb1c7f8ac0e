// SPDX-License-Identifier: MIT
// Array kernels of the circular functions.
//
// my_sin, cos and tan: the exact remainder modulo PI2 (tan: PI) as the scalar drem
// computes it for |x| up to twice the modulus, where its reduction loop does not run,
// the fold into [-π/4, π/4] with both sides of every branch computed and selected per
// lane, and the shared sine and cosine kernels in binary32. Larger arguments (the
// reduction loop), infinities and NaNs are finished by the scalar functions, but for
// tan up to 2^28, where the same exact remainder comes from binary64 lanes.
// my_atan2 in every lane as the scalar does it (kernels-inl.h); atan is its x = 1
// path, asin and acos the scalar compositions of my_sqrt and the arctangent's
// reduction, which their arguments always reach (below).
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"
#include "circular/trig.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/circular.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

namespace trig = detmath::detail;

struct Sin {
    static float scalar(float x) noexcept { return detmath::my_sin(x); }
    static VF eval(VF x, MF& rare) {
        x = reduce_small(x, trig::PI2, rare);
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
        x = reduce_small(x, trig::PI2, rare);
        const VF a = abs_bits(x);
        const MF big = hn::Ge(a, splat(trig::PIo4));
        const MF far = hn::Ge(a, splat(trig::PI3o4));
        const VF s = sine(hn::Sub(splat(trig::PIo2), a));
        const VF c = cosine(hn::IfThenElse(far, hn::Sub(splat(trig::PI), a), a));
        const VF signed_c = hn::IfThenElse(far, with_sign_of(c, splat(trig::negone)), with_sign_of(c, splat(1.0f)));
        return hn::IfThenElse(hn::AndNot(far, big), s, signed_c);
    }
};

// drem(x, PI) for 2·PI < |x| < 2^28 in binary64 lanes: n, the integer nearest to
// x/PI, from the rounded quotient (adding and subtracting 1.5·2^52 rounds it), one step
// back where that quotient rounded across a half, and r = x - n·PI exact throughout
// (n·PI has at most 52 significant bits; x and PI are multiples of 2^-22, so every r
// is one below 2^3, and the last lies in [-PI/2, PI/2] and fits binary32). No float
// there is an odd multiple of PI/2, so no remainder is a tie. A zero remainder takes
// the sign of x, as drem gives it.
HWY_INLINE VD drem_pi_wide(VD x) {
    const DD dd;
    const VD pi = hn::Set(dd, static_cast<double>(trig::PI));
    const VD half_pi = hn::Set(dd, static_cast<double>(trig::PIo2));
    const VD shift = hn::Set(dd, 6755399441055744.0);  // 1.5·2^52
    const VD n = hn::Sub(hn::Add(hn::Mul(x, hn::Set(dd, 1.0 / static_cast<double>(trig::PI))), shift), shift);
    VD r = hn::Sub(x, hn::Mul(n, pi));
    r = hn::IfThenElse(hn::Gt(r, half_pi), hn::Sub(r, pi), r);
    return hn::IfThenElse(hn::Lt(r, hn::Neg(half_pi)), hn::Add(r, pi), r);
}
HWY_INLINE VF reduce_pi(VF x, MF& rare) {
    MF beyond = no_lanes();
    const VF near = reduce_small(x, trig::PI, beyond);  // |x| <= 2·PI; marks the rest, NaNs included
    rare = hn::Or(rare, hn::Not(hn::Lt(abs_bits(x), splat_bits(0x4d800000))));  // 2^28; NaNs fail too
    if (hn::AllFalse(DF(), beyond)) return near;
    VF far = in_binary64([](VD w) HWY_ATTR { return drem_pi_wide(w); },
                         hn::IfThenElseZero(hn::Lt(abs_bits(x), splat_bits(0x4d800000)), x));
    far = hn::IfThenElse(hn::Eq(far, hn::Zero(DF())), with_sign_of(hn::Zero(DF()), x), far);
    return hn::IfThenElse(beyond, far, near);
}

struct Tan {
    static float scalar(float x) noexcept { return detmath::tan(x); }
    static VF eval(VF x, MF& rare) {
        x = reduce_pi(x, rare);  // also marks infinities and NaNs
        const VF a = abs_bits(x);
        const MF big = hn::Ge(a, splat(trig::PIo4));
        const MF tiny = hn::AndNot(big, hn::Lt(a, splat_bits(0x2edbe6ff)));  // below 1e-10: tan x = x
        const VF xk = hn::IfThenElse(big, with_sign_of(hn::Sub(splat(trig::PIo2), a), x), x);
        VF z = hn::Mul(xk, xk);
        const VF cc = v_cos_kernel(z);
        const VF ss = v_sin_kernel(z);
        z = hn::Mul(z, splat(trig::half));
        const VF c = v_cos_reconstruct(z, cc);
        VF u = hn::Sub(cc, ss);
        u = hn::Sub(z, u);
        u = hn::Mul(u, xk);
        u = hn::Div(u, c);
        const VF near = hn::Add(u, xk);
        const VF far = hn::Div(c, hn::Add(hn::Mul(xk, ss), xk));
        return hn::IfThenElse(tiny, x, hn::IfThenElse(big, far, near));
    }
};

struct Atan2 {
    static float scalar(float y, float x) noexcept { return detmath::my_atan2(y, x); }
    static VF eval(VF y, VF x, MF& rare) { return v_atan2(y, x, rare); }
};

struct Atan {
    static float scalar(float x) noexcept { return detmath::atan(x); }
    static VF eval(VF x, MF& rare) { return v_atan2(x, splat(1.0f), rare); }
};

// asin x = atan2(x, sqrt(1 - x²)) without scaling, as the scalar: the abscissa is a
// positive normal root (or 1, where T = |x|/1 = |x| is the direct path's ratio), the
// ordinate's exponent at most 12 above it, so every lane takes the reduction, and the
// result has the sign of x. |x| >= 1 (a zero or negative radicand) and NaNs are rare.
struct Asin {
    static float scalar(float x) noexcept { return detmath::asin(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f);
        rare = is_nan(x);
        const VF s = abs_bits(x);
        const VF t = hn::Sub(one, s);
        const VF arg = hn::IfThenElse(hn::Le(s, splat(0.5f)), hn::Sub(one, hn::Mul(x, x)), hn::Sub(hn::Add(t, t), hn::Mul(t, t)));
        const VF X = v_sqrt(arg, rare);
        return with_sign_of(atan_reduced(hn::Div(s, X), s, X), x);
    }
};

// acos x = 2·atan2(sqrt((1 - x)/(1 + x)), 1): the direct path with T = the root.
// x = -1, x = 1 and |x| > 1 (a zero or negative radicand) and NaNs are rare.
struct Acos {
    static float scalar(float x) noexcept { return detmath::acos(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VF one = splat(1.0f);
        rare = hn::Or(is_nan(x), hn::Eq(x, splat(-1.0f)));
        const VF r = v_sqrt(hn::Div(hn::Sub(one, x), hn::Add(one, x)), rare);
        const VF t = atan_reduced(r, r, one);
        return hn::Add(t, t);
    }
};

void tan_array(const float* x, float* out, std::size_t n) { unary<Tan>(x, out, n); }
void atan2_array(const float* y, const float* x, float* out, std::size_t n) { binary<Atan2>(y, x, out, n); }
void atan_array(const float* x, float* out, std::size_t n) { unary<Atan>(x, out, n); }
void asin_array(const float* x, float* out, std::size_t n) { unary<Asin>(x, out, n); }
void acos_array(const float* x, float* out, std::size_t n) { unary<Acos>(x, out, n); }
void sin_array(const float* x, float* out, std::size_t n) { unary<Sin>(x, out, n); }
void cos_array(const float* x, float* out, std::size_t n) { unary<Cos>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(my_sin, sin_array)
DETMATH_BATCH_EXPORT_F_F(cos, cos_array)
DETMATH_BATCH_EXPORT_F_F(tan, tan_array)
DETMATH_BATCH_EXPORT_F_FF(my_atan2, atan2_array)
DETMATH_BATCH_EXPORT_F_F(atan, atan_array)
DETMATH_BATCH_EXPORT_F_F(asin, asin_array)
DETMATH_BATCH_EXPORT_F_F(acos, acos_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
