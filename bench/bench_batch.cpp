// SPDX-License-Identifier: MIT
// detmath_bench_batch: the array functions over n = 4096 arguments, per element, beside
// the host's scalar float function over the same array, and, where they exist, glibc's
// AVX2 vector functions and SLEEF's AVX2 functions (bench/host_vector.cpp). Every
// array function is measured on the target the dispatch chooses, on AVX2 and on SSE4.
//
// Names: batch/FUNCTION/detmath, batch/FUNCTION/detmath-AVX2 and -SSE4, batch/FUNCTION/HOST
// (the scalar function in a loop), batch/FUNCTION/glibc:NAME and sleef:NAME. One
// iteration processes the whole array; items_per_second counts elements. The
// arguments are those of detmath_bench (bench/domains.hpp). tools/bench_report.py
// --batch turns the JSON output into the array table of docs/performance.md.
#include <benchmark/benchmark.h>

#include "context.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "batch/kernels.hpp"
#include "detmath/batch.hpp"
#include "detmath/math.hpp"
#include "domains.hpp"
#include "host_calls.hpp"
#include "host_vector.hpp"


namespace {

namespace batch = detmath::batch;
namespace kd = detmath::batch::detail;

// The id of a target of this build and machine by its name, 0 if there is none.
std::int64_t target_id(std::string_view name) {
    kd::Target t[64];
    const std::size_t n = kd::k_targets(t, 64);
    for (std::size_t i = 0; i < n; ++i)
        if (std::string_view(t[i].name) == name) return t[i].id;
    return 0;
}

// One benchmark: run() processes the arrays once; target 0 is the dispatched one.
template <class Run>
void reg(const std::string& name, const std::string& label, std::int64_t target, Run run) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
        st.SetLabel(label);
        if (target) kd::k_select(target);
        for (auto _ : st) {
            run();
            benchmark::ClobberMemory();
        }
        if (target) kd::k_select(0);
        st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(kCount));
    });
}

struct Arrays {
    std::vector<float> x, y;
    std::vector<int> n;
    std::vector<detmath::complex> z;
};

template <class Array, class Host>
void measure(const char* cxx, const char* host, const Domain& d, int kind_args, Array array, Host hostf) {
    auto a = std::make_shared<Arrays>();
    auto out = std::make_shared<std::vector<float>>(kCount);
    auto iout = std::make_shared<std::vector<int>>(kCount);
    if (kind_args == 4) {  // (int, float)
        a->n = integers(d.a);
        a->x = floats(d.b, false);
    } else {
        a->x = floats(d.a, false);
        if (kind_args == 2) a->y = floats(d.b, true);
        if (kind_args == 3) a->n = integers(d.b);
    }
    if (kind_args == 2) {
        a->z.resize(kCount);
        for (std::size_t i = 0; i < kCount; ++i) a->z[i] = detmath::complex{a->x[i], a->y[i]};
    }
    const std::string base = std::string("batch/") + cxx + "/";
    auto arr = [=] { array(*a, out->data(), iout->data()); };
    reg(base + "detmath", d.label, 0, arr);
    if (const std::int64_t avx2 = target_id("AVX2")) reg(base + "detmath-AVX2", d.label, avx2, arr);
    if (const std::int64_t sse4 = target_id("SSE4")) reg(base + "detmath-SSE4", d.label, sse4, arr);
    reg(base + host, d.label, 0, [=] { hostf(*a, out->data(), iout->data()); });
    if (__builtin_cpu_supports("avx2"))
        for (const HostVector& hv : host_vector_functions())
            if (std::string_view(hv.function) == cxx)
                reg(base + (std::string_view(hv.name).rfind("glibc", 0) == 0 ? "glibc:" + std::string(hv.name + 6)
                                                                          : "sleef:" + std::string(hv.name)),
                    d.label, 0, [=, run = hv.run] { run(a->x.data(), a->y.empty() ? nullptr : a->y.data(), out->data(), kCount); });
}

// The array call and the host loop of each kind of the registry.
#define ARR_f_f(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.x.data(), o, kCount); }
#define ARR_f_fs ARR_f_f
#define ARR_f_fip(CXX) [](Arrays& a, float* o, int* s) { batch::CXX(a.x.data(), o, s, kCount); }
#define ARR_i_f(CXX) [](Arrays& a, float*, int* o) { batch::CXX(a.x.data(), o, kCount); }
#define ARR_f_ff(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.x.data(), a.y.data(), o, kCount); }
#define ARR_f_c(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.z.data(), o, kCount); }
#define ARR_f_cp ARR_f_c
#define ARR_f_fi(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.x.data(), a.n.data(), o, kCount); }
#define ARR_f_if(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.n.data(), a.x.data(), o, kCount); }

#define HOST_f_f(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); }
#define HOST_f_fs HOST_f_f
#define HOST_f_fip(NAME) \
    [](Arrays& a, float* o, int* s) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); (void)s; }
#define HOST_i_f(NAME) [](Arrays& a, float*, int* o) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); }
#define HOST_f_ff(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i], a.y[i]); }
#define HOST_f_c HOST_f_ff
#define HOST_f_cp HOST_f_ff
#define HOST_f_fi(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i], a.n[i]); }
#define HOST_f_if(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.n[i], a.x[i]); }

#define ARGS_f_f 1
#define ARGS_i_f 1
#define ARGS_f_fs 1
#define ARGS_f_fip 1
#define ARGS_f_ff 2
#define ARGS_f_c 2
#define ARGS_f_cp 2
#define ARGS_f_fi 3
#define ARGS_f_if 4

void register_all() {
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...)                                 \
    measure(#CXX, #HOST,                                                                                         \
            domain_of(#CXX, ARGS_##KIND == 1 ? 1 : 2, ARGS_##KIND == 4, ARGS_##KIND == 3, LO1, HI1, LO2, HI2), \
            ARGS_##KIND, ARR_##KIND(CXX), HOST_##KIND(NAME));
#include "registry.def"
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detmath_bench::add_build_context();
    benchmark::AddCustomContext("dispatched_target", batch::target_name());
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
