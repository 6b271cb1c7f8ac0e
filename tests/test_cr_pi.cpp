// SPDX-License-Identifier: MIT
// The correctly rounded π-scaled circular functions, rsqrt and sincos: special values by
// C23 (the signed zeros and infinities of tanpi, the exact results), the hard cases of
// the exhaustive runs, and the symmetries and identities that catch a faulty reduction,
// bit for bit. The expected bits are MPFR's, except rsqrt(-0) = -inf (MPFR's rec_sqrt
// gives +inf; C23 and IEEE 754 ask for the sign of the zero).
#include <cmath>
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000, neg = 0x80000000;

struct Case {
    std::uint32_t in;
    std::uint32_t out;  // qnan: any NaN
};

struct Table {
    const char* name;
    float (*fn)(float) noexcept;
    std::vector<Case> cases;
};

TEST(CrPi, SpecialValuesExactResultsAndHardCases) {
    const Table tables[] = {
        // tanpi: integers give +0 for even n >= 0 and odd n < 0, -0 otherwise; n + 1/2
        // gives +inf for even n, -inf for odd n; below 2^24 the last bit is the parity.
        {"tanpi", cr::tanpi, {{0x00000000, 0x00000000}, {neg, neg}, {0x3f800000, neg}, {0xbf800000, 0},
                              {0x40000000, 0}, {0xc0000000, neg}, {0x3f000000, pinf}, {0xbf000000, ninf},
                              {0x3fc00000, ninf}, {0xbfc00000, pinf}, {0x40200000, pinf},
                              {0x4b000000, 0}, {0x4b000001, neg}, {0xcb000001, 0}, {0x4b800000, 0},
                              {0x7f7fffff, 0}, {0xff7fffff, neg}, {pinf, qnan}, {ninf, qnan}, {qnan, qnan},
                              {0x3e800000, 0x3f800000}, {0x3f400000, 0xbf800000},  // ±1 at n ± 1/4
                              {0x3effffff, 0x4b22f983}, {0x3f000001, 0xcaa2f983},  // next to the pole
                              {0x00000001, 0x00000003}, {0x80000001, 0x80000003}}},
        {"asinpi", cr::asinpi, {{0x00000000, 0x00000000}, {neg, neg}, {0x3f800000, 0x3f000000},
                                {0xbf800000, 0xbf000000}, {0x3f800001, qnan}, {pinf, qnan}, {ninf, qnan},
                                {qnan, qnan}, {0x3f000000, 0x3e2aaaab}, {0x3f7fffff, 0x3efff198},
                                {0x00000001, 0x00000000}, {0x00000002, 0x00000001},
                                {0x3929f13b, 0x38586094}, {0xb929f13b, 0xb8586094}}},  // hard cases
        {"acospi", cr::acospi, {{0x3f800000, 0x00000000}, {0xbf800000, 0x3f800000}, {0x00000000, 0x3f000000},
                                {neg, 0x3f000000}, {0x00000001, 0x3f000000}, {0x3f000000, 0x3eaaaaab},
                                {0xbf000000, 0x3f2aaaab}, {0x3f7fffff, 0x38e67b21}, {0xbf7fffff, 0x3f7ff8cc},
                                {0x3f800001, qnan}, {0xbf800001, qnan}, {pinf, qnan}, {qnan, qnan}}},
        {"atanpi", cr::atanpi, {{0x00000000, 0x00000000}, {neg, neg}, {pinf, 0x3f000000}, {ninf, 0xbf000000},
                                {qnan, qnan}, {0x3f800000, 0x3e800000}, {0xbf800000, 0xbe800000},
                                {0x4bffffff, 0x3f000000}, {0x4c800000, 0x3f000000}, {0x7f7fffff, 0x3f000000},
                                {0x00000002, 0x00000001},
                                {0x3f693531, 0x3e70d331}, {0xbf693531, 0xbe70d331}}},  // hard cases
        {"rsqrt", cr::rsqrt, {{0x00000000, pinf}, {neg, ninf}, {pinf, 0x00000000}, {ninf, qnan},
                              {0xbf800000, qnan}, {0x80000001, qnan}, {qnan, qnan}, {0x3f800000, 0x3f800000},
                              {0x3f800001, 0x3f7fffff}, {0x3f7fffff, 0x3f800000}, {0x40400000, 0x3f13cd3a},
                              {0x00000001, 0x64b504f3}, {0x00000002, 0x64800000}, {0x7f7fffff, 0x1f800000}}},
    };
    for (const Table& t : tables)
        for (const Case& c : t.cases) {
            const float got = t.fn(f32(c.in));
            if (c.out == qnan)
                EXPECT_NAN(got) << t.name << "(" << dmtest::show(f32(c.in)) << ")";
            else
                EXPECT_BITS(got, c.out) << t.name << "(" << dmtest::show(f32(c.in)) << ")";
        }
}

