// SPDX-License-Identifier: MIT
// Vector forms of the kernels that several array functions share, compiled once per
// Highway target like driver-inl.h. Each takes a vector of arguments and a mask of
// rare lanes, adds to the mask the lanes it leaves to the scalar path, and performs in
// the other lanes exactly the scalar function's operations in the scalar order.
#if defined(DETMATH_BATCH_KERNELS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef DETMATH_BATCH_KERNELS_INL_H_
#undef DETMATH_BATCH_KERNELS_INL_H_
#else
#define DETMATH_BATCH_KERNELS_INL_H_
#endif

#include "batch/driver-inl.h"
#include "circular/atan_coefficients.hpp"
#include "circular/trig.hpp"
#include "explog/ln2.hpp"
#include "explog/exp_kernels.hpp"
#include "explog/log_kernels.hpp"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

namespace trig = detmath::detail;
namespace at = detmath::detail::atan2_constants;

HWY_INLINE VF abs_bits(VF x) { return from_bits(hn::And(ubits(x), hn::Set(DU(), 0x7fffffffu))); }
HWY_INLINE VU sign_bit(VF x) { return hn::And(ubits(x), hn::Set(DU(), 0x80000000u)); }
// copysign(a, s): the magnitude of a with the sign bit of s.
HWY_INLINE VF with_sign_of(VF a, VF s) { return from_bits(hn::Or(ubits(abs_bits(a)), sign_bit(s))); }

// my_sqrt for positive normal x, as the scalar sqrt_normal (roots/sqrt.hpp) computes
// it: the correctly rounded hardware root y (IEEE sqrt, never an approximation) moved
// by one unit where its significand Yc is odd and the exact remainder E = 4N - Yc²
// (modulo 2^32 in uint32 lanes, |E| < 2^25) says the digit passes end elsewhere:
// up for E >= Yc - 2, down for E < -1. Zeros, negatives, infinities, NaNs and
// subnormals are rare.
HWY_INLINE VF v_sqrt(VF x, MF& rare) {
    const DI di;
    const DU du;
    const VI b = ibits(x);
    // Normal and positive: 0x00800000 <= b < 0x7f800000 (sign clear).
    const auto normal = hn::And(at_least(b, 0x00800000), hn::Lt(b, hn::Set(di, 0x7f800000)));
    rare = hn::Or(rare, hn::Not(hn::RebindMask(DF(), normal)));
    const VF y = hn::Sqrt(x);
    const VU yb = ubits(y);
    const VU ub = ubits(x);
    const VU Yc = hn::Or(hn::And(yb, hn::Set(du, 0x007fffffu)), hn::Set(du, 0x00800000u));
    // 4N = bits(x) << 23 for an odd exponent field, << 24 for an even one (modulo 2^32).
    const auto odd_field = hn::TestBit(ub, hn::Set(du, 0x00800000u));
    const VU fourN = hn::IfThenElse(odd_field, hn::ShiftLeft<23>(ub), hn::ShiftLeft<24>(ub));
    const VI E = hn::BitCast(di, hn::Sub(fourN, hn::Mul(Yc, Yc)));
    const auto up = hn::Gt(E, hn::Sub(hn::BitCast(di, Yc), hn::Set(di, 3)));
    const auto down = hn::Lt(E, hn::Set(di, -1));
    // up - down as the difference of two lane masks (-1 where set), kept where y is odd.
    const VU step = hn::BitCast(du, hn::Sub(hn::VecFromMask(di, down), hn::VecFromMask(di, up)));
    const VU odd = hn::BitCast(du, hn::Neg(hn::BitCast(di, hn::And(yb, hn::Set(du, 1u)))));
    return from_bits(hn::Add(yb, hn::And(step, odd)));
}

