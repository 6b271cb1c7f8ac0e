// SPDX-License-Identifier: MIT
// Rounding to integral values: floor, ceil and rint.
//
// They are inline in the public header, on the bit pattern (the method is stated
// there). The library keeps out-of-line definitions too, for binaries built against
// a header that only declared them: taking their addresses here makes this object
// define them (as weak definitions).
//
// They give the bits of adding and then subtracting L = 2^23, which rounds any binary32
// value of magnitude below 2^23 to an integer (the sum has no fraction bits left);
// floor and ceil corrected that by one according to the side of x on which it fell,
// and took negative arguments to the other function through -f(-x). Hence the zeros:
// floor(-0), ceil(-0) and rint of -0.5 <= x <= -0 are +0 (L + -0 - L is +0), while
// ceil(-0.5) is -floor(0.5) = -0.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"

namespace detmath {

namespace {
[[gnu::used]] constexpr float (*keep[])(float) noexcept = {&floor, &ceil, &rint};
}  // namespace

}  // namespace detmath
