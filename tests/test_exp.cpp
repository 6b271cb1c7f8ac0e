// SPDX-License-Identifier: MIT
// Exponentials: my_exp, the kernels exp_D and exp_E, expm1.
#include <cmath>
#include <limits>
#include <vector>

#include "detmath/math.hpp"
#include "explog/exp_kernels.hpp"
#include "explog/scale.hpp"
#include "core/mathimpl.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000;

// An argument as a float literal (the nearest float) and the expected result bits.
struct FCase {
    float x;
    std::uint32_t out;
};

TEST(Exp, Values) {
    const FCase cases[] = {
        {0.0f, 0x3f800000},   {-0.0f, 0x3f800000}, {1e-30f, 0x3f800000}, {1.0f, 0x402df854},
        {-1.0f, 0x3ebc5ab2},  {10.0f, 0x46ac14ee},
        {20.0f, 0x4de7583c},  // eight units below the correctly rounded 0x4de75844
        {-24.5f, 0x2dc96839},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::my_exp(c.x), c.out) << dmtest::show(c.x);
}

// The last finite and first overflowing arguments, the subnormal range and the last
// non-zero result, and the arguments answered without reduction.
TEST(Exp, OverflowAndUnderflowThresholds) {
    const dmtest::Case cases[] = {
        {0x42b17217, 0x7f7fff80},  // 88.72283: the last finite result
        {0x42b17218, pinf},        // next float: scalb overflows
        {0x442f0000, pinf},        // 700
        {0x447a0000, pinf},        // 1000, above lnhuge
        {pinf, pinf},
        {0xc2aeac50, 0x00800000},  // -87.336555: 2^-126
        {0xc2cff1b3, 0x00000001},  // -103.97207: the smallest subnormal
        {0xc2cff1b4, 0x00000000},  // next float down: +0 through scalb
        {0xc47a0000, 0x00000000},  // -1000, below lntiny
        {ninf, 0x00000000},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::my_exp(f32(c.in)), c.out) << dmtest::show(f32(c.in));
    const float last_subnormal = dm::my_exp(f32(0xc2aeac51));  // -87.33656: just below 2^-126
    EXPECT_GT(last_subnormal, 0.0f);
    EXPECT_LT(bits(last_subnormal), 0x00800000u);
    EXPECT_BITS(dm::my_exp(f32(0x7fc01234)), 0x7fc01234u);  // NaN returned as it is
}

TEST(ExpD, Values) {
    using dm::detail::exp_D;
    EXPECT_BITS(exp_D(-24.5f, 0.0f), 0x2dc9683au);  // my_exp(-24.5) is one unit lower
    EXPECT_BITS(exp_D(1.0f, 0.0f), 0x402df854u);
    EXPECT_BITS(exp_D(0.0f, 0.001f), 0x3f8020c9u);  // k = 0: the kernel works on c alone
    EXPECT_BITS(exp_D(1e10f, 0.0f), pinf);
    EXPECT_BITS(exp_D(-1e10f, 0.0f), 0x00000000u);
    EXPECT_BITS(exp_D(f32(0x42b17218), 0.0f), pinf);
    EXPECT_BITS(exp_D(f32(0x7fc01234), 1.0f), 0x7fc01234u);
    EXPECT_NAN(exp_D(1.0f, f32(0x7fc00000)));
}

// exp_D(x, 0) and my_exp(x) differ only in the precision of the last steps: never by
// more than one unit. With c the rounding error of a double argument v, exp_D(x, c) is
// within about a unit of e^v (ignoring c would cost up to five).
TEST(ExpD, AgreesWithMyExpAndUsesTheCorrection) {
    dmtest::Patterns rnd(11);
    for (int i = 0; i < 200000; ++i) {
        const float x = static_cast<float>(static_cast<double>(rnd.next()) / 4294967296.0 * 190.0 - 103.0);
        ASSERT_LE(dmtest::ulp_distance(dm::detail::exp_D(x, 0.0f), dm::my_exp(x)), 1) << dmtest::show(x);
    }
    for (int i = 0; i < 100000; ++i) {
        const double v = static_cast<double>(rnd.next()) / 4294967296.0 * 10.0 - 5.0;
        const float x = static_cast<float>(v);
        const float c = static_cast<float>(v - static_cast<double>(x));
        ASSERT_LT(dmtest::ulp_error(dm::detail::exp_D(x, c), std::exp(v)), 1.5) << v;
    }
}

// Within one unit of e^x for |x| < 5. Beyond, the rounding of k·ln2hi dominates and
// grows with |x|, to some tens of units near the ends of the range.
TEST(Exp, AccuracyAgainstHost) {
    dmtest::Patterns rnd(12);
    for (int i = 0; i < 300000; ++i) {
        const float x = static_cast<float>(static_cast<double>(rnd.next()) / 4294967296.0 * 192.0 - 104.0);
        const double e = dmtest::ulp_error(dm::my_exp(x), std::exp(static_cast<double>(x)));
        ASSERT_LT(e, std::fabs(x) < 5.0f ? 1.0 : 80.0) << dmtest::show(x);
    }
}

