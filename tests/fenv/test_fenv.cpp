// SPDX-License-Identifier: MIT
// The library in a changed floating-point environment: flush-to-zero, denormals-are-zero
// and the directed rounding modes, set by hand.
//
// In each mode: the detection sees it and the guard (C++ and C) restores it exactly,
// nested too, leaving the sticky flags alone; every function ends, unguarded, over the
// fingerprint's inputs and the arguments that once looped (a hang is caught by the
// test's CTest timeout); and under the guard every result equals the default-mode one.
// Flushing modes exist on x86 (MXCSR) and AArch64 (FPCR) and are skipped elsewhere; the
// rounding modes are set through <cfenv> everywhere.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "../test_util.hpp"
#include "detmath/batch.hpp"
#include "detmath/detmath.h"
#include "detmath/math.hpp"
#include "fingerprint.hpp"
#include "functions.hpp"
#include "core/fenv.hpp"

namespace {

using detmath::detail::fp_read;
using detmath::detail::fp_word;
using detmath::detail::fp_write;
using dmtest::bits;
using dmtest::f32;

struct Mode {
    const char* name;
    int rounding;    // an FE_ rounding mode
    bool flush;      // flush-to-zero (results)
    bool zero_ins;   // denormals-are-zero (arguments); x86 only
};

const Mode modes[] = {
    {"ftz", FE_TONEAREST, true, false},
    {"daz", FE_TONEAREST, false, true},
    {"ftz_daz", FE_TONEAREST, true, true},
    {"upward", FE_UPWARD, false, false},
    {"downward", FE_DOWNWARD, false, false},
    {"toward_zero", FE_TOWARDZERO, false, false},
    {"ftz_daz_toward_zero", FE_TOWARDZERO, true, true},
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

// Sets a mode for the lifetime of the object and puts back what was there.
class in_mode {
public:
    explicit in_mode(const Mode& m) : saved_(fp_read()), rounding_(std::fegetround()) {
        std::fesetround(m.rounding);
        fp_word w = fp_read();
#if defined(DETMATH_FENV_MXCSR)
        if (m.flush) w |= 0x8000u;
        if (m.zero_ins) w |= 0x0040u;
#elif defined(DETMATH_FENV_FPCR)
        if (m.flush || m.zero_ins) w |= fp_word{1} << 24;  // FZ flushes both
#endif
        fp_write(w);
    }
    ~in_mode() {
        std::fesetround(rounding_);
        fp_write(saved_);
    }
    in_mode(const in_mode&) = delete;
    in_mode& operator=(const in_mode&) = delete;

private:
    fp_word saved_;
    int rounding_;
};

bool mode_available(const Mode& m) {
#if defined(DETMATH_FENV_MXCSR)
    (void)m;
    return true;
#elif defined(DETMATH_FENV_FPCR)
    return !m.zero_ins || m.flush;
#else
    return !m.flush && !m.zero_ins;
#endif
}

// Every function over a spread: the table's functions on the fingerprint's inputs are
// covered by fingerprint(); these add arguments that looped or ran long outside the
// default environment.
struct Hard {
    const char* what;
    float (*call)();
};
const Hard hard[] = {
    {"fmod(0x00800000, 0x007fffff)", [] { return detmath::fmod(f32(0x00800000), f32(0x007fffff)); }},
    {"fmod(0x4656dd92, 0x00625fc9)", [] { return detmath::fmod(f32(0x4656dd92), f32(0x00625fc9)); }},
    {"fmod(0x7f7fffff, 0x00000003)", [] { return detmath::fmod(f32(0x7f7fffff), f32(0x00000003)); }},
    {"drem(0x7f7fffff, 0x00000003)", [] { return detmath::drem(f32(0x7f7fffff), f32(0x00000003)); }},
    {"drem(0x4656dd92, 0x00625fc9)", [] { return detmath::drem(f32(0x4656dd92), f32(0x00625fc9)); }},
    {"jn(INT_MAX, 1)", [] { return detmath::jn(INT_MAX, 1.0f); }},
    {"yn(INT_MAX, 1)", [] { return detmath::yn(INT_MAX, 1.0f); }},
    {"jn(INT_MIN, 3)", [] { return detmath::jn(INT_MIN, 3.0f); }},
    {"yn(INT_MIN, 3)", [] { return detmath::yn(INT_MIN, 3.0f); }},
    {"jn(100000, 99000)", [] { return detmath::jn(100000, 99000.0f); }},
    {"yn(100000, 99000)", [] { return detmath::yn(100000, 99000.0f); }},
    {"jn(1000, 1e-30)", [] { return detmath::jn(1000, 1e-30f); }},
    {"yn(1000, 1e-30)", [] { return detmath::yn(1000, 1e-30f); }},
    {"sqrt(0x00000001)", [] { return detmath::sqrt(f32(0x00000001)); }},
    {"sqrt(0x007fffff)", [] { return detmath::sqrt(f32(0x007fffff)); }},
    {"gamma(5.5)", [] { return detmath::gamma(5.5f); }},
    {"lgamma(-30.5)", [] { return detmath::lgamma(-30.5f); }},
    {"pow(0x00000001, 0.5)", [] { return detmath::pow(f32(0x00000001), 0.5f); }},
    {"scalb(0x00000001, 200)", [] { return detmath::scalb(f32(0x00000001), 200); }},
};

// Random pairs of subnormals and finite values for the two remainders: about a third of
// them looped under flush-to-zero.
std::vector<std::pair<float, float>> remainder_pairs() {
    dmtest::Patterns rnd(1414);
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i < 3000; ++i) {
        const float x = i % 2 ? rnd.finite() : f32(rnd.next() & 0x807fffffu);
        v.emplace_back(x, f32((rnd.next() & 0x807fffffu) | 1u));
    }
    return v;
}

// Every function of the table on 600 arguments made from bit patterns alone (the
// fingerprint makes some of its inputs by arithmetic, which the environment changes).
// Orders of jn and yn beyond 1000 only with |x| < 2, where the recurrences are short.
std::vector<detmath::cli::Args> spread_args() {
    dmtest::Patterns rnd(77);
    std::vector<detmath::cli::Args> v;
    const int orders[] = {INT_MIN, -1001, -5, -1, 0, 1, 2, 7, 40, 1000, 1 << 20, INT_MAX};
    for (int i = 0; i < 600; ++i) {
        detmath::cli::Args a;
        // A quarter of the arguments subnormal.
        for (float* x : {&a.x, &a.y}) *x = i % 4 == 0 ? f32(rnd.next() & 0x807fffffu) : f32(rnd.next());
        a.n = i % 2 ? orders[rnd.next() % 12] : static_cast<int>(rnd.next() % 64) - 32;
        v.push_back(a);
    }
    return v;
}

struct Results {
    std::uint64_t fingerprint;
    std::vector<float> spread;
    std::vector<float> hard;
    std::vector<float> fmods, drems;
};

Results compute() {
    Results r;
    r.fingerprint = detmath::cli::fingerprint().overall;
    const std::vector<detmath::cli::Args> args = spread_args();
    for (const detmath::cli::Function& f : detmath::cli::functions()) {
        const bool order = f.kind == detmath::cli::Kind::f_if;
        for (detmath::cli::Args a : args) {
            // By the bits, so that every mode picks the same arguments.
            const std::uint32_t mag = dmtest::bits(a.x) & 0x7fffffffu;
            if (order && (a.n > 1000 || a.n < -1000) && mag >= 0x40000000u) a.x = 1.5f;      // |x| < 2
            else if (order && mag >= 0x461c4000u) a.x = f32(0x461c4000u | (mag & 0x80000000u));  // |x| <= 1e4
            const detmath::cli::Result res = f.call(a);
            r.spread.push_back(res.value);
            r.spread.push_back(f32(static_cast<std::uint32_t>(res.integer)));
            r.spread.push_back(res.part);  // the second float output (sincos, modf)
        }
    }
    for (const Hard& h : hard) r.hard.push_back(h.call());
    for (const auto& [x, y] : remainder_pairs()) {
        r.fmods.push_back(detmath::fmod(x, y));
        r.drems.push_back(detmath::drem(x, y));
    }
    return r;
}

const Results& default_results() {
    static const Results r = [] {
        EXPECT_TRUE(detmath::fp_environment_ok()) << "the tests must start in the default environment";
        return compute();
    }();
    return r;
}

class Environment : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        if (!mode_available(GetParam())) GTEST_SKIP() << "this machine cannot set " << GetParam().name;
        (void)default_results();
    }
};

