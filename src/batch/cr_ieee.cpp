// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded family's IEEE operations (src/cr/ieee.cpp)
// and rsqrt (sincos's is in cr_circular.cpp). Each lane has the scalar function's bits:
// the exact operations are the IEEE instructions or bit operations, with the scalar's
// rules for the special values put on by selects (a NaN argument comes back as x + x,
// quieted with its payload, or x + y for two; a domain error is the family's NaN
// 0x7fc00000); the rounded ones compute what the scalar computes in binary64 lanes and leave the lanes
// its fast path does not finish to it (driver-inl.h's finish).
//
// sqrt: the IEEE root, the negative arguments' NaN replaced. floor, ceil, trunc and rint
// (nearbyint): Highway's roundings to integers with the sign of x put on (an integer
// rounded from x has its sign; the emulations on SSSE3 and the scalar target can drop
// it from a zero); round (halfway cases away from zero): |trunc x| + 1 where
// |x - trunc x| >= 1/2 (x - trunc x is exact), with the sign of x. logb, ilogb and
// frexp's subnormals: the leading bit of a subnormal's significand from its exact
// conversion to float. rsqrt: the scalar's binary32 first value and binary64 Newton
// step (src/cr/rsqrt.cpp), fused where the target fuses, which only drops roundings
// from the scalar's bound (2^9 units); lanes within 2^10 units of a midpoint are the
// scalar's.
// fma: x·y is exact in binary64, so the fused x·y + z and the product then the sum
// give the same s = RN64(x·y + z), the scalar's; s rounds to the result unless it is a
// binary32 midpoint or outside the normal binary32 range (then the scalar's
// round-to-odd path). fmod, remainder, remquo: the scalar's binary64 quotient below
// 2^27 (exact results, src/cr/ieee.cpp), the other lanes (larger quotients, zeros,
// infinities, NaN) to the scalar's integer division. ldexp: x·2^n in binary64 with n
// clamped to ±400 as the scalar does, results beyond the binary32 range and NaN to the
// scalar. The maximum and minimum operations of C23 (fmaximum, fminimum, their _num,
// _mag and _mag_num forms): selects on a signed key of the bits in the floats' order
// (-0 below +0), magnitudes first for _mag. nextup and nextdown: the bits one step.
// roundeven and logp1: the rint and log1p kernels.
#include "core/mathimpl.hpp"

#include <climits>
#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "detmath/cr.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_ieee.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

// ---- drivers of the kinds driver-inl.h has none for ----

// float f(float, float, float): K::eval(VF x, VF y, VF z, MF& rare) -> VF.
template <class K>
HWY_INLINE void ternary(const float* x, const float* y, const float* z, float* out, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        const VF vx = hn::LoadU(d, x + i), vy = hn::LoadU(d, y + i), vz = hn::LoadU(d, z + i);
        MF rare = no_lanes();
        VF r = K::eval(vx, vy, vz, rare);
        if (!hn::AllFalse(d, rare)) {
            Saved<float> a, b, c;
            hn::Store(vx, d, a.v);
            hn::Store(vy, d, b.v);
            hn::Store(vz, d, c.v);
            r = finish(rare, r, K::scalar, a, b, c);
        }
        hn::StoreU(r, d, out + i);
    }
    for (; i < n; ++i) out[i] = K::scalar(x[i], y[i], z[i]);
}

// A result and a second output S (int or float) through a pointer: K::eval(args...,
// MF& rare, VS& second) -> VF, K::scalar(args..., S*) -> float. The rare lanes of both
// are the scalar function's. Both outputs are stored after the arguments are loaded
// (out or out2 may equal an input), the result first, as the loops over the scalar
// function do.
template <class S>
using DS = hn::Rebind<S, DF>;

template <class K, class S, bool kBinary>
HWY_NOINLINE void finish_two(MF rare, VF& r, hn::Vec<DS<S>>& r2, const float* x, const float* y) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    HWY_ALIGN float res[kMaxLanes];
    HWY_ALIGN S res2[kMaxLanes];
    std::uint8_t marks[(kMaxLanes + 7) / 8] = {};
    hn::Store(r, d, res);
    hn::Store(r2, DS<S>(), res2);
    hn::StoreMaskBits(d, rare, marks);
    for (std::size_t j = 0; j < N; ++j)
        if (marks[j / 8] >> (j % 8) & 1) {
            if constexpr (kBinary) res[j] = K::scalar(x[j], y[j], &res2[j]);
            else res[j] = K::scalar(x[j], &res2[j]);
        }
    r = hn::Load(d, res);
    r2 = hn::Load(DS<S>(), res2);
}

