// SPDX-License-Identifier: MIT
// IEEE support primitives: copysign, scalb/ldexp, logb, finite, drem.
#include <climits>
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

// Pins the exact results of the sign, scaling, exponent and remainder primitives. Tables hold the
// edge cases, mostly as bit patterns that f32 turns into floats, because a plain float comparison
// could neither tell -0 from +0 nor match a NaN. Scaling and remainder are also swept with
// generated operands against the host's own functions, which works because both results are
// exactly defined.
constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

TEST(Copysign, ReplacesOnlyTheSignBit) {
    EXPECT_BITS(dm::copysign(2.5f, -0.0f), 0xc0200000u);
    EXPECT_BITS(dm::copysign(-3.0f, 0.0f), 0x40400000u);
    EXPECT_BITS(dm::copysign(f32(0x7fc12345), -1.0f), 0xffc12345u);  // payload kept
    EXPECT_BITS(dm::copysign(f32(pinf), -1.0f), ninf);
    // The second operand gives nothing but its sign, so even -0 makes the smallest subnormal
    // negative.
    EXPECT_BITS(dm::copysign(f32(0x00000001), f32(0x80000000)), 0x80000001u);
    EXPECT_BITS(dm::fabs(-0.0f), 0x00000000u);
    EXPECT_BITS(dm::fabs(f32(0xffc00001)), 0x7fc00001u);
}

struct ScalbCase {
    std::uint32_t x;
    int n;
    std::uint32_t out;
};

TEST(Scalb, EdgeCases) {
    // Results below the normal range are rounded once, ties to even, in units of 2^-149: 1·2^-150
    // is half a unit and goes to 0, 1.5·2^-150 is 0.75 and goes to 1, and 3 units halved are 1.5
    // and go to 2. The rows near INT_MAX and INT_MIN demand that combining n with the exponent of
    // x does not overflow int, for subnormal x too.
    const ScalbCase cases[] = {
        {0x3f800000, 127, 0x7f000000},   {0x3f800000, 128, pinf},         {0xbfc00000, 128, ninf},
        {0x7f7fffff, 1, pinf},           {0x3f800000, -126, 0x00800000},  {0x3f800000, -127, 0x00400000},
        {0x3f800000, -149, 0x00000001},  {0x3f800000, -150, 0x00000000},  {0x3fc00000, -150, 0x00000001},
        {0xbf800000, -150, 0x80000000},  {0x00000001, 149, 0x3f800000},   {0x00000001, 1, 0x00000002},
        {0x00000003, -1, 0x00000002},    {0x80000000, 5, 0x80000000},     {pinf, -1000, pinf},
        {0x7fc12345, 3, 0x7fc12345},     {0x40490fdb, 0, 0x40490fdb},     {0x3f800000, INT_MAX, pinf},
        {0xbf800000, INT_MAX, ninf},     {0x7f7fffff, INT_MIN, 0x00000000}, {0x80000001, INT_MIN, 0x80000000},
        {0x00000001, INT_MAX, pinf},     {0x00000001, INT_MAX - 10, pinf}, {0x00000001, INT_MIN + 10, 0x00000000},
        {0x007fffff, 1, 0x00fffffe},     {0x00800000, -1, 0x00400000},    {0x7f7fffff, -277, 0x00000001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dmtest::show(f32(c.x)) + " n=" + std::to_string(c.n));
        EXPECT_BITS(dm::scalb(f32(c.x), c.n), c.out);
        EXPECT_BITS(dm::ldexp(f32(c.x), c.n), c.out);
    }
}

// x·2^n rounded once is what the host's ldexpf computes too: any difference is a fault.
TEST(Scalb, MatchesHostLdexpOverAllExponents) {
    dmtest::Patterns rnd(1);
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.finite();
        // The cast comes before the subtraction so that n can be negative. The range -300 to 300
        // exceeds the 277 binades from 2^-149 to 2^128, so either end takes any nonzero x to
        // infinity or to zero.
        const int n = static_cast<int>(rnd.next() % 601) - 300;
        ASSERT_SAME(dm::scalb(x, n), std::ldexp(x, n)) << dmtest::show(x) << " n=" << n;
    }
}

TEST(Logb, ExponentField) {
    // The result is the raw exponent field minus 127, with no normalisation: zeros and subnormals
    // have field 0 and give -127, even 2^-149, while infinities and NaNs have field 255 and give
    // 128.
    const std::pair<std::uint32_t, int> cases[] = {
        {0x3f800000, 0},   {0x3f400000, -1}, {0xc1000000, 3},  {0x7f7fffff, 127}, {0x00000000, -127},
        {0x80000000, -127}, {0x00000001, -127}, {0x007fffff, -127}, {0x00800000, -126}, {pinf, 128},
        {ninf, 128},       {qnan, 128},
    };
    for (const auto& [x, e] : cases) EXPECT_EQ(dm::logb(f32(x)), e) << dmtest::show(f32(x));
}

