// SPDX-License-Identifier: MIT
// What the vector kernels of the correctly rounded family share, compiled once per
// Highway target (the cr_*.cpp files include this from inside their per-target pass,
// after driver-inl.h).
//
// A kernel evaluates its result y in binary64 lanes, a float vector as its two halves,
// with an error bound proved for the evaluation, and rounds y to binary32 once. That
// rounding is the correctly rounded result wherever y is farther from every binary32
// midpoint than the bound; the other lanes are marked and finished by the scalar cr
// function (driver-inl.h's unary and binary), which is correctly rounded everywhere.
// So every lane has the scalar bits whatever the evaluation, and the bounds only have
// to be true: the exhaustive comparison of tools/verify/batch_verify checks the whole.
//
// The evaluations use MulAdd(a, b, c) = a·b + c: one fused operation, rounded once,
// on the targets with FMA (AVX2, AVX-512, NEON, SVE), a product and a sum, each rounded,
// on the others (SSE4, SSSE3, the scalar target). Every bound stated in a kernel is a
// sum of relative errors of 2^-53 per rounding, of the magnitude of the quantity
// rounded, so it holds for either form: the fused one drops the product's rounding.
#if defined(DETMATH_BATCH_CR_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef DETMATH_BATCH_CR_INL_H_
#undef DETMATH_BATCH_CR_INL_H_
#else
#define DETMATH_BATCH_CR_INL_H_
#endif

#include <cstdint>
#include <limits>
#include <type_traits>

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DL = hn::RebindToSigned<DD>;    // int64 lanes beside the binary64 ones
using DUL = hn::RebindToUnsigned<DD>;
using VL = hn::Vec<DL>;
using VUL = hn::Vec<DUL>;

HWY_INLINE VL lset(std::int64_t c) { return hn::Set(DL(), c); }
HWY_INLINE VL lbits(VD v) { return hn::BitCast(DL(), v); }
HWY_INLINE VD from_lbits(VL v) { return hn::BitCast(DD(), v); }

// The halves of a float or int32 vector as binary64 or int64 lanes (every conversion
// exact), H = 0 the lower half, 1 the upper; the scalar target has one lane, half 0.
template <int H>
using HalfTag = std::integral_constant<int, H>;

#if HWY_TARGET == HWY_SCALAR
template <int H>
HWY_INLINE VD half_d(VF v, HalfTag<H>) {
    return hn::PromoteTo(DD(), v);
}
template <int H>
HWY_INLINE VL half_l(VI v, HalfTag<H>) {
    return hn::PromoteTo(DL(), v);
}
// f(HalfTag) -> VD for each half, rounded once to binary32 and joined.
template <class F>
HWY_INLINE VF by_halves(F f) {
    return hn::DemoteTo(DF(), f(HalfTag<0>()));
}
#else
template <int H>
HWY_INLINE VD half_d(VF v, HalfTag<H>) {
    if constexpr (H == 0) {
        return hn::PromoteTo(DD(), hn::LowerHalf(DH(), v));
    } else {
        return hn::PromoteTo(DD(), hn::UpperHalf(DH(), v));
    }
}
template <int H>
HWY_INLINE VL half_l(VI v, HalfTag<H>) {
    const hn::Half<DI> dih;
    if constexpr (H == 0) {
        return hn::PromoteTo(DL(), hn::LowerHalf(dih, v));
    } else {
        return hn::PromoteTo(DL(), hn::UpperHalf(dih, v));
    }
}
template <class F>
HWY_INLINE VF by_halves(F f) {
    const VD lo = f(HalfTag<0>());
    const VD hi = f(HalfTag<1>());
    return hn::Combine(DF(), hn::DemoteTo(DH(), hi), hn::DemoteTo(DH(), lo));
}
#endif

// y, or a NaN where y is within `units` binary64 units of a binary32 midpoint (the low
// 29 bits of a binary64 in binary32's normal range are those rounded away, the
// midpoint 0x10000000): (low + units - 2^28) mod 2^29 < 2·units. A NaN lane of the
// rounded result is finished by the scalar function (NaN arguments are marked anyway).
// Binary32 results below the normal range round at other bits: the kernels mark them.
// Results beyond the largest binary32 are given up too: Highway's scalar target
// converts them to the largest binary32 rather than to infinity.
HWY_INLINE VD unless_near_midpoint(VD y, std::int64_t units) {
    const VL t = hn::And(hn::Add(lbits(y), lset(units - 0x10000000)), lset(0x1fffffff));
    const auto near = hn::Or(hn::RebindMask(DD(), hn::Lt(t, lset(2 * units))),
                             hn::Gt(hn::Abs(y), dset(static_cast<double>(std::numeric_limits<float>::max()))));
    return hn::IfThenElse(near, dset(std::numeric_limits<double>::quiet_NaN()), y);
}

