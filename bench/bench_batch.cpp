// SPDX-License-Identifier: MIT
// detmath_bench_batch: the array functions over n = 4096 arguments, per element, beside
// the host's scalar float function over the same array, and, where they exist, glibc's
// AVX2 vector functions and SLEEF's AVX2 functions (bench/host_vector.cpp). Every
// array function is measured on the target the dispatch chooses, on AVX2 and on SSE4.
//
// Names: batch/FUNCTION/detmath, batch/FUNCTION/detmath-AVX2 and -SSE4, batch/FUNCTION/HOST
// (the scalar function in a loop), batch/FUNCTION/glibc:NAME and sleef:NAME. One
// iteration processes the whole array; items_per_second counts elements. The
// arguments are those of detmath_bench (bench/domains.hpp). bench/bench_batch_report.py
// turns the JSON output into the array table of docs/performance.md.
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
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "domains.hpp"
#include "batch/cr_kernels.hpp"
#include "host_calls.hpp"
#include "host_vector.hpp"


namespace {

namespace batch = detmath::batch;
namespace kd = detmath::batch::detail;

// The id of a target of this build and machine by its name, 0 if there is none.
std::int64_t target_id(std::string_view name) {
    // Room for 64 entries; the second argument of k_targets tells it that limit. The loop below
    // relies on the returned count for how far it may read into t.
    kd::Target t[64];
    const std::size_t n = kd::k_targets(t, 64);
    for (std::size_t i = 0; i < n; ++i)
        if (std::string_view(t[i].name) == name) return t[i].id;
    // Zero means not found, and measure() tests the id in an if, so a missing target gets no row.
    // The same zero tells reg() to leave the dispatcher's choice alone.
    return 0;
}

// One benchmark: run() processes the arrays once; target 0 is the dispatched one.
template <class Run>
void reg(const std::string& name, const std::string& label, std::int64_t target, Run run) {
    // The closure copies its captures because it runs from RunSpecifiedBenchmarks, long after
    // reg() and its caller have returned. A capture by reference would dangle. run is called
    // through a const closure, so its call operator must be const.
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
        st.SetLabel(label);
        // The selection is state outside this benchmark, so it is made before the timed loop and
        // its cost is not counted. The library may enter this body several times while it settles
        // the iteration count, and the selection is made again on each entry.
        if (target) kd::k_select(target);
        for (auto _ : st) {
            // The arrays are processed in full here; the results go to buffers that nothing reads
            // afterwards.
            run();
            // Makes the compiler assume that memory is read and written here, so it cannot merge
            // the stores of one pass with the identical stores of the next. This matters most for
            // the host loops, which can be inlined down to plain stores.
            benchmark::ClobberMemory();
        }
        // Hands the choice back to the dispatcher. Without this, a later row registered with
        // target 0, such as the next function's plain detmath row, would run on the target forced
        // here.
        if (target) kd::k_select(0);
        // With 4096 elements, 1000 iterations count as 4,096,000 items, which makes rows with
        // different iteration counts comparable per element.
        st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(kCount));
    });
}

// The inputs of one function, shared by its detmath, host and vector rows. Which arrays are filled
// depends on kind_args: x in every case, y, w and z for 2, n for 3 and 4. The others stay empty,
// so an array call may use just those of its own kind.
struct Arrays {
    std::vector<float> x, y, w;  // w: y rotated by one (fma's third argument)
    // Sized for every function, used or not, so that the callers may write kCount elements through
    // data() without a check.
    std::vector<float> second;   // a second float output (modf, sincos)
    std::vector<int> n;
    // Made from x and y pair by pair, so that a complex argument and the host's two floats carry
    // the same values.
    std::vector<detmath::complex> z;
};

