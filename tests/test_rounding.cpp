// SPDX-License-Identifier: MIT
// Rounding to integral values (floor, ceil, rint) and the truncated remainder fmod.
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;
constexpr std::uint32_t pzero = 0x00000000, nzero = 0x80000000;

struct RoundCase {
    std::uint32_t x, floor, ceil, rint;
};

TEST(Rounding, EdgeCases) {
    const RoundCase cases[] = {
        // x           floor        ceil         rint
        {pinf,         pinf,        pinf,        pinf},
        {ninf,         ninf,        ninf,        ninf},        // through the other function and back
        {pzero,        pzero,       pzero,       pzero},
        {nzero,        pzero,       pzero,       pzero},       // (2^23 + -0) - 2^23 is +0
        {0x3f000000,   pzero,       0x3f800000,  pzero},       // 0.5
        {0xbf000000,   0xbf800000,  nzero,       pzero},       // -0.5: ceil is -floor(0.5)
        {0xbecccccd,   0xbf800000,  nzero,       pzero},       // -0.4
        {0x3f7fffff,   pzero,       0x3f800000,  0x3f800000},  // 0.99999994
        {0x0da24260,   pzero,       0x3f800000,  pzero},       // 1e-30
        {0x800116c2,   0xbf800000,  nzero,       pzero},       // -1e-40, subnormal
        {0x00000001,   pzero,       0x3f800000,  pzero},       // smallest subnormal
        {0x3fc00000,   0x3f800000,  0x40000000,  0x40000000},  // 1.5
        {0x40200000,   0x40000000,  0x40400000,  0x40000000},  // 2.5: ties to even
        {0xc0200000,   0xc0400000,  0xc0000000,  0xc0000000},  // -2.5
        {0xc0400000,   0xc0400000,  0xc0400000,  0xc0400000},  // -3, integral
        {0x4afffffe,   0x4afffffe,  0x4afffffe,  0x4afffffe},  // 8388607
        {0x4affffff,   0x4afffffe,  0x4b000000,  0x4b000000},  // 8388607.5
        {0xcaffffff,   0xcb000000,  0xcafffffe,  0xcb000000},  // -8388607.5
        {0x4b000000,   0x4b000000,  0x4b000000,  0x4b000000},  // 2^23
        {0x4b000001,   0x4b000001,  0x4b000001,  0x4b000001},  // 8388609
        {0xcb000000,   0xcb000000,  0xcb000000,  0xcb000000},  // -2^23
        {0xcb000001,   0xcb000001,  0xcb000001,  0xcb000001},
        {0x7f7fffff,   0x7f7fffff,  0x7f7fffff,  0x7f7fffff},
        {0xff7fffff,   0xff7fffff,  0xff7fffff,  0xff7fffff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dmtest::show(f32(c.x)));
        EXPECT_BITS(dm::floor(f32(c.x)), c.floor);
        EXPECT_BITS(dm::ceil(f32(c.x)), c.ceil);
        EXPECT_BITS(dm::rint(f32(c.x)), c.rint);
    }
}

TEST(Rounding, NaNComesBackUnchanged) {
    for (std::uint32_t x : {qnan, 0xffc00000u, 0x7fc12345u}) {
        EXPECT_BITS(dm::floor(f32(x)), x);
        EXPECT_BITS(dm::ceil(f32(x)), x);
        EXPECT_BITS(dm::rint(f32(x)), x);
    }
}

// All three are exactly defined, so they must equal the host's floorf, ceilf and
// rintf bit for bit. The only differences are zeros the add-and-subtract makes +0
// where the host keeps the sign: floor(-0) and ceil(-0), and rint of -0.5 <= x <= -0.
void check_rounding(float x) {
    const bool neg_zero = bits(x) == nzero;
    const float fl = neg_zero ? 0.0f : std::floor(x);
    const float ce = neg_zero ? 0.0f : std::ceil(x);
    const float ri = (x <= 0.0f && x >= -0.5f) ? 0.0f : std::rint(x);
    ASSERT_BITS(dm::floor(x), bits(fl)) << "floor " << dmtest::show(x);
    ASSERT_BITS(dm::ceil(x), bits(ce)) << "ceil " << dmtest::show(x);
    ASSERT_BITS(dm::rint(x), bits(ri)) << "rint " << dmtest::show(x);
}