// For an absolute error bound b: y - b and y + b rounded to binary32, lo and hi, with
// f(HalfTag) giving y for each half. Where lo = hi, the exact value, between the two,
// rounds to that value too (rounding is monotonic); elsewhere the lane is finished by
// the scalar function. For |y| <= 1 (no result beyond the binary32 range).
#if HWY_TARGET == HWY_SCALAR
template <class F>
HWY_INLINE void interval_by_halves(F f, double b, VF& lo, VF& hi) {
    const VD y = f(HalfTag<0>());
    lo = hn::DemoteTo(DF(), hn::Sub(y, dset(b)));
    hi = hn::DemoteTo(DF(), hn::Add(y, dset(b)));
}
#else
template <class F>
HWY_INLINE void interval_by_halves(F f, double b, VF& lo, VF& hi) {
    const VD y0 = f(HalfTag<0>());
    const VD y1 = f(HalfTag<1>());
    lo = hn::Combine(DF(), hn::DemoteTo(DH(), hn::Sub(y1, dset(b))), hn::DemoteTo(DH(), hn::Sub(y0, dset(b))));
    hi = hn::Combine(DF(), hn::DemoteTo(DH(), hn::Add(y1, dset(b))), hn::DemoteTo(DH(), hn::Add(y0, dset(b))));
}
#endif

// With AVX-512 some steps below use its instructions directly (Highway 1.0.3 has no
// portable form of them): two-source permutes, the exponent and scale instructions, the
// test of bits under a mask, and the join of two 8-lane masks.
#undef DETMATH_CR_AVX512
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
#define DETMATH_CR_AVX512 1
#else
#define DETMATH_CR_AVX512 0
#endif

// The lanes of a y in binary32's normal range (wherever the lane is not marked rare
// otherwise: a logarithm of a normal binary32, say) within Units binary64 units of a
// binary32 midpoint, as unless_near_midpoint finds them; Units a power of two, so
// that the test is that bits log2(2·Units) to 28 of the sum are zero.
template <std::int64_t Units>
HWY_INLINE hn::Mask<DD> near_midpoint(VD y) {
    static_assert(Units > 0 && (Units & (Units - 1)) == 0 && Units < 0x08000000);
    constexpr std::int64_t kMask = 0x1fffffff & ~(2 * Units - 1);
#if DETMATH_CR_AVX512
    return {_mm512_testn_epi64_mask(hn::Add(lbits(y), lset(Units - 0x10000000)).raw, lset(kMask).raw)};
#else
    return hn::RebindMask(DD(), hn::Eq(hn::And(hn::Add(lbits(y), lset(Units - 0x10000000)), lset(kMask)), hn::Zero(DL())));
#endif
}

// f(h, near) -> y for each half h (HalfTag), with near the lanes of y to give up; y rounded once to binary32 and the halves joined, the lanes given up
// added to rare. With AVX-512 the masks are joined as masks; elsewhere those lanes
// become NaN before the rounding and are found as NaN after it.
#if DETMATH_CR_AVX512
template <class F>
HWY_INLINE VF by_halves_marked(MF& rare, F f) {
    hn::Mask<DD> n0, n1;
    const VD y0 = f(HalfTag<0>(), n0);
    const VD y1 = f(HalfTag<1>(), n1);
    rare = hn::Or(rare, MF{static_cast<__mmask16>(_mm512_kunpackb(n1.raw, n0.raw))});
    return VF{_mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(y0.raw)), _mm512_cvtpd_ps(y1.raw), 1)};
}
#else
template <class F>
HWY_INLINE VF by_halves_marked(MF& rare, F f) {
    const VF r = by_halves([&](auto h) HWY_ATTR {
        hn::Mask<DD> near;
        const VD y = f(h, near);
        return hn::IfThenElse(near, dset(std::numeric_limits<double>::quiet_NaN()), y);
    });
    rare = hn::Or(rare, is_nan(r));
    return r;
}
#endif

