// SPDX-License-Identifier: MIT
// atan(x)/π, correctly rounded.
//
// The reduction of atan (atan_parts in kernels.hpp: the table entry atan(i/32) and the
// polynomial of the exactly reduced N/D), divided by π as a product with 1/π: up to 1,
// (at + p)·(1/π); beyond, 1/2 - (at + p)·(1/π), where at + p = atan(1/|x|) <= π/4, so the
// result is at least 1/4 against a subtrahend of at most 1/4. Relative error of the
// binary64 result below about 2^-51. From 2^26 on the result rounds to ±1/2 (1/(π|x|)
// is below a quarter of the unit of 1/2's predecessor); ±0 gives ±0, ±inf ±1/2, ±1 ±1/4.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x3f693531, 0x3e70d331},  // 0.910967886
    {0xbf693531, 0xbe70d331},  // -0.910967886
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float atanpi(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4c800000) [[unlikely]] {  // |x| >= 2^26, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return detail::f32((ix & 0x80000000) | 0x3f000000);  // ±1/2
    }
    if (ax == 0) return x;  // ±0
    const AtanParts t = atan_parts(ax);
    const double q = (t.at + t.p) * inv_pi_hi;
    const double v = t.inverted ? 0.5 - q : q;
    const double y = (ix >> 31) ? -v : v;
    // Near a midpoint, or |x| < 2^-124 where the result may be subnormal.
    if (near_midpoint(y) | (ax < 0x01800000)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
