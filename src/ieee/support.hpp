// SPDX-License-Identifier: MIT
// Inline forms of the IEEE support primitives, for the library's own use.
//
// scalb works on the high half of the binary32 pattern (sign, exponent field and seven
// fraction bits) and never touches the low 16 bits. The public out-of-line scalb and
// ldexp forward to it; library code calls these directly (detail::scalb, ...), since a
// call per scaling inside a polynomial costs more than the polynomial.
#pragma once

#include <cstdint>

#include "core/mathimpl.hpp"  // the build guards every library source must pass

#include "detmath/math.hpp"

namespace detmath::detail {

inline constexpr unsigned magnitude_mask = 0x7fff;   // every bit of the high half but the sign
inline constexpr unsigned mexp = 0x7f80;   // the exponent field within the high half
inline constexpr int subnormal_shift = 54;           // subnormal arguments of scalb are first scaled by 2^54
inline constexpr int fraction_bits_high = 7;         // fraction bits in the high half
inline constexpr int bias = 127;
inline constexpr int fmod_max_passes = 277;  // bound of fmod's reduction loop (ieee/fmod.cpp)

// The bit-only primitives are the public header's inline functions (integer
// operations on the whole pattern), reached here under their usual names.
using detmath::copysign;
using detmath::fabs;
using detmath::finite;
using detmath::logb;

constexpr bool isnan(float x) noexcept { return x != x; }

// x·2^n rounded once. A normal result is made by replacing the exponent field and
// needs no floating-point operation at all.
constexpr float scalb(float x, int n) noexcept {
    if (x == 0.0f) return x;  // either zero
    int k = static_cast<int>(high_half(x) & mexp);
    if (k == static_cast<int>(mexp)) return x;  // inf or NaN
    // No finite non-zero float times 2^400 is finite and none times 2^-400 rounds to a
    // non-zero value, so bounding n leaves every result as it is and keeps the
    // exponent arithmetic below free of overflow for any int n.
    if (n > 400) n = 400;
    if (n < -400) n = -400;
    if (k == 0) return scalb(x * f32(0x5a800000) /* 2^54 */, n - subnormal_shift);  // subnormal: exact
    k = (k >> fraction_bits_high) + n;
    if (k > 0 && k < 255) return with_high_half(x, (high_half(x) & ~mexp) | (static_cast<unsigned>(k) << fraction_bits_high));
    if (k >= 255) return copysign(f32(0x7f800000), x);
    // Gradual underflow: x·2^n is exact in binary64 (n >= -400), the conversion to
    // binary32 is the one rounding, to nearest with ties to even.
    return static_cast<float>(static_cast<double>(x) * f64(static_cast<std::uint64_t>(1023 + n) << 52));
}

}  // namespace detmath::detail
