// SPDX-License-Identifier: MIT
// Two-argument arctangent: the angle of the point (x, y) in [-PI, PI].
//
// Special operands are settled first. Then t = |y|/|x| is mapped onto |t| < 7/16
// around one of five anchors c with a known arctangent (0, 1/2, 1, 3/2, ∞) by
// arctan t = arctan c + arctan((t - c)/(1 + c·t)), and arctan t = π/2 + arctan(-1/t)
// for t >= 2.4375; the reduced argument is formed from |y| and |x| scaled by a common
// power of two, so the reduction neither overflows nor underflows. An odd polynomial
// of degree 15 gives the arctangent of the reduced argument, the anchor's angle is
// added, and the signs of x and y place the angle in its quadrant. x = 1 (atan) skips
// the special operands and the scaling. The body is inline in atan2.hpp.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "circular/atan2.hpp"
#include "detmath/math.hpp"

namespace detmath {

float my_atan2(float y, float x) noexcept { DETMATH_GUARD_BEGIN(y, x) return detail::atan2_inline(y, x); DETMATH_GUARD_END }

}  // namespace detmath
