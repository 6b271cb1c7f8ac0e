// SPDX-License-Identifier: MIT
// atan x, correctly rounded.
//
// atan|x| by the table of atan(i/32) and the polynomial of atan u (atan_nonnegative in
// kernels.hpp: one division beyond 1, one for u), the sign restored after. From 2^30 on
// the result rounds to ±π/2 (binary32 0x3fc90fdb). Relative error of the binary64 result
// below about 2^-51.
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
    const double v = atan_nonnegative(static_cast<double>(detail::f32(ax)));
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
