// SPDX-License-Identifier: MIT
// cr_check: whether every detmath::cr function is correctly rounded.
//
// For each argument the reference is the binary32 value nearest to the exact result
// (ties to even), subnormal results rounded once at their own precision, by MPFR with
// the binary32 exponent range. Asking MPFR for every one of 2^32 arguments takes about a
// microsecond each, so by default a filter decides most arguments first: the host's
// binary64 function of the same name (within a few binary64 units of the exact value)
// is widened by a relative 2^-45 on both sides; when both ends round to the same
// binary32 value that is the reference, otherwise MPFR decides; a NaN, infinite or zero
// binary64 result is taken as it is. The filter's only assumption is that the host's
// binary64 error stays below 2^-45 relative, some 2^7 times its documented bound, and
// that its special values are right; --mpfr drops the filter and asks MPFR for every
// argument.
//
//   cr_check [--exhaustive] [--mpfr] [--compare] [--threads N] [--hard FILE] [--near FILE] [NAME...]
//
// Default: every 1021st pattern, and every argument of --hard FILE (lines "name hex",
// '#' comments: the arguments that were ever hard cases of the functions, and those
// whose results lie closest to a midpoint), each of those checked against MPFR. --exhaustive: all 2^32 patterns. --near FILE writes the arguments the filter
// could not decide (their results lie nearest to a midpoint), in the --hard format.
// --compare also counts the arguments where the host's float function and the other
// family's function of the same name are not correctly rounded.
// sincos (the name, or no name) is compared bit for bit with sin and cos, both outputs,
// on the same arguments.
// Prints one line per function (arguments, failures) and the first failures; exit
// status 1 if any function fails.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/bits.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "sweep.hpp"

namespace {

using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Entry {
    const char* name;
    float (*cr)(float) noexcept;
    MpfrFn mpfr;
    double (*host)(double);  // the filter, or nullptr
    // For comparison only: the host's float function and the function of the same name
    // of the other family (nullptr where it has none).
    float (*host_float)(float);  // or nullptr
    float (*classic)(float) noexcept;
};

double host_exp10(double x) {
#if defined(__GLIBC__)
    return ::exp10(x);
#else
    return std::pow(10.0, x);
#endif
}

float host_exp10f(float x) {
#if defined(__GLIBC__)
    return ::exp10f(x);
#else
    return std::pow(10.0f, x);
#endif
}

// sin(πx) and cos(πx) of a binary32 x for the filter: x = q/2 + t exactly, |t| <= 1/4,
// and the host's sin or cos of πt (relative error a few binary64 units; no zero inside).
double host_sincospi(double x, bool cosine) {
    if (std::isinf(x)) return x - x;  // NaN
    if (std::fabs(x) >= 0x1p23) return cosine ? (std::fmod(std::fabs(x), 2.0) == 0.0 ? 1.0 : -1.0) : std::copysign(0.0, x);
    const double q = std::nearbyint(2.0 * x);
    const double t = x - 0.5 * q;
    const double pi = 3.141592653589793;  // its rounding moves πt by a relative 2^-53
    const int quadrant = static_cast<int>(static_cast<std::int64_t>(q) & 3) + (cosine ? 1 : 0);
    if (t == 0.0 && quadrant % 2 == 0) return cosine ? 0.0 : std::copysign(0.0, x);
    switch (quadrant & 3) {
        case 0: return std::sin(pi * t);
        case 1: return std::cos(pi * t);
        case 2: return -std::sin(pi * t);
        default: return -std::cos(pi * t);
    }
}

// MPFR's roundings to an integer and its exponent, in the shape of its other functions.
int mpfr_floor_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_floor(r, x); }
int mpfr_ceil_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_ceil(r, x); }
int mpfr_trunc_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_trunc(r, x); }
int mpfr_round_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_round(r, x); }  // halfway away from 0
int mpfr_roundeven_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_roundeven(r, x); }
// logb: the exponent e of x = m·2^e, 1 <= |m| < 2 (MPFR's is that of 1/2 <= |m| < 1).
int mpfr_logb_r(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
    if (mpfr_nan_p(x)) return mpfr_set(r, x, rnd);
    if (mpfr_inf_p(x)) return mpfr_set_inf(r, 1), 0;
    if (mpfr_zero_p(x)) return mpfr_set_inf(r, -1), 0;
    return mpfr_set_si(r, static_cast<long>(mpfr_get_exp(x)) - 1, rnd);
}

