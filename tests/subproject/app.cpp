// SPDX-License-Identifier: MIT
#include <detmath/cr.hpp>
#include <detmath/math.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>

static std::uint32_t bits(float x) {
    std::uint32_t b;
    // Copies the representation, where a cast would convert the value: 1.0f gives 0x3f800000, not
    // 1.
    std::memcpy(&b, &x, sizeof b);
    return b;
}

int main() {
    const std::uint32_t e = bits(detmath::cr::exp(1.0f));
    const std::uint32_t r = bits(detmath::sqrt(2.0f));
    std::printf("cr::exp(1) = 0x%08lx, sqrt(2) = 0x%08lx\n", static_cast<unsigned long>(e), static_cast<unsigned long>(r));
    // Exact patterns, so a last-bit difference in either result makes the exit status 1.
    return e == 0x402df854u && r == 0x3fb504f3u ? 0 : 1;
}
