// SPDX-License-Identifier: MIT
// Private to the correctly rounded asinh and acosh: natural logarithms of binary64
// arguments by the logarithms' reduction (kernels.hpp).
#pragma once

#include "cr/kernels.hpp"

namespace detmath::cr_detail {

// The exponent e and the interval i of a positive normal binary64 v in the logarithms'
// reduction, v = 2^e·m: the binary32 pattern of v's leading 24 bits, with v's exponent
// replaced by 0 (1 <= v·2^-E < 2), picks them. Truncation keeps v in the interval of its
// pattern, since the intervals' ends are binary32 patterns.
inline LogReduced log_interval_wide(double v) noexcept {
    const std::uint64_t b = detail::bits(v);
    const int E = static_cast<int>(b >> 52) - 1023;
    LogReduced r = log_interval(0x3f800000 | static_cast<std::uint32_t>((b >> 29) & 0x7fffff));
    r.e += E;
    return r;
}

// 2^-e·c_i, exact (|e| < 1000).
inline double log_scale(const LogReduced& v) noexcept {
    return static_cast<double>(log_c[v.i]) * detail::f64(static_cast<std::uint64_t>(1023 - v.e) << 52);
}

// ln v for a binary64 v in [1, 2^130): r = c_i·m - 1 with m = 2^-e·v (v's fraction under
// the exponent of the interval, exact), where c_i·m rounds once and the difference is
// exact (c_i·m within 1 ± 2^-8), so r is within 2^-53 of its exact value; then
// ln v = e·ln2 - ln c_i + ln(1 + r). Absolute error below 2^-52.4 (the reduction, the
// table entry's rounding) plus the sums' roundings, 2^-53 of the value each.
inline double log_wide(double v) noexcept {
    const std::uint64_t b = detail::bits(v);
    const LogReduced t = log_interval(0x3f800000 | static_cast<std::uint32_t>((b >> 29) & 0x7fffff));
    const double m = detail::f64((b & 0x000fffffffffffff) | (static_cast<std::uint64_t>(1023 - t.e) << 52));
    const double r = static_cast<double>(log_c[t.i]) * m - 1.0;
    const int e = static_cast<int>(b >> 52) - 1023 + t.e;
    return (static_cast<double>(e) * ln2 + log_ln[t.i]) + log1p_poly(r);
}

// ln(1 + w) for a binary64 w in [0, 2^28]: 1 + w (rounded, as only its leading bits
// matter) picks e and i, and r = (s - 1) + s·w with s = 2^-e·c_i, where s - 1 is exact
// (e <= 29) and s·w rounds once: r is within 2^-53·s·w of m·c_i - 1, and since
// s·(1 + w) is within 1 ± 2^-8 and w/(1 + w) <= ln(1 + w), that is a relative 2^-53 of
// ln(1 + w). Where 1 + w falls in the interval around 1 (w < 2^-8: c_i = 1, e = 0),
// r = w exactly and the result is the polynomial alone.
inline double log1p_wide(double w) noexcept {
    const LogReduced t = log_interval_wide(1.0 + w);
    const double s = log_scale(t);
    const double r = (s - 1.0) + s * w;
    return (static_cast<double>(t.e) * ln2 + log_ln[t.i]) + log1p_poly(r);
}

}  // namespace detmath::cr_detail
