// SPDX-License-Identifier: MIT
// The correctly rounded power: its special values, the exact results and midpoints, the
// thresholds, and agreement with correctly rounded results that have a reference of
// their own. That the other results are correctly rounded is proved by cr_check_pow
// against MPFR (sampled in the suite, in full in docs/accuracy.md); expected bits below
// are MPFR's or exact.
#include <cmath>
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000, nzero = 0x80000000;

// Every class of C99 Annex F: y = ±0 and x = 1 give 1 even beside a NaN; -1 to ±inf is
// 1; ±inf exponents against |x| below and above 1; zeros and infinities to odd, even and
// non-integer y, both signs; a negative x to a non-integer y is the library's NaN.
TEST(CrPow, SpecialValues) {
    struct Case {
        std::uint32_t x, y, out;
    };
    const Case cases[] = {
        {qnan, 0x00000000, 0x3f800000}, {qnan, nzero, 0x3f800000},      {0xff800000, 0x00000000, 0x3f800000},
        {0x3f800000, qnan, 0x3f800000}, {0x3f800000, pinf, 0x3f800000}, {0x3f800000, 0xc7000000, 0x3f800000},
        {0xbf800000, pinf, 0x3f800000}, {0xbf800000, ninf, 0x3f800000}, {0xbf800000, 0x4b7fffff, 0xbf800000},
        {0xbf800000, 0x4b800000, 0x3f800000},
        {0x3f7fffff, pinf, 0},          {0x3f7fffff, ninf, pinf},       {0x3f800001, pinf, pinf},
        {0xbf800001, ninf, 0},          {0x00000001, ninf, pinf},       {nzero, pinf, 0},
        {0xff800000, ninf, 0},          {0xff800000, pinf, pinf},
        {0x00000000, 0xc0400000, pinf}, {nzero, 0xc0400000, ninf},      {nzero, 0xc0000000, pinf},
        {nzero, 0xbf000000, pinf},      {nzero, 0x40400000, nzero},     {nzero, 0x40000000, 0},
        {nzero, 0x3f000000, 0},         {0x00000000, 0x3f000000, 0},    {nzero, 0x4b7fffff, nzero},
        {nzero, 0x4b800000, 0},
        {pinf, 0xbf000000, 0},          {pinf, 0x00000001, pinf},       {ninf, 0x40400000, ninf},
        {ninf, 0x40000000, pinf},       {ninf, 0x3f000000, pinf},       {ninf, 0xc0400000, nzero},
        {ninf, 0xc0000000, 0},          {ninf, 0xbf000000, 0},
        {0xc0000000, 0x3f000000, qnan}, {0xc0000000, 0x4b7fffff, ninf}, {0xc0000000, 0x4b800000, pinf},
        {0xc0000000, 0xcb7fffff, nzero}, {0xbf800001, 0x7f7fffff, pinf}, {0xc0000000, 0x40400000, 0xc1000000},
        {0xc0000000, 0xc0400000, 0xbe000000},
    };
    for (const Case& c : cases)
        EXPECT_BITS(cr::pow(f32(c.x), f32(c.y)), c.out) << dmtest::show(f32(c.x)) << ", " << dmtest::show(f32(c.y));
    EXPECT_NAN(cr::pow(f32(qnan), 1.0f));
    EXPECT_NAN(cr::pow(2.0f, f32(0xffc00000)));
    EXPECT_NAN(cr::pow(f32(0xffc00000), f32(pinf)));
}

// The ends of the range: overflow from 2^128 on, the subnormal results, 2^-150 (the
// midpoint between 0 and the least subnormal) to even, and just above it up.
TEST(CrPow, Thresholds) {
    struct Case {
        std::uint32_t x, y, out;
    };
    const Case cases[] = {
        {0x40000000, 0x42fe0000, 0x7f000000},  // 2^127
        {0x40000000, 0x43000000, pinf},        // 2^128
        {0x5f800000, 0x40000000, pinf},        // (2^64)^2
        {0x7f7fffff, 0x3f800000, 0x7f7fffff},  {0x7f7fffff, 0x3f800001, pinf},
        {0x40000000, 0xc3150000, 0x00000001},  // 2^-149
        {0x40000000, 0xc3160000, 0},           // 2^-150, to even
        {0x3f000000, 0x43160000, 0},           {0x40800000, 0xc2960000, 0},  // 4^-75 = 2^-150
        {0x40000000, 0xc3158000, 0x00000001},  // 2^-149.5, above the midpoint
        {0x40000000, 0xc3170000, 0},           // 2^-151
        {0x40000000, 0xc2fc0000, 0x00800000},  // 2^-126
        {0x40000000, 0xc2fe0000, 0x00400000},  // 2^-127
        {0xc0000000, 0xc3150000, 0x80000001},  // (-2)^-149
        {0x00000001, 0x3f800000, 0x00000001},  {0x00000001, 0x3f000000, 0x1a3504f3},
        {0x00000001, 0xbf800000, pinf},        // 2^149 overflows
    };
    for (const Case& c : cases)
        EXPECT_BITS(cr::pow(f32(c.x), f32(c.y)), c.out) << dmtest::show(f32(c.x)) << ", " << dmtest::show(f32(c.y));
}

