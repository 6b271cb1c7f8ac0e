// SPDX-License-Identifier: MIT
// Y1(x), the Bessel function of the second kind of order 1, correctly rounded.
//
// Y1(x) for x > 0 in binary64 (src/cr/bessel_kernels.hpp: the logarithmic form below
// 1/2, polynomials around the zeros and between them up to 32, the modulus and phase
// from 32 on), rounded as j0 does.
// Special values: Y1(±0) = -inf, Y1(+inf) = +0, Y1 of x < 0 (-inf included) NaN, a NaN
// gives a NaN.
#include "core/mathimpl.hpp"

#include "cr/bessel_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x54b3b0ae, 0x343a16cd},  // 6.17410671e+12
    {0x5a2d9274, 0xb1d33f49},  // 1.22140495e+16
    {0x7df8a3a0, 0x9ef3a2ad},  // 4.13122666e+37
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float y1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x7f800000 || ax == 0 || (ix >> 31)) [[unlikely]] {
        if (ax > 0x7f800000) return x + x;  // NaN
        if (ax == 0) return -detail::f32(0x7f800000);  // ±0: -inf
        if (ix >> 31) return detail::domain_nan;  // x < 0, -inf
        return 0.0f;  // +inf
    }
    const BesselLarge r = bessel_positive(3, ax);
    return bessel_round(r.y, r.units, ax, hard);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