TEST(ExpE, Values) {
    using dm::detail::exp_E;
    EXPECT_BITS(exp_E(0.1f, 0.0f), 0x3ba970cfu);
    EXPECT_BITS(exp_E(1e-19f, 0.5f), 0x00000000u);   // at or below 1e-19: ±0, c ignored
    EXPECT_BITS(exp_E(-1e-19f, 0.5f), 0x80000000u);
    EXPECT_BITS(exp_E(f32(0x7fc00000), 0.0f), 0x00000000u);
}

TEST(Expm1, Values) {
    const FCase cases[] = {
        {0.0f, 0x00000000},      {-0.0f, 0x80000000},     {1e-20f, 0x1e3ce508},   // returned as it is
        {0.001f, 0x3a832337},    {-1.0f, 0xbf21d2a7},     {10.0f, 0x46ac12ee},
        {1.0f, 0x3fdbf0a8},      // one unit below the correctly rounded 0x3fdbf0a9
        {-40.0f, 0xbf800000},    {-41.0f, 0xbf800000},    {-1e30f, 0xbf800000},
        {1000.0f, pinf},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::expm1(c.x), c.out) << dmtest::show(c.x);
    const dmtest::Case patterns[] = {
        {0xc187db5b, 0xbf800000},  // -16.982107: -1 after rounding
        {0xc187db5a, 0xbf7fffff},  // next float up: -0.99999994
        {0x42b17217, 0x7f7fff80},  // the last finite result, as for my_exp
        {0x42b17218, pinf},        // next float: scalb overflows
        {ninf, 0xbf800000},
        {pinf, pinf},
        {0x7fc01234, 0x7fc01234},  // NaN returned as it is
    };
    for (const auto& c : patterns) EXPECT_BITS(dm::expm1(f32(c.in)), c.out) << dmtest::show(f32(c.in));
}

// k = 0 and k = 1 (with z below or above -1/4) are summed in different orders; a
// wrong order loses bits. Each side of these seams stays within one unit of e^x - 1.
TEST(Expm1, AccurateOnBothSidesOfTheSmallSeams) {
    const float seams[] = {
        0.34657359f,  -0.34657359f,  // k 0 -> ±1
        0.44314718f,                 // z = -1/4 within k = 1
        1.0397208f,   -1.0397208f,   // k ±1 -> ±2
    };
    for (const float s : seams) {
        float x = s;
        for (int i = 0; i < 2000; ++i) x = f32(bits(x) - 1);
        for (int i = 0; i < 4000; ++i, x = f32(bits(x) + 1))
            ASSERT_LT(dmtest::ulp_error(dm::expm1(x), std::expm1(static_cast<double>(x))), 1.0) << dmtest::show(x);
    }
}

// Like my_exp: within a unit for |x| < 5, the error of k·ln2hi beyond.
TEST(Expm1, AccuracyAgainstHost) {
    dmtest::Patterns rnd(13);
    for (int i = 0; i < 300000; ++i) {
        const float x = static_cast<float>(static_cast<double>(rnd.next()) / 4294967296.0 * 129.7 - 41.0);
        const double e = dmtest::ulp_error(dm::expm1(x), std::expm1(static_cast<double>(x)));
        ASSERT_LT(e, std::fabs(x) < 5.0f ? 1.0 : 80.0) << dmtest::show(x);
    }
    for (int i = 0; i < 100000; ++i) {  // small and tiny arguments, all binades below 1/2
        const float x = dm::copysign(rnd.in_binades(1, 125), rnd.next() & 1 ? 1.0f : -1.0f);
        ASSERT_LT(dmtest::ulp_error(dm::expm1(x), std::expm1(static_cast<double>(x))), 1.0) << dmtest::show(x);
    }
}


// scalb_normal takes a short cut where a normal x stays normal; everywhere it must be
// scalb. Around the edges of the short cut (exponent fields 1 and 254, results at the
// subnormal, overflow and zero boundaries) and for every kind of x, both signs.
TEST(ScalbNormal, EqualsScalb) {
    dmtest::Patterns rnd(17);
    std::vector<float> xs = {0.0f, -0.0f, f32(pinf), f32(ninf), f32(0x7fc00000), f32(0x00000001),
                             f32(0x807fffff), f32(0x00800000), f32(0x80800000), f32(0x7f7fffff),
                             f32(0xff7fffff), 1.0f, -1.0f, 1.5f, f32(0x3fffffff)};
    for (int i = 0; i < 200; ++i) xs.push_back(rnd.finite());
    for (int i = 0; i < 200; ++i) xs.push_back(dm::copysign(rnd.in_binades(1, 254), rnd.next() & 1 ? 1.0f : -1.0f));
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    for (float x : xs) {
        for (int n = -300; n <= 300; ++n)
            ASSERT_SAME(dm::detail::scalb_normal(x, n), dm::detail::scalb(x, n)) << dmtest::show(x) << " n=" << n;
        for (int n : {big, small, big - 1, small + 1, 5000, -5000})
            ASSERT_SAME(dm::detail::scalb_normal(x, n), dm::detail::scalb(x, n)) << dmtest::show(x) << " n=" << n;
    }
}

}  // namespace
