// SPDX-License-Identifier: MIT
// The correctly rounded family: special values by C99 Annex F, the thresholds of overflow,
// underflow and gradual underflow, and the exactly representable results. That every
// other result is correctly rounded is proved by cr_check (sampled in the suite,
// exhaustive in docs/accuracy.md); the expected bits below are MPFR's.
#include <cmath>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

struct Case {
    std::uint32_t in;
    std::uint32_t out;  // qnan: any NaN
};

struct Table {
    const char* name;
    float (*fn)(float) noexcept;
    std::vector<Case> cases;
};

void check(const Table& t) {
    for (const Case& c : t.cases) {
        const float got = t.fn(f32(c.in));
        if (c.out == qnan)
            EXPECT_NAN(got) << t.name << "(" << dmtest::show(f32(c.in)) << ")";
        else
            EXPECT_BITS(got, c.out) << t.name << "(" << dmtest::show(f32(c.in)) << ")";
    }
}

// Each function's NaN, ±0 and ±inf, and every edge of its range: the last finite
// result and the first overflow, the normal/subnormal seam, the last non-zero result.
TEST(Cr, SpecialValuesAndThresholds) {
    const Table tables[] = {
        {"exp", cr::exp, {{0x00000000, 0x3f800000}, {0x80000000, 0x3f800000}, {pinf, pinf}, {ninf, 0},
                          {qnan, qnan}, {0xffc00000, qnan}, {0x00000001, 0x3f800000}, {0xb3000000, 0x3f800000},
                          {0x42b17217, 0x7f7fff84}, {0x42b17218, pinf}, {0x7f7fffff, pinf},
                          {0xc2aeac4f, 0x00800026}, {0xc2aeac50, 0x007fffe6}, {0xc2cff1b4, 0x00000001},
                          {0xc2cff1b5, 0}, {0xff7fffff, 0}}},
        {"exp2", cr::exp2, {{0x80000000, 0x3f800000}, {pinf, pinf}, {ninf, 0}, {qnan, qnan},
                            {0x3f000000, 0x3fb504f3}, {0x42ffffff, 0x7f7fffa7}, {0x43000000, pinf},
                            {0xc3158000, 0x00000001}, {0xc3160000, 0}, {0xc3160001, 0}}},
        {"exp10", cr::exp10, {{0x00000000, 0x3f800000}, {pinf, pinf}, {ninf, 0}, {qnan, qnan},
                              {0x421a209a, 0x7f7fffb3}, {0x421a209b, pinf}, {0xc2349e35, 0x00000001},
                              {0xc2349e36, 0}}},
        {"expm1", cr::expm1, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, pinf}, {ninf, 0xbf800000},
                              {qnan, qnan}, {0x00000001, 0x00000001}, {0x80000001, 0x80000001},
                              {0xb3000000, 0xb3000000}, {0x42b17217, 0x7f7fff84}, {0x42b17218, pinf},
                              {0xc18aa122, 0xbf7fffff}, {0xc18aa123, 0xbf800000}}},
        {"log", cr::log, {{0x00000000, ninf}, {0x80000000, ninf}, {0x3f800000, 0x00000000}, {pinf, pinf},
                          {ninf, qnan}, {0xbf800000, qnan}, {0x80000001, qnan}, {qnan, qnan},
                          {0x00000001, 0xc2ce8ed0}, {0x7f7fffff, 0x42b17218}, {0x3f7fffff, 0xb3800000},
                          {0x3f800001, 0x33ffffff}, {0x3f7f8000, 0xbb00200b}, {0x3f808000, 0x3b7f8055}}},
        {"log2", cr::log2, {{0x00000000, ninf}, {0x80000000, ninf}, {pinf, pinf}, {0xbf800000, qnan}, {qnan, qnan},
                            {0x3f7fffff, 0xb3b8aa3c}, {0x3f800001, 0x3438aa3a}, {0x41200000, 0x40549a78}}},
        {"log10", cr::log10, {{0x00000000, ninf}, {0x3f800000, 0x00000000}, {pinf, pinf}, {0xbf800000, qnan},
                              {qnan, qnan}, {0x00000001, 0xc23369f4}, {0x7f7fffff, 0x421a209b},
                              {0x3f7fffff, 0xb2de5bd9}}},
        {"log1p", cr::log1p, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {0xbf800000, ninf},
                              {0xbf800001, qnan}, {ninf, qnan}, {pinf, pinf}, {qnan, qnan}, {0xffc00000, qnan},
                              {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0xbf7fffff, 0xc1851592},
                              {0x7f7fffff, 0x42b17218}, {0xb3800000, 0xb3800000}, {0x3f7fffff, 0x3f317217}}},
        // sin and cos: the zeros' signs, arguments next to π/2 and π (binary32 π exceeds π,
        // so sin(π) < 0), and large arguments reduced exactly.
        {"sin", cr::sin, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, qnan}, {ninf, qnan},
                          {qnan, qnan}, {0x00000001, 0x00000001}, {0x39800000, 0x39800000},
                          {0x40490fdb, 0xb3bbbd2e}, {0xc0490fdb, 0x33bbbd2e}, {0x5922aa80, 0xbf587522},
                          {0x7f7fffff, 0xbf0599b3}}},
        {"cos", cr::cos, {{0x00000000, 0x3f800000}, {0x80000000, 0x3f800000}, {pinf, qnan}, {qnan, qnan},
                          {0x00000001, 0x3f800000}, {0x3fc90fdb, 0xb33bbd2e}, {0x4b000000, 0xbf66d965},
                          {0x7f7fffff, 0x3f5a5f96}, {0xff7fffff, 0x3f5a5f96}}},
        {"tan", cr::tan, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, qnan}, {qnan, qnan},
                          {0x00000001, 0x00000001}, {0x3fc90fdb, 0xcbae8a4a}, {0x3f800000, 0x3fc75923},
                          {0x7f7fffff, 0xbf1c9eca}}},
        // sinpi(n) = ±0 with the sign of n, cospi(n + 1/2) = +0, the integers from 2^23 on.
        {"sinpi", cr::sinpi, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, qnan}, {qnan, qnan},
                              {0x40000000, 0x00000000}, {0xc0000000, 0x80000000}, {0x3f000000, 0x3f800000},
                              {0x4b000001, 0x00000000}, {0xcb000001, 0x80000000}, {0x7f7fffff, 0x00000000},
                              {0x00000001, 0x00000003}, {0x3e800000, 0x3f3504f3}}},
        {"cospi", cr::cospi, {{0x00000000, 0x3f800000}, {pinf, qnan}, {qnan, qnan}, {0x3f000000, 0x00000000},
                              {0xbf000000, 0x00000000}, {0x3fc00000, 0x00000000}, {0x3f800000, 0xbf800000},
                              {0x4b000001, 0xbf800000}, {0xcb000001, 0xbf800000}, {0x4b800000, 0x3f800000}}},
        {"atan", cr::atan, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, 0x3fc90fdb},
                            {ninf, 0xbfc90fdb}, {qnan, qnan}, {0x00000001, 0x00000001}, {0x39800000, 0x39800000},
                            {0x3f800000, 0x3f490fdb}, {0xbf800000, 0xbf490fdb}, {0x4c800000, 0x3fc90fdb},
                            {0x7f7fffff, 0x3fc90fdb}}},
        {"asin", cr::asin, {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {0x3f800000, 0x3fc90fdb},
                            {0xbf800000, 0xbfc90fdb}, {0x3f800001, qnan}, {pinf, qnan}, {qnan, qnan},
                            {0x00000001, 0x00000001}, {0x3f000000, 0x3f060a92}, {0x3f7fffff, 0x3fc9048a}}},
        {"acos", cr::acos, {{0x00000000, 0x3fc90fdb}, {0x80000000, 0x3fc90fdb}, {0x3f800000, 0x00000000},
                            {0xbf800000, 0x40490fdb}, {0xbf800001, qnan}, {ninf, qnan}, {qnan, qnan},
                            {0x00000001, 0x3fc90fdb}, {0x3f000000, 0x3f860a92}, {0x3f7fffff, 0x39b504f3},
                            {0xbf7fffff, 0x40490a32}}},
    };
    for (const Table& t : tables) check(t);
}

