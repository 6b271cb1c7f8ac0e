// SPDX-License-Identifier: MIT
// Cube root, and the Euclidean norm hypot with its complex forms cabs and z_abs.
#include <algorithm>
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

TEST(Cbrt, EdgeCases) {
    const dmtest::Case cases[] = {
        {0x00000000, 0x00000000},  // ±0 keep their sign
        {0x80000000, 0x80000000},
        {pinf, pinf},
        {ninf, ninf},
        {0x7fc12345, 0x7fc12345},  // NaNs come back unchanged
        {0xffc00001, 0xffc00001},
        {0x3f800000, 0x3f800001},  // cbrt(1) = 1.0000001: exact cubes are not all exact
        {0x41000000, 0x40000001},  // 8
        {0xc1000000, 0xc0000001},  // -8
        {0x42800000, 0x40800001},  // 64
        {0x3e000000, 0x3f000001},  // 0.125
        {0x42fa0000, 0x40a00000},  // 125 -> 5
        {0x447a0000, 0x41200000},  // 1000 -> 10
        {0x40000000, 0x3fa14518},  // 2
        {0x00000001, 0x26a14518},  // smallest subnormal, through the 2^54 scaling
        {0x00800000, 0x2a800001},  // smallest normal
        {0x7f7fffff, 0x54cb2ff7},  // largest float: no intermediate overflows
    };
    for (const auto& c : cases) EXPECT_BITS(dm::cbrt(f32(c.in)), c.out) << dmtest::show(f32(c.in));
}

// The cube root of x to double precision: Newton's iteration from the result, whose
// error is far below a unit of binary32 after two steps.
double true_cbrt(float x, float start) {
    const double dx = static_cast<double>(x);
    double c = static_cast<double>(start);
    for (int i = 0; i < 2; ++i) c = c - (c * c * c - dx) / (3.0 * c * c);
    return c;
}

// Within 3.75 units of the true root, odd bit for bit; and, as a fingerprint of the
// method, about 45 % of normal and 64 % of subnormal arguments more than one unit off.
TEST(Cbrt, WithinBoundAndOdd) {
    dmtest::Patterns rnd(21);
    auto run = [&](unsigned lo, unsigned hi, int n, double& beyond_one_fraction) {
        int beyond_one = 0;
        for (int i = 0; i < n; ++i) {
            float x = rnd.in_binades(lo, hi);
            if (x == 0.0f) x = f32(1);
            const float r = dm::cbrt(x);
            const double err = dmtest::ulp_error(r, true_cbrt(x, r));
            ASSERT_LE(err, 3.75) << dmtest::show(x) << " -> " << dmtest::show(r);
            ASSERT_BITS(dm::cbrt(-x), bits(r) ^ 0x80000000u) << dmtest::show(x);
            beyond_one += err > 1.0;
        }
        beyond_one_fraction = static_cast<double>(beyond_one) / n;
    };
    double normal = 0, subnormal = 0;
    run(1, 254, 600000, normal);
    run(0, 0, 200000, subnormal);
    EXPECT_GT(normal, 0.42);
    EXPECT_LT(normal, 0.48);
    EXPECT_GT(subnormal, 0.61);
    EXPECT_LT(subnormal, 0.67);
}

struct HypotCase {
    std::uint32_t x, y, out;
};