// scalb(r, k) for a normal r (either sign) whose result is normal: k added to the
// exponent field. Lanes with r zero or subnormal or a result outside [1, 254] are
// marked rare.
HWY_INLINE VF scale_normal(VF r, VI k, MF& rare) {
    const DI di;
    const VI f0 = hn::And(hn::ShiftRight<23>(ibits(r)), hn::Set(di, 0xff));
    const VI field = hn::Add(f0, k);
    const auto ok = hn::And(at_least(f0, 1), hn::And(at_least(field, 1), at_most(field, 254)));
    rare = hn::Or(rare, hn::Not(hn::RebindMask(DF(), ok)));
    return from_bits(hn::Add(ibits(r), hn::ShiftLeft<23>(k)));
}

// 2^-k for k in [-126, 127]: the exponent field set directly.
HWY_INLINE VF pow2_neg(VI k) { return from_bits(hn::ShiftLeft<23>(hn::Sub(hn::Set(DI(), 127), k))); }

// The arguments of the exponential whose k (nearest integer to x/ln2, monotonic in x)
// lies in [-125, 127], where e^r·2^k is normal whatever r's rounding.
inline constexpr std::uint32_t exp_kmin_x = 0xc2adfadd;  // -86.989967: least x with k >= -125
inline constexpr std::uint32_t exp_kmax_x = 0x42b0c0a5;  //  88.376259: greatest x with k <= 127

// The reduction x = k·ln2 + (hi - lo) of exp_kernels.hpp, for lanes with |x| <= lnhuge
// (the caller zeroes the others, keeping the int conversion in range).
HWY_INLINE void v_reduce_ln2(VF x, VI& k, VF& hi, VF& lo) {
    const VF half = with_sign_of(splat(0.5f), x);
    k = hn::ConvertTo(DI(), hn::Add(hn::Mul(splat(trig::invln2), x), half));
    const VF kf = hn::ConvertTo(DF(), k);
    hi = hn::Sub(x, hn::Mul(kf, splat(trig::ln2hi)));
    lo = hn::Mul(kf, splat(trig::ln2lo));
}

// x·c/(2 - c) in binary64, rounded once: the exponential's last quotient.
HWY_INLINE VF exp_quotient(VF x, VF c) {
    return in_binary64([](VD xc, VD c) HWY_ATTR { return hn::Div(xc, hn::Sub(dset(2.0), c)); }, hn::Mul(x, c), c);
}

HWY_INLINE VF v_exp_core(VF x) {
    const VF z = hn::Mul(x, x);
    return hn::Sub(x, hn::Mul(hn::Add(hn::Mul(z, splat(trig::exp_p2)), splat(trig::exp_p1)), z));
}

// The exponential's k, the nearest integer to x/ln2 (halves away from zero), and the
// addend scale = k·2^23 (modulo 2^32) that multiplies a normal result by 2^k. The
// vector lanes are those with x in [exp_kmin_x, exp_kmax_x] (false for NaN), where
// -125 <= k <= 127; the rest is marked rare.
//
// k is kept as a float, the truncation of invln2·x ± 1/2 (no conversion, which would
// need its argument clamped and its overflow fixed): it is the scalar's k converted,
// except that k = 0 may come out as -0; then hi, lo and every value after them differ
// from the scalar's at most in the sign of a zero, which the final 1 + (hi - ...)
// loses. Adding 1.5·2^23 to it puts k in the low bits of the significand field,
// exactly; shifted left by 23 they give k·2^23 modulo 2^32.
HWY_INLINE VF v_exp_k(VF x, MF& rare, VU& scale) {
    const MF in = hn::And(hn::Ge(x, splat_bits(exp_kmin_x)), hn::Le(x, splat_bits(exp_kmax_x)));
    rare = hn::Or(rare, hn::Not(in));
    const VF kf = hn::Trunc(hn::Add(hn::Mul(splat(trig::invln2), x), with_sign_of(splat(0.5f), x)));
    scale = hn::ShiftLeft<23>(ubits(hn::Add(kf, splat(12582912.0f))));  // 1.5·2^23
    return kf;
}

