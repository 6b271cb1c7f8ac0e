// SPDX-License-Identifier: MIT
// The correctly rounded hyperbolic functions: special values, the overflow threshold,
// the listed hard cases and symmetry. That every other result is correctly rounded is
// proved by cr_check (sampled in the suite, exhaustive in docs/accuracy.md); the expected
// bits below are MPFR's.
#include <random>

#include "detmath/cr.hpp"
#include "test_util.hpp"

namespace cr = detmath::cr;
using dmtest::f32;
using dmtest::expect_cases_any_nan;

namespace {

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

// ±0, ±inf, NaN, the last finite result and the first overflow on both sides, the
// smallest subnormal, and the hard case of the list (both signs).
TEST(CrHyperbolic, SpecialValuesAndThresholds) {
    expect_cases_any_nan("cosh", cr::cosh,
          {{0x00000000, 0x3f800000}, {0x80000000, 0x3f800000}, {pinf, pinf}, {ninf, pinf}, {qnan, qnan},
           {0x00000001, 0x3f800000}, {0x42b2d4fc, 0x7f7fffec}, {0x42b2d4fd, pinf}, {0xc2b2d4fc, 0x7f7fffec},
           {0xc2b2d4fd, pinf}, {0x7f7fffff, pinf}, {0x3f800000, 0x3fc583ab}, {0x41a00000, 0x4d675844},
           {0x3d609528, 0x3f803145}, {0xbd609528, 0x3f803145}});
    expect_cases_any_nan("sinh", cr::sinh,
          {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, pinf}, {ninf, ninf}, {qnan, qnan},
           {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0x39800000, 0x39800000},
           {0x42b2d4fc, 0x7f7fffec}, {0x42b2d4fd, pinf}, {0xc2b2d4fc, 0xff7fffec}, {0xc2b2d4fd, ninf},
           {0xff7fffff, ninf}, {0xbf800000, 0xbf966cfe}, {0x3effffff, 0x3f056680}, {0x3f000000, 0x3f056680},
           {0x3a1285ff, 0x3a1285ff}, {0xba1285ff, 0xba1285ff}});
    expect_cases_any_nan("tanh", cr::tanh,
          {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, 0x3f800000}, {ninf, 0xbf800000},
           {qnan, qnan}, {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0x39800000, 0x39800000},
           {0x3e7fffff, 0x3e7acbf4}, {0x3e800000, 0x3e7acbf5}, {0xbf800000, 0xbf42f7d6},
           {0x41100000, 0x3f7fffff}, {0x411fffff, 0x3f800000}, {0x41200000, 0x3f800000}, {0xc1200000, 0xbf800000},
           {0x7f7fffff, 0x3f800000}});
    // The pole at ±1 and the domain beyond it, the last arguments below the pole.
    expect_cases_any_nan("atanh", cr::atanh,
          {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {0x3f800000, pinf}, {0xbf800000, ninf},
           {0x3f800001, qnan}, {0xbf800001, qnan}, {pinf, qnan}, {ninf, qnan}, {qnan, qnan},
           {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0x39800000, 0x39800000},
           {0x3f000000, 0x3f0c9f54}, {0x3e800000, 0x3e82c578}, {0x3f7fffff, 0x410aa123}, {0xbf7fffff, 0xc10aa123}});
    // Both sides of the change of method at 1/2, the largest float (no overflow on the way
    // through a² + 1), and a listed hard case.
    expect_cases_any_nan("asinh", cr::asinh,
          {{0x00000000, 0x00000000}, {0x80000000, 0x80000000}, {pinf, pinf}, {ninf, ninf}, {qnan, qnan},
           {0x00000001, 0x00000001}, {0x80000001, 0x80000001}, {0x39800000, 0x39800000},
           {0x3effffff, 0x3ef66165}, {0x3f000000, 0x3ef66165}, {0xbf800000, 0xbf61a1b3},
           {0x7f7fffff, 0x42b2d4fc}, {0xff7fffff, 0xc2b2d4fc}, {0x4bdd65a5, 0x418f034b}, {0xcbdd65a5, 0xc18f034b}});
    // The domain starts at 1 (acosh 1 = +0, the next float gives 2^-11); the change of
    // method at 2, the largest float, a listed hard case.
    expect_cases_any_nan("acosh", cr::acosh,
          {{0x3f800000, 0x00000000}, {0x3f800001, 0x3a000000}, {0x3f7fffff, qnan}, {0x00000000, qnan},
           {0x80000000, qnan}, {0xbf800000, qnan}, {ninf, qnan}, {pinf, pinf}, {qnan, qnan},
           {0x3fffffff, 0x3fa89213}, {0x40000000, 0x3fa89214}, {0x7f7fffff, 0x42b2d4fc},
           {0x4ce04ebe, 0x419a352c}});
}

// sinh changes method at 1/2 and tanh at 1/4 (polynomial below, exponentials from
// there on), asinh at 1/2 and acosh at 2 (ln(1 + w) below, ln of the whole argument
// from there on): the results stay non-decreasing across the seams.
TEST(CrHyperbolic, MonotoneAcrossTheSeams) {
    struct Seam {
        const char* name;
        float (*fn)(float) noexcept;
        std::uint32_t at;
    };
    for (const Seam& m : {Seam{"sinh", cr::sinh, 0x3f000000}, Seam{"tanh", cr::tanh, 0x3e800000},
                        Seam{"asinh", cr::asinh, 0x3f000000}, Seam{"acosh", cr::acosh, 0x40000000}}) {
        float prev = m.fn(f32(m.at - 4096));
        for (std::uint32_t b = m.at - 4095; b <= m.at + 4096; ++b) {
            const float y = m.fn(f32(b));
            EXPECT_LE(prev, y) << m.name << "(" << dmtest::show(f32(b)) << ")";
            prev = y;
        }
    }
}

// cosh is even, sinh, tanh, atanh and asinh odd, bit for bit, over random finite arguments.
TEST(CrHyperbolic, Symmetries) {
    std::mt19937 g(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float x = f32(g() & 0x7f7fffff);
        EXPECT_BITS(cr::cosh(-x), dmtest::bits(cr::cosh(x))) << dmtest::show(x);
        EXPECT_BITS(cr::sinh(-x), dmtest::bits(cr::sinh(x)) ^ 0x80000000u) << dmtest::show(x);
        EXPECT_BITS(cr::tanh(-x), dmtest::bits(cr::tanh(x)) ^ 0x80000000u) << dmtest::show(x);
        EXPECT_BITS(cr::asinh(-x), dmtest::bits(cr::asinh(x)) ^ 0x80000000u) << dmtest::show(x);
        const float u = f32(g() % 0x3f800000);  // |u| < 1
        EXPECT_BITS(cr::atanh(-u), dmtest::bits(cr::atanh(u)) ^ 0x80000000u) << dmtest::show(u);
    }
}

}  // namespace
