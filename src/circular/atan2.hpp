// SPDX-License-Identifier: MIT
// The two-argument arctangent (the method is stated in atan2.cpp), inline, so that atan,
// asin and acos reach it without a call, and the compiler folds away the tests that
// their arguments never need (atan and acos always pass the abscissa 1).
//
// The anchor stays chosen by branches: a branch-free choice (every anchor's reduced
// argument from coefficients by index, one division) was measured slower even on
// random ratios, as it lengthens the chain of dependent operations, while a branch
// that settles early costs little even when mispredicted.
#pragma once

#include "core/mathimpl.hpp"

#include "circular/trig.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath::detail {

namespace atan2_constants {

using detail::PI;    // the multiples of π that trig.hpp defines for the circular family
using detail::PIo2;
using detail::PIo4;  // arctan(1)
constexpr float atan_one_half = f32(0x3eed6338);      // 0.4636476   arctan(1/2)
constexpr float atan_three_halves = f32(0x3f7b985f);  // 0.98279375  arctan(3/2)
constexpr float t_big = f32(0x401c0000);   // 2.4375 = 39/16: from it on arctan t = π/2 + arctan(-1/t)

// Close to 1/3, -1/5, 1/7, -1/9, 1/11, -1/13, 1/15.
constexpr float a1 = f32(0x3eaaaaab);  //  0.33333334
constexpr float a2 = f32(0xbe4ccccd);  // -0.2
constexpr float a3 = f32(0x3e124925);  //  0.14285715
constexpr float a4 = f32(0xbde38e38);  // -0.111111104
constexpr float a5 = f32(0x3dba2e73);  //  0.09090891
constexpr float a6 = f32(0xbd9d87d3);  // -0.07691922
constexpr float a7 = f32(0x3d886d49);  //  0.066614695

}  // namespace atan2_constants

// Scale = false leaves out the scaling of the operands, for callers whose operands keep
// every intermediate of the reduction normal without it (asin); scaling both operands by
// one power of two then changes no rounding, so the results are the same.
template <bool Scale = true>
[[gnu::always_inline]] inline float atan2_inline(float y, float x) noexcept {
    using namespace atan2_constants;
    constexpr float zero = 0.0f;
    constexpr float one = 1.0f;
    constexpr float big = f32(0x5d5e0b6b);  // 1e18

    const float signy = copysign(one, y);
    const float signx = copysign(one, x);
    float t, z, hi;

    bool reduce_now = false;  // x = 1 and y finite: straight to the reduction with t = |y|
    if (x == 1.0f) {
        y = copysign(y, one);
        t = y;
        reduce_now = finite(t) != 0;
    }
    if (!reduce_now) {
        if (y == zero) return signx == one ? y : copysign(PI, signy);
        if (x == zero) return copysign(PIo2, signy);
        x = copysign(x, one);
        y = copysign(y, one);

        // Exponent difference: far apart, the ratio alone decides; otherwise both
        // operands are scaled by the same power of two, which brings a normal y to [1, 2).
        int k = logb(y);
        const int m = k - logb(x);
        if (m > 60) {
            t = big + big;  // only selects the reduction by -1/t
        } else if (m < -80) {
            t = y / x;
        } else {
            t = y / x;
            if constexpr (Scale) {
                y = scalb(y, -k);
                x = scalb(x, -k);
            }
        }
    }

    if (t < t_big) {  // a NaN ratio fails and takes the last anchor
        // Exact in double, so the boundaries 7/16, 11/16 and 19/16 are sharp: this
        // index is a double computation with no single binary32 comparison behind it.
        const int k = static_cast<int>(4.0 * (static_cast<double>(t) + 0.0625));
        if (k <= 1) {  // t < 7/16
            hi = zero;
        } else if (k == 2) {  // (t - 1/2)/(1 + t/2)
            hi = atan_one_half;
            z = x + x;
            t = ((y + y) - x) / (z + y);
        } else if (k <= 4) {  // (t - 1)/(1 + t)
            hi = PIo4;
            t = (y - x) / (x + y);
        } else {  // (t - 3/2)/(1 + 3t/2)
            hi = atan_three_halves;
            z = y - x;
            y = y + (y + y);
            t = x + x;
            t = ((z + z) - x) / (t + y);
        }
    } else {  // -1/t
        if (t != t && x == x && y == y) return domain_nan;  // both infinite: inf/inf
        hi = PIo2;
        t = (-x) / y;
    }

    // |t| < 7/16: arctan t = t - t·(z·(a1 + z·(a2 + ... + z·a7))), z = t·t.
    z = t * t;
    float w = z * a7;
    w = w + a6;
    w = w * z;
    w = w + a5;
    w = w * z;
    w = w + a4;
    w = w * z;
    w = w + a3;
    w = w * z;
    w = w + a2;
    w = w * z;
    w = w + a1;
    w = w * z;
    z = t * w;
    z = (t + hi) - z;

    return signx > zero ? copysign(z, signy) : copysign(PI - z, signy);
}

}  // namespace detmath::detail
