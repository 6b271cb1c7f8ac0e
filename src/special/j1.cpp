// SPDX-License-Identifier: MIT
// Bessel functions of order one: j1(x) = J1(x) and y1(x) = Y1(x).
//
// Below 2, J1 is x/2 + x·R(z)/S(z) in z = x² (R/S of degree 4/5; J1 is odd, and the
// sign rides on x), and Y1 is x·U(z)/V(z) (degree 4/5) plus (2/π)·(J1(x)·ln x - 1/x).
// From 2 up both use the asymptotic form
//   J1(x) = √(2/(πx))·(P1(x)·cos(x - 3π/4) - Q1(x)·sin(x - 3π/4)),
//   Y1(x) = √(2/(πx))·(P1(x)·sin(x - 3π/4) + Q1(x)·cos(x - 3π/4)),
// with P1 and Q1 rational in 1/x² from one of four coefficient pairs chosen by x
// (special/bessel_asymptotic.hpp, shared with j0 and y0).
// cos(x - 3π/4) and sin(x - 3π/4) are (sin x - cos x)/√2 and -(sin x + cos x)/√2; the
// one of the two that cancels is recomputed from the other as cos 2x divided by it.
// With correctly rounded sine, cosine, root and logarithm the results are within a
// few units of 2^-24 absolute where |result| < 1; this library's sine and cosine
// (reduced by the binary32 2π) add their own drift for large x.
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "special/bessel_asymptotic.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);       // 0
constexpr float one = detail::f32(0x3f800000);        // 1
constexpr float two = detail::f32(0x40000000);        // 2
constexpr float half = detail::f32(0x3f000000);       // 0.5
constexpr float tpi = detail::f32(0x3f22f983);        // 0.63661975 = 2/π
constexpr float two_m27 = detail::f32(0x32000000);    // 2^-27
constexpr float two_m54 = detail::f32(0x24800000);    // 2^-54: at or below it Y1(x) rounds to -2/(πx)

// J1 below 2: x/2 + x·R(z)/S(z), z = x².
constexpr float r00 = detail::f32(0xbd800000);  // -0.0625
constexpr float r01 = detail::f32(0x3ab86cfd);  // 0.0014070567
constexpr float r02 = detail::f32(0xb7862e36);  // -1.5995563e-05
constexpr float r03 = detail::f32(0x335557d2);  // 4.96728e-08
constexpr float s01 = detail::f32(0x3c9ce859);  // 0.01915376
constexpr float s02 = detail::f32(0x3942fab6);  // 0.00018594679
constexpr float s03 = detail::f32(0x359dffc2);  // 1.1771847e-06
constexpr float s04 = detail::f32(0x31ad6446);  // 5.0463624e-09
constexpr float s05 = detail::f32(0x2d59567e);  // 1.2354227e-11

// Y1 below 2: x·U(z)/V(z), z = x², before the logarithmic and pole terms.
constexpr float u0[5] = {
    detail::f32(0xbe48c331),  // -0.1960571
    detail::f32(0x3d4e9e3c),  // 0.050443873
    detail::f32(0xbafaaf2a),  // -0.0019125689
    detail::f32(0x37c5581c),  // 2.352526e-05
    detail::f32(0xb3c56003),  // -9.190992e-08
};
constexpr float v0[5] = {
    detail::f32(0x3ca3286a),  // 0.019916732
    detail::f32(0x3954644b),  // 0.00020255258
    detail::f32(0x35b602d4),  // 1.356088e-06
    detail::f32(0x31d5f8eb),  // 6.2274146e-09
    detail::f32(0x2d9281cf),  // 1.6655925e-11
};

