// SPDX-License-Identifier: MIT
// The constants and coefficient tables of erf and erfc (special/erf.cpp), shared by the
// scalar functions and their array forms (src/batch/special.cpp). Each table holds a
// polynomial's coefficients from the constant term up, for horner() and v_horner().
#pragma once

#include "core/mathimpl.hpp"

namespace detmath::detail::erf_coefficients {

inline constexpr float c = f32(0x3f58560b);           // 0.8450629, near erf(1)
inline constexpr float lsqrtPI_hi = f32(0x3f128682);  // 0.5723649, ln √π
inline constexpr float p0 = f32(0x3e0375d4);          // 0.12837917, 2/√π - 1
inline constexpr float small = f32(0x23800000);       // 2^-56: erfc(x) rounds to 1 below it
// 3.7e-9, the least float above it: below it erf(x) = x·2/√π. ax < erf_small is the
// same test as double(ax) < 3.7e-9.
inline constexpr float erf_small = f32(0x317e4317);
inline constexpr float rd0 = f32(0xa577c74e);  // -2.1491362e-16, the constant term of Rd

// r(y) = y·(p1 + y·(p2 + ... + y·p10)) on |x| < 0.84375, y = x²: p1 to p10.
inline constexpr float p[10] = {
    f32(0xbec093a3),  // p1: -0.37612638
    f32(0x3de71791),  // p2: 0.11283792
    f32(0xbcdc1672),  // p3: -0.026866172
    f32(0x3bab2de6),  // p4: 0.0052239774
    f32(0xba6016d5),  // p5: -0.0008548324
    f32(0x38fcd0de),  // p6: 0.00012055201
    f32(0xb77a5a1c),  // p7: -1.4922141e-05
    f32(0x35dc245e),  // p8: 1.6401862e-06
    f32(0xb428bfcb),  // p9: -1.5715993e-07
    f32(0x32385ae4),  // p10: 1.0730876e-08
};

// P(s)/Q(s) on 0.84375 <= |x| < 1.25, s = |x| - 1.
inline constexpr float pa[7] = {
    f32(0xbb1acdc6),  // pa0: -0.0023621186
    f32(0x3ed46805),  // pa1: 0.4148561
    f32(0xbebe9208),  // pa2: -0.37220788
    f32(0x3ea2fe54),  // pa3: 0.31834662
    f32(0xbde31cc2),  // pa4: -0.110894695
    f32(0x3d1151b3),  // pa5: 0.035478305
    f32(0xbb0df9c0),  // pa6: -0.0021663755
};
// Q(s) = 1 + s·(qa1 + ...).
inline constexpr float qa[7] = {
    f32(0x3f800000),  // 1
    f32(0x3dd9f331),  // qa1: 0.10642088
    f32(0x3f0a5785),  // qa2: 0.54039794
    f32(0x3d931ae7),  // qa3: 0.071828656
    f32(0x3e013307),  // qa4: 0.12617122
    f32(0x3c5f6e13),  // qa5: 0.013637084
    f32(0x3c445aa3),  // qa6: 0.0119845
};

// Rb(s)/Sb(s) on 2 <= |x| (< 6 for erf, < 4 for erfc), s = 1/x².
inline constexpr float rb[11] = {
    f32(0xaf284bfe),  // rb0: -1.5306509e-10
    f32(0x32b9315e),  // rb1: 2.1559284e-08
    f32(0x3f1fffe8),  // rb2: 0.62499857
    f32(0x4103f9d3),  // rb3: 8.248492
    f32(0x41d32e13),  // rb4: 26.397497
    f32(0x411dd240),  // rb5: 9.863831
    f32(0xc0e8f7bd),  // rb6: -7.2802415
    f32(0x40bed12a),  // rb7: 5.9630327
    f32(0xc08cd290),  // rb8: -4.4007034
    f32(0x40198d19),  // rb9: 2.399237
    f32(0xbf30732d),  // rb10: -0.68925744
};
// Sb(s) = 1 + s·(sb1 + ...).
inline constexpr float sb[4] = {
    f32(0x3f800000),  // 1
    f32(0x417aa062),  // sb1: 15.664156
    f32(0x42901ac4),  // sb2: 72.05228
    f32(0x42c00633),  // sb3: 96.01211
};

// Rc(s)/Sc(s) on 1.25 <= |x| < 2, s = 1/x².
inline constexpr float rc[11] = {
    f32(0xb4851a99),  // rc0: -2.4792533e-07
    f32(0x3757fb92),  // rc1: 1.2873572e-05
    f32(0x3f1fea0b),  // rc2: 0.62466496
    f32(0x409655ed),  // rc3: 4.697989
    f32(0x40f3b7c5),  // rc4: 7.616183
    f32(0x3f6a6766),  // rc5: 0.91564023
    f32(0xbeb8318d),  // rc6: -0.35975304
    f32(0x3e124a7d),  // rc7: 0.14286228
    f32(0xbd424fb0),  // rc8: -0.047439277
    f32(0x3c342a93),  // rc9: 0.010996479
    f32(0xbaa8e4fb),  // rc10: -0.0012885624
};
// Sc(s) = 1 + s·(sc1 + ...).
inline constexpr float sc[4] = {
    f32(0x3f800000),  // 1
    f32(0x411f954e),  // sc1: 9.973951
    f32(0x41e0c300),  // sc2: 28.095215
    f32(0x41afdc76),  // sc3: 21.982647
};

// Rd(s) = s·(rd1 + s·(rd2 + ... + s·rd13)) on 4 <= x < 28 (erfc only), s = 1/x²: the
// asymptotic series; its constant term rd0 goes into the tail of the exponent instead.
inline constexpr float rd[13] = {
    f32(0xbf000000),  // rd1: -0.5
    f32(0x3f200000),  // rd2: 0.625
    f32(0xbfc55555),  // rd3: -1.5416666
    f32(0x40b07fe4),  // rd4: 5.5156116
    f32(0xc1cc097c),  // rd5: -25.504631
    f32(0x430fa1a5),  // rd6: 143.63142
    f32(0xc46c7283),  // rd7: -945.78925
    f32(0x45d922bb),  // rd8: 6948.3413
    f32(0xc74deda4),  // rd9: -52717.64
    f32(0x48b3f249),  // rd10: 368530.28
    f32(0xc9fc08d3),  // rd11: -2064666.4
    f32(0x4aed8436),  // rd12: 7782939
    f32(0xcb59ed74),  // rd13: -1.42821e+07
};

}  // namespace detmath::detail::erf_coefficients
