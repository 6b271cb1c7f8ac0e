// SPDX-License-Identifier: MIT
// detmath_bench_fenv: what protecting the floating-point environment costs.
//
//   fenv/ok                      one fp_environment_ok() (a read of the control word)
//   fenv/guard/<env>             one fp_environment_guard made and destroyed, in the default
//                                environment (read only) and under flush-to-zero (read,
//                                switch, restore)
//   per_call/<f>/plain           the function over 4096 arguments, as the library is built
//   per_call/<f>/scoped          the same with the library's own per-call scope around each
//                                call: what guarding every call inside the library costs
//   per_scope/<f>/guarded        the 4096 calls under one guard, as a caller would put it
//                                around a frame's work
//
// Build with -DDETMATH_GUARD_EACH_CALL=ON and the plain rows pay the per-call guard.
#include <benchmark/benchmark.h>

#include "context.hpp"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "detmath/math.hpp"
#include "core/fenv.hpp"


namespace {

constexpr std::size_t kCount = 4096;

std::vector<float> uniform(float lo, float hi) {
    std::mt19937 g{20261224u};
    std::vector<float> v(kCount);
    for (float& x : v) x = lo + (hi - lo) * static_cast<float>(static_cast<double>(g()) / 4294967296.0);
    return v;
}

// Flush-to-zero set for the benchmark's lifetime where it can be (x86 MXCSR, AArch64 FPCR).
struct flush_to_zero {
    detmath::detail::fp_word saved = detmath::detail::fp_read();
    flush_to_zero() {
#if defined(DETMATH_FENV_MXCSR)
        detmath::detail::fp_write(saved | 0x8040u);
#elif defined(DETMATH_FENV_FPCR)
        detmath::detail::fp_write(saved | (1u << 24));
#endif
    }
    ~flush_to_zero() { detmath::detail::fp_write(saved); }
};

template <class F>
void per_call(const char* name, std::vector<float> xs, F f) {
    benchmark::RegisterBenchmark((std::string("per_call/") + name + "/plain").c_str(), [=](benchmark::State& st) {
        for (auto _ : st)
            for (float x : xs) benchmark::DoNotOptimize(f(x));
        st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
    });
    benchmark::RegisterBenchmark((std::string("per_call/") + name + "/scoped").c_str(), [=](benchmark::State& st) {
        for (auto _ : st)
            for (float x : xs) {
                const detmath::detail::default_fp_scope scope;
                benchmark::DoNotOptimize(f(x));
            }
        st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
    });
    benchmark::RegisterBenchmark((std::string("per_scope/") + name + "/guarded").c_str(), [=](benchmark::State& st) {
        for (auto _ : st) {
            const detmath::fp_environment_guard guard;
            for (float x : xs) benchmark::DoNotOptimize(f(x));
        }
        st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * xs.size()));
    });
}

void register_all() {
    benchmark::RegisterBenchmark("fenv/ok", [](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(detmath::fp_environment_ok());
    });
    benchmark::RegisterBenchmark("fenv/guard/default", [](benchmark::State& st) {
        for (auto _ : st) {
            const detmath::fp_environment_guard guard;
            benchmark::ClobberMemory();
        }
    });
    benchmark::RegisterBenchmark("fenv/guard/flush_to_zero", [](benchmark::State& st) {
        const flush_to_zero ftz;
        for (auto _ : st) {
            const detmath::fp_environment_guard guard;
            benchmark::ClobberMemory();
        }
    });
    namespace dm = detmath;
    per_call("floor", uniform(-1e4f, 1e4f), [](float x) { return dm::floor(x); });
    per_call("sqrt", uniform(0, 1000), [](float x) { return dm::sqrt(x); });
    per_call("exp", uniform(-87, 88), [](float x) { return dm::exp(x); });
    per_call("log", uniform(1e-3f, 1e3f), [](float x) { return dm::log(x); });
    per_call("sin", uniform(-10, 10), [](float x) { return dm::sin(x); });
    per_call("atan", uniform(-100, 100), [](float x) { return dm::atan(x); });
    per_call("j0", uniform(0, 50), [](float x) { return dm::j0(x); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detmath_bench::add_build_context();
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
