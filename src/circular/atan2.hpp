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

#include "circular/atan_coefficients.hpp"
#include "circular/trig.hpp"
#include "core/horner.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath::detail {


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
    const float w = horner(z, a) * z;
    z = t * w;
    z = (t + hi) - z;

    return signx > zero ? copysign(z, signy) : copysign(PI - z, signy);
}

}  // namespace detmath::detail
