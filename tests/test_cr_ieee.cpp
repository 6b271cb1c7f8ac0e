// SPDX-License-Identifier: MIT
// The IEEE operations of the correctly rounded family: special values, the cases that
// catch a wrong rounding (fma's double rounding, remainder's ties, the carries of the
// roundings to integers), signs of zeros, and the integer square root against the
// hardware one. cr_check and cr_check_ieee prove the rest against MPFR (sampled in the
// suite, exhaustive and 2^24-case runs in docs/accuracy.md).
#include <climits>
#include <cstdint>
#include <utility>

#include "cr/ieee.hpp"
#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

TEST(CrIeee, SqrtSpecialValuesAndSubnormals) {
    struct Case {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, pinf},
        {0x00000001, 0x1a3504f3},  // 2^-149: 2^-74.5
        {0x007fffff, 0x1fffffff}, {0x00800000, 0x20000000}, {0x7f7fffff, 0x5f7fffff},
        {0x40000000, 0x3fb504f3}, {0x40800000, 0x40000000}, {0x3f7fffff, 0x3f7fffff},
    };
    for (const Case& c : cases) EXPECT_BITS(cr::sqrt(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    // Domain errors give the library's NaN; a NaN argument stays a NaN.
    for (std::uint32_t b : {0xbf800000u, 0x80000001u, ninf}) EXPECT_BITS(cr::sqrt(f32(b)), qnan);
    EXPECT_NAN(cr::sqrt(f32(0xffc00001)));
}

// The integer method is what targets without a root instruction use: it must give the
// hardware's bits. Every 1009th positive normal pattern, both binade parities.
TEST(CrIeee, SqrtByIntegersEqualsTheRootInstruction) {
    for (std::uint32_t b = 0x00800000; b < 0x7f800000; b += 1009) {
        const float x = f32(b);
        ASSERT_BITS(detmath::cr_detail::sqrt_by_integers(x), dmtest::bits(cr::sqrt(x))) << dmtest::show(x);
    }
    ASSERT_BITS(detmath::cr_detail::sqrt_by_integers(f32(0x7f7fffff)), 0x5f7fffff);
}

// x·y + z where a binary64 sum would round onto a binary32 midpoint and then to even:
// x·y = h(1 - 2^-46), h half a unit of z, so the exact sum is just below the midpoint.
TEST(CrIeee, FmaRoundsOnceWhereBinary64WouldRoundTwice) {
    const float x = f32(0x3f800001);  // 1 + 2^-23
    const float y = f32(0x3f7ffffe);  // 1 - 2^-23
    // z = 2^24 + 2 (odd significand): unit 2, h = 1. Double rounding would give 2^24 + 4.
    EXPECT_BITS(cr::fma(x, y, f32(0x4b800001)), 0x4b800001);
    EXPECT_BITS(cr::fma(-x, y, f32(0xcb800001)), 0xcb800001);
    // Just above a midpoint with the product negated: 2^24 + 6 - (1 - 2^-46), not to the even 2^24 + 4.
    EXPECT_BITS(cr::fma(x, -y, f32(0x4b800003)), 0x4b800003);
    // An exact midpoint rounds to even: 2^24 + 2 + 1 -> 2^24 + 4, 2^24 + 1 -> 2^24.
    EXPECT_BITS(cr::fma(1.0f, 1.0f, f32(0x4b800001)), 0x4b800002);
    EXPECT_BITS(cr::fma(1.0f, 1.0f, f32(0x4b800000)), 0x4b800000);
    // Subnormal results: 2^-149·(1 + 2^-23)(1 - 2^-23)/2 + 2^-149 is below 1.5 units.
    EXPECT_BITS(cr::fma(x * f32(0x00000001), y * 0.5f, f32(0x00000001)), 0x00000001);
    EXPECT_BITS(cr::fma(f32(0x00000001), 0.5f, f32(0x00000001)), 0x00000002);  // 1.5 units to even
}

TEST(CrIeee, FmaCancellationZerosAndSpecials) {
    // x·y - RN(x·y): the product's exact error.
    const float x = f32(0x3f800001);
    EXPECT_BITS(cr::fma(x, x, -(x * x)), 0x28800000);  // 2^-46
    // Exact zeros: +0 unless both x·y and z are -0.
    EXPECT_BITS(cr::fma(2.0f, 3.0f, -6.0f), 0x00000000);
    EXPECT_BITS(cr::fma(-2.0f, 3.0f, 6.0f), 0x00000000);
    EXPECT_BITS(cr::fma(-0.0f, 1.0f, -0.0f), 0x80000000);
    EXPECT_BITS(cr::fma(0.0f, -1.0f, 0.0f), 0x00000000);
    // A product below the binary32 range still counts: -2^-200 + 0 is -0 only after rounding.
    EXPECT_BITS(cr::fma(f32(0x0d800000), f32(0x8d800000), 0.0f), 0x80000000);
    EXPECT_BITS(cr::fma(f32(0x0d800000), f32(0x8d800000), f32(0x00000001)), 0x00000001);
    // Overflow, and the largest float kept where x·y + z is just below the threshold.
    EXPECT_BITS(cr::fma(f32(0x7f7fffff), 2.0f, -f32(0x7f7fffff)), 0x7f7fffff);
    EXPECT_BITS(cr::fma(f32(0x7f7fffff), 1.0f, f32(0x73000000)), pinf);  // + 2^103: exactly half a unit, to even
    EXPECT_BITS(cr::fma(f32(0x7f7fffff), 1.0f, f32(0x72ffffff)), 0x7f7fffff);
    EXPECT_BITS(cr::fma(f32(pinf), 2.0f, -1.0f), pinf);
    EXPECT_BITS(cr::fma(f32(pinf), 0.0f, 1.0f), qnan);
    EXPECT_BITS(cr::fma(f32(pinf), 1.0f, f32(ninf)), qnan);
    EXPECT_NAN(cr::fma(f32(qnan), 0.0f, f32(pinf)));
    EXPECT_NAN(cr::fma(1.0f, 1.0f, f32(0xffc00001)));
}

TEST(CrIeee, RemaindersExactTiesAndGaps) {
    struct Case {
        float x, y;
        std::uint32_t fmod, rem;
        int quo;
    };
    const Case cases[] = {
        {7.0f, 2.0f, 0x3f800000, 0xbf800000, 4},     // 7/2 = 3.5: the even 4
        {5.0f, 2.0f, 0x3f800000, 0x3f800000, 2},     // 2.5: the even 2
        {-7.0f, 2.0f, 0xbf800000, 0x3f800000, -4},
        {7.0f, -2.0f, 0x3f800000, 0xbf800000, -4},
        {1.0f, 2.0f, 0x3f800000, 0x3f800000, 0},     // 1/2 = 0.5: the even 0
        {1.5f, 2.0f, 0x3fc00000, 0xbf000000, 1},     // 0.75: 1
        {-6.0f, 3.0f, 0x80000000, 0x80000000, -2},   // zero results keep the sign of x
        {6.0f, -3.0f, 0x00000000, 0x00000000, -2},
        {f32(0x7f7fffff), f32(0x00000001), 0x00000000, 0x00000000, 0},  // quotient 2^277 - 2^253: low 31 bits 0
        {f32(0x7f7fffff), f32(0x00000003), 0x00000000, 0x00000000, 0},
        {3.0f, f32(pinf), 0x40400000, 0x40400000, 0},
        {-0.0f, 1.0f, 0x80000000, 0x80000000, 0},
    };
    for (const Case& c : cases) {
        int q = 99;
        EXPECT_BITS(cr::fmod(c.x, c.y), c.fmod) << c.x << " " << c.y;
        EXPECT_BITS(cr::remainder(c.x, c.y), c.rem) << c.x << " " << c.y;
        EXPECT_BITS(cr::remquo(c.x, c.y, &q), c.rem) << c.x << " " << c.y;
        EXPECT_EQ(q, c.quo) << c.x << " " << c.y;
    }
    // The largest float, (2^24 - 1)·2^253 units of 2^-149, over small subnormals: the
    // long division through every step (2^24 - 1 ≡ 0 mod 5; ≡ 10 mod 11 with 2^253).
    EXPECT_BITS(cr::fmod(f32(0x7f7fffff), f32(0x00000005)), 0x00000000);
    EXPECT_BITS(cr::fmod(f32(0x7f7fffff), f32(0x0000000b)), 0x0000000a);
    for (float y : {0.0f, -0.0f}) EXPECT_BITS(cr::fmod(1.0f, y), qnan);
    for (float x : {f32(pinf), f32(ninf)}) {
        int q = 99;
        EXPECT_BITS(cr::remquo(x, 1.0f, &q), qnan);
        EXPECT_EQ(q, 0);
    }
    EXPECT_NAN(cr::remainder(f32(qnan), 0.0f));
}

// Each rounding to an integer at the cases that carry, tie or keep a sign.
TEST(CrIeee, RoundingsToIntegers) {
    struct Case {
        float x;
        float floor, ceil, trunc, round, rint;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},        {1.5f, 1.0f, 2.0f, 1.0f, 2.0f, 2.0f},
        {2.5f, 2.0f, 3.0f, 2.0f, 3.0f, 2.0f},        {-0.5f, -1.0f, -0.0f, -0.0f, -1.0f, -0.0f},
        {-1.5f, -2.0f, -1.0f, -1.0f, -2.0f, -2.0f},  {-2.5f, -3.0f, -2.0f, -2.0f, -3.0f, -2.0f},
        {0.49999997f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f},
        {f32(0x00000001), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {f32(0x4b7fffff), 16777215.0f, 16777215.0f, 16777215.0f, 16777215.0f, 16777215.0f},  // integers
        {8388607.5f, 8388607.0f, 8388608.0f, 8388607.0f, 8388608.0f, 8388608.0f},  // the last binade with a fraction
        {-8388606.5f, -8388607.0f, -8388606.0f, -8388606.0f, -8388607.0f, -8388606.0f},
        {f32(0x3f7fffff), 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},  // carries into the exponent
        {f32(0xbfffffff), -2.0f, -1.0f, -1.0f, -2.0f, -2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_BITS(cr::floor(c.x), dmtest::bits(c.floor)) << dmtest::show(c.x);
        EXPECT_BITS(cr::ceil(c.x), dmtest::bits(c.ceil)) << dmtest::show(c.x);
        EXPECT_BITS(cr::trunc(c.x), dmtest::bits(c.trunc)) << dmtest::show(c.x);
        EXPECT_BITS(cr::round(c.x), dmtest::bits(c.round)) << dmtest::show(c.x);
        EXPECT_BITS(cr::rint(c.x), dmtest::bits(c.rint)) << dmtest::show(c.x);
        EXPECT_BITS(cr::nearbyint(c.x), dmtest::bits(c.rint)) << dmtest::show(c.x);
        EXPECT_BITS(cr::roundeven(c.x), dmtest::bits(c.rint)) << dmtest::show(c.x);
    }
    for (std::uint32_t b : {pinf, ninf}) EXPECT_BITS(cr::floor(f32(b)), b);
    EXPECT_NAN(cr::rint(f32(qnan)));
}

TEST(CrIeee, SignsOrderAndNeighbours) {
    EXPECT_BITS(cr::fabs(f32(0xffc00001)), 0x7fc00001);
    EXPECT_BITS(cr::copysign(2.0f, -0.0f), 0xc0000000);
    EXPECT_BITS(cr::copysign(f32(ninf), f32(qnan)), pinf);
    // fmin/fmax: -0 below +0 in either order; a NaN operand ignored.
    EXPECT_BITS(cr::fmin(-0.0f, 0.0f), 0x80000000);
    EXPECT_BITS(cr::fmin(0.0f, -0.0f), 0x80000000);
    EXPECT_BITS(cr::fmax(-0.0f, 0.0f), 0x00000000);
    EXPECT_BITS(cr::fmax(0.0f, -0.0f), 0x00000000);
    EXPECT_BITS(cr::fmin(f32(qnan), -1.0f), 0xbf800000);
    EXPECT_BITS(cr::fmax(2.0f, f32(qnan)), 0x40000000);
    EXPECT_NAN(cr::fmin(f32(qnan), f32(qnan)));
    EXPECT_BITS(cr::fdim(1.0f, 3.0f), 0x00000000);
    EXPECT_BITS(cr::fdim(f32(pinf), f32(pinf)), 0x00000000);
    EXPECT_BITS(cr::fdim(f32(0x7f7fffff), f32(0xff7fffff)), pinf);
    EXPECT_NAN(cr::fdim(f32(qnan), 1.0f));
    // nextafter at the zeros, the subnormal seam and the ends.
    EXPECT_BITS(cr::nextafter(0.0f, -1.0f), 0x80000001);
    EXPECT_BITS(cr::nextafter(-0.0f, 1.0f), 0x00000001);
    EXPECT_BITS(cr::nextafter(-0.0f, 0.0f), 0x00000000);
    EXPECT_BITS(cr::nextafter(f32(0x80000001), 1.0f), 0x80000000);
    EXPECT_BITS(cr::nextafter(f32(0x00800000), 0.0f), 0x007fffff);
    EXPECT_BITS(cr::nextafter(f32(0x7f7fffff), f32(pinf)), pinf);
    EXPECT_BITS(cr::nextafter(f32(ninf), 0.0f), 0xff7fffff);
    EXPECT_BITS(cr::nextafter(1.0f, 2.0f), 0x3f800001);
    EXPECT_BITS(cr::nextafter(1.0f, 0.0f), 0x3f7fffff);
    EXPECT_NAN(cr::nextafter(1.0f, f32(qnan)));
}

// nextup and nextdown at the zeros (one point: both give the smallest subnormals), the
// subnormal and normal seams, the largest float and the infinities.
TEST(CrIeee, NextUpAndDown) {
    struct Case {
        std::uint32_t x, up, down;
    };
    const Case cases[] = {
        {0x00000000, 0x00000001, 0x80000001}, {0x80000000, 0x00000001, 0x80000001},
        {0x00000001, 0x00000002, 0x00000000}, {0x80000001, 0x80000000, 0x80000002},
        {0x007fffff, 0x00800000, 0x007ffffe}, {0x80800000, 0x807fffff, 0x80800001},
        {0x3f800000, 0x3f800001, 0x3f7fffff}, {0xbf800000, 0xbf7fffff, 0xbf800001},
        {0x7f7fffff, pinf, 0x7f7ffffe},       {0xff7fffff, 0xff7ffffe, ninf},
        {pinf, pinf, 0x7f7fffff},             {ninf, 0xff7fffff, ninf},
    };
    for (const Case& c : cases) {
        EXPECT_BITS(cr::nextup(f32(c.x)), c.up) << dmtest::show(f32(c.x));
        EXPECT_BITS(cr::nextdown(f32(c.x)), c.down) << dmtest::show(f32(c.x));
    }
    EXPECT_NAN(cr::nextup(f32(qnan)));
    EXPECT_NAN(cr::nextdown(f32(0xff800001)));  // a signalling NaN comes back quiet
}

// C23's maximum and minimum operations: the zeros' order, NaN propagated (fmaximum,
// fminimum, the _mag forms) or ignored (the _num forms), magnitudes first (_mag) with
// the plain rule between equal magnitudes. Every case also with the operands swapped.
TEST(CrIeee, MaximumMinimumOperations) {
    using Op = float (*)(float, float) noexcept;
    const Op ops[] = {cr::fmaximum,     cr::fminimum,     cr::fmaximum_num,     cr::fminimum_num,
                      cr::fmaximum_mag, cr::fminimum_mag, cr::fmaximum_mag_num, cr::fminimum_mag_num};
    const char* names[] = {"fmaximum",     "fminimum",     "fmaximum_num",     "fminimum_num",
                           "fmaximum_mag", "fminimum_mag", "fmaximum_mag_num", "fminimum_mag_num"};
    constexpr std::uint32_t N = qnan;  // the result is a NaN
    struct Case {
        std::uint32_t x, y;
        std::uint32_t want[8];  // in the order of ops
    };
    const Case cases[] = {
        {0x80000000, 0x00000000, {0x00000000, 0x80000000, 0x00000000, 0x80000000, 0x00000000, 0x80000000, 0x00000000, 0x80000000}},
        {0x3f800000, 0xc0000000, {0x3f800000, 0xc0000000, 0x3f800000, 0xc0000000, 0xc0000000, 0x3f800000, 0xc0000000, 0x3f800000}},  // 1, -2
        {0xbf800000, 0x3f800000, {0x3f800000, 0xbf800000, 0x3f800000, 0xbf800000, 0x3f800000, 0xbf800000, 0x3f800000, 0xbf800000}},  // -1, 1
        {0xc0000000, 0xc0400000, {0xc0000000, 0xc0400000, 0xc0000000, 0xc0400000, 0xc0400000, 0xc0000000, 0xc0400000, 0xc0000000}},  // -2, -3
        {0x00000001, 0x80000002, {0x00000001, 0x80000002, 0x00000001, 0x80000002, 0x80000002, 0x00000001, 0x80000002, 0x00000001}},
        {ninf, pinf, {pinf, ninf, pinf, ninf, pinf, ninf, pinf, ninf}},
        {ninf, 0x7f7fffff, {0x7f7fffff, ninf, 0x7f7fffff, ninf, ninf, 0x7f7fffff, ninf, 0x7f7fffff}},
        {qnan, 0xbf800000, {N, N, 0xbf800000, 0xbf800000, N, N, 0xbf800000, 0xbf800000}},
        {0xff800001, ninf, {N, N, ninf, ninf, N, N, ninf, ninf}},  // a signalling NaN likewise
        {qnan, 0xffc00000, {N, N, N, N, N, N, N, N}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 8; ++i)
            for (const auto& [a, b] : {std::pair{c.x, c.y}, std::pair{c.y, c.x}}) {
                const float got = ops[i](f32(a), f32(b));
                if (c.want[i] == N)
                    EXPECT_NAN(got) << names[i] << "(" << dmtest::show(f32(a)) << ", " << dmtest::show(f32(b)) << ")";
                else
                    EXPECT_BITS(got, c.want[i]) << names[i] << "(" << dmtest::show(f32(a)) << ", " << dmtest::show(f32(b)) << ")";
            }
}

// logp1 is log1p under C23's name: the same bits on a stride of all patterns.
TEST(CrIeee, Logp1IsLog1p) {
    for (std::uint64_t b = 0; b < (1ull << 32); b += 4099) {
        const float x = f32(static_cast<std::uint32_t>(b));
        EXPECT_SAME(cr::logp1(x), cr::log1p(x));
    }
}

TEST(CrIeee, ExponentsAndScaling) {
    struct Case {
        std::uint32_t x;
        int ilogb;
        std::uint32_t logb, frexp;
        int exp;
    };
    const Case cases[] = {
        {0x3f800000, 0, 0x00000000, 0x3f000000, 1},      {0x3f7fffff, -1, 0xbf800000, 0x3f7fffff, 0},
        {0xc0400000, 1, 0x3f800000, 0xbf400000, 2},      {0x00000001, -149, 0xc3150000, 0x3f000000, -148},
        {0x00000003, -148, 0xc3140000, 0x3f400000, -147}, {0x007fffff, -127, 0xc2fe0000, 0x3f7ffffe, -126},
        {0x7f7fffff, 127, 0x42fe0000, 0x3f7fffff, 128},
    };
    for (const Case& c : cases) {
        int e = 99;
        EXPECT_EQ(cr::ilogb(f32(c.x)), c.ilogb) << dmtest::show(f32(c.x));
        EXPECT_BITS(cr::logb(f32(c.x)), c.logb) << dmtest::show(f32(c.x));
        EXPECT_BITS(cr::frexp(f32(c.x), &e), c.frexp) << dmtest::show(f32(c.x));
        EXPECT_EQ(e, c.exp) << dmtest::show(f32(c.x));
    }
    EXPECT_EQ(cr::ilogb(0.0f), INT_MIN);
    EXPECT_EQ(cr::ilogb(f32(qnan)), INT_MIN);
    EXPECT_EQ(cr::ilogb(f32(ninf)), INT_MAX);
    EXPECT_BITS(cr::logb(-0.0f), ninf);
    EXPECT_BITS(cr::logb(f32(ninf)), pinf);
    for (std::uint32_t b : {0x80000000u, pinf}) {
        int e = 99;
        EXPECT_BITS(cr::frexp(f32(b), &e), b);
        EXPECT_EQ(e, 0);
    }
    // ldexp rounds once, subnormal results to even; huge n saturate.
    EXPECT_BITS(cr::ldexp(1.5f, -149), 0x00000002);
    EXPECT_BITS(cr::ldexp(f32(0x3fa00000), -149), 0x00000001);   // 1.25 units: down
    EXPECT_BITS(cr::ldexp(f32(0x3f800001), -150), 0x00000001);   // just above half a unit: up
    EXPECT_BITS(cr::ldexp(1.0f, -150), 0x00000000);              // exactly half: to even 0
    EXPECT_BITS(cr::ldexp(f32(0x00000001), 276), 0x7f000000);
    EXPECT_BITS(cr::ldexp(f32(0x00000001), INT_MAX), pinf);
    EXPECT_BITS(cr::scalbn(f32(0xff7fffff), INT_MIN), 0x80000000);
    EXPECT_BITS(cr::scalbn(f32(0x7f7fffff), -277), 0x00000001);  // (1 - 2^-24) units: 1
}

TEST(CrIeee, ModfParts) {
    struct Case {
        std::uint32_t x, frac, ip;
    };
    const Case cases[] = {
        {0x40600000, 0x3f000000, 0x40400000},  // 3.5 = 3 + 0.5
        {0xc0600000, 0xbf000000, 0xc0400000},
        {0xc0400000, 0x80000000, 0xc0400000},  // -3: the fraction -0
        {0xbf000000, 0xbf000000, 0x80000000},  // -0.5: integral part -0
        {0x4b800001, 0x00000000, 0x4b800001},  // beyond 2^23: integers
        {ninf, 0x80000000, ninf},
        {0x00000001, 0x00000001, 0x00000000},
    };
    for (const Case& c : cases) {
        float ip = 99.0f;
        EXPECT_BITS(cr::modf(f32(c.x), &ip), c.frac) << dmtest::show(f32(c.x));
        EXPECT_BITS(ip, c.ip) << dmtest::show(f32(c.x));
    }
    float ip = 0.0f;
    EXPECT_NAN(cr::modf(f32(qnan), &ip));
    EXPECT_NAN(ip);
}

}  // namespace
