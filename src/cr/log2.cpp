// SPDX-License-Identifier: MIT
// log2 x, correctly rounded.
//
// Reduction: x = 2^e·m with m in [0.7012, 1.4023) (subnormal x scaled by 2^23 first); the
// top bits of m pick one of 128 intervals and its factor c_i, and r = m·c_i - 1 is exact
// in binary64, |r| <= 2^-8. Approximation: log2(1 + r) by a degree-6 polynomial (relative error 2^-55.0).
// Reconstruction: log2 x = e - log2 c_i + log2(1 + r), the tables from
// cr_tables_gen.cpp. The interval around 1 has c_i = 1, so near 1 the result is the
// polynomial alone and keeps its relative accuracy. Relative error of the binary64
// result below 2^-51.
#include "mathimpl.hpp"

#include "cr/kernels.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using namespace cr_detail;

// The arguments where the binary64 result lies on the wrong side of the midpoint: the
// exhaustive search of tools/cr_check.cpp (all 2^32 arguments against MPFR) found none.
constexpr std::span<const HardCase> hard{};

}  // namespace

float log2(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const LogArgument a = log_argument(x);
    if (a.answered) [[unlikely]] return a.value;
    const LogReduced v = log_reduce(a.ix);
    const int e = v.e + a.scale;
    const double y = static_cast<double>(e) + (log_log2[v.i] + log2p_poly(v.r));
    if (near_midpoint(y)) return round_or_listed(y, detail::bits(x), hard);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
