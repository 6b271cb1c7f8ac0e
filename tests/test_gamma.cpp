// SPDX-License-Identifier: MIT
// Gamma and log-gamma: gamma, lgamma, lgamma_r and signgam.
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {


constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, pzero = 0x00000000, nzero = 0x80000000;

// One point on each path: the rational function alone (1.0661243 is the last float
// below the seam and goes to smaller_gam, 1.0661244 to small_gam), x + 1 and x + x²
// as divisors, the recurrence, Stirling from 6, both overflows, 1/x for tiny x, the
// reflection through gamma(1 - x) and through -x·gamma(-x), its underflow to a zero
// of Γ's sign, the logarithmic reflection and the shortcut below -190.
TEST(Gamma, Values) {
    const dmtest::Case cases[] = {
        {0x3f800000, 0x3f800000},  // 1
        {0x40000000, 0x3f800000},  // 2
        {0x40400000, 0x40000000},  // 3
        {0x40a00000, 0x41c00000},  // 5: 24
        {0x3f000000, 0x3fe2dfc5},  // 0.5: 1.7724539 = √π
        {0x3dcccccd, 0x41183754},  // 0.1: 9.513508
        {0x3d4ccccd, 0x419bc2bc},  // 0.05: 19.470085, divided by x + x²
        {0x3f8876c3, 0x3f7745ff},  // 1.0661243: 0.9659118
        {0x3f8876c4, 0x3f7745fe},  // 1.0661244: one unit lower, across the seam
        {0x40b00000, 0x42515f02},  // 5.5: 52.34278 = 4.5·3.5·2.5·1.5·Γ(1.5)
        {0x40c00000, 0x42f00002},  // 6: two units above 120, through exp_D
        {0x41200000, 0x48b13000},  // 10: 362880
        {0x420c0000, 0x7f5e1bbc},  // 35: 2.952326e38, the last integer below overflow
        {0x420c3333, pinf},        // 35.05: overflows in exp_D
        {0x43480000, pinf},        // 200: above 171.63, not computed
        {pinf, pinf},
        {0x2edbe6ff, 0x501502f9},  // 1e-10: 1/x
        {0xaedbe6ff, 0xd01502f8},  // -1e-10: reflection, one - (1 - x) != x
        {0x1e3ce508, 0x60ad78ec},  // 1e-20: 1/x
        {0x00000001, pinf},        // the least subnormal: 1/x overflows
        {pzero, pinf},
        {nzero, ninf},
        {0xbf000000, 0xc062dfc4},  // -0.5: -3.5449076
        {0xbfc00000, 0x40173fd8},  // -1.5: 2.3632717
        {0xc1a40000, 0xa0a75431},  // -20.5: -2.834661e-19
        {0xc2060000, 0x01a98800},  // -33.5: 6.227595e-38
        {0xc20a0000, nzero},       // -34.5: Γ(35.5) overflows, so π/(y·z) is -0
        {0xc32a8000, nzero},       // -170.5
        {0xc3348000, nzero},       // -180.5: in logarithms
        {0xc3358000, pzero},       // -181.5: Γ > 0 on (-182, -181)
        {0xc3488000, nzero},       // -200.5: below -190, not computed
        {0xcaffffff, pzero},       // -8388607.5, the last non-integer
    };
    for (const auto& c : cases) EXPECT_BITS(dm::gamma(f32(c.in)), c.out) << "gamma(" << dmtest::show(f32(c.in)) << ")";
}

// Every kind of negative integer is a pole (+inf), and so is -inf: small ones, those
// about the reflection bounds, the odd ones between -2^24 and -2^23 (where x + 0.5
// rounds to the even neighbour, so a test on that sum takes them for non-integers and
// gives +0), and the even ones and larger magnitudes on either side. lgamma is +inf
// there too, with the sign of the parity rule below -30 (ceil(x) even: -1); beyond
// about 4e36 its reflection would make inf - inf, as ln Γ(|x|) overflows.
TEST(GammaLgamma, NegativeIntegersArePoles) {
    struct Pole {
        std::uint32_t x;
        int sign;  // signgam after lgamma
    };
    const Pole poles[] = {
        {0xbf800000, 1},   // -1
        {0xc0000000, 1},   // -2
        {0xc1e80000, 1},   // -29: through gamma
        {0xc1f00000, -1},  // -30: the first through the reflection
        {0xc1f80000, 1},   // -31
        {0xc32a0000, -1},  // -170
        {0xc32b0000, 1},   // -171: gamma in logarithms below -170
        {0xc33f0000, 1},   // -191: below gamma's shortcut to zero at -190
        {0xc47a0000, -1},  // -1000
        {0xcafffffe, 1},   // -8388607, odd: x + 0.5 still exact
        {0xcb000000, -1},  // -2^23
        {0xcb000001, 1},   // -2^23 - 1, odd
        {0xcb000002, -1},  // -2^23 - 2
        {0xcb7fffff, 1},   // -2^24 + 1, odd
        {0xcb800000, -1},  // -2^24
        {0xcb800001, -1},  // -2^24 - 2
        {0xfcf0bdc2, -1},  // -1e37: ln Γ(1e37) overflows
        {0xff7fffff, -1},  // the most negative float
    };
    for (const auto& p : poles) {
        const float x = f32(p.x);
        EXPECT_BITS(dm::gamma(x), pinf) << "gamma(" << dmtest::show(x) << ")";
        EXPECT_BITS(dm::lgamma(x), pinf) << "lgamma(" << dmtest::show(x) << ")";
        EXPECT_EQ(dm::signgam, p.sign) << dmtest::show(x);
    }
    EXPECT_BITS(dm::gamma(f32(ninf)), pinf);
}

// A NaN fails every comparison, so gamma's reflection would call gamma on it again
// without end; it is answered first. In lgamma it runs through the reflection to a
// NaN with the sign 1. -inf is not an integer for lgamma: ∞ - ∞ makes a NaN, and
// ceil(-inf) is even, so the sign is -1.
TEST(GammaLgamma, NaNAndInfinities) {
    for (const std::uint32_t nan : {0x7fc00000u, 0xffc00000u, 0x7f800001u, 0xffbfffffu}) {
        EXPECT_NAN(dm::gamma(f32(nan)));
        EXPECT_NAN(dm::lgamma(f32(nan)));
        EXPECT_EQ(dm::signgam, 1);
    }
    EXPECT_NAN(dm::lgamma(f32(ninf)));
    EXPECT_EQ(dm::signgam, -1);
    EXPECT_BITS(dm::lgamma(f32(pinf)), pinf);
    EXPECT_EQ(dm::signgam, 1);
}

struct LCase {
    std::uint32_t in;
    std::uint32_t out;
    int sign;
};

// Each expansion of small_lgam with each way of adding or removing the integer steps,
// Stirling on both sides of 1e15, -ln|x| for tiny x, the reflection through gamma and
// in logarithms, and overflow.
TEST(Lgamma, Values) {
    const LCase cases[] = {
        {0x3f800000, 0x00000000, 1},   // 1
        {0x40000000, 0x00000000, 1},   // 2
        {0x40400000, 0x3f317218, 1},   // 3: ln 2
        {0x3f000000, 0x3f128682, 1},   // 0.5: 0.5723649 = ln √π
        {0x3dcccccd, 0x40102c72, 1},   // 0.1: about 2, less ln x and ln(1 + x)
        {0x3e99999a, 0x3f8c431b, 1},   // 0.3: about the minimum, less ln x
        {0x3f19999a, 0x3ecbe54d, 1},   // 0.6: about the minimum from below, less ln x
        {0x3f400000, 0x3e5028e2, 1},   // 0.75: about 2, less ln x
        {0x3f8020c5, 0xba171aed, 1},   // 1.001: -0.0005764205, next to the zero at 1
        {0x3fa66666, 0xbddd8ac0, 1},   // 1.3: about the minimum, nothing to add
        {0x3fcccccd, 0xbde69683, 1},   // 1.6
        {0x3fffdf3b, 0xb9dd8082, 1},   // 1.999: -0.0004224815, next to the zero at 2
        {0x40133333, 0x3e1de3d5, 1},   // 2.3: about the minimum, plus ln(2 + y)
        {0x40666666, 0x3fa80ddd, 1},   // 3.6: plus ln((3 + y)(2 + y))
        {0x40866666, 0x40031b88, 1},   // 4.2: about 2, plus ln((3 + y)(2 + y))
        {0x40b33333, 0x4083d655, 1},   // 5.6: plus ln of four factors
        {0x40c00000, 0x40993322, 1},   // 6: 4.787492 = ln 120
        {0x42c80000, 0x43b3912e, 1},   // 100: 359.13422, Stirling
        {0x5a0e1bca, 0x5c9f2aea, 1},   // 1e16: (x - 1/2)(ln x - 1) alone
        {0x7cf0bdc2, pinf, 1},         // 1e37: overflows
        {0x1e3ce508, 0x423834f1, 1},   // 1e-20: -ln x
        {0x9e3ce508, 0x423834f1, -1},  // -1e-20
        {pzero, pinf, 1},
        {nzero, pinf, 1},              // -0 is not below zero: the sign stays 1
        {0xbf000000, 0x3fa1fc4d, -1},  // -0.5: 1.2655121
        {0xbfc00000, 0x3f5c2c0a, 1},   // -1.5: 0.860047
        {0xc1ec0000, 0xc28f9e13, 1},   // -29.5: through gamma
        {0xc1f40000, 0xc29673f3, -1},  // -30.5: in logarithms
        {0xc2220000, 0xc2de0f2e, -1},  // -40.5: -111.02965, where gamma is already zero
        {0xc32a8000, 0xc430ffe7, -1},  // -170.5: -707.99847
    };
    for (const auto& c : cases) {
        const float x = f32(c.in);
        EXPECT_BITS(dm::lgamma(x), c.out) << "lgamma(" << dmtest::show(x) << ")";
        EXPECT_EQ(dm::signgam, c.sign) << "lgamma(" << dmtest::show(x) << ")";
    }
}

// signgam is written by every call, to 1 as well as to -1, and lgamma_r leaves it
// alone.
TEST(Lgamma, SigngamFollowsEveryCall) {
    const std::pair<float, int> calls[] = {
        {-0.5f, -1}, {2.0f, 1},    {-2.5f, -1}, {-0.0f, 1}, {-1e-20f, -1}, {-3.5f, 1},
        {-30.5f, -1}, {-31.5f, 1}, {-2.0f, 1},  {-32.0f, -1}, {f32(0x7fc00000), 1},
    };
    for (const auto& [x, sign] : calls) {
        dm::lgamma(x);
        EXPECT_EQ(dm::signgam, sign) << "after lgamma(" << dmtest::show(x) << ")";
    }
    dm::lgamma(-0.5f);
    int s = 0;
    dm::lgamma_r(2.0f, &s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(dm::signgam, -1);
}

// lgamma_r gives lgamma's bits and sign everywhere: over every binade of either sign
// and near the negative integers.
TEST(LgammaR, SameAsLgamma) {
    dmtest::Patterns rnd(61);
    for (int i = 0; i < 40000; ++i) {
        float x = f32(rnd.next());
        if (i % 4 == 0) {  // within eight floats of -n, n = 0 ... 199
            const float n = static_cast<float>(rnd.next() % 200);
            x = f32(bits(-n) + rnd.next() % 17 - 8);
        }
        int s = 0;
        const float r = dm::lgamma_r(x, &s);
        ASSERT_SAME(r, dm::lgamma(x)) << dmtest::show(x);
        ASSERT_EQ(s, dm::signgam) << dmtest::show(x);
    }
}

double host_gamma(double x) { return std::tgamma(x); }
double host_lgamma(double x) { return std::lgamma(x); }

// Across each seam between two ways of computing the function, the step from the
// last float below to the first above is what the slope makes it, within a few units:
// a wrong constant, a branch taken on the wrong side or a lost tail shows as a jump.
TEST(GammaLgamma, SeamsAreContinuous) {
    struct Seam {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
        double at;  // the first float above goes to the upper branch
    };
    constexpr double cut_hi = 1.0661243324683625, cut_lo = 0.06612433246836236;
    constexpr double big_cut = 6.2436321449683625, near_hi = 0.24363214496836236, near_lo = -0.28836785503163764;
    const Seam seams[] = {
        {"gamma", dm::gamma, host_gamma, cut_lo},          // x + x² or x as divisor
        {"gamma", dm::gamma, host_gamma, cut_hi},          // smaller_gam / small_gam
        {"gamma", dm::gamma, host_gamma, cut_hi + 1.0},    // one more factor of the recurrence
        {"gamma", dm::gamma, host_gamma, cut_hi + 2.0},
        {"gamma", dm::gamma, host_gamma, cut_hi + 3.0},
        {"gamma", dm::gamma, host_gamma, cut_hi + 4.0},
        {"gamma", dm::gamma, host_gamma, 6.0 - 0x1p-30},   // small_gam / Stirling
        {"gamma", dm::gamma, host_gamma, 1e-17},           // 1/x
        {"gamma", dm::gamma, host_gamma, -1e-17},          // reflection
        {"lgamma", dm::lgamma, host_lgamma, 1e-16},        // -ln x
        {"lgamma", dm::lgamma, host_lgamma, -1e-16},
        {"lgamma", dm::lgamma, host_lgamma, big_cut},      // Stirling
        {"lgamma", dm::lgamma, host_lgamma, 1e15},         // Stirling without the small terms
        {"lgamma", dm::lgamma, host_lgamma, near_hi},      // about 2 / about the minimum
        {"lgamma", dm::lgamma, host_lgamma, 1.0 + near_hi},
        {"lgamma", dm::lgamma, host_lgamma, 2.0 + near_hi},
        {"lgamma", dm::lgamma, host_lgamma, 1.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 2.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 3.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 4.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 5.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 6.0 + near_lo},
        {"lgamma", dm::lgamma, host_lgamma, 0.5 - 0x1p-30},  // the nearest integer changes
        {"lgamma", dm::lgamma, host_lgamma, 1.5 - 0x1p-30},
        {"lgamma", dm::lgamma, host_lgamma, 2.5 - 0x1p-30},
        {"lgamma", dm::lgamma, host_lgamma, 3.5 - 0x1p-30},
        {"lgamma", dm::lgamma, host_lgamma, 4.5 - 0x1p-30},
        {"lgamma", dm::lgamma, host_lgamma, 5.5 - 0x1p-30},
    };
    for (const Seam& s : seams) {
        float hi = static_cast<float>(s.at);
        if (!(static_cast<double>(hi) > s.at)) hi = std::nextafter(hi, INFINITY);
        const float lo = std::nextafter(hi, -INFINITY);
        ASSERT_LE(static_cast<double>(lo), s.at);
        const float fl = s.f(lo), fh = s.f(hi);
        const double unit = std::ldexp(1.0, std::ilogb(fh) - 23);
        const double jump = static_cast<double>(fh) - static_cast<double>(fl);
        const double slope = s.ref(static_cast<double>(hi)) - s.ref(static_cast<double>(lo));
        EXPECT_LE(std::fabs(jump - slope) / unit, 3.0)
            << s.name << " from " << dmtest::show(lo) << " = " << dmtest::show(fl) << " to " << dmtest::show(hi)
            << " = " << dmtest::show(fh) << ", the slope gives " << slope / unit << " units";
    }
    // At -30 the reflection bound is a pole: the floats on either side are equally far
    // from it and take different paths, yet their values nearly agree, as they should.
    const float above = f32(0xc1efffff), below = f32(0xc1f00001);
    EXPECT_LE(dmtest::ulp_error(dm::lgamma(above), host_lgamma(static_cast<double>(above))), 2.0);
    EXPECT_LE(dmtest::ulp_error(dm::lgamma(below), host_lgamma(static_cast<double>(below))), 2.0);
}

// Accuracy against the host's binary64 functions along each path, to catch a wrong
// formula on a branch that the tables miss. The bounds are those of the method: from
// x = 6 on, gamma exponentiates a logarithm near 80 whose head product is rounded
// once, and exp_D rounds its reduction, so the error grows to about 190 units by 35;
// the reflection inherits that from Γ(1 - x), and for small negative x the sine's
// truncated series near π/4 costs it up to about ten units. lgamma is measured in units of
// max(|ln Γ|, 1), since next to its zeros only the absolute error is small.
TEST(GammaLgamma, CloseToHostFunctions) {
    struct Range {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
        double lo, hi;
        double max_units;
    };
    const Range ranges[] = {
        {"gamma", dm::gamma, host_gamma, 1e-16, 0.0661, 2.0},
        {"gamma", dm::gamma, host_gamma, 0.0661, 1.0661, 2.0},
        {"gamma", dm::gamma, host_gamma, 1.0661, 6.0, 4.0},
        {"gamma", dm::gamma, host_gamma, 6.0, 12.0, 32.0},
        {"gamma", dm::gamma, host_gamma, 12.0, 35.0, 200.0},
        {"gamma", dm::gamma, host_gamma, -5.0, -1e-16, 12.0},
        {"gamma", dm::gamma, host_gamma, -34.0, -5.0, 200.0},
        {"lgamma", dm::lgamma, host_lgamma, 1e-16, 6.25, 3.0},
        {"lgamma", dm::lgamma, host_lgamma, 6.25, 1e5, 4.0},
        {"lgamma", dm::lgamma, host_lgamma, 1e5, 3e36, 4.0},
        {"lgamma", dm::lgamma, host_lgamma, -30.0, -1e-16, 8.0},
        {"lgamma", dm::lgamma, host_lgamma, -1e6, -30.0, 4.0},
    };
    dmtest::Patterns rnd(62);
    for (const Range& r : ranges) {
        // Uniform on a linear scale below magnitude 64, on a logarithmic one above.
        const bool log_scale = std::fabs(r.hi) > 64.0 || std::fabs(r.lo) > 64.0;
        for (int i = 0; i < 50000; ++i) {
            const double u = static_cast<double>(rnd.next()) * 0x1p-32;
            const double v = log_scale ? std::copysign(std::exp(std::log(std::fabs(r.lo)) +
                                                                 u * std::log(r.hi / r.lo)),
                                                       r.lo)
                                       : r.lo + u * (r.hi - r.lo);
            const float x = static_cast<float>(v);
            const double xd = static_cast<double>(x);
            if (xd < 0.0 && std::fabs(xd - std::nearbyint(xd)) < 1e-3) continue;  // poles
            const double ref = r.ref(xd);
            const double e = r.f == dm::lgamma && std::fabs(ref) < 1.0
                                 ? std::fabs(static_cast<double>(r.f(x)) - ref) * 0x1p23
                                 : dmtest::ulp_error(r.f(x), ref);
            ASSERT_LE(e, r.max_units) << r.name << "(" << dmtest::show(x) << ") = " << dmtest::show(r.f(x))
                                      << ", reference " << ref;
        }
    }
}

}  // namespace