// Draws the arguments of one function and registers its rows over them. array and hostf have one
// signature: the inputs, a float output and an int output, of which each uses what its kind needs.
// The rows share their output buffers, which works because they run one after another and none
// reads what another left there.
template <class Array, class Host>
void measure(const char* cxx, const char* host, const Domain& d, int kind_args, Array array, Host hostf) {
    // Shared ownership, because the registered closures outlive this call. Each holds a copy of
    // the pointer, and the arrays live as long as some row still refers to them.
    auto a = std::make_shared<Arrays>();
    auto out = std::make_shared<std::vector<float>>(kCount);
    auto iout = std::make_shared<std::vector<int>>(kCount);
    // Here d.a describes the int and d.b the float, the reverse of kind 3. The float still goes to
    // x and the int to n, so the call wrappers restore the argument order, not the storage.
    if (kind_args == 4) {  // (int, float)
        a->n = integers(d.a);
        a->x = floats(d.b, false);
    } else {
        a->x = floats(d.a, false);
        // The flag is true for the second float array of a pair and false for the other draws, as
        // in the measure() of bench.cpp.
        if (kind_args == 2) a->y = floats(d.b, true);
        if (kind_args == 3) a->n = integers(d.b);
    }
    a->second.resize(kCount);
    // The guard is needed because begin() + 1 is invalid on an empty vector. For y = {1, 2, 3}, w
    // becomes {2, 3, 1}: the same length and range as y, with a different value at each index
    // unless neighbours are equal.
    if (!a->y.empty()) {
        a->w.assign(a->y.begin() + 1, a->y.end());
        a->w.push_back(a->y.front());
    }
    // Done for each two-argument function, complex or not, since kind_args does not tell them
    // apart. It must follow the filling of x and y.
    if (kind_args == 2) {
        a->z.resize(kCount);
        for (std::size_t i = 0; i < kCount; ++i) a->z[i] = detmath::complex{a->x[i], a->y[i]};
    }
    const std::string base = std::string("batch/") + cxx + "/";
    // Captures the shared pointers by value. A const shared_ptr still gives a mutable Arrays,
    // which lets the call write its second output into a.second from a const closure.
    auto arr = [=] { array(*a, out->data(), iout->data()); };
    reg(base + "detmath", d.label, 0, arr);
    // The row is registered just where this build and machine offer the target, so the set of
    // names in the output differs between machines. The id is looked up now and kept in the
    // closure.
    if (const std::int64_t avx2 = target_id("AVX2")) reg(base + "detmath-AVX2", d.label, avx2, arr);
    if (const std::int64_t sse4 = target_id("SSE4")) reg(base + "detmath-SSE4", d.label, sse4, arr);
    // Target 0, since the host loop does not go through the dispatcher.
    reg(base + host, d.label, 0, [=] { hostf(*a, out->data(), iout->data()); });
    // Checked at run time because executing AVX2 instructions on a CPU without them faults. The
    // table is searched by function name, and every match gets a row. A name that begins with
    // "glibc" loses its first six characters, the five letters and one separator, and gets the
    // prefix "glibc:"; any other name is kept whole after "sleef:". A function without a second
    // float array receives a null pointer for it.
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
// The second output, an int per element, goes to the int buffer while the results go to the float
// buffer.
#define ARR_f_fip(CXX) [](Arrays& a, float* o, int* s) { batch::CXX(a.x.data(), o, s, kCount); }
// The result itself is an int, so the float buffer stays untouched.
#define ARR_i_f(CXX) [](Arrays& a, float*, int* o) { batch::CXX(a.x.data(), o, kCount); }
#define ARR_f_ff(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.x.data(), a.y.data(), o, kCount); }
#define ARR_f_c(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.z.data(), o, kCount); }
// One array form serves both kinds: whether the scalar function takes its complex argument by
// value or by pointer makes no difference to an array of them.
#define ARR_f_cp ARR_f_c
#define ARR_f_fi(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.x.data(), a.n.data(), o, kCount); }
// The int array is passed first, matching the scalar argument order, although measure() stores it
// in n as for kind 3.
#define ARR_f_if(CXX) [](Arrays& a, float* o, int*) { batch::CXX(a.n.data(), a.x.data(), o, kCount); }

// The host wrapper is found by the registry's NAME, whereas the array call above uses CXX. The two
// columns need not be spelled alike.
#define HOST_f_f(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); }
#define HOST_f_fs HOST_f_f
// The wrapper takes x alone, so this row leaves the int buffer unwritten; the cast to void keeps
// the unused parameter from drawing a warning.
#define HOST_f_fip(NAME) \
    [](Arrays& a, float* o, int* s) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); (void)s; }
