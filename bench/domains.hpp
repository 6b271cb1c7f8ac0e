// SPDX-License-Identifier: MIT
// The arguments of the benchmarks: a fixed sequence per domain, and the domain of each
// function (listed below, else the registry's typical range). Shared by
// detmath_bench (bench.cpp) and detmath_bench_batch (bench_batch.cpp).
#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kCount = 4096;

// Arguments: a fixed sequence per domain (mt19937's output is fixed by the standard;
// the conversion to a float in [lo, hi) is done here, not by a distribution).
struct Gen {
    std::mt19937 g{20261222u};
    double unit() { return static_cast<double>(g()) / 4294967296.0; }
    float uniform(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * unit()); }
    float log_uniform(double lo, double hi) { return static_cast<float>(lo * std::pow(hi / lo, unit())); }
};

std::vector<float> uniform(double lo, double hi) {
    Gen g;
    std::vector<float> v(kCount);
    for (float& x : v) x = g.uniform(lo, hi);
    return v;
}
std::vector<float> log_uniform(double lo, double hi) {
    Gen g;
    std::vector<float> v(kCount);
    for (float& x : v) x = g.log_uniform(lo, hi);
    return v;
}
// A second argument from its own sequence, so the two are not equal.
std::vector<float> uniform2(double lo, double hi) {
    Gen g;
    g.g.discard(12345);
    std::vector<float> v(kCount);
    for (float& x : v) x = g.uniform(lo, hi);
    return v;
}
std::vector<int> ints(int lo, int hi) {
    Gen g;
    g.g.discard(999);
    std::vector<int> v(kCount);
    for (int& n : v) n = lo + static_cast<int>(g.g() % static_cast<unsigned>(hi - lo + 1));
    return v;
}



// The arguments of a throughput benchmark: how each is drawn, and the label. The first
// float argument comes from uniform()'s sequence (or log_uniform()'s), the second from
// uniform2()'s, an int from ints()'s.
enum class Law { uniform, log_uniform, ints };
struct Draw {
    Law law;
    double lo, hi;
};
struct Domain {
    const char* function;  // the C++ name
    const char* label;
    Draw a, b;             // the arguments in the order of the signature
};

