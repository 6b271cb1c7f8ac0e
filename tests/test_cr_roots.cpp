// SPDX-License-Identifier: MIT
// The correctly rounded roots: special values, the ends of the range, exact results and
// symmetry. That every other result is correctly rounded is proved by cr_check (sampled
// in the suite, exhaustive in docs/accuracy.md); the expected bits below are MPFR's.
#include <cmath>
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

// ±0 and ±inf as they are, NaN; the smallest subnormals and the normal seam (their
// exponents -149, -148, -127, -126 fall in each residue mod 3), the largest float, and
// the neighbours of 1 that round back to 1.
TEST(CrCbrt, SpecialValuesAndEnds) {
    struct Case {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, pinf},           {ninf, ninf},
        {0x00000001, 0x26a14518}, {0x80000001, 0xa6a14518}, {0x00000002, 0x26cb2ff5}, {0x00000008, 0x27214518},
        {0x007fffff, 0x2a7fffff}, {0x00800000, 0x2a800000}, {0x7f7fffff, 0x54cb2ff5}, {0x3f7fffff, 0x3f800000},
        {0x3f800001, 0x3f800000}, {0x40000000, 0x3fa14518}, {0x40800000, 0x3fcb2ff5}, {0xc1000000, 0xc0000000},
    };
    for (const Case& c : cases) EXPECT_BITS(cr::cbrt(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    EXPECT_NAN(cr::cbrt(f32(qnan)));
    EXPECT_NAN(cr::cbrt(f32(0xffc00001)));
}

// Every cube n^3 (n < 2^8, so n^3 is exact) times 2^(3k), subnormal through the top of
// the range, has the exact root n·2^k: the reduction's split of the exponent into 3q + r
// for every residue, and no rounding lost near an exact result.
TEST(CrCbrt, ExactCubesGiveExactRoots) {
    for (int n = 1; n < 256; ++n)
        for (int k = -58; k <= 42; ++k) {
            const double c = std::ldexp(double(n) * n * n, 3 * k);
            if (c < 0x1p-149 || c >= 0x1p128) continue;
            const float x = static_cast<float>(c);
            if (double(x) != c) continue;  // a subnormal that does not hold every bit
            const float want = std::ldexp(static_cast<float>(n), k);
            EXPECT_EQ(cr::cbrt(x), want) << n << "^3 * 2^" << 3 * k;
            EXPECT_EQ(cr::cbrt(-x), -want) << "-" << n << "^3 * 2^" << 3 * k;
        }
}

// cbrt is odd bit for bit over random finite arguments of every exponent.
TEST(CrCbrt, Odd) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7f7fffff);
        EXPECT_BITS(cr::cbrt(-x), dmtest::bits(cr::cbrt(x)) ^ 0x80000000u) << dmtest::show(x);
    }
}

// ±inf wins over NaN, ±0 and signs drop out, the smallest subnormals, the normal seam,
// the largest float and the overflow, 3-4-5, and a leg too small to move the root.
TEST(CrHypot, SpecialValuesAndEnds) {
    struct Case {
        std::uint32_t x, y, out;
    };
    const Case cases[] = {
        {pinf, qnan, pinf},             {qnan, ninf, pinf},             {ninf, 0x3f800000, pinf},
        {0x00000000, 0x80000000, 0},    {0x80000000, 0x80000000, 0},    {0x80000000, 0xc0400000, 0x40400000},
        {0x00000001, 0x00000001, 0x00000001}, {0x00000003, 0x80000004, 0x00000005},
        {0x00800000, 0x00800000, 0x00b504f3}, {0x7f7fffff, 0x7f7fffff, pinf},
        {0x7f7fffff, 0x3f800000, 0x7f7fffff}, {0xc0400000, 0x40800000, 0x40a00000},
        {0x3f800000, 0x39800000, 0x3f800000},
    };
    for (const Case& c : cases)
        EXPECT_BITS(cr::hypot(f32(c.x), f32(c.y)), c.out) << dmtest::show(f32(c.x)) << ", " << dmtest::show(f32(c.y));
    EXPECT_NAN(cr::hypot(f32(qnan), 1.0f));
    EXPECT_NAN(cr::hypot(0.0f, f32(0xffc00000)));
}

// The root of 16777215^2 + 8192^2 is the midpoint 16777217 between 2^24 and its
// successor and rounds to the even 2^24; with the longer leg one unit up (2^24) it rounds
// up, one unit down it rounds down. Scaled by 2^j from the lowest normal result to the
// overflow (16777217·2^104 > 2^128): the exact decision near a midpoint at every exponent.
TEST(CrHypot, ExactMidpointsRoundToEven) {
    for (int j = -149; j <= 104; ++j) {
        const float y = std::ldexp(8192.0f, j);
        const float even = std::ldexp(16777216.0f, j), odd = std::ldexp(16777218.0f, j);
        EXPECT_EQ(cr::hypot(std::ldexp(16777215.0f, j), y), even) << j;
        EXPECT_EQ(cr::hypot(std::ldexp(16777216.0f, j), y), odd) << j;
        EXPECT_EQ(cr::hypot(std::ldexp(16777214.0f, j), y), even) << j;
        EXPECT_EQ(cr::hypot(-y, std::ldexp(-16777215.0f, j)), even) << j;
    }
    EXPECT_BITS(cr::hypot(16777207.0f, 24576.0f), 0x4b800004);  // 16777225, to even
}

}  // namespace
