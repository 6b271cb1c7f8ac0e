// SPDX-License-Identifier: MIT
// The inverse hyperbolic cosine, correctly rounded.
//
// For 1 <= x < 2: acosh x = ln(1 + w) with w = d + √(d·(d + 2)), d = x - 1: d and d + 2
// are exact, the product, the root and the sum (of two positive terms) round once each,
// so w is within 2^-52 relative; ln(1 + w) by the logarithms' reduction
// (arc_hyperbolic.hpp: the reduction's 2^-53, the polynomial's 2^-55.4, two roundings of
// the sums) keeps it below 2^-50.5 in all. This keeps the relative accuracy near 1,
// where acosh x ≈ √(2d) is small and ln(x + √(x² - 1)) would lose it. From 2 on,
// acosh x = ln(x + √(x² - 1)) directly: x² is exact, the difference, the root and the
// sum round once each (argument within 2^-52, in [3.7, 2^129]), so the logarithm's
// absolute error is below 2^-51.2, at most 2^-51.6 of the result (>= 1.3), and below
// 2^-51 with the sums' roundings. acosh 1 = +0, +inf itself, NaN below 1; the rounding
// is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include <cmath>

#include "cr/arc_hyperbolic.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. For these large x the result is ln(2x) up to
// 1/(4x²), and 2x is an argument where ln's binary64 value is equally close to a midpoint
// (ln's own list, src/cr/log.cpp).
constexpr HardCase hard_list[] = {
    {0x4ce04ebe, 0x419a352c},  // 117601776
    {0x655890d3, 0x4254d1f9},  // 6.39189185e+22
    {0x6eb1a8ec, 0x42845a89},  // 2.74915304e+28
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float acosh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    if (ix - 0x3f800000 >= 0x7f800000 - 0x3f800000) [[unlikely]] {  // x < 1, -0, +inf, NaN
        if (ix == 0x7f800000) return x;
        return x != x ? x + x : detail::domain_nan;  // NaN; x < 1 and -inf: invalid
    }
    const double xd = static_cast<double>(x);
    double y;
    if (ix < 0x40000000) {  // x < 2
        const double d = xd - 1.0;
        y = log1p_wide(d + std::sqrt(d * (d + 2.0)));
    } else {
        y = log_wide(xd + std::sqrt(xd * xd - 1.0));
    }
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