// The domains of the historical family, kept so that docs/performance.md stays
// comparable. Every function of that family has a line; domain_of falls back to the
// registry's typical range only for a function added without one.
const Domain kDomains[] = {
    {"fabs", "x uniform in [-100, 100]", {Law::uniform, -100, 100}, {}},
    {"copysign", "x, y uniform in [-100, 100]", {Law::uniform, -100, 100}, {Law::uniform, -100, 100}},
    {"scalb", "x uniform in [-100, 100], n in [-20, 20]", {Law::uniform, -100, 100}, {Law::ints, -20, 20}},
    {"ldexp", "x uniform in [-100, 100], n in [-20, 20]", {Law::uniform, -100, 100}, {Law::ints, -20, 20}},
    {"logb", "x log-uniform in [1e-30, 1e30]", {Law::log_uniform, 1e-30, 1e30}, {}},
    {"finite", "x uniform in [-100, 100]", {Law::uniform, -100, 100}, {}},
    {"drem", "x uniform in [-1000, 1000], y in [0.5, 10]", {Law::uniform, -1000, 1000}, {Law::uniform, 0.5, 10}},
    {"my_sqrt", "x uniform in [0, 1000]", {Law::uniform, 0, 1000}, {}},
    {"floor", "x uniform in [-10000, 10000]", {Law::uniform, -1e4, 1e4}, {}},
    {"ceil", "x uniform in [-10000, 10000]", {Law::uniform, -1e4, 1e4}, {}},
    {"rint", "x uniform in [-10000, 10000]", {Law::uniform, -1e4, 1e4}, {}},
    {"fmod", "x uniform in [-1000, 1000], y in [0.5, 10]", {Law::uniform, -1000, 1000}, {Law::uniform, 0.5, 10}},
    {"cbrt", "x uniform in [-1000, 1000]", {Law::uniform, -1000, 1000}, {}},
    {"hypot", "x, y uniform in [-1000, 1000]", {Law::uniform, -1000, 1000}, {Law::uniform, -1000, 1000}},
    {"cabs", "x, y uniform in [-1000, 1000]", {Law::uniform, -1000, 1000}, {Law::uniform, -1000, 1000}},
    {"z_abs", "x, y uniform in [-1000, 1000]", {Law::uniform, -1000, 1000}, {Law::uniform, -1000, 1000}},
    {"my_exp", "x uniform in [-87, 88]", {Law::uniform, -87, 88}, {}},
    {"my_log", "x log-uniform in [1e-6, 1e6]", {Law::log_uniform, 1e-6, 1e6}, {}},
    {"expm1", "x uniform in [-10, 10]", {Law::uniform, -10, 10}, {}},
    {"log1p", "x uniform in [-0.9, 10]", {Law::uniform, -0.9, 10}, {}},
    {"log10", "x log-uniform in [1e-6, 1e6]", {Law::log_uniform, 1e-6, 1e6}, {}},
    {"pow", "x uniform in [0.1, 10], y in [-10, 10]", {Law::uniform, 0.1, 10}, {Law::uniform, -10, 10}},
    {"my_sin", "x uniform in [-10, 10]", {Law::uniform, -10, 10}, {}},
    {"cos", "x uniform in [-10, 10]", {Law::uniform, -10, 10}, {}},
    {"tan", "x uniform in [-10, 10]", {Law::uniform, -10, 10}, {}},
    {"my_atan2", "y, x uniform in [-100, 100]", {Law::uniform, -100, 100}, {Law::uniform, -100, 100}},
    {"atan", "x uniform in [-100, 100]", {Law::uniform, -100, 100}, {}},
    {"asin", "x uniform in [-1, 1]", {Law::uniform, -1, 1}, {}},
    {"acos", "x uniform in [-1, 1]", {Law::uniform, -1, 1}, {}},
    {"sinh", "x uniform in [-20, 20]", {Law::uniform, -20, 20}, {}},
    {"cosh", "x uniform in [-20, 20]", {Law::uniform, -20, 20}, {}},
    {"tanh", "x uniform in [-10, 10]", {Law::uniform, -10, 10}, {}},
    {"asinh", "x uniform in [-100, 100]", {Law::uniform, -100, 100}, {}},
    {"acosh", "x uniform in [1, 100]", {Law::uniform, 1, 100}, {}},
    {"atanh", "x uniform in [-0.99, 0.99]", {Law::uniform, -0.99, 0.99}, {}},
    {"erf", "x uniform in [-5, 5]", {Law::uniform, -5, 5}, {}},
    {"erfc", "x uniform in [-5, 10]", {Law::uniform, -5, 10}, {}},
    {"gamma", "x uniform in [0.1, 30]", {Law::uniform, 0.1, 30}, {}},
    {"lgamma", "x uniform in [0.1, 100]", {Law::uniform, 0.1, 100}, {}},
    {"lgamma_r", "x uniform in [0.1, 100]", {Law::uniform, 0.1, 100}, {}},
    {"j0", "x uniform in [0, 50]", {Law::uniform, 0, 50}, {}},
    {"y0", "x uniform in (0, 50]", {Law::uniform, 0.01, 50}, {}},
    {"j1", "x uniform in [0, 50]", {Law::uniform, 0, 50}, {}},
    {"y1", "x uniform in (0, 50]", {Law::uniform, 0.01, 50}, {}},
    {"jn", "n in [2, 10], x uniform in [0, 50]", {Law::ints, 2, 10}, {Law::uniform, 0, 50}},
    {"yn", "n in [2, 10], x uniform in (0, 50]", {Law::ints, 2, 10}, {Law::uniform, 0.01, 50}},
};

std::vector<float> floats(const Draw& d, bool second) {
    if (d.law == Law::log_uniform) return log_uniform(d.lo, d.hi);
    return second ? uniform2(d.lo, d.hi) : uniform(d.lo, d.hi);
}
[[maybe_unused]] std::vector<int> integers(const Draw& d) { return ints(static_cast<int>(d.lo), static_cast<int>(d.hi)); }

std::string range_label(const char* what, int lo, int hi) {
    return std::string(what) + " uniform in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]";
}

// The listed domain of a function, or one from its typical ranges (ints in [0, 10]).
Domain domain_of(const char* function, int arguments, bool int_first, bool int_second, int lo1, int hi1, int lo2,
                 int hi2) {
    for (const Domain& d : kDomains)
        if (std::string_view(d.function) == function) return d;
    static std::vector<std::string> labels;  // the labels outlive the registration
    const Draw x{Law::uniform, static_cast<double>(lo1), static_cast<double>(hi1)};
    const Draw n{Law::ints, 0, 10};
    if (arguments == 1) {
        labels.push_back(range_label("x", lo1, hi1));
        return {function, labels.back().c_str(), x, {}};
    }
    if (int_first) {
        labels.push_back("n in [0, 10], " + range_label("x", lo1, hi1));
        return {function, labels.back().c_str(), n, x};
    }
    if (int_second) {
        labels.push_back(range_label("x", lo1, hi1) + ", n in [0, 10]");
        return {function, labels.back().c_str(), x, n};
    }
    labels.push_back(range_label("x", lo1, hi1) + ", " + range_label("y", lo2, hi2));
    return {function, labels.back().c_str(), x, {Law::uniform, static_cast<double>(lo2), static_cast<double>(hi2)}};
}

}  // namespace
