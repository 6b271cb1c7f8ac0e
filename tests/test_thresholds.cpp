// SPDX-License-Identifier: MIT
// The branch points that the library tests on the binary32 argument are the same
// tests as the decimal (or double) bounds of the methods, compared after widening:
// for each, double(x) OP D and x OP' T agree for every float x. Both sides are
// monotone in x, so agreement on every float within a window around T (and on the
// special values) is agreement everywhere.
#include <cstdint>
#include <limits>

#include "test_util.hpp"

namespace {

enum class Op { lt, le, gt, ge };

template <class T>
bool holds(T a, Op op, T b) {
    switch (op) {
        case Op::lt: return a < b;
        case Op::le: return a <= b;
        case Op::gt: return a > b;
        case Op::ge: return a >= b;
    }
    return false;
}

struct Threshold {
    const char* where;
    double bound;   // the method's bound, compared as double(x) op bound
    Op op;
    std::uint32_t threshold;  // the binary32 threshold, compared as x float_op threshold
    Op float_op;
};

float from_ordinal(std::int64_t k) {
    return k < 0 ? dmtest::f32(0x80000000u | static_cast<std::uint32_t>(-k)) : dmtest::f32(static_cast<std::uint32_t>(k));
}

TEST(Thresholds, EqualTheDoubleComparisonsTheyReplace) {
    const double lnovfl = static_cast<double>(dmtest::f32(0x42b17217));
    const Threshold table[] = {
        {"cosh, sinh: scaled range", lnovfl + 0.7, Op::le, 0x42b2d87d, Op::le},
        {"cosh: exp_E form", 0.3465, Op::lt, 0x3eb16873, Op::lt},
        {"expm1: -1", -40.0, Op::lt, 0xc2200000, Op::lt},
        {"expm1: k = 1 order", -0.25, Op::lt, 0xbe800000, Op::lt},
        {"tanh: ±1", 22.0, Op::lt, 0x41b00000, Op::lt},
        {"erf: x·2/√π", 3.7e-9, Op::lt, 0x317e4317, Op::lt},
        {"atan2: -1/t", 2.4375, Op::lt, 0x401c0000, Op::lt},
        {"y1: pole term", 0x1p-54, Op::le, 0x24800000, Op::le},
        {"gamma: cut_hi", 1.0661243324683625, Op::le, 0x3f8876c3, Op::le},
        {"gamma: cut_hi from above", 1.0661243324683625, Op::ge, 0x3f8876c3, Op::gt},
        {"gamma: cut_lo", 0.06612433246836236, Op::gt, 0x3d876c31, Op::gt},
        {"gamma: cut_lo from below", 0.06612433246836236, Op::lt, 0x3d876c31, Op::le},
        {"gamma: +inf", 171.63, Op::gt, 0x432ba147, Op::gt},
        {"gamma: 1/x above", 1e-17, Op::gt, 0x233877aa, Op::gt},
        {"gamma: 1/x below", -1e-17, Op::gt, 0xa33877ab, Op::gt},
        {"lgamma: Stirling", 6.2436321449683625, Op::gt, 0x40c7cbd5, Op::gt},
        {"lgamma: near the minimum, above", 0.24363214496836236, Op::gt, 0x3e797ab4, Op::gt},
        {"lgamma: near the minimum, below", -0.28836785503163764, Op::lt, 0xbe93a4f3, Op::lt},
        {"lgamma: leading term only", 1e15, Op::gt, 0x58635fa9, Op::gt},
        {"lgamma: -ln|x| above", 1e-16, Op::gt, 0x24e69594, Op::gt},
        {"lgamma: -ln|x| below", -1e-16, Op::gt, 0xa4e69595, Op::gt},
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Threshold& t : table) {
        const float T = dmtest::f32(t.threshold);
        auto agree = [&](float x) {
            return holds(static_cast<double>(x), t.op, t.bound) == holds(x, t.float_op, T);
        };
        const std::int64_t k = dmtest::ordinal(T);
        for (std::int64_t i = k - 4096; i <= k + 4096; ++i)
            ASSERT_TRUE(agree(from_ordinal(i))) << t.where << " at " << dmtest::show(from_ordinal(i));
        for (float x : special) ASSERT_TRUE(agree(x)) << t.where << " at " << dmtest::show(x);
    }
}

}  // namespace
