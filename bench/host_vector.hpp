// SPDX-License-Identifier: MIT
// The host's vector functions that detmath_bench_batch measures beside the array
// functions (bench/host_vector.cpp, compiled for AVX2).
#pragma once

#include <cstddef>
#include <span>

struct HostVector {
    const char* function;  // detmath's C++ name of the function it computes
    const char* name;      // the host function, as the benchmark names it
    void (*run)(const float* x, const float* y, float* out, std::size_t n);  // y unused by one-argument ones
};

std::span<const HostVector> host_vector_functions();
