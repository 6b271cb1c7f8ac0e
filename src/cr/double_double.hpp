// SPDX-License-Identifier: MIT
// Private to the correctly rounded family: double-double arithmetic for the accurate
// paths, and the rounding of a double-double value to binary32.
#pragma once

#include "core/mathimpl.hpp"

namespace detmath::cr_detail {

namespace detail = ::detmath::detail;

// Double-double arithmetic: a value hi + lo with |lo| at most half a unit of hi.
struct DD {
    double hi, lo;
};
inline DD fast_two_sum(double a, double b) noexcept {  // |a| >= |b| or a = 0
    const double s = a + b;
    return {s, b - (s - a)};
}
inline DD two_sum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
inline DD two_prod(double a, double b) noexcept {  // Dekker's product, exact without underflow
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double ca = split * a, cb = split * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline DD add(DD a, DD b) noexcept {  // no cancellation of more than half in the sums of its users
    const DD s = two_sum(a.hi, b.hi);
    return fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}
inline DD mul(DD a, DD b) noexcept {
    const DD p = two_prod(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline DD neg(DD a) noexcept { return {-a.hi, -a.lo}; }

// r = hi + lo > 0 rounded to binary32 (subnormal results included: the conversion rounds
// to their grid, and the neighbour's pattern is one unit away there too): hi rounded,
// unless hi is exactly a midpoint, where lo's sign decides.
inline float round_dd(DD r) noexcept {
    const float f = static_cast<float>(r.hi);
    const double fd = static_cast<double>(f);
    if (fd == r.hi || r.lo == 0.0) return f;
    const std::uint32_t fb = detail::bits(f);
    const float g = detail::f32(fd < r.hi ? fb + 1 : fb - 1);  // the other neighbour of hi
    if (r.hi != 0.5 * (fd + static_cast<double>(g))) return f;
    return (r.lo > 0.0) == (g > f) ? g : f;
}

}  // namespace detmath::cr_detail
