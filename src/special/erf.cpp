// SPDX-License-Identifier: MIT
// Error function erf(x) and complementary error function erfc(x) = 1 - erf(x).
//
// Both split |x| at the same seams and share the approximations on each piece:
//   |x| < 0.84375     erf(x) = x + x·(p0 + r(x²)), p0 = 2/√π - 1 and r a polynomial
//                     without constant term; erfc is 1 minus that, from 0.0625 on
//                     arranged as 0.5 - (x·(p0 + r) + (x - 0.5));
//   |x| < 1.25        erf(x) = ±(c + P(s)/Q(s)), s = |x| - 1, c a constant near
//                     erf(1); erfc(x) = (1 - c) - P/Q, or 1 + (c + P/Q) for x < 0;
//   larger |x|        erfc(|x|) = e^(-x² - ln√π + R(s)/S(s))/|x| with s = 1/x²: one
//                     rational function below 2, another from 2 on, and for erfc
//                     from 4 on a polynomial in s (the asymptotic series); erf(x)
//                     is ±(1 - erfc(|x|)) there.
// erf takes that exponential from my_exp, its exponent corrected by one sum rounded
// from double precision; erfc carries the exponent as a head and a tail and hands
// both to exp_D. erf saturates to ±1 from |x| = 6 on; erfc underflows gradually to +0
// (the last non-zero result is at 10.049723), is +0 from 28 on without computation,
// and is 2 - erfc(|x|) for x < 0, exactly 2 for x <= -28.
// Accuracy, measured over all floats against a double-precision reference: erf is
// within 1.001 units in the last place; erfc within 3.2 units below 1.25 and within
// 1.25 units for every negative x. From 1.25 on, the square x² is rounded and not
// corrected, and neither is k·ln2 inside the exponential, each costing up to half a
// unit of x² in the exponent: erfc is within 2x² + 2 units there (18 near 2.8, 66
// near 6, 131 near 8.5).
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);        // 0
constexpr float half = detail::f32(0x3f000000);        // 0.5
constexpr float one = detail::f32(0x3f800000);         // 1
constexpr float two = detail::f32(0x40000000);         // 2
constexpr float small = detail::f32(0x23800000);       // 2^-56: erfc(x) rounds to 1 below it
// 3.7e-9, the least float above it: below it erf(x) = x·2/√π. ax < erf_small is the
// same test as double(ax) < 3.7e-9.
constexpr float erf_small = detail::f32(0x317e4317);
constexpr float c = detail::f32(0x3f58560b);           // 0.8450629
constexpr float lsqrtPI_hi = detail::f32(0x3f128682);  // 0.5723649, ln √π

// x + x·(p0 + r(x²)) on |x| < 0.84375.
constexpr float p0 = detail::f32(0x3e0375d4);   // 0.12837917
constexpr float p1 = detail::f32(0xbec093a3);   // -0.37612638
constexpr float p2 = detail::f32(0x3de71791);   // 0.11283792
constexpr float p3 = detail::f32(0xbcdc1672);   // -0.026866172
constexpr float p4 = detail::f32(0x3bab2de6);   // 0.0052239774
constexpr float p5 = detail::f32(0xba6016d5);   // -0.0008548324
constexpr float p6 = detail::f32(0x38fcd0de);   // 0.00012055201
constexpr float p7 = detail::f32(0xb77a5a1c);   // -1.4922141e-05
constexpr float p8 = detail::f32(0x35dc245e);   // 1.6401862e-06
constexpr float p9 = detail::f32(0xb428bfcb);   // -1.5715993e-07
constexpr float p10 = detail::f32(0x32385ae4);  // 1.0730876e-08

// P(s)/Q(s) on 0.84375 <= |x| < 1.25, s = |x| - 1.
constexpr float pa0 = detail::f32(0xbb1acdc6);  // -0.0023621186
constexpr float pa1 = detail::f32(0x3ed46805);  // 0.4148561
constexpr float pa2 = detail::f32(0xbebe9208);  // -0.37220788
constexpr float pa3 = detail::f32(0x3ea2fe54);  // 0.31834662
constexpr float pa4 = detail::f32(0xbde31cc2);  // -0.110894695
constexpr float pa5 = detail::f32(0x3d1151b3);  // 0.035478305
constexpr float pa6 = detail::f32(0xbb0df9c0);  // -0.0021663755
constexpr float qa1 = detail::f32(0x3dd9f331);  // 0.10642088
constexpr float qa2 = detail::f32(0x3f0a5785);  // 0.54039794
constexpr float qa3 = detail::f32(0x3d931ae7);  // 0.071828656
constexpr float qa4 = detail::f32(0x3e013307);  // 0.12617122
constexpr float qa5 = detail::f32(0x3c5f6e13);  // 0.013637084
constexpr float qa6 = detail::f32(0x3c445aa3);  // 0.0119845