// Exact results must come out exact: every power of two through exp2 and back through
// log2 (subnormals included), and the powers of ten that binary32 holds.
TEST(Cr, ExactPowersStayExact) {
    for (int n = -149; n <= 127; ++n) {
        const float p = std::ldexp(1.0f, n);
        EXPECT_EQ(cr::exp2(static_cast<float>(n)), p) << n;
        EXPECT_EQ(cr::log2(p), static_cast<float>(n)) << n;
    }
    float p = 1.0f;
    for (int n = 0; n <= 10; ++n, p *= 10.0f) {
        EXPECT_EQ(cr::exp10(static_cast<float>(n)), p) << n;
        EXPECT_EQ(cr::log10(p), static_cast<float>(n)) << n;
    }
}

// sin, tan, sinpi, atan, asin are odd and cos, cospi even, bit for bit, on both reductions of sin,
// cos and tan (below and from 2^10).
TEST(Cr, CircularSymmetries) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7f7fffff);
        EXPECT_BITS(cr::sin(-x), dmtest::bits(cr::sin(x)) ^ 0x80000000u) << dmtest::show(x);
        EXPECT_BITS(cr::cos(-x), dmtest::bits(cr::cos(x))) << dmtest::show(x);
        EXPECT_BITS(cr::tan(-x), dmtest::bits(cr::tan(x)) ^ 0x80000000u) << dmtest::show(x);
        EXPECT_BITS(cr::sinpi(-x), dmtest::bits(cr::sinpi(x)) ^ 0x80000000u) << dmtest::show(x);
        EXPECT_BITS(cr::cospi(-x), dmtest::bits(cr::cospi(x))) << dmtest::show(x);
        EXPECT_BITS(cr::atan(-x), dmtest::bits(cr::atan(x)) ^ 0x80000000u) << dmtest::show(x);
        const float u = f32(g() % 0x3f800000);  // [0, 1)
        EXPECT_BITS(cr::asin(-u), dmtest::bits(cr::asin(u)) ^ 0x80000000u) << dmtest::show(u);
    }
}

