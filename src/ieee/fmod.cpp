// SPDX-License-Identifier: MIT
// Truncated remainder x - n·y, n = x/y truncated toward zero.
//
// No division: |y| is shifted into the binade of the running remainder r (and halved
// once if that overshoots r) and subtracted. Both operands of every subtraction lie
// within a factor of two of each other, so each is exact and so is the result, for
// every pair of binary32 operands, subnormals included. Each pass lowers the exponent
// of r by at least one, from at most 128 to no less than that of y (at least -148): at
// most 277 passes. The loop is bounded by that count, so that it also ends where the
// environment flushes subnormals (there w·0.5 can flush to zero and r stop shrinking);
// in the default environment the bound is never reached before r < y.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <bit>

#include "core/nan.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

// The exponent e with v = m·2^e, 0.5 <= m < 1, for finite non-zero v, subnormals
// included (for ±0, ±inf and NaN it is of no use and gives 0, 129, 129).
int frexp_exponent(float v) noexcept {
    const std::uint32_t a = detail::bits(v) & 0x7fffffffu;
    const int field = static_cast<int>(a >> 23);
    if (field != 0) return field - 126;
    if (a == 0) return 0;
    // Subnormal: v = a·2^-149 with the leading bit of a at position 31 - clz.
    return (31 - std::countl_zero(a)) - 148;
}

}  // namespace

float fmod(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    // No remainder for a zero or NaN divisor or an infinite or NaN dividend; NaNs propagate.
    if (y == 0.0f || detail::isnan(y) || !detail::finite(x)) {
        // y's NaN before x's, as this function has always given it.
        if (detail::isnan(x) || detail::isnan(y)) return detail::nan_sum(y, x);
        return detail::domain_nan;
    }

    float r = detail::fabs(x);
    y = detail::fabs(y);
    const int iy = frexp_exponent(y);
    for (int pass = 0; pass < detail::fmod_max_passes && r >= y; ++pass) {
        const int ir = frexp_exponent(r);
        const float w = detail::scalb(y, ir - iy);  // 2^(ir-1) <= w < 2^ir, exact
        if (w <= r) {
            r = r - w;
        } else {
            r = r - w * 0.5f;  // ir > iy here, so w/2 >= y is exact too
        }
    }
    return x >= 0.0f ? r : -r;  // -0 passes the test: fmod(-0, y) is +0
    DETMATH_GUARD_END
}

}  // namespace detmath
