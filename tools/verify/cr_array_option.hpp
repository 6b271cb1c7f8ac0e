// SPDX-License-Identifier: MIT
// The pair checkers' --array [TARGET] option: the results come from the array form
// (detmath::batch::cr) in runs of the checker's chunks, on the Highway target named
// (every one the processor has, in turn, if none is named), so the checkers' samples
// and constructed cases prove the vector kernels against MPFR as they do the scalar
// functions.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch/kernels.hpp"
#include "detmath/batch.hpp"

namespace detmath::crcheck {

// The targets to run on: the one named, or all that the processor supports; an unknown
// name is an error (empty list).
inline std::vector<detmath::batch::detail::Target> array_targets(const std::string& name) {
    namespace kd = detmath::batch::detail;
    kd::Target all[64];
    const std::size_t n = kd::k_targets(all, 64);
    std::vector<kd::Target> out;
    for (std::size_t i = 0; i < n; ++i)
        if (name.empty() || std::string_view(all[i].name) == name) out.push_back(all[i]);
    if (out.empty()) std::fprintf(stderr, "no such target: %s\n", name.c_str());
    return out;
}

}  // namespace detmath::crcheck