// The control bits that the guard must put back (the flags are compared apart).
fp_word control(fp_word w) { return w & detmath::detail::fp_control_bits; }

TEST_P(Environment, DetectedAndRestoredExactly) {
    const in_mode mode(GetParam());
    const fp_word set = fp_read();
    EXPECT_FALSE(detmath::fp_environment_ok());
    EXPECT_EQ(detmath_fp_environment_ok(), 0);

    std::feclearexcept(FE_ALL_EXCEPT);
    volatile float one = 1.0f, three = 3.0f, zero = 0.0f;
    volatile float q = one / three;  // inexact before the guard
    {
        const detmath::fp_environment_guard guard;
        EXPECT_TRUE(detmath::fp_environment_ok());
        {
            const detmath::fp_environment_guard inner;  // finds the default, leaves it
            EXPECT_TRUE(detmath::fp_environment_ok());
        }
        EXPECT_TRUE(detmath::fp_environment_ok());
        q = one / zero;  // division by zero inside
    }
    (void)q;
    EXPECT_EQ(control(fp_read()), control(set));
    EXPECT_TRUE(std::fetestexcept(FE_INEXACT)) << "a flag raised before the guard was cleared";
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO)) << "a flag raised inside the guard was lost";
    EXPECT_FALSE(detmath::fp_environment_ok());

    const detmath_fp_env_t saved = detmath_fp_environment_enter();
    EXPECT_EQ(detmath_fp_environment_ok(), 1);
    const detmath_fp_env_t nested = detmath_fp_environment_enter();
    detmath_fp_environment_leave(nested);
    EXPECT_EQ(detmath_fp_environment_ok(), 1);
    detmath_fp_environment_leave(saved);
    EXPECT_EQ(control(fp_read()), control(set));
}

