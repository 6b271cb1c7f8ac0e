// SPDX-License-Identifier: MIT
// Error functions erf and erfc.
#include <cmath>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

namespace {


constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000;

struct ErfCase {
    std::uint32_t x, erf, erfc;
};

// One or two points on every path of both functions, both signs, and the special
// operands and saturations.
TEST(Erf, Values) {
    const ErfCase cases[] = {
        {0x00000000, 0x00000000, 0x3f800000},  // ±0: erf keeps the sign, erfc is 1
        {0x80000000, 0x80000000, 0x3f800000},
        {pinf, 0x3f800000, 0x00000000},
        {ninf, 0xbf800000, 0x40000000},
        {0x00000001, 0x00000001, 0x3f800000},  // smallest subnormal: p0·x rounds away
        {0x1e3ce508, 0x1e552511, 0x3f800000},  // 1e-20: erfc exactly 1 below 2^-56
        {0x2edbe6ff, 0x2ef8221a, 0x3f800000},  // 1e-10: erf = x + p0·x
        {0x317e4317, 0x318f73b7, 0x3f800000},  // 3.7e-9, the first float on the polynomial
        {0x3d000000, 0x3d1062b2, 0x3f76f9d5},  // 0.03125
        {0xbd000000, 0xbd1062b2, 0x3f848316},
        {0x3f000000, 0x3f053f7b, 0x3ef5810a},  // 0.5: erfc as 0.5 - (x·(p0 + r) + (x - 0.5))
        {0xbf000000, 0xbf053f7b, 0x3fc29fbd},
        {0x3f800000, 0x3f57bb3d, 0x3e21130b},  // 1: c + P/Q
        {0xbf800000, 0xbf57bb3d, 0x3febdd9e},
        {0xbfa00000, 0xbf6c432f, 0x3ff62197},  // -1.25: erfc 1.9229001
        {0x3fc00000, 0x3f7752ab, 0x3d0ad555},  // 1.5: Rc/Sc
        {0xbfc00000, 0xbf7752ab, 0x3ffba955},
        {0x40400000, 0x3f7ffe8d, 0x37b94efc},  // 3: Rb/Sb
        {0xc0400000, 0xbf7ffe8d, 0x3fffff47},  // -3: erfc 1.9999779
        {0x40a00000, 0x3f800000, 0x2bd860db},  // 5: erfc by the asymptotic series
        {0xc0a00000, 0xbf800000, 0x40000000},
        {0x40bfae14, 0x3f800000, 0x23e02212},  // 5.99: erf computed, rounds to 1
        {0x40c00000, 0x3f800000, 0x23c67c13},  // 6: erf saturated
        {0xc0c00000, 0xbf800000, 0x40000000},
        {0x41100000, 0x3f800000, 0x030cc69b},  // 9
        {0x3f5bb964, 0x3f467255, 0x3e6636ae},  // 0.8583: erf moves with a last-bit change of pa6
        {0x41200000, 0x3f800000, 0x00000002},  // 10: erfc subnormal through the exponential
        {0x4120cbaa, 0x3f800000, 0x00000001},  // 10.049723: the last non-zero erfc
        {0x4120cbab, 0x3f800000, 0x00000000},
        {0x41df3333, 0x3f800000, 0x00000000},  // 27.9: +0 by underflow
        {0x41e00000, 0x3f800000, 0x00000000},  // 28: +0 without computation
        {0xc1df3333, 0xbf800000, 0x40000000},  // -27.9, -28: exactly 2
        {0xc1e00000, 0xbf800000, 0x40000000},
        {0x7f7fffff, 0x3f800000, 0x00000000},
        {0xff7fffff, 0xbf800000, 0x40000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dmtest::show(f32(c.x)));
        EXPECT_BITS(dm::erf(f32(c.x)), c.erf);
        EXPECT_BITS(dm::erfc(f32(c.x)), c.erfc);
    }
}

TEST(Erf, NaN) {
    for (std::uint32_t n : {0x7fc00000u, 0xffc00000u, 0x7f800001u, 0x7fc12345u}) {
        EXPECT_NAN(dm::erf(f32(n)));
        EXPECT_NAN(dm::erfc(f32(n)));
    }
}

// erf is odd bit for bit on every path; erfc lies in [0, 1] for x >= 0 and in [1, 2]
// for x < 0, never above 2.
TEST(Erf, SymmetryAndRange) {
    dmtest::Patterns rnd(61);
    for (int i = 0; i < 200000; ++i) {
        const float x = rnd.in_binades(90, 135);  // 2^-37 to 512
        ASSERT_BITS(dm::erf(-x), bits(dm::erf(x)) ^ 0x80000000u) << dmtest::show(x);
        const float p = dm::erfc(x), n = dm::erfc(-x);
        ASSERT_TRUE(p >= 0.0f && p <= 1.0f) << dmtest::show(x) << " -> " << dmtest::show(p);
        ASSERT_TRUE(n >= 1.0f && n <= 2.0f) << dmtest::show(-x) << " -> " << dmtest::show(n);
    }
}

// Across each seam between two approximations, the step from the last float below the
// seam to the seam differs from the reference's step (the slope's share) by no more
// than a few units: a wrong constant or a misplaced bound shows as a jump.
TEST(Erf, SeamsAreContinuous) {
    struct Seam {
        const char* fn;
        float (*f)(float) noexcept;
        double (*ref)(double);
        float at;
    };
    double (*const ref_erf)(double) = [](double v) { return std::erf(v); };
    double (*const ref_erfc)(double) = [](double v) { return std::erfc(v); };
    const Seam seams[] = {
        {"erf", dm::erf, ref_erf, 3.7e-9f},     {"erf", dm::erf, ref_erf, 0.84375f},
        {"erf", dm::erf, ref_erf, 1.25f},       {"erf", dm::erf, ref_erf, 2.0f},
        {"erf", dm::erf, ref_erf, 6.0f},        {"erfc", dm::erfc, ref_erfc, 0x1p-56f},
        {"erfc", dm::erfc, ref_erfc, 0.0625f},  {"erfc", dm::erfc, ref_erfc, 0.84375f},
        {"erfc", dm::erfc, ref_erfc, 1.25f},    {"erfc", dm::erfc, ref_erfc, 2.0f},
        {"erfc", dm::erfc, ref_erfc, 4.0f},     {"erfc", dm::erfc, ref_erfc, 28.0f},
    };
    // erf's first threshold is the double 3.7e-9: the float 3.7e-9f is the first one on
    // the polynomial side of it.
    ASSERT_GE(static_cast<double>(3.7e-9f), 3.7e-9);
    ASSERT_LT(static_cast<double>(std::nextafter(3.7e-9f, 0.0f)), 3.7e-9);
    for (const auto& s : seams)
        for (const float t : {s.at, -s.at}) {
            const float below = std::nextafter(t, 0.0f);
            const double predicted = static_cast<double>(s.f(below)) + (s.ref(t) - s.ref(below));
            EXPECT_LE(dmtest::ulp_error(s.f(t), predicted), 3.0)
                << s.fn << " from " << dmtest::show(below) << " -> " << dmtest::show(s.f(below)) << " to "
                << dmtest::show(t) << " -> " << dmtest::show(s.f(t));
        }
}

// Against the double-precision functions, with the method's bounds (the largest
// errors over all floats, rounded up): erfc's error from 1.25 on grows up to 2x² + 2
// units, the exponent -x² being rounded once and not corrected.
TEST(Erf, Accuracy) {
    dmtest::Patterns rnd(62);
    for (int i = 0; i < 300000; ++i) {
        float x = rnd.in_binades(90, 132);  // 2^-37 to 64
        if (rnd.next() & 1) x = -x;
        const double dx = static_cast<double>(x);
        ASSERT_LE(dmtest::ulp_error(dm::erf(x), std::erf(dx)), 1.01) << "erf " << dmtest::show(x);
        const double bound = x < 0.0f ? 1.25 : x < 1.25f ? 3.2 : 2.0 * dx * dx + 2.0;
        ASSERT_LE(dmtest::ulp_error(dm::erfc(x), std::erfc(dx)), bound) << "erfc " << dmtest::show(x);
    }
}

}  // namespace
