// detmath_bench: the throughput of every public function over an array of arguments
// drawn from its usual domain, beside the host's float function of the same name on
// the same arguments; and the latency of the five self-test functions, where each
// call's argument depends on the previous result.
//
// Throughput: each iteration calls the function once on each of kCount arguments and
// keeps every result (benchmark::DoNotOptimize), so independent calls can overlap;
// items_per_second counts calls. Latency: the argument of call i is a[i] + r * 0,
// with r the result of call i - 1; the product and sum cannot be folded away (r may be
// a NaN or an infinity), so each call waits for the one before. Both sides pay that
// multiply and add. The host functions are called as a program would call them, so
// the compiler may inline some of them (sqrtf, fabsf, copysignf, ...).
//
// tools/bench_report.py turns the JSON output into docs/performance.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <math.h>  // the host's float functions: j0f, lgammaf_r, remainderf, ...
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "detmath/cr.hpp"
#include "detmath/math.hpp"

#ifndef DETMATH_BENCH_FLAGS
#define DETMATH_BENCH_FLAGS "unknown"
#endif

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

template <class F>
void throughput1(benchmark::State& st, const std::vector<float>& xs, F f) {
    for (auto _ : st)
        for (float x : xs) benchmark::DoNotOptimize(f(x));
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
}
template <class A, class F>
void throughput2(benchmark::State& st, const std::vector<A>& as, const std::vector<float>& bs, F f) {
    for (auto _ : st)
        for (std::size_t i = 0; i < as.size(); ++i) benchmark::DoNotOptimize(f(as[i], bs[i]));
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * as.size()));
}
template <class F>
void latency1(benchmark::State& st, const std::vector<float>& xs, F f) {
    float r = 0;
    for (auto _ : st)
        for (float x : xs) r = f(x + r * 0.0f);
    benchmark::DoNotOptimize(r);
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
}
template <class F>
void latency2(benchmark::State& st, const std::vector<float>& as, const std::vector<float>& bs, F f) {
    float r = 0;
    for (auto _ : st)
        for (std::size_t i = 0; i < as.size(); ++i) r = f(as[i] + r * 0.0f, bs[i]);
    benchmark::DoNotOptimize(r);
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * as.size()));
}

// Names: throughput/<function>/detmath and throughput/<function>/<host function>; the
// label states the arguments' domain.
template <class D, class H>
void one(const char* name, const char* host, const std::string& domain, std::vector<float> xs, D dm, H hf) {
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/detmath").c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput1(st, xs, dm); });
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/" + host).c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput1(st, xs, hf); });
}
template <class A, class D, class H>
void two(const char* name, const char* host, const std::string& domain, std::vector<A> as, std::vector<float> bs, D dm,
         H hf) {
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/detmath").c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput2(st, as, bs, dm); });
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/" + host).c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput2(st, as, bs, hf); });
}
template <class D, class H>
void lat1(const char* name, const char* host, const std::string& domain, std::vector<float> xs, D dm, H hf) {
    benchmark::RegisterBenchmark((std::string("latency/") + name + "/detmath").c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); latency1(st, xs, dm); });
    benchmark::RegisterBenchmark((std::string("latency/") + name + "/" + host).c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); latency1(st, xs, hf); });
}
template <class D, class H>
void lat2(const char* name, const char* host, const std::string& domain, std::vector<float> as, std::vector<float> bs,
          D dm, H hf) {
    benchmark::RegisterBenchmark((std::string("latency/") + name + "/detmath").c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); latency2(st, as, bs, dm); });
    benchmark::RegisterBenchmark((std::string("latency/") + name + "/" + host).c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); latency2(st, as, bs, hf); });
}

#define L1(expr) [](float x) { return expr; }
#define L2(expr) [](float x, float y) { return expr; }
#define LN(expr) [](int n, float x) { return expr; }

