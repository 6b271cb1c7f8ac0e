// SPDX-License-Identifier: MIT
// The coefficients of j0 and y0 (special/j0.cpp): the rational forms below 2
// and the four coefficient sets of P0 and Q0 for the asymptotic form. Shared by the
// scalar functions and their array forms (src/batch/bessel.cpp).
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code
#include "special/bessel_asymptotic.hpp"

namespace detmath::detail::j0_coefficients {

// J0 below 2: z·R(z)/S(z), z = x².
inline constexpr float r02 = detail::f32(0x3c800000);  // 0.015625
// j0 multiplies this polynomial by z once to form r and again when adding r/s, so r02 = 1/64
// supplies the x⁴/64 term of the power series of J0, and r03 to r05 adjust the terms beyond it.
inline constexpr float r03 = detail::f32(0xb947352e);  // -0.0001899793
inline constexpr float r04 = detail::f32(0x35f58e88);  // 1.8295405e-06
inline constexpr float r05 = detail::f32(0xb19eaf3c);  // -4.618327e-09
// S has a constant term of 1 that is not stored here; j0 adds it as one. At x = 1, z = 1 gives r ≈
// 0.0154368 and s ≈ 1.0157365, so r/s ≈ 0.0151977 and J0(1) ≈ 1 - 0.25 + 0.0151977 = 0.7651977.
inline constexpr float s01 = detail::f32(0x3c7fe744);  // 0.015619103
inline constexpr float s02 = detail::f32(0x38f53697);  // 0.000116926785
inline constexpr float s03 = detail::f32(0x3509daa6);  // 5.135465e-07
inline constexpr float s04 = detail::f32(0x30a045e8);  // 1.1661401e-09

// Y0 below 2: U(z)/V(z); u00 = (2/π)(γ - ln 2).
inline constexpr float u00 = detail::f32(0xbd9726b5);  // -0.0738043
// These terms vanish with z, leaving U/V = u00. That is why y0 adds u00 alone to the logarithm at
// or below 2^-27, where z is at most 2^-54.
inline constexpr float u01 = detail::f32(0x3e34e80d);  // 0.17666645
inline constexpr float u02 = detail::f32(0xbc626746);  // -0.013818568
inline constexpr float u03 = detail::f32(0x39b62a69);  // 0.00034745343
inline constexpr float u04 = detail::f32(0xb67ff53c);  // -3.8140706e-06
inline constexpr float u05 = detail::f32(0x32a802ba);  // 1.9559014e-08
inline constexpr float u06 = detail::f32(0xae2f21eb);  // -3.982052e-11
// V also starts from an unstored 1. At x = 1 the logarithm is 0, so y0 returns U/V alone: about
// 0.0893872/1.0128068 = 0.088257.
inline constexpr float v01 = detail::f32(0x3c509385);  // 0.012730484
inline constexpr float v02 = detail::f32(0x389f65e0);  // 7.6006865e-05
inline constexpr float v03 = detail::f32(0x348b216c);  // 2.5915085e-07
inline constexpr float v04 = detail::f32(0x2ff280c2);  // 4.4111031e-10

// P0(x) = 1 + R(z)/S(z) and Q0(x) = (-1/8 + R(z)/S(z))/x, z = 1/x², from the pair for
// the interval holding x: [8, inf), [4.545452, 8), [2.8571415, 4.545452), [2, 2.8571415).
inline constexpr float pr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0xbd900000),  // -0.0703125
    detail::f32(0xc1014e86),  // -8.081671
    detail::f32(0xc3808814),  // -257.0631
    detail::f32(0xc51b5376),  // -2485.2163
    detail::f32(0xc5a4285a),  // -5253.044
};
// The leading 1 of S is left out, so the first entry multiplies z. At x = 8, z = 1/64 gives R ≈
// -0.0042053 and S ≈ 3.918694, hence P0 ≈ 0.998927.
inline constexpr float ps8[5] = {
    detail::f32(0x42e91198),  // 116.53436
    detail::f32(0x456f9beb),  // 3833.7449
    detail::f32(0x471e95db),  // 40597.855
    detail::f32(0x47e4087c),  // 116752.97
    detail::f32(0x473a0bba),  // 47627.727
};
// For [4.545452, 8), z from just above 0.015625 to about 0.0484. The constant term need not be 0
// as in pr8, because z never reaches 0 here.
inline constexpr float pr5[6] = {
    detail::f32(0xad48c58a),  // -1.1412546e-11
    detail::f32(0xbd8fffff),  // -0.07031249
    detail::f32(0xc0851b88),  // -4.1596107
    detail::f32(0xc287597b),  // -67.67477
    detail::f32(0xc3a59d9b),  // -331.2313
    detail::f32(0xc3ad3779),  // -346.43338
};
inline constexpr float ps5[5] = {
    detail::f32(0x42730408),  // 60.753937
    detail::f32(0x44836813),  // 1051.2523
    detail::f32(0x45bad7c4),  // 5978.9707
    detail::f32(0x461665c8),  // 9625.445
    detail::f32(0x451660ee),  // 2406.058
};
// For [2.8571415, 4.545452), z from about 0.0484 to 0.1225. The set is fitted to that range, so
// numerator and denominator must be replaced together.
inline constexpr float pr3[6] = {
    detail::f32(0xb12f081b),  // -2.547046e-09
    detail::f32(0xbd8fffb8),  // -0.07031196
    detail::f32(0xc01a2d95),  // -2.409032
    detail::f32(0xc1afba52),  // -21.965977
    detail::f32(0xc2685112),  // -58.07917
    detail::f32(0xc1fb9565),  // -31.447947
};
inline constexpr float ps3[5] = {
    detail::f32(0x420f6c94),  // 35.856033
    detail::f32(0x43b4c1ca),  // 361.51398
    detail::f32(0x44953373),  // 1193.6078
    detail::f32(0x448cffe6),  // 1127.9968
    detail::f32(0x432d94b8),  // 173.58093
};
inline constexpr float pr2[6] = {
    detail::f32(0xb3be98b7),  // -8.875343e-08
    detail::f32(0xbd8ffb12),  // -0.0703031
    detail::f32(0xbfb9b1cc),  // -1.4507384
    detail::f32(0xc0f4579f),  // -7.635696
    detail::f32(0xc1331736),  // -11.193167
    detail::f32(0xc04ef40d),  // -3.2336457
};
inline constexpr float ps2[5] = {
    detail::f32(0x41b1c32d),  // 22.2203
    detail::f32(0x430834f0),  // 136.20679
    detail::f32(0x43873c32),  // 270.47028
    detail::f32(0x4319e01a),  // 153.8754
    detail::f32(0x416a859a),  // 14.657618
};