// exp_D(x, c) = e^(x + c): as my_exp, with c folded into lo and the last quotient
// rounded to binary32. The callers' c is the rounding error of their x (for pow at
// most half an ulp of x, below 6e-6), so |hi - lo| stays below 0.35, the sum has
// exponent field 126 or 127 and the scalar scalb_normal adds k to it, as the vector
// lanes do.
HWY_INLINE VF v_exp_D(VF x, VF c, MF& rare) {
    VU scale;
    const VF kf = v_exp_k(x, rare, scale);
    const VF hi = hn::Sub(x, hn::Mul(kf, splat(trig::ln2hi)));
    const VF lo = hn::Sub(hn::Mul(kf, splat(trig::ln2lo)), c);
    x = hn::Sub(hi, lo);
    c = exp_quotient(x, v_exp_core(x));
    return from_bits(hn::Add(ubits(hn::Add(splat(1.0f), hn::Sub(hi, hn::Sub(lo, c)))), scale));
}

// exp_E(x, c) = e^(x + c) - 1 - x for |x| <= about 0.35; ±0 at or below exp_E_small.
HWY_INLINE VF v_exp_E(VF x, VF c) {
    const VF one = splat(1.0f), half = splat(0.5f);
    const MF tiny = hn::Not(hn::Gt(abs_bits(x), splat(trig::exp_E_small)));
    const VF z = hn::Mul(x, x);
    VF p = hn::Mul(z, hn::Add(hn::Mul(z, splat(trig::exp_E_p2)), splat(trig::exp_E_p1)));
    const VF q = hn::Mul(z, hn::Add(hn::Mul(z, splat(trig::exp_E_q2)), splat(trig::exp_E_q1)));
    const VF xp = hn::Mul(x, p);
    const VF xh = hn::Mul(x, half);
    const VF w = hn::Sub(xh, hn::Sub(q, xp));
    p = hn::Add(p, p);
    c = hn::Add(c, hn::Mul(x, hn::Add(hn::Div(hn::Sub(hn::Mul(xh, w), hn::Sub(q, hn::Add(p, xp))), hn::Sub(one, w)), c)));
    const VF e = hn::Add(hn::Mul(z, half), c);
    return hn::IfThenElse(tiny, with_sign_of(hn::Zero(DF()), x), e);
}

// expm1: every case of the scalar function by k (0, 1 with both sides of its test,
// up to 53, up to 99), selected per lane; x below -40 gives -1. NaN, x beyond lnhuge
// and results out of the normal range are rare.
HWY_INLINE VF v_expm1(VF x, MF& rare) {
    const DI di;
    const VF one = splat(1.0f), half = splat(0.5f);
    const MF out = hn::Or(is_nan(x), hn::Gt(x, splat(trig::lnhuge)));
    rare = hn::Or(rare, out);
    const MF minus_one = hn::Lt(x, splat(-40.0f));  // exact: the scalar compares in binary64
    VI k;
    VF hi, lo;
    v_reduce_ln2(hn::IfThenZeroElse(hn::Or(out, minus_one), x), k, hi, lo);
    const VF z = hn::Sub(hi, lo);
    const VF c = hn::Sub(hn::Sub(hi, z), lo);
    const VF E = v_exp_E(z, c);
    // k = 0
    const VF r0 = hn::Add(z, E);
    // k = 1
    const VF xa = hn::Add(hn::Add(z, half), E);
    const VF xb = hn::Add(half, hn::Add(z, E));
    const VF x1 = hn::IfThenElse(hn::Lt(z, splat(-0.25f)), xa, xb);  // -0.25 exact in binary32
    const VF r1 = hn::Add(x1, x1);
    // k >= 2 (and k < 0): scalb(x + z, k)
    const VI kc = hn::Min(hn::Max(k, hn::Set(di, -126)), hn::Set(di, 127));
    const VF p = pow2_neg(kc);
    const MF to53 = as_float_mask(at_most(k, 53)), to99 = as_float_mask(at_most(k, 99));
    const VF xs = hn::IfThenElse(to53, hn::Sub(one, p), hn::IfThenElse(to99, hn::Add(hn::Sub(E, p), z), hn::Add(E, z)));
    const VF zs = hn::IfThenElse(to53, hn::Add(z, E), one);
    MF scale_rare = no_lanes();
    const VF rk = scale_normal(hn::Add(xs, zs), k, scale_rare);
    const MF k0 = as_float_mask(hn::Eq(k, hn::Zero(di))), k1 = as_float_mask(hn::Eq(k, hn::Set(di, 1)));
    rare = hn::Or(rare, hn::AndNot(hn::Or(minus_one, hn::Or(k0, k1)), scale_rare));
    const VF res = hn::IfThenElse(k0, r0, hn::IfThenElse(k1, r1, rk));
    return hn::IfThenElse(minus_one, splat(-1.0f), res);
}