void register_all() {
    namespace dm = detmath;
    // support primitives
    one("fabs", "fabsf", "x uniform in [-100, 100]", uniform(-100, 100), L1(dm::fabs(x)), L1(::fabsf(x)));
    two("copysign", "copysignf", "x, y uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
        L2(dm::copysign(x, y)), L2(::copysignf(x, y)));
    {
        // scalb(x, n): the int comes second; the arrays are stored (x, n) here.
        const auto xs = uniform(-100, 100);
        const auto ns = ints(-20, 20);
        const std::string d = "x uniform in [-100, 100], n in [-20, 20]";
        benchmark::RegisterBenchmark("throughput/scalb/detmath", [=](benchmark::State& st) {
            st.SetLabel(d);
            for (auto _ : st)
                for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(dm::scalb(xs[i], ns[i]));
            st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kCount));
        });
        benchmark::RegisterBenchmark("throughput/scalb/scalbnf", [=](benchmark::State& st) {
            st.SetLabel(d);
            for (auto _ : st)
                for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(::scalbnf(xs[i], ns[i]));
            st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kCount));
        });
        benchmark::RegisterBenchmark("throughput/ldexp/detmath", [=](benchmark::State& st) {
            st.SetLabel(d);
            for (auto _ : st)
                for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(dm::ldexp(xs[i], ns[i]));
            st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kCount));
        });
        benchmark::RegisterBenchmark("throughput/ldexp/ldexpf", [=](benchmark::State& st) {
            st.SetLabel(d);
            for (auto _ : st)
                for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(::ldexpf(xs[i], ns[i]));
            st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kCount));
        });
    }
    one("logb", "ilogbf", "x log-uniform in [1e-30, 1e30]", log_uniform(1e-30, 1e30), L1(dm::logb(x)), L1(::ilogbf(x)));
    one("finite", "isfinite", "x uniform in [-100, 100]", uniform(-100, 100), L1(dm::finite(x)),
        L1(static_cast<int>(std::isfinite(x))));
    two("drem", "remainderf", "x uniform in [-1000, 1000], y in [0.5, 10]", uniform(-1000, 1000), uniform2(0.5, 10),
        L2(dm::drem(x, y)), L2(::remainderf(x, y)));
    // roots, rounding, remainder, norm
    one("my_sqrt", "sqrtf", "x uniform in [0, 1000]", uniform(0, 1000), L1(dm::my_sqrt(x)), L1(::sqrtf(x)));
    one("floor", "floorf", "x uniform in [-10000, 10000]", uniform(-1e4, 1e4), L1(dm::floor(x)), L1(::floorf(x)));
    one("ceil", "ceilf", "x uniform in [-10000, 10000]", uniform(-1e4, 1e4), L1(dm::ceil(x)), L1(::ceilf(x)));
    one("rint", "rintf", "x uniform in [-10000, 10000]", uniform(-1e4, 1e4), L1(dm::rint(x)), L1(::rintf(x)));
    two("fmod", "fmodf", "x uniform in [-1000, 1000], y in [0.5, 10]", uniform(-1000, 1000), uniform2(0.5, 10),
        L2(dm::fmod(x, y)), L2(::fmodf(x, y)));
    one("cbrt", "cbrtf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), L1(dm::cbrt(x)), L1(::cbrtf(x)));
    two("hypot", "hypotf", "x, y uniform in [-1000, 1000]", uniform(-1000, 1000), uniform2(-1000, 1000),
        L2(dm::hypot(x, y)), L2(::hypotf(x, y)));
    two("cabs", "cabsf", "x, y uniform in [-1000, 1000]", uniform(-1000, 1000), uniform2(-1000, 1000),
        L2(dm::cabs(dm::complex{x, y})), L2(std::abs(std::complex<float>(x, y))));
    two("z_abs", "cabsf", "x, y uniform in [-1000, 1000]", uniform(-1000, 1000), uniform2(-1000, 1000),
        [](float x, float y) {
            const dm::complex z{x, y};
            return dm::z_abs(&z);
        },
        L2(std::abs(std::complex<float>(x, y))));
    // exponentials and logarithms
    one("my_exp", "expf", "x uniform in [-87, 88]", uniform(-87, 88), L1(dm::my_exp(x)), L1(::expf(x)));
    one("my_log", "logf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), L1(dm::my_log(x)), L1(::logf(x)));
    one("expm1", "expm1f", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::expm1(x)), L1(::expm1f(x)));
    one("log1p", "log1pf", "x uniform in [-0.9, 10]", uniform(-0.9, 10), L1(dm::log1p(x)), L1(::log1pf(x)));
    one("log10", "log10f", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), L1(dm::log10(x)), L1(::log10f(x)));
    two("pow", "powf", "x uniform in [0.1, 10], y in [-10, 10]", uniform(0.1, 10), uniform2(-10, 10),
        L2(dm::pow(x, y)), L2(::powf(x, y)));
    // circular functions
    one("my_sin", "sinf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::my_sin(x)), L1(::sinf(x)));
    one("cos", "cosf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::cos(x)), L1(::cosf(x)));
    one("tan", "tanf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::tan(x)), L1(::tanf(x)));
    two("my_atan2", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
        L2(dm::my_atan2(x, y)), L2(::atan2f(x, y)));
    one("atan", "atanf", "x uniform in [-100, 100]", uniform(-100, 100), L1(dm::atan(x)), L1(::atanf(x)));
    one("asin", "asinf", "x uniform in [-1, 1]", uniform(-1, 1), L1(dm::asin(x)), L1(::asinf(x)));
    one("acos", "acosf", "x uniform in [-1, 1]", uniform(-1, 1), L1(dm::acos(x)), L1(::acosf(x)));
    one("sinh", "sinhf", "x uniform in [-20, 20]", uniform(-20, 20), L1(dm::sinh(x)), L1(::sinhf(x)));
    one("cosh", "coshf", "x uniform in [-20, 20]", uniform(-20, 20), L1(dm::cosh(x)), L1(::coshf(x)));
    one("tanh", "tanhf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::tanh(x)), L1(::tanhf(x)));
    one("asinh", "asinhf", "x uniform in [-100, 100]", uniform(-100, 100), L1(dm::asinh(x)), L1(::asinhf(x)));
    one("acosh", "acoshf", "x uniform in [1, 100]", uniform(1, 100), L1(dm::acosh(x)), L1(::acoshf(x)));
    one("atanh", "atanhf", "x uniform in [-0.99, 0.99]", uniform(-0.99, 0.99), L1(dm::atanh(x)), L1(::atanhf(x)));
    one("erf", "erff", "x uniform in [-5, 5]", uniform(-5, 5), L1(dm::erf(x)), L1(::erff(x)));
    one("erfc", "erfcf", "x uniform in [-5, 10]", uniform(-5, 10), L1(dm::erfc(x)), L1(::erfcf(x)));
    one("gamma", "tgammaf", "x uniform in [0.1, 30]", uniform(0.1, 30), L1(dm::gamma(x)), L1(::tgammaf(x)));
    one("lgamma", "lgammaf", "x uniform in [0.1, 100]", uniform(0.1, 100), L1(dm::lgamma(x)), L1(::lgammaf(x)));
    one("lgamma_r", "lgammaf_r", "x uniform in [0.1, 100]", uniform(0.1, 100), [](float x) { int s; return dm::lgamma_r(x, &s); }, [](float x) { int s; return ::lgammaf_r(x, &s); });
    one("j0", "j0f", "x uniform in [0, 50]", uniform(0, 50), L1(dm::j0(x)), L1(::j0f(x)));
    one("y0", "y0f", "x uniform in (0, 50]", uniform(0.01, 50), L1(dm::y0(x)), L1(::y0f(x)));
    one("j1", "j1f", "x uniform in [0, 50]", uniform(0, 50), L1(dm::j1(x)), L1(::j1f(x)));
    one("y1", "y1f", "x uniform in (0, 50]", uniform(0.01, 50), L1(dm::y1(x)), L1(::y1f(x)));
    two("jn", "jnf", "n in [2, 10], x uniform in [0, 50]", ints(2, 10), uniform(0, 50), LN(dm::jn(n, x)), LN(::jnf(n, x)));
    two("yn", "ynf", "n in [2, 10], x uniform in (0, 50]", ints(2, 10), uniform(0.01, 50), LN(dm::yn(n, x)), LN(::ynf(n, x)));

    // ---- the correctly rounded family: throughput and latency beside the host ----
    {
        namespace cr = detmath::cr;
        struct CrBench {
            const char* name;
            const char* host;
            const char* domain;
            std::vector<float> xs;
            float (*cr)(float) noexcept;
            float (*hf)(float);
        };
        const CrBench crs[] = {
            {"cr.exp", "expf", "x uniform in [-87, 88]", uniform(-87, 88), cr::exp, ::expf},
            {"cr.exp2", "exp2f", "x uniform in [-125, 127]", uniform(-125, 127), cr::exp2, ::exp2f},
            {"cr.exp10", "exp10f", "x uniform in [-37, 38]", uniform(-37, 38), cr::exp10,
#if defined(__GLIBC__)
             ::exp10f},
#else
             [](float x) { return ::powf(10.0f, x); }},
#endif
            {"cr.expm1", "expm1f", "x uniform in [-10, 10]", uniform(-10, 10), cr::expm1, ::expm1f},
            {"cr.log", "logf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::log, ::logf},
            {"cr.log2", "log2f", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::log2, ::log2f},
            {"cr.log10", "log10f", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::log10, ::log10f},
            {"cr.log1p", "log1pf", "x uniform in [-0.9, 10]", uniform(-0.9, 10), cr::log1p, ::log1pf},
            {"cr.sin", "sinf", "x uniform in [-10, 10]", uniform(-10, 10), cr::sin, ::sinf},
            {"cr.cos", "cosf", "x uniform in [-10, 10]", uniform(-10, 10), cr::cos, ::cosf},
            {"cr.sin.large", "sinf", "x log-uniform in [1e4, 1e30]", log_uniform(1e4, 1e30), cr::sin, ::sinf},
            {"cr.tan", "tanf", "x uniform in [-10, 10]", uniform(-10, 10), cr::tan, ::tanf},
            {"cr.atan", "atanf", "x uniform in [-100, 100]", uniform(-100, 100), cr::atan, ::atanf},
            {"cr.asin", "asinf", "x uniform in [-1, 1]", uniform(-1, 1), cr::asin, ::asinf},
            {"cr.acos", "acosf", "x uniform in [-1, 1]", uniform(-1, 1), cr::acos, ::acosf},
        };
        for (const CrBench& b : crs) one(b.name, b.host, b.domain, b.xs, b.cr, b.hf);
        for (const CrBench& b : crs) lat1(b.name, b.host, b.domain, b.xs, b.cr, b.hf);
    }
    // ---- end of the correctly rounded family ----

    // latency of the self-test's five functions
    lat1("my_sqrt", "sqrtf", "x uniform in [0, 1000]", uniform(0, 1000), L1(dm::my_sqrt(x)), L1(::sqrtf(x)));
    lat1("my_exp", "expf", "x uniform in [-87, 88]", uniform(-87, 88), L1(dm::my_exp(x)), L1(::expf(x)));
    lat1("my_log", "logf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), L1(dm::my_log(x)), L1(::logf(x)));
    lat1("my_sin", "sinf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::my_sin(x)), L1(::sinf(x)));
    lat2("my_atan2", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
         L2(dm::my_atan2(x, y)), L2(::atan2f(x, y)));
}

std::string cpu_model() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", std::string("clang ") + __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", std::string("gcc ") + __VERSION__);
#endif
    benchmark::AddCustomContext("flags", DETMATH_BENCH_FLAGS);
    benchmark::AddCustomContext("cpu_model", cpu_model());
#if defined(__GLIBC__)
    benchmark::AddCustomContext("host_libm", std::string("glibc ") + gnu_get_libc_version());
#endif
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