// Exact midpoints, which no approximation can round, to even: 4097^2 = 2^24 + 8193
// (with 2049^2 beside it, exact), 257^3 = 66049^(3/2) and 4225^2, odd numbers of 25 bits,
// scaled by powers of two over the normal range; 243·2^-150 = (9·2^-60)^(5/2) and
// 27·2^-150 = (3·2^-50)^3, midpoints between subnormals.
TEST(CrPow, ExactMidpointsRoundToEven) {
    for (int j = -63; j <= 51; ++j) {
        EXPECT_EQ(cr::pow(std::ldexp(4097.0f, j), 2.0f), std::ldexp(16785408.0f, 2 * j)) << j;
        EXPECT_EQ(cr::pow(std::ldexp(2049.0f, j), 2.0f), std::ldexp(4198401.0f, 2 * j)) << j;
    }
    for (int j = -41; j <= 34; ++j)
        EXPECT_EQ(cr::pow(std::ldexp(66049.0f, 2 * j), 1.5f), std::ldexp(16974592.0f, 3 * j)) << j;
    EXPECT_EQ(cr::pow(4225.0f, 2.0f), 17850624.0f);
    EXPECT_BITS(cr::pow(std::ldexp(9.0f, -60), 2.5f), 0x0000007a);  // 121.5·2^-149, to 122
    EXPECT_BITS(cr::pow(std::ldexp(3.0f, -50), 3.0f), 0x0000000e);  // 13.5·2^-149, to 14
    EXPECT_BITS(cr::pow(std::ldexp(-3.0f, -50), 3.0f), 0x8000000e);
}

// Results that have an independent correctly rounded reference: 2^y is cr::exp2, 10^y
// cr::exp10 (y a binary32 value, x exactly 2 or 10); x^2, x^-1, x^-2 and x^(1/2) are one
// binary64 operation on exact operands rounded to binary32 (binary64 carries more than
// twice binary32's bits, so the double rounding is harmless); x^1 is x. A stride over
// every positive pattern, subnormals included.
TEST(CrPow, AgreesWithOtherCorrectlyRoundedResults) {
    for (std::uint32_t b = 0; b < 0x7f800000; b += 997) {
        const float v = f32(b), mv = -v;
        ASSERT_BITS(cr::pow(2.0f, v), dmtest::bits(cr::exp2(v))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(2.0f, mv), dmtest::bits(cr::exp2(mv))) << dmtest::show(mv);
        ASSERT_BITS(cr::pow(10.0f, v), dmtest::bits(cr::exp10(v))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(10.0f, mv), dmtest::bits(cr::exp10(mv))) << dmtest::show(mv);
        if (b == 0) continue;
        const double d = static_cast<double>(v);
        ASSERT_BITS(cr::pow(v, 2.0f), dmtest::bits(static_cast<float>(d * d))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(v, -1.0f), dmtest::bits(static_cast<float>(1.0 / d))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(v, -2.0f), dmtest::bits(static_cast<float>(1.0 / (d * d)))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(v, 0.5f), dmtest::bits(static_cast<float>(std::sqrt(d)))) << dmtest::show(v);
        ASSERT_BITS(cr::pow(v, 1.0f), b) << dmtest::show(v);
        ASSERT_BITS(cr::pow(mv, 1.0f), b | 0x80000000) << dmtest::show(mv);
    }
}

// A negative base to an integer power is the positive base's result, negated for an odd
// power, bit for bit (every path, overflow and subnormal results included).
TEST(CrPow, NegativeBaseIntegerPowersAreSigned) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7f7fffff);
        const int n = static_cast<int>(g() % 81) - 40;
        const float y = i % 16 ? static_cast<float>(n) : f32(0x4b000000 | (g() & 0x00ffffff));  // 2^23 ... 2^25
        const std::uint32_t odd = std::fmod(std::fabs(y), 2.0f) == 1.0f ? 0x80000000u : 0;
        EXPECT_BITS(cr::pow(-x, y), dmtest::bits(cr::pow(x, y)) ^ odd) << dmtest::show(x) << ", " << dmtest::show(y);
    }
}

}  // namespace
