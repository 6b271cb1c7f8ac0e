// SPDX-License-Identifier: MIT
// The inverse hyperbolic sine, correctly rounded.
//
// For a = |x| < 1/2: asinh a = ln(1 + w) with w = a + a²/(1 + √(1 + a²)), which keeps
// the relative accuracy near 0 where a + √(1 + a²) - 1 would cancel: a² is exact, the
// sum under the root, the root, the denominator and the quotient round once each, so the
// quotient (below a/4) is within 2^-51.5 and w within 2^-52.5 relative; ln(1 + w) by the
// logarithms' reduction (arc_hyperbolic.hpp: the reduction's 2^-53, the polynomial's
// 2^-55.4, two roundings of the sums) keeps it below 2^-50.5 in all. From 1/2 on,
// asinh a = ln(a + √(a² + 1)) directly: the argument (in [1.6, 2^129]) is within 2^-52
// relative, so with the reduction's 2^-53 and the table's 2^-54.5 the logarithm's
// absolute error is below 2^-51.2, at most 2^-50.2 of the result (>= 0.48), and the sums'
// roundings leave it below 2^-50. The sign of x is put back exactly; the rounding is
// correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include <cmath>

#include "cr/arc_hyperbolic.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Keyed by |x|, the results of |x| (asinh is odd). For
// these large a the result is ln(2a) up to 1/(4a²), and 2a is an argument where ln's
// binary64 value is equally close to a midpoint (ln's own list, src/cr/log.cpp).
constexpr HardCase hard_list[] = {
    {0x4bdd65a5, 0x418f034b},  // 29018954
    {0x4ce04ebe, 0x419a352c},  // 117601776
    {0x655890d3, 0x4254d1f9},  // 6.39189185e+22
    {0x6eb1a8ec, 0x42845a89},  // 2.74915304e+28
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float asinh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x7f800000) [[unlikely]] return x + x;  // ±inf, NaN
    const double a = static_cast<double>(detail::f32(ax));
    const double a2 = a * a;
    double y;
    if (ax < 0x3f000000) {  // |x| < 1/2; ±0 and the subnormals too
        y = log1p_wide(a + a2 / (1.0 + std::sqrt(1.0 + a2)));
    } else {
        y = log_wide(a + std::sqrt(a2 + 1.0));
    }
    const float f = near_midpoint(y) ? round_or_listed(y, ax, hard) : static_cast<float>(y);
    return detail::f32(detail::bits(f) | (ix & 0x80000000));
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
