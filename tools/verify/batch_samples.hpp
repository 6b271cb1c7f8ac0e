// SPDX-License-Identifier: MIT
// Arguments for the array tests and the verification tool: the special values of
// binary32 and of the functions' branches, and reproducible samples.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace detmath::verify {

// Zeros, subnormals, the ends of the normal range, infinities, NaNs (quiet, signalling,
// either sign), small integers and halves, and thresholds where functions change path.
inline std::vector<float> special_values() {
    const std::uint32_t pos[] = {
        0x00000000, 0x00000001, 0x00000002, 0x000fffff, 0x007fffff, 0x00800000, 0x00800001,
        0x01000000, 0x0c000000, 0x2f800000, 0x30000000, 0x32000000, 0x33800000, 0x38d1b717,
        0x3e800000, 0x3e85b863, 0x3eb17218, 0x3f000000, 0x3f317218, 0x3f3504f3, 0x3f490fdb,
        0x3f7fffff, 0x3f800000, 0x3f800001, 0x3fb504f3, 0x3fc00000, 0x3fc90fdb, 0x40000000,
        0x4016cbe4, 0x40400000, 0x40490fdb, 0x40800000, 0x40a00000, 0x40c90fdb, 0x41000000,
        0x41200000, 0x41b00000, 0x42000000, 0x42b17217, 0x42b17218, 0x42b2d4fc, 0x42b2d4fd,
        0x42c80000, 0x42cff1b4, 0x42cff1b5, 0x43000000, 0x4b000000, 0x4b7fffff, 0x4b800000,
        0x4c000000, 0x4e800000, 0x5a800000, 0x7149f2ca, 0x7f000000, 0x7f7fffff, 0x7f800000,
        0x7f800001, 0x7fa00000, 0x7fc00000, 0x7fffffff,
    };
    std::vector<float> v;
    for (std::uint32_t b : pos) {
        v.push_back(std::bit_cast<float>(b));
        v.push_back(std::bit_cast<float>(b | 0x80000000u));
    }
    return v;
}

// Exponents for scalb and ldexp: every regime of the result and the int extremes.
inline std::vector<int> special_exponents() {
    return {0, 1, -1, 2, -2, 23, -23, 24, 126, -126, 127, -127, 128, -128, 149, -149, 150, -150,
            253, -253, 254, -254, 277, -277, 300, -300, 400, -400, 401, -401, INT_MAX, INT_MIN};
}

// n arbitrary bit patterns (mt19937's sequence is fixed by the standard).
inline std::vector<float> random_bits(std::size_t n, std::uint32_t seed) {
    std::mt19937 g(seed);
    std::vector<float> v(n);
    for (float& x : v) x = std::bit_cast<float>(static_cast<std::uint32_t>(g()));
    return v;
}

// n values uniform in [-r, r), where most functions do their ordinary work.
inline std::vector<float> random_range(std::size_t n, float r, std::uint32_t seed) {
    std::mt19937 g(seed);
    std::vector<float> v(n);
    for (float& x : v) x = r * (static_cast<float>(g() >> 8) * 0x1p-23f - 1.0f);
    return v;
}

}  // namespace detmath::verify
