// SPDX-License-Identifier: MIT
// Reading and writing binary32 values and int arguments for the detmath command.
//
// std::from_chars and std::to_chars do the conversions: they are exact (correct
// rounding in, shortest round trip out) and independent of the locale. Where the
// standard library has no float forms of them, charconv_fallback.hpp stands in.
#include "numbers.hpp"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "core/bits.hpp"
#include "charconv_fallback.hpp"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Reading and writing are switched separately because their version bounds differ: libc++ 14 to 16
// writes floats itself but still reads them through the fallback. The test has to follow a
// standard header, which is what defines _LIBCPP_VERSION.
#define DETMATH_FLOAT_TO_CHARS 0
#else
#define DETMATH_FLOAT_TO_CHARS 1
#endif
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define DETMATH_FLOAT_FROM_CHARS 0
#else
#define DETMATH_FLOAT_FROM_CHARS 1
#endif

namespace detmath::cli {

namespace {

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only a is folded to lower case, so b must already be lower case, as the literals in parse_float
// are.
bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

template <class T>
Parsed<T> fail(std::string_view arg, const std::string& problem) {
    Parsed<T> p;
    p.error = quoted(arg) + " " + problem;
    return p;
}

template <class T>
Parsed<T> success(T v) {
    Parsed<T> p;
    p.ok = true;
    p.value = v;
    return p;
}

// The minimum size of 3 rejects a bare "0x". No sign is accepted, since the sign is bit 31 of the
// pattern itself.
Parsed<float> parse_pattern(std::string_view s) {
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X'))
        return fail<float>(s, "is not a bit pattern (0x followed by 1 to 8 hexadecimal digits)");
    const std::string_view digits = s.substr(2);
    for (char c : digits)
        if (!is_hex_digit(c)) return fail<float>(s, "is not a bit pattern (0x followed by 1 to 8 hexadecimal digits)");
    // Digits are counted, not the value, so nine digits are refused even when the leading ones are
    // zeros.
    if (digits.size() > 8) return fail<float>(s, "is out of range for a binary32 bit pattern (at most 8 hexadecimal digits)");
    std::uint32_t v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);  // at most 8 digits: fits
    return success(detail::f32(v));
}

}  // namespace

Parsed<float> parse_float(std::string_view s, bool bits) {
    if (s.empty()) return fail<float>(s, "is empty, expected a number");
    if (bits) return parse_pattern(s);

    std::string_view body = s;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // The sign is taken off here and multiplied back at the end, so "-0" becomes -1.0f * 0.0f and
    // keeps its negative zero.
    const float sign = negative ? -1.0f : 1.0f;
    if (equal_nocase(body, "inf") || equal_nocase(body, "infinity"))
        return success(sign * detail::f32(0x7f800000u));
    // The sign of a NaN is set in its bits, because multiplying a NaN by -1 does not reliably flip
    // it.
    if (equal_nocase(body, "nan")) return success(detail::f32(negative ? 0xffc00000u : 0x7fc00000u));

    const bool hex = body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    if (hex) body.remove_prefix(2);
    // from_chars takes its own sign and no "0x"; anything but a digit or a point here
    // (a second sign, a space, a letter) is not a number.
    constexpr const char* not_a_number = "is not a number (decimal, hexadecimal float such as 0x1.8p+1, inf or nan)";
    // The test for an empty body comes first so that body[0] is never read from an empty view, as
    // after a lone "-" or "0x".
    const bool starts_well =
        !body.empty() && (body[0] == '.' || (hex ? is_hex_digit(body[0]) : (body[0] >= '0' && body[0] <= '9')));
    if (!starts_well) return fail<float>(s, not_a_number);
    // Without this test a pattern such as 0x3f800000 would be read as the hexadecimal number
    // 3f800000.
    if (hex && body.find_first_of("pP") == std::string_view::npos)
        return fail<float>(s, "is a hexadecimal float without its binary exponent (write 0x1.8p+1; use --bits for a bit pattern)");

#if DETMATH_FLOAT_FROM_CHARS
    float v = 0.0f;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v,
                                   hex ? std::chars_format::hex : std::chars_format::general);
    // An out-of-range number still leaves r.ptr after its last character, so the check for
    // trailing text runs first: "1e999x" is reported for its "x", not for its range.
    const bool out_of_range = r.ec == std::errc::result_out_of_range;
    if ((r.ec != std::errc() && !out_of_range) || r.ptr == body.data()) return fail<float>(s, not_a_number);
    const std::size_t used = static_cast<std::size_t>(r.ptr - body.data());
#else
    const fallback::Read r = fallback::read_float(body, hex);
    const float v = r.value;
    const bool out_of_range = r.out_of_range;
    if (r.used == 0) return fail<float>(s, not_a_number);
    const std::size_t used = r.used;
#endif
    // The quoted pieces come from body, without sign or "0x": "-1.5abc" reports 'abc' after '1.5'.
    if (used != body.size())
        return fail<float>(s, "is not a number: unexpected " + quoted(body.substr(used)) + " after " +
                                  quoted(body.substr(0, used)));
    if (out_of_range) return fail<float>(s, "is out of the binary32 range (it rounds to infinity or to zero)");
    return success(sign * v);
}

Parsed<int> parse_int(std::string_view s) {
    if (s.empty()) return fail<int>(s, "is empty, expected an integer");
    std::string_view digits = s;
    if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
    // An argument that is only a sign leaves no digits and starts as false; a second sign, as in
    // "+-7", fails the loop.
    bool all_digits = !digits.empty();
    for (char c : digits) all_digits = all_digits && c >= '0' && c <= '9';
    if (!all_digits) return fail<int>(s, "is not an integer (decimal digits with an optional sign)");
    // The minus stays in the text so that -2147483648 parses, although its magnitude exceeds the
    // largest int.
    const std::string_view number = s[0] == '+' ? digits : s;  // from_chars takes '-' but not '+'
    int v = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), v, 10);
    if (r.ec != std::errc()) return fail<int>(s, "is out of the range of int (-2147483648 to 2147483647)");
    return success(v);
}

std::string decimal(float x) {
#if DETMATH_FLOAT_TO_CHARS
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    // to_chars writes no terminating zero, so the string is bounded by r.ptr.
    return std::string(buf, r.ptr);
#else
    return fallback::shortest_decimal(x);
#endif
}

std::string hexfloat(float x) {
#if DETMATH_FLOAT_TO_CHARS
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
    std::string s(buf, r.ptr);
#else
    std::string s = fallback::shortest_hex(x);
#endif
    if ((detail::bits(x) & 0x7f800000u) == 0x7f800000u) return s;  // inf, nan
    // to_chars leaves out the "0x", which belongs after the sign: "-1.8p+0" becomes "-0x1.8p+0".
    return s[0] == '-' ? "-0x" + s.substr(1) : "0x" + s;
}

std::string pattern(float x) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(detail::bits(x)));
    return buf;
}

// The limit counts bytes of s, not of the output, where an escaped byte takes four characters.
// Quotes and backslashes are escaped too, so the closing quote and the escapes stay unambiguous.
std::string quoted(std::string_view s) {
    constexpr std::size_t limit = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        // Unsigned, so that a byte of 0x80 or more prints as two digits instead of being
        // sign-extended.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        }
    }
    if (s.size() > limit) out += "...";
    return out + "'";
}

}  // namespace detmath::cli
