// SPDX-License-Identifier: MIT
// The correctly rounded tgamma, lgamma and lgamma_r: special values and the poles, the
// overflow and underflow edges, the results next to the zeros of ln|Γ|, the listed hard
// cases, the sign of lgamma_r, and the seams between the pieces of the method. That every
// other result is correctly rounded is proved by cr_check (sampled in the suite,
// exhaustive in docs/accuracy.md); the expected bits below are MPFR's.
#include <cmath>
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;
using dmtest::expect_cases;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

using Case = dmtest::BitCase;

float lgamma_value(float x) noexcept {
    int sign;
    return cr::lgamma_r(x, &sign);
}

TEST(CrGamma, TgammaSpecialValuesPolesAndEdges) {
    // Γ(±0) = ±inf; +inf; the domain errors (-inf, negative integers, every binary32 from
    // -2^23 down) give the library's NaN; exact factorials; next to the poles at 0, -1
    // and -2; the overflow edge at 35.04 and the smallest x whose 1/x-sized result is still
    // finite; the first subnormal results below -34.167; the last non-zero result below -41
    // and the signed zeros of the underflow; the listed hard cases.
    expect_cases("tgamma", cr::tgamma,
          {{0x00000000, pinf},       {0x80000000, ninf},       {pinf, pinf},             {ninf, qnan},
           {0xbf800000, qnan},       {0xc2280000, qnan},       {0xcb000000, qnan},       {0xff7fffff, qnan},
           {0x3f800000, 0x3f800000}, {0x40000000, 0x3f800000}, {0x40400000, 0x40000000}, {0x41300000, 0x4a5d7c00},
           {0x41400000, 0x4c184540}, {0x3f000000, 0x3fe2dfc5}, {0xbf000000, 0xc062dfc5}, {0xc0200000, 0xbf71ffc1},
           {0x40400001, 0x40000002}, {0x3fbb16c3, 0x3f62b6e4}, {0x00000001, pinf},       {0x80000001, ninf},
           {0x00200000, pinf},       {0x00200001, 0x7f7ffff8}, {0xbf7fffff, 0xcb800000}, {0xbf800001, 0x4affffff},
           {0xbfffffff, 0x4a800001}, {0xc0000001, 0xc9fffffc}, {0x420c290f, 0x7f7fff81}, {0x420c2910, pinf},
           {0x42100000, pinf},       {0x7f7fffff, pinf},       {0xc1a40000, 0xa0a7541e}, {0xc208ab03, 0x80800004},
           {0xc208ab04, 0x807ffee5}, {0xc2200001, 0x800000e5}, {0xc224000b, 0x00000001}, {0xc224000c, 0x00000000},
           {0xc2280001, 0x80000000}, {0xc22c0001, 0x00000000}, {0xcafffffd, 0x80000000}, {0x27d43d43, 0x571a644b},
           {0x27dc23dd, 0x5714d9c6}});
    EXPECT_NAN(cr::tgamma(f32(qnan)));
}

TEST(CrGamma, LgammaSpecialValuesZerosAndEdges) {
    // +inf at ±0, ±inf and the poles (down to -2^23, where every binary32 is one); +0 at 1
    // and 2; the minimum at 1.4616; the binary32 nearest each negative zero of ln|Γ| from
    // -2.457 to -9.0000028 (relative accuracy where the result is tiny); both sides of
    // -2, of 12 (Stirling's series from there) and of -12 (the reflection); the largest
    // non-integer below -2^22; the overflow edge at 4.085e36; the listed hard cases.
    const std::initializer_list<Case> cases = {
        {0x00000000, pinf},       {0x80000000, pinf},       {pinf, pinf},             {ninf, pinf},
        {0xbf800000, pinf},       {0xcafffffe, pinf},       {0xcb000000, pinf},       {0xff7fffff, pinf},
        {0x3f800000, 0x00000000}, {0x40000000, 0x00000000}, {0x40400000, 0x3f317218}, {0x3f000000, 0x3f128682},
        {0xbf000000, 0x3fa1fc4d}, {0x3fbb16c3, 0xbdf8cdce}, {0x00000001, 0x42ce8ed0}, {0x80000001, 0x42ce8ed0},
        {0xc01d3fe5, 0xb3f26792}, {0xc02fda08, 0xb41ad05c}, {0xc049306e, 0xb4528315}, {0xc07d238b, 0x35eea5aa},
        {0xc0814274, 0xb64cf2d6}, {0xc0a04353, 0xb7789067}, {0xc0c00b59, 0x387a77d6}, {0xc0e001a0, 0xb9232834},
        {0xc100001a, 0x39486027}, {0xc10ffffd, 0xbd198ed1}, {0xc1100003, 0xbd199c53}, {0xc0200000, 0xbd665fd0},
        {0xc0000001, 0x4168e5bf}, {0xbfffffff, 0x4173fce1}, {0x413fffff, 0x418c04b9}, {0x41400000, 0x418c04ba},
        {0xc1400001, 0xc0c3fa0c}, {0xc1a40000, 0xc22ad42b}, {0xcafffffd, 0xccef1400}, {0xcaffffff, 0xccef1402},
        {0x4b7fffff, 0x4d7a2b22}, {0x7c44af8d, 0x7f7ffffe}, {0x7c44af8e, pinf},       {0x3b7c53aa, 0x40b1d661},
        {0x77ac5674, 0x7acf27b3}};
    expect_cases("lgamma", cr::lgamma, cases);
    expect_cases("lgamma_r", lgamma_value, cases);
    EXPECT_NAN(cr::lgamma(f32(qnan)));
    EXPECT_NAN(lgamma_value(f32(qnan)));
}

