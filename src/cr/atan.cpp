// SPDX-License-Identifier: MIT
// atan x, correctly rounded.
//
// atan|x| = atan c + atan(N/D) for |x| <= 1 (c = i/32 nearest |x|, N = |x| - c,
// D = 1 + c·|x|), and π/2 - atan(1/|x|) = π/2 - atan c - atan(N/D) beyond (N = 1 - c·|x|,
// D = |x| + c): N and D are exact (c·|x| has 30 bits, and both sums fit in 37), so
// the one division N/D is the only rounding of the reduction. Beyond 1 the entry i comes
// from a table indexed by the exponent and the six leading fraction bits of |x| up to 64
// (from 64 on i = 0 and N/D = 1/|x|): in each such interval 32/|x| varies by at most 1/2,
// so |32/|x| - i| <= 3/4 and |N/D| <= |1/|x| - c| <= 3/128, with no division to find i.
// atan of the table (atan_table) and atan u by a degree-9 polynomial on |u| <= 3/128
// (relative error 2^-66, src/cr/polys.sollya), in Estrin's order; the sign restored
// after. From 2^30 on the result rounds to ±π/2 (binary32 0x3fc90fdb). Relative error
// of the binary64 result below about 2^-52.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint (with this polynomial as with the earlier one).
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
    const AtanParts t = atan_parts(ax);
    const double v = t.inverted ? (pi_2 - t.at) - t.p : t.at + t.p;
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
