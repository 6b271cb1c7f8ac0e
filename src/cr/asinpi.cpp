// SPDX-License-Identifier: MIT
// asin(x)/π, correctly rounded.
//
// As asin: for |x| <= 1/2 the polynomial asin_poly (kernels.hpp) of |x| itself, beyond,
// asin|x| = π/2 - 2·asin r with r = √((1 - |x|)/2) in [0, 1/2] (1 - |x| and the halving
// exact, the square root rounding once); divided by π as a product with 1/π, so that
// beyond 1/2 the result is 1/2 - 2·asin(r)·(1/π), at least 1/6 against a subtrahend of at
// most 1/3. Relative error of the binary64 result below about 2^-51. ±1 give ±1/2, ±0
// ±0, |x| > 1 NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3929f13b, 0x38586094},  // 0.000162069613
    {0xb929f13b, 0xb8586094},  // -0.000162069613
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float asinpi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x3f800000) [[unlikely]] {  // |x| >= 1 or NaN
        if (ax == 0x3f800000) return detail::f32((ix & 0x80000000) | 0x3f000000);  // ±1/2
        return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; |x| > 1: invalid
    }
    if (ax == 0) return x;  // ±0
    const double xd = static_cast<double>(x);
    const double a = std::fabs(xd);
    const double v = a <= 0.5 ? asin_poly(a) * inv_pi_hi
                              : 0.5 - (2.0 * asin_poly(std::sqrt(0.5 * (1.0 - a)))) * inv_pi_hi;
    const double y = std::copysign(v, xd);
    // Near a midpoint, or |x| < 2^-124 where the result may be subnormal.
    if (near_midpoint(y) | (ax < 0x01800000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
