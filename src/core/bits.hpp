// SPDX-License-Identifier: MIT
// Bit access to binary32 and binary64 values (private to the library).
//
// Everything goes through std::bit_cast: no unions, no pointer casts. Constants are
// written from their bit patterns with f32/f64, so each can be checked against its
// table at a glance.
#pragma once

#include <bit>
#include <cstdint>

namespace detmath::detail {

// std::bit_cast, or the compiler's builtin behind it where the standard library predates
// it (libc++ 13, as in Debian's emscripten).
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

constexpr float f32(std::uint32_t b) noexcept { return bit_cast<float>(b); }
constexpr double f64(std::uint64_t b) noexcept { return bit_cast<double>(b); }

constexpr std::uint32_t bits(float x) noexcept { return bit_cast<std::uint32_t>(x); }
constexpr std::uint64_t bits(double x) noexcept { return bit_cast<std::uint64_t>(x); }

// The high half of a binary32 pattern: bit 15 the sign, bits 14-7 the exponent
// field, bits 6-0 the leading fraction bits. The support primitives work on it.
constexpr std::uint16_t high_half(float x) noexcept {
    return static_cast<std::uint16_t>(bits(x) >> 16);
}

// x with its high half replaced by h; the low 16 bits are kept.
constexpr float with_high_half(float x, unsigned h) noexcept {
    return f32(((h & 0xffffu) << 16) | (bits(x) & 0xffffu));
}

}  // namespace detmath::detail
