// SPDX-License-Identifier: MIT
// powr(x, y) = e^(y·ln x), correctly rounded.
//
// Defined through the logarithm, so only for x >= 0 (-0 counting as 0): a negative x is a
// domain error whatever y, and so are 0^0, inf^0 and 1^inf, the forms 0·ln 0, 0·ln inf
// and inf·ln 1 left undecided; a NaN argument gives a NaN, with no exception for
// powr(NaN, 0) or powr(1, NaN). Elsewhere it is x^y, computed as cr::pow computes it
// (pow_positive, src/cr/pow_kernels.hpp), once the special values are answered here.
#include "core/mathimpl.hpp"

#include "core/nan.hpp"
#include "cr/kernels.hpp"
#include "cr/pow_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

using namespace cr_detail;

float powr(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    const std::uint32_t ix = detail::bits(x), iy = detail::bits(y);
    const std::uint32_t ax = ix & 0x7fffffff, ay = iy & 0x7fffffff;
    std::uint32_t px = ix;
    int scale = 0;
    // One test sends aside x not positive normal, x = 1, and y zero, infinite or NaN.
    if ((ix - 0x00800000 >= 0x7f000000) | (ay - 1 >= 0x7f7fffff) | (ix == 0x3f800000)) [[unlikely]] {
        if (ax > 0x7f800000 || ay > 0x7f800000) return detail::nan_sum(x, y);  // NaN
        if (ix > 0x80000000) return detail::domain_nan;                       // x < 0, -inf included
        const bool ypos = !(iy >> 31);
        if (ay == 0) return ax == 0 || ax == 0x7f800000 ? detail::domain_nan : 1.0f;  // 0^0, inf^0
        if (ix == 0x3f800000) return ay == 0x7f800000 ? detail::domain_nan : 1.0f;   // 1^inf
        if (ax == 0) return ypos ? 0.0f : detail::f32(0x7f800000);                    // ±0: +0 or +inf
        if (ax == 0x7f800000) return ypos ? x : 0.0f;                                 // +inf
        if (ay == 0x7f800000) return (ax > 0x3f800000) == ypos ? detail::f32(0x7f800000) : 0.0f;
        if (px < 0x00800000) {  // subnormal: exact
            px = detail::bits(detail::f32(px) * 0x1p23f);
            scale = -23;
        }
    }
    return pow_positive(px, scale, static_cast<double>(y), ax);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
