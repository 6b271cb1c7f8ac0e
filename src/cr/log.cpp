// SPDX-License-Identifier: MIT
// ln x, correctly rounded.
//
// First, fast: the same reduction (below) and ln(1 + r) by a degree-5 polynomial
// (relative error 2^-46.5, log_fast in kernels.hpp). Every other step rounds once,
// relative to a partial sum at most about twice the result (beside 1 the exponent and
// table parts are 0; elsewhere |result| >= 2^-9 and the parts are at most twice it), so
// the first result is within a relative 2^-46 of ln x, 2^7 binary64 units. Farther than
// 2^11 units from every midpoint, its rounding to binary32 is the correctly rounded
// result; otherwise, and for every argument but a positive normal one, the accurate path:
//
// Reduction: x = 2^e·m with m in [0.7012, 1.4023) (subnormal x scaled by 2^23 first); the
// top bits of m pick one of 128 intervals and its factor c_i, and r = m·c_i - 1 is exact
// in binary64, |r| <= 2^-8. Approximation: ln(1 + r) by a degree-6 polynomial (relative error 2^-55.4).
// Reconstruction: ln x = e·ln2 - ln c_i + ln(1 + r), the tables from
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
    {0x4c5d65a5, 0x418f034b},  // 58037908
    {0x4d604ebe, 0x419a352c},  // 235203552
    {0x65d890d3, 0x4254d1f9},  // 1.27837837e+23
    {0x6f31a8ec, 0x42845a89},  // 5.49830608e+28
};
constexpr std::span<const HardCase> hard{hard_list};

// The accurate path.
[[gnu::noinline]] float log_accurate(float x) noexcept {
    const LogArgument a = log_argument(x);
    if (a.answered) [[unlikely]] return a.value;
    const LogReduced v = log_reduce(a.ix);
    const int e = v.e + a.scale;
    const double y = (static_cast<double>(e) * ln2 + log_ln[v.i]) + log1p_poly(v.r);
    if (near_midpoint(y)) return round_or_listed(y, detail::bits(x), hard);
    return static_cast<float>(y);
}

}  // namespace

float log(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t ix = detail::bits(x);
    if (ix - 0x00800000 >= 0x7f000000) [[unlikely]] return log_accurate(x);  // not positive and normal
    const LogReduced v = log_reduce_fast(ix);
    const double y = log_fast(static_cast<double>(v.e) * ln2 + log_ln[v.i], v.r);
    if (near_midpoint(y, 0x800)) [[unlikely]] return log_accurate(x);
    return static_cast<float>(y);
    DETMATH_GUARD_END
}

}  // namespace detmath::cr
