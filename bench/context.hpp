// SPDX-License-Identifier: MIT
// The build context every benchmark program records beside its results: compiler, the
// flags the library was built with and the processor's model name.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#ifndef DETMATH_BENCH_FLAGS
#define DETMATH_BENCH_FLAGS "unknown"
#endif

namespace detmath_bench {

inline std::string cpu_model() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

inline void add_build_context() {
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", std::string("clang ") + __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", std::string("gcc ") + __VERSION__);
#endif
    benchmark::AddCustomContext("flags", DETMATH_BENCH_FLAGS);
    benchmark::AddCustomContext("cpu_model", cpu_model());
}

}  // namespace detmath_bench
