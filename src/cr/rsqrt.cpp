// SPDX-License-Identifier: MIT
// 1/√x, correctly rounded.
//
// A first value y0 = 1/√x in binary32 (the IEEE square root and division, each rounded
// once: y0 = (1 + e0)/√x with |e0| < 2^-23), then one Newton step in binary64:
// h = x·y0^2 (y0^2 exact, 48 bits; the product rounded once, relative 2^-53), d = 1 - h
// exact (h is within 2^-21 of 1), y = y0 + y0·(d/2). With y0 = (1 + e0)/√x, y is
// (1 - 3·e0^2/2 + O(e0^3))/√x plus the rounding of h (half of it) and of the last sum:
// relative error below 2^-45.4, less than 2^9 binary64 units. Where y lies within 2^10
// units of a binary32 midpoint m (one argument in 2^18), the rounding is decided
// exactly: 1/√x > m exactly when x·m^2 < 1, with m^2 exact (25 significant bits
// squared) and x·m^2 as a head and a tail by Dekker's product (exact: both operands are
// far from binary64's range ends). No argument is exactly on a midpoint: 1/√x = m would
// make x = 1/m^2 a binary32 value, which for a 25-bit m holds only at powers of two,
// never midpoints. The exact results, x = 4^k, come out exactly: y0 is exact, d = 0.
// Subnormal x need nothing apart (their square roots are normal), and every result is a
// normal binary32 value (from 2^-64 to 2^74.5).
// rsqrt(±0) = ±inf, rsqrt(+inf) = +0, a negative x NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cmath>

#include "cr/double_double.hpp"
#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// y near the midpoint m: the binary32 neighbour of m on the side where 1/√x lies.
[[gnu::noinline]] float rsqrt_decide(double xd, double y) noexcept {
    // y is within 2^10 units of m, whose low 29 bits are 2^28: the bits above agree.
    const double m = detail::f64((detail::bits(y) & ~std::uint64_t{0x1fffffff}) | 0x10000000);
    const DD p = two_prod(xd, m * m);
    // p.hi is near 1, so p.hi - 1 is exact, and |p.lo| is at most half a unit of p.hi,
    // below any nonzero |p.hi - 1|: the sum has the sign of x·m^2 - 1.
    const bool above = (p.hi - 1.0) + p.lo < 0.0;  // 1/√x > m
    const std::uint64_t below_m = detail::bits(m) & ~std::uint64_t{0x1fffffff};
    const float lo = static_cast<float>(detail::f64(below_m));  // exact: 24 bits
    return above ? detail::f32(detail::bits(lo) + 1) : lo;
}

}  // namespace

float rsqrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    if (ix - 1 >= 0x7f7fffff) [[unlikely]] {  // ±0, negative, +inf or NaN
        if ((ix << 1) == 0) return detail::f32(ix | 0x7f800000);  // ±0: ±inf
        if (ix == 0x7f800000) return 0.0f;
        return (ix & 0x7fffffff) > 0x7f800000 ? x + x : detail::domain_nan;  // NaN; x < 0: invalid
    }
    const double xd = static_cast<double>(x);
    const double y0 = static_cast<double>(1.0f / std::sqrt(x));
    const double d = 1.0 - xd * (y0 * y0);
    const double y = y0 + y0 * (0.5 * d);
    if (near_midpoint(y, 0x400)) [[unlikely]] return rsqrt_decide(xd, y);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
