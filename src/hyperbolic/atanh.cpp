// SPDX-License-Identifier: MIT
// Inverse hyperbolic tangent: atanh x = ½·ln((1 + |x|)/(1 - |x|)) = ½·log1p(2|x|/(1 - |x|)),
// with the sign of x. The quotient |x|/(1 - |x|) is formed in double precision and
// rounded once, so no cancellation near 1 is seen. No test of its own: ±1 gives
// 1/0 = +inf and ±inf as the result, |x| > 1 gives log1p of an argument below -1
// (or of a NaN), a NaN. Odd bit for bit. Within 1.56 units in the last place
// (measured over all floats).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

float atanh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float z = detail::copysign(0.5f, x);  // ±½ with the sign of x
    x = detail::copysign(x, 1.0f);
    if (x == detail::f32(0x7f800000)) return detail::domain_nan;  // ±inf: the quotient would be inf/inf
    x = static_cast<float>(static_cast<double>(x) / (1.0 - static_cast<double>(x)));
    return log1p(x + x) * z;
    DETMATH_GUARD_END
}

}  // namespace detmath
