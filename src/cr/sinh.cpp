// SPDX-License-Identifier: MIT
// The hyperbolic sine, correctly rounded.
//
// |x| < 1/2: sinh x = x + x^3·P(x^2), P of degree 4 (src/cr/sinh.sollya, relative error
// 2^-55.2); the sum rounds last, so the binary64 result is within 2^-52.6 relative.
// Otherwise sinh|x| = (e^|x| - e^-|x|)/2 with both exponentials from one reduction and
// one polynomial, as in cosh (src/cr/hyperbolic.hpp): D + (D·E + S·O). The difference
// loses at most a factor coth(1/2) < 2.2 of the terms' relative error: below 2^-51. The sign of x
// is put back exactly; the rounding is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/hyperbolic.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Keyed by |x|, the results of |x| (sinh is odd).
constexpr HardCase hard_list[] = {
    {0x3a1285ff, 0x3a1285ff},  // 0.000558942498
};
constexpr std::span<const HardCase> hard{hard_list};

// The midpoint between the largest binary32 value and 2^128: from it on, infinite.
constexpr double overflow_at = detail::f64(0x47effffff0000000);

inline double sinh_poly(double x) noexcept {
    constexpr double c3 = detail::f64(0x3fc55555555555ee);
    constexpr double c5 = detail::f64(0x3f811111110efce5);
    constexpr double c7 = detail::f64(0x3f2a01a023694dad);
    constexpr double c9 = detail::f64(0x3ec71dd11704ff24);
    constexpr double c11 = detail::f64(0x3e5b077b60b80992);
    const double x2 = x * x, x4 = x2 * x2;
    return x + (x * x2) * ((c3 + x2 * c5) + x4 * (c7 + x2 * (c9 + x2 * c11)));
}

}  // namespace

float sinh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x42b40000) [[unlikely]] {  // |x| >= 90, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return x * 0x1p127f;  // overflow with the sign of x; ±inf for ±inf
    }
    const double xd = static_cast<double>(detail::f32(ax));
    double y;
    if (ax < 0x3f000000) {  // |x| < 1/2; ±0 and the subnormals too
        y = sinh_poly(xd);
    } else {
        const ExpPair e = exp_pair(xd);
        y = 0.5 * (e.D + (e.D * e.E + e.S * e.O));
        if (y >= overflow_at) [[unlikely]]
            return x * 0x1p127f;
    }
    const float f = near_midpoint(y) ? round_or_listed(y, ax, hard) : static_cast<float>(y);
    return detail::f32(detail::bits(f) | (ix & 0x80000000));
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
