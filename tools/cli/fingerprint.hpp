// SPDX-License-Identifier: MIT
// The fingerprint: every function evaluated on a fixed set of inputs and its results
// hashed, so that two builds or machines compare all their results in one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The sums of the results' blocks of block_size() consecutive inputs, in order (their
// definition is at the top of fingerprint.cpp).
struct BlockSums {
    std::uint64_t s1, s2;
};
std::vector<BlockSums> block_sums(const FunctionResults& fr);
std::size_t block_size();

// Where a block's sums changed from old to now because one word changed: that word's
// index in the block and its old value. words: the block's n words as they are now.
struct OneChange {
    std::size_t word;
    std::uint32_t was;
};
std::optional<OneChange> one_change(const BlockSums& old, const BlockSums& now, const std::uint32_t* words,
                                    std::size_t n);

}  // namespace detmath::cli
