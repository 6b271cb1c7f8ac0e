// SPDX-License-Identifier: MIT
// Vector kernels of the correctly rounded sine and cosine (cr-inl.h says how a lane is
// either proved correctly rounded or finished by the scalar function).
//
// sin x and cos x = sin(x + π/2) for 0 < |x| < 2^10, the scalar functions' first
// evaluation (src/cr/kernels.hpp, sin_cos_fast) in binary64 lanes: z = x·32/π rounded
// once, k the nearest integer to z (the low bits of z + 1.5·2^52), t = z - k exact,
// |t| <= 1/2; S and C the sine and cosine of (k + q)π/32 (q = 0 for sin, 16 for cos) by
// two gathers from the 64-entry table; sin = (S + S·(cos - 1)) + C·sin of tπ/32 with the
// polynomials in t of degree 4 (absolute error 2^-40.2) and 5 (2^-48.6). z is off by at
// most 2^-39 (half its unit, and |x|·2^-50 from the rounded constant), 2^-42.4 in the
// angle; with the table's 2^-54 per entry and the roundings (2^-53 for each of the last
// two sums, far less for the others) y is within an absolute 2^-39.9 of the exact value.
// A lane whose y ± 2^-39 round to the same binary32 value has that value as its
// correctly rounded result; every other lane, and ±0, |x| >= 2^10, infinities and NaN,
// is finished by the scalar function (exact reduction, accurate path).
#include "mathimpl.hpp"

#include "batch/cr_kernels.hpp"
#include "batch/kernels.hpp"
#include "cr/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/cr_circular.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/cr-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace crd = detmath::cr_detail;

// sin(x + quarter·π/32) for |x| < 2^10, within an absolute 2^-39.9 (above).
HWY_INLINE VD sin_cos_fast(VD xd, std::int64_t quarter) {
    const VD shift = dset(0x1.8p52);
    const VD a1 = dset(detmath::detail::f64(0x3fb921fb54442431));
    const VD a3 = dset(detmath::detail::f64(0xbf24abbce3f71459));
    const VD a5 = dset(detmath::detail::f64(0x3e7466337b18298b));
    const VD b2 = dset(detmath::detail::f64(0xbf73bd3cc75963b0));
    const VD b4 = dset(detmath::detail::f64(0x3ed03ba5aa138f7d));
    const VD z = hn::Mul(xd, dset(crd::inv_pi_32));
    const VD kd = hn::Add(z, shift);
    const VD t = hn::Sub(z, hn::Sub(kd, shift));
    const VL j = hn::Add(lbits(kd), lset(quarter));  // k + quarter in the low bits
    const VD S = hn::GatherIndex(DD(), crd::sin_table, hn::And(j, lset(63)));
    const VD C = hn::GatherIndex(DD(), crd::sin_table, hn::And(hn::Add(j, lset(16)), lset(63)));
    const VD t2 = hn::Mul(t, t);
    const VD ct = hn::Mul(C, t);
    const VD sw = hn::MulAdd(hn::Mul(S, t2), hn::MulAdd(b4, t2, b2), S);  // S + S·(cos - 1)
    const VD v = hn::MulAdd(ct, a1, hn::Mul(hn::Mul(ct, t2), hn::MulAdd(a5, t2, a3)));
    return hn::Add(sw, v);
}

template <float (*Scalar)(float) noexcept, std::int64_t Quarter>
struct CrSinCos {
    static float scalar(float x) noexcept { return Scalar(x); }
    HWY_INLINE static VF eval(VF x, MF& rare) {
        // 0 < |x| < 2^10: (|x| bits) - 1 below 0x447fffff, as unsigned; as signed, the
        // magnitude bits of x other than 0 and below 2^10.
        const VI ax = hn::And(ibits(x), hn::Set(DI(), 0x7fffffff));
        rare = hn::Not(as_float_mask(hn::And(at_least(ax, 1), at_most(ax, 0x447fffff))));
        VF lo, hi;
        interval_by_halves([&](auto h) HWY_ATTR { return sin_cos_fast(half_d(x, h), Quarter); }, crd::sin_fast_bound,
                           lo, hi);
        rare = hn::Or(rare, hn::Not(hn::Eq(lo, hi)));
        return lo;
    }
};
using CrSin = CrSinCos<detmath::cr::sin, 0>;
using CrCos = CrSinCos<detmath::cr::cos, 16>;

void cr_sin_array(const float* x, float* out, std::size_t n) { unary<CrSin>(x, out, n); }
void cr_cos_array(const float* x, float* out, std::size_t n) { unary<CrCos>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(cr_sin, cr_sin_array)
DETMATH_BATCH_EXPORT_F_F(cr_cos, cr_cos_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
