// SPDX-License-Identifier: MIT
// The constants, thresholds and rational-function coefficients of gamma
// (special/gamma.cpp) and of lgamma and lgamma_r (special/lgamma.cpp), shared by the
// scalar functions and their array forms (src/batch/gamma.cpp). Each table holds a
// polynomial's coefficients from the constant term up, for horner() and v_horner(),
// which evaluate it in binary64 innermost product first.
//
// The thresholds are binary32 values equivalent to the double bounds of the methods:
// for a float x, double(x) > D is x > the largest float at or below D, and double(x) < D
// is x < the least float at or above D.
#pragma once

#include "core/mathimpl.hpp"  // the build guards and pragmas, before any code

namespace detmath::detail {

namespace gamma_coefficients {

inline constexpr double xmin_off = f64(0x3fdd8b618d5af8fe);  // 0.46163214496836236: Γ is least at 1 + xmin_off

// ln √(2π) - 1/2 as a binary32 head and a tail.
inline constexpr double stir_hi = f64(0x3fdad00000000000);  //  0.4189453125
inline constexpr double stir_lo = f64(0xbedc6f368296b2db);  // -6.77929532725822e-06

// Γ(1 + xmin_off + z) ≈ gmin + z²·P(z)/Q(z) for z in about [-0.3955, 0.6045].
inline constexpr double gn[5] = {
    f64(0x3fe3e26c62219af1),  //  0.6213895718218209
    f64(0x3fd1022a7b38a264),  //  0.26575719865153347
    f64(0x3f76afa32170860e),  //  0.005538594464299175
    f64(0x3f56af4b7a527324),  //  0.0013845669830409657
    f64(0x3f63b70144c04e6c),  //  0.0024065995003271137
};
inline constexpr double gd[9] = {
    f64(0x3ff7340000000000),  //  1.4501953125
    f64(0x3ff100595bee159d),  //  1.0625852194801617
    f64(0xbfca8e86c52680c4),  // -0.20747456194385994
    f64(0xbfc2c82f1c9af727),  // -0.14673413178200542
    f64(0x3f9f86d77718df80),  //  0.030787817615617552
    f64(0x3f74fd6bbe7827d2),  //  0.005124493479806662
    f64(0xbf5cd6826b9a2499),  // -0.00176012741431667
    f64(0x3f1882d1e30dc32c),  //  9.35021023573789e-05
    f64(0x3ed9b8fee0f5224f),  //  6.13275507472444e-06
};

inline constexpr double gmin_hi = f64(0x3fec56dc82a74aef);  //  0.8856031944108887: min Γ, head
inline constexpr double gmin_lo = f64(0xbc8ccd6cc4044288);  // -4.99642703646902e-17: its tail

// (cut_lo, cut_hi]: the range of the rational function in y = x - 1, whose bounds are
// 0.06612433246836236 and 1.0661243324683625 in double.
inline constexpr float cut_lo = f32(0x3d876c31);     //  0.06612433
inline constexpr float cut_hi = f32(0x3f8876c3);     //  1.0661243
inline constexpr float big = f32(0x432ba147);        //  171.63: above it Γ(x) is +inf, uncomputed
inline constexpr float small = f32(0x233877aa);      //  1e-17: Γ(x) = 1/x from neg_small to small
inline constexpr float neg_small = f32(0xa33877ab);  // -1e-17 (-1.0000000664932203e-17)

}  // namespace gamma_coefficients

namespace lgamma_coefficients {

using gamma_coefficients::xmin_off;

inline constexpr float big_cut = f32(0x40c7cbd5);    //  6.2436318, at or below 6.2436321449683625: Stirling above
inline constexpr float near_hi = f32(0x3e797ab4);    //  0.24363214, at or below 0.24363214496836236: fractions
inline constexpr float near_lo = f32(0xbe93a4f3);    // -0.28836784, at or above -0.28836785503163764: about the minimum
inline constexpr float huge = f32(0x58635fa9);       //  1e15, at or below: above it only (x - 1/2)(ln x - 1)
inline constexpr float small = f32(0x24e69594);      //  1e-16, at or below: -ln|x| from neg_small to small
inline constexpr float neg_small = f32(0xa4e69595);  // -1e-16, at or below (-1.0000000168623835e-16)
inline constexpr float refl_cut = f32(0xc1f00000);   // -30: reflection in logarithms at and below

inline constexpr double xmin_lo = f64(0xbc71e563779a1f5b);   // -1.5522348162858677e-17: tail of xmin_off
inline constexpr double lgmin_hi = f64(0xbfbf19b9c0000000);  // -0.12148629128932953: ln min Γ, head
inline constexpr double lgmin_lo = f64(0x3e09e3adf1c5c505);  //  7.534799204229502e-10: its tail

// ln Γ(1 + xmin_off + t) ≈ lgmin + t²/2 + t·(z·P(z)/Q(z) - xmin_lo), z = t - xmin_lo.
inline constexpr double mn[6] = {
    f64(0xbf9c609b4d8446fb),  // -0.027712275129551305
    f64(0xbfd313a0b0b7cb0e),  // -0.2980729795228151
    f64(0xbfd4d8f156a41a74),  // -0.32574113331830934
    f64(0xbfbcd8b0d64fa3e8),  // -0.1126814387531706
    f64(0xbf871fe4b57a6746),  // -0.011291300571702256
    f64(0xbef7b1b40f6ea70b),  // -2.259650588213369e-05
};
inline constexpr double md[5] = {
    f64(0x3ffb6e6aa1899b40),  //  1.7144571600017144
    f64(0x40064ab0860d177c),  //  2.7864695046181946
    f64(0x3ff90861c50fb04a),  //  1.5645463655191798
    f64(0x3fd64f35f218a16e),  //  0.348584638998111
    f64(0x3f994515434f358e),  //  0.024677593453636563
};

// ln Γ(2 + y) ≈ (lin + y·P(y)/Q(y))·y.
inline constexpr double lin_hi = f64(0x3fdb0ee6072093ce);  //  0.42278433509846713
inline constexpr double lin_lo = f64(0x3c5589831b84ea21);  //  4.670126436531227e-18
inline constexpr double tn[5] = {
    f64(0x3fd4a34cc4a60fa9),  //  0.32246703342411337
    f64(0x3fd6d887cb6801c8),  //  0.35696596969503647
    f64(0x3fc13079de55fd65),  //  0.134291871607256
    f64(0x3f93f9a612139ec0),  //  0.0195070217640978
    f64(0x3f4c01867e5081e0),  //  0.0008546740251667538
};
inline constexpr double td[7] = {
    f64(0x3ff0000000000002),  //  1.0000000000000004
    f64(0x3ff50db8cf6fba48),  //  1.315850076960162
    f64(0x3fe41430496b2322),  //  0.6274644311862156
    f64(0x3fc0b3433fbff81d),  //  0.13047066319262593
    f64(0x3f8695ed9cc1549f),  //  0.011028152796067224
    f64(0x3f307798649ad639),  //  0.0002512690594856679
    f64(0xbeb0d66b2c7b5751),  // -1.003597548112371e-06
};

inline constexpr double stir = f64(0x3fdacfe390c97d69);  // 0.4189385332046727: ln √(2π) - 1/2

}  // namespace lgamma_coefficients

}  // namespace detmath::detail
