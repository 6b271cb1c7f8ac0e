// SPDX-License-Identifier: MIT
// The functions that the replaced forms call but that were not replaced: in the
// replaced forms' namespace, each a call of the library's own.
#include "detmath/math.hpp"

namespace detmath_prev {

float log1p(float x) noexcept { return detmath::log1p(x); }

}  // namespace detmath_prev