// atan2: Annex F's zeros and infinities in every quadrant, the ratios that are exactly
// ±1, results at ±π and ±π/2 from extreme ratios, and results below the normal range,
// where an exact midpoint of n/d (3·2^-149 / 2 = 1.5·2^-149) must go down (the angle is
// just below it) and not to even.
TEST(Cr, Atan2SpecialValuesQuadrantsAndTinyResults) {
    constexpr std::uint32_t pi = 0x40490fdb, pi_2 = 0x3fc90fdb, pi_4 = 0x3f490fdb, pi_3_4 = 0x4016cbe4;
    constexpr std::uint32_t neg = 0x80000000;
    struct Case2 {
        std::uint32_t y, x, out;  // qnan: any NaN
    };
    const Case2 cases[] = {
        {0x00000000, 0x00000000, 0x00000000}, {neg, 0x00000000, neg},  // ±0, +0
        {0x00000000, neg, pi}, {neg, neg, neg | pi},                    // ±0, -0
        {0x00000000, 0xbf800000, pi}, {neg, 0xbf800000, neg | pi}, {neg, 0x3f800000, neg},
        {0x3f800000, 0x00000000, pi_2}, {0xbf800000, neg, neg | pi_2},
        {pinf, pinf, pi_4}, {pinf, ninf, pi_3_4}, {ninf, pinf, neg | pi_4}, {ninf, ninf, neg | pi_3_4},
        {pinf, 0x40a00000, pi_2}, {ninf, 0xc0a00000, neg | pi_2}, {pinf, 0x00000000, pi_2},
        {0x3f800000, pinf, 0x00000000}, {0xbf800000, pinf, neg}, {0x3f800000, ninf, pi}, {0xbf800000, ninf, neg | pi},
        {qnan, 0x3f800000, qnan}, {0x3f800000, qnan, qnan}, {qnan, pinf, qnan}, {ninf, qnan, qnan}, {qnan, 0, qnan},
        {0x3f800000, 0x3f800000, pi_4}, {0x3f800000, 0xbf800000, pi_3_4}, {0xff7fffff, 0xff7fffff, neg | pi_3_4},
        {0x00000001, 0x00000001, pi_4},
        {0x00000001, 0xbf800000, pi}, {0x3f800000, 0x00000001, pi_2}, {0x3f800000, 0x80000001, pi_2},
        {0x7f7fffff, 0x00000001, pi_2}, {0x80000001, 0x7f7fffff, neg},
        {0x00000003, 0x40000000, 0x00000001}, {0x80000007, 0x40000000, 0x80000003},  // exact midpoints: down
        {0x00000005, 0x40000000, 0x00000002}, {0x00000001, 0x3f000000, 0x00000002},  // exact
        {0x00800000, 0x3f800000, 0x00800000}, {0x00ffffff, 0x40000000, 0x007fffff},  // the seam: a midpoint, down
    };
    for (const Case2& c : cases) {
        const float got = cr::atan2(f32(c.y), f32(c.x));
        if (c.out == qnan)
            EXPECT_NAN(got) << dmtest::show(f32(c.y)) << ", " << dmtest::show(f32(c.x));
        else
            EXPECT_BITS(got, c.out) << dmtest::show(f32(c.y)) << ", " << dmtest::show(f32(c.x));
    }
}

