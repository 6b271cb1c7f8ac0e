// SPDX-License-Identifier: MIT
// Reading and writing binary32 values and int arguments for the detmath command.
//
// Reading is strict: the whole argument must be one number of the accepted forms, with
// nothing before or after it; anything else is an error whose message names the
// argument and the problem. Writing is exact: the shortest decimal that reads back to
// the same float, the hexadecimal float and the bit pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace detmath::cli {

template <class T>
struct Parsed {
    bool ok = false;
    T value{};
    std::string error;  // for !ok: one line naming the argument and the problem
};

// A float argument, one of
//   decimal:            1.5  -2  .25  1e-3  +7
//   hexadecimal float:  0x1.8p+1  -0x1p-149  (the binary exponent is required, so that
//                       a bit pattern is never read as a hexadecimal float by mistake)
//   special values:     inf  infinity  nan  (any case, optional sign)
// or, with bits = true, only a bit pattern: 0x followed by 1 to 8 hexadecimal digits.
// Decimal and hexadecimal values are rounded to nearest; a value that rounds to
// infinity or to zero (while not written as zero) is rejected as out of range.
Parsed<float> parse_float(std::string_view s, bool bits);

// An int argument: decimal digits with an optional sign, within the range of int.
Parsed<int> parse_int(std::string_view s);

// Shortest round-trip decimal ("1.4142135", "-0", "inf", "nan"), hexadecimal float
// ("0x1.6a09e6p+0") and bit pattern ("0x3fb504f3").
std::string decimal(float x);
std::string hexfloat(float x);
std::string pattern(float x);

// s as it may be echoed in a one-line message: quoted, control and non-ASCII bytes
// escaped as \xNN, cut after 40 bytes.
std::string quoted(std::string_view s);

}  // namespace detmath::cli