// my_exp: k and the scaling from v_exp_k, hi, lo and the polynomial c in binary32,
// 1 + (hi - (lo - x·c/(2 - c))) in binary64 lanes rounded once, and the scaling by 2^k
// added to the exponent field. In the vector lanes e^r (exponent field 126 or 127)
// times 2^k is normal and the scalar function adds k to the field too.
HWY_INLINE VF v_exp(VF x, MF& rare) {
    VU scale;
    const VF kf = v_exp_k(x, rare, scale);
    const VF hi = hn::Sub(x, hn::Mul(kf, splat(trig::ln2hi)));
    const VF lo = hn::Mul(kf, splat(trig::ln2lo));
    const VF r = hn::Sub(hi, lo);
    const VF c = v_exp_core(r);
    const VF e = in_binary64(
        [](VD xc, VD c, VD hi, VD lo) HWY_ATTR {
            return hn::Add(dset(1.0), hn::Sub(hi, hn::Sub(lo, hn::Div(xc, hn::Sub(dset(2.0), c)))));
        },
        hn::Mul(r, c), c, hi, lo);
    return from_bits(hn::Add(ubits(e), scale));
}

// The sine and cosine series of trig.hpp and the cosine's reconstruction.
HWY_INLINE VF v_sin_kernel(VF z) {
    VF u = hn::Mul(z, splat(trig::S2));
    u = hn::Add(u, splat(trig::S1));
    u = hn::Mul(z, u);
    u = hn::Add(u, splat(trig::S0));
    return hn::Mul(z, u);
}
HWY_INLINE VF v_cos_kernel(VF z) {
    const VF zz = hn::Mul(z, z);
    VF v = hn::Mul(z, splat(trig::C2));
    v = hn::Add(v, splat(trig::C1));
    v = hn::Mul(v, z);
    v = hn::Add(v, splat(trig::C0));
    return hn::Mul(zz, v);
}
HWY_INLINE VF v_cos_reconstruct(VF hz, VF c) {
    const VF half = splat(trig::half);
    const VF fine = hn::Sub(half, hn::Sub(hn::Sub(hz, half), c));
    const VF coarse = hn::Sub(splat(trig::one), hn::Sub(hz, c));
    return hn::IfThenElse(hn::Ge(hz, splat(trig::cos_form_switch)), fine, coarse);
}
HWY_INLINE VF sine(VF a) { return hn::Add(hn::Mul(v_sin_kernel(hn::Mul(a, a)), a), a); }
HWY_INLINE VF cosine(VF a) {
    const VF z = hn::Mul(a, a);
    const VF c = v_cos_kernel(z);
    return v_cos_reconstruct(hn::Mul(z, splat(trig::half)), c);
}

