// SPDX-License-Identifier: MIT
// The coefficients of j1 and y1 (special/j1.cpp): the rational forms below 2
// and the four coefficient sets of P1 and Q1 for the asymptotic form. Shared by the
// scalar functions and their array forms (src/batch/bessel.cpp).
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "special/bessel_asymptotic.hpp"

namespace detmath::detail::j1_coefficients {

// J1 below 2: x/2 + x·R(z)/S(z), z = x².
inline constexpr float r00 = detail::f32(0xbd800000);  // -0.0625
// R has no constant term: r00 multiplies z, r01 multiplies z², and so on. The series J1(x) = x/2 -
// x³/16 + x⁵/384 - ... shows this, since r00 is exactly -1/16 and x/2 is already added apart.
inline constexpr float r01 = detail::f32(0x3ab86cfd);  // 0.0014070567
inline constexpr float r02 = detail::f32(0xb7862e36);  // -1.5995563e-05
inline constexpr float r03 = detail::f32(0x335557d2);  // 4.96728e-08
// S(z) is 1 + s01·z + ... + s05·z⁵, and the leading 1 is not stored. The z² term of R/S confirms
// it: r01 - r00·s01 = 0.00140706 + 0.00119711 = 0.00260417 = 1/384. With these positive
// coefficients and z >= 0, S stays at or above 1, so the division cannot hit zero.
inline constexpr float s01 = detail::f32(0x3c9ce859);  // 0.01915376
inline constexpr float s02 = detail::f32(0x3942fab6);  // 0.00018594679
inline constexpr float s03 = detail::f32(0x359dffc2);  // 1.1771847e-06
inline constexpr float s04 = detail::f32(0x31ad6446);  // 5.0463624e-09
inline constexpr float s05 = detail::f32(0x2d59567e);  // 1.2354227e-11

// Y1 below 2: x·U(z)/V(z), z = x², before the logarithmic and pole terms.
inline constexpr float u0[5] = {
    detail::f32(0xbe48c331),  // -0.1960571
    detail::f32(0x3d4e9e3c),  // 0.050443873
    detail::f32(0xbafaaf2a),  // -0.0019125689
    detail::f32(0x37c5581c),  // 2.352526e-05
    detail::f32(0xb3c56003),  // -9.190992e-08
};
// v0[0] belongs to z¹, while u0[0] is the constant term of U; V starts with an unstored 1. Pairing
// the two arrays index by index would shift V by one power of z.
inline constexpr float v0[5] = {
    detail::f32(0x3ca3286a),  // 0.019916732
    detail::f32(0x3954644b),  // 0.00020255258
    detail::f32(0x35b602d4),  // 1.356088e-06
    detail::f32(0x31d5f8eb),  // 6.2274146e-09
    detail::f32(0x2d9281cf),  // 1.6655925e-11
};

// P1(x) = 1 + R(z)/S(z) and Q1(x) = (3/8 + R(z)/S(z))/x, z = 1/x², from the pair for
// the interval holding x: [8, inf), [4.545452, 8), [2.8571415, 4.545452), [2, 2.8571415).
inline constexpr float pr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0x3df00000),  // 0.1171875
    detail::f32(0x4153d4ea),  // 13.239481
    detail::f32(0x43ce06a3),  // 412.05185
    detail::f32(0x45722bed),  // 3874.7454
    detail::f32(0x45f753d6),  // 7914.4795
};
// ps8[0] goes with z¹ and S again starts with an unstored 1, hence five entries against six in
// pr8. Check against the series P1 = 1 + (15/128)z - 0.144196z² + ...: pr8[1] is 15/128, and
// pr8[2] - pr8[1]·ps8[0] = 13.239481 - 13.383676 = -0.144195.
inline constexpr float ps8[5] = {
    detail::f32(0x42e46a2c),  // 114.20737
    detail::f32(0x45642ee5),  // 3650.931
    detail::f32(0x47105c35),  // 36956.207
    detail::f32(0x47bea166),  // 97602.8
    detail::f32(0x46f0a88b),  // 30804.271
};
// Unlike pr8[0], the constant term here is not 0: this interval is bounded, so the fit need not
// reach P1 = 1 at z = 0. Neighbouring sets must still meet at their shared bound: at x = 8, z =
// 1/64, both the pr8 and pr5 pairs give R/S ≈ 0.0017981.
inline constexpr float pr5[6] = {
    detail::f32(0x2d68333f),  // 1.3199052e-11
    detail::f32(0x3defffff),  // 0.11718749
    detail::f32(0x40d9b023),  // 6.802751
    detail::f32(0x42d89dca),  // 108.30818
    detail::f32(0x440168b7),  // 517.63617
    detail::f32(0x44042dc6),  // 528.7152
};
inline constexpr float ps5[5] = {
    detail::f32(0x426d1f55),  // 59.280598
    detail::f32(0x4477d9b1),  // 991.4014
    detail::f32(0x45a74a23),  // 5353.267
    detail::f32(0x45f52586),  // 7844.6904
    detail::f32(0x44bc0180),  // 1504.0469
};
inline constexpr float pr3[6] = {
    detail::f32(0x314fe10d),  // 3.025039e-09
    detail::f32(0x3defffab),  // 0.11718687
    detail::f32(0x407bb5e7),  // 3.9329774
    detail::f32(0x420c7a45),  // 35.119404
    detail::f32(0x42b61c2a),  // 91.05501
    detail::f32(0x42423c7c),  // 48.559067
};
inline constexpr float ps3[5] = {
    detail::f32(0x420b2a4d),  // 34.79131
    detail::f32(0x43a86198),  // 336.76245
    detail::f32(0x4482dbe3),  // 1046.8715
    detail::f32(0x445eb3ed),  // 890.81134
    detail::f32(0x42cf936c),  // 103.78793
};
// z runs from about 0.1225 up to 1/4 here, the largest values in the asymptotic form, so the
// high-order terms weigh most in this set.
inline constexpr float pr2[6] = {
    detail::f32(0x33e74ea8),  // 1.0771083e-07
    detail::f32(0x3deffa16),  // 0.11717622
    detail::f32(0x401795c0),  // 2.368515
    detail::f32(0x4143e1bc),  // 12.242611
    detail::f32(0x418d8d41),  // 17.693972
    detail::f32(0x40a25a4d),  // 5.073523
};
inline constexpr float ps2[5] = {
    detail::f32(0x41ab7dec),  // 21.436485
    detail::f32(0x42fa9499),  // 125.29023
    detail::f32(0x436846c7),  // 232.27647
    detail::f32(0x42eb5bd7),  // 117.679375
    detail::f32(0x4105d590),  // 8.364639
};

