// SPDX-License-Identifier: MIT
// Hyperbolic functions and their inverses: sinh, cosh, tanh, asinh, acosh, atanh.
#include <cmath>
#include <iterator>
#include <utility>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {


constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;
constexpr std::uint32_t one = 0x3f800000, none = 0xbf800000;

// Each case of a table, NaN-aware (any NaN matches qnan).
void check_table(const char* name, float (*f)(float), std::initializer_list<dmtest::Case> cases) {
    for (const auto& c : cases)
        EXPECT_SAME(f(f32(c.in)), f32(c.out)) << name << "(" << dmtest::show(f32(c.in)) << ")";
}

TEST(Sinh, EdgeCases) {
    check_table("sinh", dm::sinh, {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000},
        {0x0da24260, 0x0da24260},  // 1e-30: t/(1 + t) + t is 2x, halved exactly
        {0x3f000000, 0x3f056681},  // 0.5
        {0xbf800000, 0xbf966cfe},  // -1
        {0x41b00000, 0x4ed5ad6d},  // 22
        {0x42b00000, 0x7e78829b},  // 88
        {pinf, pinf}, {ninf, ninf}, {qnan, qnan},
    });
}

TEST(Cosh, EdgeCases) {
    check_table("cosh", dm::cosh, {
        {0x00000000, one}, {0x80000000, one},
        {0x2edbe6ff, one},         // 1e-10: 1 + x
        {0xbf000000, 0x3f90560c},  // -0.5
        {0x3f800000, 0x3fc583aa},  // 1
        {0x41200000, 0x462c14ee},  // 10
        {0x41b00000, 0x4ed5ad6d},  // 22: still (1/e^x + e^x)/2
        {0x41b00001, 0x4ed5ad88},  // next float: e^x/2
        {0x42b00000, 0x7e78829b},  // 88
        {pinf, pinf}, {ninf, pinf}, {qnan, qnan},
    });
}

TEST(Tanh, EdgeCases) {
    check_table("tanh", dm::tanh, {
        {0x80000000, 0x80000000},
        {0x2edbe6ff, 0x2edbe6ff},  // 1e-10: returned as it is
        {0x3f000000, 0x3eec9a9f},  // 0.5
        {0x40000000, 0x3f76ca83},  // 2
        {0x41200000, one},         // 10: 1 by rounding
        {0x41afffff, one},         // just below 22
        {0xc1b00000, none},        // -22: ±1 + 1e-37
        {0x7e967699, one},         // 1e38
        {ninf, none}, {pinf, one}, {qnan, qnan},
    });
}

// cosh switches from 1 + t²/(2(1 + t)) to (1/e^x + e^x)/2 between 0x3eb16872 and
// 0x3eb16873; tanh switches from t/(2 - t) to 1 - 2/(e^2x + 1) just above 1 (1 itself
// takes the first form). Both sides of each seam agree with the exact function.
TEST(Hyperbolic, BothSidesOfTheSwitches) {
    EXPECT_BITS(dm::cosh(f32(0x3eb16872)), 0x3f87c2dcu);
    EXPECT_BITS(dm::cosh(f32(0x3eb16873)), 0x3f87c2dcu);
    EXPECT_BITS(dm::tanh(f32(0x3f800000)), 0x3f42f7d7u);
    EXPECT_BITS(dm::tanh(f32(0x3f800001)), 0x3f42f7d6u);  // one unit below tanh(1)
    struct Seam {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
        std::uint32_t at;
        double max_ulps;
    };
    const Seam seams[] = {
        {"cosh", dm::cosh, [](double v) { return std::cosh(v); }, 0x3eb16873, 1.0},
        {"tanh", dm::tanh, [](double v) { return std::tanh(v); }, 0x3f800001, 2.5},
    };
    for (const Seam& s : seams)
        for (std::uint32_t u = s.at - 3000; u < s.at + 3000; ++u)
            ASSERT_LT(dmtest::ulp_error(s.f(f32(u)), s.ref(static_cast<double>(f32(u)))), s.max_ulps)
                << s.name << "(" << dmtest::show(f32(u)) << ")";
}

