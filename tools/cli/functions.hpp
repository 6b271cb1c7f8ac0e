// SPDX-License-Identifier: MIT
// The table of the library's public functions, generated from src/core/registry.def: the
// detmath command evaluates, lists and fingerprints it, the accuracy tool scores it.
// One entry per function, in the registry's order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace detmath::cli {

// The shapes of the public functions (the registry's KIND column).
enum class Kind {
    f_f,    // float f(float)
    f_ff,   // float f(float, float)
    f_fi,   // float f(float, int)
    i_f,    // int f(float)
    f_if,   // float f(int, float)
    f_c,    // float f(complex), the complex given as its two parts
    f_cp,   // float f(const complex*), likewise
    f_fip,  // float f(float, int*), the int written given back in Result::integer
    f_fs,   // float f(float) that writes signgam, given back in Result::integer
    f_fff,  // float f(float, float, float)
    f_ffip, // float f(float, float, int*), the int written given back in Result::integer
    f_fp,   // float f(float, float*), the float written given back in Result::part
    v_fpp,  // void f(float, float*, float*), the two floats written in Result::value and part
};

// The arguments: the float ones in order in x, y and z, the int one in n.
struct Args {
    float x = 0.0f;
    float y = 0.0f;
    int n = 0;
    float z = 0.0f;
};

// The float result, or for i_f the int result in integer; for f_fip, f_ffip and f_fs
// integer holds the int written as well (the sign of gamma, an exponent, a quotient),
// for f_fp part the float written; for v_fpp value and part are the two outputs.
struct Result {
    float value = 0.0f;
    int integer = 0;
    float part = 0.0f;
};

// A typical range of an argument, [lo, hi]; the fingerprint covers it densely.
struct Range {
    int lo = 0;
    int hi = 0;
};

// The documented bound of the largest error, in units in the last place (negative: not
// scored), where it comes from, and the failures allowed (NaN or infinite results where
// the exact value is not).
struct Bound {
    double ulps;
    const char* why;
    std::uint64_t failures;
    const char* failures_why;
};

using Call = Result (*)(const Args&) noexcept;

struct Function {
    const char* name;      // the standard name, as the command takes it
    const char* cxx_name;  // the C++ name, detmath::cxx_name (my_sqrt for sqrt, ...)
    Kind kind;
    const char* params;    // the parameter names, "y, x"
    Call call;
    Range range[2];        // typical ranges of the float arguments
    const char* host_name; // the host's function compared with
    Call host;
    Bound bound;
};

std::span<const Function> functions();

// The function of that standard or C++ name, or nullptr.
const Function* find_function(std::string_view name);

// The number of arguments a function of kind k takes on the command line.
int arity(Kind k);

// The C++ declaration with its parameter names, and a note where the command gives the
// arguments another way: "float lgamma_r(float x, int* sign), sign of gamma to *sign".
std::string signature(const Function& f);

}  // namespace detmath::cli
