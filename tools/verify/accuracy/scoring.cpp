// SPDX-License-Identifier: MIT
// Scoring one result against the reference, and the statistics of a run.
//
// Whether a result is the correctly rounded one is decided exactly: the binary64
// rounding of the 64-bit reference can only differ from the exact value's binary32
// rounding when it lies on a binary32 midpoint, and there the 64-bit value and MPFR's
// ternary say on which side the exact value lies.
#include <algorithm>
#include <cmath>

#include "accuracy.hpp"

namespace detmath::accuracy {

// The unit in the last place of binary32 at the magnitude |v|: the spacing of the
// binade containing it, 2^-149 below the normal range and 2^104 beyond FLT_MAX.
double ulp_at(double v) {
    if (v == 0) return 0x1p-149;
    int e;
    std::frexp(v, &e);  // v in [2^(e-1), 2^e)
    e = std::clamp(e - 1, -126, 127);
    return std::ldexp(1.0, e - 23);
}

namespace {

// Whether d lies halfway between two neighbouring binary32 values (subnormal spacing
// included).
bool is_binary32_midpoint(double d) {
    const double u = ulp_at(d);
    const double q = d / u;  // exact: u is a power of two and d has spare precision
    return q - std::floor(q) == 0.5;
}

}  // namespace

// Whether an approximate reference r (within a relative 2^-56 of the exact value) is
// too close to a binary32 midpoint to decide the correct rounding. Otherwise the exact
// value lies on the same side of every midpoint as r, and score() may use r as if exact.
bool near_midpoint(mpfr_srcptr r) {
    if (!mpfr_number_p(r) || mpfr_zero_p(r)) return true;
    const double d = mpfr_get_d(r, MPFR_RNDN);
    if (!std::isfinite(d)) return true;
    const double u = ulp_at(d);
    const double m = (std::floor(d / u) + 0.5) * u;  // the midpoint nearest to d, exact
    mpfr_t diff;
    mpfr_init2(diff, 64);
    mpfr_sub_d(diff, r, m, MPFR_RNDN);
    const bool near = std::fabs(mpfr_get_d(diff, MPFR_RNDN)) <= std::fabs(d) * 0x1p-55;
    mpfr_clear(diff);
    return near;
}

// r: the reference at kRefBits, t its ternary. y: the result tested.
Score score(float y, mpfr_srcptr r, int t) {
    if (mpfr_nan_p(r)) return {std::isnan(y) ? 0.0 : INFINITY, static_cast<bool>(std::isnan(y)), false};
    if (std::isnan(y)) return {INFINITY, false};
    const double d = mpfr_get_d(r, MPFR_RNDN);  // ±inf beyond binary64's range
    // The correctly rounded binary32 value.
    float cr = static_cast<float>(d);
    if (std::isfinite(d) && is_binary32_midpoint(d)) {
        // d is a midpoint between two floats; the exact value lies on the side of d
        // given by r (when r != d) or by the ternary (when r == d).
        const int side = mpfr_cmp_d(r, d) != 0 ? mpfr_cmp_d(r, d) : -t;  // sign(exact - d)
        const float lo = static_cast<float>(d - ulp_at(d) / 2), hi = static_cast<float>(d + ulp_at(d) / 2);
        cr = side > 0 ? hi : side < 0 ? lo : cr;  // an exact midpoint: ties to even, as the cast does
    }
    const bool is_cr = bits(y) == bits(cr);
    if (std::isinf(y) || std::isinf(d)) {
        // An infinite result is exact where the exact value rounds to the same infinity.
        return {std::isinf(y) && std::isinf(cr) && (y > 0) == (cr > 0) ? 0.0 : INFINITY, is_cr};
    }
    return {std::fabs(static_cast<double>(y) - d) / ulp_at(d), is_cr};
}

namespace {

// A fixed order, so that ties report the same input.
bool before(const Args& a, const Args& b) {
    if (bits(a.x) != bits(b.x)) return bits(a.x) < bits(b.x);
    if (bits(a.y) != bits(b.y)) return bits(a.y) < bits(b.y);
    return a.n < b.n;
}

}  // namespace

void Stat::add(const Score& s, const Args& a) {
    ++n;
    if (s.defined) {
        ++defined;
        cr += s.cr;
        within1 += s.err <= 1.0;
    }
    if (std::isinf(s.err)) {
        if (failures++ == 0 || before(a, failure_at)) failure_at = a;
    } else if (s.err > max || (s.err == max && before(a, at))) {
        max = s.err;
        at = a;
    }
}

void Stat::merge(const Stat& o) {
    n += o.n;
    defined += o.defined;
    cr += o.cr;
    within1 += o.within1;
    if (o.failures && (!failures || before(o.failure_at, failure_at))) failure_at = o.failure_at;
    failures += o.failures;
    if (o.max > max || (o.max == max && before(o.at, at))) {
        max = o.max;
        at = o.at;
    }
}

Result::Result() : bins_dm(kBins, -1.0f), bins_host(kBins, -1.0f) {}

void Result::merge(const Result& o) {
    dm.merge(o.dm);
    host.merge(o.host);
    mpfr_calls += o.mpfr_calls;
    for (unsigned i = 0; i < kBins; ++i) {
        bins_dm[i] = std::max(bins_dm[i], o.bins_dm[i]);
        bins_host[i] = std::max(bins_host[i], o.bins_host[i]);
    }
}

}  // namespace detmath::accuracy