// Rb(s)/Sb(s) on 2 <= |x| (< 6 for erf, < 4 for erfc), s = 1/x².
constexpr float rb0 = detail::f32(0xaf284bfe);   // -1.5306509e-10
constexpr float rb1 = detail::f32(0x32b9315e);   // 2.1559284e-08
constexpr float rb2 = detail::f32(0x3f1fffe8);   // 0.62499857
constexpr float rb3 = detail::f32(0x4103f9d3);   // 8.248492
constexpr float rb4 = detail::f32(0x41d32e13);   // 26.397497
constexpr float rb5 = detail::f32(0x411dd240);   // 9.863831
constexpr float rb6 = detail::f32(0xc0e8f7bd);   // -7.2802415
constexpr float rb7 = detail::f32(0x40bed12a);   // 5.9630327
constexpr float rb8 = detail::f32(0xc08cd290);   // -4.4007034
constexpr float rb9 = detail::f32(0x40198d19);   // 2.399237
constexpr float rb10 = detail::f32(0xbf30732d);  // -0.68925744
constexpr float sb1 = detail::f32(0x417aa062);   // 15.664156
constexpr float sb2 = detail::f32(0x42901ac4);   // 72.05228
constexpr float sb3 = detail::f32(0x42c00633);   // 96.01211

// Rc(s)/Sc(s) on 1.25 <= |x| < 2, s = 1/x².
constexpr float rc0 = detail::f32(0xb4851a99);   // -2.4792533e-07
constexpr float rc1 = detail::f32(0x3757fb92);   // 1.2873572e-05
constexpr float rc2 = detail::f32(0x3f1fea0b);   // 0.62466496
constexpr float rc3 = detail::f32(0x409655ed);   // 4.697989
constexpr float rc4 = detail::f32(0x40f3b7c5);   // 7.616183
constexpr float rc5 = detail::f32(0x3f6a6766);   // 0.91564023
constexpr float rc6 = detail::f32(0xbeb8318d);   // -0.35975304
constexpr float rc7 = detail::f32(0x3e124a7d);   // 0.14286228
constexpr float rc8 = detail::f32(0xbd424fb0);   // -0.047439277
constexpr float rc9 = detail::f32(0x3c342a93);   // 0.010996479
constexpr float rc10 = detail::f32(0xbaa8e4fb);  // -0.0012885624
constexpr float sc1 = detail::f32(0x411f954e);   // 9.973951
constexpr float sc2 = detail::f32(0x41e0c300);   // 28.095215
constexpr float sc3 = detail::f32(0x41afdc76);   // 21.982647

// Rd(s) on 4 <= x < 28 (erfc only), s = 1/x²: the asymptotic series. It has no
// constant term; rd0 goes into the tail of the exponent instead.
constexpr float rd0 = detail::f32(0xa577c74e);   // -2.1491362e-16
constexpr float rd1 = detail::f32(0xbf000000);   // -0.5
constexpr float rd2 = detail::f32(0x3f200000);   // 0.625
constexpr float rd3 = detail::f32(0xbfc55555);   // -1.5416666
constexpr float rd4 = detail::f32(0x40b07fe4);   // 5.5156116
constexpr float rd5 = detail::f32(0xc1cc097c);   // -25.504631
constexpr float rd6 = detail::f32(0x430fa1a5);   // 143.63142
constexpr float rd7 = detail::f32(0xc46c7283);   // -945.78925
constexpr float rd8 = detail::f32(0x45d922bb);   // 6948.3413
constexpr float rd9 = detail::f32(0xc74deda4);   // -52717.64
constexpr float rd10 = detail::f32(0x48b3f249);  // 368530.28
constexpr float rd11 = detail::f32(0xc9fc08d3);  // -2064666.4
constexpr float rd12 = detail::f32(0x4aed8436);  // 7782939
constexpr float rd13 = detail::f32(0xcb59ed74);  // -1.42821e+07

// Each nested form below is evaluated from the innermost product outwards, one
// rounding per operation.

// r(y) = y·(p1 + y·(p2 + ... + y·p10)), y = x².
float r_poly(float y) noexcept {
    return y * (p1 + y * (p2 + y * (p3 + y * (p4 + y * (p5 +
           y * (p6 + y * (p7 + y * (p8 + y * (p9 + y * p10)))))))));
}

