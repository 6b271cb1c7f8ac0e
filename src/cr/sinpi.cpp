// SPDX-License-Identifier: MIT
// sin(πx), correctly rounded.
//
// From 2^23 on every binary32 is an integer and sin(πx) = ±0. Below, k = nearest integer
// to 32x and r = (x - k/32)·π: the difference is exact, the product rounds once, so
// |r| <= π/64 carries a relative error of 2^-53 and no reduction error. Then sin(πx) =
// sin(kπ/32 + r) by the table and polynomials of sin. Integral x give ±0 (the sign of x),
// x = k/32 the table entry.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

}  // namespace

float sinpi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4b000000) [[unlikely]] {  // |x| >= 2^23, infinite or NaN
        if (ax >= 0x7f800000) return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
        return detail::f32(ix & 0x80000000);  // integral: ±0
    }
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * 32.0);
    const double d = xd - k * 0x1p-5;
    const auto n = static_cast<unsigned>(static_cast<std::int64_t>(k));
    if (d == 0.0 && (n & 31) == 0) return detail::f32(ix & 0x80000000);  // integral: ±0
    const double y = sin_table_kernel(n, d * (two_pi * 0.5));
    // Near a midpoint, or |x| < 2^-124 where the result may be subnormal.
    if (near_midpoint(y) | (ax < 0x01800000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
