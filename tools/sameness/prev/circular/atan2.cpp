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
// the special operands and the scaling.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace {

constexpr float athfhi = detail::f32(0x3eed6338);  // 0.4636476   arctan(1/2)
constexpr float PIo4 = detail::f32(0x3f490fdb);    // 0.7853982   arctan(1)
constexpr float at1fhi = detail::f32(0x3f7b985f);  // 0.98279375  arctan(3/2)
constexpr float PIo2 = detail::f32(0x3fc90fdb);    // 1.5707964
constexpr float PI = detail::f32(0x40490fdb);      // 3.1415927

// Close to 1/3, -1/5, 1/7, -1/9, 1/11, -1/13, 1/15.
constexpr float a1 = detail::f32(0x3eaaaaab);  //  0.33333334
constexpr float a2 = detail::f32(0xbe4ccccd);  // -0.2
constexpr float a3 = detail::f32(0x3e124925);  //  0.14285715
constexpr float a4 = detail::f32(0xbde38e38);  // -0.111111104
constexpr float a5 = detail::f32(0x3dba2e73);  //  0.09090891
constexpr float a6 = detail::f32(0xbd9d87d3);  // -0.07691922
constexpr float a7 = detail::f32(0x3d886d49);  //  0.066614695

}  // namespace

float my_atan2(float y, float x) noexcept {
    constexpr float zero = 0.0f;
    constexpr float one = 1.0f;
    constexpr float big = detail::f32(0x5d5e0b6b);  // 1e18

    const float signy = detail::copysign(one, y);
    const float signx = detail::copysign(one, x);
    float t, z, hi;

    bool reduce_now = false;  // x = 1 and y finite: straight to the reduction with t = |y|
    if (x == 1.0f) {
        y = detail::copysign(y, one);
        t = y;
        reduce_now = detail::finite(t) != 0;
    }
    if (!reduce_now) {
        if (y == zero) return signx == one ? y : detail::copysign(PI, signy);
        if (x == zero) return detail::copysign(PIo2, signy);
        x = detail::copysign(x, one);
        y = detail::copysign(y, one);

        // Exponent difference: far apart, the ratio alone decides; otherwise both
        // operands are scaled by the same power of two, which brings a normal y to [1, 2).
        int k = detail::logb(y);
        const int m = k - detail::logb(x);
        if (m > 60) {
            t = big + big;  // only selects the reduction by -1/t
        } else if (m < -80) {
            t = y / x;
        } else {
            t = y / x;
            y = detail::scalb(y, -k);
            x = detail::scalb(x, -k);
        }
    }

    if (static_cast<double>(t) < 2.4375) {  // a NaN ratio fails and takes the last anchor
        // Exact in double, so the boundaries 7/16, 11/16 and 19/16 are sharp.
        const int k = static_cast<int>(4.0 * (static_cast<double>(t) + 0.0625));
        if (k <= 1) {  // t < 7/16
            hi = zero;
        } else if (k == 2) {  // (t - 1/2)/(1 + t/2)
            hi = athfhi;
            z = x + x;
            t = ((y + y) - x) / (z + y);
        } else if (k <= 4) {  // (t - 1)/(1 + t)
            hi = PIo4;
            t = (y - x) / (x + y);
        } else {  // (t - 3/2)/(1 + 3t/2)
            hi = at1fhi;
            z = y - x;
            y = y + (y + y);
            t = x + x;
            t = ((z + z) - x) / (t + y);
        }
    } else {  // -1/t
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

    return signx > zero ? detail::copysign(z, signy) : detail::copysign(PI - z, signy);
}

}  // namespace detmath
