// SPDX-License-Identifier: MIT
// asin x, correctly rounded.
//
// For |x| <= 1/2 the polynomial asin_poly (kernels.hpp) of |x| itself; beyond,
// asin|x| = π/2 - 2·asin r with r = √((1 - |x|)/2) in [0, 1/2]: 1 - |x| and the halving
// are exact, the square root (an IEEE operation) rounds once, and the subtraction loses
// at most a factor 2 (2·asin r <= π/3 where the result is >= π/6). No division. Relative
// error of the binary64 result below about 2^-51. ±1 give ±π/2, |x| > 1 NaN.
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

float asin(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x3f800000) [[unlikely]] {  // |x| >= 1 or NaN
        if (ax == 0x3f800000) return detail::f32((ix & 0x80000000) | 0x3fc90fdb);  // ±π/2
        return ax > 0x7f800000 ? (x - x) / (x - x) : detail::domain_nan;  // NaN; |x| > 1: invalid
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const double a = std::fabs(xd);
    const double v = a <= 0.5 ? asin_poly(a) : pi_2 - 2.0 * asin_poly(std::sqrt(0.5 * (1.0 - a)));
    const double y = std::copysign(v, xd);  // a mask operation, no branch on the sign
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