// The sign of Γ written by lgamma_r: the documented values where Γ has none (+1 at the
// poles, ±inf and NaN; -1 at -0), the alternation on (-n-1, -n), and everywhere its value
// is lgamma's, bit for bit, over random arguments.
TEST(CrGamma, LgammaRSignAndValue) {
    struct SignCase {
        std::uint32_t in;
        int sign;
    };
    for (const SignCase& c : {SignCase{0x00000000, 1}, {0x80000000, -1}, {pinf, 1}, {ninf, 1}, {qnan, 1},
                              {0xbf800000, 1}, {0xcb000000, 1}, {0x80000001, -1}, {0xbf7fffff, -1},
                              {0xbf800001, 1}, {0xc0000001, -1}, {0xc0400001, 1}, {0xcafffffd, -1},
                              {0xcaffffff, 1}, {0x3f000000, 1}, {0x7f7fffff, 1}}) {
        int sign = 0;
        cr::lgamma_r(f32(c.in), &sign);
        EXPECT_EQ(sign, c.sign) << dmtest::show(f32(c.in));
    }
    std::mt19937 g(20270101);
    for (int i = 0; i < 200000; ++i) {
        // Mostly between -64 and 64, where the sign alternates and the methods change.
        const float x = i & 1 ? f32(g()) : static_cast<float>(static_cast<std::int32_t>(g()) * 0x1p-25);
        int sign = 0;
        const float v = cr::lgamma_r(x, &sign);
        EXPECT_SAME(v, cr::lgamma(x)) << dmtest::show(x);
        int want = 1;
        if (x < 0.0f && x != std::floor(x) && !std::isinf(x)) want = std::fmod(std::floor(x), 2.0f) == 0.0f ? 1 : -1;
        if (x == 0.0f && std::signbit(x)) want = -1;
        EXPECT_EQ(sign, want) << dmtest::show(x);
    }
}

// Γ changes polynomial at every t = k/8 of x = m + t and takes one more factor at each
// half-integer; ln|Γ| changes segment at 0.75, 1.125, 1.5, 1.9375 and 2.375 and method at
// 12. Both are increasing from 1.4616 on, so a wrong piece, centre or factor shows as a
// step down across a seam.
TEST(CrGamma, MonotoneAcrossTheSeams) {
    const float seams[] = {1.5f, 1.625f, 1.75f, 1.875f, 1.9375f, 2.0f, 2.125f, 2.375f, 2.5f, 3.5f, 11.5f, 12.0f, 20.5f};
    for (const float at : seams) {
        const std::uint32_t b0 = dmtest::bits(at);
        float tg_prev = cr::tgamma(f32(b0 - 2048)), lg_prev = cr::lgamma(f32(b0 - 2048));
        for (std::uint32_t b = b0 - 2047; b <= b0 + 2048; ++b) {
            const float x = f32(b);
            const float tg = cr::tgamma(x), lg = cr::lgamma(x);
            EXPECT_LE(tg_prev, tg) << "tgamma(" << dmtest::show(x) << ")";
            EXPECT_LE(lg_prev, lg) << "lgamma(" << dmtest::show(x) << ")";
            tg_prev = tg;
            lg_prev = lg;
        }
    }
}

}  // namespace