TEST(Rounding, MatchesHost) {
    dmtest::Patterns rnd(11);
    for (int i = 0; i < 300000; ++i) check_rounding(rnd.finite());
    // Magnitudes from 2^-30 to 2^25, where the rounding happens: halves and ties in
    // the binades just below 2^23, both signs.
    for (int i = 0; i < 1000000; ++i) {
        const float x = rnd.in_binades(97, 152);
        check_rounding(i % 2 ? -x : x);
    }
    for (float x : {-0.0f, -0.5f, -0.25f, f32(0x80000001), -0.50000006f}) check_rounding(x);
}

struct FmodCase {
    std::uint32_t x, y, out;
};

TEST(Fmod, EdgeCases) {
    const FmodCase cases[] = {
        {0x40b00000, 0x40000000, 0x3fc00000},  // fmod(5.5, 2) = 1.5
        {0xc0b00000, 0x40000000, 0xbfc00000},  // fmod(-5.5, 2) = -1.5
        {0x40b00000, 0xc0000000, 0x3fc00000},  // fmod(5.5, -2) = 1.5
        {0x40a00000, 0x40400000, 0x40000000},  // fmod(5, 3) = 2: the halved divisor
        {0xc0800000, 0x40000000, nzero},       // fmod(-4, 2) = -0
        {0x40800000, 0x40000000, pzero},
        {0x80000000, 0x40000000, pzero},       // fmod(-0, y) = +0
        {0x00000000, 0xc0000000, pzero},
        {0x80000000, 0x00000001, pzero},
        {0x80000000, pinf,       pzero},
        {0xc0400000, pinf,       0xc0400000},  // fmod(x, ±inf) = x
        {0x7f7fffff, ninf,       0x7f7fffff},
        {0x3f800000, 0x40000000, 0x3f800000},  // |x| < |y|: x
        {0xbf800000, 0xc0000000, 0xbf800000},
        {0x7f7fffff, 0x00000001, pzero},       // every float is a multiple of 2^-149
        {0xff7fffff, 0x00000001, nzero},
        {0x000116c2, 0x000053a1, 0x00001bdf},  // fmod(1e-40, 3e-41): exact subnormals
        {0x7f7fffff, 0x41300000, 0x41100000},  // (2^24 - 1)·2^104 = 9 mod 11
        {0x7f7fffff, 0x7f7ffffe, 0x73800000},  // one pass
        {0x00800000, 0x007fffff, 0x00000001},  // normal over subnormal
    };
    for (const auto& c : cases) EXPECT_BITS(dm::fmod(f32(c.x), f32(c.y)), c.out) << dmtest::show(f32(c.x)) << " mod " << dmtest::show(f32(c.y));
}

TEST(Fmod, NoRemainderGivesNaN) {
    for (float y : {0.0f, -0.0f, f32(qnan), f32(0xffc00000)})
        for (float x : {0.0f, -1.0f, f32(0x7f7fffff), f32(0x00000001), f32(pinf), f32(qnan)}) EXPECT_NAN(dm::fmod(x, y));
    for (float x : {f32(pinf), f32(ninf), f32(qnan)})
        for (float y : {1.0f, -3.5f, f32(0x00000001), f32(pinf), f32(ninf)}) EXPECT_NAN(dm::fmod(x, y));
}

// fmod is exact, so it must equal the host's fmodf bit for bit, except fmod(-0, y),
// which the sign test x >= 0 makes +0 where the host gives -0.
void check_fmod(float x, float y) {
    const float host = bits(x) == nzero ? 0.0f : std::fmod(x, y);
    ASSERT_SAME(dm::fmod(x, y), host) << dmtest::show(x) << " mod " << dmtest::show(y);
}

TEST(Fmod, MatchesHost) {
    dmtest::Patterns rnd(12);
    for (int i = 0; i < 100000; ++i) check_fmod(rnd.finite(), rnd.finite());  // up to 277 passes
    // Divisors within a few binades of the dividend, subnormal dividends and divisors.
    for (int i = 0; i < 300000; ++i) {
        const float x = rnd.finite();
        const unsigned ex = (bits(x) >> 23) & 0xff;
        const unsigned ey = i % 4 == 0 ? rnd.next() % 3 : (ex > 12 ? ex - rnd.next() % 12 : rnd.next() % 12);
        float y = f32(((rnd.next() & 1) << 31) | (ey << 23) | (rnd.next() & 0x7fffff));
        if (i % 8 == 1) y = f32(bits(y) & 0xfffc0000u);  // short divisors make exact multiples likely
        check_fmod(x, y);
    }
    for (float x : {-0.0f, 0.0f, 1.0f, -1.0f, f32(0x80000001), f32(0xff7fffff)})
        for (float y : {1.0f, -0.75f, f32(0x00000001), f32(0x80000003), f32(pinf), f32(ninf)}) check_fmod(x, y);
}

}  // namespace
