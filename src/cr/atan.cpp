// atan x, correctly rounded.
//
// For |x| > 1, atan|x| = π/2 - atan(1/|x|) (one division); so t = min(|x|, 1/|x|) lies
// in [0, 1]. With c = i/32 the nearest 32nd, atan t = atan c + atan u where
// u = (t - c)/(1 + t·c), |u| <= 1/64 (the difference is exact, one more division);
// atan u = u + u^3·(a1 + u^2·(a2 + u^2·a3)) (relative error 2^-57.8, src/cr/polys.sollya).
// For i = 0, u = t and the result is the polynomial alone. From 2^30 on the result rounds
// to ±π/2 (binary32 0x3fc90fdb). Relative error of the binary64 result below about 2^-51.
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

constexpr double a1 = detail::f64(0xbfd5555555553f2f);
constexpr double a2 = detail::f64(0x3fc999998920aab1);
constexpr double a3 = detail::f64(0xbfc24766cfe28035);

}  // namespace

float atan(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x4e800000) [[unlikely]] {  // |x| >= 2^30, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return detail::f32((ix & 0x80000000) | 0x3fc90fdb);  // ±π/2
    }
    if (ax == 0) return x;  // ±0
    const double ad = static_cast<double>(detail::f32(ax));
    const bool inverted = ax > 0x3f800000;
    const double t = inverted ? 1.0 / ad : ad;
    const double i = round_to_int(t * 32.0);
    const double c = i * 0x1p-5;
    const double u = (t - c) / (1.0 + t * c);
    const double u2 = u * u;
    const double p = u + (u * u2) * (a1 + u2 * (a2 + u2 * a3));
    const double at = atan_table[static_cast<int>(i)];
    const double v = inverted ? (pi_2 - at) - p : at + p;
    const double y = (ix >> 31) ? -v : v;
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace detmath::cr
