// SPDX-License-Identifier: MIT
// The correctly rounded pown, rootn, compoundn and powr: the special values of C23 Annex F
// (powr's own, where it differs from pow), the exact results and midpoints decided
// exactly, |n| up to INT_MIN and INT_MAX, and the symmetries bit for bit. That the other
// results are correctly rounded is proved by cr_check_pown against MPFR (sampled in the
// suite, in full in docs/accuracy.md); expected bits below are MPFR's or exact.
#include <climits>
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000, nzero = 0x80000000, one = 0x3f800000;

struct Case {
    float (*f)(float, int) noexcept;
    const char* name;
    std::uint32_t x;
    int n;
    std::uint32_t out;
};

void check(const Case& c) {
    EXPECT_BITS(c.f(f32(c.x), c.n), c.out) << c.name << "(" << dmtest::show(f32(c.x)) << ", " << c.n << ")";
}

// Zeros and infinities to odd and even n of both signs; n = 0 gives 1 even for a NaN x;
// an odd n beyond 2^24 keeps the sign of a negative x (a binary32 y there is even).
TEST(CrPown, SpecialValuesAndSigns) {
    const Case cases[] = {
        {cr::pown, "pown", qnan, 0, one},          {cr::pown, "pown", ninf, 0, one},
        {cr::pown, "pown", nzero, -3, ninf},       {cr::pown, "pown", nzero, -2, pinf},
        {cr::pown, "pown", nzero, 3, nzero},       {cr::pown, "pown", nzero, 2, 0},
        {cr::pown, "pown", 0, INT_MIN, pinf},      {cr::pown, "pown", nzero, INT_MAX, nzero},
        {cr::pown, "pown", ninf, 3, ninf},         {cr::pown, "pown", ninf, -3, nzero},
        {cr::pown, "pown", ninf, 2, pinf},         {cr::pown, "pown", ninf, -2, 0},
        {cr::pown, "pown", 0xbf800000, INT_MAX, 0xbf800000}, {cr::pown, "pown", 0xbf800000, INT_MIN, one},
        {cr::pown, "pown", 0xc0000000, 16777217, ninf},      {cr::pown, "pown", 0xc0000000, -16777217, nzero},
        {cr::pown, "pown", 0x3f800001, 16777217, 0x40ec7326}, {cr::pown, "pown", 0xbf800001, 16777217, 0xc0ec7326},
        {cr::pown, "pown", 0x3f7fffff, -16777217, 0x402df855},
        {cr::pown, "pown", 0x40000000, 127, 0x7f000000}, {cr::pown, "pown", 0x40000000, 128, pinf},
        {cr::pown, "pown", 0x40000000, -149, 0x00000001}, {cr::pown, "pown", 0xc0000000, -149, 0x80000001},
        {cr::pown, "pown", 0x40000000, -150, 0},         // 2^-150, the midpoint, to even
        {cr::pown, "pown", 0x40400000, -1, 0x3eaaaaab},  {cr::pown, "pown", 0x41200000, -2, 0x3c23d70a},
        {cr::pown, "pown", 0x00000001, 1, 0x00000001},   {cr::pown, "pown", 0x00000001, -5, pinf},
    };
    for (const Case& c : cases) check(c);
    EXPECT_NAN(cr::pown(f32(qnan), 1));
    EXPECT_NAN(cr::pown(f32(qnan), INT_MIN));
}

// Exact results and midpoints: 3^15 exact, 3^16 = 43046721 rounded (26 bits),
// 4097^2 = 2^24 + 8193 a midpoint to even, 4097^3 just above a midpoint, 1.5^-7, and
// powers at and below the least subnormal.
TEST(CrPown, ExactCasesAndMidpoints) {
    EXPECT_BITS(cr::pown(3.0f, 15), dmtest::bits(14348907.0f));
    EXPECT_BITS(cr::pown(3.0f, 16), dmtest::bits(43046721.0f));          // rounded by the compiler
    EXPECT_BITS(cr::pown(4097.0f, 2), dmtest::bits(16785408.0f));        // the midpoint 16785409 to even
    EXPECT_BITS(cr::pown(-4097.0f, 3), dmtest::bits(-68769820673.0f));  // one above a midpoint: up
    EXPECT_BITS(cr::pown(1.5f, -7), 0x3d6fbab4);
    EXPECT_BITS(cr::pown(0x1p-50f, 3), 0x00000000);  // 2^-150: to even
    EXPECT_BITS(cr::pown(3.0f * 0x1p-48f, 3), 0x00000360);  // 27·2^-144, a subnormal exactly
}

