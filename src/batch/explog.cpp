// Array kernels of the exponentials and logarithms.
//
// my_exp: the scalar reduction, approximation and reconstruction in every lane: k by
// truncation of invln2·x ± 1/2 through int32 lanes, hi, lo and the polynomial c in
// binary32, the last quotient and sum 1 + (hi - (lo - x·c/(2 - c))) in binary64 lanes
// rounded once, and the scaling by 2^k as an addition to the exponent field where the
// result stays normal. NaN, arguments beyond lnhuge or below lntiny and lanes whose
// result would overflow or underflow are finished by the scalar function.
// my_log and log10: the head and tail sums of the scalar logarithm in every lane, the
// table entries gathered by the grid index; zeros, negatives, infinities, NaNs and
// subnormals (whose scalar path normalises twice) are finished by the scalar function.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/explog.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

struct Exp {
    static float scalar(float x) noexcept { return detmath::my_exp(x); }
    static VF eval(VF x, MF& rare) { return v_exp(x, rare); }
};

struct Log {
    static float scalar(float x) noexcept { return detmath::my_log(x); }
    static VF eval(VF x, MF& rare) {
        const LogSums s = v_log_sums(x, rare);
        return hn::Add(s.u1, s.u2);
    }
};

struct Log10 {
    static float scalar(float x) noexcept { return detmath::log10(x); }
    static VF eval(VF x, MF& rare) {
        const LogSums s = v_log_sums(x, rare);
        return hn::Mul(hn::Add(s.u1, s.u2), splat_bits(0x3ede5bd9));  // 1/ln 10
    }
};

void log_array(const float* x, float* out, std::size_t n) { unary<Log>(x, out, n); }
void log10_array(const float* x, float* out, std::size_t n) { unary<Log10>(x, out, n); }
void exp_array(const float* x, float* out, std::size_t n) { unary<Exp>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(my_exp, exp_array)
DETMATH_BATCH_EXPORT_F_F(my_log, log_array)
DETMATH_BATCH_LOOP_F_F(expm1, detmath::expm1)
DETMATH_BATCH_LOOP_F_F(log1p, detmath::log1p)
DETMATH_BATCH_EXPORT_F_F(log10, log10_array)
DETMATH_BATCH_LOOP_F_FF(pow, detmath::pow)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