void expect_default(const Results& r, bool fingerprint) {
    const Results& want = default_results();
    if (fingerprint) {
        EXPECT_EQ(r.fingerprint, want.fingerprint);
    }
    ASSERT_EQ(r.spread.size(), want.spread.size());
    for (std::size_t i = 0; i < r.spread.size(); ++i) ASSERT_SAME(r.spread[i], want.spread[i]) << "spread entry " << i;
    for (std::size_t i = 0; i < r.hard.size(); ++i) EXPECT_SAME(r.hard[i], want.hard[i]) << hard[i].what;
    const auto pairs = remainder_pairs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        ASSERT_SAME(r.fmods[i], want.fmods[i]) << "fmod " << dmtest::show(pairs[i].first) << ", " << dmtest::show(pairs[i].second);
        ASSERT_SAME(r.drems[i], want.drems[i]) << "drem " << dmtest::show(pairs[i].first) << ", " << dmtest::show(pairs[i].second);
    }
}

// No hang (the timeout) and no crash; the exits of the Bessel recurrences give the
// default answer in every mode. Built to guard each call, the library gives the
// default results unguarded too.
TEST_P(Environment, EveryFunctionEndsUnguarded) {
    const in_mode mode(GetParam());
    const Results r = compute();
    EXPECT_BITS(detmath::jn(INT_MAX, 1.0f), 0x00000000u);
    EXPECT_BITS(detmath::yn(INT_MAX, 1.0f), 0xff800000u);
    EXPECT_BITS(detmath::yn(INT_MIN, 3.0f), 0xff800000u);
#if defined(DETMATH_GUARD_EACH_CALL)
    expect_default(r, false);
#endif
}

