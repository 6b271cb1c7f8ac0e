// SPDX-License-Identifier: MIT
// sqrt(x^2 + y^2), correctly rounded, without overflow or underflow on the way.
//
// Method: the squares of binary32 values are exact in binary64 (48-bit significands,
// exponents from -298 to 256), so s = x^2 + y^2 rounds once and r = sqrt(s) once more
// (the hardware's correctly rounded root): r is within 1.5·2^-53 of the exact root
// relative, and rounding it to binary32 is correct unless the exact root lies that
// close to a midpoint. There the result is decided exactly instead of by a list: for
// the midpoint M of the two binary32 values around r, M^2 is exact (25 significant bits
// squared), x^2 + y^2 = s + e exactly (e the error of the sum, by Fast2Sum with the
// larger square first), and M^2 - s is exact (Sterbenz) or far larger than e, so the
// sign of (x^2 + y^2) - M^2 = e - (M^2 - s) is that of the exact comparison. The same
// decision rounds the subnormal results and those at the overflow threshold. Exact
// midpoints occur (hypot(x, y) = M for Pythagorean triples with a 25-bit hypotenuse)
// and round to even.
#include "core/mathimpl.hpp"

#include <cmath>

#include "core/nan.hpp"
#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The correctly rounded root of a finite s >= 0. An infinite or NaN s (an infinite or NaN
// argument) is passed through unrooted: round_exactly answers those from the arguments,
// and a build that keeps errno (no -fno-math-errno) would otherwise reach the host's
// sqrt behind the instruction for a NaN.
inline double root(double s) noexcept {
    if (!(s <= detail::f64(0x7fefffffffffffff))) [[unlikely]] return s;
#if defined(__GNUC__)
    return __builtin_sqrt(s);  // s finite and >= 0: the instruction, no errno path taken
#else
    return std::sqrt(s);
#endif
}

constexpr double flt_max = detail::f64(0x47efffffe0000000);   // the largest binary32
constexpr double two_128 = detail::f64(0x47f0000000000000);   // 2^128, where binary32 overflows
constexpr double min_normal = detail::f64(0x3810000000000000);  // 2^-126

// The binary32 value of a float pattern below 0x7f800000, or 2^128 for 0x7f800000.
inline double value_of(std::uint32_t b) noexcept {
    return b == 0x7f800000 ? two_128 : static_cast<double>(detail::f32(b));
}

// The correctly rounded root of x2 + y2 (exact squares) near r = sqrt(s), s = x2 + y2
// rounded, decided against the midpoint of the binary32 values lo <= r < hi; and the
// infinite and NaN arguments, for which s is infinite or NaN.
float round_exactly(float x, float y, double x2, double y2, double s, double r) noexcept {
    if (!(s <= detail::f64(0x7fefffffffffffff))) [[unlikely]] {  // an infinite or NaN argument
        if ((detail::bits(x) & 0x7fffffff) == 0x7f800000 || (detail::bits(y) & 0x7fffffff) == 0x7f800000)
            return detail::f32(0x7f800000);  // ±inf, even with a NaN
        return detail::nan_sum(x, y);        // NaN
    }
    if (r >= two_128) return detail::f32(0x7f800000);  // beyond every midpoint
    std::uint32_t lo = r > flt_max ? 0x7f7fffff : detail::bits(static_cast<float>(r));
    if (value_of(lo) > r) --lo;
    const double M = 0.5 * (value_of(lo) + value_of(lo + 1));  // exact: 25 bits
    const double a = x2 < y2 ? y2 : x2, b = x2 < y2 ? x2 : y2;
    const double e = b - (s - a);                              // a + b = s + e exactly
    const double D = M * M - s;
    if (e > D) return detail::f32(lo + 1);    // x^2 + y^2 > M^2
    if (e < D) return detail::f32(lo);
    return detail::f32(lo + (lo & 1));       // the exact midpoint: to even
}

}  // namespace

float hypot(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    const double xd = static_cast<double>(x), yd = static_cast<double>(y);
    const double x2 = xd * xd, y2 = yd * yd;  // exact
    const double s = x2 + y2;                 // finite unless an argument is infinite or NaN
    const double r = root(s);
    // One unsigned comparison keeps r in the normal binary32 range (NaN and inf are above).
    const bool outside = detail::bits(r) - detail::bits(min_normal) > detail::bits(flt_max) - detail::bits(min_normal);
    if (near_midpoint(r) | outside) [[unlikely]]
        return round_exactly(x, y, x2, y2, s, r);
    return static_cast<float>(r);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
