// SPDX-License-Identifier: MIT
// The complementary error function, correctly rounded.
//
// |x| < 1/2: erfc x = 1 - erf x with erf x = x·P(x²) (src/cr/erf_kernels.hpp, relative
// error below 2^-52, |erf x| < 0.53), so the result (above 0.47) is within 2^-51.3.
// 1/2 <= x < 10.0625: erfc x = e^(-x²)·F(x), the exponentials' reduction for e^(-x²)
// (x² exact) and F, the scaled complement, on its intervals: relative error below
// 2^-50.8 with no cancellation anywhere. x <= -1/2: erfc x = 2 - erfc(-x), the
// subtracted term below 0.48 against 2: within 2^-52. From 10.0625 on erfc x < 2^-150 and the result
// underflows to +0; from -4 down it rounds to 2. From 9 on the results are subnormal or
// near it, rounded at a coarser bit, so they are always looked up; the rounding is
// correct except for the listed arguments.
#include "core/mathimpl.hpp"

#include "cr/erf_kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0xb76c9f62, 0x3f800085},  // -1.41038054e-05
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float erfc(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    const std::uint32_t ax = ix & 0x7fffffff;
    const double xd = static_cast<double>(x);
    double y;
    if (ax < 0x3f000000) {  // |x| < 1/2
        y = 1.0 - erf_small(xd);
    } else if (!(ix >> 31)) {  // x >= 1/2, +inf, NaN
        if (ix >= 0x41210000) [[unlikely]] {  // x >= 10.0625
            if (ix > 0x7f800000) return x + x;
            return ix == 0x7f800000 ? 0.0f : 0x1p-100f * 0x1p-100f;  // underflow to +0
        }
        y = erfc_large(xd, ix);
        if (ix >= 0x41100000) return round_or_listed(y, ix, hard);  // x >= 9
    } else {  // x <= -1/2, -inf, NaN
        if (ax >= 0x40800000) [[unlikely]]  // x <= -4
            return ax > 0x7f800000 ? x + x : 2.0f;
        y = 2.0 - erfc_large(-xd, ax);
    }
    if (near_midpoint(y)) return round_or_listed(y, ix, hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