// P1(x) = 1 + R(z)/S(z) and Q1(x) = (3/8 + R(z)/S(z))/x, z = 1/x², from the pair for
// the interval holding x: [8, inf), [4.545452, 8), [2.8571415, 4.545452), [2, 2.8571415).
constexpr float pr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0x3df00000),  // 0.1171875
    detail::f32(0x4153d4ea),  // 13.239481
    detail::f32(0x43ce06a3),  // 412.05185
    detail::f32(0x45722bed),  // 3874.7454
    detail::f32(0x45f753d6),  // 7914.4795
};
constexpr float ps8[5] = {
    detail::f32(0x42e46a2c),  // 114.20737
    detail::f32(0x45642ee5),  // 3650.931
    detail::f32(0x47105c35),  // 36956.207
    detail::f32(0x47bea166),  // 97602.8
    detail::f32(0x46f0a88b),  // 30804.271
};
constexpr float pr5[6] = {
    detail::f32(0x2d68333f),  // 1.3199052e-11
    detail::f32(0x3defffff),  // 0.11718749
    detail::f32(0x40d9b023),  // 6.802751
    detail::f32(0x42d89dca),  // 108.30818
    detail::f32(0x440168b7),  // 517.63617
    detail::f32(0x44042dc6),  // 528.7152
};
constexpr float ps5[5] = {
    detail::f32(0x426d1f55),  // 59.280598
    detail::f32(0x4477d9b1),  // 991.4014
    detail::f32(0x45a74a23),  // 5353.267
    detail::f32(0x45f52586),  // 7844.6904
    detail::f32(0x44bc0180),  // 1504.0469
};
constexpr float pr3[6] = {
    detail::f32(0x314fe10d),  // 3.025039e-09
    detail::f32(0x3defffab),  // 0.11718687
    detail::f32(0x407bb5e7),  // 3.9329774
    detail::f32(0x420c7a45),  // 35.119404
    detail::f32(0x42b61c2a),  // 91.05501
    detail::f32(0x42423c7c),  // 48.559067
};
constexpr float ps3[5] = {
    detail::f32(0x420b2a4d),  // 34.79131
    detail::f32(0x43a86198),  // 336.76245
    detail::f32(0x4482dbe3),  // 1046.8715
    detail::f32(0x445eb3ed),  // 890.81134
    detail::f32(0x42cf936c),  // 103.78793
};
constexpr float pr2[6] = {
    detail::f32(0x33e74ea8),  // 1.0771083e-07
    detail::f32(0x3deffa16),  // 0.11717622
    detail::f32(0x401795c0),  // 2.368515
    detail::f32(0x4143e1bc),  // 12.242611
    detail::f32(0x418d8d41),  // 17.693972
    detail::f32(0x40a25a4d),  // 5.073523
};
constexpr float ps2[5] = {
    detail::f32(0x41ab7dec),  // 21.436485
    detail::f32(0x42fa9499),  // 125.29023
    detail::f32(0x436846c7),  // 232.27647
    detail::f32(0x42eb5bd7),  // 117.679375
    detail::f32(0x4105d590),  // 8.364639
};

