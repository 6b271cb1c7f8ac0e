// SPDX-License-Identifier: MIT
// Arctangent: the two-argument arctangent of (x, 1). For finite x that takes its
// shortcut for an abscissa of 1 (t = |x|, no scaling); ±inf gives ±PIo2, NaN a NaN.
#include "detmath/math.hpp"
#include "mathimpl.hpp"

namespace detmath {

float atan(float x) noexcept {
    constexpr float one = 1.0f;
    return my_atan2(x, one);
}

}  // namespace detmath