// pown is pow at every binary32 integer n, and odd in x for odd n, even for even n:
// x of any bits with |n| up to 300 and beyond 2^24, and x in [2^-14, 2^15) with
// |n| <= 64, where pown first tries binary powering in binary64.
TEST(CrPown, AgreesWithPowAndSymmetric) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffff), near1(0x38800000, 0x46ffffff);
    std::uniform_int_distribution<int> ns(-300, 300), small(-64, 64);
    for (int i = 0; i < 30000; ++i) {
        const float x = f32(i % 3 == 2 ? near1(rng) : bits(rng));
        const int n = i % 3 == 0 ? ns(rng) * 55923 : i % 3 == 1 ? ns(rng) : small(rng);
        const float p = cr::pown(x, n);
        if (n >= -(1 << 24) && n <= (1 << 24)) {
            ASSERT_BITS(p, dmtest::bits(cr::pow(x, static_cast<float>(n)))) << dmtest::show(x) << ", " << n;
        }
        ASSERT_BITS(cr::pown(-x, n), dmtest::bits(n & 1 ? -p : p)) << dmtest::show(x) << ", " << n;
    }
}

// rootn: n = 0 and even roots of negative numbers are the library's NaN; zeros and
// infinities signed for odd n; the negative root for odd n; n = ±1, 2, 3 as 1/x, the
// square root, cbrt; |n| up to INT_MIN.
TEST(CrRootn, SpecialValuesAndSigns) {
    const Case cases[] = {
        {cr::rootn, "rootn", 0x41000000, 0, qnan},   {cr::rootn, "rootn", 0, 0, qnan},
        {cr::rootn, "rootn", 0xc1800000, 4, qnan},   {cr::rootn, "rootn", ninf, 2, qnan},
        {cr::rootn, "rootn", 0xbf800000, INT_MIN, qnan},
        {cr::rootn, "rootn", nzero, 2, 0},           {cr::rootn, "rootn", nzero, 3, nzero},
        {cr::rootn, "rootn", nzero, -3, ninf},       {cr::rootn, "rootn", nzero, -2, pinf},
        {cr::rootn, "rootn", 0, INT_MIN, pinf},      {cr::rootn, "rootn", nzero, INT_MAX, nzero},
        {cr::rootn, "rootn", pinf, 2, pinf},         {cr::rootn, "rootn", pinf, -2, 0},
        {cr::rootn, "rootn", ninf, 3, ninf},         {cr::rootn, "rootn", ninf, -3, nzero},
        {cr::rootn, "rootn", 0xc1000000, 3, 0xc0000000}, {cr::rootn, "rootn", 0x41800000, 4, 0x40000000},
        {cr::rootn, "rootn", 0x40400000, -1, 0x3eaaaaab}, {cr::rootn, "rootn", 0x41200000, -2, 0x3ea1e89b},
        {cr::rootn, "rootn", 0x00000001, 1, 0x00000001}, {cr::rootn, "rootn", 0x00000001, -5, 0x4e5edc67},
        {cr::rootn, "rootn", 0x01800000, 4, 0x30000000}, // 2^-124 to the 1/4: 2^-31
        {cr::rootn, "rootn", 0x3fc00000, -7, 0x3f7197c5}, {cr::rootn, "rootn", 0x40000000, INT_MIN, one},
        {cr::rootn, "rootn", 0x7f7fffff, INT_MAX, one},   {cr::rootn, "rootn", 0xbf800001, 16777217, 0xbf800000},
    };
    for (const Case& c : cases) check(c);
    EXPECT_NAN(cr::rootn(f32(qnan), 0));
    EXPECT_NAN(cr::rootn(f32(qnan), 3));
}

// Odd roots are odd in x bit for bit; powers of exact roots come back exactly.
TEST(CrRootn, SymmetricAndExactRoots) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffff);
    std::uniform_int_distribution<int> ns(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const float x = f32(bits(rng));
        const int n = 2 * ns(rng) + 1;
        ASSERT_BITS(cr::rootn(-x, n), dmtest::bits(-cr::rootn(x, n))) << dmtest::show(x) << ", " << n;
    }
    // q^n exactly a binary32 value: its n-th root is q.
    for (int n = 2; n <= 15; ++n)
        for (double q : {3.0, 5.0, 7.0, 0.75, 0x1p-9 * 3}) {
            double x = 1.0;
            for (int i = 0; i < n; ++i) x *= q;
            if (static_cast<double>(static_cast<float>(x)) != x || x < 0x1p-126) continue;
            EXPECT_BITS(cr::rootn(static_cast<float>(x), n), dmtest::bits(static_cast<float>(q))) << x << ", " << n;
            EXPECT_BITS(cr::rootn(static_cast<float>(x), -n), dmtest::bits(cr::pown(static_cast<float>(q), -1)))
                << x << ", " << -n;
        }
}

