// SPDX-License-Identifier: MIT
// x^n for an integer n, correctly rounded.
//
// cr::pow's method with y = n, an exact binary64 value for every int (pow_positive in
// src/cr/pow_kernels.hpp): |x|^n = 2^(n·log2|x|) by the fast path, the accurate
// double-double path near a midpoint or for a subnormal result, and the exact cases
// (x^n a binary32 value or a midpoint: x a power of two, or n <= 24 with x = q·2^e and
// q^n < 2^25) decided in integers first. |n| beyond 2^24 takes the same path: every
// bound there is one on t = n·log2|x| (|t| < 152 wherever the result is neither 0 nor
// infinite), not on n, and the exact cases can then only be powers of two, since
// q^n >= 3^n. The sign is that of x for an odd n; unlike a binary32 y, n may be odd
// beyond 2^24.
//
// For |n| <= 64 and 2^-14 <= |x| < 2^15, first |x|^n by binary powering in binary64
// (pow_small, src/cr/pow_kernels.hpp: within 2^6.2 binary64 units), rounded
// to binary32 unless a midpoint lies within 2^8 units of it or the result is subnormal;
// those, and every other argument, take the path above.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "cr/pow_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

using namespace cr_detail;

float pown(float x, int n) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (n == 0) return 1.0f;  // a NaN x included
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const std::uint32_t sign = (n & 1) ? ix & 0x80000000 : 0;  // the result's sign
    std::uint32_t px = ax;
    int scale = 0;
    if (ax - 0x00800000 >= 0x7f000000) [[unlikely]] {  // zero, subnormal, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        if (ax == 0) return detail::f32((n > 0 ? 0 : 0x7f800000) | sign);           // ±0: 0 or inf
        if (ax == 0x7f800000) return detail::f32((n > 0 ? 0x7f800000 : 0) | sign);  // ±inf: inf or 0
        px = detail::bits(detail::f32(ax) * 0x1p23f);  // subnormal: exact
        scale = -23;
    }
    float out;
    const double xd = static_cast<double>(detail::f32(ax));
    if (scale == 0 && pow_small_fits(detail::bits(xd), n)) {
        const double y = pow_small(xd, n);
        if (near_midpoint(y) | (y < 0x1p-126)) [[unlikely]]
            out = pow_positive(px, scale, static_cast<double>(n), ax);
        else
            out = static_cast<float>(y);
    } else {
        out = pow_positive(px, scale, static_cast<double>(n), ax);
    }
    return sign ? -out : out;
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
