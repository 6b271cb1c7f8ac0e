// The fingerprint: every function evaluated on a fixed set of inputs and its results
// hashed, so that two builds or machines compare all their results in one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "functions.hpp"

namespace detmath::cli {

struct FunctionPrint {
    const Function* function;
    std::size_t inputs;  // evaluations made
    std::uint64_t hash;
};

struct Fingerprint {
    std::vector<FunctionPrint> functions;  // in the order of the table
    std::uint64_t overall;
};

Fingerprint fingerprint();

}  // namespace detmath::cli