TEST(Finite, OnlyInfinitiesAndNaNsAreNot) {
    EXPECT_EQ(dm::finite(f32(0x7f7fffff)), 1);
    EXPECT_EQ(dm::finite(0.0f), 1);
    EXPECT_EQ(dm::finite(f32(0x80000001)), 1);
    EXPECT_EQ(dm::finite(f32(pinf)), 0);
    EXPECT_EQ(dm::finite(f32(ninf)), 0);
    EXPECT_EQ(dm::finite(f32(0xffc00000)), 0);
}

TEST(Drem, EdgeCases) {
    // The result is x - n·p with n the integer nearest x/p, ties to even: 5/2 = 2.5 takes n = 2
    // and leaves 1, 3/2 = 1.5 also takes n = 2 and leaves -1. A zero result has the sign of x.
    const std::tuple<float, float, std::uint32_t> cases[] = {
        {5.0f, 2.0f, 0x3f800000},  {3.0f, 2.0f, 0xbf800000},   {7.0f, 2.0f, 0xbf800000},
        {1.0f, 2.0f, 0x3f800000},  {2.5f, 1.0f, 0x3f000000},   {-1.5f, 1.0f, 0x3f000000},
        {-2.0f, 1.0f, 0x80000000}, {-0.0f, 1.0f, 0x80000000},  {7.0f, -2.0f, 0xbf800000},
        {100.0f, f32(0x40c90fdb), 0xbf07ed80}, {3.0f, f32(pinf), 0x40400000}, {-3.0f, f32(ninf), 0xc0400000},
        {f32(0x7f7fffff), f32(0x7f400000), 0x7e7ffffc},  // 2p overflows; n = 1
        {f32(0x7f7fffff), f32(0x7f000000), 0xf3800000},  // 2p overflows; n = 2
    };
    for (const auto& [x, p, r] : cases) EXPECT_BITS(dm::drem(x, p), r) << dmtest::show(x) << " " << dmtest::show(p);
}

// Operands with no remainder give NaN: an infinite or NaN dividend, a zero or NaN divisor.
TEST(Drem, NoRemainderGivesNaN) {
    const float specials[] = {f32(pinf), f32(ninf), f32(qnan)};
    const float divisors[] = {2.0f, -0.5f, f32(0x00000001), f32(pinf), f32(ninf), f32(qnan), 0.0f, -0.0f};
    for (float x : specials)
        for (float p : divisors) EXPECT_NAN(dm::drem(x, p));
    // Infinite divisors are absent here because a finite x comes back unchanged from them, as the
    // edge cases show.
    for (float x : {0.0f, -0.0f, 1.0f, -7.5f, f32(0x7f7fffff), f32(0x00000001)}) {
        EXPECT_NAN(dm::drem(x, 0.0f));
        EXPECT_NAN(dm::drem(x, -0.0f));
        EXPECT_NAN(dm::drem(x, f32(qnan)));
    }
}

// The IEEE remainder is exactly defined, so it must equal the host's remainderf
// bit for bit, the sign of zeros included; divisors below 2^-125 take their own path.
TEST(Drem, MatchesHostRemainder) {
    dmtest::Patterns rnd(2);
    auto check = [](float x, float p) {
        ASSERT_SAME(dm::drem(x, p), std::remainder(x, p)) << dmtest::show(x) << " / " << dmtest::show(p);
    };
    for (int i = 0; i < 200000; ++i) {
        const float x = rnd.finite(), p = rnd.finite();
        // A zero divisor gives NaN, which has its own test.
        if (p == 0.0f) continue;
        check(x, p);
    }
    // Divisors near the dividend's binade (many loop passes, ties), tiny and subnormal divisors.
    for (int i = 0; i < 200000; ++i) {
        const float x = rnd.finite();
        const unsigned ex = (bits(x) >> 23) & 0xff;
        // Every fourth divisor gets exponent field 0, 1 or 2, which covers both sides of 2^-125.
        // The others start up to 29 binades below x, and the test ex > 30 keeps the unsigned
        // subtraction from wrapping.
        const unsigned ep = i % 4 == 0 ? rnd.next() % 3 : (ex > 30 ? ex - rnd.next() % 30 : ex);
        float p = f32(((rnd.next() & 1) << 31) | (ep << 23) | (rnd.next() & 0x7fffff));
        if (i % 8 == 1) p = f32(bits(p) & 0x807f0000u);  // short fractions make exact halves likely
        if (p == 0.0f) continue;
        check(x, p);
    }
    // In units of 2^-149, 3 over 2 and -5 over 2 are ties between tiny operands, with remainders
    // -1 and -1. The divisor 0x00ffffff is the largest float below 2^-125.
    for (float x : {1.5f, 2.5f, -3.5f, f32(0x00000003), f32(0x80000005), f32(0x7f7fffff), f32(0x00800001)})
        for (float p : {f32(0x00000001), f32(0x00000002), f32(0x00000006), f32(0x00400000), f32(0x00ffffff)}) check(x, p);
}

}  // namespace
