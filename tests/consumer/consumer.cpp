// SPDX-License-Identifier: MIT
// Uses the installed C++ header and library; exits 0 when the bits are the library's.
#include <bit>
#include <cstdint>
#include <cstdio>

#include <detmath/batch.hpp>
#include <detmath/math.hpp>

int main() {
    const float r = detmath::sqrt(2.0f);
    const std::uint32_t b = std::bit_cast<std::uint32_t>(r);
    std::printf("detmath::sqrt(2) = 0x%08x\n", static_cast<unsigned>(b));
    float x[40], out[40];
    for (float& v : x) v = 2.0f;
    detmath::batch::sqrt(x, out, 40);  // the array form, vectorised where Highway was found
    if (std::bit_cast<std::uint32_t>(out[39]) != b) return 1;
    return b == 0x3fb504f3 ? 0 : 1;
}
