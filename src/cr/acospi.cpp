// SPDX-License-Identifier: MIT
// acos(x)/π, correctly rounded.
//
// As acos, divided by π as a product with 1/π: for |x| <= 1/2, 1/2 ∓ asin(|x|)·(1/π) with
// asin_poly (kernels.hpp), the result at least 1/3 against at most 1/6; beyond,
// acos|x| = 2·asin r with r = √((1 - |x|)/2) in [0, 1/2] (1 - |x| and the halving exact,
// the square root rounding once), which keeps its relative accuracy next to 1, and
// 1 - 2·asin(r)·(1/π) for x < -1/2 (the result at least 2/3). Relative error of the
// binary64 result below about 2^-51. acospi(1) = +0, acospi(0) = 1/2, acospi(-1) = 1,
// |x| > 1 NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

}  // namespace

float acospi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax > 0x3f800000) [[unlikely]] return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; |x| > 1: invalid
    if (ax == 0) return 0.5f;
    const double a = static_cast<double>(detail::f32(ax));
    const bool negative = ix >> 31;
    double y;
    if (a <= 0.5) {
        const double p = asin_poly(a) * inv_pi_hi;
        y = negative ? 0.5 + p : 0.5 - p;
    } else {
        const double p = (2.0 * asin_poly(std::sqrt(0.5 * (1.0 - a)))) * inv_pi_hi;
        y = negative ? 1.0 - p : p;
    }
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
