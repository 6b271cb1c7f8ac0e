// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded asinh, acosh, atanh, erf, erfc, tan, sinpi,
// cospi, asinpi, acospi, atanpi, exp2m1, exp10m1, log2p1, log10p1 and atan2pi (cr-inl.h
// says how a lane is either proved correctly rounded or finished by the scalar
// function), and the array powr through the pow kernel (at the end). The others are
// described below, before their kernels.
//
// asinh, acosh, atanh: all three are ln(1 + w) of a w >= 0 formed in binary64 with a
// small relative error, by one logarithm (ln1p_wide below):
//   asinh a = ln(1 + w), w = a + a²/(1 + √(1 + a²))   (a = |x|; a² exact)
//   acosh x = ln(1 + w), w = d + √(d·(d + 2))         (d = x - 1 exact)
//   atanh a = ln(1 + w)/2, w = 2a/(1 - a)
// The scalar functions take these forms near 0 (asinh, atanh) and near 1 (acosh),
// where they keep the relative accuracy; the kernels take them over the whole range,
// one evaluation for every lane. Each w is a sum of positive terms or a quotient, and
// rounds within 2.75·2^-53 (asinh below 1/2: a + √(1 + a²) - 1 never formed; from 1/2
// on a + (√(1 + a²) - 1), 4.7·2^-53, with no division), 3·2^-53 (acosh) and 2·2^-53
// (atanh) relative; since w/(1 + w) <= ln(1 + w), that is the same relative error of
// the result.
//
// ln(1 + w): 1 + w (rounded: only its leading bits matter) picks the exponent e and the
// interval i of the logarithms' reduction (src/cr/kernels.hpp, log_c and log_ln), s =
// 2^-e·c_i, r = (s - 1) + s·w = s·(1 + w) - 1, |r| <= 2^-8 (1% under the polynomial's
// range), then e·ln2 - ln c_i + ln(1 + r) with the degree-6 polynomial (relative error
// 2^-55.4). s·w rounds by at most 2^-53·s·w <= 2^-53·1.004·ln(1 + w); s - 1 is exact for
// e <= 29 and within 2^-53 beyond, where the result is above 20; the table entry, e·ln2
// (its constant, product and sum) and the last sums round relative to terms at most
// three times the result (ln c_i beside the smallest results out of the interval of 1).
// In all below 18·2^-53 < 2^-48.5 relative, 2^5 binary64 units of the result with either
// form of MulAdd; the margin is 2^8 units.
//
// Lanes left to the scalar function: NaN and infinities; asinh and atanh below 2^-125
// and 2^-126 in magnitude (results subnormal or at the normal range's lower end, which
// round at other bits); acosh below 1; atanh at and beyond 1. The sign of x is set on
// the rounded result of the odd functions.
#include "core/mathimpl.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/erf_kernels.hpp"
#include "cr/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_special.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "batch/cr_common-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// ln(1 + w) for binary64 lanes w in [0, 2^128) (above).
HWY_INLINE VD ln1p_wide(VD w) {
    const VD v = hn::Add(dset(1.0), w);
    const VUL b = hn::BitCast(DUL(), v);
    // v's leading 24 bits as the pattern of a binary32 in [1, 2): its interval of the
    // reduction (truncation keeps v in it: the intervals' ends are binary32 patterns),
    // and the exponent, raised by one where m >= 1.4023 (t >= 2^23). Every lane is
    // positive here, so the shifts are logical ones (AVX2 has no 64-bit arithmetic shift).
    const VUL p = hn::Or(hn::And(hn::ShiftRight<29>(b), hn::Set(DUL(), 0x7fffff)), hn::Set(DUL(), 0x3f800000));
    const VUL t = hn::Sub(p, hn::Set(DUL(), crd::log_base));
    const VL i = hn::BitCast(DL(), hn::And(hn::ShiftRight<16>(t), hn::Set(DUL(), 127)));
    const VL eb = hn::BitCast(DL(), hn::Add(hn::ShiftRight<52>(b), hn::ShiftRight<23>(t)));  // e + 1023
    // e as a binary64 through the low bits of 1.5·2^52 + e, and 2^-e by its exponent field.
    const VD e = hn::Sub(from_lbits(hn::Add(eb, lset(0x4338000000000000 - 1023))), dset(0x1.8p52));
    const VD scale = from_lbits(hn::ShiftLeft<52>(hn::Sub(lset(2046), eb)));  // 2^-e
    const VD s = hn::Mul(hn::GatherIndex(DD(), crd::log_c_wide, i), scale);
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
            // From 1/2 on, w = a + (q - 1) without the division: q - 1 rounds relative to
            // itself, q's error is at most 1.81·w·2^-53 there, so w is within 4.7·2^-53.
            VD w = hn::Add(a, hn::Sub(q, dset(1.0)));
            const auto small = hn::Lt(a, dset(0.5));
            if (!hn::AllFalse(DD(), small))
                w = hn::IfThenElse(small, hn::Add(a, hn::Div(a2, hn::Add(dset(1.0), q))), w);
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

// erf and erfc: the scalar functions' evaluations (src/cr/erf_kernels.hpp) in binary64
// lanes, both paths in every lane and the one for |x| picked, with MulAdd in the
// polynomials and the exponential, which only drops roundings from the scalar bounds;
// F, the scaled complement, by polynomials of degree 8 on the scalar's intervals (below),
// relative errors from 2^-51.9 near 1/2 to 2^-40.8 below 4, 2^-38.0 on [4, 5) and 2^-36.9
// on [8, 10): four gathers fewer than the scalar's degree 12, for wider margins.
// F on the intervals below 10, degree 8 (src/cr/erf_vector.sollya): row i holds interval
// i's coefficients of t^0 ... t^8; each row's relative error in its comment.
using detmath::detail::f64;
constexpr double erfc_v8[17][9] = {
    // [0.5, 0.625), relative error 2^-51.9
    {f64(0x3fe2b84f076e14fb), f64(0xbfde18ab7052bd66), f64(0x3fd482bd9fadaad2),
     f64(0xbfc8bed65e1eb108), f64(0x3fbb1a22a9d4c995), f64(0xbfab65928aca34a8),
     f64(0x3f99dcc41b4b55a7), f64(0xbf87083230bb8710), f64(0x3f7364489f1a8697)},
    // [0.625, 0.75), relative error 2^-52.7
    {f64(0x3fe0fce4e96dd619), f64(0xbfd97fe7bf1c6041), f64(0x3fd071da7f78276b),
     f64(0xbfc2ecd75f5f3a87), f64(0x3fb3e0e0ed8eecc6), f64(0xbfa358dbdc8b0018),
     f64(0x3f91a31ad98be778), f64(0xbf7e682a2ad9a1c9), f64(0x3f68df7f39ca4887)},
    // [0.75, 0.875), relative error 2^-53.2
    {f64(0x3fdf0723ff5acdf9), f64(0xbfd5cbc2c216de92), f64(0x3fcaa32b83506f65),
     f64(0xbfbd43ed8cbcc13e), f64(0x3fad7f26047fdb22), f64(0xbf9ba6d5473f95e5),
     f64(0x3f8859d281d3d8f5), f64(0xbf7452b41b5a8d89), f64(0x3f60208c1c076e13)},
    // [0.875, 1), relative error 2^-53.8
    {f64(0x3fdc7f81382721ef), f64(0xbfd2c84af7c10dce), f64(0x3fc5c775dfc4497e),
     f64(0xbfb6dcc9e7b16a68), f64(0x3fa61fee7663e069), f64(0xbf93fc8293efd45d),
     f64(0x3f8102161760e255), f64(0xbf6b7e929538db50), f64(0x3f552a6689d513f3)},
    // [1, 1.25), relative error 2^-45.6
    {f64(0x3fd9531e09b149b1), f64(0xbfce78b35676c664), f64(0x3fc05e72521cca7c),
     f64(0xbfb01343a4b247e8), f64(0x3f9d4e711a2ff4e8), f64(0xbf89109815bfe578),
     f64(0x3f7446bfe332d017), f64(0xbf5f5d71b85c91c7), f64(0x3f4712663c8e16a3)},
    // [1.25, 1.5), relative error 2^-46.6
    {f64(0x3fd5f88f52f3c769), f64(0xbfc797a639d7f29e), f64(0x3fb701342cbd0a0c),
     f64(0xbfa4bcdb9f3b4a56), f64(0x3f917eba60e677a4), f64(0xbf7bdf18bc0c4968),
     f64(0x3f651ab56c98ff59), f64(0xbf4eaae434898fa7), f64(0x3f354775eca5e99f)},
    // [1.5, 1.75), relative error 2^-47.6
    {f64(0x3fd3583f6644327a), f64(0xbfc2b11e695984ba), f64(0x3fb0a15ac2adb52c),
     f64(0xbf9ba018e7c71239), f64(0x3f85a14294bd7d37), f64(0xbf7014e56bc8dd65),
     f64(0x3f56d60598d448af), f64(0xbf3f3863cf7ae5bf), f64(0x3f24757443bed833)},
    // [1.75, 2), relative error 2^-48.5
    {f64(0x3fd13e5743b60480), f64(0xbfbe36580c7f657e), f64(0x3fa8a6efeed23ffa),
     f64(0xbf92ef92f7a90cbb), f64(0x3f7b99589d5c7fb5), f64(0xbf6332329711dd59),
     f64(0x3f499b5d1bd5f84c), f64(0xbf307eac198f019f), f64(0x3f1470fbf794b091)},
    // [2, 2.5), relative error 2^-40.8
    {f64(0x3fcd94446d6278b5), f64(0xbfb6a70d2bae9b3e), f64(0x3fa0615670e3a246),
     f64(0xbf86883fb96cf769), f64(0x3f6da595658d8d0a), f64(0xbf52bceaf266ac41),
     f64(0x3f36d744fd4c7111), f64(0xbf1b3ae83ba9885d), f64(0x3eff135160a8cc02)},
    // [2.5, 3), relative error 2^-42.4
    {f64(0x3fc8c9eb68ff27be), f64(0xbfb030578131aad0), f64(0x3f943b98bac87298),
     f64(0xbf784e9ac4dc5a4b), f64(0x3f5c2c73073aa3dc), f64(0xbf3f99a40d87e934),
     f64(0x3f2131a1ca62b513), f64(0xbf025bd0a75331e9), f64(0x3ee2e6838167d4ca)},
    // [3, 3.5), relative error 2^-43.9
    {f64(0x3fc54a7a08d4bb3f), f64(0xbfa82a8522b79560), f64(0x3f8a7eddc9ee5f1b),
     f64(0xbf6c24b4a748847c), f64(0x3f4d08585dec1ed4), f64(0xbf2d25c421afb532),
     f64(0x3f0c881134cb20f8), f64(0xbeeb7a899cf321d3), f64(0x3ec9aa468e3ed3d6)},
    // [3.5, 4), relative error 2^-45.2
    {f64(0x3fc2a2af19c1492e), f64(0xbfa2aa6503ac91ee), f64(0x3f822f0664f3bf92),
     f64(0xbf61434ae41a4a68), f64(0x3f3fff032e694dd0), f64(0xbf1cfcc39727a0c9),
     f64(0x3ef9b4f9b8b4223e), f64(0xbed67b7c4b5bb2b3), f64(0x3eb3285aeee60157)},
    // [4, 5), relative error 2^-38.0
    {f64(0x3fbf5b2a049cf2ec), f64(0xbf9aa3eb6a723cbe), f64(0x3f762c12cb555b2f),
     f64(0xbf5218ee05055d9b), f64(0x3f2d0078e0313666), f64(0xbf06d47e31286c45),
     f64(0x3ee1ace3c4cf888c), f64(0xbebb77a635dc708e), f64(0x3e9494c161080ada)},
    // [5, 6), relative error 2^-40.2
    {f64(0x3fb9d8a8f2284ef5), f64(0xbf9238ca71b2fabd), f64(0x3f695252b92e740c),
     f64(0xbf41597707a41fde), f64(0x3f1774f4ae802591), f64(0xbeef4db08a879c9a),
     f64(0x3ec4a1265c57a076), f64(0xbe9b41630973e84f), f64(0x3e7186f629570d03)},
    // [6, 7), relative error 2^-42.1
    {f64(0x3fb5f75c42e97168), f64(0xbf8a6e2cf274c28a), f64(0x3f5f75ef7a0d94c8),
     f64(0xbf3287880405f154), f64(0x3f059b293be82819), f64(0xbed8f1fb29a13c5a),
     f64(0x3eac86d2657cf3f6), f64(0xbe8056b28538637b), f64(0x3e5255d2740978b7)},
    // [7, 8), relative error 2^-43.8
    {f64(0x3fb31742f4d8d4d1), f64(0xbf8404455ba92bce), f64(0x3f54d07bba5f8476),
     f64(0xbf25783a32642aa3), f64(0x3ef5f8a6a5cedc2c), f64(0xbec64fa642853f61),
     f64(0x3e967c7faa790f39), f64(0xbe66b0efa7638afd), f64(0x3e3687fa4f7ddf28)},
    // [8, 10), relative error 2^-36.9
    {f64(0x3fafe6cc4a0f93cd), f64(0xbf7c0466998ce5e1), f64(0x3f4876373f171c88),
     f64(0xbf153c1413d7b8f1), f64(0x3ee25438d19d15e1), f64(0xbeaf7576b03252dc),
     f64(0x3e7adaf5edf3e337), f64(0xbe47626da58f8aad), f64(0x3e13bd0f4c7e2f42)},
};

// The coefficients transposed, coefficient j of every interval side by side, so that
// each is one gather from its own row.
struct ErfcTable {
    double c[9][17];
};
constexpr ErfcTable transpose_erfc() {
    ErfcTable t{};
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 9; ++j) t.c[j][i] = erfc_v8[i][j];
    return t;
}
inline constexpr ErfcTable erfc_t = transpose_erfc();

