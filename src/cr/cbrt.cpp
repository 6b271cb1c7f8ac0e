// SPDX-License-Identifier: MIT
// The cube root, correctly rounded.
//
// Reduction: |x| = 2^(3q + r)·m in binary64 (exact for every binary32, subnormals
// included), r in {0, 1, 2}, m in [1, 2), and a = 2^r·m in [1, 8); cbrt|x| = 2^q·cbrt a.
// First approximation: y0 = P(m)·cbrt(2^r), P of degree 5 (src/cr/cbrt.sollya), relative
// error below 2^-19.6. One Halley step, y = y0 - y0·(y0^3 - a)/(2·y0^3 + a), leaves a
// relative error of about (y0's)^3 < 2^-58 from the method; in binary64, y0^3 is within
// 2^-52 of its value, y0^3 - a is exact (the two are within a factor 2), so the
// correction y0·(y0^3 - a)/(2·y0^3 + a), about y0 times y0's error, is off by at most
// 2^-53.5·y, and the last subtraction rounds once more: y is within 2^-52 of cbrt a.
// 2^q·y is exact, and its rounding to binary32 (the cube root of a binary32 is always
// normal) is correct except for the listed arguments. No result is a midpoint: a 25-bit
// odd significand cubed has more than 24 bits.
// That is the accurate path. First a faster one keeps the division off the chain, and
// the reduction's r too: 1/m is formed beside P(m), d = P^3·(1/m) - 1 (|d| < 2^-18, four
// roundings: within 2^-51 of its value) and y = y0 - y0·d·(1/3 - 2d/9), the series of
// cbrt a = cbrt(2^r)·P·(1 + d)^(-1/3) cut after d^2 (2^-56.6 relative), with y0 = P·cbrt(2^r)
// (its two roundings 2^-52); with the last subtraction y is within a relative 2^-51 of
// cbrt a, 2^2 binary64 units. Farther than 2^6 units from every midpoint it rounds
// correctly; otherwise the accurate path decides.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

// cbrt(2^r), r = 0, 1, 2: only the first approximation uses them.
constexpr double cbrt_2r[3] = {
    1.0,
    detail::f64(0x3ff428a2f98d728b),  // 1.2599210498948732
    detail::f64(0x3ff965fea53d6e3c),  // 1.5874010519681994
};

// The first approximation's polynomial (src/cr/cbrt.sollya).
constexpr double c0 = detail::f64(0x3fde4b0cc26c356d);
constexpr double c1 = detail::f64(0x3fead234fe066e98);
constexpr double c2 = detail::f64(0xbfde07d7e66369f9);
constexpr double c3 = detail::f64(0x3fc9f49ab1ed6ddb);
constexpr double c4 = detail::f64(0xbfa9cc43b46bc140);
constexpr double c5 = detail::f64(0x3f75e85bcf4ecc0a);
// 1/3 and 2/9 rounded to binary64.
constexpr double third = detail::f64(0x3fd5555555555555);
constexpr double ninth2 = detail::f64(0x3fcc71c71c71c71c);

// The accurate path: the Halley step above.
[[gnu::noinline]] float cbrt_accurate(float x) noexcept {
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax == 0 || ax >= 0x7f800000) [[unlikely]]
        return x + x;  // ±0, ±inf as they are; NaN quiet
    const std::uint64_t b = detail::bits(static_cast<double>(detail::f32(ax)));
    const int E = static_cast<int>(b >> 52) - 1023;  // -149 ... 127
    const int q = (E + 150) / 3 - 50;                // floor(E / 3)
    const int r = E - 3 * q;
    const std::uint64_t frac = b & 0x000fffffffffffff;
    const double m = detail::f64(frac | (std::uint64_t{1023} << 52));
    const double a = detail::f64(frac | (static_cast<std::uint64_t>(1023 + r) << 52));

    const double m2 = m * m;
    const double p = (c0 + m * c1) + m2 * ((c2 + m * c3) + m2 * (c4 + m * c5));
    const double y0 = p * cbrt_2r[r];

    const double t = (y0 * y0) * y0;
    const double y1 = y0 - y0 * (t - a) / ((t + t) + a);
    // 2^q·y1 by the exponent field (y1 is near [1, 2), q in [-50, 42]), the sign of x.
    const double y = detail::f64(detail::bits(y1) + (static_cast<std::uint64_t>(static_cast<std::int64_t>(q)) << 52) +
                                 (static_cast<std::uint64_t>(ix >> 31) << 63));
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
}

}  // namespace

float cbrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax == 0 || ax >= 0x7f800000) [[unlikely]]
        return x + x;  // ±0, ±inf as they are; NaN quiet
    const std::uint64_t b = detail::bits(static_cast<double>(detail::f32(ax)));
    const int E = static_cast<int>(b >> 52) - 1023;
    const int q = (E + 150) / 3 - 50;
    const int r = E - 3 * q;
    const std::uint64_t frac = b & 0x000fffffffffffff;
    const double m = detail::f64(frac | (std::uint64_t{1023} << 52));
    const double inv = 1.0 / m;  // beside the first approximation, off the chain
    const double m2 = m * m;
    const double p = (c0 + m * c1) + m2 * ((c2 + m * c3) + m2 * (c4 + m * c5));
    const double y0 = p * cbrt_2r[r];
    // d = p^3/m - 1, and cbrt a = y0·(1 + d)^(-1/3) = y0·(1 - d/3 + 2d^2/9 - ...).
    const double d = (p * p) * (p * inv) - 1.0;
    const double y1 = y0 - (y0 * d) * (third - ninth2 * d);
    const double y = detail::f64(detail::bits(y1) + (static_cast<std::uint64_t>(static_cast<std::int64_t>(q)) << 52) +
                                 (static_cast<std::uint64_t>(ix >> 31) << 63));
    if (near_midpoint(y, 0x40)) [[unlikely]] return cbrt_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
