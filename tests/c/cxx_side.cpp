// SPDX-License-Identifier: MIT
// The C++ side of the C interface's test: the results of detmath's C++ functions,
// reached through the command's table (not through capi.cpp), for test_capi.c.
#include "functions.hpp"

extern "C" int dmtest_cxx(const char* name, float x, float y, int n, float* value, int* integer,
                          float* second) {
    const detmath::cli::Function* f = detmath::cli::find_function(name);
    if (!f) return 0;
    const detmath::cli::Result r = f->call(detmath::cli::Args{x, y, n});
    *value = r.value;
    *integer = r.integer;
    *second = r.second;
    return 1;
}
