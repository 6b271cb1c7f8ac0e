// SPDX-License-Identifier: MIT
// IEEE support primitives: sign copy, scaling by a power of two, exponent extraction,
// finiteness test and the exact IEEE remainder; and the out-of-line definitions of the
// functions the public header defines inline (copysign, fabs, logb, finite, floor, ceil,
// rint).
//
// drem reduces x by multiples of 2|p| transplanted into x's binade (each subtraction
// is exact because the operands lie within a factor of two of each other), then by at
// most two subtractions of |p|; nothing rounds, so the remainder is exact. Divisors
// below 2^-125, where p/2 and the exponent transplant are no longer exact, are
// reduced on the integers that count both operands in units of 2^-149.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "core/nan.hpp"
#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

// Remainder for a divisor 0 < p < 2^-125. Every binary32 value is an integer multiple
// of 2^-149; with X and P those integers for |x| and p, X mod 2P gives the remainder
// and the parity of the truncated quotient, which decides ties.
float drem_tiny(float x, float p) noexcept {
    const std::uint32_t P = detail::bits(p);  // exponent field <= 1: the pattern counts units of 2^-149
    const std::uint64_t D = 2 * static_cast<std::uint64_t>(P);
    const std::uint32_t ax = detail::bits(x) & 0x7fffffffu;
    const int e = static_cast<int>(ax >> 23);
    std::uint64_t r;
    if (e == 0) {
        r = ax % D;
    } else {
        // |x| = m·2^(e-1) units, m the 24-bit significand: double r modulo D, 32 bits at a time.
        r = ((ax & 0x7fffffu) | 0x800000u) % D;
        for (int s = e - 1; s > 0; s -= 32) r = (r << (s < 32 ? s : 32)) % D;
    }
    const bool odd = r >= P;  // parity of floor(X / P)
    if (odd) r -= P;
    std::int64_t v = static_cast<std::int64_t>(r);
    if (2 * r > P || (2 * r == P && odd)) v -= P;  // nearest multiple, ties to the even one
    // |v| <= P/2 < 2^23: the conversion and the scaling by 2^-149 are exact.
    const float res = static_cast<float>(v) * detail::f32(0x00000001);
    return detail::with_high_half(res, detail::high_half(res) ^ (detail::high_half(x) & ~detail::magnitude_mask));
}

}  // namespace

float scalb(float x, int n) noexcept { DETMATH_GUARD_BEGIN(x) return detail::scalb(x, n); DETMATH_GUARD_END }
float ldexp(float x, int n) noexcept { DETMATH_GUARD_BEGIN(x) return detail::scalb(x, n); DETMATH_GUARD_END }

namespace {
// copysign, fabs, logb, finite and the roundings floor, ceil and rint are inline in the
// public header, on the bit pattern (the methods are stated there); taking their
// addresses here makes the library define them out of line as well (as weak
// definitions), for binaries built against a header that only declared them.
[[gnu::used]] constexpr float (*keep_f_ff)(float, float) noexcept = &copysign;
[[gnu::used]] constexpr float (*keep_f_f[])(float) noexcept = {&fabs, &floor, &ceil, &rint};
[[gnu::used]] constexpr int (*keep_i_f[])(float) noexcept = {&logb, &finite};
}  // namespace

float drem(float x, float p) noexcept {
    DETMATH_GUARD_BEGIN(x, p)
    using detail::high_half;
    using detail::mexp;
    using detail::magnitude_mask;
    using detail::with_high_half;

    // No remainder exists for an infinite dividend or a zero divisor; NaNs propagate.
    if (!detail::finite(x) || p == 0.0f || p != p) {
        if (x != x || p != p) return detail::nan_sum(x, p);
        return detail::domain_nan;
    }

    p = with_high_half(p, high_half(p) & magnitude_mask);
    if (p < detail::f32(0x01000000) /* 2^-125 */) return drem_tiny(x, p);

    const float dp = p + p;
    const float hp = p / 2.0f;
    const unsigned sign = high_half(x) & ~magnitude_mask & 0xffffu;
    x = with_high_half(x, high_half(x) & magnitude_mask);

    while (x > dp) {
        // dp moved into the binade of x, then halved once if that overshoots x.
        const unsigned k = ((high_half(x) & mexp) - (high_half(dp) & mexp)) & 0xffffu;
        float tmp = with_high_half(dp, high_half(dp) + k);
        if (x < tmp) tmp = with_high_half(tmp, high_half(tmp) - 128u);
        x = x - tmp;
    }
    if (x > hp) {
        x = x - p;
        if (x >= hp) x = x - p;
    }
    return with_high_half(x, high_half(x) ^ sign);
    DETMATH_GUARD_END
}

}  // namespace detmath
