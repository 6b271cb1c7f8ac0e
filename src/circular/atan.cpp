// SPDX-License-Identifier: MIT
// Arctangent: the two-argument arctangent of (x, 1). For finite x that takes its
// shortcut for an abscissa of 1 (t = |x|, no scaling); ±inf gives ±PIo2, NaN a NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "circular/atan2.hpp"
#include "detmath/math.hpp"

namespace detmath {

float atan(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    constexpr float one = 1.0f;
    return detail::atan2_inline(x, one);
    DETMATH_GUARD_END
}

}  // namespace detmath
