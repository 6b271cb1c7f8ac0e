// SPDX-License-Identifier: MIT
// Square root.
#include <cmath>

#include "detmath/math.hpp"
#include "roots/sqrt.hpp"
#include "ieee/support.hpp"
#include "core/mathimpl.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::f32;

namespace {

TEST(Sqrt, EdgeCases) {
    const dmtest::Case cases[] = {
        {0x40800000, 0x40000000},  // 4 -> 2
        {0x42c80000, 0x41200000},  // 100 -> 10
        {0x3e800000, 0x3f000000},  // 0.25 -> 0.5
        {0x3f800000, 0x3f800000},  // 1 -> 1
        {0x40000000, 0x3fb504f3},  // 2, correctly rounded
        {0x3f000000, 0x3f3504f3},  // 0.5
        {0x40400000, 0x3fddb3d7},  // 3
        {0x40a00000, 0x400f1bbc},  // 5: one unit below the correctly rounded 0x400f1bbd
        {0x40c00000, 0x401cc470},  // 6
        {0x41a00000, 0x408f1bbc},  // 20
        {0x407fffff, 0x40000000},  // 3.9999998 -> 2, one unit above
        {0x7f7fffff, 0x5f800000},  // largest float -> 2^64
        {0x00000001, 0x1a3504f3},  // smallest subnormal, through the second normalisation
        {0x00800000, 0x20000000},  // smallest normal 2^-126 -> 2^-63
        {0x7f800000, 0x7f800000},  // +inf
        {0x00000000, 0x00000000},  // +0
        {0x80000000, 0x80000000},  // -0
    };
    for (const auto& c : cases) EXPECT_BITS(dm::my_sqrt(f32(c.in)), c.out) << dmtest::show(f32(c.in));
}

TEST(Sqrt, NegativeAndNaNGiveNaN) {
    for (std::uint32_t x : {0xbf800000u, 0x80000001u, 0xff7fffffu, 0xff800000u, 0x7fc00000u, 0xffc00000u})
        EXPECT_NAN(dm::my_sqrt(f32(x)));
}

// Whether r is within one unit of the root of x, decided exactly: the root lies in
// (r - 1.5u, r + 1.5u) for the unit u of r's binade iff the squares of those bounds
// (exact in binary64: 26-bit operands) enclose x.
bool within_one_unit(float x, float r) {
    const double u = static_cast<double>(dmtest::f32(dmtest::bits(r) + 1)) - static_cast<double>(r);
    const double lo = static_cast<double>(r) - 1.5 * u, hi = static_cast<double>(r) + 1.5 * u;
    const double dx = static_cast<double>(x);
    return lo * lo < dx && dx < hi * hi;
}

// Correctly rounded iff the root lies within half a unit of r (the same exact test).
bool correctly_rounded(float x, float r) {
    const double up = static_cast<double>(dmtest::f32(dmtest::bits(r) + 1)) - static_cast<double>(r);
    const double down = static_cast<double>(r) - static_cast<double>(dmtest::f32(dmtest::bits(r) - 1));
    const double lo = static_cast<double>(r) - 0.5 * down, hi = static_cast<double>(r) + 0.5 * up;
    const double dx = static_cast<double>(x);
    return lo * lo <= dx && dx <= hi * hi;
}

TEST(Sqrt, WithinOneUnitOverAllBinades) {
    dmtest::Patterns rnd(3);
    int exact = 0, n = 0;
    for (unsigned e = 0; e < 255; ++e) {
        for (int i = 0; i < 2000; ++i, ++n) {
            const float x = f32((e << 23) | (rnd.next() & 0x7fffff));
            if (x == 0.0f) continue;
            const float r = dm::my_sqrt(x);
            ASSERT_TRUE(within_one_unit(x, r)) << dmtest::show(x) << " -> " << dmtest::show(r);
            exact += correctly_rounded(x, r);
        }
    }
    // About three quarters of all arguments get the correctly rounded root.
    EXPECT_GT(exact, n * 7 / 10);
    EXPECT_LT(exact, n * 8 / 10);
}

// The root from the hardware against the bit-by-bit loop, for every X in [1, 4) that the
// normalisation can produce (23-bit fractions in [1, 2), doubled for odd exponents):
// every root the library returns comes from one of these. Under the sanitizers, where it
// would take minutes, a stride of the same set.
TEST(Sqrt, HardwareFormEqualsTheLoopForEveryNormalisedArgument) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    constexpr std::uint32_t stride = 61;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    constexpr std::uint32_t stride = 61;
#else
    constexpr std::uint32_t stride = 1;
#endif
#else
    constexpr std::uint32_t stride = 1;
#endif
    for (std::uint32_t m = 0; m < (1u << 23); m += stride) {
        const float one_two = f32(0x3f800000u | m);
        for (const float X : {one_two, one_two + one_two})
            ASSERT_BITS(detmath::detail::sqrt_normal(X), dmtest::bits(detmath::detail::sqrt_digits_loop(X)))
                << dmtest::show(X);
    }
}

// The loop scaled to any binade (the form used where the hardware root is not taken)
// against the hardware form, at the ends of the exponent range and of the significand.
TEST(Sqrt, ScaledLoopEqualsHardwareFormAcrossExponents) {
    dmtest::Patterns rnd(7);
    for (std::uint32_t e = 1; e < 255; ++e)
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t m = i == 0 ? 0u : i == 1 ? 0x7fffffu : i == 2 ? 3u : (rnd.next() & 0x7fffffu);
            const float x = f32((e << 23) | m);
            ASSERT_BITS(detmath::detail::sqrt_normal_by_loop(x), dmtest::bits(detmath::detail::sqrt_normal(x)))
                << dmtest::show(x);
        }
}

// The whole function against the statement it implements: for x = X·2^e with X in
// [1, 4) and e even, the root is the loop's digits of X times 2^(e/2). X and e come from
// frexp in binary64, where every step is exact, not from the function's own
// normalisation: every binade, the subnormals included.
float root_of_normalised(float x) {
    int k = 0;
    double X = 2.0 * std::frexp(static_cast<double>(x), &k);  // x = X·2^(k-1), X in [1, 2)
    int e = k - 1;
    if (e % 2 != 0) {
        X = 2.0 * X;  // [2, 4)
        e = e - 1;
    }
    const float digits = detmath::detail::sqrt_digits_loop(static_cast<float>(X));  // X is a float: at most 24 bits
    return static_cast<float>(std::ldexp(static_cast<double>(digits), e / 2));        // exact: the root is normal
}

TEST(Sqrt, IsTheDigitsOfTheNormalisedArgumentInEveryBinade) {
    dmtest::Patterns rnd(5);
    for (std::uint32_t e = 0; e < 255; ++e) {
        for (int i = 0; i < 1024; ++i) {
            const float x = f32((e << 23) | (i < 2 ? (i ? 0x7fffffu : 1u) : (rnd.next() & 0x7fffffu)));
            if (x == 0.0f) continue;
            ASSERT_BITS(dm::my_sqrt(x), dmtest::bits(root_of_normalised(x))) << dmtest::show(x);
        }
    }
}

}  // namespace