// The zero constant term makes Q0 approach -1/(8x) as x grows; the next entry, 75/1024, is the
// following coefficient of the asymptotic series.
inline constexpr float qr8[6] = {
    detail::f32(0x00000000),  // 0
    detail::f32(0x3d960000),  // 0.07324219
    detail::f32(0x413c4a93),  // 11.768207
    detail::f32(0x440b6b19),  // 557.6734
    detail::f32(0x460a6cca),  // 8859.197
    detail::f32(0x471096a0),  // 37014.625
};
// Six entries against five in the ps tables: this denominator reaches z⁶, again with its leading 1
// unstored.
inline constexpr float qs8[6] = {
    detail::f32(0x4323c6aa),  // 163.77603
    detail::f32(0x45fd12c2),  // 8098.3447
    detail::f32(0x480b3293),  // 142538.3
    detail::f32(0x49441ed4),  // 803309.25
    detail::f32(0x494d3359),  // 840501.56
    detail::f32(0xc8a7eb69),  // -343899.28
};
inline constexpr float qr5[6] = {
    detail::f32(0x2da1ec79),  // 1.8408596e-11
    detail::f32(0x3d95ffff),  // 0.07324218
    detail::f32(0x40babd86),  // 5.835635
    detail::f32(0x43071c90),  // 135.11157
    detail::f32(0x448067cd),  // 1027.2438
    detail::f32(0x44f8bf4b),  // 1989.9779
};
inline constexpr float qs5[6] = {
    detail::f32(0x42a58da0),  // 82.77661
    detail::f32(0x4501dd07),  // 2077.8142
    detail::f32(0x46933e94),  // 18847.29
    detail::f32(0x475daf1d),  // 56751.113
    detail::f32(0x470c88c1),  // 35976.754
    detail::f32(0xc5a752be),  // -5354.343
};
inline constexpr float qr3[6] = {
    detail::f32(0x3196681b),  // 4.37741e-09
    detail::f32(0x3d95ff70),  // 0.073241115
    detail::f32(0x405607e3),  // 3.3442314
    detail::f32(0x422a7cc5),  // 42.621845
    detail::f32(0x432acedf),  // 170.80809
    detail::f32(0x4326bbe4),  // 166.73395
};
inline constexpr float qs3[6] = {
    detail::f32(0x42430916),  // 48.758873
    detail::f32(0x44316c1c),  // 709.6892
    detail::f32(0x4567825f),  // 3704.1482
    detail::f32(0x45c9e367),  // 6460.4253
    detail::f32(0x451d4557),  // 2516.3337
    detail::f32(0xc3153f59),  // -149.24745
};
inline constexpr float qr2[6] = {
    detail::f32(0x342189db),  // 1.5044445e-07
    detail::f32(0x3d95f62a),  // 0.07322343
    detail::f32(0x3fffc4bf),  // 1.9981917
    detail::f32(0x4167edfd),  // 14.495603
    detail::f32(0x41fd5471),  // 31.666231
    detail::f32(0x4182058c),  // 16.252708
};
inline constexpr float qs2[6] = {
    detail::f32(0x41f2ecb8),  // 30.365585
    detail::f32(0x4386ac8f),  // 269.3481
    detail::f32(0x44533229),  // 844.78375
    detail::f32(0x445cbbe5),  // 882.93585
    detail::f32(0x4354aa98),  // 212.66638
    detail::f32(0xc0a9f358),  // -5.310955
};

// Rows run from the largest x down, in the order of the intervals above; each holds R and S of P0,
// then R and S of Q0. The qr and qs arrays have equal lengths, so their sizes cannot reveal a
// swap.
inline constexpr detail::PQTables pq = {
    {pr8, ps8, qr8, qs8},
    {pr5, ps5, qr5, qs5},
    {pr3, ps3, qr3, qs3},
    {pr2, ps2, qr2, qs2},
};

}  // namespace detmath::detail::j0_coefficients
