// SPDX-License-Identifier: MIT
// The pairs of pow and powr, which cr_check_pow and cr_check_pown (powr) draw in the
// same way: the pair type, and the sample whose results cover the binary32 range.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "cr_pairs.hpp"

namespace detmath::crcheck {

struct Pair {
    float x, y;
};

// n draws from the generator seeded with seed: a quarter with x within 2^-2 of 1 and y of
// uniform bits (finite), a quarter within 2^-11 of 1 and y uniform, half with x of
// uniform bits and y = t/log2 x for t uniform in [-155, 130] (results across the whole
// range, subnormal included; a draw of x = 1 is dropped).
inline std::vector<Pair> pow_sample(std::uint64_t n, std::uint64_t seed) {
    std::vector<Pair> p;
    p.reserve(n);
    Gen g{seed};
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t r = g();
        const auto lo = static_cast<std::uint32_t>(r);
        if (i % 4 < 2) {
            const std::uint32_t spread = i % 4 == 0 ? 1u << 21 : 1u << 12;  // within 2^-2, 2^-11 of 1
            const std::uint32_t x = 0x3f800000 - spread + static_cast<std::uint32_t>((r >> 32) % (2 * spread));
            std::uint32_t y = lo;
            if ((y & 0x7f800000) == 0x7f800000) y &= 0xbfffffff;  // finite
            p.push_back({f32(x), f32(y)});
        } else {
            const float x = g.finite_positive();
            if (x == 1.0f) continue;
            const double t = -155.0 + 285.0 * g.unit();
            p.push_back({x, static_cast<float>(t / std::log2(static_cast<double>(x)))});
        }
    }
    return p;
}

}  // namespace detmath::crcheck
