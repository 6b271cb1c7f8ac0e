// SPDX-License-Identifier: MIT
// The correctly rounded error functions: special values, the thresholds where erf reaches
// ±1 and erfc 2, erfc's gradual underflow and its last non-zero result, the listed hard
// case, symmetry, and the seams between the pieces of the method. That every other result
// is correctly rounded is proved by cr_check (sampled in the suite, exhaustive in
// docs/accuracy.md); the expected bits below are MPFR's.
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;
using dmtest::expect_cases_any_nan;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

TEST(CrErf, SpecialValuesAndThresholds) {
    // Subnormal results near 0, both sides of the change of method at 1/2, the last
    // arguments below 4 (rounding to 1 already) and 4 on.
    expect_cases_any_nan("erf", cr::erf,
          {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, 0x3f800000}, {ninf, 0xbf800000},
           {qnan, qnan}, {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0x00800000, 0x00906ebb},
           {0x3effffff, 0x3f053f7a}, {0x3f000000, 0x3f053f7b}, {0x3f800000, 0x3f57bb3d}, {0xbf800000, 0xbf57bb3d},
           {0x407fffff, 0x3f800000}, {0x40800000, 0x3f800000}, {0xc0800000, 0xbf800000}});
    // erfc(±0) = 1, erfc(+inf) = +0, erfc(-inf) = 2; both sides of 1/2 and -1/2; the first
    // subnormal result and the normal one before it; the last non-zero result (the smallest
    // subnormal) and the first zero; -4 and beyond give 2; the listed hard case.
    expect_cases_any_nan("erfc", cr::erfc,
          {{0x00000000, 0x3f800000}, {0x80000000, 0x3f800000}, {pinf, 0x00000000}, {ninf, 0x40000000},
           {qnan, qnan}, {0x3effffff, 0x3ef5810b}, {0x3f000000, 0x3ef5810a}, {0xbf000000, 0x3fc29fbd},
           {0x3f800000, 0x3e21130b}, {0x41100000, 0x030cc6a1}, {0x41131cdf, 0x00800083},
           {0x41131ce0, 0x007fffef}, {0x4120ddfb, 0x00000001}, {0x4120ddfc, 0x00000000},
           {0x41210000, 0x00000000}, {0x7f7fffff, 0x00000000}, {0xc07fffff, 0x40000000},
           {0xc0800000, 0x40000000}, {0xff7fffff, 0x40000000}, {0xb76c9f62, 0x3f800085}});
}

// Both functions change polynomial at 1/2 and at each interval of the scaled complement
// (four to a binade up to 8, then 10), and erfc again at -1/2: erf stays non-decreasing
// and erfc non-increasing across every seam, so a wrong interval, centre or row shows.
TEST(CrErf, MonotoneAcrossTheSeams) {
    const std::uint32_t seams[] = {0x3f000000, 0x3f200000, 0x3f400000, 0x3f600000, 0x3f800000, 0x3fa00000,
                                   0x3fc00000, 0x3fe00000, 0x40000000, 0x40200000, 0x40400000, 0x40600000,
                                   0x40800000, 0x40a00000, 0x40c00000, 0x40e00000, 0x41000000, 0x41200000};
    for (const std::uint32_t at : seams) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            float e_prev = cr::erf(f32((at - 4096) | sign)), c_prev = cr::erfc(f32((at - 4096) | sign));
            for (std::uint32_t b = at - 4095; b <= at + 4096; ++b) {
                const float x = f32(b | sign);
                const float e = cr::erf(x), c = cr::erfc(x);
                if (sign) {
                    EXPECT_GE(e_prev, e) << "erf(" << dmtest::show(x) << ")";
                    EXPECT_LE(c_prev, c) << "erfc(" << dmtest::show(x) << ")";
                } else {
                    EXPECT_LE(e_prev, e) << "erf(" << dmtest::show(x) << ")";
                    EXPECT_GE(c_prev, c) << "erfc(" << dmtest::show(x) << ")";
                }
                e_prev = e;
                c_prev = c;
            }
        }
    }
}

// erf is odd, bit for bit, over random finite arguments.
TEST(CrErf, Odd) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7f7fffff);
        EXPECT_BITS(cr::erf(-x), dmtest::bits(cr::erf(x)) ^ 0x80000000u) << dmtest::show(x);
    }
}

}  // namespace
