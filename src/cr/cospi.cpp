// SPDX-License-Identifier: MIT
// cos(πx), correctly rounded.
//
// From 2^24 on every binary32 is an even integer and cos(πx) = 1; from 2^23 an integer,
// ±1 by its last bit. Below, as for sin(πx): k = nearest integer to 32x, r = (x - k/32)·π
// (exact difference, one rounding), and cos(πx) = sin((k + 16)π/32 + r) by the table and
// polynomials of sin. x = n + 1/2 gives +0.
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

float cospi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4b000000) [[unlikely]] {  // |x| >= 2^23, infinite or NaN
        if (ax >= 0x7f800000) return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
        if (ax >= 0x4b800000) return 1.0f;        // even integer
        return (ix & 1) ? -1.0f : 1.0f;           // the last bit is the parity
    }
    const double xd = static_cast<double>(x);
    const double k = round_to_int(xd * 32.0);
    const double d = xd - k * 0x1p-5;
    const auto n = static_cast<unsigned>(static_cast<std::int64_t>(k));
    if (d == 0.0 && (n & 31) == 16) return 0.0f;  // n + 1/2: +0
    const double y = sin_table_kernel(n + 16, d * (two_pi * 0.5));
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