#define HOST_i_f(NAME) [](Arrays& a, float*, int* o) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i]); }
#define HOST_f_ff(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i], a.y[i]); }
// The host side takes the real and imaginary parts as two floats, so it reads x and y and not z.
#define HOST_f_c HOST_f_ff
#define HOST_f_cp HOST_f_ff
#define HOST_f_fi(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.x[i], a.n[i]); }
#define HOST_f_if(NAME) [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = detmath::host::NAME##_host(a.n[i], a.x[i]); }

// These values become kind_args and steer what measure() draws. A complex argument counts as 2
// because z is put together from two float arrays. A new kind in the registry needs an entry here
// and in both the ARR_ and HOST_ sets, or the pasted name does not resolve.
#define ARGS_f_f 1
#define ARGS_i_f 1
#define ARGS_f_fs 1
#define ARGS_f_fip 1
#define ARGS_f_ff 2
#define ARGS_f_c 2
#define ARGS_f_cp 2
#define ARGS_f_fi 3
#define ARGS_f_if 4

// Registers the plain functions by including the registry with DETMATH_FUNCTION defined as a
// measure() call, so a new registry line gets its rows without an edit here.
void register_all() {
// The three values after the name give domain_of the number of arguments, whether the first is an
// int and whether the second is. Kind f_f gives 1, false, false; f_fi gives 2, false, true; f_if
// gives 2, true, false.
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...)                                 \
    measure(#CXX, #HOST,                                                                                         \
            domain_of(#CXX, ARGS_##KIND == 1 ? 1 : 2, ARGS_##KIND == 4, ARGS_##KIND == 3, LO1, HI1, LO2, HI2), \
            ARGS_##KIND, ARR_##KIND(CXX), HOST_##KIND(NAME));
#include "core/registry.def"
}

// The correctly rounded family's array forms, batch/cr.NAME/..., over the domains of
// detmath_bench's cr lines, beside the host's float function in a loop (and glibc's
// AVX2 functions where they exist).
void register_cr() {
    namespace bcr = detmath::batch::cr;
    namespace host = detmath::host;
    using A1 = void (*)(const float*, float*, std::size_t) noexcept;
    using A2 = void (*)(const float*, const float*, float*, std::size_t) noexcept;
    // A row for a function of one float. Unlike the tables of bench.cpp it holds the law and
    // range, not the drawn array; measure() does the drawing.
    struct One {
        const char* name;
        const char* host;
        // Text for the report, not derived from the draw beside it. A changed range has to be
        // changed in both places, or the output states the wrong domain.
        const char* label;
        Draw x;
        // noexcept is part of the pointer's type, so a function that is not noexcept cannot be
        // entered here. The host pointer below omits it and accepts either.
        A1 array;
        float (*hf)(float);
    };
    struct Two {
        const char* name;
        const char* host;
        const char* label;
        // x becomes the first array and y the second, in the order in which both functions receive
        // them.
        Draw x, y;
        A2 array;
        float (*hf)(float, float);
    };
    constexpr Law U = Law::uniform, LU = Law::log_uniform;
    static const One ones[] = {
        {"cr.exp", "expf", "x uniform in [-87, 88]", {U, -87, 88}, bcr::exp, ::expf},
        {"cr.exp2", "exp2f", "x uniform in [-125, 127]", {U, -125, 127}, bcr::exp2, ::exp2f},
        {"cr.exp10", "exp10f", "x uniform in [-37, 38]", {U, -37, 38}, bcr::exp10, ::exp10f},
        {"cr.expm1", "expm1f", "x uniform in [-10, 10]", {U, -10, 10}, bcr::expm1, ::expm1f},
        {"cr.log", "logf", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::log, ::logf},
        {"cr.log2", "log2f", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::log2, ::log2f},
        {"cr.log10", "log10f", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::log10, ::log10f},
        {"cr.log1p", "log1pf", "x uniform in [-0.9, 10]", {U, -0.9, 10}, bcr::log1p, ::log1pf},
        {"cr.sin", "sinf", "x uniform in [-10, 10]", {U, -10, 10}, bcr::sin, ::sinf},
        {"cr.cos", "cosf", "x uniform in [-10, 10]", {U, -10, 10}, bcr::cos, ::cosf},
        {"cr.tan", "tanf", "x uniform in [-10, 10]", {U, -10, 10}, bcr::tan, ::tanf},
        {"cr.sinpi", "sinpif", "x uniform in [-4, 4]", {U, -4, 4}, bcr::sinpi, host::sinpif},
        {"cr.cospi", "cospif", "x uniform in [-4, 4]", {U, -4, 4}, bcr::cospi, host::cospif},
        // glibc 2.36 has no float asinpi, acospi or atanpi: beside asinf, acosf and atanf, as in
        // bench.cpp.
        {"cr.asinpi", "asinf", "x uniform in [-1, 1]", {U, -1, 1}, bcr::asinpi, ::asinf},
        {"cr.acospi", "acosf", "x uniform in [-1, 1]", {U, -1, 1}, bcr::acospi, ::acosf},
        {"cr.atanpi", "atanf", "x uniform in [-100, 100]", {U, -100, 100}, bcr::atanpi, ::atanf},
        // The host has no float 2^x - 1, ..., log10(1 + x): beside its expm1f and log1pf.
        {"cr.exp2m1", "expm1f", "x uniform in [-10, 10]", {U, -10, 10}, bcr::exp2m1, ::expm1f},
        {"cr.exp10m1", "expm1f", "x uniform in [-4, 4]", {U, -4, 4}, bcr::exp10m1, ::expm1f},
        {"cr.log2p1", "log1pf", "x uniform in [-0.9, 10]", {U, -0.9, 10}, bcr::log2p1, ::log1pf},
        {"cr.log10p1", "log1pf", "x uniform in [-0.9, 10]", {U, -0.9, 10}, bcr::log10p1, ::log1pf},
        {"cr.atan", "atanf", "x uniform in [-100, 100]", {U, -100, 100}, bcr::atan, ::atanf},
        {"cr.asin", "asinf", "x uniform in [-1, 1]", {U, -1, 1}, bcr::asin, ::asinf},
        {"cr.acos", "acosf", "x uniform in [-1, 1]", {U, -1, 1}, bcr::acos, ::acosf},
        {"cr.cbrt", "cbrtf", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::cbrt, ::cbrtf},
        {"cr.sinh", "sinhf", "x uniform in [-10, 10]", {U, -10, 10}, bcr::sinh, ::sinhf},
        {"cr.cosh", "coshf", "x uniform in [-10, 10]", {U, -10, 10}, bcr::cosh, ::coshf},
        {"cr.tanh", "tanhf", "x uniform in [-5, 5]", {U, -5, 5}, bcr::tanh, ::tanhf},
        {"cr.atanh", "atanhf", "x uniform in [-1, 1]", {U, -1, 1}, bcr::atanh, ::atanhf},
        {"cr.asinh", "asinhf", "x uniform in [-100, 100]", {U, -100, 100}, bcr::asinh, ::asinhf},
        {"cr.acosh", "acoshf", "x log-uniform in [1, 1e6]", {LU, 1, 1e6}, bcr::acosh, ::acoshf},
        {"cr.erf", "erff", "x uniform in [-4, 4]", {U, -4, 4}, bcr::erf, ::erff},
        {"cr.erfc", "erfcf", "x uniform in [-4, 10]", {U, -4, 10}, bcr::erfc, ::erfcf},
    };
    // For the atan2 rows the first array holds the function's y, hence the label "y, x": the loop
    // calls atan2f(a.x[i], a.y[i]), and the array form gets the arrays in the same order.
    static const Two twos[] = {
        {"cr.hypot", "hypotf", "x, y uniform in [-100, 100]", {U, -100, 100}, {U, -100, 100}, bcr::hypot, ::hypotf},
        {"cr.pow", "powf", "x uniform in [0.1, 10], y in [-10, 10]", {U, 0.1, 10}, {U, -10, 10}, bcr::pow, ::powf},
        {"cr.atan2", "atan2f", "y, x uniform in [-100, 100]", {U, -100, 100}, {U, -100, 100}, bcr::atan2, ::atan2f},
        // The host has no float powr or atan2pi: beside powf and atan2f on the same pairs.
        {"cr.powr", "powf", "x uniform in [0.1, 10], y in [-10, 10]", {U, 0.1, 10}, {U, -10, 10}, bcr::powr, ::powf},
        {"cr.atan2pi", "atan2f", "y, x uniform in [-100, 100]", {U, -100, 100}, {U, -100, 100}, bcr::atan2pi, ::atan2f},
    };
    // The second draw is left empty because kind 1 does not read it. The function pointers are
    // copied into the lambdas, so the closures do not depend on the loop variable.
    for (const One& f : ones)
        measure(f.name, f.host, Domain{f.name, f.label, f.x, {}}, 1,
                [g = f.array](Arrays& a, float* o, int*) { g(a.x.data(), o, kCount); },
                [h = f.hf](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = h(a.x[i]); });
    for (const Two& f : twos)
        measure(f.name, f.host, Domain{f.name, f.label, f.x, f.y}, 2,
                [g = f.array](Arrays& a, float* o, int*) { g(a.x.data(), a.y.data(), o, kCount); },
                [h = f.hf](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = h(a.x[i], a.y[i]); });

    // The IEEE operations, rsqrt and sincos over the domains of detmath_bench's rows for
    // them (glibc has no rsqrtf: 1.0f/sqrtf beside it).
    static const One ieee_ones[] = {
        {"cr.sqrt", "sqrtf", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::sqrt, ::sqrtf},
        {"cr.floor", "floorf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::floor, ::floorf},
        {"cr.ceil", "ceilf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::ceil, ::ceilf},
        {"cr.trunc", "truncf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::trunc, ::truncf},
        {"cr.round", "roundf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::round, ::roundf},
        {"cr.rint", "rintf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::rint, ::rintf},
        {"cr.nearbyint", "nearbyintf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::nearbyint, ::nearbyintf},
        {"cr.fabs", "fabsf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, bcr::fabs, ::fabsf},
        {"cr.logb", "logbf", "x log-uniform in [1e-30, 1e30]", {LU, 1e-30, 1e30}, bcr::logb, ::logbf},
        {"cr.rsqrt", "1.0f_div_sqrtf", "x log-uniform in [1e-6, 1e6]", {LU, 1e-6, 1e6}, bcr::rsqrt,
         [](float x) { return 1.0f / ::sqrtf(x); }},
    };
    // Labels shared by several rows. Changing the range of one row means giving it a label of its
    // own.
    const char* const rem = "x uniform in [-64, 64], y in [-8, 8]";
    const char* const small = "x, y uniform in [-4, 4]";
    static const Two ieee_twos[] = {
        {"cr.fmod", "fmodf", rem, {U, -64, 64}, {U, -8, 8}, bcr::fmod, ::fmodf},
        {"cr.remainder", "remainderf", rem, {U, -64, 64}, {U, -8, 8}, bcr::remainder, ::remainderf},
        {"cr.copysign", "copysignf", small, {U, -4, 4}, {U, -4, 4}, bcr::copysign, ::copysignf},
        {"cr.fmin", "fminf", small, {U, -4, 4}, {U, -4, 4}, bcr::fmin, ::fminf},
        {"cr.fmax", "fmaxf", small, {U, -4, 4}, {U, -4, 4}, bcr::fmax, ::fmaxf},
        {"cr.fdim", "fdimf", small, {U, -4, 4}, {U, -4, 4}, bcr::fdim, ::fdimf},
        {"cr.nextafter", "nextafterf", small, {U, -4, 4}, {U, -4, 4}, bcr::nextafter, ::nextafterf},
    };
    // The same two loops as for the tables above, over the IEEE tables.
    for (const One& f : ieee_ones)
        measure(f.name, f.host, Domain{f.name, f.label, f.x, {}}, 1,
                [g = f.array](Arrays& a, float* o, int*) { g(a.x.data(), o, kCount); },
                [h = f.hf](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = h(a.x[i]); });
    for (const Two& f : ieee_twos)
        measure(f.name, f.host, Domain{f.name, f.label, f.x, f.y}, 2,
                [g = f.array](Arrays& a, float* o, int*) { g(a.x.data(), a.y.data(), o, kCount); },
                [h = f.hf](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = h(a.x[i], a.y[i]); });
    // The other kinds, the host's function through a pointer as above (a call, as the
    // rows above make one). The second outputs are kept.
    static float (*const frexpf_p)(float, int*) = ::frexpf;
    // Static storage lets the lambdas below name these pointers without capturing them. The
    // declared type also picks one overload where the name has several.
    static float (*const modff_p)(float, float*) = ::modff;
    static float (*const remquof_p)(float, float, int*) = ::remquof;
    static float (*const ldexpf_p)(float, int) = ::ldexpf;
    static float (*const scalbnf_p)(float, int) = ::scalbnf;
    static float (*const fmaf_p)(float, float, float) = ::fmaf;
    static int (*const ilogbf_p)(float) = ::ilogbf;
    static void (*const sincosf_p)(float, float*, float*) = ::sincosf;
    // Its label and range serve frexp as well, which builds a Domain under its own name from them.
    const Domain wide{"cr.ilogb", "x log-uniform in [1e-30, 1e30]", {LU, 1e-30, 1e30}, {}};
    measure("cr.ilogb", "ilogbf", wide, 1, [](Arrays& a, float*, int* io) { bcr::ilogb(a.x.data(), io, kCount); },
            [](Arrays& a, float*, int* io) { for (std::size_t i = 0; i < kCount; ++i) io[i] = ilogbf_p(a.x[i]); });
    // The fraction goes to the float buffer and the exponent to the int buffer: 8.0f gives 0.5f
    // and 4.
    measure("cr.frexp", "frexpf", Domain{"cr.frexp", wide.label, wide.a, {}}, 1,
            [](Arrays& a, float* o, int* io) { bcr::frexp(a.x.data(), o, io, kCount); },
            [](Arrays& a, float* o, int* io) { for (std::size_t i = 0; i < kCount; ++i) o[i] = frexpf_p(a.x[i], &io[i]); });
    // The fractional part is the result and the integral part goes to second: -2.75f gives -0.75f
    // and -2.0f.
    measure("cr.modf", "modff", Domain{"cr.modf", "x uniform in [-1000, 1000]", {U, -1000, 1000}, {}}, 1,
            [](Arrays& a, float* o, int*) { bcr::modf(a.x.data(), o, a.second.data(), kCount); },
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = modff_p(a.x[i], &a.second[i]); });
    // The int buffer receives the low bits of the rounded quotient. For x = 7 and y = 2 the
    // quotient 3.5 rounds to the even 4, which leaves the remainder -1.
    measure("cr.remquo", "remquof", Domain{"cr.remquo", rem, {U, -64, 64}, {U, -8, 8}}, 2,
            [](Arrays& a, float* o, int* io) { bcr::remquo(a.x.data(), a.y.data(), o, io, kCount); },
            [](Arrays& a, float* o, int* io) { for (std::size_t i = 0; i < kCount; ++i) o[i] = remquof_p(a.x[i], a.y[i], &io[i]); });
    const char* const scaled = "x uniform in [-4, 4], n in [-40, 40]";
    // Kind 3 turns the second draw into ints through integers(). At the upper end 4 * 2^40 = 2^42,
    // far below the float overflow limit, so the rows do not measure overflow handling.
    measure("cr.ldexp", "ldexpf", Domain{"cr.ldexp", scaled, {U, -4, 4}, {U, -40, 40}}, 3,
            [](Arrays& a, float* o, int*) { bcr::ldexp(a.x.data(), a.n.data(), o, kCount); },
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = ldexpf_p(a.x[i], a.n[i]); });
    measure("cr.scalbn", "scalbnf", Domain{"cr.scalbn", scaled, {U, -4, 4}, {U, -40, 40}}, 3,
            [](Arrays& a, float* o, int*) { bcr::scalbn(a.x.data(), a.n.data(), o, kCount); },
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = scalbnf_p(a.x[i], a.n[i]); });
    // Passed as kind 2, since two arrays are drawn and the third argument is w. Both sides read w
    // at the same index, so they compute the same sums.
    measure("cr.fma", "fmaf", Domain{"cr.fma", "x, y, z uniform in [-4, 4]", {U, -4, 4}, {U, -4, 4}}, 2,
            [](Arrays& a, float* o, int*) { bcr::fma(a.x.data(), a.y.data(), a.w.data(), o, kCount); },
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = fmaf_p(a.x[i], a.y[i], a.w[i]); });
    // sincosf returns nothing: the sine goes to the float buffer and the cosine to second, so both
    // results are stored on either side.
    measure("cr.sincos", "sincosf", Domain{"cr.sincos", "x uniform in [-10, 10]", {U, -10, 10}, {}}, 1,
            [](Arrays& a, float* o, int*) { bcr::sincos(a.x.data(), o, a.second.data(), kCount); },
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) sincosf_p(a.x[i], &o[i], &a.second[i]); });
    // A function with a vector kernel (src/batch/cr_kernels.hpp) but no row above: its
    // registry line's ranges, beside its HOST column's function in a loop.
    const auto listed = [&](std::string_view name) {
        // Compares text, not pointers, because name is a string_view. The four tables are
        // searched, but not the functions measured one by one above, such as cr.ilogb.
        for (const One& f : ones)
            if (name == f.name) return true;
        for (const Two& f : twos)
            if (name == f.name) return true;
        for (const One& f : ieee_ones)
            if (name == f.name) return true;
        for (const Two& f : ieee_twos)
            if (name == f.name) return true;
        return false;
    };
// Ends without a semicolon; the registry macro below adds it. NAME forms the row's name and the
// host wrapper, CXX the array function and the lookup of the domain.
#define CRB_f_f(NAME, CXX, LO1, HI1, LO2, HI2, HOST)                                                        \
    measure("cr." #NAME, #HOST, domain_of("cr." #CXX, 1, false, false, LO1, HI1, LO2, HI2), 1,              \
            [](Arrays& a, float* o, int*) { bcr::CXX(a.x.data(), o, kCount); },                              \
            [](Arrays& a, float* o, int*) { for (std::size_t i = 0; i < kCount; ++i) o[i] = host::cr_##NAME##_host(a.x[i]); })
#define CRB_f_ff(NAME, CXX, LO1, HI1, LO2, HI2, HOST)                                                       \
    measure("cr." #NAME, #HOST, domain_of("cr." #CXX, 2, false, false, LO1, HI1, LO2, HI2), 2,              \
            [](Arrays& a, float* o, int*) { bcr::CXX(a.x.data(), a.y.data(), o, kCount); },                  \
            [](Arrays& a, float* o, int*) {                                                                  \
                for (std::size_t i = 0; i < kCount; ++i) o[i] = host::cr_##NAME##_host(a.x[i], a.y[i]);      \
            })
// KIND is pasted onto CRB_PICK_ to choose the macro that receives the line's arguments.
#define CRB_PICK_f_f CRB_f_f
#define CRB_PICK_f_ff CRB_f_ff
// Discards its arguments and leaves an empty statement, so a line of such a kind names no array
// function or host wrapper here. A function with an int argument or a second output gets its row
// from a measure() call written above.
#define CRB_NONE(...) (void)0
#define CRB_PICK_i_f CRB_NONE
#define CRB_PICK_f_fi CRB_NONE
#define CRB_PICK_f_fip CRB_NONE
#define CRB_PICK_f_fff CRB_NONE
#define CRB_PICK_f_ffip CRB_NONE
#define CRB_PICK_f_fp CRB_NONE
#define CRB_PICK_v_fpp CRB_NONE
// Empty for this pass: register_all() has already handled these lines, and expanding them again
// would register the same names twice.
#define DETMATH_FUNCTION(...)
// The condition is an ordinary if, so the measure() call is compiled for every line of kind f_f or
// f_ff, even where it is false. Each such line therefore needs its array function and its host
// wrapper to exist. The lookup uses NAME, so a table row must be spelled "cr." plus that column to
// suppress the automatic one.
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) \
    if (DETMATH_BATCH_CR_HAS_VECTOR(NAME) && !listed("cr." #NAME)) CRB_PICK_##KIND(NAME, CXX, LO1, HI1, LO2, HI2, HOST);
#include "core/registry.def"
}

}  // namespace

int main(int argc, char** argv) {
    // Removes the options it recognises from argv, so what the next line finds left over is a
    // mistake. That exit comes before any array is drawn.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detmath_bench::add_build_context();
    // Read before any benchmark runs. Targets are forced only inside benchmark bodies, so this
    // reports the dispatcher's own choice.
    benchmark::AddCustomContext("dispatched_target", batch::target_name());
    // Both registrations must precede the run, which sees just what is registered by then. They
    // draw all the arguments now, outside the timed loops, and also when a filter later selects a
    // few rows.
    register_all();
    register_cr();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
