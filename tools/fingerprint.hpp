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

// A function's inputs and the words its results are hashed as, in input order
// (words_per_input words each: the sign of gamma follows the value of lgamma).
struct FunctionResults {
    const Function* function;
    std::vector<Args> inputs;
    std::vector<std::uint32_t> words;
};
int words_per_input(Kind k);
FunctionResults evaluate(const Function& f);

// The hashes of the results' blocks of block_size() consecutive inputs, in order.
std::vector<std::uint32_t> block_hashes(const FunctionResults& fr);
std::size_t block_size();

}  // namespace detmath::cli