// by_halves_marked for halves computed side by side: y0, y1 the lower and upper halves
// (on the scalar target y1 is y0 again and goes unused), n0, n1 their lanes to give up.
#if DETMATH_CR_AVX512
HWY_INLINE VF join_marked(MF& rare, VD y0, hn::Mask<DD> n0, VD y1, hn::Mask<DD> n1) {
    rare = hn::Or(rare, MF{static_cast<__mmask16>(_mm512_kunpackb(n1.raw, n0.raw))});
    return VF{_mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(y0.raw)), _mm512_cvtpd_ps(y1.raw), 1)};
}
#else
HWY_INLINE VF join_marked(MF& rare, VD y0, hn::Mask<DD> n0, VD y1, hn::Mask<DD> n1) {
    const VD nan = dset(std::numeric_limits<double>::quiet_NaN());
#if HWY_TARGET == HWY_SCALAR
    (void)y1;
    (void)n1;
    const VF r = hn::DemoteTo(DF(), hn::IfThenElse(n0, nan, y0));
#else
    const VF r = hn::Combine(DF(), hn::DemoteTo(DH(), hn::IfThenElse(n1, nan, y1)), hn::DemoteTo(DH(), hn::IfThenElse(n0, nan, y0)));
#endif
    rare = hn::Or(rare, is_nan(r));
    return r;
}
#endif

// interval_by_halves for halves computed side by side, f(y0, y1) giving both, with the
// lanes where y - b and y + b round apart added to rare; y - b rounded returned (the
// result wherever it is kept). With AVX-512 each half is compared as it is rounded
// and the masks joined.
#if DETMATH_CR_AVX512
template <class F>
HWY_INLINE VF interval_marked2(MF& rare, double b, F f) {
    VD y0, y1;
    f(y0, y1);
    const __m256 lo0 = _mm512_cvtpd_ps(hn::Sub(y0, dset(b)).raw), hi0 = _mm512_cvtpd_ps(hn::Add(y0, dset(b)).raw);
    const __m256 lo1 = _mm512_cvtpd_ps(hn::Sub(y1, dset(b)).raw), hi1 = _mm512_cvtpd_ps(hn::Add(y1, dset(b)).raw);
    const __mmask16 same = _mm512_kunpackb(_mm256_cmp_ps_mask(lo1, hi1, _CMP_EQ_OQ), _mm256_cmp_ps_mask(lo0, hi0, _CMP_EQ_OQ));
    rare = hn::Or(rare, hn::Not(MF{same}));
    return VF{_mm512_insertf32x8(_mm512_castps256_ps512(lo0), lo1, 1)};
}
#else
template <class F>
HWY_INLINE VF interval_marked2(MF& rare, double b, F f) {
    VD y0, y1;
    f(y0, y1);
#if HWY_TARGET == HWY_SCALAR  // one lane: y1 is y0 again, and goes unused
    const VF lo = hn::DemoteTo(DF(), hn::Sub(y0, dset(b)));
    const VF hi = hn::DemoteTo(DF(), hn::Add(y0, dset(b)));
#else
    const VF lo = hn::Combine(DF(), hn::DemoteTo(DH(), hn::Sub(y1, dset(b))), hn::DemoteTo(DH(), hn::Sub(y0, dset(b))));
    const VF hi = hn::Combine(DF(), hn::DemoteTo(DH(), hn::Add(y1, dset(b))), hn::DemoteTo(DH(), hn::Add(y0, dset(b))));
#endif
    rare = hn::Or(rare, hn::Not(hn::Eq(lo, hi)));
    return lo;
}
#endif

// t[i mod 16] in each lane, t a 16-entry binary64 table aligned to 64 bytes. With
// AVX-512 the table is two registers and the lookup one two-source permute (it reads
// the low four bits of each index), far cheaper than a gather; elsewhere a gather.
#if DETMATH_CR_AVX512
HWY_INLINE VD lookup16(const double* t, VL i) {
    return VD{_mm512_permutex2var_pd(hn::Load(DD(), t).raw, i.raw, hn::Load(DD(), t + 8).raw)};
}
#else
HWY_INLINE VD lookup16(const double* t, VL i) { return hn::GatherIndex(DD(), t, hn::And(i, lset(15))); }
#endif

// t[i mod 16] for the int32 lanes of i, t a 16-entry binary32 table aligned to 32 bytes,
// on AVX2: two 8-lane permutes and a blend by bit 3 of i (gathers cost more there).
#if HWY_TARGET == HWY_AVX2
HWY_INLINE VF lookup16_f(const float* t, VI i) {
    const auto idx = hn::IndicesFromVec(DF(), hn::And(i, hn::Set(DI(), 7)));
    const VF lo = hn::TableLookupLanes(hn::Load(DF(), t), idx);
    const VF hi = hn::TableLookupLanes(hn::Load(DF(), t + 8), idx);
    return hn::IfNegativeThenElse(from_bits(hn::ShiftLeft<28>(i)), hi, lo);
}
#endif

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // per-target include guard