// The constant 3/8 of Q1 is kept outside R, so the entry for z⁰ is 0 and qr8[1] = -105/1024 is the
// next term of the asymptotic series.
inline constexpr float qr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0xbdd20000),  // -0.10253906
    detail::f32(0xc1822c8d),  // -16.271753
    detail::f32(0xc43de683),  // -759.60175
    detail::f32(0xc639273a),  // -11849.807
    detail::f32(0xc73d3683),  // -48438.51
};
// Six entries for z¹ to z⁶, one power more than the ps arrays, after an unstored 1. The last one
// is negative, so S is not positive by its signs alone; with z <= 1/64 that term is below 5e-6 in
// size.
inline constexpr float qs8[6] = {
    detail::f32(0x43216537),  // 161.39537
    detail::f32(0x45f48b17),  // 7825.386
    detail::f32(0x4802bcd6),  // 133875.34
    detail::f32(0x492fb29c),  // 719657.75
    detail::f32(0x4922be94),  // 666601.25
    detail::f32(0xc88fcb48),  // -294490.25
};
inline constexpr float qr5[6] = {
    detail::f32(0xadb7d219),  // -2.0897993e-11
    detail::f32(0xbdd1fffe),  // -0.10253905
    detail::f32(0xc100e736),  // -8.056448
    detail::f32(0xc337ab6b),  // -183.6696
    detail::f32(0xc4aba633),  // -1373.1937
    detail::f32(0xc523471c),  // -2612.4443
};
inline constexpr float qs5[6] = {
    detail::f32(0x42a28d98),  // 81.27655
    detail::f32(0x44f8f98f),  // 1991.7987
    detail::f32(0x468878f8),  // 17468.484
    detail::f32(0x4742bb6d),  // 49851.426
    detail::f32(0x46da5826),  // 27948.074
    detail::f32(0xc5937978),  // -4719.1836
};
inline constexpr float qr3[6] = {
    detail::f32(0xb1ae7d4f),  // -5.0783124e-09
    detail::f32(0xbdd1ff5b),  // -0.10253783
    detail::f32(0xc0938612),  // -4.610116
    detail::f32(0xc267638e),  // -57.84722
    detail::f32(0xc3643e9a),  // -228.24454
    detail::f32(0xc35b35cb),  // -219.21013
};
inline constexpr float qs3[6] = {
    detail::f32(0x423ea91e),  // 47.665154
    detail::f32(0x4428775e),  // 673.8651
    detail::f32(0x45534272),  // 3380.1528
    detail::f32(0x45ad5dd5),  // 5547.729
    detail::f32(0x44ede3d0),  // 1903.1191
    detail::f32(0xc3073381),  // -135.20119
};
inline constexpr float qr2[6] = {
    detail::f32(0xb43f8932),  // -1.7838173e-07
    detail::f32(0xbdd1f475),  // -0.102517046
    detail::f32(0xc0302423),  // -2.7522056
    detail::f32(0xc19d4f16),  // -19.663616
    detail::f32(0xc2294d1f),  // -42.325314
    detail::f32(0xc1aaf9b2),  // -21.371922
};
// At x = 2, z = 1/4, the negative last term is only about -0.0012 against S ≈ 39.07. There R ≈
// -0.69109, so Q1(2) ≈ (0.375 - 0.01769)/2 ≈ 0.17866.
inline constexpr float qs2[6] = {
    detail::f32(0x41ec4454),  // 29.533363
    detail::f32(0x437cfb47),  // 252.98155
    detail::f32(0x443d602e),  // 757.5028
    detail::f32(0x4438d92a),  // 739.3932
    detail::f32(0x431bf2f2),  // 155.949
    detail::f32(0xc09eb437),  // -4.959499
};

// Rows run from the largest x down, in the order of the intervals above; x = 3, for example,
// belongs to the third row. Each numerator must stay beside its own denominator. The qr and qs
// arrays have the same type and length, so a swap between them would not show in their types.
inline constexpr detail::PQTables pq = {
    {pr8, ps8, qr8, qs8},
    {pr5, ps5, qr5, qs5},
    {pr3, ps3, qr3, qs3},
    {pr2, ps2, qr2, qs2},
};

}  // namespace detmath::detail::j1_coefficients
