// SPDX-License-Identifier: MIT
// The correctly rounded 2^x - 1, 10^x - 1, log2(1 + x), log10(1 + x): special values,
// the relative accuracy near 0 down to the subnormals, and the hard cases (arguments
// whose binary64 result lies on the wrong side of a midpoint, listed in the sources). That
// every result is correctly rounded is proved by cr_check --exhaustive against MPFR
// (docs/accuracy.md); expected bits below are MPFR's or exact.
#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, nzero = 0x80000000, minus1 = 0xbf800000;

struct Case {
    float (*f)(float) noexcept;
    const char* name;
    std::uint32_t x, out;
};

void check(const Case& c) { EXPECT_BITS(c.f(f32(c.x)), c.out) << c.name << "(" << dmtest::show(f32(c.x)) << ")"; }

// ±0 stays ±0; the infinities; -1 from 2^x <= 2^-25 on (the midpoint -(1 - 2^-25) to the
// even -1); overflow at 2^128 and 10^38.6; exact integer results; the logarithms' pole
// at -1 and their exact powers.
TEST(CrM1P1, SpecialValues) {
    const Case cases[] = {
        {cr::exp2m1, "exp2m1", 0, 0},                    {cr::exp2m1, "exp2m1", nzero, nzero},
        {cr::exp2m1, "exp2m1", pinf, pinf},              {cr::exp2m1, "exp2m1", ninf, minus1},
        {cr::exp2m1, "exp2m1", 0xc1c80000, minus1},      {cr::exp2m1, "exp2m1", 0xc1c00000, 0xbf7fffff},
        {cr::exp2m1, "exp2m1", 0x43000000, pinf},        {cr::exp2m1, "exp2m1", 0x42fe0000, 0x7f000000},
        {cr::exp2m1, "exp2m1", 0x41200000, 0x447fc000},  {cr::exp2m1, "exp2m1", 0xbf800000, 0xbf000000},
        {cr::exp10m1, "exp10m1", 0, 0},                  {cr::exp10m1, "exp10m1", nzero, nzero},
        {cr::exp10m1, "exp10m1", pinf, pinf},            {cr::exp10m1, "exp10m1", ninf, minus1},
        {cr::exp10m1, "exp10m1", 0xc1000000, minus1},    {cr::exp10m1, "exp10m1", 0x421c0000, pinf},
        {cr::exp10m1, "exp10m1", 0x3f800000, 0x41100000}, {cr::exp10m1, "exp10m1", 0x40000000, 0x42c60000},
        {cr::log2p1, "log2p1", 0, 0},                    {cr::log2p1, "log2p1", nzero, nzero},
        {cr::log2p1, "log2p1", minus1, ninf},            {cr::log2p1, "log2p1", pinf, pinf},
        {cr::log2p1, "log2p1", 0x40400000, 0x40000000},  {cr::log2p1, "log2p1", 0xbf000000, minus1},
        {cr::log2p1, "log2p1", 0x42fe0000, 0x40e00000},  {cr::log2p1, "log2p1", 0xbf7fffff, 0xc1c00000},
        {cr::log10p1, "log10p1", 0, 0},                  {cr::log10p1, "log10p1", nzero, nzero},
        {cr::log10p1, "log10p1", minus1, ninf},          {cr::log10p1, "log10p1", pinf, pinf},
        {cr::log10p1, "log10p1", 0x41100000, 0x3f800000}, {cr::log10p1, "log10p1", 0x42c60000, 0x40000000},
    };
    for (const Case& c : cases) check(c);
    // Below -1 (-inf included) the library's NaN; a NaN argument stays NaN.
    for (auto f : {cr::log2p1, cr::log10p1}) {
        EXPECT_BITS(f(-1.0000001f), 0x7fc00000);
        EXPECT_BITS(f(f32(ninf)), 0x7fc00000);
        EXPECT_NAN(f(f32(0x7fc00000)));
    }
    EXPECT_NAN(cr::exp2m1(f32(0xffc00000)));
    EXPECT_NAN(cr::exp10m1(f32(0x7fc00000)));
}

// Near 0 each is its argument times ln2, ln10, 1/ln2 or 1/ln10, rounded once, at every
// scale: 2^-100, 2^-124, and subnormal results (rounded at their own coarser bit), down
// to the least subnormal, where 10^x - 1 rounds up to two units and log10(1 + x) to 0.
TEST(CrM1P1, NearZeroDownToSubnormals) {
    struct Row {
        std::uint32_t x, exp2m1, exp10m1, log2p1, log10p1;
    };
    const Row rows[] = {
        {0x0d800000, 0x0d317218, 0x0e135d8e, 0x0db8aa3b, 0x0cde5bd9},
        {0x01800000, 0x01317218, 0x02135d8e, 0x01b8aa3b, 0x00de5bd9},
        {0x00400000, 0x002c5c86, 0x00935d8e, 0x005c551e, 0x001bcb7b},
        {0x00000001, 0x00000001, 0x00000002, 0x00000001, 0x00000000},
        {0x3c000000, 0x3bb1ed50, 0x3c94b2eb, 0x3c37f286, 0x3b5d7ea4},
        {0xbd800000, 0xbd2da82f, 0xbe0940a6, 0xbdbeb025, 0xbce59c7e},
    };
    for (const Row& r : rows) {
        check({cr::exp2m1, "exp2m1", r.x, r.exp2m1});
        check({cr::exp10m1, "exp10m1", r.x, r.exp10m1});
        check({cr::log2p1, "log2p1", r.x, r.log2p1});
        check({cr::log10p1, "log10p1", r.x, r.log10p1});
    }
}

// The arguments whose binary64 result rounds to the wrong side of the midpoint (found
// by the exhaustive runs), with MPFR's results.
TEST(CrM1P1, HardCases) {
    const Case cases[] = {
        {cr::exp2m1, "exp2m1", 0x3c33dff6, 0x3bfa4f8a},   {cr::exp10m1, "exp10m1", 0x417d7f60, 0x59c64405},
        {cr::log2p1, "log2p1", 0x4ebd09e3, 0x41f48013},   {cr::log10p1, "log10p1", 0x2b7fb367, 0x2ade1951},
        {cr::log10p1, "log10p1", 0x399a7c00, 0x390629e5},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
