// SPDX-License-Identifier: MIT
// asin x, correctly rounded.
//
// asin x = atan(x/√(1 - x²)) with 1 - x² = (1 - x)(1 + x): both factors are exact in
// binary64 and the product, the square root (an IEEE operation, correctly rounded) and
// the quotient round once each, so w = |x|/√(1 - x²) is within a relative 2^-51.5.
// atan's relative sensitivity w/((1 + w²)·atan w) is at most 1, and the arc tangent
// (atan_nonnegative in kernels.hpp) adds about 2^-52: relative error of the binary64
// result below about 2^-51. ±1 give ±π/2, |x| > 1 NaN.
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/cr_check.cpp (all 2^32 arguments against MPFR) found none.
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
    const double a = static_cast<double>(detail::f32(ax));
    const double w = a / std::sqrt((1.0 - a) * (1.0 + a));
    const double v = atan_nonnegative(w);
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