// tan(πx) of a binary32 x for the filter: x = q/2 + t exactly, |t| <= 1/4, and tan(πt)
// for an even q, -1/tan(πt) for an odd one (no cancellation: relative error a few
// binary64 units). Integers and half-integers as cr.hpp documents them.
double host_tanpi(double x) {
    if (std::isinf(x)) return x - x;  // NaN
    const double q = std::nearbyint(2.0 * x);
    const double t = x - 0.5 * q;
    const double pi = 3.141592653589793;
    const bool odd_q = std::fmod(std::fabs(q), 2.0) == 1.0;
    if (t == 0.0) {
        const double n = std::floor(x);  // x = n or n + 1/2
        const bool odd_n = std::fmod(std::fabs(n), 2.0) == 1.0;
        if (odd_q) return odd_n ? -HUGE_VAL : HUGE_VAL;
        return std::copysign(0.0, odd_n ? -x : x);
    }
    return odd_q ? -1.0 / std::tan(pi * t) : std::tan(pi * t);
}

// 2^x - 1 and 10^x - 1 for the filter: b^x - 1 from the host's exp2 or exp10 where the
// subtraction loses at most a factor 2 (|x| >= 1, 1/2), expm1 of the rounded product
// x·ln b nearer 0, where its relative error moves the result by under twice as much.
double host_exp2m1(double x) {
    return std::fabs(x) >= 1.0 ? std::exp2(x) - 1.0 : std::expm1(x * 0.6931471805599453);
}
double host_exp10m1(double x) {
    return std::fabs(x) >= 0.5 ? host_exp10(x) - 1.0 : std::expm1(x * 2.302585092994046);
}

// ln|Γ| by MPFR (its lgamma also gives the sign, not needed here).
int mpfr_lgamma_abs(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t r) {
    int sign;
    return mpfr_lgamma(y, &sign, x, r);
}

// The host's binary64 ln|Γ| as the filter, except where |ln Γ| < 1: next to the zeros of
// ln|Γ| the host's relative error is not bounded, so MPFR decides there (NaN: undecided).
double host_lgamma(double x) {
    int sign;
    const double h = ::lgamma_r(x, &sign);
    return std::fabs(h) < 1.0 ? std::nan("") : h;
}
float host_lgammaf(float x) {
    int sign;
    return ::lgammaf_r(x, &sign);
}
float lgamma_classic(float x) noexcept {
    int sign;
    return detmath::lgamma_r(x, &sign);
}

// The sign of Γ(x) that lgamma_r must give: Γ(x) < 0 on (-n-1, -n) for even n; -1 at
// -0, +1 at +0, at the poles, at ±inf and for a NaN.
int expected_sign(float x) {
    if (x == 0.0f) return std::signbit(x) ? -1 : 1;
    if (!(x < 0.0f) || std::isinf(x) || x == std::floor(x)) return 1;
    const double f = std::floor(static_cast<double>(x));
    return std::fmod(f, 2.0) == 0.0 ? 1 : -1;
}

// lgamma_r's value, its sign checked against expected_sign on every argument: a wrong
// sign counts as a failure (the value returned is then a NaN, never the reference).
std::atomic<std::uint64_t> sign_failures{0};
float cr_lgamma_r_checked(float x) noexcept {
    int sign = 0;
    const float v = detmath::cr::lgamma_r(x, &sign);
    if (sign != expected_sign(x)) {
        sign_failures.fetch_add(1, std::memory_order_relaxed);
        return std::nanf("");
    }
    return v;
}