template <class K, class S>
HWY_INLINE void unary_two(const float* x, float* out, S* out2, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        const VF v = hn::LoadU(d, x + i);
        MF rare = no_lanes();
        hn::Vec<DS<S>> r2;
        VF r = K::eval(v, rare, r2);
        if (!hn::AllFalse(d, rare)) {
            Saved<float> a;
            hn::Store(v, d, a.v);
            finish_two<K, S, false>(rare, r, r2, a.v, nullptr);
        }
        hn::StoreU(r, d, out + i);
        hn::StoreU(r2, DS<S>(), out2 + i);
    }
    for (; i < n; ++i) {
        S second;
        const float v = K::scalar(x[i], &second);
        out[i] = v;
        out2[i] = second;
    }
}

template <class K, class S>
HWY_INLINE void binary_two(const float* x, const float* y, float* out, S* out2, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        const VF vx = hn::LoadU(d, x + i), vy = hn::LoadU(d, y + i);
        MF rare = no_lanes();
        hn::Vec<DS<S>> r2;
        VF r = K::eval(vx, vy, rare, r2);
        if (!hn::AllFalse(d, rare)) {
            Saved<float> a, b;
            hn::Store(vx, d, a.v);
            hn::Store(vy, d, b.v);
            finish_two<K, S, true>(rare, r, r2, a.v, b.v);
        }
        hn::StoreU(r, d, out + i);
        hn::StoreU(r2, DS<S>(), out2 + i);
    }
    for (; i < n; ++i) {
        S second;
        const float v = K::scalar(x[i], y[i], &second);
        out[i] = v;
        out2[i] = second;
    }
}

// f(HalfTag, VD& a, VD& b) for each half: a rounded to binary32 (exact where a kernel
// uses it: the values are floats), b converted to int32 by truncation (integers of
// magnitude below 2^27 in the lanes kept, anything in the others).
#if HWY_TARGET == HWY_SCALAR
template <class F>
HWY_INLINE void float_int_by_halves(F f, VF& a, VI& b) {
    VD x, y;
    f(HalfTag<0>(), x, y);
    a = hn::DemoteTo(DF(), x);
    b = hn::DemoteTo(DI(), int_range(y));
}
#else
template <class F>
HWY_INLINE void float_int_by_halves(F f, VF& a, VI& b) {
    const hn::Half<DI> dih;
    VD x0, y0, x1, y1;
    f(HalfTag<0>(), x0, y0);
    f(HalfTag<1>(), x1, y1);
    a = hn::Combine(DF(), hn::DemoteTo(DH(), x1), hn::DemoteTo(DH(), x0));
    b = hn::Combine(DI(), hn::DemoteTo(dih, int_range(y1)), hn::DemoteTo(dih, int_range(y0)));
}
#endif

HWY_INLINE VF nan_d_marker() { return splat(std::numeric_limits<float>::quiet_NaN()); }
HWY_INLINE VD nan_d() { return dset(std::numeric_limits<double>::quiet_NaN()); }
// A NaN argument as the scalar returns it: x + x, quieted with its payload.
// The NaN of x + x and x + y as the scalar's addition gives it, written out as bits where
// the rule is known, so that the compiler, free to swap the operands of a vector
// addition, cannot pick the other NaN: x86 returns the first NaN operand quieted, ARM a
// signaling one first (quieted), then the first quiet one. Elsewhere the addition.
HWY_INLINE VF quieted(VF v) { return from_bits(hn::Or(ubits(v), hn::Set(DU(), 0x00400000u))); }
#if HWY_ARCH_X86 || HWY_ARCH_ARM
HWY_INLINE VF nan_as_scalar(VF x, VF r) { return hn::IfThenElse(is_nan(x), quieted(x), r); }
#else
HWY_INLINE VF nan_as_scalar(VF x, VF r) { return hn::IfThenElse(is_nan(x), hn::Add(x, x), r); }
#endif
// x + y where either is NaN.
HWY_INLINE VF nan_sum(VF x, VF y) {
#if HWY_ARCH_X86
    return hn::IfThenElse(is_nan(x), quieted(x), quieted(y));
#elif HWY_ARCH_ARM
    const VU quiet_bit = hn::Set(DU(), 0x00400000u);
    const MF y_signaling = hn::AndNot(hn::RebindMask(DF(), hn::Eq(hn::And(ubits(y), quiet_bit), quiet_bit)), is_nan(y));
    const MF x_signaling = hn::AndNot(hn::RebindMask(DF(), hn::Eq(hn::And(ubits(x), quiet_bit), quiet_bit)), is_nan(x));
    const MF take_x = hn::Or(x_signaling, hn::AndNot(y_signaling, is_nan(x)));
    return hn::IfThenElse(take_x, quieted(x), quieted(y));
#else
    return hn::Add(x, y);
#endif
}
HWY_INLINE MF lanes_of(hn::Mask<DI> m) { return as_float_mask(m); }