// Where e^|x| overflows (from 88.72283 on) but e^|x|/2 does not, sinh and cosh reduce
// the argument by 128·ln2 and scale back by 2^127: finite and within a unit of the
// exact value up to 89.415985 (0x42b2d4fc), ±inf from the next float on, and never a
// NaN (no ∞/∞) anywhere above 88: every float from 88 to 89.5, and a spread beyond.
TEST(Hyperbolic, SinhAndCoshOverflowOnlyBeyondHalfTheLargestExponential) {
    constexpr std::uint32_t lnovfl = 0x42b17217, last = 0x42b2d4fc;
    check_table("sinh", dm::sinh, {
        {lnovfl, 0x7effff84}, {lnovfl | 0x80000000u, 0xfeffff84},
        {last, 0x7f7fffec},   {last | 0x80000000u, 0xff7fffec},
        {last + 1, pinf},     {(last + 1) | 0x80000000u, ninf},
    });
    check_table("cosh", dm::cosh, {
        {lnovfl, 0x7effff84}, {last, 0x7f7fffec}, {last + 1, pinf}, {(last + 1) | 0x80000000u, pinf},
    });
    auto check = [&](std::uint32_t u) {
        const float x = f32(u);
        const float s = dm::sinh(x), ms = dm::sinh(-x), c = dm::cosh(x);
        if (u <= last) {
            ASSERT_TRUE(std::isfinite(s) && std::isfinite(c)) << dmtest::show(x);
            ASSERT_SAME(ms, -s) << dmtest::show(x);
        } else {
            ASSERT_BITS(s, pinf) << dmtest::show(x);
            ASSERT_BITS(ms, ninf) << dmtest::show(x);
            ASSERT_BITS(c, pinf) << dmtest::show(x);
        }
        if (u >= lnovfl && u <= last) {
            const double e = std::exp(static_cast<double>(x)) / 2;  // sinh = cosh = e^x/2 here
            ASSERT_LT(dmtest::ulp_error(s, e), 1.0) << dmtest::show(x);
            ASSERT_LT(dmtest::ulp_error(c, e), 1.0) << dmtest::show(x);
        }
    };
    auto run = [&](std::uint32_t from, std::uint32_t to, std::uint32_t step) {
        for (std::uint32_t u = from; u <= to && !HasFatalFailure(); u += step) check(u);
    };
    run(0x42b00000, 0x42b30000, 1);  // every float from 88 to 89.5
    run(0x42b30000, 0x7f7fffff, 4093);
    run(0x7f7fffff, pinf, 1);
}

TEST(Asinh, EdgeCases) {
    check_table("asinh", dm::asinh, {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000},
        {0x2edbe6ff, 0x2edbe6ff},  // 1e-10: returned as it is
        {0x2ef1e47f, 0x2ef1e47f},  // 1.1e-10: through log1p, still x
        {0x3f000000, 0x3ef66166},  // 0.5
        {0xbf800000, 0xbf61a1b3},  // -1
        {0x41200000, 0x403fe2e3},  // 10
        {0x60ad78eb, 0x423afaba},  // just below 1e20: the square-root form
        {0x60ad78ec, 0x423afaba},  // 1e20: ln 2 + log1p(x)
        {0x7f7fffff, 0x42b2d4fc},  // the largest float
        {ninf, ninf}, {pinf, pinf}, {qnan, qnan},
    });
}

// acosh(1) is +0; below 1, -inf included, the square root of x - 1 is a NaN.
TEST(Acosh, EdgeCasesAndDomain) {
    check_table("acosh", dm::acosh, {
        {0x3f800000, 0x00000000},  // 1
        {0x3f800001, 0x39fffffd},  // 1.0000001
        {0x40000000, 0x3fa89214},  // 2
        {0x41200000, 0x403f90f7},  // 10
        {0x60ad78ec, 0x423afaba},  // 1e20: not above big, the square-root form
        {0x60ad78ed, 0x423afaba},  // next float: ln 2 + log1p(x)
        {pinf, pinf}, {qnan, qnan},
        {0x3f7fffff, qnan},        // 0.99999994
        {0x3f000000, qnan}, {0x00000000, qnan}, {0x80000000, qnan}, {0xbf800000, qnan},
        {0xff7fffff, qnan}, {ninf, qnan},
    });
    dmtest::Patterns rnd(50);
    for (int i = 0; i < 20000; ++i) {
        const float x = rnd.finite();
        if (x < 1.0f) {
            ASSERT_TRUE(std::isnan(dm::acosh(x))) << dmtest::show(x);
        }
    }
}