// The Bessel functions: the host's binary64 j0, j1, y0 and y1 are accurate relative to
// the size of their oscillation, not to the result near its zeros, so the filter widens
// them by an absolute 2^-40·env(x) as well, env(x) = sqrt(2/(πx)) for x > 1 (the envelope
// of the oscillation) and 1 below (x for J1, which has no zero there but the one at 0,
// where J1 ~ x/2). Its assumption: the host's error stays below 2^-45·|f(x)| +
// 2^-40·env(x). Measured against MPFR (glibc 2.36, every 1021st pattern, every 13th in
// [1/2, 128), every 101st below 1 for J1): below 2^-51·|f(x)| + 2^-51·env(x), a margin of
// 2^6 and 2^11.
double bessel_env(double x, bool j1) {
    return x > 1.0 ? std::sqrt(0.6366197723675814 / x) : j1 ? x : 1.0;
}
float host_j0f(float x) { return ::j0f(x); }
float host_j1f(float x) { return ::j1f(x); }
float host_y0f(float x) { return ::y0f(x); }
float host_y1f(float x) { return ::y1f(x); }

const Entry entries[] = {
    {"exp", detmath::cr::exp, mpfr_exp, [](double x) { return std::exp(x); }, [](float x) { return std::exp(x); },
     detmath::my_exp},
    {"exp2", detmath::cr::exp2, mpfr_exp2, [](double x) { return std::exp2(x); }, [](float x) { return std::exp2(x); },
     nullptr},
    {"exp10", detmath::cr::exp10, mpfr_exp10, host_exp10, host_exp10f, nullptr},
    {"expm1", detmath::cr::expm1, mpfr_expm1, [](double x) { return std::expm1(x); },
     [](float x) { return std::expm1(x); }, detmath::expm1},
    {"log", detmath::cr::log, mpfr_log, [](double x) { return std::log(x); }, [](float x) { return std::log(x); },
     detmath::my_log},
    {"log2", detmath::cr::log2, mpfr_log2, [](double x) { return std::log2(x); }, [](float x) { return std::log2(x); },
     nullptr},
    {"log10", detmath::cr::log10, mpfr_log10, [](double x) { return std::log10(x); },
     [](float x) { return std::log10(x); }, detmath::log10},
    {"log1p", detmath::cr::log1p, mpfr_log1p, [](double x) { return std::log1p(x); },
     [](float x) { return std::log1p(x); }, detmath::log1p},
    {"sin", detmath::cr::sin, mpfr_sin, [](double x) { return std::sin(x); }, [](float x) { return std::sin(x); },
     detmath::my_sin},
    {"cos", detmath::cr::cos, mpfr_cos, [](double x) { return std::cos(x); }, [](float x) { return std::cos(x); },
     detmath::cos},
    {"tan", detmath::cr::tan, mpfr_tan, [](double x) { return std::tan(x); }, [](float x) { return std::tan(x); },
     detmath::tan},
    {"atan", detmath::cr::atan, mpfr_atan, [](double x) { return std::atan(x); },
     [](float x) { return std::atan(x); }, detmath::atan},
    {"asin", detmath::cr::asin, mpfr_asin, [](double x) { return std::asin(x); },
     [](float x) { return std::asin(x); }, detmath::asin},
    {"acos", detmath::cr::acos, mpfr_acos, [](double x) { return std::acos(x); },
     [](float x) { return std::acos(x); }, detmath::acos},
    // The host has no float sinpi and cospi to compare with.
    {"sinpi", detmath::cr::sinpi, mpfr_sinpi, [](double x) { return host_sincospi(x, false); }, nullptr, nullptr},
    {"cospi", detmath::cr::cospi, mpfr_cospi, [](double x) { return host_sincospi(x, true); }, nullptr, nullptr},
    {"sinh", detmath::cr::sinh, mpfr_sinh, [](double x) { return std::sinh(x); }, [](float x) { return std::sinh(x); },
     detmath::sinh},
    {"tanh", detmath::cr::tanh, mpfr_tanh, [](double x) { return std::tanh(x); }, [](float x) { return std::tanh(x); },
     detmath::tanh},
    {"atanh", detmath::cr::atanh, mpfr_atanh, [](double x) { return std::atanh(x); },
     [](float x) { return std::atanh(x); }, detmath::atanh},
    {"cosh", detmath::cr::cosh, mpfr_cosh, [](double x) { return std::cosh(x); }, [](float x) { return std::cosh(x); },
     detmath::cosh},
    {"asinh", detmath::cr::asinh, mpfr_asinh, [](double x) { return std::asinh(x); },
     [](float x) { return std::asinh(x); }, detmath::asinh},
    {"acosh", detmath::cr::acosh, mpfr_acosh, [](double x) { return std::acosh(x); },
     [](float x) { return std::acosh(x); }, detmath::acosh},
    {"erf", detmath::cr::erf, mpfr_erf, [](double x) { return std::erf(x); }, [](float x) { return std::erf(x); },
     detmath::erf},
    {"erfc", detmath::cr::erfc, mpfr_erfc, [](double x) { return std::erfc(x); },
     [](float x) { return std::erfc(x); }, detmath::erfc},
    {"cbrt", detmath::cr::cbrt, mpfr_cbrt, [](double x) { return std::cbrt(x); }, [](float x) { return std::cbrt(x); },
     detmath::cbrt},
    // The operations whose correctly rounded result is IEEE's or exact; the host's binary64
    // functions are exact for them, or correctly rounded (the root).
    {"sqrt", detmath::cr::sqrt, mpfr_sqrt, [](double x) { return std::sqrt(x); }, [](float x) { return std::sqrt(x); },
     nullptr},
    {"floor", detmath::cr::floor, mpfr_floor_r, [](double x) { return std::floor(x); },
     [](float x) { return std::floor(x); }, detmath::floor},
    {"ceil", detmath::cr::ceil, mpfr_ceil_r, [](double x) { return std::ceil(x); }, [](float x) { return std::ceil(x); },
     detmath::ceil},
    {"trunc", detmath::cr::trunc, mpfr_trunc_r, [](double x) { return std::trunc(x); },
     [](float x) { return std::trunc(x); }, nullptr},
    {"round", detmath::cr::round, mpfr_round_r, [](double x) { return std::round(x); },
     [](float x) { return std::round(x); }, nullptr},
    {"rint", detmath::cr::rint, mpfr_rint, [](double x) { return std::nearbyint(x); },
     [](float x) { return std::rint(x); }, detmath::rint},
    {"nearbyint", detmath::cr::nearbyint, mpfr_rint, [](double x) { return std::nearbyint(x); },
     [](float x) { return std::nearbyint(x); }, nullptr},
    {"fabs", detmath::cr::fabs, mpfr_abs, [](double x) { return std::fabs(x); }, [](float x) { return std::fabs(x); },
     detmath::fabs},
    {"roundeven", detmath::cr::roundeven, mpfr_roundeven_r, [](double x) { return std::nearbyint(x); },
     [](float x) { return std::nearbyint(x); }, nullptr},
    {"logb", detmath::cr::logb, mpfr_logb_r, [](double x) { return std::logb(x); }, [](float x) { return std::logb(x); },
     nullptr},
    // No float tanpi, asinpi, acospi, atanpi in glibc 2.36 either; the filters divide the
    // host's binary64 function by the binary64 π (a relative 2^-53 more). rsqrt is
    // compared with the host's 1.0f/sqrtf.
    {"tanpi", detmath::cr::tanpi, mpfr_tanpi, host_tanpi, nullptr, nullptr},
    {"asinpi", detmath::cr::asinpi, mpfr_asinpi, [](double x) { return std::asin(x) / 3.141592653589793; }, nullptr,
     nullptr},
    {"acospi", detmath::cr::acospi, mpfr_acospi, [](double x) { return std::acos(x) / 3.141592653589793; }, nullptr,
     nullptr},
    {"atanpi", detmath::cr::atanpi, mpfr_atanpi, [](double x) { return std::atan(x) / 3.141592653589793; }, nullptr,
     nullptr},
    {"rsqrt", detmath::cr::rsqrt, mpfr_rec_sqrt, [](double x) { return 1.0 / std::sqrt(x); },
     [](float x) { return 1.0f / std::sqrt(x); }, nullptr},
    // The host has no float exp2m1, exp10m1, log2p1 and log10p1 to compare with.
    {"exp2m1", detmath::cr::exp2m1, mpfr_exp2m1, host_exp2m1, nullptr, nullptr},
    {"exp10m1", detmath::cr::exp10m1, mpfr_exp10m1, host_exp10m1, nullptr, nullptr},
    {"log2p1", detmath::cr::log2p1, mpfr_log2p1, [](double x) { return std::log1p(x) * 1.4426950408889634; }, nullptr,
     nullptr},
    {"log10p1", detmath::cr::log10p1, mpfr_log10p1, [](double x) { return std::log1p(x) * 0.43429448190325176; },
     nullptr, nullptr},
    {"logp1", detmath::cr::logp1, mpfr_log1p, [](double x) { return std::log1p(x); },
     [](float x) { return std::log1p(x); }, detmath::log1p},
    // Γ: the host's binary64 tgamma is within a few units; ln|Γ|: the host's binary64
    // lgamma_r is trusted only where |ln Γ| >= 1 (host_lgamma), away from its zeros.
    {"tgamma", detmath::cr::tgamma, mpfr_gamma, [](double x) { return std::tgamma(x); },
     [](float x) { return std::tgamma(x); }, detmath::gamma},
    {"lgamma", detmath::cr::lgamma, mpfr_lgamma_abs, host_lgamma, host_lgammaf, lgamma_classic},
    {"lgamma_r", cr_lgamma_r_checked, mpfr_lgamma_abs, host_lgamma, host_lgammaf, lgamma_classic},
    {"j0", detmath::cr::j0, mpfr_j0, [](double x) { return ::j0(x); }, host_j0f, detmath::j0},
    {"j1", detmath::cr::j1, mpfr_j1, [](double x) { return ::j1(x); }, host_j1f, detmath::j1},
    {"y0", detmath::cr::y0, mpfr_y0, [](double x) { return ::y0(x); }, host_y0f, detmath::y0},
    {"y1", detmath::cr::y1, mpfr_y1, [](double x) { return ::y1(x); }, host_y1f, detmath::y1},
};

