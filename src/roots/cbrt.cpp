// SPDX-License-Identifier: MIT
// Cube root.
//
// A first approximation comes from the bit pattern: dividing the pattern of |x| by 3
// divides the biased exponent by 3 and spreads the remainder into the fraction, and a
// bias constant puts the exponent bias back (within a factor 1.47-1.58 of the root;
// subnormals are first scaled by 2^54). A rational correction, an approximation of
// u^(-1/3) for u = t^3/x, brings it within 0.3-0.7 %; the result is nudged up by one
// unit and finished by one cubically convergent iteration t·(t³ + 2x)/(2t³ + x).
// Results are within 3.75 units in the last place. The sign is taken off at the start
// and put back as a bit, so cbrt(-x) is exactly -cbrt(x).
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cstdint>

#include "detmath/math.hpp"

namespace detmath {

namespace {

constexpr std::uint32_t B1 = 715094163;  // 0x2a9f7893: bias for a normal argument
constexpr std::uint32_t B2 = 564099219;  // 0x219f7893: B1 less 18 exponent steps, for x·2^54

constexpr float C = detail::f32(0x3f0af8b0);  // 0.54285717 = 19/35
constexpr float D = detail::f32(0xbf348ef1);  // -0.7053061 = -864/1225
constexpr float E = detail::f32(0x3fb50750);  // 1.4142857 = 99/70
constexpr float F = detail::f32(0x3fcdb6db);  // 1.6071428 = 45/28
constexpr float G = detail::f32(0x3eb6db6e);  // 0.35714287 = 5/14

constexpr float two54 = detail::f32(0x5a800000);  // 2^54

}  // namespace

float cbrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t efield = detail::bits(x) & 0x7f800000u;
    if (efield == 0x7f800000u) return x;  // ±inf, NaN
    if (x == 0.0f) return x;            // ±0
    const std::uint32_t sign = detail::bits(x) & 0x80000000u;
    x = detail::f32(detail::bits(x) ^ sign);

    float t;
    if (efield == 0) {
        t = x * two54;  // exact, and normal
        t = detail::f32(detail::bits(t) / 3 + B2);
    } else {
        t = detail::f32(detail::bits(x) / 3 + B1);
    }

    float r = (t * t) / x;
    float s = C + r * t;
    t = t * (G + F / ((s + E) + D / s));

    t = detail::f32(detail::bits(t) + 1);

    s = t * t;
    r = x / s;
    const float w = t + t;
    r = (r - t) / (w + r);
    t = t + t * r;

    return detail::f32(detail::bits(t) | sign);
    DETMATH_GUARD_END
}

}  // namespace detmath