// ---- one argument ----

struct CrSqrt {
    static float scalar(float x) noexcept { return detmath::cr::sqrt(x); }
    HWY_INLINE static VF eval(VF x, MF&) {
        // The root of |x| with the sign of x (-0 kept), never a NaN where x < 0: a select
        // between the family's NaN and a root that is NaN there anyway may be folded by a
        // compiler that treats all NaNs alike (clang does), leaving the root's default NaN.
        const VF root = with_sign_of(hn::Sqrt(abs_bits(x)), x);
        const VF r = hn::IfThenElse(hn::Lt(x, hn::Zero(DF())), splat_bits(0x7fc00000u), root);
        return nan_as_scalar(x, r);
    }
};

struct CrFabs {
    static float scalar(float x) noexcept { return detmath::cr::fabs(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return abs_bits(x); }
};

struct CrFloor {
    static float scalar(float x) noexcept { return detmath::cr::floor(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return nan_as_scalar(x, with_sign_of(hn::Floor(x), x)); }
};
struct CrCeil {
    static float scalar(float x) noexcept { return detmath::cr::ceil(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return nan_as_scalar(x, with_sign_of(hn::Ceil(x), x)); }
};
struct CrTrunc {
    static float scalar(float x) noexcept { return detmath::cr::trunc(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return nan_as_scalar(x, with_sign_of(hn::Trunc(x), x)); }
};
struct CrRound {
    static float scalar(float x) noexcept { return detmath::cr::round(x); }
    HWY_INLINE static VF eval(VF x, MF&) {
        const VF t = hn::Trunc(x);  // its sign is not used
        const VF up = hn::IfThenElseZero(hn::Ge(abs_bits(hn::Sub(x, t)), splat(0.5f)), splat(1.0f));  // inf - inf: no
        return nan_as_scalar(x, with_sign_of(hn::Add(abs_bits(t), up), x));
    }
};
struct CrRint {
    static float scalar(float x) noexcept { return detmath::cr::rint(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return nan_as_scalar(x, with_sign_of(hn::Round(x), x)); }  // to nearest even
};
struct CrNearbyint : CrRint {
    static float scalar(float x) noexcept { return detmath::cr::nearbyint(x); }
};

// The exponent of a nonzero finite |x| with the bits a: the field less the bias for a
// normal x; for a subnormal, a converted to float (exact: a < 2^23) has the field
// 127 + p of its leading bit 2^p, and x = a·2^-149.
HWY_INLINE VI exponent_of(VI a) {
    const VI field = hn::ShiftRight<23>(a);
    const VI sub = hn::Sub(hn::ShiftRight<23>(ibits(hn::ConvertTo(DF(), a))), hn::Set(DI(), 127 + 149));
    return hn::IfThenElse(hn::Eq(field, hn::Zero(DI())), sub, hn::Sub(field, hn::Set(DI(), 127)));
}

struct CrLogb {
    static float scalar(float x) noexcept { return detmath::cr::logb(x); }
    HWY_INLINE static VF eval(VF x, MF&) {
        const VI a = ibits(abs_bits(x));
        VF r = hn::ConvertTo(DF(), exponent_of(a));
        r = hn::IfThenElse(lanes_of(hn::Eq(a, hn::Zero(DI()))), splat_bits(0xff800000u), r);  // -inf, a pole
        r = hn::IfThenElse(lanes_of(hn::Eq(a, hn::Set(DI(), 0x7f800000))), splat_bits(0x7f800000u), r);  // +inf
        return nan_as_scalar(x, r);
    }
};

struct CrIlogb {
    static int scalar(float x) noexcept { return detmath::cr::ilogb(x); }
    HWY_INLINE static VI eval(VF x) {
        const DI di;
        const VI a = ibits(abs_bits(x));
        VI r = exponent_of(a);
        r = hn::IfThenElse(hn::Eq(a, hn::Zero(di)), hn::Set(di, detmath::cr::ilogb_zero), r);
        r = hn::IfThenElse(hn::Eq(a, hn::Set(di, 0x7f800000)), hn::Set(di, INT_MAX), r);
        return hn::IfThenElse(at_least(a, 0x7f800001), hn::Set(di, detmath::cr::ilogb_nan), r);
    }
};

// rsqrt for positive finite x (zeros, negatives, +inf and NaN are the scalar's).
struct CrRsqrt {
    static float scalar(float x) noexcept { return detmath::cr::rsqrt(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ix = ibits(x);
        rare = lanes_of(hn::Not(hn::And(at_least(ix, 1), at_most(ix, 0x7f7fffff))));
        const VF y0 = hn::Div(splat(1.0f), hn::Sqrt(x));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h), y = half_d(y0, h);
            const VD d = hn::NegMulAdd(xd, hn::Mul(y, y), dset(1.0));
            return unless_near_midpoint(hn::MulAdd(y, hn::Mul(dset(0.5), d), y), 0x400);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// ---- two arguments ----

struct CrCopysign {
    static float scalar(float x, float y) noexcept { return detmath::cr::copysign(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF&) { return with_sign_of(x, y); }
};

// A NaN operand ignored, both NaN: x + y (fmin, fmax).
HWY_INLINE VF ignoring_nan(VF x, VF y, VF r) {
    const MF xn = is_nan(x), yn = is_nan(y);
    return hn::IfThenElse(xn, hn::IfThenElse(yn, nan_sum(x, y), y), hn::IfThenElse(yn, x, r));
}

// Equal operands are the same bits or the two zeros: OR of the bits for the minimum
// (-0 below +0), AND for the maximum.
struct CrFmin {
    static float scalar(float x, float y) noexcept { return detmath::cr::fmin(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF&) {
        const VF m = hn::IfThenElse(hn::Lt(x, y), x, y);
        const VF r = hn::IfThenElse(hn::Eq(x, y), from_bits(hn::Or(ubits(x), ubits(y))), m);
        return ignoring_nan(x, y, r);
    }
};
struct CrFmax {
    static float scalar(float x, float y) noexcept { return detmath::cr::fmax(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF&) {
        const VF m = hn::IfThenElse(hn::Gt(x, y), x, y);
        const VF r = hn::IfThenElse(hn::Eq(x, y), from_bits(hn::And(ubits(x), ubits(y))), m);
        return ignoring_nan(x, y, r);
    }
};

struct CrFdim {
    static float scalar(float x, float y) noexcept { return detmath::cr::fdim(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF&) {
        const VF r = hn::IfThenElseZero(hn::Gt(x, y), hn::Sub(x, y));
        return hn::IfThenElse(hn::Or(is_nan(x), is_nan(y)), nan_sum(x, y), r);
    }
};

struct CrNextafter {
    static float scalar(float x, float y) noexcept { return detmath::cr::nextafter(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF&) {
        const DI di;
        const VI b = ibits(x);
        // Away from zero where x < y matches a positive x: the bits one up, else one down.
        const auto up = hn::Xor(hn::RebindMask(di, hn::Lt(x, y)), hn::Lt(b, hn::Zero(di)));
        const VI step = hn::IfThenElse(up, hn::Set(di, 1), hn::Set(di, -1));
        VF r = from_bits(hn::Add(b, step));
        const VF tiny = from_bits(hn::Or(sign_bit(y), hn::Set(DU(), 1u)));  // the smallest subnormal toward y
        r = hn::IfThenElse(hn::Eq(abs_bits(x), hn::Zero(DF())), tiny, r);
        r = hn::IfThenElse(hn::Eq(x, y), y, r);  // nextafter(-0, +0) = +0
        return hn::IfThenElse(hn::Or(is_nan(x), is_nan(y)), nan_sum(x, y), r);
    }
};

// ---- the maximum and minimum operations, nextup and nextdown ----

// A signed key whose order is the floats' order with -0 below +0: a positive float's
// bits, a negative one's with the magnitude bits flipped (-0 is -1, -inf the lowest).
HWY_INLINE VI order_key(VF v) {
    const VI b = ibits(v);
    return hn::Xor(b, hn::And(hn::ShiftRight<31>(b), hn::Set(DI(), 0x7fffffff)));  // arithmetic shift
}

// kMag: compare magnitudes first, the key between equal magnitudes (there equal keys
// are equal bits, so either operand is the answer). kNum: a NaN operand is ignored
// (both NaN: x + y); otherwise a NaN operand gives x + y.
template <bool kMax, bool kMag, bool kNum>
HWY_INLINE VF extremum(VF x, VF y) {
    const VI kx = order_key(x), ky = order_key(y);
    auto take_x = kMax ? hn::Gt(kx, ky) : hn::Lt(kx, ky);
    if constexpr (kMag) {
        const VI ax = ibits(abs_bits(x)), ay = ibits(abs_bits(y));
        take_x = hn::Or(kMax ? hn::Gt(ax, ay) : hn::Lt(ax, ay), hn::And(hn::Eq(ax, ay), take_x));
    }
    const VF r = hn::IfThenElse(lanes_of(take_x), x, y);
    if constexpr (kNum) return ignoring_nan(x, y, r);
    else return hn::IfThenElse(hn::Or(is_nan(x), is_nan(y)), nan_sum(x, y), r);
}

#define DETMATH_CR_EXTREMUM(KERNEL, NAME, MAX, MAG, NUM)                                   \
    struct KERNEL {                                                                        \
        static float scalar(float x, float y) noexcept { return detmath::cr::NAME(x, y); } \
        HWY_INLINE static VF eval(VF x, VF y, MF&) { return extremum<MAX, MAG, NUM>(x, y); } \
    };
DETMATH_CR_EXTREMUM(CrFmaximum, fmaximum, true, false, false)
DETMATH_CR_EXTREMUM(CrFminimum, fminimum, false, false, false)
DETMATH_CR_EXTREMUM(CrFmaximumNum, fmaximum_num, true, false, true)
DETMATH_CR_EXTREMUM(CrFminimumNum, fminimum_num, false, false, true)
DETMATH_CR_EXTREMUM(CrFmaximumMag, fmaximum_mag, true, true, false)
DETMATH_CR_EXTREMUM(CrFminimumMag, fminimum_mag, false, true, false)
DETMATH_CR_EXTREMUM(CrFmaximumMagNum, fmaximum_mag_num, true, true, true)
DETMATH_CR_EXTREMUM(CrFminimumMagNum, fminimum_mag_num, false, true, true)
#undef DETMATH_CR_EXTREMUM

// nextup: the bits one up for x >= +0, one down for x <= -0 (-inf to -FLT_MAX, the
// negative smallest subnormal to -0), ±0 to the smallest subnormal; +inf is kept, a NaN
// is x + x. nextdown(x) = -nextup(-x), the negations flipping the sign bit as the
// scalar's do (a NaN's too).
HWY_INLINE VF next_up(VF x) {
    const VI b = ibits(x);
    const VI step = hn::Or(hn::ShiftRight<31>(b), hn::Set(DI(), 1));  // -1 for a set sign bit, else 1
    VF r = from_bits(hn::Add(b, step));
    r = hn::IfThenElse(hn::Eq(abs_bits(x), hn::Zero(DF())), splat_bits(1u), r);
    r = hn::IfThenElse(lanes_of(hn::Eq(b, hn::Set(DI(), 0x7f800000))), x, r);
    return nan_as_scalar(x, r);
}
HWY_INLINE VF negated(VF x) { return from_bits(hn::Xor(ubits(x), hn::Set(DU(), 0x80000000u))); }

struct CrNextup {
    static float scalar(float x) noexcept { return detmath::cr::nextup(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return next_up(x); }
};
struct CrNextdown {
    static float scalar(float x) noexcept { return detmath::cr::nextdown(x); }
    HWY_INLINE static VF eval(VF x, MF&) { return negated(next_up(negated(x))); }
};

// x·2^k, k = n clamped to [-400, 400], exact in binary64 and rounded once.
struct CrLdexp {
    static float scalar(float x, int n) noexcept { return detmath::cr::ldexp(x, n); }
    HWY_INLINE static VF eval(VF x, VI n, MF& rare) {
        const DI di;
        const VI k = hn::Min(hn::Max(n, hn::Set(di, -400)), hn::Set(di, 400));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD scale = from_lbits(hn::ShiftLeft<52>(hn::Add(half_l(k, h), lset(1023))));
            const VD p = hn::Mul(half_d(x, h), scale);
            return hn::IfThenElse(hn::Gt(hn::Abs(p), dset(static_cast<double>(std::numeric_limits<float>::max()))), nan_d(),
                                  p);  // overflow (and inf): the scalar's; NaN stays NaN
        });
        rare = is_nan(res);
        return res;
    }
};
struct CrScalbn : CrLdexp {
    static float scalar(float x, int n) noexcept { return detmath::cr::scalbn(x, n); }
};

// The remainders from the binary64 quotient q = x/y where |q| < 2^27: n = trunc(q)
// (fmod) or q rounded to nearest even (remainder, by adding and subtracting 1.5·2^52),
// r = x - n·y exact (fused or not: n·y is exact), x itself where n = 0, a zero r with
// the sign of x. a: the result, or NaN where the scalar's other path decides; b: n.
template <bool kNearest>
HWY_INLINE void remainder_lanes(VD xd, VD yd, VD& a, VD& b) {
    const VD q = hn::Div(xd, yd);
    const auto fast = hn::Lt(hn::Abs(q), dset(0x1p27));  // false for NaN
    const VD shift = dset(0x1.8p52);
    const VD n = kNearest ? hn::Sub(hn::Add(q, shift), shift) : hn::Trunc(q);
    const VD r = hn::NegMulAdd(n, yd, xd);
    const VD signed_zero = from_lbits(hn::And(lbits(xd), lset(std::numeric_limits<std::int64_t>::min())));
    const VD res = hn::IfThenElse(hn::Eq(n, dset(0.0)), xd, hn::IfThenElse(hn::Eq(r, dset(0.0)), signed_zero, r));
    a = hn::IfThenElse(fast, res, nan_d());
    b = n;
}

struct CrFmod {
    static float scalar(float x, float y) noexcept { return detmath::cr::fmod(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) {
        const VF res = by_halves([&](auto h) HWY_ATTR {
            VD a, b;
            remainder_lanes<false>(half_d(x, h), half_d(y, h), a, b);
            return a;
        });
        rare = is_nan(res);
        return res;
    }
};
struct CrRemainder {
    static float scalar(float x, float y) noexcept { return detmath::cr::remainder(x, y); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare) {
        const VF res = by_halves([&](auto h) HWY_ATTR {
            VD a, b;
            remainder_lanes<true>(half_d(x, h), half_d(y, h), a, b);
            return a;
        });
        rare = is_nan(res);
        return res;
    }
};

// fma: s = RN64(x·y + z), the scalar's s on every target (x·y is exact in binary64).
// Kept where the scalar returns s rounded: s a normal binary32 magnitude (not beyond
// the largest: Highway's scalar target would convert to it rather than to infinity)
// and not a binary32 midpoint.
struct CrFma {
    static float scalar(float x, float y, float z) noexcept { return detmath::cr::fma(x, y, z); }
    HWY_INLINE static VF eval(VF x, VF y, VF z, MF& rare) {
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD s = hn::MulAdd(half_d(x, h), half_d(y, h), half_d(z, h));
            const VD as = hn::Abs(s);
            const auto midpoint = hn::RebindMask(DD(), hn::Eq(hn::And(lbits(s), lset(0x1fffffff)), lset(0x10000000)));
            const auto normal = hn::And(hn::Ge(as, dset(0x1p-126)),
                                        hn::Le(as, dset(static_cast<double>(std::numeric_limits<float>::max()))));
            return hn::IfThenElse(hn::AndNot(midpoint, normal), s, nan_d());  // NaN s fails too
        });
        rare = is_nan(res);
        return res;
    }
};

// ---- a second output through a pointer ----

// frexp: x = m·2^e with 1/2 <= |m| < 1; a subnormal's fraction and exponent from its
// exact conversion to float (exponent_of). ±0, ±inf: x and 0; NaN: x + x and 0.
struct CrFrexp {
    static float scalar(float x, int* e) noexcept { return detmath::cr::frexp(x, e); }
    HWY_INLINE static VF eval(VF x, MF&, VI& e) {
        const DI di;
        const VI a = ibits(abs_bits(x));
        const auto sub = hn::Eq(hn::ShiftRight<23>(a), hn::Zero(di));
        const VI frac = hn::And(hn::IfThenElse(sub, ibits(hn::ConvertTo(DF(), a)), a), hn::Set(di, 0x007fffff));
        const VF m = from_bits(hn::Or(hn::Or(frac, hn::Set(di, 0x3f000000)), ibits(from_bits(sign_bit(x)))));
        const auto special = hn::Or(hn::Eq(a, hn::Zero(di)), at_least(a, 0x7f800000));
        e = hn::IfThenElseZero(hn::Not(special), hn::Add(exponent_of(a), hn::Set(di, 1)));
        return nan_as_scalar(x, hn::IfThenElse(lanes_of(special), x, m));
    }
};

// modf: the integral part trunc x, the fraction x - trunc x (exact) with the sign of x,
// ±0 for |x| >= 2^23 and ±inf; NaN: x + x for both.
struct CrModf {
    static float scalar(float x, float* ip) noexcept { return detmath::cr::modf(x, ip); }
    HWY_INLINE static VF eval(VF x, MF&, VF& ip) {
        const VF t = with_sign_of(hn::Trunc(x), x);
        const VF f = hn::IfThenElseZero(hn::Lt(abs_bits(x), splat_bits(0x4b000000u)), hn::Sub(x, t));
        ip = nan_as_scalar(x, t);
        return nan_as_scalar(x, with_sign_of(f, x));
    }
};

// remquo: remainder's lanes and n itself as the quotient (|n| < 2^27: all its bits).
struct CrRemquo {
    static float scalar(float x, float y, int* q) noexcept { return detmath::cr::remquo(x, y, q); }
    HWY_INLINE static VF eval(VF x, VF y, MF& rare, VI& quo) {
        VF res;
        float_int_by_halves([&](auto h, VD& a, VD& b) HWY_ATTR { remainder_lanes<true>(half_d(x, h), half_d(y, h), a, b); },
                            res, quo);
        rare = is_nan(res);
        return res;
    }
};

void cr_sqrt_array(const float* x, float* out, std::size_t n) { unary<CrSqrt>(x, out, n); }
void cr_fabs_array(const float* x, float* out, std::size_t n) { unary<CrFabs>(x, out, n); }
void cr_floor_array(const float* x, float* out, std::size_t n) { unary<CrFloor>(x, out, n); }
void cr_ceil_array(const float* x, float* out, std::size_t n) { unary<CrCeil>(x, out, n); }
void cr_trunc_array(const float* x, float* out, std::size_t n) { unary<CrTrunc>(x, out, n); }
void cr_round_array(const float* x, float* out, std::size_t n) { unary<CrRound>(x, out, n); }
void cr_rint_array(const float* x, float* out, std::size_t n) { unary<CrRint>(x, out, n); }
void cr_nearbyint_array(const float* x, float* out, std::size_t n) { unary<CrNearbyint>(x, out, n); }
void cr_logb_array(const float* x, float* out, std::size_t n) { unary<CrLogb>(x, out, n); }
void cr_ilogb_array(const float* x, int* out, std::size_t n) { to_int<CrIlogb>(x, out, n); }
void cr_rsqrt_array(const float* x, float* out, std::size_t n) { unary<CrRsqrt>(x, out, n); }
void cr_copysign_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrCopysign, float, float>(x, y, out, n); }
void cr_fmin_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrFmin, float, float>(x, y, out, n); }
void cr_fmax_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrFmax, float, float>(x, y, out, n); }
void cr_fdim_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrFdim, float, float>(x, y, out, n); }
void cr_nextafter_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrNextafter, float, float>(x, y, out, n);
}
void cr_nextup_array(const float* x, float* out, std::size_t n) { unary<CrNextup>(x, out, n); }
void cr_nextdown_array(const float* x, float* out, std::size_t n) { unary<CrNextdown>(x, out, n); }
void cr_fmaximum_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFmaximum, float, float>(x, y, out, n);
}
void cr_fminimum_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFminimum, float, float>(x, y, out, n);
}
void cr_fmaximum_num_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFmaximumNum, float, float>(x, y, out, n);
}
void cr_fminimum_num_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFminimumNum, float, float>(x, y, out, n);
}
void cr_fmaximum_mag_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFmaximumMag, float, float>(x, y, out, n);
}
void cr_fminimum_mag_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFminimumMag, float, float>(x, y, out, n);
}
void cr_fmaximum_mag_num_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFmaximumMagNum, float, float>(x, y, out, n);
}
void cr_fminimum_mag_num_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrFminimumMagNum, float, float>(x, y, out, n);
}
void cr_ldexp_array(const float* x, const int* e, float* out, std::size_t n) { binary<CrLdexp, float, int>(x, e, out, n); }
void cr_scalbn_array(const float* x, const int* e, float* out, std::size_t n) { binary<CrScalbn, float, int>(x, e, out, n); }
void cr_fmod_array(const float* x, const float* y, float* out, std::size_t n) { binary<CrFmod, float, float>(x, y, out, n); }
void cr_remainder_array(const float* x, const float* y, float* out, std::size_t n) {
    binary<CrRemainder, float, float>(x, y, out, n);
}
void cr_fma_array(const float* x, const float* y, const float* z, float* out, std::size_t n) { ternary<CrFma>(x, y, z, out, n); }
void cr_frexp_array(const float* x, float* out, int* e, std::size_t n) { unary_two<CrFrexp, int>(x, out, e, n); }
void cr_modf_array(const float* x, float* out, float* ip, std::size_t n) { unary_two<CrModf, float>(x, out, ip, n); }
void cr_remquo_array(const float* x, const float* y, float* out, int* q, std::size_t n) {
    binary_two<CrRemquo, int>(x, y, out, q, n);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_sqrt, cr_sqrt_array)
