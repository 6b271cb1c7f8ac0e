// SPDX-License-Identifier: MIT
// The host's function of each registry line as NAME_host, for the benchmarks
// (bench.cpp, bench_batch.cpp).
#pragma once

#include "host.hpp"

// The host's function of each registry line, called from inside namespace detmath::host
// so that the adapters of tools/cli/host.hpp are found first.
#define HOST_FN_f_f(NAME, HOST) inline auto NAME##_host(float x) { return HOST(x); }
#define HOST_FN_i_f HOST_FN_f_f
#define HOST_FN_f_fs HOST_FN_f_f
#define HOST_FN_f_fip(NAME, HOST) \
    inline float NAME##_host(float x) { \
        int s;                          \
        return HOST(x, &s);             \
    }
#define HOST_FN_f_ff(NAME, HOST) inline float NAME##_host(float x, float y) { return HOST(x, y); }
#define HOST_FN_f_c HOST_FN_f_ff
#define HOST_FN_f_cp HOST_FN_f_ff
#define HOST_FN_f_fi(NAME, HOST) inline float NAME##_host(float x, int n) { return HOST(x, n); }
#define HOST_FN_f_if(NAME, HOST) inline float NAME##_host(int n, float x) { return HOST(n, x); }
// The correctly rounded family's lines as cr_NAME_host, for the kinds the benchmarks
// generate (bench.cpp's fallback for a function without a benchmark of its own); the
// other kinds are benchmarked by hand there.
#define HOST_FN_f_fff(NAME, HOST)
#define HOST_FN_f_ffip(NAME, HOST)
#define HOST_FN_f_fp(NAME, HOST)
#define HOST_FN_v_fpp(NAME, HOST)
namespace detmath::host {
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) HOST_FN_##KIND(NAME, HOST)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ...) HOST_FN_##KIND(cr_##NAME, HOST)
#include "core/registry.def"
}  // namespace detmath::host
