// SPDX-License-Identifier: MIT
// The float conversions of the command where the standard library lacks them: libc++
// has std::to_chars for floats from 14 on and std::from_chars from 17 on (Debian's
// emscripten has libc++ 13). strtof reads, and the shortest forms are found with
// snprintf and written as std::to_chars writes them; the command never sets a locale,
// so the C library uses the "C" one. The suite compares them with the std:: forms.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/bits.hpp"

namespace detmath::cli::fallback {

// What std::from_chars gives for a body with no sign and, for hex, no "0x": the value,
// the characters read and whether it overflowed or underflowed to zero.
struct Read {
    float value;
    std::size_t used;
    bool out_of_range;
};

inline Read read_float(std::string_view body, bool hex) {
    const std::string text = (hex ? "0x" : "") + std::string(body);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    // Overflow is an infinity (the body is no "inf"), with ERANGE or not; underflow a zero with ERANGE.
    const bool range = v - v != 0.0f || (v == 0.0f && errno == ERANGE);
    return {v, used > (hex ? 2u : 0u) ? used - (hex ? 2u : 0u) : 0u, range};
}

// The shortest decimal that reads back to x, as std::to_chars writes it: the fixed or
// the scientific form of the shortest digits, whichever is shorter (fixed on a tie).
inline std::string shortest_decimal(float x) {
    if (x != x) return (detail::bits(x) >> 31) ? "-nan" : "nan";
    if (x - x != 0.0f) return x < 0.0f ? "-inf" : "inf";
    char sci[32];
    for (int p = 1; p <= 9; ++p) {
        std::snprintf(sci, sizeof sci, "%.*e", p - 1, static_cast<double>(x));
        if (detail::bits(std::strtof(sci, nullptr)) == detail::bits(x)) break;
    }
    // sci is [-]d[.ddd]e±XX: the digits and the decimal exponent.
    const std::string_view form = sci;
    const bool negative = form[0] == '-';
    const std::size_t epos = form.find('e');
    std::string digits;
    for (char c : form.substr(negative, epos - negative))
        if (c != '.') digits += c;
    const int e = std::atoi(sci + epos + 1);
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (e >= n - 1) {  // an integer: of the forms of that length, its exact digits are the nearest
        char exact[48];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(negative ? -x : x));
        fixed = exact;
    } else if (e >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(e + 1)) + "." + digits.substr(static_cast<std::size_t>(e + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    }
    const std::string scientific(form.substr(negative));
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + best : best;
}

// The shortest hexadecimal form, as std::to_chars writes it: 1.hhhhhhp±e for normal
// values, 0.hhhhhhp-126 for subnormal ones, 0p+0 for zero; no "0x".
inline std::string shortest_hex(float x) {
    const std::uint32_t b = detail::bits(x);
    if (x != x) return (b >> 31) ? "-nan" : "nan";
    if (x - x != 0.0f) return x < 0.0f ? "-inf" : "inf";
    const std::uint32_t field = (b >> 23) & 0xffu;
    std::uint32_t frac = (b & 0x7fffffu) << 1;  // 24 bits: six hexadecimal digits
    const int exponent = field == 0 ? (frac == 0 ? 0 : -126) : static_cast<int>(field) - 127;
    std::string digits;
    for (int shift = 20; frac != 0; shift -= 4) {
        digits += "0123456789abcdef"[(frac >> shift) & 0xfu];
        frac &= (1u << shift) - 1u;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "p%+d", exponent);
    return std::string(b >> 31 ? "-" : "") + (field == 0 ? "0" : "1") + (digits.empty() ? "" : "." + digits) + tail;
}

}  // namespace detmath::cli::fallback
