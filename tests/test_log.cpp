// SPDX-License-Identifier: MIT
// Logarithms: my_log and the kernel log_D with its tables, log1p with the kernel
// log_L, log10.
#include <cmath>

#include "detmath/math.hpp"
#include "explog/log_kernels.hpp"
#include "core/mathimpl.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000;

TEST(Log, Values) {
    const dmtest::Case cases[] = {
        {0x3f800000, 0x00000000},  // 1 -> +0
        {0x40000000, 0x3f317218},  // 2
        {0x3f000000, 0xbf317218},  // 0.5
        {0x41200000, 0x40135d8e},  // 10
        {0x3f820000, 0x3c7e0546},  // 1.015625, on a grid point
        {0x3f800001, 0x33ffffff},  // 1.0000001: m = j = 0, u kept whole
        {0x7f7fffff, 0x42b17218},  // largest float
        {0x00000001, 0xc2ce8ed0},  // 2^-149
        {0x00000200, 0xc2c214ca},  // 2^-140
        {0x00400000, 0xc2b00f34},  // 2^-127
        {0x00800000, 0xc2aeac50},  // 2^-126
        {0x3f7effd6, 0xbb805569},  // 0.99609125: 41 units off by cancellation
        {0x00000000, ninf},
        {0x80000000, ninf},
        {pinf, pinf},
        {0x7fc01234, 0x7fc01234},  // NaN returned as it is
    };
    for (const auto& c : cases) EXPECT_BITS(dm::my_log(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    for (std::uint32_t x : {0xbf800000u, 0x80000001u, ninf}) EXPECT_NAN(dm::my_log(f32(x)));
}

// On a grid point 1 + j/64 (and at 2 for entry 64) log_D returns the table entries
// themselves: head and tail.
TEST(LogD, TableRows) {
    const struct {
        int j;
        std::uint32_t head, tail;
    } rows[] = {
        {0, 0x00000000, 0x00000000},  {1, 0x3c7e0546, 0x26f8f3e8},  {2, 0x3cfc14d8, 0xa84ffb30},
        {32, 0x3ecf991f, 0x2ac25f96}, {63, 0x3f2f7015, 0x2b33ab87},
    };
    for (const auto& r : rows) {
        const dm::detail::HeadTail d = dm::detail::log_D(1.0f + static_cast<float>(r.j) / 64.0f);
        EXPECT_BITS(d.a, r.head) << "j=" << r.j;
        EXPECT_BITS(d.b, r.tail) << "j=" << r.j;
    }
    const dm::detail::HeadTail two = dm::detail::log_D(2.0f);  // entry 64, ln 2
    EXPECT_BITS(two.a, 0x3f317218u);
    EXPECT_BITS(two.b, 0xaa421951u);
}

TEST(LogD, Values) {
    const struct {
        float x;
        std::uint32_t a, b;
    } cases[] = {
        {1.0f, 0x00000000, 0x00000000},
        {0.5f, 0xbf317218, 0x2a421951},
        {10.0f, 0x40135d8e, 0xaaba9f4a},
    };
    for (const auto& c : cases) {
        const dm::detail::HeadTail d = dm::detail::log_D(c.x);
        EXPECT_BITS(d.a, c.a) << c.x;
        EXPECT_BITS(d.b, c.b) << c.x;
    }
}

// The head is my_log's result and the tail the rounding error of its last sum: never
// more than half a unit of the head.
TEST(LogD, HeadIsMyLogAndTailIsBelowHalfAUnit) {
    dmtest::Patterns rnd(21);
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.in_binades(0, 254);
        if (x == 0.0f) continue;
        const dm::detail::HeadTail d = dm::detail::log_D(x);
        ASSERT_BITS(d.a, bits(dm::my_log(x))) << dmtest::show(x);
        const double half_unit =
            (static_cast<double>(f32(bits(dm::fabs(d.a)) + 1)) - static_cast<double>(dm::fabs(d.a))) / 2;
        ASSERT_LE(std::fabs(static_cast<double>(d.b)), half_unit) << dmtest::show(x);
    }
}

// Outside its domain the grid index would leave the tables (AddressSanitizer sees a
// read past them): log_D answers as my_log does, with a zero tail.
TEST(LogD, OutsideTheDomainAnswersAsMyLog) {
    for (std::uint32_t x : {0x00000000u, 0x80000000u, 0xbf800000u, 0x80000001u, 0xff7fffffu, ninf, pinf,
                            0x7fc00000u, 0xffc00000u}) {
        const dm::detail::HeadTail d = dm::detail::log_D(f32(x));
        EXPECT_SAME(d.a, dm::my_log(f32(x))) << dmtest::show(f32(x));
        EXPECT_BITS(d.b, 0x00000000u) << dmtest::show(f32(x));
    }
}

// Within two units outside [0.5, 1), subnormals included; just below 1 the cancellation
// of m·ln2 and ln F leaves relative errors up to about 5e-6.
TEST(Log, AccuracyAgainstHost) {
    dmtest::Patterns rnd(22);
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.in_binades(0, 254);
        if (x == 0.0f) continue;
        const double exact = std::log(static_cast<double>(x));
        const float r = dm::my_log(x);
        if (x >= 0.5f && x < 1.0f)
            ASSERT_LT(std::fabs((static_cast<double>(r) - exact) / exact), 5e-6) << dmtest::show(x);
        else
            ASSERT_LT(dmtest::ulp_error(r, exact), 2.0) << dmtest::show(x);
    }
}

