// Reading and writing binary32 values and int arguments for the detmath command.
//
// std::from_chars and std::to_chars do the conversions: they are exact (correct
// rounding in, shortest round trip out) and independent of the locale. libc++ before 14
// (as in Debian's emscripten) has them for integers only; there strtof reads, and the
// shortest decimal is found with snprintf, in the same forms (the command never sets a
// locale, so the C library uses the "C" one).
#include "numbers.hpp"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "bit_cast.hpp"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define DETMATH_FLOAT_CHARCONV 0
#include <cerrno>
#include <cstdlib>
#else
#define DETMATH_FLOAT_CHARCONV 1
#endif

namespace detmath::cli {

namespace {

#if !DETMATH_FLOAT_CHARCONV
// What std::from_chars gives for a body with no sign and, for hex, no "0x": the value,
// the characters read and whether it overflowed or underflowed to zero.
struct Read {
    float value;
    std::size_t used;
    bool out_of_range;
};

Read read_float(std::string_view body, bool hex) {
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
std::string shortest_decimal(float x) {
    if (x != x) return (bit_cast<std::uint32_t>(x) >> 31) ? "-nan" : "nan";
    if (x - x != 0.0f) return x < 0.0f ? "-inf" : "inf";
    char sci[32];
    for (int p = 1; p <= 9; ++p) {
        std::snprintf(sci, sizeof sci, "%.*e", p - 1, static_cast<double>(x));
        if (bit_cast<std::uint32_t>(std::strtof(sci, nullptr)) == bit_cast<std::uint32_t>(x)) break;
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
std::string shortest_hex(float x) {
    const std::uint32_t b = bit_cast<std::uint32_t>(x);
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
#endif

// Plain ASCII ranges, so the answer does not depend on the locale and a negative char is simply no
// digit.
bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only a is lowered, so b must be given in lower case: "INF" matches "inf", but nothing with a
// capital in b can match.
bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// Leaves ok and value at their defaults, so a caller must look at ok before using value. The
// argument goes through quoted() and cannot put control characters into the message.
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

Parsed<float> parse_pattern(std::string_view s) {
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X'))
        return fail<float>(s, "is not a bit pattern (0x followed by 1 to 8 hexadecimal digits)");
    const std::string_view digits = s.substr(2);
    // Digits are checked before the length, so nine valid digits are reported as out of range and
    // a stray letter as no pattern at all.
    for (char c : digits)
        if (!is_hex_digit(c)) return fail<float>(s, "is not a bit pattern (0x followed by 1 to 8 hexadecimal digits)");
    if (digits.size() > 8) return fail<float>(s, "is out of range for a binary32 bit pattern (at most 8 hexadecimal digits)");
    std::uint32_t v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);  // at most 8 digits: fits
    // The digits are the low end of the pattern, with zeros implied on the left: "0x1" is the
    // smallest subnormal, while 1.0 needs "0x3f800000".
    return success(bit_cast<float>(v));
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
    const float sign = negative ? -1.0f : 1.0f;
    if (equal_nocase(body, "inf") || equal_nocase(body, "infinity"))
        return success(sign * bit_cast<float>(0x7f800000u));
    if (equal_nocase(body, "nan")) return success(bit_cast<float>(negative ? 0xffc00000u : 0x7fc00000u));

    const bool hex = body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    if (hex) body.remove_prefix(2);
    // from_chars takes its own sign and no "0x"; anything but a digit or a point here
    // (a second sign, a space, a letter) is not a number.
    constexpr const char* not_a_number = "is not a number (decimal, hexadecimal float such as 0x1.8p+1, inf or nan)";
    const bool starts_well =
        !body.empty() && (body[0] == '.' || (hex ? is_hex_digit(body[0]) : (body[0] >= '0' && body[0] <= '9')));
    if (!starts_well) return fail<float>(s, not_a_number);
    if (hex && body.find_first_of("pP") == std::string_view::npos)
        return fail<float>(s, "is a hexadecimal float without its binary exponent (write 0x1.8p+1; use --bits for a bit pattern)");

#if DETMATH_FLOAT_CHARCONV
    float v = 0.0f;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v,
                                   hex ? std::chars_format::hex : std::chars_format::general);
    const bool out_of_range = r.ec == std::errc::result_out_of_range;
    if ((r.ec != std::errc() && !out_of_range) || r.ptr == body.data()) return fail<float>(s, not_a_number);
    const std::size_t used = static_cast<std::size_t>(r.ptr - body.data());
#else
    const Read r = read_float(body, hex);
    const float v = r.value;
    const bool out_of_range = r.out_of_range;
    if (r.used == 0) return fail<float>(s, not_a_number);
    const std::size_t used = r.used;
#endif
    if (used != body.size())
        return fail<float>(s, "is not a number: unexpected " + quoted(body.substr(used)) + " after " +
                                  quoted(body.substr(0, used)));
    if (out_of_range) return fail<float>(s, "is out of the binary32 range (it rounds to infinity or to zero)");
    return success(sign * v);
}

// Checks the form by hand first, so that the only error left for from_chars is a value that does
// not fit.
Parsed<int> parse_int(std::string_view s) {
    if (s.empty()) return fail<int>(s, "is empty, expected an integer");
    std::string_view digits = s;
    if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
    bool all_digits = !digits.empty();
    for (char c : digits) all_digits = all_digits && c >= '0' && c <= '9';
    if (!all_digits) return fail<int>(s, "is not an integer (decimal digits with an optional sign)");
    // The minus stays in the text, as -2147483648 could not be reached by negating a parsed int.
    const std::string_view number = s[0] == '+' ? digits : s;  // from_chars takes '-' but not '+'
    int v = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), v, 10);
    if (r.ec != std::errc()) return fail<int>(s, "is out of the range of int (-2147483648 to 2147483647)");
    return success(v);
}

std::string decimal(float x) {
#if DETMATH_FLOAT_CHARCONV
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
#else
    return shortest_decimal(x);
#endif
}

std::string hexfloat(float x) {
#if DETMATH_FLOAT_CHARCONV
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
    std::string s(buf, r.ptr);
#else
    std::string s = shortest_hex(x);
#endif
    if ((bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u) return s;  // inf, nan
    return s[0] == '-' ? "-0x" + s.substr(1) : "0x" + s;
}

// Padded to 8 digits, so the text takes 10 characters and a terminator. parse_float with bits set
// reads it back to the same pattern.
std::string pattern(float x) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(bit_cast<std::uint32_t>(x)));
    return buf;
}

// Shows at most 40 bytes of the input; escapes can make the output longer. Backslash and quote are
// escaped too, so the closing quote is unmistakable.
std::string quoted(std::string_view s) {
    constexpr std::size_t limit = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        // Unsigned, so a byte such as 0xe9 prints as \xe9 and not as a sign-extended int.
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