DETMATH_BATCH_EXPORT_F_F(cr_fabs, cr_fabs_array)
DETMATH_BATCH_EXPORT_F_F(cr_floor, cr_floor_array)
DETMATH_BATCH_EXPORT_F_F(cr_ceil, cr_ceil_array)
DETMATH_BATCH_EXPORT_F_F(cr_trunc, cr_trunc_array)
DETMATH_BATCH_EXPORT_F_F(cr_round, cr_round_array)
DETMATH_BATCH_EXPORT_F_F(cr_rint, cr_rint_array)
DETMATH_BATCH_EXPORT_F_F(cr_nearbyint, cr_nearbyint_array)
DETMATH_BATCH_EXPORT_F_F(cr_logb, cr_logb_array)
DETMATH_BATCH_EXPORT_I_F(cr_ilogb, cr_ilogb_array)
DETMATH_BATCH_EXPORT_F_F(cr_rsqrt, cr_rsqrt_array)
DETMATH_BATCH_EXPORT_F_FF(cr_copysign, cr_copysign_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmin, cr_fmin_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmax, cr_fmax_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fdim, cr_fdim_array)
DETMATH_BATCH_EXPORT_F_FF(cr_nextafter, cr_nextafter_array)
DETMATH_BATCH_EXPORT_F_F(cr_nextup, cr_nextup_array)
DETMATH_BATCH_EXPORT_F_F(cr_nextdown, cr_nextdown_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmaximum, cr_fmaximum_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fminimum, cr_fminimum_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmaximum_num, cr_fmaximum_num_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fminimum_num, cr_fminimum_num_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmaximum_mag, cr_fmaximum_mag_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fminimum_mag, cr_fminimum_mag_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmaximum_mag_num, cr_fmaximum_mag_num_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fminimum_mag_num, cr_fminimum_mag_num_array)
DETMATH_BATCH_EXPORT_F_FI(cr_ldexp, cr_ldexp_array)
DETMATH_BATCH_EXPORT_F_FI(cr_scalbn, cr_scalbn_array)
DETMATH_BATCH_EXPORT_F_FF(cr_fmod, cr_fmod_array)
DETMATH_BATCH_EXPORT_F_FF(cr_remainder, cr_remainder_array)
DETMATH_BATCH_EXPORT(cr_fma, cr_fma_array, (const float* x, const float* y, const float* z, float* out, std::size_t n),
                     (x, y, z, out, n))
DETMATH_BATCH_EXPORT(cr_frexp, cr_frexp_array, (const float* x, float* out, int* e, std::size_t n), (x, out, e, n))
DETMATH_BATCH_EXPORT(cr_modf, cr_modf_array, (const float* x, float* out, float* ip, std::size_t n), (x, out, ip, n))
DETMATH_BATCH_EXPORT(cr_remquo, cr_remquo_array, (const float* x, const float* y, float* out, int* q, std::size_t n),
                     (x, y, out, q, n))

// roundeven is rint's operation and logp1 log1p's: their kernels.
void k_cr_roundeven(const float* x, float* out, std::size_t n) noexcept { k_cr_rint(x, out, n); }
void k_cr_logp1(const float* x, float* out, std::size_t n) noexcept { k_cr_log1p(x, out, n); }

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