TEST(Log1p, Values) {
    const dmtest::Case cases[] = {
        {0x00000000, 0x00000000},  // +0
        {0x80000000, 0x80000000},  // -0
        {0x1c971da0, 0x1c971da0},  // 1e-21, returned as it is below 1e-20
        {0x3a83126f, 0x3a8301ab},  // 0.001
        {0xba83126f, 0xba832339},  // -0.001
        {0x3f800000, 0x3f317218},  // 1
        {0xbf000000, 0xbf317218},  // -0.5
        {0x3f000000, 0x3ecf9920},  // 0.5: one unit above the correctly rounded 0x3ecf991f
        {0xbf7ffffe, 0xc17f1402},  // -0.9999999
        {0x7f7fffff, 0x42b17218},  // largest float: the scale 2^-k is subnormal
        {0xbf800000, ninf},        // -1
        {pinf, pinf},
        {0x7fc01234, 0x7fc01234},  // NaN returned as it is
    };
    for (const auto& c : cases) EXPECT_BITS(dm::log1p(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    for (std::uint32_t x : {0xc0000000u, 0xbf800001u, ninf}) EXPECT_NAN(dm::log1p(f32(x)));
}

// 1 + x rounding to just below √2 keeps k; rounding to √2 itself halves the scaled
// value and takes k + 1.
TEST(Log1p, SquareRootOfTwoSwitch) {
    EXPECT_BITS(dm::log1p(f32(0x3ed413ca)), 0x3eb17216u);  // 1 + x = 0x3fb504f2
    EXPECT_BITS(dm::log1p(f32(0x3ed413cb)), 0x3eb17217u);  // 1 + x = 0x3fb504f3
}

// Within about one unit of ln(1 + x) over the whole domain.
TEST(Log1p, AccuracyAgainstHost) {
    dmtest::Patterns rnd(23);
    for (int i = 0; i < 300000; ++i) {
        float x = rnd.in_binades(0, 254);
        if (rnd.next() & 1) x = -x;
        if (!(x > -1.0f)) continue;
        ASSERT_LT(dmtest::ulp_error(dm::log1p(x), std::log1p(static_cast<double>(x))), 1.1) << dmtest::show(x);
    }
}

TEST(LogL, Value) { EXPECT_BITS(dm::detail::log_L(0.01f), 0x3bdbc604u); }

TEST(Log10, Values) {
    const dmtest::Case cases[] = {
        {0x41200000, 0x3f800000},  // 10 -> 1
        {0x42c80000, 0x40000000},  // 100 -> 2
        {0x447a0000, 0x40400000},  // 1000 -> 3
        {0x3f800000, 0x00000000},  // 1 -> +0
        {0x00000000, ninf},
        {pinf, pinf},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::log10(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    EXPECT_NAN(dm::log10(-1.0f));
}

}  // namespace
