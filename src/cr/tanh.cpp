// SPDX-License-Identifier: MIT
// The hyperbolic tangent, correctly rounded.
//
// |x| < 1/4: tanh x = x + x^3·P(x^2), P of degree 6 (src/cr/tanh.sollya, relative error
// 2^-57.5); the sum rounds last, so the binary64 result is within 2^-52.8 relative.
// 1/4 <= |x| < 10: tanh|x| = E/(E + 2) with E = e^(2|x|) - 1 from the exponentials'
// reduction (k = nearest integer to 2|x|·128/ln2, r = 2|x| - k·ln2/128) as
// E = (s - 1) + s·q, s = 2^(k/128), q = e^r - 1: s - 1 is exact and E >= 0.64, so the
// table's and the polynomial's errors stay relative (E within 2^-51.5); the quotient
// adds two roundings: below 2^-50.9 in all. One division: no series of that accuracy is
// as short. From 10 on, tanh x rounds to ±1. The sign of x is put back exactly; the
// rounding is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

inline double tanh_poly(double x) noexcept {
    constexpr double c3 = detail::f64(0xbfd55555555554e7);
    constexpr double c5 = detail::f64(0x3fc11111110fb804);
    constexpr double c7 = detail::f64(0xbfaba1ba18c6a701);
    constexpr double c9 = detail::f64(0x3f9664f3186b4564);
    constexpr double c11 = detail::f64(0xbf8226802d0eaa35);
    constexpr double c13 = detail::f64(0x3f6d4fba1460d262);
    constexpr double c15 = detail::f64(0xbf558d8a9e626208);
    const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
    return x + (x * x2) * (((c3 + x2 * c5) + x4 * (c7 + x2 * c9)) + x8 * ((c11 + x2 * c13) + x4 * c15));
}

}  // namespace

float tanh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x41200000) [[unlikely]] {  // |x| >= 10, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return detail::f32(0x3f800000 | (ix & 0x80000000));  // ±1
    }
    const double xd = static_cast<double>(detail::f32(ax));
    double y;
    if (ax < 0x3e800000) {  // |x| < 1/4; ±0 and the subnormals too
        y = tanh_poly(xd);
    } else {
        const double t = xd + xd;
        const double k = round_to_int(t * inv_ln2_128);
        const double r = (t - k * ln2_128_hi) - k * ln2_128_lo;
        const double s = exp2_128(k);
        const double E = (s - 1.0) + s * expm1_poly(r);
        y = E / (E + 2.0);
    }
    const float f = near_midpoint(y) ? round_or_listed(y, ax, hard) : static_cast<float>(y);
    return detail::f32(detail::bits(f) | (ix & 0x80000000));
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