// logF_head[j] and logF_tail[j] for j in [0, 64], F = 1 + j/64 (exact). On AVX-512 and
// AVX2, entries 0 to 63 of each table are held as vectors of N = 16 or 8 floats, each
// permuted by j mod N; F at or above 1 + N·i/64 (j from N·i) keeps vector i, and F = 2
// (j = 64) the last entry. The permutes and their selections cost less than gathers,
// which are slow on some processors (on the Ice Lake server of the benchmarks the
// gathers took three quarters of the AVX2 my_log). Elsewhere each entry is gathered.
// j from F = 1 + j/64: its bits are those of 1 plus j·2^17.
HWY_INLINE VI grid_index(VF F) { return hn::Sub(hn::ShiftRight<17>(ibits(F)), hn::Set(DI(), 0x3f800000 >> 17)); }
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
template <class Indices>
HWY_INLINE VF table64_select(const float* table, Indices idx, VF F) {
    const DF d;
    constexpr std::size_t N = hn::MaxLanes(DF());
    VF r = hn::TableLookupLanes(hn::LoadU(d, table), idx);
#pragma GCC unroll 8  // each threshold a constant
    for (std::size_t i = N; i < 64; i += N)
        r = hn::IfThenElse(hn::Ge(F, splat(1.0f + static_cast<float>(i) / 64.0f)), hn::TableLookupLanes(hn::LoadU(d, table + i), idx), r);
    return hn::IfThenElse(hn::Eq(F, splat(2.0f)), splat(table[64]), r);
}
HWY_INLINE void log_table_lookup(VF F, VF& head, VF& tail) {
    constexpr int N = static_cast<int>(hn::MaxLanes(DF()));
    static_assert(N == 16 || N == 8, "AVX-512 and AVX2 vectors hold 16 and 8 floats");
    const auto idx = hn::IndicesFromVec(DF(), hn::And(hn::ShiftRight<17>(ibits(F)), hn::Set(DI(), N - 1)));
    head = table64_select(trig::logF_head, idx, F);
    tail = table64_select(trig::logF_tail, idx, F);
}
#else
HWY_INLINE void log_table_lookup(VF F, VF& head, VF& tail) {
    const VI j = grid_index(F);
    head = hn::GatherIndex(DF(), trig::logF_head, j);
    tail = hn::GatherIndex(DF(), trig::logF_tail, j);
}
#endif

// The heads u1 and the tails u2 of ln x (log_sums in explog/log_kernels.hpp) for
// positive normal finite x; other lanes are rare. The grid index j stays in [0, 64]
// in every lane, rare ones included, so the table gathers never leave the tables.
//
// The tail u2 = (2·(f - F·u1) - u1·f)·g, taken in binary64 by the scalar function, is
// two binary32 operations here with the same bits. The difference of the binary32
// values 2·(f - F·u1) and u1·f, (2F + f)·(u - u1) up to the rounding of u and so small,
// is itself a binary32 number for every significand of x, with u1 rounded or whole,
// the only things it depends on (the test over all of [0.5, 2) in tests/test_batch.cpp
// covers every case): so the binary64 subtraction is exact and equals the binary32
// one, and the product of two binary32 numbers is exact in binary64, so its one
// rounding to binary32 is the binary32 product.
HWY_INLINE void v_log_sums(VF x, MF& rare, VF& u1, VF& u2) {
    const DI di;
    const VI b = ibits(x);
    // Positive, normal and finite: 0x00800000 <= b < 0x7f800000, one unsigned comparison.
    const VU normal_offset = hn::Sub(ubits(x), hn::Set(DU(), 0x00800000u));
    rare = hn::Or(rare, hn::RebindMask(DF(), hn::Gt(normal_offset, hn::Set(DU(), 0x7effffffu))));
    // b - bits(1): m by an arithmetic shift, and m = j = 0 exactly where it is below 2^16.
    const VI b1 = hn::Sub(b, hn::Set(di, 0x3f800000));
    const VI m = hn::ShiftRight<23>(b1);
    const MF whole = hn::RebindMask(DF(), hn::Lt(hn::BitCast(DU(), b1), hn::Set(DU(), 0x10000u)));
    VF g = hn::Or(hn::And(x, splat_bits(0x007fffff)), splat(1.0f));
    // j = (int)((g - 1)·64 + 0.5) on the significand field s: (g - 1)·64 = s·2^-17 and the
    // sum with 1/2 are exact, so j = (s + 2^16) >> 17, in [0, 64] whatever the lane holds;
    // F = 1 + j/64 (exact) has the bits of g plus 2^16 with the low 17 cleared (j = 64
    // carries into the exponent field, giving 2). The tables are read by F.
    const VF F = hn::And(from_bits(hn::Add(ubits(g), hn::Set(DU(), 0x10000u))), splat_bits(0xfffe0000));
    const VF f = hn::Sub(g, F);
    g = hn::Div(splat(1.0f), hn::Add(hn::Add(F, F), f));
    const VF u = hn::Mul(hn::Add(f, f), g);
    const VF v = hn::Mul(u, u);
    const VF q = hn::Mul(hn::Mul(u, v), splat(trig::log_A1));
    u1 = hn::IfThenElse(whole, u, hn::Sub(hn::Add(u, splat(513.0f)), splat(513.0f)));
    const VF a = hn::Sub(f, hn::Mul(F, u1));
    u2 = hn::Mul(hn::Sub(hn::Add(a, a), hn::Mul(u1, f)), g);
    const VF fm = hn::ConvertTo(DF(), m);
    VF head, tail;
    log_table_lookup(F, head, tail);
    u1 = hn::Add(u1, hn::Add(hn::Mul(fm, splat(trig::logF_head[64])), head));
    u2 = hn::Add(hn::Add(u2, tail), q);
    u2 = hn::Add(u2, hn::Mul(fm, splat(trig::logF_tail[64])));
}