// compoundn: x < -1 (-inf included) is the library's NaN even for n = 0; n = 0 gives 1
// for every other x, NaN included; x = -1 gives +inf for n < 0 and +0 for n > 0; +inf
// for n > 0 and +0 for n < 0 at +inf; n = 1 is 1 + x rounded once.
TEST(CrCompoundn, SpecialValues) {
    const Case cases[] = {
        {cr::compoundn, "compoundn", qnan, 0, one},         {cr::compoundn, "compoundn", 0xc0000000, 0, qnan},
        {cr::compoundn, "compoundn", ninf, 0, qnan},        {cr::compoundn, "compoundn", 0xbf800001, 3, qnan},
        {cr::compoundn, "compoundn", 0xbf800000, 0, one},   {cr::compoundn, "compoundn", 0xbf800000, -1, pinf},
        {cr::compoundn, "compoundn", 0xbf800000, INT_MIN, pinf}, {cr::compoundn, "compoundn", 0xbf800000, 2, 0},
        {cr::compoundn, "compoundn", pinf, 2, pinf},        {cr::compoundn, "compoundn", pinf, -2, 0},
        {cr::compoundn, "compoundn", pinf, 0, one},         {cr::compoundn, "compoundn", nzero, 5, one},
        {cr::compoundn, "compoundn", 0, INT_MIN, one},      {cr::compoundn, "compoundn", 0x3f800000, 10, 0x44800000},
        {cr::compoundn, "compoundn", 0x33000000, 1, one},   // 1 + 2^-25 to 1
        {cr::compoundn, "compoundn", 0xb3000000, 1, one},   // 1 - 2^-25, the midpoint, to the even 1
        {cr::compoundn, "compoundn", 0x33800000, 1, one},   // 1 + 2^-24, the midpoint, to the even 1
        {cr::compoundn, "compoundn", 0x30000000, 1, one},   // 1 + 2^-31
        {cr::compoundn, "compoundn", 0x30800000, INT_MAX, 0x40ec7326},
        {cr::compoundn, "compoundn", 0x30800000, INT_MIN, 0x3e0a9555},
        {cr::compoundn, "compoundn", 0x40400000, -1, 0x3e800000},
        {cr::compoundn, "compoundn", 0x41200000, -2, 0x3c0767ab},
        {cr::compoundn, "compoundn", 0x3fc00000, -7, 0x3ad6bf95},
        {cr::compoundn, "compoundn", 0x7f7fffff, INT_MAX, pinf},
    };
    for (const Case& c : cases) check(c);
    EXPECT_NAN(cr::compoundn(f32(qnan), 1));
}

// (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 and 4097^2 are midpoints, to even; powers of 1.5
// and of 1/4 exact.
TEST(CrCompoundn, ExactCasesAndMidpoints) {
    EXPECT_BITS(cr::compoundn(0x1p-12f, 2), 0x3f801000);
    EXPECT_BITS(cr::compoundn(0.5f, 2), dmtest::bits(2.25f));
    EXPECT_BITS(cr::compoundn(0.5f, 8), dmtest::bits(25.62890625f));
    EXPECT_BITS(cr::compoundn(-0.75f, -3), dmtest::bits(64.0f));
    EXPECT_BITS(cr::compoundn(4096.0f, 2), dmtest::bits(16785408.0f));  // 4097^2, a midpoint, to even
}

// powr: NaN for x < 0, 0^0, inf^0, 1^±inf and any NaN argument (powr(1, NaN) and
// powr(NaN, 0) included, where pow gives 1); the other special values non-negative;
// elsewhere the same bits as pow.
TEST(CrPowr, SpecialValuesAndAgreementWithPow) {
    struct Pair {
        std::uint32_t x, y, out;
    };
    const Pair cases[] = {
        {0xbf800000, 0x40000000, qnan}, {ninf, 0x40000000, qnan},   {0xc0000000, 0, qnan},
        {0, 0, qnan},                   {nzero, nzero, qnan},       {pinf, 0, qnan},
        {pinf, nzero, qnan},            {one, pinf, qnan},          {one, ninf, qnan},
        {0x40000000, 0, one},           {0x00000001, nzero, one},   {one, 0x7f7fffff, one},
        {nzero, 0xbf800000, pinf},      {nzero, 0x3f800000, 0},     {0, ninf, pinf},
        {nzero, 0x40400000, 0},         {0, pinf, 0},
        {pinf, 0xbf800000, 0},          {pinf, 0x00000001, pinf},   {0x40000000, pinf, pinf},
        {0x3f000000, pinf, 0},          {0x40000000, ninf, 0},      {0x3f000000, ninf, pinf},
        {0x40000000, 0x42fe0000, 0x7f000000}, {0x40000000, 0xc3150000, 0x00000001},
    };
    for (const Pair& c : cases)
        EXPECT_BITS(cr::powr(f32(c.x), f32(c.y)), c.out) << dmtest::show(f32(c.x)) << ", " << dmtest::show(f32(c.y));
    EXPECT_NAN(cr::powr(1.0f, f32(qnan)));
    EXPECT_NAN(cr::powr(f32(qnan), 0.0f));
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::uint32_t> bits(1, 0x7f7fffff);
    for (int i = 0; i < 20000; ++i) {
        const float x = f32(bits(rng)), y = f32(bits(rng) ^ (i & 1 ? 0x80000000 : 0));
        ASSERT_BITS(cr::powr(x, y), dmtest::bits(cr::pow(x, y))) << dmtest::show(x) << ", " << dmtest::show(y);
    }
}

}  // namespace
