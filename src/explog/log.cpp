// SPDX-License-Identifier: MIT
// Natural logarithm: my_log(x) = ln x, the sum of the head and tail sums that the
// kernel log_D (explog/log_kernels.hpp) also returns.
//
// Reduction: x = 2^m·g with 1 <= g < 2 (subnormals normalised by a second logb/scalb),
// g = F + f with F = 1 + j/64 the nearest of 65 grid points, |f| <= 1/128, so
// ln x = m·ln2 + ln F + ln(1 + f/F). Approximation: ln(1 + f/F) = u + u³/12 + ... with
// u = 2f/(2F + f), |u| < 1/128. Reconstruction: u is split into u1, u rounded to a
// multiple of 2^-14 (so F·u1 is exact), and u2 = u - u1 computed in double precision;
// the heads m·ln2 + ln F + u1 and the tails (table tails, u2, u³/12) are summed
// separately. Within two units in the last place outside [0.5, 1); just below 1 the
// terms m·ln2 and ln F cancel and relative errors reach about 5e-6.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/log_kernels.hpp"
#include "ieee/support.hpp"

namespace detmath {

float my_log(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (x != x) return x;  // NaN
    if (detail::finite(x)) {
        if (x == 0.0f) return -1.0f / 0.0f;        // -inf
        if (x < 0.0f) return detail::domain_nan;   // negative
    } else if (x < 0.0f) {
        return detail::domain_nan;                 // -inf
    } else {
        return x;                                  // +inf
    }
    const detail::Sums s = detail::log_sums(x);
    return s.u1 + s.u2;
    DETMATH_GUARD_END
}

}  // namespace detmath