using detmath::detail::bits;
using detmath::detail::f32;
bool is_bessel(const Entry& e) {
    return e.mpfr == mpfr_j0 || e.mpfr == mpfr_j1 || e.mpfr == mpfr_y0 || e.mpfr == mpfr_y1;
}


// Two results agree when their bits do, or both are NaNs.
bool same(float a, float b) { return bits(a) == bits(b) || (a != a && b != b); }

// The correctly rounded binary32 result by MPFR.
struct Mpfr {
    mpfr_t x, y;
    Mpfr() {
        mpfr_set_emin(-148);  // binary32: subnormals down to 2^-149, overflow from 2^128
        mpfr_set_emax(128);
        mpfr_init2(x, 24);
        mpfr_init2(y, 24);
    }
    ~Mpfr() {
        mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();  // this thread's cached constants (π, ln 2, ...)
    }
    float operator()(MpfrFn f, float a) {
        mpfr_set_flt(x, a, MPFR_RNDN);
        int t = f(y, x, MPFR_RNDN);
        t = mpfr_subnormalize(y, t, MPFR_RNDN);
        return mpfr_get_flt(y, MPFR_RNDN);
    }
};

// The reference from the host's binary64 value when its ±2^-45 interval rounds to one
// binary32 value; false when MPFR must decide.
bool filtered(const Entry& e, float a, float& ref) {
    if (!e.host || a != a) return false;
    const double h = e.host(static_cast<double>(a));
    if (e.mpfr == mpfr_lgamma_abs && h != h) return false;  // host_lgamma: MPFR decides
    if (!std::isfinite(h) || h == 0.0) {
        // A NaN (outside the domain), an infinity (a pole, or beyond binary64's range) or
        // an exact zero: the binary32 result is the same.
        ref = static_cast<float>(h);
        return true;
    }
    float lo = static_cast<float>(h * (1.0 - 0x1p-45));
    float hi = static_cast<float>(h * (1.0 + 0x1p-45));
    if (is_bessel(e)) {
        const double width = std::fabs(h) * 0x1p-45 + 0x1p-40 * bessel_env(std::fabs(static_cast<double>(a)), e.mpfr == mpfr_j1);
        lo = static_cast<float>(h - width);
        hi = static_cast<float>(h + width);
    }
    if (bits(lo) != bits(hi)) return false;
    ref = lo;
    return true;
}

