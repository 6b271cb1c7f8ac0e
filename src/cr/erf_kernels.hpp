// SPDX-License-Identifier: MIT
// Private to the correctly rounded erf and erfc: the polynomial near 0, e^(-x²), and the
// scaled complement F(x) = e^(x²)·erfc x on [1/2, 10.0625], from which
// erfc x = e^(-x²)·F(x) and erf x = 1 - e^(-x²)·F(x).
#pragma once

#include "cr/kernels.hpp"

namespace detmath::cr_detail {

// The coefficients, from src/cr/erf.sollya (fpminimax, binary64 coefficients, relative
// error): erf x = x·(c1 + x²·(c3 + ... + x²·c17)) on |x| <= 1/2 (relative error 2^-56.0),
// and F on 18 intervals, each a degree-12 polynomial in t = x - centre (relative errors
// below 2^-53.2, each interval's in its comment).
inline constexpr double erf_small_c[9] = {
    detail::f64(0x3ff20dd750429b6d),  // 1.1283791670955126
    detail::f64(0xbfd812746b03798e),  // -0.3761263890318326
    detail::f64(0x3fbce2f21a03b61e),  // 0.11283791670913287
    detail::f64(0xbf9b82ce30e544fe),  // -0.026866170629834756
    detail::f64(0x3f7565bcbcbe0699),  // 0.0052239773320949196
    detail::f64(0xbf4c02d44bf2a81c),  // -0.00085482946442039546
    detail::f64(0x3f1f98c41b43e1a9),  // 0.00012053200663675899
    detail::f64(0xbeef20a62f274531),  // -1.484276569821644e-05
    detail::f64(0x3eb8a835db6565e7),  // 1.4696760054138954e-06
};
inline constexpr double erfc_centre[18] = {
    detail::f64(0x3fe2000000000000),  // 0.5625
    detail::f64(0x3fe6000000000000),  // 0.6875
    detail::f64(0x3fea000000000000),  // 0.8125
    detail::f64(0x3fee000000000000),  // 0.9375
    detail::f64(0x3ff2000000000000),  // 1.125
    detail::f64(0x3ff6000000000000),  // 1.375
    detail::f64(0x3ffa000000000000),  // 1.625
    detail::f64(0x3ffe000000000000),  // 1.875
    detail::f64(0x4002000000000000),  // 2.25
    detail::f64(0x4006000000000000),  // 2.75
    detail::f64(0x400a000000000000),  // 3.25
    detail::f64(0x400e000000000000),  // 3.75
    detail::f64(0x4012000000000000),  // 4.5
    detail::f64(0x4016000000000000),  // 5.5
    detail::f64(0x401a000000000000),  // 6.5
    detail::f64(0x401e000000000000),  // 7.5
    detail::f64(0x4022000000000000),  // 9
    detail::f64(0x4024100000000000),  // 10.0312
};
inline constexpr double erfc_poly[18][13] = {
    // [0.5, 0.625), relative error 2^-53.4
    {detail::f64(0x3fe2b84f076e14fb), detail::f64(0xbfde18ab7052be7f), detail::f64(0x3fd482bd9fadb6ea),
     detail::f64(0xbfc8bed65e01652d), detail::f64(0x3fbb1a22a7772759), detail::f64(0xbfab659430fa394f),
     detail::f64(0x3f99dceaa286499e), detail::f64(0xbf86ff642721f876), detail::f64(0x3f72517984c0adb5),
     detail::f64(0xbf5f6371e5e0e5b7), detail::f64(0x3fabeb4bda033d3b), detail::f64(0x3f49e2039dffbafe),
     detail::f64(0xc010f30fc63c8ec5)},
    // [0.625, 0.75), relative error 2^-55.6
    {detail::f64(0x3fe0fce4e96dd619), detail::f64(0xbfd97fe7bf1c60f0), detail::f64(0x3fd071da7f78247e),
     detail::f64(0xbfc2ecd75f4cff84), detail::f64(0x3fb3e0e0ee0d3548), detail::f64(0xbfa358dce326d8c1),
     detail::f64(0x3f91a3135444ecf9), detail::f64(0xbf7e5d3717d712b2), detail::f64(0x3f6949b92cb4c961),
     detail::f64(0xbf5381082fac9b36), detail::f64(0xbf86332c5ea90677), detail::f64(0x3f391173fd8ab79f),
     detail::f64(0x3fec707e48910f5b)},
    // [0.75, 0.875), relative error 2^-56.4
    {detail::f64(0x3fdf0723ff5acdf9), detail::f64(0xbfd5cbc2c216df00), detail::f64(0x3fcaa32b83506c63),
     detail::f64(0xbfbd43ed8ca5cc86), detail::f64(0x3fad7f2604fff63a), detail::f64(0xbf9ba6d6923382cb),
     detail::f64(0x3f8859caeb0030f2), detail::f64(0xbf744bcc8913245f), detail::f64(0x3f605635f5fa6dfa),
     detail::f64(0xbf48a178a6c82c28), detail::f64(0xbf768e457e841d1c), detail::f64(0x3f390287e70089ed),
     detail::f64(0x3fdd20f5d25f0e96)},
    // [0.875, 1), relative error 2^-60.5
    {detail::f64(0x3fdc7f81382721ef), detail::f64(0xbfd2c84af7c10e14), detail::f64(0x3fc5c775dfc44932),
     detail::f64(0xbfb6dcc9e7a2d2b1), detail::f64(0x3fa61fee7668c420), detail::f64(0xbf93fc8365fe8f8f),
     detail::f64(0x3f810216048dded5), detail::f64(0xbf6b75d56083405f), detail::f64(0x3f552b48e42db60a),
     detail::f64(0xbf3ee7e3f902a057), detail::f64(0xbf226e166b35a0c8), detail::f64(0xbf3d14d06c949ffa),
     detail::f64(0x3f99063d32060045)},
    // [1, 1.25), relative error 2^-55.9
    {detail::f64(0x3fd9531e09b149b5), detail::f64(0xbfce78b356770fbb), detail::f64(0x3fc05e72521ca044),
     detail::f64(0xbfb01343a2c91f11), detail::f64(0x3f9d4e711a452dbf), detail::f64(0xbf8910a5d7deaada),
     detail::f64(0x3f7446c4c6f9a21d), detail::f64(0xbf5f38c65b169f05), detail::f64(0x3f46fea2e77ccac8),
     detail::f64(0xbf304248dd8eb079), detail::f64(0x3f14804bc13b2380), detail::f64(0xbefcb7931d1cb39d),
     detail::f64(0x3f216c2c2653f519)},
    // [1.25, 1.5), relative error 2^-54.7
    {detail::f64(0x3fd5f88f52f3c76b), detail::f64(0xbfc797a639d8129d), detail::f64(0x3fb701342cbce477),
     detail::f64(0xbfa4bcdb9d90870f), detail::f64(0x3f917eba61033e31), detail::f64(0xbf7bdf24bcac481f),
     detail::f64(0x3f651ab8b5d68764), detail::f64(0xbf4e8ae70757616a), detail::f64(0x3f353a416e33cd30),
     detail::f64(0xbf1c5ebd71644714), detail::f64(0x3ef6e9f364f50bda), detail::f64(0xbee79dbc5c4d18fb),
     detail::f64(0x3f31242341e3f588)},
    // [1.5, 1.75), relative error 2^-53.7
    {detail::f64(0x3fd3583f6644327b), detail::f64(0xbfc2b11e6959934c), detail::f64(0x3fb0a15ac2ada078),
     detail::f64(0xbf9ba018e6427452), detail::f64(0x3f85a142953658aa), detail::f64(0xbf7014eae2bcf67e),
     detail::f64(0x3f56d6055d61fafa), detail::f64(0xbf3f1b420563b501), detail::f64(0x3f24754025962d34),
     detail::f64(0xbf09d965bfacc90f), detail::f64(0xbee15863a82ed9ca), detail::f64(0xbed0b12859bc7ef5),
     detail::f64(0x3f3e4101879ed239)},
    // [1.75, 2), relative error 2^-53.3
    {detail::f64(0x3fd13e5743b60480), detail::f64(0xbfbe36580c7f734a), detail::f64(0x3fa8a6efeed24cb9),
     detail::f64(0xbf92ef92f6f10d20), detail::f64(0x3f7b99589bb03caa), detail::f64(0xbf633237c3bbeaf4),
     detail::f64(0x3f499b6b9f8892e5), detail::f64(0xbf3070e1972d6ffa), detail::f64(0x3f143f5771d4dc85),
     detail::f64(0xbef87777d706a0ce), detail::f64(0x3f01df1a9bd0eaae), detail::f64(0xbec22aafdc5793ff),
     detail::f64(0xbf4196c482a876b7)},
    // [2, 2.5), relative error 2^-55.2
    {detail::f64(0x3fcd94446d627932), detail::f64(0xbfb6a70d2bb37410), detail::f64(0x3fa0615670e25907),
     detail::f64(0xbf86883f9919abe3), detail::f64(0x3f6da595562b229a), detail::f64(0xbf52bd251b8eb36a),
     detail::f64(0x3f36d7742931f85e), detail::f64(0xbf1aed7f2e7f69f6), detail::f64(0x3efec79565b01932),
     detail::f64(0xbee1174d08a1dcc3), detail::f64(0x3ec26d58b565fefa), detail::f64(0xbea3bfea75198385),
     detail::f64(0x3e8866755c1c4c56)},
    // [2.5, 3), relative error 2^-53.8
    {detail::f64(0x3fc8c9eb68ff27d7), detail::f64(0xbfb0305781330099), detail::f64(0x3f943b98bac83214),
     detail::f64(0xbf784e9ab30e6a38), detail::f64(0x3f5c2c72fda2ead7), detail::f64(0xbf3f99e41ec3c10a),
     detail::f64(0x3f2131bac30318a1), detail::f64(0xbf02312b3caf73cc), detail::f64(0x3ee2c04026e07831),
     detail::f64(0xbec2da00df04451c), detail::f64(0x3ea2169420754818), detail::f64(0xbe81faefb2b93057),
     detail::f64(0x3e797bed18a9d14e)},
    // [3, 3.5), relative error 2^-57.9
    {detail::f64(0x3fc54a7a08d4bb45), detail::f64(0xbfa82a8522b868a1), detail::f64(0x3f8a7eddc9ee6388),
     detail::f64(0xbf6c24b49c47a05a), detail::f64(0x3f4d085857a66666), detail::f64(0xbf2d25ebba232e7b),
     detail::f64(0x3f0c882ef170a707), detail::f64(0xbeeb45d025fbb01d), detail::f64(0x3ec97df38250f196),
     detail::f64(0xbea753b1a05f656a), detail::f64(0x3e84d59e2e718a6f), detail::f64(0xbe628aaccac62e61),
     detail::f64(0x3e46e19618dbe122)},
    // [3.5, 4), relative error 2^-53.2
    {detail::f64(0x3fc2a2af19c14930), detail::f64(0xbfa2aa6503acda11), detail::f64(0x3f822f0664f3be23),
     detail::f64(0xbf61434ae058744d), detail::f64(0x3f3fff032aeb4c65), detail::f64(0xbf1cfcdea1aa23d3),
     detail::f64(0x3ef9b50a165b5f54), detail::f64(0xbed65778c136c9bc), detail::f64(0x3eb311204ffe7e52),
     detail::f64(0xbe8fe3a1e65a5cd0), detail::f64(0x3e62548edd06953c), detail::f64(0xbe456853dba80e8d),
     detail::f64(0x3e73fc41f3d0e916)},
    // [4, 5), relative error 2^-53.9
    {detail::f64(0x3fbf5b2a049cf4c6), detail::f64(0xbf9aa3eb6a946f71), detail::f64(0x3f762c12cb5f71fb),
     detail::f64(0xbf5218ed930b7f78), detail::f64(0x3f2d00785f3d09f0), detail::f64(0xbf06d54b11d0934e),
     detail::f64(0x3ee1ad6a262f9434), detail::f64(0xbebaef9113684270), detail::f64(0x3e94355b17289434),
     detail::f64(0xbe6dde9073ce7936), detail::f64(0x3e45c1062e3a50ae), detail::f64(0xbe200e0244cfac36),
     detail::f64(0x3df75c28a1d86ac3)},
    // [5, 6), relative error 2^-54.2
    {detail::f64(0x3fb9d8a8f2284f2c), detail::f64(0xbf9238ca71b93fc2), detail::f64(0x3f695252b932eb24),
     detail::f64(0xbf415976ddda4f52), detail::f64(0x3f1774f48280cedb), detail::f64(0xbeef4e46d0e42f87),
     detail::f64(0x3ec4a17df8f3c7a9), detail::f64(0xbe9add7bca6e693c), detail::f64(0x3e7149e9192ec71b),
     detail::f64(0xbe45ff2c45921186), detail::f64(0x3e1b99fd4dc487c4), detail::f64(0xbdf192caa487adb4),
     detail::f64(0x3dc8f92acdc2252e)},
    // [6, 7), relative error 2^-53.7
    {detail::f64(0x3fb5f75c42e97171), detail::f64(0xbf8a6e2cf277a0cb), detail::f64(0x3f5f75ef7a0fa76e),
     detail::f64(0xbf328787f0e7f955), detail::f64(0x3f059b29299a07ad), detail::f64(0xbed8f23feca50f30),
     detail::f64(0x3eac8719791d9c1e), detail::f64(0xbe8028f4a811f5f1), detail::f64(0x3e5224ea63bce5cf),
     detail::f64(0xbe242f90c1e40dd0), detail::f64(0x3df5dc283d431b41), detail::f64(0xbdc8b8847f5b62b8),
     detail::f64(0x3dad77e26878f41a)},
    // [7, 8), relative error 2^-54.3
    {detail::f64(0x3fb31742f4d8d4d3), detail::f64(0xbf8404455ba9f3be), detail::f64(0x3f54d07bba600d2c),
     detail::f64(0xbf25783a27fad892), detail::f64(0x3ef5f8a69cd50b6e), detail::f64(0xbec64fcbb6f2d308),
     detail::f64(0x3e967ca20236d5bc), detail::f64(0xbe667f152c2409cb), detail::f64(0x3e36592f324b791a),
     detail::f64(0xbe06087527a0683e), detail::f64(0x3dd497ba7089d2f7), detail::f64(0xbda549ce939870df),
     detail::f64(0x3d988b99d43e2cf9)},
    // [8, 10), relative error 2^-53.3
    {detail::f64(0x3fafe6cc4a0f9538), detail::f64(0xbf7c046699d77d1e), detail::f64(0x3f4876373f4a123b),
     detail::f64(0xbf153c131b5e1a89), detail::f64(0x3ee2543810338aa8), detail::f64(0xbeaf773500241130),
     detail::f64(0x3e7adc5f85979842), detail::f64(0xbe46ce6b01a448a3), detail::f64(0x3e1342c7c4b7145b),
     detail::f64(0xbde02c7ba7d91230), detail::f64(0x3dab0b23ea8e2da7), detail::f64(0xbd774985b5e34b5f),
     detail::f64(0x3d431e0dd5c8f772)},
    // [10, 10.0625), relative error 2^-54.2
    {detail::f64(0x3faca7cfa8ea7a28), detail::f64(0xbf76a19edb99d6be), detail::f64(0x3f41c9dde3b02abb),
     detail::f64(0xbf0bd535b7f097aa), detail::f64(0x3ed5abba59dc84d4), detail::f64(0xbea0cd16da5eee8a),
     detail::f64(0x3ec39812c7c09453), detail::f64(0x3e6c5e4849caac4e), detail::f64(0xbf6ffb45f3b588fc),
     detail::f64(0xbf0c0d8361c2407c), detail::f64(0x400995d272e6a347), detail::f64(0x3f92fd52e7ecdf12),
     detail::f64(0xc08f7d527caa815d)},
};

// erf x for |x| <= 1/2 (either sign), the polynomial in x² by Estrin's order. Every term
// after the first is below a tenth of it, so the evaluation (the last sum's rounding, the
// product's, a tenth of the others') adds 2^-52.1 to the fit's 2^-56: relative error
// below 2^-52.
inline double erf_small(double x) noexcept {
    const double* c = erf_small_c;
    const double z = x * x, z2 = z * z, z4 = z2 * z2;
    const double p = ((c[0] + z * c[1]) + z2 * (c[2] + z * c[3])) +
                     z4 * (((c[4] + z * c[5]) + z2 * (c[6] + z * c[7])) + z4 * c[8]);
    return x * p;
}

// The interval of F for a binary32 pattern a in [1/2, 10.0625]: below 8 the exponent and
// the top two fraction bits, then [8, 10) and [10, 10.0625].
inline int erfc_interval(std::uint32_t a) noexcept {
    if (a >= 0x41000000) return a >= 0x41200000 ? 17 : 16;
    return static_cast<int>((a - 0x3f000000) >> 21);
}

// F(x) for binary32 x in interval i: t = x - centre is exact (|t| <= 1, the centre a
// short binary64), the polynomial by Estrin's order with its constant term in the last
// sum: the terms beyond it add up to below an eighth of it on every interval, so the
// evaluation adds below 2^-52.6 to the fit's 2^-53.2: relative error below 2^-51.9.
inline double erfc_scaled(double x, int i) noexcept {
    const double* c = erfc_poly[i];
    const double t = x - erfc_centre[i];
    const double t2 = t * t, t4 = t2 * t2;
    const double p0 = (c[0] + t * c[1]) + t2 * (c[2] + t * c[3]);
    const double p4 = (c[4] + t * c[5]) + t2 * (c[6] + t * c[7]);
    const double p8 = ((c[8] + t * c[9]) + t2 * (c[10] + t * c[11])) + t4 * c[12];
    return p0 + t4 * (p4 + t4 * p8);
}

// e^(-x²) for binary32 x, |x| <= 10.0625, by the exponentials' reduction (as e^x in
// src/cr/exp.cpp): q = x² is exact (48 bits, a multiple of 2^-48 from x >= 1/2 on),
// k = nearest integer to -q·128/ln2 (|k| < 2^15), and -q - k·head is exact (both are
// multiples of 2^-48 and their difference is below 2^-8), so r carries only the tail's
// rounding; e^(-q) = 2^(k/128)·(1 + q') (the table entry's 2^-53, the polynomial's
// 2^-56, the last sum's 2^-53): relative error below 2^-52.4, a normal binary64.
inline double exp_neg_square(double x) noexcept {
    const double q = -(x * x);
    const double k = round_to_int(q * inv_ln2_128);
    const double r = (q - k * ln2_128_hi) - k * ln2_128_lo;
    return exp2_128_times(k, expm1_poly(r));
}

// erfc x = e^(-x²)·F(x) for binary32 x in [1/2, 10.0625] with pattern a: relative error
// below 2^-50.8 (the two factors' and the product's rounding).
inline double erfc_large(double x, std::uint32_t a) noexcept {
    return exp_neg_square(x) * erfc_scaled(x, erfc_interval(a));
}

}  // namespace detmath::cr_detail