// rsqrt of every power of two: 4^k exactly 2^-k, the odd powers √2 rounded and scaled.
TEST(CrPi, RsqrtOfPowersOfTwo) {
    const float root_half = f32(0x3f3504f3);  // 1/√2 rounded
    for (int n = -149; n <= 127; ++n) {
        const float x = std::ldexp(1.0f, n);
        const float want = n % 2 == 0 ? std::ldexp(1.0f, -n / 2) : std::ldexp(root_half, -(n - 1) / 2);
        EXPECT_EQ(cr::rsqrt(x), want) << n;
    }
}

// tanpi, asinpi, atanpi are odd and tanpi has period 1, bit for bit: x = f + n with f a
// multiple of 2^-12 and |n| < 2^10 is exact, so the reduction must give the same result
// (integers and half-integers aside, whose zero's and infinity's sign follows n's
// parity). acospi(-x) = 1 - acospi(x) holds to the rounding only, so it is not tested.
TEST(CrPi, SymmetriesAndPeriod) {
    std::mt19937 g(20270101);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7fffffff);
        const float u = f32(g() % 0x3f800000);  // [0, 1)
        if (std::isfinite(x)) {
            EXPECT_BITS(cr::tanpi(-x), dmtest::bits(cr::tanpi(x)) ^ neg) << dmtest::show(x);
            EXPECT_BITS(cr::atanpi(-x), dmtest::bits(cr::atanpi(x)) ^ neg) << dmtest::show(x);
        }
        EXPECT_BITS(cr::asinpi(-u), dmtest::bits(cr::asinpi(u)) ^ neg) << dmtest::show(u);
        const float f = static_cast<float>(g() % 4096) * 0x1p-12f;
        const float n = static_cast<float>(static_cast<int>(g() % 2047) - 1023);
        if (f != 0.0f && f != 0.5f) {
            EXPECT_BITS(cr::tanpi(f + n), dmtest::bits(cr::tanpi(f))) << dmtest::show(f) << " + " << n;
        }
    }
}

