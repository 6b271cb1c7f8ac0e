// SPDX-License-Identifier: MIT
// log10(x) = ln x · (1/ln 10): one binary32 product on the natural logarithm, within
// about four units in the last place outside [0.5, 1). Its answers outside the domain
// are those of my_log, and so is its loss just below 1.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"

namespace detmath {

namespace {

constexpr float ivln10 = detail::f32(0x3ede5bd9);  // 0.4342945, 1/ln 10

}  // namespace

float log10(float x) noexcept { DETMATH_GUARD_BEGIN(x) return my_log(x) * ivln10; DETMATH_GUARD_END }

}  // namespace detmath
