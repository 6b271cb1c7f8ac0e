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
#include "mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint (with this polynomial as with the earlier one).
constexpr HardCase hard_list[] = {
    {0x3d8d6b23, 0x3d8d31c3},  // 0.0690520033
    {0xbd8d6b23, 0xbd8d31c3},  // -0.0690520033
};
constexpr std::span<const HardCase> hard{hard_list};

// The entry i for |x| in (1, 64), by its pattern: interval k holds the patterns
// [0x3f800000 + k·2^17, 0x3f800000 + (k+1)·2^17) and gets i = 16·(1/lo + 1/hi) rounded,
// the middle of the range of 32/|x| there; the last one (k = 384, |x| >= 64) gets 0.
struct ReciprocalEntries {
    std::uint8_t i[385];
};
constexpr ReciprocalEntries make_reciprocal_entries() {
    ReciprocalEntries t{};
    for (std::uint32_t k = 0; k < 384; ++k) {
        const double lo = static_cast<double>(detail::f32(0x3f800000 + (k << 17)));
        const double hi = static_cast<double>(detail::f32(0x3f800000 + ((k + 1) << 17)));
        t.i[k] = static_cast<std::uint8_t>(16.0 / lo + 16.0 / hi + 0.5);
    }
    t.i[384] = 0;
    return t;
}
constexpr ReciprocalEntries reciprocal_entries = make_reciprocal_entries();
static_assert(reciprocal_entries.i[0] == 32 && reciprocal_entries.i[383] == 1);

// atan u for |u| <= 3/128 (1% margin), relative error 2^-66 (src/cr/polys.sollya).
inline double atan_poly_wide(double u) noexcept {
    constexpr double b1 = detail::f64(0xbfd555555555554a);
    constexpr double b2 = detail::f64(0x3fc9999999939f51);
    constexpr double b3 = detail::f64(0xbfc2492414a5d941);
    constexpr double b4 = detail::f64(0x3fbc69a412bcf510);
    const double u2 = u * u;
    const double u4 = u2 * u2;
    return u + (u * u2) * ((b1 + u2 * b2) + u4 * (b3 + u2 * b4));
}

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
    const double a = static_cast<double>(detail::f32(ax));
    const bool inverted = ax > 0x3f800000;
    double N, D;
    int i;
    if (inverted) {
        i = reciprocal_entries.i[((ax < 0x42800000 ? ax : 0x42800000) - 0x3f800000) >> 17];
        const double c = static_cast<double>(i) * 0x1p-5;
        N = 1.0 - c * a;
        D = a + c;
    } else {
        const double k = round_to_int(a * 32.0);  // 0 ... 32
        const double c = k * 0x1p-5;
        i = static_cast<int>(k);
        N = a - c;
        D = 1.0 + c * a;
    }
    const double p = atan_poly_wide(N / D);
    const double at = atan_table[i];
    const double v = inverted ? (pi_2 - at) - p : at + p;
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
