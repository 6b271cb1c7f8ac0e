// SPDX-License-Identifier: MIT
// acos x, correctly rounded.
//
// For |x| <= 1/2, acos x = π/2 - asin x with asin_poly (kernels.hpp); the result is at
// least π/3 and asin x at most π/6, so the difference keeps the accuracy. Beyond,
// acos|x| = 2·asin r with r = √((1 - |x|)/2) in [0, 1/2] (1 - |x| and the halving exact,
// the square root rounding once), which keeps its relative accuracy next to 1 where
// π/2 - asin x would cancel, and acos x = π - 2·asin r for x < -1/2 (the result at
// least 2π/3). No division. Relative error of the binary64 result below about 2^-51.
// acos(1) = +0, acos(0) = π/2, acos(-1) = π, |x| > 1 NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Both are π/2 - asin x for tiny x, whose exact value
// lies that close to a midpoint.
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
    const bool negative = ix >> 31;
    double y;
    if (a <= 0.5) {
        const double p = asin_poly(a);
        y = negative ? pi_2 + p : pi_2 - p;
    } else {
        const double p = 2.0 * asin_poly(std::sqrt(0.5 * (1.0 - a)));
        y = negative ? (2.0 * pi_2) - p : p;
    }
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