struct Failure {
    std::uint32_t x, got, want;
};

struct Result {
    std::uint64_t count = 0, failures = 0;
    std::uint64_t host_wrong = 0, classic_wrong = 0;  // not correctly rounded, for comparison
    std::vector<Failure> first;
    std::vector<std::uint32_t> near;
};

struct Local {
    Mpfr mp;
    Result r;
};

void run(const Entry& e, const std::vector<std::uint32_t>* list, bool exhaustive, bool all_mpfr, bool compare,
         int threads, Result& res) {
    const std::uint64_t stride = exhaustive ? 1 : 1021;
    const std::uint64_t total = list ? list->size() : ((1ull << 32) + stride - 1) / stride;
    detmath::sweep::run<Local>(
        {static_cast<unsigned>(threads), list ? std::string() : e.name}, total,
        [&](std::uint64_t begin, std::uint64_t end, Local& l) {
            Result& local = l.r;
            for (std::uint64_t n = begin; n < end; ++n) {
                const std::uint32_t xb = list ? (*list)[n] : static_cast<std::uint32_t>(n * stride);
                const float a = f32(xb);
                const float got = e.cr(a);
                float want;
                if (all_mpfr || !filtered(e, a, want)) {
                    want = l.mp(e.mpfr, a);
                    if (!all_mpfr && a == a && !std::isinf(want) && want != 0.0f) local.near.push_back(xb);
                }
                ++local.count;
                if (compare) {
                    if (e.host_float && !same(e.host_float(a), want)) ++local.host_wrong;
                    if (e.classic && !same(e.classic(a), want)) ++local.classic_wrong;
                }
                if (!same(got, want)) {
                    ++local.failures;
                    if (local.first.size() < 64) local.first.push_back({xb, bits(got), bits(want)});
                }
            }
        },
        [&](Local& l) {
            const Result& local = l.r;
            res.count += local.count;
            res.failures += local.failures;
            res.host_wrong += local.host_wrong;
            res.classic_wrong += local.classic_wrong;
            res.first.insert(res.first.end(), local.first.begin(), local.first.end());
            res.near.insert(res.near.end(), local.near.begin(), local.near.end());
        });
}

