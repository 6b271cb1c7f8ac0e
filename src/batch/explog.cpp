// Array kernels of the exponentials and logarithms.
//
// my_exp: the scalar reduction, approximation and reconstruction in every lane: k by
// truncation of invln2·x ± 1/2 through int32 lanes, hi, lo and the polynomial c in
// binary32, the last quotient and sum 1 + (hi - (lo - x·c/(2 - c))) in binary64 lanes
// rounded once, and the scaling by 2^k as an addition to the exponent field where the
// result stays normal. NaN, arguments beyond lnhuge or below lntiny and lanes whose
// result would overflow or underflow are finished by the scalar function. The other
// functions are loops for now.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/explog.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

// r·2^k for a positive normal r by adding k to the exponent field; lanes whose field
// would leave [1, 254] are marked rare.
HWY_INLINE VF scale_normal(VF r, VI k, MF& rare) {
    const DI di;
    const VI field = hn::Add(hn::And(hn::ShiftRight<23>(ibits(r)), hn::Set(di, 0xff)), k);
    const auto ok = hn::And(at_least(field, 1), at_most(field, 254));
    rare = hn::Or(rare, hn::Not(hn::RebindMask(DF(), ok)));
    return from_bits(hn::Add(ibits(r), hn::ShiftLeft<23>(k)));
}

struct Exp {
    static float scalar(float x) noexcept { return detmath::my_exp(x); }
    static VF eval(VF x, MF& rare) {
        const DI di;
        const VF p1 = splat_bits(0x3e2aaaab), p2 = splat_bits(0xbb360b61);
        const VF ln2hi = splat_bits(0x3f317218), ln2lo = splat_bits(0x2f51cf7a);
        const VF lnhuge = splat_bits(0x44330159), lntiny = splat_bits(0xc43bd7c7);
        const VF invln2 = splat_bits(0x3fb8aa3b);
        rare = hn::Or(is_nan(x), hn::Or(hn::Gt(x, lnhuge), hn::Lt(x, lntiny)));
        const VF x0 = hn::IfThenZeroElse(rare, x);  // keeps the int conversion in range
        const VF half = from_bits(hn::Or(ubits(splat(0.5f)), hn::And(ubits(x0), hn::Set(DU(), 0x80000000u))));
        const VI k = hn::ConvertTo(di, hn::Add(hn::Mul(invln2, x0), half));
        const VF kf = hn::ConvertTo(DF(), k);
        const VF hi = hn::Sub(x0, hn::Mul(kf, ln2hi));
        const VF lo = hn::Mul(kf, ln2lo);
        const VF r = hn::Sub(hi, lo);
        const VF z = hn::Mul(r, r);
        const VF c = hn::Sub(r, hn::Mul(hn::Add(hn::Mul(z, p2), p1), z));
        const Wide xc = widen(hn::Mul(r, c)), wc = widen(c), whi = widen(hi), wlo = widen(lo);
        const VD one = hn::Set(DD(), 1.0), two = hn::Set(DD(), 2.0);
        const Wide e{hn::Add(one, hn::Sub(whi.lo, hn::Sub(wlo.lo, hn::Div(xc.lo, hn::Sub(two, wc.lo))))),
                     hn::Add(one, hn::Sub(whi.hi, hn::Sub(wlo.hi, hn::Div(xc.hi, hn::Sub(two, wc.hi)))))};
        return scale_normal(narrow(e), k, rare);
    }
};

void exp_array(const float* x, float* out, std::size_t n) { unary<Exp>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(my_exp, exp_array)
DETMATH_BATCH_LOOP_F_F(my_log, detmath::my_log)
DETMATH_BATCH_LOOP_F_F(expm1, detmath::expm1)
DETMATH_BATCH_LOOP_F_F(log1p, detmath::log1p)
DETMATH_BATCH_LOOP_F_F(log10, detmath::log10)
DETMATH_BATCH_LOOP_F_FF(pow, detmath::pow)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