// The arctangent's reduction and polynomial for 0 <= T = Y/X, X > 0, finite (T = Y
// where X = 1, the direct path), as atan2_inline computes them (for my_atan2 after its scaling). The
// anchor index, (int)(4·(T + 1/16)) in binary64 there, is the truncation of the
// binary32 4·T + 1/4 below 2.4375: 4·T is exact, and just below an integer the sum
// lies in the binade of 4·T, so it is exact there and never rounds up to the integer.
// Each anchor's reduced argument is a quotient: the lane's numerator and denominator
// are selected first, so one division serves every anchor.
HWY_INLINE VF atan_reduced(VF T, VF Y, VF X) {
    const DI di;
    const MF near = hn::Lt(T, splat(at::t_big));  // NaN fails
    const VF T4 = hn::IfThenElse(hn::Lt(T, splat(4.0f)), T, splat(4.0f));  // keeps the conversion in range
    const VI kk = hn::ConvertTo(di, hn::Add(hn::Mul(T4, splat(4.0f)), splat(0.25f)));
    const MF k01 = as_float_mask(at_most(kk, 1));
    const MF k2 = as_float_mask(hn::Eq(kk, hn::Set(di, 2)));
    const MF k34 = as_float_mask(at_most(kk, 4));
    const VF z5 = hn::Sub(Y, X);
    const VF y5 = hn::Add(Y, hn::Add(Y, Y));
    const VF num = hn::IfThenElse(near, hn::IfThenElse(k2, hn::Sub(hn::Add(Y, Y), X),
                                                       hn::IfThenElse(k34, hn::Sub(Y, X), hn::Sub(hn::Add(z5, z5), X))),
                                  hn::Neg(X));
    const VF den = hn::IfThenElse(near, hn::IfThenElse(k2, hn::Add(hn::Add(X, X), Y),
                                                       hn::IfThenElse(k34, hn::Add(X, Y), hn::Add(hn::Add(X, X), y5))),
                                  Y);
    const VF t = hn::IfThenElse(hn::And(near, k01), T, hn::Div(num, den));
    VF hi = hn::IfThenElse(k01, hn::Zero(DF()),
                           hn::IfThenElse(k2, splat(at::atan_one_half), hn::IfThenElse(k34, splat(at::PIo4), splat(at::atan_three_halves))));
    hi = hn::IfThenElse(near, hi, splat(trig::PIo2));
    const VF z = hn::Mul(t, t);
    const VF w = hn::Mul(v_horner(z, at::a), z);
    return hn::Sub(hn::Add(t, hi), hn::Mul(t, w));
}