// unless_near_midpoint with the wider margin `units` in the lanes of m alone.
HWY_INLINE VD unless_near_midpoint(VD y, hn::Mask<DD> m, std::int64_t units) {
    return hn::IfThenElse(m, unless_near_midpoint(y, units), y);
}

// erf x = x·P(x²) for |x| <= 1/2, Estrin's order as erf_small: relative error 2^-52.
HWY_INLINE VD erf_small_v(VD x) {
    const double* c = crd::erf_small_c;
    const VD z = hn::Mul(x, x), z2 = hn::Mul(z, z), z4 = hn::Mul(z2, z2);
    const VD lo = hn::MulAdd(z2, hn::MulAdd(z, dset(c[3]), dset(c[2])), hn::MulAdd(z, dset(c[1]), dset(c[0])));
    const VD mid = hn::MulAdd(z2, hn::MulAdd(z, dset(c[7]), dset(c[6])), hn::MulAdd(z, dset(c[5]), dset(c[4])));
    return hn::Mul(x, hn::MulAdd(z4, hn::MulAdd(z4, dset(c[8]), mid), lo));
}

// erfc a = e^(-a²)·F(a) for binary32 a in [1/2, 10), i its interval (an int64 lane).
// e^(-a²) as erfc_large forms it, relative error 2^-52.4: q = -a² is exact, k the
// nearest integer to q·128/ln2, q - k·head exact, r = that - k·tail; 2^(k/128) from the
// table with k div 128 in its exponent, times 1 + (e^r - 1) by the degree-5 polynomial.
// t = a - centre is exact; the terms of F beyond the constant add up to below an eighth
// of it, so its evaluation adds 2^-52.6 to the fit's error: erfc a within the fit's
// error plus 2^-50.8 relative.
HWY_INLINE VD erfc_large_v(VD a, VL i) {
    const VD shift = dset(0x1.8p52);
    const VD q = hn::Neg(hn::Mul(a, a));
    const VD kd = hn::Add(hn::Mul(q, dset(crd::inv_ln2_128)), shift);
    const VD k = hn::Sub(kd, shift);
    const VD r = hn::NegMulAdd(k, dset(crd::ln2_128_lo), hn::NegMulAdd(k, dset(crd::ln2_128_hi), q));
    const VUL kb = hn::BitCast(DUL(), kd);
    const VD tb = hn::GatherIndex(DD(), crd::exp2_table, hn::BitCast(DL(), hn::And(kb, hn::Set(DUL(), 127))));
    const VD s = hn::BitCast(DD(), hn::Add(hn::BitCast(DUL(), tb), hn::ShiftLeft<52>(hn::ShiftRight<7>(kb))));
    const VD r2 = hn::Mul(r, r);
    const VD em1 = hn::MulAdd(r2, hn::MulAdd(r2, hn::MulAdd(r, dset(detmath::detail::f64(0x3f8111111d1f7f16)),
                                                            dset(detmath::detail::f64(0x3fa55555c4d6c604))),
                                             hn::MulAdd(r, dset(detmath::detail::f64(0x3fc555555555562f)),
                                                        dset(detmath::detail::f64(0x3fdffffffffffe4b)))),
                              r);
    const VD e = hn::MulAdd(s, em1, s);
    const auto c = [&](int j) HWY_ATTR { return hn::GatherIndex(DD(), erfc_t.c[j], i); };
    const VD t = hn::Sub(a, hn::GatherIndex(DD(), crd::erfc_centre, i));
    const VD t2 = hn::Mul(t, t), t4 = hn::Mul(t2, t2);
    const VD p0 = hn::MulAdd(t2, hn::MulAdd(t, c(3), c(2)), hn::MulAdd(t, c(1), c(0)));
    const VD p4 = hn::MulAdd(t2, hn::MulAdd(t, c(7), c(6)), hn::MulAdd(t, c(5), c(4)));
    return hn::Mul(e, hn::MulAdd(t4, hn::MulAdd(t4, c(8), p4), p0));
}

