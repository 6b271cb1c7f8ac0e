// SPDX-License-Identifier: MIT
// J1(x), the Bessel function of the first kind of order 1, correctly rounded.
//
// J1 is odd: J1(|x|) in binary64 (src/cr/bessel_kernels.hpp: x times a polynomial in x^2
// below 1/2, polynomials around the zeros and between them up to 32, the modulus and
// phase from 32 on), rounded as j0 does, the sign of x put back after the rounding
// (rounding to nearest is symmetric). Below 2^-123, J1(x) = x/2 - x^3/16 + ... lies
// just below x/2 in magnitude, which binary64 rounds to x/2 itself: where x/2 is a
// binary32 value it is the result, where it is a midpoint (subnormal x/2 with an odd
// last bit of x) the result is its neighbour toward zero.
// Special values: J1(±inf) = ±0, J1(±0) = ±0, a NaN gives a NaN.
#include "core/mathimpl.hpp"

#include "cr/bessel_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Keyed by |x|; the result is that of |x|.
constexpr HardCase hard_list[] = {
    {0x663ae086, 0x2be3418b},  // 2.20625473e+23
    {0x6ac7223a, 0xa9195139},  // 1.20368934e+26
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float j1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const std::uint32_t sign = ix & 0x80000000;
    if (ax >= 0x7f800000) [[unlikely]] return ax > 0x7f800000 ? x + x : detail::f32(sign);  // NaN; ±inf: ±0
    float v;
    if (ax < 0x02000000) {  // |x| < 2^-123, ±0 included
        const double h = static_cast<double>(detail::f32(ax)) * 0.5;
        v = static_cast<float>(h);
        if (static_cast<double>(v) > h) v = detail::f32(detail::bits(v) - 1);  // a midpoint: toward zero
    } else {
        const BesselLarge r = bessel_positive(1, ax);
        v = bessel_round(r.y, r.units, ax, hard);
    }
    return detail::f32(detail::bits(v) ^ sign);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
