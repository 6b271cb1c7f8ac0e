// SPDX-License-Identifier: MIT
// The hyperbolic cosine, correctly rounded.
//
// cosh x = (e^|x| + e^-|x|)/2 with both exponentials from one reduction and one
// polynomial (src/cr/hyperbolic.hpp): S + (S·E + D·O) for S, D = 2^(k/128) ± 2^(-k/128)
// and E, O the even and odd parts of e^r - 1 (relative error 2^-56). Both exponentials
// are positive, so the sum keeps their relative errors: below 2^-51 in all; D·O, where
// it nearly cancels S·E (near x = 0), is small beside S = 2.
// Results from the largest float on overflow; the rounding is correct except for the
// listed arguments. That is the accurate path; first a fast one (exp_pair_sum_fast in
// hyperbolic.hpp): the same sum from the exponentials' degree-3 polynomial, within a
// relative 2^-41 (2^12 binary64 units), rounded where it is farther than 2^13 units from
// every midpoint and below the overflow threshold.
#include "core/mathimpl.hpp"

#include "cr/hyperbolic.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint. Keyed by |x| (cosh is even).
constexpr HardCase hard_list[] = {
    {0x3d609528, 0x3f803145},  // 0.0548297465
};
constexpr std::span<const HardCase> hard{hard_list};

// The midpoint between the largest binary32 value and 2^128: from it on, +inf.
constexpr double overflow_at = detail::f64(0x47effffff0000000);

// The accurate path.
[[gnu::noinline]] float cosh_accurate(float x) noexcept {
    const std::uint32_t ax = detail::bits(x) & 0x7fffffff;
    if (ax >= 0x42b40000) [[unlikely]] {  // |x| >= 90, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return 0x1p100f * 0x1p100f;  // overflow; +inf for ±inf
    }
    const double xd = static_cast<double>(detail::f32(ax));
    const ExpPair e = exp_pair(xd);
    const double y = 0.5 * (e.S + (e.S * e.E + e.D * e.O));
    if (y >= overflow_at) [[unlikely]]
        return 0x1p100f * 0x1p100f;
    if (near_midpoint(y)) return round_or_listed(y, ax, hard);
    return static_cast<float>(y);
}

}  // namespace

float cosh(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if ((detail::bits(x) & 0x7fffffff) >= 0x42b40000) [[unlikely]] return cosh_accurate(x);  // |x| >= 90, inf, NaN
    const double y = 0.5 * exp_pair_sum_fast(static_cast<double>(x));
    if (near_midpoint(y, 0x2000) | (y >= overflow_at)) [[unlikely]] return cosh_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