// The interval of F for |x| (pattern ai), as erfc_interval below 10: the exponent and
// the top two fraction bits from 1/2 to 8, then [8, 10). Patterns outside [1/2, 10) are
// clamped first (their lanes take the other path, a constant, or the scalar function).
HWY_INLINE VI erfc_interval_v(VI ai) {
    const VI ac = hn::Min(hn::Max(ai, hn::Set(DI(), 0x3f000000)), hn::Set(DI(), 0x411fffff));
    return hn::ShiftRight<21>(hn::Sub(ac, hn::Set(DI(), 0x3f000000)));
}

// erf: |x| < 1/2 by the polynomial (relative error 2^-52), up to 4 by 1 - erfc|x|: the
// subtracted term is below 0.48 and within 2^-40.7 relative, the result above 0.52, so
// y is within 2^2 units below 1/2 and 2^11.2 above; then ±1. Margin 2^13 units.
// Subnormal and zero x (subnormal results or ±0), infinities and NaN are finished by
// the scalar function.
struct CrErf {
    static float scalar(float x) noexcept { return detmath::cr::erf(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x7f7fffff))));
        const VF ax = from_bits(ai);
        const VI iv = erfc_interval_v(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = half_d(ax, h);
            const VD large = hn::Sub(dset(1.0), erfc_large_v(a, half_l(iv, h)));
            const VD y = hn::IfThenElse(hn::Lt(a, dset(0.5)), erf_small_v(a), large);
            return unless_near_midpoint(hn::IfThenElse(hn::Lt(a, dset(4.0)), y, dset(1.0)), 0x2000);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

// erfc: |x| < 1/2 as 1 - erf x (within 2^-51.3), up to 4 as erfc x (within 2^-40.7
// relative, 2^12.3 units), on to 9 likewise (within 2^-36.8, 2^16.2 units), down to -4
// as 2 - erfc|x| (the subtracted term below 0.48 against 2: 2^10.2 units). Margins
// 2^13 units below 4 in magnitude, 2^17 from 4 on. From 9 on (results subnormal or near
// it, +inf, NaN) and from -4 down (2, -inf, NaN) the scalar function finishes.
struct CrErfc {
    static float scalar(float x) noexcept { return detmath::cr::erfc(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ix = ibits(x);
        const VI ai = hn::And(ix, hn::Set(DI(), 0x7fffffff));
        const auto below_9 = at_most(ix, 0x410fffff);  // every negative pattern too
        rare = hn::Not(as_float_mask(hn::And(below_9, hn::Or(at_least(ix, 0), at_most(ai, 0x407fffff)))));
        const VF ax = from_bits(ai);
        const VI iv = erfc_interval_v(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h);
            const VD a = half_d(ax, h);
            const VD large = erfc_large_v(a, half_l(iv, h));
            const VD y = hn::IfThenElse(hn::Lt(xd, dset(0.0)), hn::Sub(dset(2.0), large), large);
            const VD small = hn::Sub(dset(1.0), erf_small_v(xd));
            const VD z = hn::IfThenElse(hn::Lt(a, dset(0.5)), small, y);
            const auto far = hn::Ge(a, dset(4.0));
            return unless_near_midpoint(unless_near_midpoint(z, 0x2000), far, 0x20000);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// The terms of sin(jπ/32 + r) and cos(jπ/32 + r) for |r| <= π/64, as the scalar
// functions' sin_cos_parts forms them: S and C the sine and cosine of jπ/32 (j in the
// low bits of jl; two gathers from the table of 64), w = cos r - 1 and sr = sin r by the
// polynomials of degrees 6 and 7 (relative errors 2^-56.6 and 2^-59.8).
HWY_INLINE void sin_cos_terms(VL jl, VD r, VD& S, VD& C, VD& w, VD& sr) {
    S = hn::GatherIndex(DD(), crd::sin_table, hn::And(jl, lset(63)));
    C = hn::GatherIndex(DD(), crd::sin_table, hn::And(hn::Add(jl, lset(16)), lset(63)));
    const VD r2 = hn::Mul(r, r);
    w = hn::Mul(r2, hn::MulAdd(r2, hn::MulAdd(r2, dset(detmath::detail::f64(0xbf56c0ebd84a24a2)),
                                              dset(detmath::detail::f64(0x3fa5555553d79ebb))),
                               dset(detmath::detail::f64(0xbfdffffffffffaf4))));
    sr = hn::MulAdd(hn::Mul(r, r2),
                    hn::MulAdd(r2, hn::MulAdd(r2, dset(detmath::detail::f64(0xbf2a012e17664869)),
                                              dset(detmath::detail::f64(0x3f81111110675b39))),
                               dset(detmath::detail::f64(0xbfc5555555555436))),
                    r);
}

// tan x for 2^-126 <= |x| < 2^10, the scalar function's evaluation: k the nearest
// integer to x·32/π, r = (x - k·head) - k·tail with π/32 as a 38-bit head (k·head and
// the difference exact) and a binary64 tail, so r is within 2^-53·|r| + 2^-71; S and C
// the sine and cosine of kπ/32 (two gathers), w = cos r - 1 and sin r by the scalar's
// polynomials; tan x = (S + (S·w + C·sin r))/(C + (C·w - S·sin r)). Where k is not a
// multiple of 16 both sums are above sin(π/64) and the reduction's error is negligible
// in them; where it is, S or C is 0 and the numerator or the denominator is C·sin r or
// -S·sin r, relative to r itself: |r| >= 2^-27.9 for every binary32 in the range with
// k ≠ 0 (the nearest to a multiple of π/2, found by trying them all), so r is within a
// relative 2^-43.1 there (k = 0: r = x exactly). With the polynomials (2^-56.6 and
// 2^-59.8), the table and the roundings (about 2^-51 in all) y is within a relative
// 2^-43, 2^10 units; the margin is 2^12 units. Subnormal and zero x (tan x is x or
// next to it), |x| >= 2^10 (the exact reduction), infinities and NaN are finished by
// the scalar function.
struct CrTan {
    static float scalar(float x) noexcept { return detmath::cr::tan(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x00800000), at_most(ai, 0x447fffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h);
            const VD shift = dset(0x1.8p52);
            const VD kd = hn::Add(hn::Mul(xd, dset(crd::inv_pi_32)), shift);
            const VD k = hn::Sub(kd, shift);
            const VD r = hn::NegMulAdd(k, dset(crd::pi_32_lo), hn::NegMulAdd(k, dset(crd::pi_32_hi), xd));
            VD S, C, w, sr;
            sin_cos_terms(lbits(kd), r, S, C, w, sr);
            const VD num = hn::Add(S, hn::MulAdd(S, w, hn::Mul(C, sr)));
            const VD den = hn::Add(C, hn::NegMulAdd(S, sr, hn::Mul(C, w)));
            return unless_near_midpoint(hn::Div(num, den), 0x1000);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// sinpi and cospi for |x| < 2^23, the scalar functions' evaluation: k the nearest
// integer to 32x, d = x - k/32 exact, r = d·π rounded once (relative error 2^-52, no
// reduction error), then sin(jπ/32 + r) = S + (S·w + C·sin r) with j = k (sinpi) or
// k + 16 (cospi). Where S = 0 the result is C·sin r, relative to r; where C = 0 it is
// S·(1 + w); elsewhere it is above sin(π/64), so the table entries' 2^-54 and the
// roundings leave y within a relative 2^-49, 2^4 units. Margin 2^8 units. Lanes whose
// y is 0 (integers for sinpi, halves of odd integers for cospi, which give a zero of a
// fixed sign) are finished by the scalar function, and so are |x| >= 2^23 (±0 or ±1),
// infinities and NaN, and sinpi below 2^-124 (results that may be subnormal).
template <float (*Scalar)(float) noexcept, std::int64_t Quarter, std::int32_t Low>
struct CrSinCosPi {
    static float scalar(float x) noexcept { return Scalar(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, Low), at_most(ai, 0x4affffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h);
            const VD shift = dset(0x1.8p52);
            const VD kd = hn::Add(hn::Mul(xd, dset(32.0)), shift);
            const VD d = hn::Sub(xd, hn::Mul(hn::Sub(kd, shift), dset(0x1p-5)));
            const VD r = hn::Mul(d, dset(crd::two_pi * 0.5));
            VD S, C, w, sr;
            sin_cos_terms(hn::Add(lbits(kd), lset(Quarter)), r, S, C, w, sr);
            const VD y = hn::Add(S, hn::MulAdd(S, w, hn::Mul(C, sr)));
            const VD nan = dset(std::numeric_limits<double>::quiet_NaN());
            return unless_near_midpoint(hn::IfThenElse(hn::Eq(y, dset(0.0)), nan, y), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};
using CrSinpi = CrSinCosPi<detmath::cr::sinpi, 0, 0x01800000>;
using CrCospi = CrSinCosPi<detmath::cr::cospi, 16, 0>;

// asinpi and acospi, the scalar functions' evaluations: p = asin_poly(a) for a = |x| <=
// 1/2, else 2·asin_poly(√((1 - a)/2)) (asin_or_half, cr_common-inl.h), times 1/π:
// asinpi p/π or 1/2 - p/π (at least 1/6 against at most 1/3), acospi 1/2 ∓ p/π (at
// least 1/3 against at most 1/6), p/π or 1 - p/π (at least 2/3). Relative errors of y
// about 2^-51 as in the scalar functions; margin 2^8 units. acospi(1) is y = +0 and
// acospi(-1) is 1, both exact. asinpi below 2^-124 (results that may be subnormal) and
// at and beyond 1, acospi beyond 1, and NaN are finished by the scalar function.
HWY_INLINE VD asin_over_pi(VD a, hn::Mask<DD>& small) {
    VD p;
    asin_or_half(a, small, p);
    return hn::Mul(hn::IfThenElse(small, p, hn::Add(p, p)), dset(crd::inv_pi_hi));
}

struct CrAsinpi {
    static float scalar(float x) noexcept { return detmath::cr::asinpi(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x01800000), at_most(ai, 0x3f7fffff))));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> small;
            const VD p = asin_over_pi(half_d(ax, h), small);
            return unless_near_midpoint(hn::IfThenElse(small, p, hn::Sub(dset(0.5), p)), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

struct CrAcospi {
    static float scalar(float x) noexcept { return detmath::cr::acospi(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(at_most(ai, 0x3f800000)));
        const VF ax = from_bits(ai);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> small;
            const VD p = asin_over_pi(half_d(ax, h), small);
            const auto neg = hn::Lt(half_d(x, h), dset(0.0));
            const VD s = hn::IfThenElse(neg, hn::Add(dset(0.5), p), hn::Sub(dset(0.5), p));
            const VD l = hn::IfThenElse(neg, hn::Sub(dset(1.0), p), p);
            return unless_near_midpoint(hn::IfThenElse(small, s, l), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// atanpi by atan_entry and atan_parts (cr_common-inl.h), the reduction of the atan
// kernel and of the scalar function (src/cr/atan.cpp, atan_parts): q = (atan c +
// atan u)·(1/π), and atanpi a = q or 1/2 - q (q at most 1/4 there). Relative error of y
// about 2^-51, margin 2^8 units; the sign of x is set on the rounded result. |x| <
// 2^-124 (results that may be subnormal), |x| >= 2^30, infinities and NaN are finished
// by the scalar function.
struct CrAtanpi {
    static float scalar(float x) noexcept { return detmath::cr::atanpi(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x01800000), at_most(ai, 0x4e7fffff))));
        const VF ax = from_bits(ai);
        VI i;
        VF ci;
        atan_entry(ai, ax, i, ci);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            hn::Mask<DD> inverted;
            VD at, p;
            atan_parts(ax, ci, i, h, inverted, at, p);
            const VD q = hn::Mul(hn::Add(at, p), dset(crd::inv_pi_hi));
            return unless_near_midpoint(hn::IfThenElse(inverted, hn::Sub(dset(0.5), q), q), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, x);
    }
};

// exp2m1 and exp10m1, the scalar functions' evaluations: k the nearest integer to z =
// x·128 (exact) or x·128·log2 10 (rounded once), r = (x - k/128)·ln2 (the difference
// exact) or ((x - k·head) - k·tail)·ln10 (log10(2)/128 as a 38-bit head, k·head and the
// difference exact), |r| <= ln2/256 or slightly more; y = (S - 1) + S·(e^r - 1) by
// expm1_from (cr_common-inl.h; near 0, k = 0 and y is the polynomial itself). Relative
// error of y below 2^-51 as in the scalar functions; margin 2^8 units. |x| < 2^-125
// (results that may be subnormal), |x| >= 25 (exp2m1) or 8 (exp10m1: -1, overflow or
// near it), infinities and NaN are finished by the scalar function.
struct CrExp2m1 {
    static float scalar(float x) noexcept { return detmath::cr::exp2m1(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x01000000), at_most(ai, 0x41c7ffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h);
            const VD shift = dset(0x1.8p52);
            const VD kd = hn::Add(hn::Mul(xd, dset(128.0)), shift);
            const VD r = hn::Mul(hn::Sub(xd, hn::Mul(hn::Sub(kd, shift), dset(0x1p-7))), dset(crd::ln2));
            return unless_near_midpoint(expm1_from(kd, r), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

struct CrExp10m1 {
    static float scalar(float x) noexcept { return detmath::cr::exp10m1(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ai, 0x01000000), at_most(ai, 0x40ffffff))));
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD xd = half_d(x, h);
            const VD shift = dset(0x1.8p52);
            const VD kd = hn::Add(hn::Mul(xd, dset(crd::log2_10_128)), shift);
            const VD k = hn::Sub(kd, shift);
            const VD d = hn::NegMulAdd(k, dset(crd::log10_2_128_lo), hn::NegMulAdd(k, dset(crd::log10_2_128_hi), xd));
            return unless_near_midpoint(expm1_from(kd, hn::Mul(d, dset(crd::ln10))), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// log2p1 and log10p1, the scalar functions' evaluations (the reduction of the log1p
// kernel in cr_explog.cpp): t = 1 + x rounded to binary32 (as the scalar rounds it,
// through binary64) picks the exponent e and the interval i, s = c_i·2^-e, r = (s - 1) +
// s·x = s·(1 + x) - 1 (s - 1 exact for e <= 29, s·x rounding once), |r| <= 2^-8 or so;
// then e - log2 c_i + log2(1 + r), or e·log10 2 - log10 c_i + log10(1 + r), with the
// scalar's degree-6 polynomials (relative errors 2^-55.0 and 2^-54.8). Every |x| < 2^-9
// falls in the interval with c_i = 1 and e = 0, where r = x and y is the polynomial
// alone. Relative error of y below 2^-51 as in the scalar functions; margin 2^8 units.
// |x| < 2^-125 (results that may be subnormal), x <= -1, +inf and NaN are finished by
// the scalar function.
template <bool Ten>
struct CrLogp1 {
    static float scalar(float x) noexcept { return Ten ? detmath::cr::log10p1(x) : detmath::cr::log2p1(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        const VI ai = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        const auto ok = hn::And(hn::Gt(x, splat(-1.0f)), hn::Lt(x, splat_bits(0x7f800000)));
        rare = hn::Not(hn::And(ok, as_float_mask(at_least(ai, 0x01000000))));
        const VF t = by_halves([&](auto h) HWY_ATTR { return hn::Add(dset(1.0), half_d(x, h)); });
        const VI tt = hn::Sub(ibits(t), hn::Set(DI(), static_cast<std::int32_t>(crd::log_base)));
        const VI e = hn::ShiftRight<23>(tt);
        const VI i = hn::And(hn::ShiftRight<16>(tt), hn::Set(DI(), 127));
        const VF ef = hn::ConvertTo(DF(), e);
        const VF cf = hn::GatherIndex(DF(), crd::log_c, i);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VL il = half_l(i, h);
            const VL el = half_l(e, h);
            const VD scale = from_lbits(hn::ShiftLeft<52>(hn::Sub(lset(1023), el)));
            const VD s = hn::Mul(half_d(cf, h), scale);
            const VD r = hn::MulAdd(s, half_d(x, h), hn::Sub(s, dset(1.0)));
            const auto c = [](std::uint64_t b) HWY_ATTR { return dset(detmath::detail::f64(b)); };
            VD head, p1, p2, p3, p4, p5, p6;
            if constexpr (Ten) {
                head = hn::MulAdd(half_d(ef, h), dset(crd::log10_2), hn::GatherIndex(DD(), crd::log_log10, il));
                p1 = c(0x3fdbcb7b1526e50e), p2 = c(0xbfcbcb7b1526e50e), p3 = c(0x3fc287a7636d3307);
                p4 = c(0xbfbbcb7b1521a455), p5 = c(0x3fb63c76b72af61b), p6 = c(0xbfb287ba8dd9b162);
            } else {
                head = hn::Add(half_d(ef, h), hn::GatherIndex(DD(), crd::log_log2, il));
                p1 = c(0x3ff71547652b82fe), p2 = c(0xbfe71547652b82fe), p3 = c(0x3fdec709dc3572c0);
                p4 = c(0xbfd7154765267adc), p5 = c(0x3fd2777e06c5ec87), p6 = c(0xbfcec72acf8b1896);
            }
            const VD r2 = hn::Mul(r, r);
            const VD q = hn::MulAdd(r2, hn::MulAdd(r2, hn::MulAdd(r, p6, p5), hn::MulAdd(r, p4, p3)), hn::MulAdd(r, p2, p1));
            return unless_near_midpoint(hn::MulAdd(r, q, head), 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return res;
    }
};

// atan2pi(y, x) for finite non-zero y and x: the reduction of the atan2 kernel
// (atan2_reduce and atan2_angle, cr_common-inl.h) and of the scalar function, a =
// atan(n/d), q = a·(1/π), then 1/2 - q, 1/2 + q, 1 - q or q by the quadrant (each sum at
// least 1/4 against a q of at most 1/4), and y's sign on the rounded result. Within a
// few binary64 units of the exact value; margin 2^8 units. Zeros, infinities, NaNs and
// angles below 2^-124 (results that may be subnormal) are finished by the scalar
// function.
struct CrAtan2pi {
    static float scalar(float y, float x) noexcept { return detmath::cr::atan2pi(y, x); }
    HWY_INLINE static VF eval(VF y, VF x, MF& rare) {
        VF fn, fd, ci, swapped, xneg;
        VI i;
        atan2_reduce(y, x, rare, fn, fd, i, ci, swapped, xneg);
        const VF res = by_halves([&](auto h) HWY_ATTR {
            const VD a = atan2_angle(fn, fd, ci, i, h);
            const VD q = hn::Mul(a, dset(crd::inv_pi_hi));
            hn::Mask<DD> sw, neg;
            atan2_quadrant(swapped, xneg, h, sw, neg);
            const VD half = dset(0.5);
            const VD r_sw = hn::IfThenElse(neg, hn::Add(half, q), hn::Sub(half, q));
            const VD r_un = hn::IfThenElse(neg, hn::Sub(dset(1.0), q), q);
            const VD r = hn::IfThenElse(sw, r_sw, r_un);
            const VD tiny = hn::IfThenElse(hn::Lt(a, dset(0x1p-124)), dset(std::numeric_limits<double>::quiet_NaN()), r);
            return unless_near_midpoint(tiny, 0x100);
        });
        rare = hn::Or(rare, is_nan(res));
        return with_sign_of(res, y);
    }
};

// Whether any of the pairs (x[j], y[j]), j < m, is one that powr answers apart from pow
// (k_cr_powr below): x not positive normal, x = 1, or y zero, infinite or NaN.
bool powr_any_special(const float* x, const float* y, std::size_t m) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t j = 0;
    MF acc = no_lanes();
    for (; j + N <= m; j += N) {
        const VI ix = ibits(hn::LoadU(d, x + j));
        const VI ay = hn::And(ibits(hn::LoadU(d, y + j)), hn::Set(DI(), 0x7fffffff));
        const auto ok = hn::And(hn::And(at_least(ix, 0x00800000), at_most(ix, 0x7f7fffff)),
                                hn::And(at_least(ay, 1), at_most(ay, 0x7f7fffff)));
        const auto special = hn::Or(hn::Not(ok), hn::Eq(ix, hn::Set(DI(), 0x3f800000)));
        acc = hn::Or(acc, as_float_mask(special));
    }
    bool any = !hn::AllFalse(d, acc);
    for (; j < m; ++j) {
        const std::uint32_t bx = std::bit_cast<std::uint32_t>(x[j]);
        const std::uint32_t by = std::bit_cast<std::uint32_t>(y[j]) & 0x7fffffffu;
        any |= (bx - 0x00800000u >= 0x7f000000u) | (by - 1u >= 0x7f7fffffu) | (bx == 0x3f800000u);
    }
    return any;
}

void cr_asinh_array(const float* x, float* out, std::size_t n) { unary<CrAsinh>(x, out, n); }
void cr_acosh_array(const float* x, float* out, std::size_t n) { unary<CrAcosh>(x, out, n); }
void cr_atanh_array(const float* x, float* out, std::size_t n) { unary<CrAtanh>(x, out, n); }
void cr_erf_array(const float* x, float* out, std::size_t n) { unary<CrErf>(x, out, n); }
void cr_erfc_array(const float* x, float* out, std::size_t n) { unary<CrErfc>(x, out, n); }
void cr_tan_array(const float* x, float* out, std::size_t n) { unary<CrTan>(x, out, n); }
void cr_sinpi_array(const float* x, float* out, std::size_t n) { unary<CrSinpi>(x, out, n); }
void cr_cospi_array(const float* x, float* out, std::size_t n) { unary<CrCospi>(x, out, n); }
void cr_asinpi_array(const float* x, float* out, std::size_t n) { unary<CrAsinpi>(x, out, n); }
void cr_acospi_array(const float* x, float* out, std::size_t n) { unary<CrAcospi>(x, out, n); }
void cr_atanpi_array(const float* x, float* out, std::size_t n) { unary<CrAtanpi>(x, out, n); }
void cr_exp2m1_array(const float* x, float* out, std::size_t n) { unary<CrExp2m1>(x, out, n); }
void cr_exp10m1_array(const float* x, float* out, std::size_t n) { unary<CrExp10m1>(x, out, n); }
void cr_log2p1_array(const float* x, float* out, std::size_t n) { unary<CrLogp1<false>>(x, out, n); }
void cr_log10p1_array(const float* x, float* out, std::size_t n) { unary<CrLogp1<true>>(x, out, n); }
void cr_atan2pi_array(const float* y, const float* x, float* out, std::size_t n) {
    binary<CrAtan2pi, float, float>(y, x, out, n);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_asinh, cr_asinh_array)
DETMATH_BATCH_EXPORT_F_F(cr_acosh, cr_acosh_array)
DETMATH_BATCH_EXPORT_F_F(cr_atanh, cr_atanh_array)
DETMATH_BATCH_EXPORT_F_F(cr_erf, cr_erf_array)
DETMATH_BATCH_EXPORT_F_F(cr_erfc, cr_erfc_array)
DETMATH_BATCH_EXPORT_F_F(cr_tan, cr_tan_array)
DETMATH_BATCH_EXPORT_F_F(cr_sinpi, cr_sinpi_array)
DETMATH_BATCH_EXPORT_F_F(cr_cospi, cr_cospi_array)
DETMATH_BATCH_EXPORT_F_F(cr_asinpi, cr_asinpi_array)
DETMATH_BATCH_EXPORT_F_F(cr_acospi, cr_acospi_array)
DETMATH_BATCH_EXPORT_F_F(cr_atanpi, cr_atanpi_array)
DETMATH_BATCH_EXPORT_F_F(cr_exp2m1, cr_exp2m1_array)
DETMATH_BATCH_EXPORT_F_F(cr_exp10m1, cr_exp10m1_array)
DETMATH_BATCH_EXPORT_F_F(cr_log2p1, cr_log2p1_array)
DETMATH_BATCH_EXPORT_F_F(cr_log10p1, cr_log10p1_array)
DETMATH_BATCH_EXPORT_F_FF(cr_atan2pi, cr_atan2pi_array)

// powr: for x positive, normal and not 1, and y finite and not zero, powr(x, y) is
// pow(x, y) by the same evaluation (src/cr/powr.cpp and pow.cpp both end in
// pow_positive after the same test, with nothing to negate), so the array is pow's
// array kernel, and the other pairs (the special values, where the two functions' answers
// differ) are done again by the scalar powr. In runs through a buffer, so that out may be
// x or y: a run's arguments are all read (the test for special pairs, in vectors)
// before any of its results is written.
HWY_EXPORT(powr_any_special);
inline bool powr_special(float x, float y) noexcept {
    const std::uint32_t ix = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t ay = std::bit_cast<std::uint32_t>(y) & 0x7fffffffu;
    return (ix - 0x00800000u >= 0x7f000000u) | (ay - 1u >= 0x7f7fffffu) | (ix == 0x3f800000u);
}
void k_cr_powr(const float* x, const float* y, float* out, std::size_t n) noexcept {
    constexpr std::size_t kRun = 256;
    float buf[kRun];
    for (std::size_t i = 0; i < n; i += kRun) {
        const std::size_t m = std::min(kRun, n - i);
        k_cr_pow(x + i, y + i, buf, m);
        if (!HWY_DYNAMIC_DISPATCH(powr_any_special)(x + i, y + i, m)) {
            std::memcpy(out + i, buf, m * sizeof(float));
            continue;
        }
        for (std::size_t j = 0; j < m; ++j)
            out[i + j] = powr_special(x[i + j], y[i + j]) ? detmath::cr::powr(x[i + j], y[i + j]) : buf[j];
    }
}

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