float P(float s) noexcept {
    return pa0 + s * (pa1 + s * (pa2 + s * (pa3 + s * (pa4 + s * (pa5 + s * pa6)))));
}
float Q(float s) noexcept {
    return one + s * (qa1 + s * (qa2 + s * (qa3 + s * (qa4 + s * (qa5 + s * qa6)))));
}

float Rb(float s) noexcept {
    return rb0 + s * (rb1 + s * (rb2 + s * (rb3 + s * (rb4 + s * (rb5 +
                 s * (rb6 + s * (rb7 + s * (rb8 + s * (rb9 + s * rb10)))))))));
}
float Sb(float s) noexcept { return one + s * (sb1 + s * (sb2 + s * sb3)); }

float Rc(float s) noexcept {
    return rc0 + s * (rc1 + s * (rc2 + s * (rc3 + s * (rc4 + s * (rc5 +
                 s * (rc6 + s * (rc7 + s * (rc8 + s * (rc9 + s * rc10)))))))));
}
float Sc(float s) noexcept { return one + s * (sc1 + s * (sc2 + s * sc3)); }

float Rd(float s) noexcept {
    return s * (rd1 + s * (rd2 + s * (rd3 + s * (rd4 + s * (rd5 + s * (rd6 +
           s * (rd7 + s * (rd8 + s * (rd9 + s * (rd10 + s * (rd11 + s * (rd12 + s * rd13))))))))))));
}

}  // namespace

float erf(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float ax = x < 0.0f ? -x : x;  // a NaN keeps its bits
    if (ax < 0.84375f) {
        if (ax < erf_small) return x + p0 * x;  // x·2/√π; keeps the sign of 0
        const float r = r_poly(x * x);
        return x + x * (p0 + r);
    }
    if (ax < 1.25f) {
        const float s = detail::fabs(x) - one;
        const float PQ = P(s) / Q(s);
        return x >= 0.0f ? PQ + c : (-c) - PQ;
    }
    if (ax >= 6.0f) return x >= 0.0f ? one : -one;  // saturated, exactly

    // 1.25 <= |x| < 6, or a NaN, which falls through every test above.
    float z = (-ax) * ax;
    const float s = (-one) / z;  // 1/x²
    float R, S;
    if (ax < 2.0f) {
        R = Rc(s);
        S = Sc(s);
    } else {
        R = Rb(s);
        S = Sb(s);
    }
    // The correction to -x², in one double-precision sum rounded once.
    const float y = static_cast<float>(static_cast<double>(R / S) - static_cast<double>(s) * 0.5 -
                                       static_cast<double>(lsqrtPI_hi));
    z = z + y;
    z = my_exp(z) / ax;
    return x >= 0.0f ? one - z : z - one;
    DETMATH_GUARD_END
}

float erfc(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float ax = x < 0.0f ? -x : x;  // a NaN keeps its bits
    if (ax < 0.84375f) {
        if (ax < small) return one - x;
        const float r = r_poly(x * x);
        if (ax < 0.0625f) return one - (x + x * (p0 + r));
        // 1 - erf(x) rearranged as 0.5 - (x·(p0 + r) + (x - 0.5)), which cancels less
        // than subtracting erf(x) from 1 would.
        float t = x * (p0 + r);
        t = t + (x - half);
        return half - t;
    }
    if (ax < 1.25f) {
        const float s = ax - one;
        const float PQ = P(s) / Q(s);
        return x >= 0.0f ? (one - c) - PQ : one + (c + PQ);
    }
    if (ax >= 28.0f) return x > 0.0f ? zero : two;  // saturated, exactly

    // 1.25 <= |x| < 28, or a NaN. The exponent -x² - ln√π + R/S is kept as a head z
    // and a tail y; the square itself is rounded once and not split.
    float z = ax * (-ax);
    float y = 0.0f;
    float s = one / ((-z) - y);  // 1/x²
    float R;
    if (ax >= 4.0f) {
        R = Rd(s);
        y = y + rd0;
    } else if (ax >= 2.0f) {
        R = Rb(s);
        const float S = Sb(s);
        y = y + R / S;
        R = -0.5f * s;
    } else {
        R = Rc(s);
        const float S = Sc(s);
        y = y + R / S;
        R = -0.5f * s;
    }
    // Re-split z + (R + y - ln√π) into head s and tail y; z - s is exact (the two lie
    // within a factor of two), so y recovers what the roundings of the head lost.
    s = ((R + y) - lsqrtPI_hi) + z;
    y = (((z - s) - lsqrtPI_hi) + R) + y;
    const float r = detail::exp_D(s, y) / ax;
    return x > 0.0f ? r : two - r;
    DETMATH_GUARD_END
}

}  // namespace detmath