constexpr float qr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0xbdd20000),  // -0.10253906
    detail::f32(0xc1822c8d),  // -16.271753
    detail::f32(0xc43de683),  // -759.60175
    detail::f32(0xc639273a),  // -11849.807
    detail::f32(0xc73d3683),  // -48438.51
};
constexpr float qs8[6] = {
    detail::f32(0x43216537),  // 161.39537
    detail::f32(0x45f48b17),  // 7825.386
    detail::f32(0x4802bcd6),  // 133875.34
    detail::f32(0x492fb29c),  // 719657.75
    detail::f32(0x4922be94),  // 666601.25
    detail::f32(0xc88fcb48),  // -294490.25
};
constexpr float qr5[6] = {
    detail::f32(0xadb7d219),  // -2.0897993e-11
    detail::f32(0xbdd1fffe),  // -0.10253905
    detail::f32(0xc100e736),  // -8.056448
    detail::f32(0xc337ab6b),  // -183.6696
    detail::f32(0xc4aba633),  // -1373.1937
    detail::f32(0xc523471c),  // -2612.4443
};
constexpr float qs5[6] = {
    detail::f32(0x42a28d98),  // 81.27655
    detail::f32(0x44f8f98f),  // 1991.7987
    detail::f32(0x468878f8),  // 17468.484
    detail::f32(0x4742bb6d),  // 49851.426
    detail::f32(0x46da5826),  // 27948.074
    detail::f32(0xc5937978),  // -4719.1836
};
constexpr float qr3[6] = {
    detail::f32(0xb1ae7d4f),  // -5.0783124e-09
    detail::f32(0xbdd1ff5b),  // -0.10253783
    detail::f32(0xc0938612),  // -4.610116
    detail::f32(0xc267638e),  // -57.84722
    detail::f32(0xc3643e9a),  // -228.24454
    detail::f32(0xc35b35cb),  // -219.21013
};
constexpr float qs3[6] = {
    detail::f32(0x423ea91e),  // 47.665154
    detail::f32(0x4428775e),  // 673.8651
    detail::f32(0x45534272),  // 3380.1528
    detail::f32(0x45ad5dd5),  // 5547.729
    detail::f32(0x44ede3d0),  // 1903.1191
    detail::f32(0xc3073381),  // -135.20119
};
constexpr float qr2[6] = {
    detail::f32(0xb43f8932),  // -1.7838173e-07
    detail::f32(0xbdd1f475),  // -0.102517046
    detail::f32(0xc0302423),  // -2.7522056
    detail::f32(0xc19d4f16),  // -19.663616
    detail::f32(0xc2294d1f),  // -42.325314
    detail::f32(0xc1aaf9b2),  // -21.371922
};
constexpr float qs2[6] = {
    detail::f32(0x41ec4454),  // 29.533363
    detail::f32(0x437cfb47),  // 252.98155
    detail::f32(0x443d602e),  // 757.5028
    detail::f32(0x4438d92a),  // 739.3932
    detail::f32(0x431bf2f2),  // 155.949
    detail::f32(0xc09eb437),  // -4.959499
};

constexpr detail::PQTables pq = {
    {pr8, ps8, qr8, qs8},
    {pr5, ps5, qr5, qs5},
    {pr3, ps3, qr3, qs3},
    {pr2, ps2, qr2, qs2},
};

float asymptotic(float x, bool second_kind) noexcept { return detail::bessel_asymptotic<1>(x, second_kind, pq); }

}  // namespace

float j1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const float y = detail::fabs(x);
    if (y >= two) {
        const float z = detail::finite(y) ? asymptotic(y, false) : zero;  // J1(±inf) = ±0
        return x < zero ? -z : z;
    }
    if (y < two_m27) return half * x;  // x/2 (rounded for subnormal x), sign included
    const float z = x * x;
    float r = z * (r00 + z * (r01 + z * (r02 + z * r03)));
    const float s = one + z * (s01 + z * (s02 + z * (s03 + z * (s04 + z * s05))));
    r = r * x;
    return half * x + r / s;
    DETMATH_GUARD_END
}

float y1(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x >= two) return detail::finite(x) ? asymptotic(x, true) : zero;  // Y1(+inf) = 0
    // Y1 is defined for x > 0 only: -inf at ±0, NaN below (a NaN falls through).
    if (x == zero) return -one / zero;
    if (x < zero) return detail::domain_nan;
    if (x <= two_m54) return -tpi / x;  // the pole term -2/(πx) alone
    const float z = x * x;
    const float u = u0[0] + z * (u0[1] + z * (u0[2] + z * (u0[3] + z * u0[4])));
    const float v = one + z * (v0[0] + z * (v0[1] + z * (v0[2] + z * (v0[3] + z * v0[4]))));
    return (u / v) * x + ((j1(x) * my_log(x)) - one / x) * tpi;
    DETMATH_GUARD_END
}

}  // namespace detmath
