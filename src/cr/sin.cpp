// SPDX-License-Identifier: MIT
// sin x, correctly rounded.
//
// Reduction: x = jπ/32 + r (j mod 64, |r| <= π/64), below 2^10 by a two-part π/32 and
// beyond exactly, from the bits of 1/(2π) in integer arithmetic (reduce_angle in
// kernels.hpp), so that large arguments keep their full accuracy. Reconstruction:
// sin x = sin(jπ/32 + r) = S·cos r + C·sin r from the table of sin(jπ/32) and the
// polynomials of cos r - 1 and sin r. Relative error of the binary64 result below about
// 2^-51 (the reduced r to 2^-52, the table to 2^-54, the sum of the two products).
#include "mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x46199998, 0xbeb1fa5d},  // 9830.39844
    {0xc6199998, 0x3eb1fa5d},  // -9830.39844
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float sin(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x7f800000) [[unlikely]] return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
    if (ax == 0) return x;  // ±0
    const Angle a = reduce_angle(x);
    const double y = sin_table_kernel(a.j, a.r);
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
