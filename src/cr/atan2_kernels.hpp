// SPDX-License-Identifier: MIT
// Private to the correctly rounded family: the accurate angle of atan2 and atan2pi in
// double-double, and their tiny results.
#pragma once

#include "cr/double_double.hpp"
#include "cr/kernels.hpp"

namespace detmath::cr_detail {

// The angle in (0, π] for n <= d (or its complement where swapped), in double-double:
// u = N/D with the remainder N - u·D formed exactly, atan u = u + u·z·P(z), z = u^2,
// P(z) = -1/3 + z/5 - z^2/7 + ... + z^7/17 (the truncation weighs below (1/64)^18/19,
// 2^-112 relative); the first four coefficients as heads and tails.
inline DD angle_exact(double N, double D, int i, bool swapped, bool x_negative) noexcept {
    const double uh = N / D;
    const DD p = two_prod(uh, D);
    const DD u{uh, ((N - p.hi) - p.lo) / D};  // N - p.hi is exact (Sterbenz)
    const DD z = mul(u, u);
    double s = 1.0 / 17;
    s = -1.0 / 15 + z.hi * s;
    s = 1.0 / 13 + z.hi * s;
    s = -1.0 / 11 + z.hi * s;
    DD P = add({inv9_hi, inv9_lo}, mul(z, {s, 0.0}));
    P = add(neg({inv7_hi, inv7_lo}), mul(z, P));
    P = add({inv5_hi, inv5_lo}, mul(z, P));
    P = add(neg({inv3_hi, inv3_lo}), mul(z, P));
    const DD atan_u = add(u, mul(u, mul(z, P)));
    const DD r = add({atan_table[i], atan_table_lo[i]}, atan_u);
    if (swapped) return add({pi_2_hi, pi_2_lo}, x_negative ? r : neg(r));
    return x_negative ? add({pi_hi, pi_lo}, neg(r)) : r;
}

// n/d < 2^-126: the angle is n/d·(1 - (n/d)^2/3 + ...), rounded as n/d with an exact
// midpoint going down. On the subnormal grid q·2^149 is a multiple of 1/2 only at a
// midpoint, where the sign of n - q·d (q·d exact) tells on which side n/d lies.
inline float tiny_angle(double n, double d) noexcept {
    const double s = (n / d) * 0x1p149;
    const double k = round_to_int(s);
    double m = k;
    if (s - k == 0.5 || s - k == -0.5) {
        const double q = s * 0x1p-149;
        m = n - q * d > 0.0 ? s + 0.5 : s - 0.5;
    }
    return static_cast<float>(m * 0x1p-149);  // m <= 2^23: exact
}

}  // namespace detmath::cr_detail