TEST_P(Environment, GuardedResultsAreTheDefaultOnes) {
    const in_mode mode(GetParam());
    Results r;
    {
        const detmath::fp_environment_guard guard;
        r = compute();
    }
    expect_default(r, true);
}

INSTANTIATE_TEST_SUITE_P(Modes, Environment, ::testing::ValuesIn(modes),
                         [](const ::testing::TestParamInfo<Mode>& i) { return std::string(i.param.name); });

// Exception traps unmasked (glibc's feenableexcept): the arguments below have finite
// results, but an intermediate step overflows or divides by zero, so an unguarded call
// raises SIGFPE there. Under the guard, which masks every exception, and through the
// array forms, which guard once per call, none traps and each result is the default one.
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)) && \
    !defined(DETMATH_GUARD_EACH_CALL)
struct TrapCase {
    const char* what;
    float (*call)();
};
const TrapCase trap_cases[] = {
    {"hypot(0x4108624e, 0xe4e68368)", [] { return detmath::hypot(f32(0x4108624e), f32(0xe4e68368)); }},
    {"cabs(0x4108624e, 0xe4e68368)", [] { return detmath::cabs({f32(0x4108624e), f32(0xe4e68368)}); }},
    {"z_abs(0x4108624e, 0xe4e68368)",
     [] {
         const detmath::complex z{f32(0x4108624e), f32(0xe4e68368)};
         return detmath::z_abs(&z);
     }},
    {"j0(0x691f71cb)", [] { return detmath::j0(f32(0x691f71cb)); }},
    {"j1(0x691f71cb)", [] { return detmath::j1(f32(0x691f71cb)); }},
    {"y0(0x691f71cb)", [] { return detmath::y0(f32(0x691f71cb)); }},
    {"y1(0x691f71cb)", [] { return detmath::y1(f32(0x691f71cb)); }},
    {"jn(-38, 0x691f71cb)", [] { return detmath::jn(-38, f32(0x691f71cb)); }},
    {"pow(0x7b23e383, 0xfe9c5702)", [] { return detmath::pow(f32(0x7b23e383), f32(0xfe9c5702)); }},
    {"drem(0x316c72ee, 0xff7b2df2)", [] { return detmath::drem(f32(0x316c72ee), f32(0xff7b2df2)); }},
};

TEST(TrapsUnmasked, GuardedAndArrayCallsNeverTrap) {
    std::vector<float> want;
    for (const TrapCase& c : trap_cases) want.push_back(c.call());
    const float hx[3] = {f32(0x4108624e), 1.0f, f32(0x4108624e)};
    const float hy[3] = {f32(0xe4e68368), 2.0f, f32(0xe4e68368)};
    const float jx[3] = {f32(0x691f71cb), 0.5f, f32(0x691f71cb)};
    float hypots[3], j0s[3];

    constexpr int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (feenableexcept(traps) == -1) GTEST_SKIP() << "this machine cannot unmask exception traps";
    std::vector<float> got;
    {
        const detmath::fp_environment_guard guard;
        for (const TrapCase& c : trap_cases) got.push_back(c.call());
    }
    detmath::batch::hypot(hx, hy, hypots, 3);
    detmath::batch::j0(jx, j0s, 3);
    const int still = fegetexcept();
    fedisableexcept(traps);
    std::feclearexcept(FE_ALL_EXCEPT);

    EXPECT_EQ(still, traps) << "the guard did not put the caller's trap enables back";
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_SAME(got[i], want[i]) << trap_cases[i].what;
    EXPECT_SAME(hypots[0], want[0]);
    EXPECT_SAME(hypots[2], want[0]);
    EXPECT_SAME(j0s[0], want[3]);
}
#endif

// The pair, in the default environment: the bound on fmod's passes cuts nothing.
TEST(DefaultEnvironment, FmodOfTheFormerlyLoopingPair) {
    EXPECT_BITS(detmath::fmod(f32(0x4656dd92), f32(0x00625fc9)), 0x005cc52fu);
}

}  // namespace
