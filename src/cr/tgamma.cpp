// SPDX-License-Identifier: MIT
// Γ(x), correctly rounded.
//
// For x in [-43, 36), not a pole: Γ(x) in binary64 by the shift recurrence from
// Γ(1 + t), |t| <= 1/2 (gamma_binary64 in src/cr/gamma_kernels.hpp), within a relative
// 2^-47.3, some 2^5.7 binary64 units: no cancellation anywhere, the factor next to a
// pole is exact. Farther than 2^8 units from every midpoint its rounding to binary32 is
// the correctly rounded result. Results below 2^-126 (x < -33, near the poles from -34
// on) round at a coarser bit and are always looked up, as are those near a midpoint;
// results above the largest binary32 (x above 35.04) round to +inf in the conversion.
// From 36 on Γ overflows; below -43 |Γ(x)| < 2^-150 (at most 1/(43!·2^-18) next to a
// pole) and rounds to ±0 with the sign of Γ, (-1)^(n+1) on (-n-1, -n).
// Special values: Γ(±0) = ±inf, a negative integer and -inf give NaN, Γ(+inf) = +inf.
#include "core/mathimpl.hpp"

#include "cr/gamma_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x27d43d43, 0x571a644b},  // 5.89082404e-15
    {0x27dc23dd, 0x5714d9c6},  // 6.11011494e-15
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float tgamma(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const double xd = static_cast<double>(x);
    if (ax >= 0x42100000 || ax == 0) [[unlikely]] {  // |x| >= 36, infinite, NaN, ±0
        if (ax > 0x7f800000) return x + x;
        if (ax == 0) return 1.0f / x;  // ±inf
        if (!(ix >> 31)) return x * 0x1p127f;  // +inf, or overflow to +inf
        if (ax >= 0x4b000000 || xd == round_to_int(xd)) return detail::domain_nan;  // -inf, an integer
        // Below -43 (and from -43 to -36, as below): the sign of Γ is that of (-1)^(n+1).
        if (ax >= 0x422c0000) {  // x <= -43
            const double n = round_to_int(-xd - 0.5);  // x in (-n-1, -n)
            const bool odd = static_cast<std::int64_t>(n) & 1;
            return (odd ? 0x1p-100f : -0x1p-100f) * 0x1p-100f;  // underflow to ±0
        }
    } else if ((ix >> 31) && xd == round_to_int(xd)) [[unlikely]] {
        return detail::domain_nan;  // a negative integer
    }
    const double y = gamma_binary64(xd);
    const double ay = y < 0 ? -y : y;
    if ((ay < 0x1p-126) | near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
