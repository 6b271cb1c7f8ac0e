// SPDX-License-Identifier: MIT
// Circular functions: my_sin, cos, tan, my_atan2, atan, asin, acos.
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {


constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000, nqnan = 0xffc00000;
constexpr std::uint32_t PIo4 = 0x3f490fdb, PIo2 = 0x3fc90fdb, PI = 0x40490fdb;
constexpr std::uint32_t nPIo2 = 0xbfc90fdb, nPI = 0xc0490fdb;

void check_table(const char* name, float (*f)(float), std::initializer_list<dmtest::Case> cases) {
    for (const auto& c : cases) EXPECT_BITS(f(f32(c.in)), c.out) << name << "(" << dmtest::show(f32(c.in)) << ")";
}

// Points on both sides of every fold (π/4, 3π/4), the kernels' seam at PIo4, exact
// zeros of the reduced argument, and the exact remainder at 100 (100 - 16·PI2).
TEST(SinCos, EdgeCases) {
    check_table("my_sin", dm::my_sin, {
        {0x00000000, 0x00000000},
        {0x80000000, 0x00000000},  // the kernel adds x last to a positive zero
        {0x1e3ce508, 0x1e3ce508},  // 1e-20
        {0x3f000000, 0x3ef57743},  // 0.5: one unit below the correctly rounded value
        {0x3f800000, 0x3f576aa4},  // 1
        {0x40000000, 0x3f68c7b8},  // 2: cosine reconstruction of PIo2 - 2
        {0x40400000, 0x3e1081c9},  // 3: six units high, PI exceeds π
        {PIo4, 0x3f3504f3},
        {PIo2, 0x3f800000},
        {PI, 0x00000000},
        {0xc0490fdb, 0x00000000},  // -PI
        {0x42c80000, 0xbf01a156},  // 100
    });
    check_table("cos", dm::cos, {
        {0x00000000, 0x3f800000},
        {0x80000000, 0x3f800000},
        {0x3f000000, 0x3f60a940},  // 0.5
        {0x3f800000, 0x3f0a5141},  // 1
        {0x40000000, 0xbed51131},  // 2: sine kernel of the negative PIo2 - 2
        {PIo4, 0x3f3504ee},        // five units below sin(PIo4): the truncated sine series
        {PIo2, 0x00000000},
        {PI, 0xbf800000},
        {0x42c80000, 0x3f5cc0d6},  // 100
    });
}

// Both folds, the tiny-argument shortcut and its threshold, both sides of π/4
// (unfolded just below, folded at PIo4), the pole at ±PIo2 and the remainder at 100.
TEST(Tan, EdgeCases) {
    check_table("tan", dm::tan, {
        {0x00000000, 0x00000000},
        {0x80000000, 0x80000000},
        {0x2d2febff, 0x2d2febff},  // 1e-11, below small: returned as is
        {0x2edbe6ff, 0x2edbe6ff},  // 1e-10 = small, through the kernels
        {0x3f000000, 0x3f0bda7b},  // 0.5
        {0x3f800000, 0x3fc75922},  // 1
        {0x3fc00000, 0x41619f62},  // 1.5
        {0x40000000, 0xc00bd7b3},  // 2
        {0x40400000, 0xbe11f7bf},  // 3
        {0x3f490fda, 0x3f7ffff6},  // just below PIo4: tangent branch
        {PIo4, 0x3f800004},        // cotangent of the complementary angle
        {PIo2, pinf},
        {nPIo2, pinf},  // the complementary angle is -0, but x·ss + x is +0
        {PI, 0x00000000},
        {nPI, 0x80000000},
        {0x42c80000, 0xbf1653e6},  // 100, remainder 100 - 32·PI
    });
}

struct Case2 {
    std::uint32_t y, x, out;
};

// Every row of the special-operand rules, with each branch that can carry a special
// operand: the x = 1 shortcut, exponent differences above 60, below -80 and between.
TEST(Atan2, SpecialOperands) {
    const Case2 cases[] = {
        // y = ±0: y itself when the sign bit of x is clear, ±PI when it is set
        {0x00000000, 0x00000000, 0x00000000},
        {0x80000000, 0x00000000, 0x80000000},
        {0x80000000, 0x3f800000, 0x80000000},  // x = 1: through the shortcut
        {0x80000000, 0x40a00000, 0x80000000},
        {0x00000000, pinf, 0x00000000},
        {0x00000000, 0x80000000, PI},
        {0x80000000, 0x80000000, nPI},
        {0x00000000, 0xbf800000, PI},
        {0x80000000, ninf, nPI},
        {0x00000000, qnan, 0x00000000},  // a NaN x decides by its sign bit
        {0x80000000, nqnan, nPI},
        // x = ±0, y non-zero (infinite and NaN included): ±PIo2 with the sign of y
        {0x3f800000, 0x00000000, PIo2},
        {0xbf800000, 0x00000000, nPIo2},
        {0x3f800000, 0x80000000, PIo2},
        {pinf, 0x00000000, PIo2},
        {ninf, 0x80000000, nPIo2},
        {qnan, 0x00000000, PIo2},
        {nqnan, 0x00000000, nPIo2},
        // y = ±inf, x finite: ±PIo2 (exponent difference above 60, and at most 60)
        {pinf, 0x3f800000, PIo2},
        {ninf, 0x40a00000, nPIo2},
        {pinf, 0xc0400000, PIo2},
        {ninf, 0x71800000, nPIo2},  // x = 2^100
        // x = ±inf, y finite: ±0 or ±PI (difference below -80, and between)
        {0x3f800000, pinf, 0x00000000},
        {0xbf800000, pinf, 0x80000000},
        {0x71800000, pinf, 0x00000000},  // y = 2^100
        {0x3f800000, ninf, PI},
        {0xf1800000, ninf, nPI},
        // no angle: both infinite, or a NaN with a non-zero other operand
        {pinf, pinf, qnan},
        {pinf, ninf, qnan},
        {ninf, pinf, qnan},
        {qnan, 0x3f800000, qnan},
        {qnan, 0x71800000, qnan},
        {qnan, pinf, qnan},
        {qnan, qnan, qnan},
        {0x3f800000, qnan, qnan},
        {0x71800000, qnan, qnan},
        {pinf, qnan, qnan},
    };
    for (const auto& c : cases) {
        const float r = dm::my_atan2(f32(c.y), f32(c.x));
        EXPECT_SAME(r, f32(c.out)) << "my_atan2(" << dmtest::show(f32(c.y)) << ", " << dmtest::show(f32(c.x)) << ")";
    }
}

// Each anchor, with a reduced argument of exactly zero and with a non-zero one, the
// quadrants, the exponent-difference limits and subnormal operands (scaled by 2^127).
TEST(Atan2, Values) {
    const Case2 cases[] = {
        {0x3f800000, 0x3f800000, PIo4},        // (1, 1)
        {0x3f800000, 0xbf800000, 0x4016cbe4},  // (1, -1)
        {0xbf800000, 0xbf800000, 0xc016cbe4},  // (-1, -1)
        {0x3f000000, 0x3f800000, 0x3eed6338},  // (0.5, 1) = arctan(1/2)
        {0x3fc00000, 0x3f800000, 0x3f7b985f},  // (1.5, 1) = arctan(3/2)
        {0x3f800000, 0x40000000, 0x3eed6338},  // (1, 2)
        {0x3e4ccccd, 0x3ecccccd, 0x3eed6338},  // (0.2, 0.4)
        {0x40400000, 0x3f800000, 0x3f9fe0bb},  // (3, 1): -1/t
        {0x3f800000, 0x40400000, 0x3ea4bc7d},  // (1, 3): anchor 0
        {0x40000000, 0x40400000, 0x3f168757},  // (2, 3): anchor 1/2
        {0xc0000000, 0xc0400000, 0xc0236e05},  // (-2, -3)
        {0x7149f2ca, 0x0da24260, PIo2},        // (1e30, 1e-30): difference above 60
        {0x3f800000, 0x7149f2ca, 0x0da24260},  // (1, 1e30) = 1e-30: difference below -80
        {0x00000400, 0x00000400, PIo4},        // equal subnormals
        {0x00000003, 0x00000001, 0x3f9fe0bb},  // subnormals in the ratio 3 : 1
    };
    for (const auto& c : cases)
        EXPECT_BITS(dm::my_atan2(f32(c.y), f32(c.x)), c.out) << "my_atan2(" << dmtest::show(f32(c.y)) << ", "
                                                             << dmtest::show(f32(c.x)) << ")";
}

// The reduction is homogeneous in y and x, so scaling both by a power of two changes
// no bit, and the x = 1 shortcut (unscaled) agrees with the general path (scaled).
TEST(Atan2, ScalingBothOperandsChangesNothing) {
    dmtest::Patterns rnd(41);
    for (int i = 0; i < 100000; ++i) {
        const float y = f32((rnd.next() & 0x80000000u) | bits(rnd.in_binades(77, 177)));
        const float x = i % 4 == 0 ? 1.0f : f32((rnd.next() & 0x80000000u) | bits(rnd.in_binades(77, 177)));
        const int j = static_cast<int>(rnd.next() % 101) - 50;
        ASSERT_BITS(dm::my_atan2(dm::scalb(y, j), dm::scalb(x, j)), bits(dm::my_atan2(y, x)))
            << dmtest::show(y) << ", " << dmtest::show(x) << " scaled by 2^" << j;
    }
}

// Every anchor of the reduction, including the first argument of the -1/t branch.
TEST(Atan, EdgeCases) {
    check_table("atan", dm::atan, {
        {0x80000000, 0x80000000},
        {0x3f800000, PIo4},
        {0x40000000, 0x3f8db70d},  // 2
        {0xc0000000, 0xbf8db70d},  // -2
        {0x41200000, 0x3fbc4dea},  // 10
        {0x401c0000, 0x3f973aba},  // 2.4375
        {pinf, PIo2},
        {ninf, nPIo2},
    });
}

// Arguments where a last-bit change of the polynomial's a7 (the first), a4 (the next
// three), a5 or a6 (the last two) moves the result, found by comparing atan over all 2^32 arguments before and
// after the change: the fingerprint and the other tests miss both. The coefficients
// are shared with the array kernels, so the array tests cannot see such a change.
TEST(Atan, ArgumentsWhereTheHighOrderCoefficientsShow) {
    check_table("atan", dm::atan, {
        {0x3ebf9054, 0x3eb74edb},
        {0x3e46d87c, 0x3e4466bf},
        {0x3e4f918c, 0x3e4ccb31},
        {0x3e79b3b3, 0x3e74ec0b},
        {0x3e7fa40f, 0x3e7a8525},
        {0x3e9c63c1, 0x3e97c807},
    });
}

// Both formulas of asin (switching after 0.5), the ends of both domains (acos(-1)
// by its own branch), and acos(1) = +0, which needs sqrt(+0) = +0.
TEST(AsinAcos, EdgeCases) {
    check_table("asin", dm::asin, {
        {0x00000000, 0x00000000},
        {0x80000000, 0x80000000},
        {0x1e3ce508, 0x1e3ce508},  // 1e-20
        {0x3f000000, 0x3f060a91},  // 0.5: one unit below the correctly rounded value
        {0xbf000000, 0xbf060a91},
        {0x3f000001, 0x3f060a93},  // first argument of 2t - t²
        {0x3f400000, 0x3f591a9a},  // 0.75
        {0x3f7ffffe, 0x3fc8ffdb},
        {0x3f800000, PIo2},
        {0xbf800000, nPIo2},
    });
    check_table("acos", dm::acos, {
        {0x00000000, PIo2},
        {0x80000000, PIo2},
        {0x3f000000, 0x3f860a91},  // 0.5
        {0xbf000000, 0x40060a92},  // -0.5
        {0x3e800000, 0x3fa8b808},  // 0.25
        {0x3f7ffffe, 0x3a000000},  // 2^-11
        {0xbf800000, PI},
        {0x3f800000, 0x00000000},
    });
}

// ±inf and NaN have no sine, cosine or tangent; arguments beyond ±1 (±inf included)
// have no arcsine or arccosine, and come out NaN through the square root of a
// negative value; NaN passes through atan, asin and acos.
TEST(Circular, NoValueGivesNaN) {
    for (std::uint32_t x : {pinf, ninf, qnan, nqnan}) {
        EXPECT_NAN(dm::my_sin(f32(x)));
        EXPECT_NAN(dm::cos(f32(x)));
        EXPECT_NAN(dm::tan(f32(x)));
    }
    for (std::uint32_t x : {qnan, nqnan, 0x3f800001u, 0xbf800001u, 0x3fc00000u, 0xc0000000u, 0x7f7fffffu, pinf, ninf}) {
        EXPECT_NAN(dm::asin(f32(x)));
        EXPECT_NAN(dm::acos(f32(x)));
    }
    EXPECT_NAN(dm::atan(f32(qnan)));
}

// sin, tan, atan and asin are odd and cos is even, bit for bit, over all magnitudes
// (huge arguments take many passes of the remainder). A zero sine is +0 for both
// signs, and tan(±PIo2) is +inf for both.
TEST(Circular, SymmetryBitForBit) {
    dmtest::Patterns rnd(40);
    for (int i = 0; i < 200000; ++i) {
        const float x = i % 2 ? rnd.in_binades(97, 131) : f32(bits(rnd.finite()) & 0x7fffffffu);
        const float s = dm::my_sin(x), t = dm::tan(x);
        ASSERT_SAME(dm::my_sin(-x), s == 0.0f ? s : -s) << dmtest::show(x);
        ASSERT_SAME(dm::cos(-x), dm::cos(x)) << dmtest::show(x);
        ASSERT_SAME(dm::tan(-x), bits(t) == pinf ? t : -t) << dmtest::show(x);
        ASSERT_SAME(dm::atan(-x), -dm::atan(x)) << dmtest::show(x);
        if (x <= 1.0f) {
            ASSERT_SAME(dm::asin(-x), -dm::asin(x)) << dmtest::show(x);
        }
    }
}

// Accuracy against the host's binary64 functions, to catch a wrong formula on some
// branch that the tables miss. The bounds are those of the method: the truncated
// sine series costs up to about 6 units at π/4 (9 in the tangent), the excess of the
// binary32 multiples of π shows as an absolute error of a few units of 2^-24.
TEST(Circular, CloseToHostFunctions) {
    struct Check {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
        float lo, hi;
        double max_ulps;  // in units of the reference's binade; absolute in units of 2^-24 if abs_units
        bool abs_units;
    };
    const Check checks[] = {
        {"my_sin", dm::my_sin, [](double v) { return std::sin(v); }, -0.7853f, 0.7853f, 6.0, false},
        {"cos", dm::cos, [](double v) { return std::cos(v); }, -0.7853f, 0.7853f, 1.5, false},
        {"my_sin", dm::my_sin, [](double v) { return std::sin(v); }, -10.0f, 10.0f, 9.0, true},
        {"cos", dm::cos, [](double v) { return std::cos(v); }, -10.0f, 10.0f, 9.0, true},
        {"tan", dm::tan, [](double v) { return std::tan(v); }, -0.7853f, 0.7853f, 10.0, false},
        {"atan", dm::atan, [](double v) { return std::atan(v); }, -3.0f, 3.0f, 2.0, false},
        {"asin", dm::asin, [](double v) { return std::asin(v); }, -1.0f, 1.0f, 3.0, false},
        {"acos", dm::acos, [](double v) { return std::acos(v); }, -1.0f, 1.0f, 3.0, false},
    };
    dmtest::Patterns rnd(42);
    for (const Check& c : checks) {
        for (int i = 0; i < 100000; ++i) {
            const float x = c.lo + (c.hi - c.lo) * static_cast<float>(rnd.next() >> 8) * 0x1p-24f;
            const double r = c.ref(static_cast<double>(x)), v = static_cast<double>(c.f(x));
            const double e = c.abs_units ? std::fabs(v - r) * 0x1p24 : dmtest::ulp_error(c.f(x), r);
            ASSERT_LE(e, c.max_ulps) << c.name << "(" << dmtest::show(x) << ") = " << v << ", reference " << r;
        }
    }
    // atan over every binade, atan2 over pairs of operands up to 2^30 apart.
    for (int i = 0; i < 100000; ++i) {
        const float x = rnd.finite();
        ASSERT_LE(dmtest::ulp_error(dm::atan(x), std::atan(static_cast<double>(x))), 2.0) << dmtest::show(x);
        const float y = dm::scalb(f32(bits(rnd.in_binades(127, 127)) | (rnd.next() & 0x80000000u)),
                                   static_cast<int>(rnd.next() % 61) - 30);
        const float z = dm::scalb(f32(bits(rnd.in_binades(127, 127)) | (rnd.next() & 0x80000000u)),
                                   static_cast<int>(rnd.next() % 61) - 30);
        ASSERT_LE(dmtest::ulp_error(dm::my_atan2(y, z), std::atan2(static_cast<double>(y), static_cast<double>(z))), 2.5)
            << dmtest::show(y) << ", " << dmtest::show(z);
    }
}

}  // namespace
