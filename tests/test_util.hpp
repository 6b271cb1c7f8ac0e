// SPDX-License-Identifier: MIT
// Shared helpers of the test suites: bit-pattern comparison that prints both the
// pattern and the decimal value, a NaN-aware equality, distances in units in the
// last place, and a reproducible source of random bit patterns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>

#include "core/bits.hpp"

namespace dmtest {

using detmath::detail::bits;
using detmath::detail::f32;

inline std::string show(float x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "0x%08x (%.9g)", bits(x), static_cast<double>(x));
    return buf;
}

// EXPECT_BITS(actual, 0x3fb504f3): the exact bit pattern, printed in hex and decimal.
inline ::testing::AssertionResult same_bits(const char* actual_expr, const char*, float actual,
                                            std::uint32_t expected) {
    if (bits(actual) == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual_expr << " is " << show(actual) << ", expected " << show(f32(expected));
}
#define EXPECT_BITS(actual, expected) EXPECT_PRED_FORMAT2(::dmtest::same_bits, actual, expected)
#define ASSERT_BITS(actual, expected) ASSERT_PRED_FORMAT2(::dmtest::same_bits, actual, expected)

// EXPECT_SAME(a, b): identical bits, or both NaN (NaN sign and payload are not fixed).
inline bool same_value(float a, float b) { return bits(a) == bits(b) || (a != a && b != b); }
inline ::testing::AssertionResult same_value_fmt(const char* ae, const char* be, float a, float b) {
    if (same_value(a, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ae << " is " << show(a) << ", " << be << " is " << show(b);
}
#define EXPECT_SAME(a, b) EXPECT_PRED_FORMAT2(::dmtest::same_value_fmt, a, b)
#define ASSERT_SAME(a, b) ASSERT_PRED_FORMAT2(::dmtest::same_value_fmt, a, b)

#define EXPECT_NAN(x) EXPECT_TRUE((x) != (x)) << #x " is " << ::dmtest::show(x)

// Cases of a one-argument function as bit patterns, {argument, result}.
struct BitCase {
    std::uint32_t in, out;
};
// fn(in) has the bits out in every case (NaN results included: the library's NaN is
// 0x7fc00000).
inline void expect_cases(const char* name, float (*fn)(float) noexcept, std::initializer_list<BitCase> cases) {
    for (const BitCase& c : cases) EXPECT_BITS(fn(f32(c.in)), c.out) << name << "(" << show(f32(c.in)) << ")";
}
// The same, but an expected 0x7fc00000 accepts any NaN (the result of a NaN argument,
// whose sign and payload are not fixed).
inline void expect_cases_any_nan(const char* name, float (*fn)(float) noexcept, std::initializer_list<BitCase> cases) {
    for (const BitCase& c : cases) {
        const float got = fn(f32(c.in));
        if (c.out == 0x7fc00000u)
            EXPECT_NAN(got) << name << "(" << show(f32(c.in)) << ")";
        else
            EXPECT_BITS(got, c.out) << name << "(" << show(f32(c.in)) << ")";
    }
}

// Position of a float on a line where adjacent floats differ by one (±0 both map to 0).
inline std::int64_t ordinal(float x) {
    const std::int64_t b = bits(x) & 0x7fffffff;
    return (bits(x) >> 31) ? -b : b;
}
inline std::int64_t ulp_distance(float a, float b) {
    const std::int64_t d = ordinal(a) - ordinal(b);
    return d < 0 ? -d : d;
}

// Error of a float result in units in the last place of an exact reference value,
// the unit being that of the binade of the reference (subnormals: 2^-149).
inline double ulp_error(float result, double exact) {
    const std::uint64_t eb = bits(exact);
    std::int64_t e = static_cast<std::int64_t>((eb >> 52) & 0x7ff) - 1023;  // exact in [2^e, 2^(e+1))
    if (e < -126) e = -126;
    const double unit = detmath::detail::f64(static_cast<std::uint64_t>(e - 23 + 1023) << 52);
    const double d = static_cast<double>(result) - exact;
    return (d < 0 ? -d : d) / unit;
}

// Reproducible random bit patterns (mt19937's output sequence is fixed by the standard).
class Patterns {
public:
    explicit Patterns(std::uint32_t seed = 20261222u) : gen_(seed) {}
    std::uint32_t next() { return static_cast<std::uint32_t>(gen_()); }
    // A random finite float, uniform over bit patterns (all binades alike).
    float finite() {
        for (;;) {
            const float x = f32(next());
            if ((bits(x) & 0x7f800000u) != 0x7f800000u) return x;
        }
    }
    // A random positive finite float with exponent field in [lo, hi] (biased).
    float in_binades(unsigned lo, unsigned hi) {
        const unsigned e = lo + next() % (hi - lo + 1);
        return f32((e << 23) | (next() & 0x7fffffu));
    }

private:
    std::mt19937 gen_;
};

struct Case {
    std::uint32_t in;
    std::uint32_t out;
};

}  // namespace dmtest
