// SPDX-License-Identifier: MIT
// log10 x, correctly rounded.
//
// Reduction: x = 2^e·m with m in [0.7012, 1.4023) (subnormal x scaled by 2^23 first); the
// top bits of m pick one of 128 intervals and its factor c_i, and r = m·c_i - 1 is exact
// in binary64, |r| <= 2^-8. Approximation: log10(1 + r) by a degree-6 polynomial (relative error 2^-54.8).
// Reconstruction: log10 x = e·log10 2 - log10 c_i + log10(1 + r), the tables from
// tools/gen/cr_tables_gen.cpp. The interval around 1 has c_i = 1, so near 1 the result is the
// polynomial alone and keeps its relative accuracy. Relative error of the binary64
// result below 2^-51.
#include "core/mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// Found by tools/verify/cr_check.cpp (all 2^32 arguments against MPFR): the binary64 result lies
// on the wrong side of the midpoint.
constexpr HardCase hard_list[] = {
    {0x0efeee7a, 0xc1e99d23},  // 6.28454789e-30
    {0x120b93dc, 0xc1dad957},  // 4.40429171e-28
    {0x13ae78d3, 0xc1d2d957},  // 4.40429171e-27
};
constexpr std::span<const HardCase> hard{hard_list};

}  // namespace

float log10(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const LogArgument a = log_argument(x);
    if (a.answered) [[unlikely]] return a.value;
    const LogReduced v = log_reduce(a.ix);
    const int e = v.e + a.scale;
    const double y = (static_cast<double>(e) * log10_2 + log_log10[v.i]) + log10p_poly(v.r);
    if (near_midpoint(y)) return round_or_listed(y, detail::bits(x), hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