// my_atan2(y, x). Lanes with x = 1 take the scalar function's direct path (t = |y|, no
// scaling; y must be finite); the others need finite, non-zero, normal operands whose
// exponents differ by -80 to 60, where both are scaled by 2^-logb(y) through their
// exponent fields. Everything else (zeros, infinities, NaNs, subnormals, far-apart
// operands) is rare. Every anchor's reduction is computed and the lane's one selected.
HWY_INLINE VF v_atan2(VF y, VF x, MF& rare) {
    const DI di;
    const VF one = splat(1.0f);
    const MF xone = hn::Eq(x, one);
    const VF ay = abs_bits(y), ax = abs_bits(x);
    const VI fy = hn::ShiftRight<23>(ibits(ay)), fx = hn::ShiftRight<23>(ibits(ax));
    const VI m = hn::Sub(fy, fx);
    const auto normal = hn::And(hn::And(at_least(fy, 1), at_most(fy, 254)), hn::And(at_least(fx, 1), at_most(fx, 254)));
    const MF general = as_float_mask(hn::And(normal, hn::And(at_least(m, -80), at_most(m, 60))));
    rare = hn::Or(rare, hn::Or(hn::AndNot(xone, hn::Not(general)), hn::And(xone, not_finite(y))));
    // Scaled by 2^-k, k = logb(y): y's field becomes 127, x's drops by k.
    const VI k = hn::Sub(fy, hn::Set(di, 127));
    const VF ys = from_bits(hn::Or(hn::And(ibits(ay), hn::Set(di, 0x007fffff)), hn::Set(di, 0x3f800000)));
    const VF xs = from_bits(hn::Sub(ibits(ax), hn::ShiftLeft<23>(k)));
    const VF Y = hn::IfThenElse(xone, ay, ys);
    const VF X = hn::IfThenElse(xone, one, xs);
    const VF T = hn::IfThenElse(xone, ay, hn::Div(ay, ax));

    const VF z = atan_reduced(T, Y, X);
    const MF xpos = hn::RebindMask(DF(), hn::Eq(sign_bit(x), hn::Zero(DU())));  // copysign(1, x) > 0
    return with_sign_of(hn::IfThenElse(xpos, z, hn::Sub(splat(trig::PI), z)), y);
}

// The remainder loops of drem and fmod subtract, in the lanes of active, the divisor
// d (positive and normal, its exponent field d_exp) moved into the binade of a: its
// exponent field raised by the difference of the fields, lowered by one where that
// overshoots a. Both operands of the subtraction lie within a factor of two of each
// other, so it is exact. The difference of the fields wraps in the other lanes, whose
// a is kept.
HWY_INLINE VF binade_pass(VF a, VF d, VU d_exp, MF active) {
    const DU du;
    const VU k = hn::Sub(hn::And(ubits(a), hn::Set(du, 0x7f800000u)), d_exp);
    VF t = from_bits(hn::Add(ubits(d), k));
    t = hn::IfThenElse(hn::Lt(a, t), from_bits(hn::Sub(ubits(t), hn::Set(du, 0x00800000u))), t);
    return hn::IfThenElse(active, hn::Sub(a, t), a);
}

// drem's last steps for 0 <= a <= 2p, hp = p/2: at most two subtractions of p.
HWY_INLINE VF drem_last_steps(VF a, VF p, VF hp) {
    const MF m1 = hn::Gt(a, hp);
    a = hn::IfThenElse(m1, hn::Sub(a, p), a);
    const MF m2 = hn::And(m1, hn::Ge(a, hp));
    return hn::IfThenElse(m2, hn::Sub(a, p), a);
}

// drem(x, p) for finite x and p >= 2^-125 (+inf included; p positive), as the scalar
// computes it: while |x| > 2p, a pass of 2p moved into the binade of |x|; then the last
// steps and the sign of x put back by flipping the sign bit. Each lane's loop ends with
// its own condition; the vector's loop runs while any lane's does, at most one pass
// per binade of the largest quotient (each pass at least halves |x|).
HWY_INLINE VF v_drem(VF x, VF p) {
    const DF d;
    const VF dp = hn::Add(p, p);
    const VF hp = hn::Div(p, splat(2.0f));
    const VU dp_exp = hn::And(ubits(dp), hn::Set(DU(), 0x7f800000u));
    VF a = abs_bits(x);
    MF active = hn::Gt(a, dp);
    while (!hn::AllFalse(d, active)) {
        a = binade_pass(a, dp, dp_exp, active);
        active = hn::Gt(a, dp);
    }
    a = drem_last_steps(a, p, hp);
    return from_bits(hn::Xor(ubits(a), sign_bit(x)));
}

