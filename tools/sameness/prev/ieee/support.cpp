// SPDX-License-Identifier: MIT
// The out-of-line support primitives as they were before they became inline in the
// public header (the definitions that support.cpp held), built from the inline forms
// of the high half below.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

float copysign(float x, float y) noexcept { return detail::copysign(x, y); }
float fabs(float x) noexcept { return detail::fabs(x); }
int logb(float x) noexcept { return detail::logb(x); }
int finite(float x) noexcept { return detail::finite(x); }

}  // namespace detmath
