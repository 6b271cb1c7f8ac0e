// SPDX-License-Identifier: MIT
// Uses the installed C++ header as C++11 (all that math.hpp asks of its users): the
// functions and the environment guard. Exits 0 when the bits are the library's.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <detmath/math.hpp>

int main() {
    float r;
    {
        const detmath::fp_environment_guard guard;
        r = detmath::pow(2.0f, 0.5f);
    }
    std::uint32_t b;
    std::memcpy(&b, &r, sizeof b);
    std::printf("C++11: detmath::pow(2, 0.5) = 0x%08lx\n", static_cast<unsigned long>(b));
    return b == 0x3fb504f3u && detmath::fp_environment_ok() ? 0 : 1;
}
