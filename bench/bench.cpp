// SPDX-License-Identifier: MIT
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
// bench/bench_report.py turns the JSON output into docs/performance.md.
#include <benchmark/benchmark.h>

#include "context.hpp"

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <math.h>  // the host's float functions: j0f, lgammaf_r, remainderf, ...
#include <string_view>
#include <type_traits>
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "domains.hpp"
#include "host.hpp"


namespace {

template <class F>
void throughput1(benchmark::State& st, const std::vector<float>& xs, F f) {
    for (auto _ : st)
        for (float x : xs) benchmark::DoNotOptimize(f(x));
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
}
template <class A, class B, class F>
void throughput2(benchmark::State& st, const std::vector<A>& as, const std::vector<B>& bs, F f) {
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

// The functions with a throughput benchmark so far: the correctly rounded family's
// lines without a benchmark written below get one from the registry.
std::set<std::string>& benched() {
    static std::set<std::string> names;
    return names;
}

// Names: throughput/<function>/detmath and throughput/<function>/<host function>, the
// function by its C++ name; the label states the arguments' domain.
template <class D, class H>
void one(const char* name, const char* host, const std::string& domain, std::vector<float> xs, D dm, H hf) {
    benched().insert(name);
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/detmath").c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput1(st, xs, dm); });
    benchmark::RegisterBenchmark((std::string("throughput/") + name + "/" + host).c_str(),
                                 [=](benchmark::State& st) { st.SetLabel(domain); throughput1(st, xs, hf); });
}
template <class A, class B, class D, class H>
void two(const char* name, const char* host, const std::string& domain, std::vector<A> as, std::vector<B> bs, D dm,
         H hf) {
    benched().insert(name);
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

}  // namespace

#include "host_calls.hpp"

namespace {

// detmath's function of each kind as a lambda of the benchmark's argument arrays.
#define DM_FN_f_f(CXX) [](float x) { return detmath::CXX(x); }
#define DM_FN_i_f DM_FN_f_f
#define DM_FN_f_fs DM_FN_f_f
#define DM_FN_f_fip(CXX)                \
    [](float x) {                       \
        int s;                          \
        return detmath::CXX(x, &s);     \
    }
#define DM_FN_f_ff(CXX) [](float x, float y) { return detmath::CXX(x, y); }
#define DM_FN_f_c(CXX) [](float x, float y) { return detmath::CXX(detmath::complex{x, y}); }
#define DM_FN_f_cp(CXX)                 \
    [](float x, float y) {              \
        const detmath::complex z{x, y}; \
        return detmath::CXX(&z);        \
    }
#define DM_FN_f_fi(CXX) [](float x, int n) { return detmath::CXX(x, n); }
#define DM_FN_f_if(CXX) [](int n, float x) { return detmath::CXX(n, x); }
// The arguments of each kind: 1 one float, 2 two floats, 3 (float, int), 4 (int, float).
#define ARGS_f_f 1
#define ARGS_i_f 1
#define ARGS_f_fs 1
#define ARGS_f_fip 1
#define ARGS_f_ff 2
#define ARGS_f_c 2
#define ARGS_f_cp 2
#define ARGS_f_fi 3
#define ARGS_f_if 4

// The two throughput benchmarks of a registry line; Shape as ARGS_ above.
template <int Shape, class D, class H>
void measure(const char* name, const char* host, const Domain& d, D dm, H hf) {
    if constexpr (Shape == 1) {
        one(name, host, d.label, floats(d.a, false), dm, hf);
    } else if constexpr (Shape == 2) {
        two(name, host, d.label, floats(d.a, false), floats(d.b, true), dm, hf);
    } else if constexpr (Shape == 3) {
        // The int comes second; the arrays are stored (x, n).
        two(name, host, d.label, floats(d.a, false), integers(d.b), dm, hf);
    } else {
        two(name, host, d.label, integers(d.a), floats(d.b, false), dm, hf);
    }
}

#define L1(expr) [](float x) { return expr; }
#define L2(expr) [](float x, float y) { return expr; }

// lgamma_r as a float function for the benchmarks: both calls are out of line and write
// the sign whether it is read or not.
float cr_lgamma_r(float x) noexcept {
    int s;
    return detmath::cr::lgamma_r(x, &s);
}
float host_lgammaf_r(float x) {
    int s;
    return ::lgammaf_r(x, &s);
}

void register_all() {
    namespace dm = detmath;
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...)                                 \
    measure<ARGS_##KIND>(#CXX, #HOST,                                                                            \
            domain_of(#CXX, ARGS_##KIND == 1 ? 1 : 2, ARGS_##KIND == 4, ARGS_##KIND == 3, LO1, HI1, LO2, HI2), \
            DM_FN_##KIND(CXX), [](auto... a) { return detmath::host::NAME##_host(a...); });
#include "core/registry.def"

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
            {"cr.sinh", "sinhf", "x uniform in [-10, 10]", uniform(-10, 10), cr::sinh, ::sinhf},
            {"cr.tanh", "tanhf", "x uniform in [-5, 5]", uniform(-5, 5), cr::tanh, ::tanhf},
            {"cr.atanh", "atanhf", "x uniform in [-1, 1]", uniform(-1, 1), cr::atanh, ::atanhf},
            {"cr.asinh", "asinhf", "x uniform in [-100, 100]", uniform(-100, 100), cr::asinh, ::asinhf},
            {"cr.acosh", "acoshf", "x log-uniform in [1, 1e6]", log_uniform(1, 1e6), cr::acosh, ::acoshf},
            {"cr.erf", "erff", "x uniform in [-4, 4]", uniform(-4, 4), cr::erf, ::erff},
            {"cr.erfc", "erfcf", "x uniform in [-4, 10]", uniform(-4, 10), cr::erfc, ::erfcf},
            {"cr.cosh", "coshf", "x uniform in [-10, 10]", uniform(-10, 10), cr::cosh, ::coshf},
            {"cr.cbrt", "cbrtf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::cbrt, ::cbrtf},
            // glibc 2.36 has no float tanpi, asinpi, acospi, atanpi or rsqrt: beside the
            // function of the same kind on the same arguments, and 1.0f/sqrtf.
            {"cr.tanpi", "tanf", "x uniform in [-4, 4]", uniform(-4, 4), cr::tanpi, ::tanf},
            {"cr.asinpi", "asinf", "x uniform in [-1, 1]", uniform(-1, 1), cr::asinpi, ::asinf},
            {"cr.acospi", "acosf", "x uniform in [-1, 1]", uniform(-1, 1), cr::acospi, ::acosf},
            {"cr.atanpi", "atanf", "x uniform in [-100, 100]", uniform(-100, 100), cr::atanpi, ::atanf},
            {"cr.rsqrt", "1.0f_div_sqrtf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::rsqrt,
             [](float x) { return 1.0f / ::sqrtf(x); }},
            // The host has no float 2^x - 1, ..., log10(1 + x): beside its expm1f and log1pf.
            {"cr.exp2m1", "expm1f", "x uniform in [-10, 10]", uniform(-10, 10), cr::exp2m1, ::expm1f},
            {"cr.exp10m1", "expm1f", "x uniform in [-4, 4]", uniform(-4, 4), cr::exp10m1, ::expm1f},
            {"cr.log2p1", "log1pf", "x uniform in [-0.9, 10]", uniform(-0.9, 10), cr::log2p1, ::log1pf},
            {"cr.log10p1", "log1pf", "x uniform in [-0.9, 10]", uniform(-0.9, 10), cr::log10p1, ::log1pf},
            {"cr.tgamma", "tgammaf", "x uniform in [-10, 10]", uniform(-10, 10), cr::tgamma, ::tgammaf},
            {"cr.tgamma.wide", "tgammaf", "x uniform in [-40, 35]", uniform(-40, 35), cr::tgamma, ::tgammaf},
            {"cr.lgamma", "lgammaf", "x uniform in [-10, 10]", uniform(-10, 10), cr::lgamma, ::lgammaf},
            {"cr.lgamma.wide", "lgammaf", "x uniform in [-100, 100]", uniform(-100, 100), cr::lgamma, ::lgammaf},
            {"cr.lgamma_r", "lgammaf_r", "x uniform in [-10, 10]", uniform(-10, 10), cr_lgamma_r, host_lgammaf_r},
            {"cr.j0", "j0f", "x uniform in [-30, 30]", uniform(-30, 30), cr::j0, ::j0f},
            {"cr.j0.large", "j0f", "x log-uniform in [32, 1e30]", log_uniform(32, 1e30), cr::j0, ::j0f},
            {"cr.j1", "j1f", "x uniform in [-30, 30]", uniform(-30, 30), cr::j1, ::j1f},
            {"cr.j1.large", "j1f", "x log-uniform in [32, 1e30]", log_uniform(32, 1e30), cr::j1, ::j1f},
            {"cr.y0", "y0f", "x uniform in [0, 30]", uniform(0, 30), cr::y0, ::y0f},
            {"cr.y0.large", "y0f", "x log-uniform in [32, 1e30]", log_uniform(32, 1e30), cr::y0, ::y0f},
            {"cr.y1", "y1f", "x uniform in [0, 30]", uniform(0, 30), cr::y1, ::y1f},
            {"cr.y1.large", "y1f", "x log-uniform in [32, 1e30]", log_uniform(32, 1e30), cr::y1, ::y1f},
        };
        for (const CrBench& b : crs) one(b.name, b.host, b.domain, b.xs, b.cr, b.hf);
        for (const CrBench& b : crs) lat1(b.name, b.host, b.domain, b.xs, b.cr, b.hf);
        two("cr.hypot", "hypotf", "x, y uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
            L2(cr::hypot(x, y)), L2(::hypotf(x, y)));
        lat2("cr.hypot", "hypotf", "x, y uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
             L2(cr::hypot(x, y)), L2(::hypotf(x, y)));
        two("cr.pow", "powf", "x uniform in [0.1, 10], y in [-10, 10]", uniform(0.1, 10), uniform2(-10, 10),
            L2(cr::pow(x, y)), L2(::powf(x, y)));
        lat2("cr.pow", "powf", "x uniform in [0.1, 10], y in [-10, 10]", uniform(0.1, 10), uniform2(-10, 10),
             L2(cr::pow(x, y)), L2(::powf(x, y)));
        two("cr.atan2", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
            L2(cr::atan2(x, y)), L2(::atan2f(x, y)));
        lat2("cr.atan2", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
             L2(cr::atan2(x, y)), L2(::atan2f(x, y)));

        // The IEEE operations beside glibc's float functions (the host's are called as a
        // program calls them: the compiler may inline some, fabsf and copysignf always).
        const CrBench ieee[] = {
            {"cr.sqrt", "sqrtf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), cr::sqrt, ::sqrtf},
            {"cr.floor", "floorf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::floor, ::floorf},
            {"cr.ceil", "ceilf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::ceil, ::ceilf},
            {"cr.trunc", "truncf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::trunc, ::truncf},
            {"cr.round", "roundf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::round, ::roundf},
            {"cr.rint", "rintf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::rint, ::rintf},
            {"cr.nearbyint", "nearbyintf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::nearbyint,
             ::nearbyintf},
            {"cr.fabs", "fabsf", "x uniform in [-1000, 1000]", uniform(-1000, 1000), cr::fabs, ::fabsf},
            {"cr.logb", "logbf", "x log-uniform in [1e-30, 1e30]", log_uniform(1e-30, 1e30), cr::logb, ::logbf},
        };
        for (const CrBench& b : ieee) one(b.name, b.host, b.domain, b.xs, b.cr, b.hf);
        one("cr.ilogb", "ilogbf", "x log-uniform in [1e-30, 1e30]", log_uniform(1e-30, 1e30),
            [](float x) { return cr::ilogb(x); }, [](float x) { return ::ilogbf(x); });
        one("cr.frexp", "frexpf", "x log-uniform in [1e-30, 1e30]", log_uniform(1e-30, 1e30),
            [](float x) { int e; const float m = cr::frexp(x, &e); return m + static_cast<float>(e); },
            [](float x) { int e; const float m = ::frexpf(x, &e); return m + static_cast<float>(e); });
        one("cr.modf", "modff", "x uniform in [-1000, 1000]", uniform(-1000, 1000),
            [](float x) { float i; const float f = cr::modf(x, &i); return f + i; },
            [](float x) { float i; const float f = ::modff(x, &i); return f + i; });
        const std::vector<float> rx = uniform(-64, 64), ry = uniform2(-8, 8), ax = uniform(-4, 4), ay = uniform2(-4, 4);
        // Both sides through a function pointer: a call of glibc's function even where the
        // compiler would inline its own (copysignf, fminf, fmaxf).
        struct CrBench2 {
            const char* name;
            const char* host;
            const char* domain;
            const std::vector<float>* xs;
            const std::vector<float>* ys;
            float (*cr)(float, float) noexcept;
            float (*hf)(float, float);
        };
        const std::vector<float> gx = log_uniform(1e20, 1e30), gy = uniform2(1, 2);
        const char* const rem_domain = "x uniform in [-64, 64], y in [-8, 8]";
        const CrBench2 pairs[] = {
            {"cr.fmod", "fmodf", rem_domain, &rx, &ry, cr::fmod, ::fmodf},
            {"cr.fmod.gap", "fmodf", "x log-uniform in [1e20, 1e30], y in [1, 2]", &gx, &gy, cr::fmod, ::fmodf},
            {"cr.remainder", "remainderf", rem_domain, &rx, &ry, cr::remainder, ::remainderf},
            {"cr.copysign", "copysignf", "x, y uniform in [-4, 4]", &ax, &ay, cr::copysign, ::copysignf},
            {"cr.fmin", "fminf", "x, y uniform in [-4, 4]", &ax, &ay, cr::fmin, ::fminf},
            {"cr.fmax", "fmaxf", "x, y uniform in [-4, 4]", &ax, &ay, cr::fmax, ::fmaxf},
            {"cr.fdim", "fdimf", "x, y uniform in [-4, 4]", &ax, &ay, cr::fdim, ::fdimf},
            {"cr.nextafter", "nextafterf", "x, y uniform in [-4, 4]", &ax, &ay, cr::nextafter, ::nextafterf},
        };
        for (const CrBench2& b : pairs) two(b.name, b.host, b.domain, *b.xs, *b.ys, b.cr, b.hf);
        two("cr.remquo", "remquof", rem_domain, rx, ry,
            [](float x, float y) { int q; const float r = cr::remquo(x, y, &q); return r + static_cast<float>(q); },
            [](float x, float y) { int q; const float r = ::remquof(x, y, &q); return r + static_cast<float>(q); });
        const std::vector<int> ns = ints(-40, 40);
        two("cr.ldexp", "ldexpf", "x uniform in [-4, 4], n in [-40, 40]", ax, ns,
            [](float x, int n) { return cr::ldexp(x, n); }, [](float x, int n) { return ::ldexpf(x, n); });
        two("cr.scalbn", "scalbnf", "x uniform in [-4, 4], n in [-40, 40]", ax, ns,
            [](float x, int n) { return cr::scalbn(x, n); }, [](float x, int n) { return ::scalbnf(x, n); });
        // fma: the third argument from a rotation of the second array.
        std::vector<float> az(ay.begin() + 1, ay.end());
        az.push_back(ay.front());
        const auto fma3 = [&](const char* side, auto f) {
            benchmark::RegisterBenchmark((std::string("throughput/cr.fma/") + side).c_str(), [=](benchmark::State& st) {
                st.SetLabel("x, y, z uniform in [-4, 4]");
                for (auto _ : st)
                    for (std::size_t i = 0; i < ax.size(); ++i) benchmark::DoNotOptimize(f(ax[i], ay[i], az[i]));
                st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * ax.size()));
            });
        };
        benched().insert("cr.fma");
        fma3("detmath", [](float x, float y, float z) { return cr::fma(x, y, z); });
        fma3("fmaf", [](float x, float y, float z) { return ::fmaf(x, y, z); });
        two("cr.atan2pi", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
            L2(cr::atan2pi(x, y)), L2(::atan2f(x, y)));
        lat2("cr.atan2pi", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
             L2(cr::atan2pi(x, y)), L2(::atan2f(x, y)));
        // sincos beside glibc's sincosf: both results kept; the latency chain runs through
        // their sum.
        struct Both {
            float s, c;
        };
        one("cr.sincos", "sincosf", "x uniform in [-10, 10]", uniform(-10, 10),
            [](float x) { Both b; cr::sincos(x, &b.s, &b.c); return b; },
            [](float x) { Both b; ::sincosf(x, &b.s, &b.c); return b; });
        lat1("cr.sincos", "sincosf", "x uniform in [-10, 10]", uniform(-10, 10),
             [](float x) { float s, c; cr::sincos(x, &s, &c); return s + c; },
             [](float x) { float s, c; ::sincosf(x, &s, &c); return s + c; });
        two("cr.powr", "powf", "x uniform in [0.1, 10], y in [-10, 10]", uniform(0.1, 10), uniform2(-10, 10),
            L2(cr::powr(x, y)), L2(::powf(x, y)));
        lat2("cr.powr", "powf", "x uniform in [0.1, 10], y in [-10, 10]", uniform(0.1, 10), uniform2(-10, 10),
             L2(cr::powr(x, y)), L2(::powf(x, y)));
        // The integer-argument ones beside the host's powf of the same value (and cbrtf).
        two("cr.pown", "powf", "x uniform in [-10, 10], n in [-20, 20]", uniform(-10, 10), ints(-20, 20),
            [](float x, int n) { return cr::pown(x, n); },
            [](float x, int n) { return ::powf(x, static_cast<float>(n)); });
        two("cr.rootn", "powf", "x uniform in [0.1, 1000], n in [4, 12]", uniform(0.1, 1000), ints(4, 12),
            [](float x, int n) { return cr::rootn(x, n); },
            [](float x, int n) { return ::powf(x, 1.0f / static_cast<float>(n)); });
        one("cr.rootn.3", "cbrtf", "x log-uniform in [1e-6, 1e6], n = 3", log_uniform(1e-6, 1e6),
            [](float x) { return cr::rootn(x, 3); }, ::cbrtf);
        two("cr.compoundn", "powf", "x uniform in [-0.5, 2], n in [-20, 20]", uniform(-0.5, 2), ints(-20, 20),
            [](float x, int n) { return cr::compoundn(x, n); },
            [](float x, int n) { return ::powf(1.0f + x, static_cast<float>(n)); });
    }
    // A line of the family without a benchmark above: one from its registry line (its
    // typical ranges, its HOST column). The kinds that measure() cannot take must be
    // written above; the suite's Bench.EveryFunction test runs --benchmark_list_tests and
    // fails on the message below.
#define CR_FN_f_f(CXX) [](float x) { return detmath::cr::CXX(x); }
#define CR_FN_i_f CR_FN_f_f
#define CR_FN_f_fip(CXX)                 \
    [](float x) {                        \
        int s;                           \
        return detmath::cr::CXX(x, &s);  \
    }
#define CR_FN_f_ff(CXX) [](float x, float y) { return detmath::cr::CXX(x, y); }
#define CR_FN_f_fi(CXX) [](float x, int n) { return detmath::cr::CXX(x, n); }
#define CR_MEASURE(SHAPE, NAME, CXX, KIND, LO1, HI1, LO2, HI2, HOST)                                             \
    measure<SHAPE>("cr." #NAME, #HOST, domain_of("cr." #CXX, SHAPE == 1 ? 1 : 2, false, SHAPE == 3, LO1, HI1, LO2, HI2), \
                   CR_FN_##KIND(CXX), [](auto... a) { return detmath::host::cr_##NAME##_host(a...); })
#define CR_BENCH_f_f(...) CR_MEASURE(1, __VA_ARGS__)
#define CR_BENCH_i_f(...) CR_MEASURE(1, __VA_ARGS__)
#define CR_BENCH_f_fip(...) CR_MEASURE(1, __VA_ARGS__)
#define CR_BENCH_f_ff(...) CR_MEASURE(2, __VA_ARGS__)
#define CR_BENCH_f_fi(...) CR_MEASURE(3, __VA_ARGS__)
#define CR_BY_HAND(NAME, CXX, KIND, ...)                                                             \
    do {                                                                                             \
        std::fprintf(stderr, "bench.cpp: cr." #NAME " (kind " #KIND ") has no benchmark: write one\n"); \
        std::exit(1);                                                                                \
    } while (false)
#define CR_BENCH_f_fff CR_BY_HAND
#define CR_BENCH_f_ffip CR_BY_HAND
#define CR_BENCH_f_fp CR_BY_HAND
#define CR_BENCH_v_fpp CR_BY_HAND
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    if (!benched().count("cr." #NAME)) CR_BENCH_##KIND(NAME, CXX, KIND, LO1, HI1, LO2, HI2, HOST);
#include "core/registry.def"
    // ---- end of the correctly rounded family ----

    // latency of the self-test's five functions
    lat1("my_sqrt", "sqrtf", "x uniform in [0, 1000]", uniform(0, 1000), L1(dm::my_sqrt(x)), L1(::sqrtf(x)));
    lat1("my_exp", "expf", "x uniform in [-87, 88]", uniform(-87, 88), L1(dm::my_exp(x)), L1(::expf(x)));
    lat1("my_log", "logf", "x log-uniform in [1e-6, 1e6]", log_uniform(1e-6, 1e6), L1(dm::my_log(x)), L1(::logf(x)));
    lat1("my_sin", "sinf", "x uniform in [-10, 10]", uniform(-10, 10), L1(dm::my_sin(x)), L1(::sinf(x)));
    lat2("my_atan2", "atan2f", "y, x uniform in [-100, 100]", uniform(-100, 100), uniform2(-100, 100),
         L2(dm::my_atan2(x, y)), L2(::atan2f(x, y)));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detmath_bench::add_build_context();
#if defined(__GLIBC__)
    benchmark::AddCustomContext("host_libm", std::string("glibc ") + gnu_get_libc_version());
#endif
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
