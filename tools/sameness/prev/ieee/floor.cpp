// SPDX-License-Identifier: MIT
// Rounding to integral values: floor, ceil and rint.
//
// Adding and then subtracting L = 2^23 rounds any binary32 value of magnitude below
// 2^23 to an integer (the sum has no fraction bits left), and every value of
// magnitude 2^23 or more already is one. rint takes that rounding as it comes;
// floor and ceil correct it by one according to the side of x on which it fell, so
// they are exact. Negative arguments of floor and ceil go to the other function
// through -f(-x). No conversion to an integer type, so every float works.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace {

constexpr float L = detail::f32(0x4b000000);  // 8388608 = 2^23
constexpr float one = detail::f32(0x3f800000);

}  // namespace

float floor(float x) noexcept {
    if (x != x || x >= L) return x;  // NaN, +inf and values that are integers already
    if (x < 0.0f) return -ceil(-x);
    // 0 <= x < 2^23 (and -0): L + x rounds to an integer, the subtraction is exact.
    float y = L + x;
    y = y - L;
    return x < y ? y - 1.0f : y;
}

float ceil(float x) noexcept {
    if (x != x || x >= L) return x;
    if (x < 0.0f) return -floor(-x);
    float y = L + x;
    y = y - L;
    return x > y ? y + 1.0f : y;
}

float rint(float x) noexcept {
    if (x != x) return x;
    if (detail::copysign(x, one) >= L) return x;  // integers of magnitude 2^23 and up, ±inf
    const float s = detail::copysign(L, x);
    const float t = x + s;
    return t - s;
}

}  // namespace detmath