TEST(Atanh, EdgeCases) {
    check_table("atanh", dm::atanh, {
        {0x00000000, 0x00000000}, {0x80000000, 0x80000000},  // log1p(0) times ±1/2
        {0x1e3ce508, 0x1e3ce508},  // 1e-20
        {0x00000001, 0x00000001},  // the smallest subnormal: doubled and halved exactly
        {0x3f000000, 0x3f0c9f54},  // 0.5
        {0xbf000000, 0xbf0c9f54},  // -0.5
        {0x3f7fffff, 0x410aa123},  // 0.99999994
        {0x3f800000, pinf}, {0xbf800000, ninf},
        {0x3f800001, qnan}, {0x40000000, qnan}, {0xc0000000, qnan}, {0x7f7fffff, qnan},
        {pinf, qnan}, {ninf, qnan}, {qnan, qnan},
    });
}

// sinh, tanh, asinh and atanh are odd and cosh is even, bit for bit, over all
// magnitudes: each works on |x| and puts the sign back at the end.
TEST(Hyperbolic, SymmetryBitForBit) {
    dmtest::Patterns rnd(51);
    for (int i = 0; i < 200000; ++i) {
        const float x = i % 2 ? rnd.in_binades(97, 134) : f32(bits(rnd.finite()) & 0x7fffffffu);
        ASSERT_SAME(dm::sinh(-x), -dm::sinh(x)) << dmtest::show(x);
        ASSERT_SAME(dm::cosh(-x), dm::cosh(x)) << dmtest::show(x);
        ASSERT_SAME(dm::tanh(-x), -dm::tanh(x)) << dmtest::show(x);
        ASSERT_SAME(dm::asinh(-x), -dm::asinh(x)) << dmtest::show(x);
        const float y = x < 1.0f ? x : 1.0f / x;  // at most 1
        ASSERT_SAME(dm::atanh(-y), -dm::atanh(y)) << dmtest::show(y);
    }
}

// Accuracy against the host's binary64 functions, to catch a wrong formula on some
// branch that the tables miss. sinh and cosh inherit the error of the exponential,
// whose rounding of k·ln2hi grows with |x| (to about 70 units near the overflow).
TEST(Hyperbolic, CloseToHostFunctions) {
    struct Check {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
        float lo, hi;
        double max_ulps;
    };
    const Check checks[] = {
        {"sinh", dm::sinh, [](double v) { return std::sinh(v); }, -1.0f, 1.0f, 2.5},
        {"sinh", dm::sinh, [](double v) { return std::sinh(v); }, -88.7f, 88.7f, 70.0},
        {"cosh", dm::cosh, [](double v) { return std::cosh(v); }, -5.0f, 5.0f, 1.5},
        {"cosh", dm::cosh, [](double v) { return std::cosh(v); }, -88.7f, 88.7f, 70.0},
        {"tanh", dm::tanh, [](double v) { return std::tanh(v); }, -23.0f, 23.0f, 2.5},
        {"asinh", dm::asinh, [](double v) { return std::asinh(v); }, -20.0f, 20.0f, 2.0},
        {"acosh", dm::acosh, [](double v) { return std::acosh(v); }, 1.0f, 20.0f, 4.5},
        {"atanh", dm::atanh, [](double v) { return std::atanh(v); }, -1.0f, 1.0f, 1.5},
    };
    dmtest::Patterns rnd(52);
    for (const Check& c : checks) {
        for (int i = 0; i < 100000; ++i) {
            const float x = c.lo + (c.hi - c.lo) * static_cast<float>(rnd.next() >> 8) * 0x1p-24f;
            const double r = c.ref(static_cast<double>(x));
            ASSERT_LT(dmtest::ulp_error(c.f(x), r), c.max_ulps) << c.name << "(" << dmtest::show(x) << "), reference " << r;
        }
    }
    // Every binade: tiny arguments, and the big-argument forms of asinh and acosh.
    for (int i = 0; i < 100000; ++i) {
        const float x = rnd.in_binades(1, 254);
        const double v = static_cast<double>(x);
        ASSERT_LT(dmtest::ulp_error(dm::tanh(x), std::tanh(v)), 2.5) << dmtest::show(x);
        ASSERT_LT(dmtest::ulp_error(dm::asinh(x), std::asinh(v)), 2.0) << dmtest::show(x);
        if (x > 1.0f) {
            ASSERT_LT(dmtest::ulp_error(dm::acosh(x), std::acosh(v)), 4.5) << dmtest::show(x);
        }
        if (x < 1.0f) {
            ASSERT_LT(dmtest::ulp_error(dm::atanh(x), std::atanh(v)), 1.5) << dmtest::show(x);
        }
        if (x < 88.7f) {
            ASSERT_LT(dmtest::ulp_error(dm::sinh(x), std::sinh(v)), 70.0) << dmtest::show(x);
        }
    }
}

}  // namespace