// Pairs whose angle lies so close to a binary32 midpoint that the binary64 evaluation
// rounds to the wrong side: one for each way the angle is formed (atan(n/d), π/2 minus
// it, π minus it, π/2 plus it), from the constructed pairs of tools/verify/cr_check_atan2.cpp.
TEST(Cr, Atan2NextToMidpoints) {
    const std::uint32_t cases[][3] = {
        {0x48e3c7c0, 0x4b7def0b, 0x3ce592d7},
        {0x4b39908d, 0x4ade9948, 0x3f83e881},
        {0x49e474a8, 0xcb7671d8, 0x4041adc7},
        {0x4b621f1e, 0xcb3a7abd, 0x4010aa8f},
    };
    for (const auto& c : cases) {
        EXPECT_BITS(cr::atan2(f32(c[0]), f32(c[1])), c[2]) << dmtest::show(f32(c[0])) << ", " << dmtest::show(f32(c[1]));
        EXPECT_BITS(cr::atan2(-f32(c[0]), f32(c[1])), c[2] ^ 0x80000000u);
    }
}

// atan2 is odd in y and depends on the ratio alone: scaling both arguments by a power of
// two that keeps them normal leaves the bits as they are (the reduction is exact), and
// atan2(y, 1) is atan y.
TEST(Cr, Atan2SymmetriesAndScaling) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float y = f32(static_cast<std::uint32_t>((g() & 0x807fffff) | (60 + g() % 128) << 23));
        const float x = f32(static_cast<std::uint32_t>((g() & 0x807fffff) | (60 + g() % 128) << 23));
        const float r = cr::atan2(y, x);
        EXPECT_BITS(cr::atan2(-y, x), dmtest::bits(r) ^ 0x80000000u) << dmtest::show(y) << ", " << dmtest::show(x);
        const int k = static_cast<int>(g() % 101) - 50;
        EXPECT_BITS(cr::atan2(std::ldexp(y, k), std::ldexp(x, k)), dmtest::bits(r)) << dmtest::show(y) << ", " << dmtest::show(x) << ", " << k;
        EXPECT_BITS(cr::atan2(y, 1.0f), dmtest::bits(cr::atan(y))) << dmtest::show(y);
    }
}

}  // namespace
