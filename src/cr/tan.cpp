// SPDX-License-Identifier: MIT
// tan x, correctly rounded.
//
// Reduction as for sin and cos: x = jπ/32 + r (reduce_angle in kernels.hpp, exact for
// large x). Then tan x = sin(jπ/32 + r)/cos(jπ/32 + r), numerator and denominator from
// the same table entries and polynomials (S·cos r + C·sin r and C·cos r - S·sin r), each
// within about 2^-52; next to the poles C = 0 and the denominator is -S·sin r, accurate
// relative to its own size. One division: relative error of the binary64 result below
// about 2·2^-52 + 2^-53 = 2^-50.7. Measured against MPFR over all 2^32 arguments: at
// most 2^-50.75 relative (x = 3.0964735e35) and 4.42 binary64 units (x = 8435869, next to
// a pole), well inside the 2^8 units the rounding test allows
// (docs/proofs/2027-01-02-nanaudit.md).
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

float tan(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x7f800000) [[unlikely]] return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
    if (ax == 0) return x;                            // ±0
    const Angle a = reduce_angle(x);
    const SinCos p = sin_cos_parts(a.j, a.r);
    const double num = p.S + (p.S * p.w + p.C * p.sr);
    const double den = p.C + (p.C * p.w - p.S * p.sr);
    const double y = num / den;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
