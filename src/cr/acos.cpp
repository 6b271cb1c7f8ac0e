// SPDX-License-Identifier: MIT
// acos x, correctly rounded.
//
// acos x = atan(√(1 - x²)/x) for x > 0 and π - atan(√(1 - x²)/|x|) for x < 0, with
// 1 - x² = (1 - x)(1 + x) (both factors exact in binary64; the product, the square root,
// an IEEE operation, and the quotient rounding once each). Next to 1 the result is the
// arc tangent of a small quotient, so it keeps its relative accuracy where π/2 - asin x
// would cancel. The arc tangent is atan_nonnegative in kernels.hpp. Relative error of
// the binary64 result below about 2^-51. acos(1) = +0, acos(0) = π/2, acos(-1) = π,
// |x| > 1 NaN.
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x328885a3, 0x3fc90fdb},  // 1.58932547e-08
    {0x39826222, 0x3fc907b5},  // 0.000248686469
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float acos(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax > 0x3f800000) [[unlikely]] return ax > 0x7f800000 ? (x - x) / (x - x) : detail::domain_nan;  // NaN; |x| > 1: invalid
    if (ax == 0) return detail::f32(0x3fc90fdb);                 // π/2
    const double a = static_cast<double>(detail::f32(ax));
    const double v = atan_nonnegative(std::sqrt((1.0 - a) * (1.0 + a)) / a);
    const double y = (ix >> 31) ? (2.0 * pi_2) - v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