TEST(Hypot, EdgeCases) {
    const HypotCase cases[] = {
        {0x40400000, 0x40800000, 0x40a00000},  // (3, 4) = 5
        {0xc0400000, 0x40800000, 0x40a00000},  // (-3, 4)
        {0x40a00000, 0x41400000, 0x41500000},  // (5, 12) = 13
        {0x3f800000, 0x40000000, 0x400f1bbd},  // (1, 2) = 2.236068, ratio exactly 2
        {0x40400000, 0x3f800000, 0x404a62c2},  // (3, 1): ratio above 2
        {0x3f800000, 0x3f800000, 0x3fb504f3},  // (1, 1) = sqrt2: r = 0 gives r2p1hi
        {0x00000000, 0x00000000, 0x00000000},
        {0x80000000, 0x80000000, 0x00000000},  // +0
        {0x00000000, 0xc0a00000, 0x40a00000},  // (0, -5) = 5
        {0xc0a00000, 0x80000000, 0x40a00000},
        {0x7f167699, 0x7f167699, 0x7f54c986},  // (2e38, 2e38) = 2.828427e38, nothing overflows early
        {0x7149f2ca, 0x3f800000, 0x7149f2ca},  // (1e30, 1): r·r overflows, the correction vanishes
        {0x7f7fffff, 0x3f800000, 0x7f7fffff},
        {0x7f7fffff, 0x7f7fffff, pinf},        // only the result overflows
        {0x000116c2, 0x000116c2, 0x00018a39},  // (1e-40, 1e-40) = 1.4142e-40, subnormals keep precision
        {0x00000001, 0x00000001, 0x00000001},
        {0x00000003, 0x00000004, 0x00000005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dmtest::show(f32(c.x)) + ", " + dmtest::show(f32(c.y)));
        EXPECT_BITS(dm::hypot(f32(c.x), f32(c.y)), c.out);
        EXPECT_BITS(dm::hypot(f32(c.y), f32(c.x)), c.out);
    }
}

// An infinite operand gives +inf even beside a NaN; otherwise a NaN operand gives a
// NaN, also beside a zero.
TEST(Hypot, InfinitiesAndNaNs) {
    const float infs[] = {f32(pinf), f32(ninf)};
    const float others[] = {0.0f, -0.0f, 1.0f, f32(0x7f7fffff), f32(0x00000001), f32(pinf), f32(ninf),
                            f32(qnan), f32(0xffc00001)};
    for (float i : infs)
        for (float o : others) {
            EXPECT_BITS(dm::hypot(i, o), pinf) << dmtest::show(i) << ", " << dmtest::show(o);
            EXPECT_BITS(dm::hypot(o, i), pinf) << dmtest::show(o) << ", " << dmtest::show(i);
        }
    for (float n : {f32(qnan), f32(0xffc00001)})
        for (float o : {0.0f, -0.0f, -2.0f, f32(0x00000001), f32(0x7f7fffff), f32(qnan)}) {
            EXPECT_NAN(dm::hypot(n, o));
            EXPECT_NAN(dm::hypot(o, n));
        }
}

// Symmetric in its operands and their signs, bit for bit, and within 1.5 units of
// the exact norm (one unit for the method, the rest for the square root). The
// operands' exponents lie within 30 of each other, where both paths matter.
TEST(Hypot, SymmetricAndAccurate) {
    dmtest::Patterns rnd(22);
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.finite();
        const int ex = static_cast<int>((bits(x) >> 23) & 0xff);
        const int ey = std::clamp(ex - static_cast<int>(rnd.next() % 30), 0, 254);
        const float y = f32((rnd.next() & 0x807fffffu) | (static_cast<std::uint32_t>(ey) << 23));
        const float h = dm::hypot(x, y);
        ASSERT_BITS(dm::hypot(y, x), bits(h)) << dmtest::show(x) << ", " << dmtest::show(y);
        ASSERT_BITS(dm::hypot(-x, y), bits(h)) << dmtest::show(x) << ", " << dmtest::show(y);
        ASSERT_BITS(dm::hypot(x, -y), bits(h)) << dmtest::show(x) << ", " << dmtest::show(y);
        // x² + y² is exact in binary64 unless it underflows; only its root rounds.
        const double dx = static_cast<double>(x), dy = static_cast<double>(y);
        const double exact = std::sqrt(dx * dx + dy * dy);
        if (exact >= 0x1p-140 && exact < 0x1p128) {
            EXPECT_LE(dmtest::ulp_error(h, exact), 1.5) << dmtest::show(x) << ", " << dmtest::show(y);
        }
    }
}

TEST(Hypot, ComplexFormsTakeTheRecord) {
    dm::complex z{3.0f, -4.0f};
    EXPECT_BITS(dm::cabs(z), 0x40a00000u);
    EXPECT_BITS(dm::z_abs(&z), 0x40a00000u);
    z = {f32(qnan), f32(ninf)};
    EXPECT_BITS(dm::cabs(z), pinf);
    EXPECT_BITS(dm::z_abs(&z), pinf);
    z = {f32(qnan), 0.0f};
    EXPECT_NAN(dm::cabs(z));
    EXPECT_NAN(dm::z_abs(&z));
}

}  // namespace
