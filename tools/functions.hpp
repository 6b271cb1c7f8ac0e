// The table of the library's public functions that the detmath command evaluates,
// lists and fingerprints: one entry per function, in the order of the public header.
#pragma once

#include <span>
#include <string_view>

namespace detmath::cli {

// The shapes of the public functions.
enum class Kind {
    f_f,       // float f(float)
    f_ff,      // float f(float, float)
    f_fi,      // float f(float, int)
    i_f,       // int f(float)
    f_if,      // float f(int, float)
    f_c,       // float f(complex), the complex given as its two parts
    f_cp,      // float f(const complex*), likewise
    lgamma,    // float f(float), with the sign of gamma in signgam
    lgamma_r,  // float f(float, int*), with the sign of gamma in *sign
};

// Arguments in the order of the signature: the float ones in f, the int one in n.
struct Args {
    float f[2] = {0.0f, 0.0f};
    int n = 0;
};

// The float result, or for i_f the int result in integer; for lgamma and lgamma_r
// integer holds the sign of gamma as well.
struct Result {
    float value = 0.0f;
    int integer = 0;
};

// A typical range of an argument, [lo, hi]; the fingerprint covers it densely.
struct Range {
    int lo = 0;
    int hi = 0;
};

struct Function {
    const char* name;       // the standard name, as the command takes it
    const char* alias;      // the C++ name where it differs (my_sqrt, ...), or nullptr
    const char* signature;  // for the list, with parameter names
    Kind kind;
    Result (*call)(const Args&) noexcept;
    Range range[2];         // typical ranges of the float arguments
};

std::span<const Function> functions();

// The function of that name or alias, or nullptr.
const Function* find_function(std::string_view name);

// The number of arguments a function of kind k takes on the command line.
int arity(Kind k);

}  // namespace detmath::cli
