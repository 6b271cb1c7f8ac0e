// SPDX-License-Identifier: MIT
// atan x, correctly rounded.
//
// atan|x| = atan c + atan(N/D) for |x| <= 1, π/2 - atan(1/|x|) = π/2 - atan c - atan(N/D)
// beyond, with c = i/32 nearest min(|x|, 1/|x|) and N/D exact in numerator and
// denominator (atan_reduce in kernels.hpp, for n/d = |x|/1 or 1/|x|): one binary64
// division, the other quotient only picks c and is taken in binary32, which is quicker.
// atan of the table and the polynomial atan_poly; the sign restored after. From 2^30 on
// the result rounds to ±π/2 (binary32 0x3fc90fdb). Relative error of the binary64
// result below about 2^-51.
#include "mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3d8d6b23, 0x3d8d31c3},  // 0.0690520033
    {0xbd8d6b23, 0xbd8d31c3},  // -0.0690520033
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float atan(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4e800000) [[unlikely]] {  // |x| >= 2^30, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return detail::f32((ix & 0x80000000) | 0x3fc90fdb);  // ±π/2
    }
    if (ax == 0) return x;  // ±0
    const float fa = detail::f32(ax);
    const double a = static_cast<double>(fa);
    const bool inverted = ax > 0x3f800000;
    const auto [N, D, i] = inverted ? atan_reduce(1.0, a, 1.0f / fa) : atan_reduce(a, 1.0, fa);
    const double p = atan_poly(N / D);
    const double at = atan_table[i];
    const double v = inverted ? (pi_2 - at) - p : at + p;
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
