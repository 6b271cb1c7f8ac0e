// SPDX-License-Identifier: MIT
// Cube root.
//
// A first approximation comes from the bit pattern: dividing the pattern of |x| by 3
// divides the biased exponent by 3 and spreads the remainder into the fraction, and a
// bias constant puts the exponent bias back (within a factor 1.47-1.58 of the root;
// subnormals are first scaled by 2^54). A rational correction, an approximation of
// u^(-1/3) for u = t^3/x, brings it within 0.3-0.7 %; the result is nudged up by one
// unit and finished by one cubically convergent iteration t·(t³ + 2x)/(2t³ + x).
// Results are within 3.75 units in the last place. The sign is taken off at the start
// and put back as a bit, so cbrt(-x) is exactly -cbrt(x).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cstdint>

#include "detmath/math.hpp"
#include "core/arith.hpp"
#include "roots/cbrt_coefficients.hpp"

namespace detmath {

namespace {

using namespace detail::cbrt_coefficients;
#include "roots/cbrt_steps.inc"

}  // namespace

float cbrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t efield = detail::bits(x) & 0x7f800000u;
    if (efield == 0x7f800000u) return x;  // ±inf, NaN
    if (x == 0.0f) return x;            // ±0
    const std::uint32_t sign = detail::bits(x) & 0x80000000u;
    x = detail::f32(detail::bits(x) ^ sign);

    float t;
    if (efield == 0) {
        t = x * two54;  // exact, and normal
        t = detail::f32(detail::bits(t) / 3 + B2);
    } else {
        t = detail::f32(detail::bits(x) / 3 + B1);
    }

    t = cbrt_steps::rational_step<detail::ScalarArith>(t, x);
    t = detail::f32(detail::bits(t) + 1);
    t = cbrt_steps::newton_step<detail::ScalarArith>(t, x);

    return detail::f32(detail::bits(t) | sign);
    DETMATH_GUARD_END
}

}  // namespace detmath
