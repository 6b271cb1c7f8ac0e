// SPDX-License-Identifier: MIT
// Power function.
#include <cmath>
#include <limits>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct PowCase {
    float x, y;
    std::uint32_t out;
};

TEST(Pow, Values) {
    const PowCase cases[] = {
        {2.0f, 10.0f, 0x44800000},     {2.0f, -3.0f, 0x3e000000},  {4.0f, 0.5f, 0x40000000},
        {2.0f, 127.0f, 0x7f000000},    {2.0f, 128.0f, 0x7f800000}, {2.0f, -149.0f, 0x00000001},
        {2.0f, -150.0f, 0x00000000},   {2.0f, 0.5f, 0x3fb504f3},   {10.0f, 3.0f, 0x447a0001},
        {3.0f, 3.0f, 0x41d80001},      // 27.000002: integral powers are not exact in general
        {100.0f, 19.0f, 0x7e9676a3},   {2.0f, 1e10f, 0x7f800000},  {2.0f, -1e10f, 0x00000000},
        {1.5f, 2.0f, 0x40100000},      // y = 2: x·x
        {3.0f, -1.0f, 0x3eaaaaab},     // y = -1: 1/x
        {-2.0f, 3.0f, 0xc1000000},     {-2.0f, 4.0f, 0x41800000},  {-2.0f, -3.0f, 0xbe000000},
        {-3.0f, 5.0f, 0xc3730001},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::pow(c.x, c.y), c.out) << c.x << " ^ " << c.y;
}

// Zero and infinite bases and exponents, signs included; several differ from C99.
TEST(Pow, SignedZerosAndInfinities) {
    const PowCase cases[] = {
        {nan, 0.0f, 0x3f800000},   {nan, -0.0f, 0x3f800000},  {inf, 0.0f, 0x3f800000},
        {-0.0f, 0.0f, 0x3f800000}, {1.0f, inf, 0x3f800000},   {1.0f, -inf, 0x3f800000},
        {0.0f, -1.0f, 0x7f800000}, {-0.0f, -1.0f, 0xff800000},
        {-0.0f, 3.0f, 0x80000000}, {-0.0f, 0.5f, 0x00000000}, {-0.0f, -0.5f, 0x7f800000},
        {-0.0f, inf, 0x00000000},  {-0.0f, -inf, 0x7f800000}, {0.0f, inf, 0x00000000},
        {0.0f, -0.5f, 0x7f800000}, {0.0f, -2.0f, 0x7f800000}, {-0.0f, -2.0f, 0x7f800000},
        {-0.0f, -3.0f, 0xff800000}, {0.0f, -inf, 0x7f800000}, {-0.0f, 2.5f, 0x00000000},
        {inf, -2.0f, 0x00000000},  {-inf, -2.0f, 0x00000000}, {-inf, -3.0f, 0x80000000},
        {inf, 0.5f, 0x7f800000},   {-inf, 3.0f, 0xff800000},  {-inf, 4.0f, 0x7f800000},
        {inf, inf, 0x7f800000},    {inf, -inf, 0x00000000},
    };
    for (const auto& c : cases) EXPECT_BITS(dm::pow(c.x, c.y), c.out) << c.x << " ^ " << c.y;
}

TEST(Pow, NaNResults) {
    const float cases[][2] = {
        {nan, 1.0f},  {nan, 3.0f},  {1.0f, nan}, {-2.0f, nan},
        {2.0f, inf},  {0.5f, inf},  {2.0f, -inf},    // an infinite exponent of a positive base other than 1
        {-2.0f, 0.5f}, {-2.0f, -2.5f}, {-inf, 0.5f}, // negative base, exponent not an integer
        {-1.0f, inf}, {-inf, inf},  {-0.5f, -inf},   // ... or infinite
    };
    for (const auto& c : cases) EXPECT_NAN(dm::pow(c[0], c[1])) << c[0] << " ^ " << c[1];
    EXPECT_BITS(dm::pow(f32(0x7fc01234), 3.0f), 0x7fc01234u);  // a NaN base comes back as it is
}

// A negative base with an integral exponent is the positive base's power, negated for
// odd exponents: bit for bit.
TEST(Pow, NegativeBaseWithIntegralExponentIsOddOrEven) {
    dmtest::Patterns rnd(32);
    for (int i = 0; i < 100000; ++i) {
        const float x = rnd.in_binades(100, 154);
        const int n = static_cast<int>(rnd.next() % 2001) - 1000;
        const float y = static_cast<float>(n);
        const float p = dm::pow(x, y);
        ASSERT_BITS(dm::pow(-x, y), bits(n % 2 != 0 ? -p : p)) << dmtest::show(x) << " ^ " << n;
    }
}

// For x >= 1 the result is within a few units times (1 + |y·ln x|): the rounding of
// y·ln x, magnified by the exponential. (Below 1, my_log's cancellation just below 1
// adds its own error.)
TEST(Pow, AccuracyAgainstHost) {
    dmtest::Patterns rnd(31);
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.in_binades(127, 253);
        const float y = f32(rnd.next());
        const double exact = std::pow(static_cast<double>(x), static_cast<double>(y));
        if (!(exact < 3.4e38 && exact > 1.2e-38)) continue;
        const double l = std::fabs(static_cast<double>(y) * std::log(static_cast<double>(x)));
        ASSERT_LT(dmtest::ulp_error(dm::pow(x, y), exact), 3.0 * (1.0 + l)) << x << " ^ " << y;
    }
}

}  // namespace
