// SPDX-License-Identifier: MIT
// The public header as a strict consumer compiles it: C++11, with -ffast-math (which
// lets the compiler assume there are no NaNs or infinities and fold tests for them).
// The inline functions of the bit pattern must give the library's bits all the same.
// A plain program (GoogleTest needs a later standard): exit status 1 on a difference.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "detmath/math.hpp"

namespace {

std::uint32_t bits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
float f32(std::uint32_t b) {
    volatile std::uint32_t v = b;  // not a constant the compiler could fold through
    const std::uint32_t w = v;
    float x;
    std::memcpy(&x, &w, sizeof x);
    return x;
}

int failures = 0;
void expect(const char* what, std::uint32_t x, std::uint32_t got, std::uint32_t want) {
    if (got == want) return;
    std::printf("%s(0x%08x) = 0x%08x, expected 0x%08x\n", what, x, got, want);
    ++failures;
}

struct Rounding {
    std::uint32_t x, floor, ceil, rint;
};

}  // namespace

int main() {
    const std::uint32_t pinf = 0x7f800000u, ninf = 0xff800000u, qnan = 0x7fc12345u, nnan = 0xffc00001u;
    // finite and logb of every kind of pattern
    const struct { std::uint32_t x; int finite, logb; } kinds[] = {
        {pinf, 0, 128}, {ninf, 0, 128}, {qnan, 0, 128}, {nnan, 0, 128}, {0x7f800001u, 0, 128},
        {0x7f7fffffu, 1, 127}, {0x00000000u, 1, -127}, {0x80000001u, 1, -127}, {0x00800000u, 1, -126},
        {0xbf800000u, 1, 0},
    };
    for (const auto& k : kinds) {
        expect("finite", k.x, static_cast<std::uint32_t>(detmath::finite(f32(k.x))), static_cast<std::uint32_t>(k.finite));
        expect("logb", k.x, static_cast<std::uint32_t>(detmath::logb(f32(k.x))), static_cast<std::uint32_t>(k.logb));
    }
    // fabs and copysign move the sign bit only, NaN payloads and zeros included
    expect("fabs", nnan, bits(detmath::fabs(f32(nnan))), 0x7fc00001u);
    expect("fabs", 0x80000000u, bits(detmath::fabs(f32(0x80000000u))), 0x00000000u);
    expect("copysign", qnan, bits(detmath::copysign(f32(qnan), f32(0xbf800000u))), 0xffc12345u);
    expect("copysign", pinf, bits(detmath::copysign(f32(pinf), f32(nnan))), ninf);
    expect("copysign", 0x80000000u, bits(detmath::copysign(f32(0x80000000u), f32(0x00000000u))), 0x00000000u);
    // floor, ceil, rint: NaN and infinities as they are, the library's zeros
    const Rounding cases[] = {
        {qnan, qnan, qnan, qnan},
        {nnan, nnan, nnan, nnan},
        {pinf, pinf, pinf, pinf},
        {ninf, ninf, ninf, ninf},
        {0x80000000u, 0x00000000u, 0x00000000u, 0x00000000u},  // -0
        {0xbf000000u, 0xbf800000u, 0x80000000u, 0x00000000u},  // -0.5
        {0xc0200000u, 0xc0400000u, 0xc0000000u, 0xc0000000u},  // -2.5
        {0x4affffffu, 0x4afffffeu, 0x4b000000u, 0x4b000000u},  // 8388607.5
    };
    for (const auto& c : cases) {
        expect("floor", c.x, bits(detmath::floor(f32(c.x))), c.floor);
        expect("ceil", c.x, bits(detmath::ceil(f32(c.x))), c.ceil);
        expect("rint", c.x, bits(detmath::rint(f32(c.x))), c.rint);
    }
    return failures ? 1 : 0;
}
