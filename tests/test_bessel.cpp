// SPDX-License-Identifier: MIT
// Bessel functions: j0, y0, j1, y1 and the integer orders jn, yn.
#include <math.h>  // the host's double j0, y0, j1, y1, jn, yn as references

#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace dm = detmath;
using dmtest::bits;
using dmtest::f32;

// The host's double Bessel functions, the references: POSIX names them j0, ..., yn;
// the Windows C runtime has the same functions as _j0, ..., _yn, which mingw-w64's
// math.h declares only outside strict ISO mode (-std=c++20), so they are declared here.
#if defined(__MINGW32__) && defined(__STRICT_ANSI__)
extern "C" {
double _j0(double);
double _y0(double);
double _j1(double);
double _y1(double);
double _jn(int, double);
double _yn(int, double);
}
#endif

namespace {

namespace host {
#if defined(_WIN32)
inline double j0(double x) { return ::_j0(x); }
inline double y0(double x) { return ::_y0(x); }
inline double j1(double x) { return ::_j1(x); }
inline double y1(double x) { return ::_y1(x); }
inline double jn(int n, double x) { return ::_jn(n, x); }
inline double yn(int n, double x) { return ::_yn(n, x); }
#else
using ::j0, ::y0, ::j1, ::y1, ::jn, ::yn;
#endif
}  // namespace host

constexpr std::uint32_t pinf = 0x7f800000, ninf = 0xff800000, qnan = 0x7fc00000;

void check_table(const char* name, float (*f)(float), std::initializer_list<dmtest::Case> cases) {
    for (const auto& c : cases) EXPECT_SAME(f(f32(c.in)), f32(c.out)) << name << "(" << dmtest::show(f32(c.in)) << ")";
}

// The special operands, both sides of every branch threshold, and reference points.
// Values from 2 up depend on this library's sine and cosine (reduced by the binary32
// 2π), so at 10 and beyond they are not the correctly rounded Bessel values: j0(1e30)
// is +7.1e-16 where J0 is -7.9e-16, j1(10.173468) is +2.0e-7 where J1 is +1.2e-7.
TEST(Bessel, OrderZeroEdgeCases) {
    check_table("j0", dm::j0, {
        {0x00000000, 0x3f800000},
        {0x80000000, 0x3f800000},
        {0x38ffffff, 0x3f800000},  // just below 2^-13: exactly 1
        {0x3a000000, 0x3f7fffff},  // 2^-11
        {0x3f7fffff, 0x3f43e3ff},  // below 1: 1 - z/4 + ... in double
        {0x3f800000, 0x3f43e3ff},  // 1 = 0.7651977: factored form
        {0x3fffffff, 0x3e6543a4},  // below 2
        {0x40000000, 0x3e6543a2},  // 2 = 0.22389078: asymptotic form
        {0x41200000, 0xbe7bd696},  // 10 = -0.24593576
        {0x7149f2ca, 0x264cf0c4},  // 1e30
        {0x7effffff, 0x1f8ff6bf},  // half the largest float: x + x no longer formed
        {0x7f7fffff, 0x1eeec476},  // largest float: x·x overflows, P0 = 1 and Q0 = -1/(8x)
        {pinf, 0x00000000},
        {ninf, 0x00000000},
        {qnan, qnan},
    });
    check_table("y0", dm::y0, {
        {0x2edbe6ff, 0xc16bb863},  // 1e-10 = -14.732515: logarithmic term alone
        {0x32000000, 0xc13fcf5d},  // 2^-27, the last argument of the logarithmic term alone
        {0x32000001, 0xc13fcf5d},
        {0x3f800000, 0x3db4c010},  // 1 = 0.08825696
        {0x3fffffff, 0x3f02a7fa},
        {0x40000000, 0x3f02a7fb},  // 2 = 0.5103757
        {0x41200000, 0x3d640785},  // 10: 0.055671234 where Y0 is 0.055671167
        {0x7f167699, 0x1f818f2a},  // 2e38
        {pinf, 0x00000000},
        {0x00000000, ninf},
        {0x80000000, ninf},
        {0xbf800000, qnan},  // negative arguments, -inf included: NaN
        {ninf, qnan},
        {qnan, qnan},
    });
}

TEST(Bessel, OrderOneEdgeCases) {
    check_table("j1", dm::j1, {
        {0x00000000, 0x00000000},
        {0x80000000, 0x80000000},
        {0x00000001, 0x00000000},  // x/2 rounds to even for subnormal x
        {0x00000003, 0x00000002},
        {0x80000003, 0x80000002},
        {0x2edbe6ff, 0x2e5be6ff},  // 1e-10: x/2 exactly
        {0x31ffffff, 0x317fffff},  // just below 2^-27
        {0x32000000, 0x31800000},  // 2^-27: through the rational form
        {0x3f800000, 0x3ee14e4f},  // 1 = 0.44005057
        {0x3fffffff, 0x3f13a43d},
        {0x40000000, 0x3f13a43d},  // 2 = 0.5767248: asymptotic form
        {0x41200000, 0x3d32108f},  // 10: 0.043472823 where J1 is 0.043472746
        {0x4122c686, 0x34544305},  // 10.173468, just below the zero of J1
        {0x7149f2ca, 0xa5d0b03a},  // 1e30
        {0x7f167699, 0x1f818f2a},  // 2e38
        {pinf, 0x00000000},
        {ninf, 0x80000000},
        {qnan, qnan},
    });
    check_table("y1", dm::y1, {
        {0x1e3ce508, 0xe05cdf32},  // 1e-20 = -6.366198e19: -2/(πx) alone
        {0x24800000, 0xda22f983},  // 2^-54, the last argument of -2/(πx) alone
        {0x24800001, 0xda22f982},
        {0x3f800000, 0xbf47fd90},  // 1 = -0.7812128
        {0x3fffffff, 0xbddb33dc},
        {0x40000000, 0xbddb33d3},  // 2 = -0.10703243
        {0x41200000, 0x3e7efde7},  // 10 = 0.24901542
        {0x7f167699, 0x9e77f89a},  // 2e38
        {pinf, 0x00000000},
        {0x00000000, ninf},  // both zeros: -inf
        {0x80000000, ninf},
        {0x00000001, 0xff800000},  // -2/(π·2^-149) overflows
        {0xbf800000, qnan},  // negative arguments, -inf included: NaN
        {ninf, qnan},
        {qnan, qnan},
    });
}

// Each of the three seams of the amplitude and phase tables (2.8571415, 4.545452 and 8,
// the lower end of the upper table), with its neighbours on both sides. Both tables give
// the same bits at the seams themselves; the values pin the transition.
TEST(Bessel, TableSeams) {
    struct Row {
        std::uint32_t x, j0, y0, j1, y1;
    };
    const Row rows[] = {
        {0x4036db67, 0xbe54e37a, 0x3ed732d6, 0x3ec7e1b3, 0x3e90a362},
        {0x4036db68, 0xbe54e381, 0x3ed732d3, 0x3ec7e1af, 0x3e90a364},
        {0x4036db69, 0xbe54e38b, 0x3ed732d5, 0x3ec7e1ae, 0x3e90a368},
        {0x40917457, 0xbe9e99c1, 0xbe551b55, 0xbe78d61b, 0x3e93e79e},
        {0x40917458, 0xbe9e99bd, 0xbe551b5f, 0xbe78d626, 0x3e93e798},
        {0x40917459, 0xbe9e99bb, 0xbe551b68, 0xbe78d62e, 0x3e93e795},
        {0x40ffffff, 0x3e2fc548, 0x3e64e2cc, 0x3e70447f, 0xbe21daa9},
        {0x41000000, 0x3e2fc53f, 0x3e64e2d0, 0x3e704482, 0xbe21da9e},
        {0x41000001, 0x3e2fc530, 0x3e64e2d9, 0x3e70448b, 0xbe21da8f},
    };
    for (const auto& r : rows) {
        const float x = f32(r.x);
        SCOPED_TRACE(dmtest::show(x));
        EXPECT_BITS(dm::j0(x), r.j0);
        EXPECT_BITS(dm::y0(x), r.y0);
        EXPECT_BITS(dm::j1(x), r.j1);
        EXPECT_BITS(dm::y1(x), r.y1);
    }
}

// j0 is even and j1 odd bit for bit, over every binade.
TEST(Bessel, SymmetryOfOrdersZeroAndOne) {
    dmtest::Patterns rnd(61);
    for (int i = 0; i < 100000; ++i) {
        const float x = rnd.finite();
        ASSERT_SAME(dm::j0(-x), dm::j0(x)) << dmtest::show(x);
        ASSERT_SAME(dm::j1(-x), -dm::j1(x)) << dmtest::show(x);
    }
}

// Within a few units of 2^-24·max(1, |J|) of the true values below 128, where the drift
// of the sine and cosine reduction is still small. A mistyped coefficient or a
// misplaced branch shows up here as an error of many units (a unit in the last bits of
// most coefficients moves few results or none: that is the fingerprint's concern).
TEST(Bessel, OrdersZeroAndOneAreAccurate) {
    struct Fn {
        const char* name;
        float (*f)(float);
        double (*ref)(double);
    };
    const Fn fns[] = {{"j0", dm::j0, host::j0}, {"y0", dm::y0, host::y0}, {"j1", dm::j1, host::j1}, {"y1", dm::y1, host::y1}};
    for (const auto& fn : fns) {
        dmtest::Patterns rnd(62);
        for (int i = 0; i < 100000; ++i) {
            const float x = rnd.in_binades(90, 133);  // 2^-37 to 128
            const double exact = fn.ref(static_cast<double>(x));
            const double scale = exact > 1.0 || exact < -1.0 ? (exact < 0 ? -exact : exact) : 1.0;
            const double d = static_cast<double>(fn.f(x)) - exact;
            ASSERT_LE((d < 0 ? -d : d) / scale, 6 * 0x1p-24) << fn.name << "(" << dmtest::show(x) << ")";
        }
    }
}

struct OrderCase {
    int n;
    std::uint32_t x, out;
};

// Each path of jn: the upward recurrence (n <= x), the downward one from the continued
// fraction (x < n), the series term (x < 2^-29), the underflow of the downward
// recurrence, and the special operands. Finite non-zero values are also checked
// against the host's double jn.
TEST(Bessel, IntegerOrderFirstKind) {
    const OrderCase cases[] = {
        {4, 0x41200000, 0xbe60df8a},   // upward: jn(4, 10)
        {5, 0x41200000, 0xbe6fadd1},   // jn(5, 10) = -0.23406152
        {10, 0x41200000, 0x3e547730},  // n = x goes upward: 0.20748591 where J is 0.20748611
        {2, 0x3f800000, 0x3deb5285},   // downward: jn(2, 1) = 0.11490349
        {3, 0x40200000, 0x3e5dcc7f},   // jn(3, 2.5) = 0.21660039
        {20, 0x3f800000, 0x16efc21d},  // jn(20, 1) = 3.873503e-25
        {50, 0x41200000, 0x0e10c6e8},  // jn(50, 10) = 1.7845136e-30
        {2, 0x31000000, 0x21000000},   // 2^-29 itself goes downward
        {2, 0x2edbe6ff, 0x1cbce509},   // series: jn(2, 1e-10) = 1.25e-21
        {3, 0xaedbe6ff, 0x8ad85881},   // jn(3, -1e-10) = -2.0833334e-32
        {4, 0x2f800000, 0x00001555},   // jn(4, 2^-32): a subnormal result
        {-1, 0x40000000, 0xbf13a43d},  // jn(-1, 2) = j1(-2)
        {-3, 0x3f800000, 0xbca04354},  // jn(-3, 1) = jn(3, -1)
        {34, 0x2edbe6ff, 0x00000000},  // the series power underflows for n > 33
        {30, 0x3f800000, 0x00000000},  // the downward recurrence overflows: 3.5e-42 comes out 0
        {2, 0x80000000, 0x00000000},   // jn(n, ±0) = +0
        {3, 0x80000000, 0x00000000},
        {3, pinf, 0x00000000},
        {3, ninf, 0x80000000},  // jn(3, -inf) = -0 by the odd symmetry
        {2, ninf, 0x00000000},
        {2, qnan, qnan},
    };
    for (const auto& c : cases) {
        const float x = f32(c.x);
        const float r = dm::jn(c.n, x);
        EXPECT_SAME(r, f32(c.out)) << "jn(" << c.n << ", " << dmtest::show(x) << ")";
        if (r != 0.0f && r == r) {
            EXPECT_LE(dmtest::ulp_error(r, host::jn(c.n, static_cast<double>(x))), c.n == 10 ? 16.0 : 4.0)
                << "jn(" << c.n << ", " << dmtest::show(x) << ")";
        }
    }
}

TEST(Bessel, IntegerOrderSecondKind) {
    const OrderCase cases[] = {
        {2, 0x3f800000, 0xbfd34991},   // yn(2, 1) = -1.6506826
        {3, 0x40200000, 0xbf418cdb},   // yn(3, 2.5) = -0.7560555
        {10, 0x41200000, 0xbeb83990},  // yn(10, 10) = -0.35981417
        {10, 0x3a83126f, 0xfeb1f7f8},  // yn(10, 0.001) = -1.1828044e38
        {11, 0x3a83126f, ninf},        // the recurrence overflows and stops
        {-2, 0x40400000, 0xbe244005},  // Y_-n = (-1)^n·Y_n
        {-3, 0x40400000, 0x3f09ddde},
        {2, pinf, 0x00000000},
        {2, 0x00000000, ninf},
        {2, 0x80000000, ninf},
        {2, 0xbf800000, qnan},
        {2, ninf, qnan},
        {2, qnan, qnan},
    };
    for (const auto& c : cases) {
        const float x = f32(c.x);
        const float r = dm::yn(c.n, x);
        EXPECT_SAME(r, f32(c.out)) << "yn(" << c.n << ", " << dmtest::show(x) << ")";
        if (r - r == 0.0f) {  // finite
            EXPECT_LE(dmtest::ulp_error(r, host::yn(c.n, static_cast<double>(x))), 6.0)
                << "yn(" << c.n << ", " << dmtest::show(x) << ")";
        }
    }
}

// Orders 0 and 1 are j0/j1 and y0/y1, negative orders reflect, and J_n has the parity
// of n in x, bit for bit.
TEST(Bessel, IntegerOrderIdentities) {
    dmtest::Patterns rnd(63);
    for (int i = 0; i < 20000; ++i) {
        const float x = f32(bits(rnd.in_binades(97, 140)) | (rnd.next() & 0x80000000u));  // ±2^-30 to ±2^13
        const int n = 2 + static_cast<int>(rnd.next() % 40);
        SCOPED_TRACE(dmtest::show(x) + ", n = " + std::to_string(n));
        ASSERT_SAME(dm::jn(0, x), dm::j0(x));
        ASSERT_SAME(dm::jn(1, x), dm::j1(x));
        ASSERT_SAME(dm::yn(0, x), dm::y0(x));
        ASSERT_SAME(dm::yn(1, x), dm::y1(x));
        ASSERT_SAME(dm::yn(-1, x), -dm::y1(x));
        ASSERT_SAME(dm::jn(-n, x), dm::jn(n, -x));
        ASSERT_SAME(dm::jn(n, -x), n % 2 ? -dm::jn(n, x) : dm::jn(n, x));
        ASSERT_SAME(dm::yn(-n, x), n % 2 ? -dm::yn(n, x) : dm::yn(n, x));
    }
}

// Where the downward recurrence overflows, J_n(x) lies below the normal range and the
// result is +0 (-0 only through the odd symmetry). Running the rescaled recurrence on to
// order 0 would leave a zero of either sign here: the final J_0 estimate then starts
// from wherever the last overflow happened.
TEST(Bessel, UnderflowIsPositiveZero) {
    const std::pair<int, std::uint32_t> cases[] = {
        {129, 0x4034dbf4},  // 2.825925
        {268, 0x41140147},  // 9.250312
        {89, 0x41c3ecde},   // 24.49066
    };
    for (const auto& [n, xb] : cases) {
        const float x = f32(xb);
        EXPECT_BITS(dm::jn(n, x), 0x00000000u) << "jn(" << n << ", " << dmtest::show(x) << ")";
        EXPECT_BITS(dm::jn(n, -x), n % 2 ? 0x80000000u : 0x00000000u) << "jn(" << n << ", " << dmtest::show(-x) << ")";
    }
}

// The order INT_MIN is the order 2^31, without overflow: J and Y of even order.
TEST(Bessel, MostNegativeOrder) {
    EXPECT_BITS(dm::jn(INT_MIN, 1.0f), 0x00000000u);  // downward, overflows at once
    EXPECT_BITS(dm::jn(INT_MIN, -1.0f), 0x00000000u);
    EXPECT_BITS(dm::jn(INT_MIN + 1, 1.0f), 0x80000000u);  // odd order 2^31 - 1 at -1
    EXPECT_BITS(dm::jn(INT_MIN, 1e-10f), 0x00000000u);     // series
    EXPECT_BITS(dm::jn(INT_MIN, 0.0f), 0x00000000u);
    EXPECT_BITS(dm::jn(INT_MIN, f32(pinf)), 0x00000000u);
    EXPECT_BITS(dm::yn(INT_MIN, 1.0f), ninf);  // even: no sign change
    EXPECT_BITS(dm::yn(INT_MIN + 1, 1.0f), pinf);
    EXPECT_BITS(dm::yn(INT_MIN, 0.0f), ninf);
    EXPECT_NAN(dm::yn(INT_MIN, -1.0f));
}

// Huge orders just above huge arguments. At 2^24 + 2 with n one above, 2/x no longer
// moves the terms 2(n+k)/x of the continued fraction, which stay at 2 + 2^-22: the
// search for its length is at its longest (28773 terms), then the recurrence runs
// down through all 16777218 orders. With n 30000 above x = 2147453696 the downward
// recurrence overflows within the first few thousand steps and the call ends there.
TEST(Bessel, HugeOrderNearHugeArgument) {
    const float r = dm::jn(16777219, 16777218.0f);
    EXPECT_BITS(r, 0x3af1246au);
    const double ref = host::jn(16777219, 16777218.0);  // about 0.001741: the sine drift of j0 scales the result
    EXPECT_GT(static_cast<double>(r), 0.9 * ref);
    EXPECT_LT(static_cast<double>(r), 1.1 * ref);
    EXPECT_BITS(dm::jn(INT_MAX, 2147453696.0f), 0x00000000u);
}

}  // namespace
