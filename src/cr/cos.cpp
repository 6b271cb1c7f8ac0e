// SPDX-License-Identifier: MIT
// cos x, correctly rounded.
//
// First, fast, for 0 < |x| < 2^10: x·32/π rounded once, the table and two short
// polynomials (sin_cos_fast in kernels.hpp), within an absolute 2^-39.9; where y - 2^-39
// and y + 2^-39 round to the same binary32 value, that is the correctly rounded result.
// Otherwise the accurate path: for one argument in about 3000 from 2^-5 to 2^10, more
// often below (the absolute bound is then wide beside the result's unit), and from 2^10
// on:
// Reduction: x = jπ/32 + r (j mod 64, |r| <= π/64), below 2^10 by a two-part π/32 and
// beyond exactly, from the bits of 1/(2π) in integer arithmetic (reduce_angle in
// kernels.hpp), so that large arguments keep their full accuracy. Reconstruction:
// cos x = sin((j + 16)π/32 + r) = S·cos r + C·sin r from the table of sin(jπ/32) and the
// polynomials of cos r - 1 and sin r. Relative error of the binary64 result below about
// 2^-51 (the reduced r to 2^-52, the table to 2^-54, the sum of the two products).
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x5922aa80, 0x3f08aebf},  // 2.86165081e+15
    {0x5f18b878, 0x3f7f14bb},  // 1.10046776e+19
    {0x6115cb11, 0x3f78142f},  // 1.72699834e+20
    {0xd922aa80, 0x3f08aebf},  // -2.86165081e+15
    {0xdf18b878, 0x3f7f14bb},  // -1.10046776e+19
    {0xe115cb11, 0x3f78142f},  // -1.72699834e+20
};
constexpr std::span<const HardCase> hard{hard_list};

// The accurate path.
[[gnu::noinline]] float cos_accurate(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x7f800000) [[unlikely]] return ax > 0x7f800000 ? x - x : detail::domain_nan;  // NaN; ±inf: invalid
    const Angle a = reduce_angle(x);
    const double y = sin_table_kernel(a.j + 16, a.r);
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float cos(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if ((detail::bits(x) & 0x7fffffff) - 1 < 0x447fffff) [[likely]] {  // 0 < |x| < 2^10
        const double y = sin_cos_fast(static_cast<double>(x), 16);
        const float lo = static_cast<float>(y - sin_fast_bound), hi = static_cast<float>(y + sin_fast_bound);
        if (lo == hi) [[likely]] return lo;
    }
    return cos_accurate(x);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
