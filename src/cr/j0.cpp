// SPDX-License-Identifier: MIT
// J0(x), the Bessel function of the first kind of order 0, correctly rounded.
//
// J0 is even: J0(|x|) in binary64 (src/cr/bessel_kernels.hpp: a polynomial in x^2 below
// 1/2, polynomials around the zeros and between them up to 32, the modulus and phase
// from 32 on), relative error below 2^-48 away from the zeros and within a bound that the
// kernel passes on near them. Farther than that bound from every midpoint its rounding
// is the correctly rounded result; nearer, the listed result is taken where there is one.
// Special values: J0(±inf) = +0, a NaN gives a NaN.
#include "core/mathimpl.hpp"

#include "cr/bessel_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Keyed by |x|.
constexpr HardCase hard_list[] = {
    {0x4b686245, 0xb955a5e1},  // 15229509
    {0x4b91040f, 0xb8a4bda5},  // 19007518
    {0x5a2d9274, 0x31d33f49},  // 1.22140495e+16
    {0x7df8a3a0, 0x1ef3a2ad},  // 4.13122666e+37
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float j0(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ax = detail::bits(x) & 0x7fffffff;
    if (ax >= 0x7f800000) [[unlikely]] return ax > 0x7f800000 ? x + x : 0.0f;  // NaN; ±inf
    if (ax == 0) return 1.0f;
    const BesselLarge r = bessel_positive(0, ax);
    return bessel_round(r.y, r.units, ax, hard);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