// drem(x, p) for |x| <= 2p (p normal and positive), where the scalar reduction loop
// does not run: the last steps, then the sign of x put back by flipping the sign bit.
// Other lanes, NaNs and infinities included, are rare.
HWY_INLINE VF reduce_small(VF x, float pc, MF& rare) {
    const VF p = splat(pc);
    const VF dp = hn::Add(p, p);
    const VF hp = hn::Div(p, splat(2.0f));
    VF a = abs_bits(x);
    rare = hn::Or(rare, hn::Not(hn::Le(a, dp)));
    a = drem_last_steps(a, p, hp);
    return from_bits(hn::Xor(ubits(a), sign_bit(x)));
}

// log1p: (1 + x)/2^k = z + t exactly, moved to [sqrt2/2, sqrt2), then the scalar's
// correction and series. NaN, infinities, x <= -1, and lanes with k > 125 (x from about
// 2^126 up, where z or t = 2^-k would not be normal) are rare; below 1e-20 the result
// is x. In the other lanes z = x·2^-k is normal (x normal; k <= 0 for x < 0 and k at
// most logb(x) + 1 for x > 0), so the scalar's scalb_normal adds -k to the exponent
// field, and so do the lanes here.
HWY_INLINE VF v_log1p(VF x, MF& rare) {
    const DI di;
    const VF one = splat(1.0f), half = splat(0.5f), negone = splat(-1.0f);
    rare = hn::Or(rare, hn::Not(hn::And(hn::Gt(x, negone), hn::Lt(x, splat_bits(0x7f800000)))));  // NaN false
    const MF tiny = hn::Lt(abs_bits(x), splat_bits(0x1e3ce508));  // 1e-20
    const VF x0 = hn::IfThenElse(hn::Or(rare, tiny), splat(0.25f), x);
    VI k = hn::Sub(hn::ShiftRight<23>(ibits(hn::Add(one, x0))), hn::Set(di, 127));
    rare = hn::Or(rare, as_float_mask(at_least(k, 126)));  // tiny lanes have k = 0
    const VI kc = hn::Min(k, hn::Set(di, 125));
    VF z = from_bits(hn::Sub(ibits(x0), hn::ShiftLeft<23>(kc)));
    VF t = pow2_neg(kc);
    const MF up = hn::Ge(hn::Add(z, t), splat_bits(0x3fb504f3));  // sqrt2
    k = hn::IfThenElse(hn::RebindMask(di, up), hn::Add(k, hn::Set(di, 1)), k);
    z = hn::IfThenElse(up, hn::Mul(z, half), z);
    t = hn::IfThenElse(up, hn::Mul(t, half), t);
    t = hn::Add(t, negone);
    VF f = hn::Add(z, t);
    VF c = hn::Add(hn::Sub(t, f), z);
    const VF s = hn::Div(f, hn::Add(f, splat(2.0f)));
    t = hn::Mul(hn::Mul(f, f), half);
    const VF fk = hn::ConvertTo(DF(), k);
    c = hn::Add(c, hn::Sub(hn::Mul(fk, splat(trig::ln2lo)), hn::Mul(c, f)));
    const VF ss = hn::Mul(s, s);
    VF L = hn::Mul(ss, splat(trig::log_L7));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L6), L));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L5), L));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L4), L));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L3), L));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L2), L));
    L = hn::Mul(ss, hn::Add(splat(trig::log_L1), L));
    z = hn::Add(c, hn::Mul(s, hn::Add(t, L)));
    f = hn::Add(f, hn::Sub(z, t));
    const VF r = hn::Add(hn::Mul(fk, splat(trig::ln2hi)), f);
    return hn::IfThenElse(tiny, x, r);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // per-target include guard
