// SPDX-License-Identifier: MIT
// The error function, correctly rounded.
//
// |x| < 1/2: erf x = x·P(x²), P of degree 8 (src/cr/erf.sollya), relative error below
// 2^-52 (src/cr/erf_kernels.hpp). 1/2 <= |x| < 4: erf|x| = 1 - e^(-x²)·F(|x|) with F
// the scaled complement on its intervals; e^(-x²)·F is at most erfc(1/2) < 0.48 and
// within 2^-50.8 of itself, so with the subtraction the result (at least 0.52) is within
// 2^-50.5. From 4 on, erf x rounds to ±1 (erfc 4 < 2^-25). The sign of x is put back
// exactly; subnormal results (|x| < 2^-126) are always looked up, since they round at a
// coarser bit; the rounding is correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/erf_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/verify/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

}  // namespace

float erf(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    if (ax >= 0x40800000) [[unlikely]] {  // |x| >= 4, infinite or NaN
        if (ax > 0x7f800000) return x + x;
        return detail::f32(0x3f800000 | (ix & 0x80000000));  // ±1
    }
    const double a = static_cast<double>(detail::f32(ax));
    const double y = ax < 0x3f000000 ? erf_small(a) : 1.0 - erfc_large(a, ax);
    const bool look_up = near_midpoint(y) | (ax < 0x00800000);  // near a midpoint, or subnormal
    const float f = look_up ? round_or_listed(y, ax, hard) : static_cast<float>(y);
    return detail::f32(detail::bits(f) | (ix & 0x80000000));
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