// atan2pi: C23's zeros and infinities in every quadrant (all results exact multiples of
// 1/4), the ratio ±1, the extreme ratios, subnormal results; then odd in y, invariant
// under scaling both arguments, and atan2pi(y, 1) = atanpi(y).
TEST(CrPi, Atan2piSpecialValuesAndIdentities) {
    struct Case2 {
        std::uint32_t y, x, out;  // qnan: any NaN
    };
    constexpr std::uint32_t one = 0x3f800000, half = 0x3f000000, quarter = 0x3e800000, three_q = 0x3f400000;
    const Case2 cases[] = {
        {0, 0, 0}, {neg, 0, neg}, {0, neg, one}, {neg, neg, neg | one},
        {0, 0xbf800000, one}, {neg, 0xbf800000, neg | one}, {neg, 0x3f800000, neg},
        {0x3f800000, 0, half}, {0xbf800000, neg, neg | half},
        {pinf, pinf, quarter}, {pinf, ninf, three_q}, {ninf, pinf, neg | quarter}, {ninf, ninf, neg | three_q},
        {pinf, 0x40a00000, half}, {ninf, 0xc0a00000, neg | half},
        {0x3f800000, pinf, 0}, {0xbf800000, pinf, neg}, {0x3f800000, ninf, one}, {0xbf800000, ninf, neg | one},
        {qnan, 0x3f800000, qnan}, {0x3f800000, qnan, qnan}, {ninf, qnan, qnan},
        {0x3f800000, 0x3f800000, quarter}, {0x3f800000, 0xbf800000, three_q}, {0xff7fffff, 0xff7fffff, neg | three_q},
        {0x00000001, 0x00000001, quarter}, {0x7f7fffff, 0x00000001, half}, {0x00000001, 0xbf800000, one},
        {0x00000002, 0x3f800000, 0x00000001}, {0x00000001, 0x3f800000, 0}, {0x80000001, 0x7f7fffff, neg},
    };
    for (const Case2& c : cases) {
        const float got = cr::atan2pi(f32(c.y), f32(c.x));
        if (c.out == qnan)
            EXPECT_NAN(got) << dmtest::show(f32(c.y)) << ", " << dmtest::show(f32(c.x));
        else
            EXPECT_BITS(got, c.out) << dmtest::show(f32(c.y)) << ", " << dmtest::show(f32(c.x));
    }
    std::mt19937 g(20270101);
    for (int i = 0; i < 200000; ++i) {
        const float y = f32(static_cast<std::uint32_t>((g() & 0x807fffff) | (60 + g() % 128) << 23));
        const float x = f32(static_cast<std::uint32_t>((g() & 0x807fffff) | (60 + g() % 128) << 23));
        const float r = cr::atan2pi(y, x);
        EXPECT_BITS(cr::atan2pi(-y, x), dmtest::bits(r) ^ neg) << dmtest::show(y) << ", " << dmtest::show(x);
        const int k = static_cast<int>(g() % 101) - 50;
        EXPECT_BITS(cr::atan2pi(std::ldexp(y, k), std::ldexp(x, k)), dmtest::bits(r))
            << dmtest::show(y) << ", " << dmtest::show(x) << ", " << k;
        EXPECT_BITS(cr::atan2pi(y, 1.0f), dmtest::bits(cr::atanpi(y))) << dmtest::show(y);
    }
}

// Pairs whose angle lies so close to a binary32 midpoint that the binary64 evaluation
// rounds to the wrong side (found by cr_check_atan2 --pi with the slow path switched
// off): atan(n/d)/π, 1/2 minus it and 1/2 plus it, and the negated y.
TEST(CrPi, Atan2piNextToMidpoints) {
    const std::uint32_t cases[][3] = {
        {0x4a96f08a, 0x4aba77cc, 0x3e5dcddf},
        {0x4b68fdab, 0x4a39770c, 0x3edffc4d},
        {0x4b271feb, 0xca82164c, 0x3f1e3e8f},
        {0x4b580c1f, 0xc8480fc0, 0x3f012dcf},
    };
    for (const auto& c : cases) {
        EXPECT_BITS(cr::atan2pi(f32(c[0]), f32(c[1])), c[2]) << dmtest::show(f32(c[0])) << ", " << dmtest::show(f32(c[1]));
        EXPECT_BITS(cr::atan2pi(-f32(c[0]), f32(c[1])), c[2] ^ neg);
    }
}

// sincos writes the bits of sin and cos: on the fast path (both, either or neither of its
// results decided there), from 2^10 on, and at ±0, ±inf and NaN.
TEST(CrPi, SincosIsSinAndCos) {
    std::vector<float> xs = {0.0f, -0.0f, f32(pinf), f32(ninf), f32(qnan), f32(0x00000001), f32(0x447fffff),
                             f32(0x44800000), f32(0x46199998), f32(0x5922aa80), f32(0x7f7fffff), f32(0x3fc90fdb)};
    std::mt19937 g(20270101);
    for (int i = 0; i < 200000; ++i) xs.push_back(f32(g()));
    for (int i = 0; i < 200000; ++i) xs.push_back(static_cast<float>(static_cast<double>(g()) * 0x1p-32 * 2048.0 - 1024.0));
    for (float x : xs) {
        float s = 1.0f, c = 1.0f;
        cr::sincos(x, &s, &c);
        const float ws = cr::sin(x), wc = cr::cos(x);
        if (ws != ws) {
            EXPECT_NAN(s) << dmtest::show(x);
            EXPECT_NAN(c) << dmtest::show(x);
        } else {
            EXPECT_BITS(s, dmtest::bits(ws)) << dmtest::show(x);
            EXPECT_BITS(c, dmtest::bits(wc)) << dmtest::show(x);
        }
    }
}

}  // namespace