// sincos against sin and cos (themselves proved correctly rounded above): both outputs
// bit for bit, over all patterns or every 1021st; the count of differing arguments.
std::uint64_t check_sincos(bool exhaustive, int threads, std::uint64_t& count) {
    const std::uint64_t stride = exhaustive ? 1 : 1021;
    const std::uint64_t total = ((1ull << 32) + stride - 1) / stride;
    struct Counts {
        std::uint64_t differ = 0, done = 0;
    };
    std::uint64_t differ = 0;
    count = 0;
    std::mutex print_mu;
    detmath::sweep::run<Counts>(
        {static_cast<unsigned>(threads), "sincos"}, total,
        [&](std::uint64_t begin, std::uint64_t end, Counts& c) {
            for (std::uint64_t n = begin; n < end; ++n) {
                const std::uint32_t xb = static_cast<std::uint32_t>(n * stride);
                const float a = f32(xb);
                float s = 0.0f, co = 0.0f;
                detmath::cr::sincos(a, &s, &co);
                ++c.done;
                if (!same(s, detmath::cr::sin(a)) || !same(co, detmath::cr::cos(a))) {
                    if (c.differ++ < 8) {
                        std::lock_guard<std::mutex> lock(print_mu);
                        std::printf("  FAIL sincos(0x%08x): 0x%08x 0x%08x, sin and cos 0x%08x 0x%08x\n", xb, bits(s),
                                    bits(co), bits(detmath::cr::sin(a)), bits(detmath::cr::cos(a)));
                    }
                }
            }
        },
        [&](Counts& c) {
            differ += c.differ;
            count += c.done;
        });
    return differ;
}

}  // namespace

int main(int argc, char** argv) {
    bool exhaustive = false, all_mpfr = false, compare = false;
    int threads = 8;
    std::string hard_file, near_file;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {  // the functions this checker proves
            for (const Entry& e : entries) std::printf("%s\n", e.name);
            return std::printf("sincos\n"), 0;
        } else if (a == "--exhaustive") exhaustive = true;
        else if (a == "--mpfr") all_mpfr = true;
        else if (a == "--compare") compare = true;
        else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--hard" && i + 1 < argc) hard_file = argv[++i];
        else if (a == "--near" && i + 1 < argc) near_file = argv[++i];
        else if (!a.empty() && a[0] != '-') names.push_back(a);
        else {
            std::fprintf(stderr, "usage: cr_check [--exhaustive] [--mpfr] [--compare] [--threads N] [--hard FILE] [--near FILE] [NAME...]\n");
            return 2;
        }
    }
    std::vector<std::pair<std::string, std::uint32_t>> hard;
    if (!hard_file.empty()) {
        std::ifstream in(hard_file);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", hard_file.c_str());
            return 2;
        }
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            char name[32];
            unsigned x;
            if (std::sscanf(line.c_str(), "%31s %x", name, &x) == 2) hard.emplace_back(name, x);
        }
    }
    std::FILE* near_out = near_file.empty() ? nullptr : std::fopen(near_file.c_str(), "w");
    bool ok = true;
    for (const Entry& e : entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), e.name) == names.end()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        Result res;
        run(e, nullptr, exhaustive, all_mpfr, compare, threads, res);
        std::vector<std::uint32_t> listed;
        for (const auto& [n, x] : hard)
            if (n == e.name) listed.push_back(x);
        Result hres;
        if (!listed.empty()) run(e, &listed, false, true, false, 1, hres);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-9s %12" PRIu64 " arguments %6zu listed  %" PRIu64 " failures  (%.0f s)\n", e.name, res.count,
                    listed.size(), res.failures + hres.failures, secs);
        res.first.insert(res.first.end(), hres.first.begin(), hres.first.end());
        for (const Failure& f : res.first)
            std::printf("  FAIL %s(0x%08x = %.9g): 0x%08x, correctly rounded 0x%08x\n", e.name, f.x,
                        static_cast<double>(f32(f.x)), f.got, f.want);
        if (compare) {
            std::printf("       not correctly rounded:");
            if (e.host_float) std::printf(" host float %" PRIu64, res.host_wrong);
            if (e.classic) std::printf(", detmath::%s %" PRIu64, e.name, res.classic_wrong);
            std::printf("\n");
        }
        if (e.cr == cr_lgamma_r_checked) {
            const std::uint64_t n = sign_failures.exchange(0);
            std::printf("       lgamma_r: %" PRIu64 " wrong signs (counted in the failures)\n", n);
        }
        std::fflush(stdout);
        if (res.failures + hres.failures) ok = false;
        if (near_out) {
            std::sort(res.near.begin(), res.near.end());
            for (std::uint32_t x : res.near) std::fprintf(near_out, "%s %08x\n", e.name, x);
        }
    }
    if (near_out) std::fclose(near_out);
    if (names.empty() || std::find(names.begin(), names.end(), "sincos") != names.end()) {
        const auto t0 = std::chrono::steady_clock::now();
        std::uint64_t count = 0;
        const std::uint64_t differ = check_sincos(exhaustive, threads, count);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-6s %12" PRIu64 " arguments against sin and cos  %" PRIu64 " failures  (%.0f s)\n", "sincos", count,
                    differ, secs);
        if (differ) ok = false;
    }
    return ok ? 0 : 1;
}
