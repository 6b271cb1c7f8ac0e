// accuracy: the error of every detmath function, and of the host's float function of
// the same name on the same arguments, in units in the last place of the exact value.
//
// The exact value comes from MPFR, correctly rounded to 64 bits (kRefBits). Rounded on
// to binary64 it still gives the error to about 2^-29 units, and whether a result is
// the correctly rounded one is decided exactly: the binary64 value can only differ
// from the exact value's binary32 rounding when it lies on a binary32 midpoint, and
// there the 64-bit value and MPFR's ternary say on which side the exact value lies.
//
// Functions of one argument: --exhaustive tries all 2^32 patterns, otherwise every
// kStride-th pattern and the special values. Two-argument functions and jn/yn: a fixed
// random sample over their meaningful ranges (the CI sample is a prefix of the
// exhaustive run's larger one). Odd and even functions are referred to MPFR for one
// sign only wherever both results at -x mirror those at x bit for bit: the exact value
// mirrors too, so the errors are the same.
//
// Output: a Markdown table (--markdown), a record and the binned errors per function
// (--out DIR, with a PNG plot through gnuplot), and --check, which fails when a
// function's largest error exceeds the bound documented for it (kBounds below).
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <math.h>  // the host's float functions: j0f, lgammaf_r, remainderf, ...
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

#include "detmath/math.hpp"

#ifndef DETMATH_ACCURACY_FLAGS
#define DETMATH_ACCURACY_FLAGS "unknown"
#endif

namespace {

constexpr mpfr_prec_t kRefBits = 64;
constexpr std::uint32_t kStride = 4099;           // sampled mode: every kStride-th pattern (about 2^20)
constexpr std::uint32_t kPairsSampled = 1u << 17;  // two-argument sample, default mode
constexpr std::uint32_t kPairsExhaustive = 1u << 24;
constexpr unsigned kBins = 1u << 16;               // plot bins: the top 16 bits of the plotted argument

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

// ---------------------------------------------------------------------------------
// Arguments and the functions under test

struct Args {
    float x = 0;
    float y = 0;
    int n = 0;
};

enum class Arity { one, two, scale, order };  // f(x), f(x, y), f(x, n), f(n, x)
enum class Parity { none, odd, even };

// An MPFR reference: r = f(x, y, n) correctly rounded to r's precision; returns MPFR's
// ternary value (sign of r - exact). x and y hold the arguments exactly.
using RefFn = int (*)(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, const Args& a);
using Fn = float (*)(const Args&);
using Sampler = Args (*)(std::mt19937_64&);

struct Entry {
    const char* name;       // detmath's name
    Fn dm;
    const char* host_name;  // the host function compared with
    Fn host;
    RefFn ref;
    Arity arity;
    Parity parity = Parity::none;
    Sampler sample = nullptr;  // two-argument functions and jn/yn
    const char* domain = "";   // the arguments tried, in words (sampled functions)
    double plot_lo = -3.5e38, plot_hi = 3.5e38;
    bool serial = false;       // writes global state (signgam): called under a lock
    // A cheaper reference where one with a proven bound exists: sets r within a relative
    // 2^-56 of the exact value and returns true, or returns false (use ref).
    bool (*fast)(mpfr_ptr r, const Args& a) = nullptr;
    // Γ's poles: at a negative integer and at -inf MPFR gives NaN; there an infinite
    // result is as exact as a NaN.
    bool poles = false;
};

#define REF1(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args&) { return expr; }
#define REF2(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, const Args&) { return expr; }
#define REFN(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { const long n = a.n; return expr; }
#define F1(expr) [](const Args& a) -> float { const float x = a.x; return expr; }
#define F2(expr) [](const Args& a) -> float { const float x = a.x, y = a.y; return expr; }
#define FN(expr) [](const Args& a) -> float { const float x = a.x; const int n = a.n; return expr; }

int ref_lgamma(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args&) {
    int sign;
    return mpfr_lgamma(r, &sign, x, MPFR_RNDN);
}

// Γ for 0 < |x| <= 2^-20, where MPFR is slowest (some 50 and 100 us a call),
// from the Laurent series Γ(x) = 1/x - γ + c1·x + Σ_{k>=2} c_k·x^k, c1 = γ²/2 + π²/12.
// Bound of the tail: ln Γ(1+z) = -γz + Σ_{k>=2} ζ(k)(-z)^k/k gives |ln Γ(1+z)| <= 0.573 on
// |z| = 1/2, so |Γ(z) - 1/z| = |Γ(1+z) - 1|/|z| <= 1.55 there, and by Cauchy's estimate
// |c_k| <= 1.55·2^k: the tail is at most 6.5·x², relative 6.6·|x|^3 <= 2^-57.2 of Γ.
// The terms are formed at 96 bits, far below that bound.
struct GammaConstants {
    mpfr_t euler, c1, pi2_12;
    GammaConstants() {
        mpfr_inits2(160, euler, c1, pi2_12, static_cast<mpfr_ptr>(nullptr));
        mpfr_const_euler(euler, MPFR_RNDN);
        mpfr_const_pi(pi2_12, MPFR_RNDN);
        mpfr_sqr(pi2_12, pi2_12, MPFR_RNDN);
        mpfr_div_ui(pi2_12, pi2_12, 12, MPFR_RNDN);
        mpfr_sqr(c1, euler, MPFR_RNDN);
        mpfr_div_2ui(c1, c1, 1, MPFR_RNDN);
        mpfr_add(c1, c1, pi2_12, MPFR_RNDN);
    }
    ~GammaConstants() { mpfr_clears(euler, c1, pi2_12, static_cast<mpfr_ptr>(nullptr)); }
};
bool tiny_for_series(float x) { return x != 0 && std::fabs(x) <= 0x1p-20f; }

bool fast_gamma(mpfr_ptr r, const Args& a) {
    if (!tiny_for_series(a.x)) return false;
    thread_local GammaConstants k;
    mpfr_t x, t, u;
    mpfr_inits2(96, x, t, u, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_flt(x, a.x, MPFR_RNDN);
    mpfr_ui_div(t, 1, x, MPFR_RNDN);       // 1/x
    mpfr_sub(t, t, k.euler, MPFR_RNDN);    // - γ
    mpfr_mul(u, k.c1, x, MPFR_RNDN);       // + c1·x
    mpfr_add(t, t, u, MPFR_RNDN);
    mpfr_set(r, t, MPFR_RNDN);
    mpfr_clears(x, t, u, static_cast<mpfr_ptr>(nullptr));
    return true;
}
// ln|Γ(x)| for 0 < |x| <= 1/4 (MPFR needs 35 to 180 us a call there) from the series
// ln|Γ(x)| = -ln|x| + ln Γ(1+x) = -ln|x| - γx + Σ_{k>=2} ζ(k)/k·(-x)^k, |x| < 1 (for
// -1 < x < 0, xΓ(x) = Γ(1+x) > 0). With |x| < 2^e (e <= -1) and K+1 >= 76/(-e) terms the
// tail is below ζ(2)/(K+1)·|x|^(K+1)/(1-|x|) < 2^-75, while ln|Γ(x)| >= 1.28 on the whole
// interval: relative below 2^-75. Summed at 128 bits.
struct LgammaSeries {
    static constexpr int kMaxK = 76;
    mpfr_t euler, c[kMaxK + 1];  // c[k] = ζ(k)/k
    LgammaSeries() {
        mpfr_init2(euler, 160);
        mpfr_const_euler(euler, MPFR_RNDN);
        for (int k = 2; k <= kMaxK; ++k) {
            mpfr_init2(c[k], 160);
            mpfr_zeta_ui(c[k], static_cast<unsigned long>(k), MPFR_RNDN);
            mpfr_div_ui(c[k], c[k], static_cast<unsigned long>(k), MPFR_RNDN);
        }
    }
    ~LgammaSeries() {
        mpfr_clear(euler);
        for (int k = 2; k <= kMaxK; ++k) mpfr_clear(c[k]);
    }
};
bool fast_lgamma(mpfr_ptr r, const Args& a) {
    if (a.x == 0 || !(std::fabs(a.x) <= 0.25f)) return false;
    thread_local LgammaSeries k;
    int e;
    std::frexp(a.x, &e);  // |x| < 2^e
    const int terms = std::min(LgammaSeries::kMaxK, (76 + (-e) - 1) / (-e) - 1);  // K
    mpfr_t x, z, t, u;
    mpfr_inits2(128, x, z, t, u, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_flt(x, a.x, MPFR_RNDN);
    mpfr_neg(z, x, MPFR_RNDN);
    // Σ_{k=2..K} c_k z^k = z²(c_2 + z(c_3 + ... + z c_K)), by Horner.
    mpfr_set(t, k.c[std::max(terms, 2)], MPFR_RNDN);
    for (int j = std::max(terms, 2) - 1; j >= 2; --j) {
        mpfr_mul(t, t, z, MPFR_RNDN);
        mpfr_add(t, t, k.c[j], MPFR_RNDN);
    }
    mpfr_sqr(u, z, MPFR_RNDN);
    mpfr_mul(t, t, u, MPFR_RNDN);
    mpfr_mul(u, k.euler, z, MPFR_RNDN);  // - γx
    mpfr_add(t, t, u, MPFR_RNDN);
    mpfr_abs(u, x, MPFR_RNDN);
    mpfr_log(u, u, MPFR_RNDN);
    mpfr_sub(t, t, u, MPFR_RNDN);  // - ln|x|
    mpfr_set(r, t, MPFR_RNDN);
    mpfr_clears(x, z, t, u, static_cast<mpfr_ptr>(nullptr));
    return true;
}

// J_n and Y_n of a negative order from the positive one, J_-n = (-1)^n J_n (Y alike):
// MPFR takes seconds for a negative order and a large x, microseconds for a positive.
int bessel_ref(int (*f)(mpfr_ptr, long, mpfr_srcptr, mpfr_rnd_t), mpfr_ptr r, int n, mpfr_srcptr x) {
    const long m = n < 0 ? -static_cast<long>(n) : n;
    const int t = f(r, m, x, MPFR_RNDN);
    if (n < 0 && (m & 1)) {
        mpfr_neg(r, r, MPFR_RNDN);
        return -t;
    }
    return t;
}

// lgamma_r: the value, with a result of the wrong sign of Γ turned into a NaN so that
// it counts as a failure (the sign is defined wherever Γ is finite and non-zero).
int ref_sign_gamma(float x) {
    if (!(std::fabs(x) < INFINITY) || (x <= 0 && x == std::floor(x))) return 0;
    if (x > 0) return 1;
    return static_cast<std::int64_t>(std::floor(x)) % 2 == 0 ? 1 : -1;
}
// v unchanged when the sign s is that of Γ(x), else NaN.
float checked_sign(float v, int s, float x) {
    const int want = ref_sign_gamma(x);
    return (want != 0 && s != want) ? NAN : v;
}
float host_lgamma(const Args& a) {
    int s = 0;
    return ::lgammaf_r(a.x, &s);
}
float host_lgamma_r(const Args& a) {
    int s = 0;
    const float v = ::lgammaf_r(a.x, &s);
    return checked_sign(v, s, a.x);
}

// ---------------------------------------------------------------------------------
// Samplers for the functions of more than one argument. All draw from one fixed
// mt19937_64 sequence per function, so a sample is reproducible and each smaller
// sample is a prefix of a larger one.

float any_finite(std::mt19937_64& g) {
    for (;;) {
        const float v = f32(static_cast<std::uint32_t>(g()));
        if (std::isfinite(v)) return v;
    }
}
// A finite float whose binade lies within `spread` of that of `near`.
float near_binade(std::mt19937_64& g, float near, int spread) {
    const int e0 = static_cast<int>((bits(near) >> 23) & 0xff);
    const int e = std::clamp(e0 + static_cast<int>(g() % (2 * spread + 1)) - spread, 0, 254);
    return f32((static_cast<std::uint32_t>(g() & 1) << 31) | (static_cast<std::uint32_t>(e) << 23) |
               static_cast<std::uint32_t>(g() & 0x7fffff));
}
double uniform(std::mt19937_64& g, double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(g() >> 11) * 0x1p-53;
}

// Half the pairs over all finite patterns, half with binades at most 12 apart.
Args pair_any(std::mt19937_64& g) {
    Args a;
    a.x = any_finite(g);
    a.y = (g() & 1) ? any_finite(g) : near_binade(g, a.x, 12);
    return a;
}
// The same for a remainder: the dividend at most 40 binades above the divisor half of the time.
Args pair_rem(std::mt19937_64& g) {
    Args a;
    a.y = any_finite(g);
    if (g() & 1) {
        a.x = any_finite(g);
    } else {
        a.x = near_binade(g, a.y, 40);
    }
    return a;
}
// pow: positive bases with an exponent aimed at a result between 2^-160 and 2^160;
// bases near 1 with large exponents; negative bases and small integral exponents.
Args pair_pow(std::mt19937_64& g) {
    Args a;
    switch (g() % 4) {
    case 0:
    case 1: {
        do a.x = std::fabs(any_finite(g)); while (a.x == 0 || a.x == 1);
        a.y = static_cast<float>(uniform(g, -160, 160) / std::log2(static_cast<double>(a.x)));
        break;
    }
    case 2:
        a.x = static_cast<float>(uniform(g, 0.5, 2.0));
        a.y = near_binade(g, 1024.0f, 12);
        break;
    default:
        a.x = static_cast<float>(uniform(g, 0.0625, 16.0)) * ((g() & 1) ? -1.0f : 1.0f);
        if (g() % 4 == 0) a.x = std::round(a.x);
        a.y = static_cast<float>(static_cast<int>(g() % 81) - 40);
        break;
    }
    return a;
}
// scalb/ldexp: any finite x, n over the whole range that moves it (and beyond).
Args pair_scale(std::mt19937_64& g) {
    Args a;
    a.x = any_finite(g);
    a.n = static_cast<int>(g() % 601) - 300;
    if (g() % 64 == 0) a.n = (g() & 1) ? 2147483647 : -2147483647 - 1;
    return a;
}
// copysign: any patterns, NaNs and infinities included.
Args pair_sign(std::mt19937_64& g) {
    Args a;
    a.x = f32(static_cast<std::uint32_t>(g()));
    a.y = f32(static_cast<std::uint32_t>(g()));
    if (a.x != a.x) a.x = 1.5f;  // a NaN's payload is not part of the contract
    return a;
}
// jn/yn: orders -8..40; x mostly in (0, 100], some down to 2^-30 and up to 2^40,
// negative x for jn only.
Args bessel_args(std::mt19937_64& g, bool negative_x) {
    Args a;
    a.n = static_cast<int>(g() % 49) - 8;
    switch (g() % 5) {
    case 0:
        a.x = near_binade(g, 1.0f, 30);
        break;
    case 1:
        a.x = near_binade(g, 0x1p20f, 20);
        break;
    default:
        a.x = static_cast<float>(uniform(g, 0, 100));
        break;
    }
    a.x = std::fabs(a.x);
    if (negative_x && (g() & 1)) a.x = -a.x;
    return a;
}
Args sample_jn(std::mt19937_64& g) { return bessel_args(g, true); }
Args sample_yn(std::mt19937_64& g) { return bessel_args(g, false); }


// ---------------------------------------------------------------------------------
// The functions, one entry each. The host's float function of the same name is the
// comparison (tgammaf for gamma, remainderf for drem, ...).

const Entry kEntries[] = {
    // support primitives
    {"fabs", F1(detmath::fabs(x)), "fabsf", F1(::fabsf(x)), REF1(mpfr_abs(r, x, MPFR_RNDN)), Arity::one, Parity::even},
    {"copysign", F2(detmath::copysign(x, y)), "copysignf", F2(::copysignf(x, y)), [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return mpfr_setsign(r, x, std::signbit(a.y), MPFR_RNDN); }, Arity::two, Parity::none, pair_sign, "x, y any patterns (NaN x excluded)"},
    {"scalb", FN(detmath::scalb(x, n)), "scalbnf", FN(::scalbnf(x, n)), REFN(mpfr_mul_2si(r, x, n, MPFR_RNDN)), Arity::scale, Parity::none, pair_scale, "x any finite, n in [-300, 300] and ±2^31"},
    {"ldexp", FN(detmath::ldexp(x, n)), "ldexpf", FN(::ldexpf(x, n)), REFN(mpfr_mul_2si(r, x, n, MPFR_RNDN)), Arity::scale, Parity::none, pair_scale, "x any finite, n in [-300, 300] and ±2^31"},
    {"drem", F2(detmath::drem(x, y)), "remainderf", F2(::remainderf(x, y)), REF2(mpfr_remainder(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_rem, "x, y any finite; half with x at most 40 binades above y"},
    // roots, rounding, remainder, norm
    {"my_sqrt", F1(detmath::my_sqrt(x)), "sqrtf", F1(::sqrtf(x)), REF1(mpfr_sqrt(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0, 3.5e38},
    {"floor", F1(detmath::floor(x)), "floorf", F1(::floorf(x)), REF1(mpfr_floor(r, x)), Arity::one},
    {"ceil", F1(detmath::ceil(x)), "ceilf", F1(::ceilf(x)), REF1(mpfr_ceil(r, x)), Arity::one},
    {"rint", F1(detmath::rint(x)), "rintf", F1(::rintf(x)), REF1(mpfr_roundeven(r, x)), Arity::one},
    {"fmod", F2(detmath::fmod(x, y)), "fmodf", F2(::fmodf(x, y)), REF2(mpfr_fmod(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_rem, "x, y any finite; half with x at most 40 binades above y"},
    {"cbrt", F1(detmath::cbrt(x)), "cbrtf", F1(::cbrtf(x)), REF1(mpfr_cbrt(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"hypot", F2(detmath::hypot(x, y)), "hypotf", F2(::hypotf(x, y)), REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_any, "x, y any finite; half with binades at most 12 apart"},
    {"cabs", F2(detmath::cabs(detmath::complex{x, y})), "cabsf", F2(std::abs(std::complex<float>(x, y))), REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_any, "as hypot"},
    {"z_abs", [](const Args& a) { const detmath::complex z{a.x, a.y}; return detmath::z_abs(&z); }, "cabsf", F2(std::abs(std::complex<float>(x, y))), REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_any, "as hypot"},
    // exponentials and logarithms
    {"my_exp", F1(detmath::my_exp(x)), "expf", F1(::expf(x)), REF1(mpfr_exp(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -110, 95},
    {"my_log", F1(detmath::my_log(x)), "logf", F1(::logf(x)), REF1(mpfr_log(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0, 3.5e38},
    {"expm1", F1(detmath::expm1(x)), "expm1f", F1(::expm1f(x)), REF1(mpfr_expm1(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -110, 95},
    {"log1p", F1(detmath::log1p(x)), "log1pf", F1(::log1pf(x)), REF1(mpfr_log1p(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -1, 3.5e38},
    {"log10", F1(detmath::log10(x)), "log10f", F1(::log10f(x)), REF1(mpfr_log10(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0, 3.5e38},
    {"pow", F2(detmath::pow(x, y)), "powf", F2(::powf(x, y)), REF2(mpfr_pow(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_pow, "x > 0 any binade with y aimed at |log2 result| <= 160; x in [0.5, 2] with |y| in 2^-2..2^22; x in ±[1/16, 16] with integral y in [-40, 40]"},
    // circular functions
    {"my_sin", F1(detmath::my_sin(x)), "sinf", F1(::sinf(x)), REF1(mpfr_sin(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"cos", F1(detmath::cos(x)), "cosf", F1(::cosf(x)), REF1(mpfr_cos(r, x, MPFR_RNDN)), Arity::one, Parity::even},
    {"tan", F1(detmath::tan(x)), "tanf", F1(::tanf(x)), REF1(mpfr_tan(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"my_atan2", F2(detmath::my_atan2(x, y)), "atan2f", F2(::atan2f(x, y)), REF2(mpfr_atan2(r, x, y, MPFR_RNDN)), Arity::two, Parity::none, pair_any, "y, x any finite; half with binades at most 12 apart"},
    {"atan", F1(detmath::atan(x)), "atanf", F1(::atanf(x)), REF1(mpfr_atan(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"asin", F1(detmath::asin(x)), "asinf", F1(::asinf(x)), REF1(mpfr_asin(r, x, MPFR_RNDN)), Arity::one, Parity::odd, nullptr, "", -1.5, 1.5},
    {"acos", F1(detmath::acos(x)), "acosf", F1(::acosf(x)), REF1(mpfr_acos(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -1.5, 1.5},
    {"sinh", F1(detmath::sinh(x)), "sinhf", F1(::sinhf(x)), REF1(mpfr_sinh(r, x, MPFR_RNDN)), Arity::one, Parity::odd, nullptr, "", -100, 100},
    {"cosh", F1(detmath::cosh(x)), "coshf", F1(::coshf(x)), REF1(mpfr_cosh(r, x, MPFR_RNDN)), Arity::one, Parity::even, nullptr, "", -100, 100},
    {"tanh", F1(detmath::tanh(x)), "tanhf", F1(::tanhf(x)), REF1(mpfr_tanh(r, x, MPFR_RNDN)), Arity::one, Parity::odd, nullptr, "", -30, 30},
    {"asinh", F1(detmath::asinh(x)), "asinhf", F1(::asinhf(x)), REF1(mpfr_asinh(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"acosh", F1(detmath::acosh(x)), "acoshf", F1(::acoshf(x)), REF1(mpfr_acosh(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0.5, 3.5e38},
    {"atanh", F1(detmath::atanh(x)), "atanhf", F1(::atanhf(x)), REF1(mpfr_atanh(r, x, MPFR_RNDN)), Arity::one, Parity::odd, nullptr, "", -1.5, 1.5},
    {"erf", F1(detmath::erf(x)), "erff", F1(::erff(x)), REF1(mpfr_erf(r, x, MPFR_RNDN)), Arity::one, Parity::odd, nullptr, "", -10, 10},
    {"erfc", F1(detmath::erfc(x)), "erfcf", F1(::erfcf(x)), REF1(mpfr_erfc(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -10, 100},
    {"gamma", F1(detmath::gamma(x)), "tgammaf", F1(::tgammaf(x)), REF1(mpfr_gamma(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", -60, 40, false, fast_gamma, true},
    {"lgamma", F1(detmath::lgamma(x)), "lgammaf", host_lgamma, ref_lgamma, Arity::one, Parity::none, nullptr, "", -3.5e38, 3.5e38, true, fast_lgamma},
    {"lgamma_r", [](const Args& a) { int s = 0; const float v = detmath::lgamma_r(a.x, &s); return checked_sign(v, s, a.x); }, "lgammaf_r", host_lgamma_r, ref_lgamma, Arity::one, Parity::none, nullptr, "", -3.5e38, 3.5e38, false, fast_lgamma},
    {"j0", F1(detmath::j0(x)), "j0f", F1(::j0f(x)), REF1(mpfr_j0(r, x, MPFR_RNDN)), Arity::one, Parity::even},
    {"y0", F1(detmath::y0(x)), "y0f", F1(::y0f(x)), REF1(mpfr_y0(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0, 3.5e38},
    {"j1", F1(detmath::j1(x)), "j1f", F1(::j1f(x)), REF1(mpfr_j1(r, x, MPFR_RNDN)), Arity::one, Parity::odd},
    {"y1", F1(detmath::y1(x)), "y1f", F1(::y1f(x)), REF1(mpfr_y1(r, x, MPFR_RNDN)), Arity::one, Parity::none, nullptr, "", 0, 3.5e38},
    {"jn", FN(detmath::jn(n, x)), "jnf", FN(::jnf(n, x)), [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return bessel_ref(mpfr_jn, r, a.n, x); }, Arity::order, Parity::none, sample_jn, "n in [-8, 40]; x in ±(0, 100] (60 %), ±2^-30..2^30 (20 %), ±2^0..2^40 (20 %)"},
    {"yn", FN(detmath::yn(n, x)), "ynf", FN(::ynf(n, x)), [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return bessel_ref(mpfr_yn, r, a.n, x); }, Arity::order, Parity::none, sample_yn, "n in [-8, 40]; x in (0, 100] (60 %), 2^-30..2^30 (20 %), 2^0..2^40 (20 %)"},
};

// The documented bound of each function's largest error, in units in the last place,
// and where it comes from. "measured" bounds are the largest errors of the exhaustive
// run (one argument) or of the large sample (two arguments), where the method states
// no bound of its own.
struct Bound {
    const char* name;
    double ulps;
    const char* why;
    std::uint64_t failures = 0;  // documented failures (counted in the exhaustive run)
    const char* failures_why = "";
};
const Bound kBounds[] = {
    {"fabs", 0, "exact"},
    {"copysign", 0, "exact"},
    {"scalb", 0.5, "rounded once"},
    {"ldexp", 0.5, "rounded once"},
    {"drem", 0, "exact remainder"},
    {"my_sqrt", 1.5, "within one unit of the correctly rounded root"},
    {"floor", 0, "exact"},
    {"ceil", 0, "exact"},
    {"rint", 0, "exact"},
    {"fmod", 0, "exact remainder"},
    {"cbrt", 3.75, "method: within 3.75 units"},
    {"hypot", 2, "method: one unit, plus one of my_sqrt"},
    {"cabs", 2, "as hypot"},
    {"z_abs", 2, "as hypot"},
    {"my_exp", 68.14, "measured, exhaustive (method: k·ln2hi rounding, about 70 near the range ends)"},
    {"my_log", 41.16, "measured, exhaustive (method: 2 units outside [0.5, 1), cancellation just below 1)"},
    {"expm1", 68.13, "measured, exhaustive (as my_exp beyond 5 in magnitude)"},
    {"log1p", 1.071, "measured, exhaustive (method: about one unit)"},
    {"log10", 72.37, "measured, exhaustive (method: about 4 units outside [0.5, 1), as my_log below 1)"},
    {"pow", 6178, "measured, 2^24 sample (method: tens of units near overflow; log_D loses just below 1)"},
    {"my_sin", 1.683e15, "measured, exhaustive (the reduction by the binary32 2π drifts for large x)"},
    {"cos", 2.243e15, "measured, exhaustive (as my_sin)"},
    {"tan", 3.603e16, "measured, exhaustive (as my_sin)", 2, "+inf at ±1.5707964, the binary32 π/2: its complementary angle is 0"},
    {"my_atan2", 2.201, "measured, 2^24 sample"},
    {"atan", 1.934, "measured, exhaustive"},
    {"asin", 2.862, "measured, exhaustive"},
    {"acos", 3.268, "measured, exhaustive"},
    {"sinh", 68.13, "measured, exhaustive (as my_exp)"},
    {"cosh", 68.13, "measured, exhaustive (as my_exp)"},
    {"tanh", 2.263, "measured, exhaustive (method: a few units)"},
    {"asinh", 1.841, "measured, exhaustive (method: a few units)"},
    {"acosh", 4.685, "measured, exhaustive (method: a few units)"},
    {"atanh", 1.556, "measured, exhaustive (method: a few units)"},
    {"erf", 1.001, "method: within 1.001 units (exhaustive: 1.0005)"},
    {"erfc", 131.5, "measured, exhaustive (method: 2x² + 2 units from 1.25 on, 131 near 8.5)"},
    {"gamma", 1.678e7, "measured, exhaustive (Γ(1 - x) overflows below -34.04: 0 where Γ(x) is still a float)"},
    {"j0", 4.569e17, "measured, exhaustive (drift of sin and cos for large x)"},
    {"lgamma", 3.037e6, "measured, exhaustive (absolute error next to the zeros of ln|Γ| near -2.457 and -2.748)", 2,
     "lgamma(-inf) is NaN; lgamma(4.085003e36) is +inf, its exact value 3.4028234e38 just below the largest float (the results there are up to two units high)"},
    {"lgamma_r", 3.037e6, "measured, exhaustive (as lgamma)", 2, "as lgamma"},
    {"y0", 8.783e15, "measured, exhaustive (as j0)"},
    {"j1", 8.783e15, "measured, exhaustive (as j0)"},
    {"y1", 3.189e15, "measured, exhaustive (as j0)"},
    {"jn", 7.706e12, "measured, 2^24 sample (as j0)"},
    {"yn", 3.452e13, "measured, 2^24 sample (as j0)", 2, "-inf where the exact value is just inside the range, yn(33, 1.5557) = -3.401e38: the recurrence overflows first"},
};

// ---------------------------------------------------------------------------------
// Scoring one result against the reference

struct Score {
    double err;           // |result - exact| / ulp(exact); +inf for a failure
    bool cr;              // the result is the correctly rounded value, bit for bit
    bool defined = true;  // the exact value is a number (finite or infinite), not NaN
};

// The unit in the last place of binary32 at the magnitude |v|: the spacing of the
// binade containing it, 2^-149 below the normal range and 2^104 beyond FLT_MAX.
double ulp_at(double v) {
    if (v == 0) return 0x1p-149;
    int e;
    std::frexp(v, &e);  // v in [2^(e-1), 2^e)
    e = std::clamp(e - 1, -126, 127);
    return std::ldexp(1.0, e - 23);
}

// Exactly representable in binary32's precision (subnormal spacing included)?
bool is_binary32_midpoint(double d) {
    const double u = ulp_at(d);
    const double q = d / u;  // exact: u is a power of two and d has spare precision
    return q - std::floor(q) == 0.5;
}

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

// ---------------------------------------------------------------------------------
// Statistics

// Failures: results that are NaN or infinite where the exact value is a number that
// does not round to that infinity, numbers where it is NaN, finite results at a true
// infinity. They are counted apart; the largest error is that of the other results.
// Shares are taken over the inputs whose exact value is a number (not NaN).
bool before(const Args& a, const Args& b) {  // a fixed order, so that ties report the same input
    if (bits(a.x) != bits(b.x)) return bits(a.x) < bits(b.x);
    if (bits(a.y) != bits(b.y)) return bits(a.y) < bits(b.y);
    return a.n < b.n;
}
struct Stat {
    std::uint64_t n = 0, defined = 0, cr = 0, within1 = 0, failures = 0;
    double max = -1;
    Args at, failure_at;

    void add(const Score& s, const Args& a) {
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
    void merge(const Stat& o) {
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
};

struct Result {
    Stat dm, host;
    std::vector<float> bins_dm, bins_host;  // largest error per bin, -1 where empty
    std::uint64_t mpfr_calls = 0;
    double seconds = 0;
    bool exhaustive = false;

    Result() : bins_dm(kBins, -1.0f), bins_host(kBins, -1.0f) {}
    void merge(const Result& o) {
        dm.merge(o.dm);
        host.merge(o.host);
        mpfr_calls += o.mpfr_calls;
        for (unsigned i = 0; i < kBins; ++i) {
            bins_dm[i] = std::max(bins_dm[i], o.bins_dm[i]);
            bins_host[i] = std::max(bins_host[i], o.bins_host[i]);
        }
    }
};

std::mutex g_serial;

// A twin is a second function with the same reference (lgamma_r beside lgamma): scored
// in the same pass, on the same reference values, so the expensive reference is
// evaluated once for both.
class Worker {
public:
    explicit Worker(const Entry& e, const Entry* twin = nullptr) : e_(e), twin_(twin) {
        mpfr_inits2(24, x_, y_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(r_, kRefBits);
    }
    ~Worker() {
        mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();  // the constants MPFR cached for this thread (pi, log 2, ...)
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    static float call(const Entry& e, const Args& a) {
        if (!e.serial) return e.dm(a);
        std::lock_guard<std::mutex> lock(g_serial);
        return e.dm(a);
    }
    float dm(const Args& a) { return call(e_, a); }

    // The reference for a, and the scores of both results.
    void run(const Args& a, float ydm, float yhost, Score& sdm, Score& shost) {
        mpfr_set_flt(x_, a.x, MPFR_RNDN);
        mpfr_set_flt(y_, a.y, MPFR_RNDN);
        if (e_.fast && e_.fast(r_, a) && !near_midpoint(r_)) {
            t_ = 0;
        } else {
            mpfr_clear_flags();  // sticky flags of earlier calls trip assertions in some functions (jn)
            t_ = e_.ref(r_, x_, y_, a);
            ++res.mpfr_calls;
        }
        rescore(e_, a, ydm, yhost, sdm, shost);
    }

    // The scores of results of e at a against the reference last computed.
    void rescore(const Entry& e, const Args& a, float ydm, float yhost, Score& sdm, Score& shost) const {
        sdm = score(ydm, r_, t_);
        shost = score(yhost, r_, t_);
        if (e.poles && mpfr_nan_p(r_) && a.x < 0 && (std::isinf(a.x) || a.x == std::floor(a.x))) {
            if (std::isinf(ydm)) sdm = {0, true, false};
            if (std::isinf(yhost)) shost = {0, true, false};
        }
    }

    void record(const Args& a, const Score& sdm, const Score& shost) { record(res, a, sdm, shost); }
    static void record(Result& res, const Args& a, const Score& sdm, const Score& shost) {
        res.dm.add(sdm, a);
        res.host.add(shost, a);
        const unsigned bin = bits(a.x) >> 16;  // x is the plotted argument
        // Failures are counted in the table, not plotted.
        if (!std::isinf(sdm.err)) res.bins_dm[bin] = std::max(res.bins_dm[bin], static_cast<float>(sdm.err));
        if (!std::isinf(shost.err)) res.bins_host[bin] = std::max(res.bins_host[bin], static_cast<float>(shost.err));
        res.bins_dm[bin] = std::max(res.bins_dm[bin], 0.0f);  // the bin was tried
        res.bins_host[bin] = std::max(res.bins_host[bin], 0.0f);
    }

    void one(const Args& a) {
        Score s1, s2;
        run(a, dm(a), e_.host(a), s1, s2);
        record(a, s1, s2);
        if (twin_) {
            rescore(*twin_, a, call(*twin_, a), twin_->host(a), s1, s2);
            record(twin_res, a, s1, s2);
        }
    }

    // x and -x together for an odd or even function.
    void mirrored(float x) {
        Args p, m;
        p.x = x;
        m.x = -x;
        const float dp = dm(p), hp = e_.host(p), dmm = dm(m), hm = e_.host(m);
        Score s1, s2;
        run(p, dp, hp, s1, s2);
        record(p, s1, s2);
        auto mirror = [&](float v) { return e_.parity == Parity::odd ? -v : v; };
        if (bits(dmm) == bits(mirror(dp)) && bits(hm) == bits(mirror(hp)) && !std::isnan(x)) {
            record(m, s1, s2);
        } else {
            run(m, dmm, hm, s1, s2);
            record(m, s1, s2);
        }
    }

    Result res, twin_res;

private:
    const Entry& e_;
    const Entry* twin_;
    mpfr_t x_, y_, r_;
    int t_ = 0;  // the ternary value of r_
};

// The progress line: rewritten in place on a terminal, one line a minute otherwise.
void progress(const char* name, double frac, double secs) {
    static const bool tty = isatty(2);
    static double last = -1;
    if (frac >= 1) {
        std::fprintf(stderr, "%s  %-9s done in %.1f s\n", tty ? "\r" : "", name, secs);
        last = -1;
        return;
    }
    if (tty) {
        std::fprintf(stderr, "\r  %-9s %5.1f %%  %7.1f s", name, 100 * frac, secs);
    } else if (secs - last >= 60) {
        std::fprintf(stderr, "  %-9s %5.1f %%  %7.1f s\n", name, 100 * frac, secs);
        last = secs;
    } else {
        return;
    }
    std::fflush(stderr);
}

// The special values every one-argument run adds to its patterns.
const std::uint32_t kSpecials[] = {
    0x00000000, 0x80000000, 0x7f800000, 0xff800000, 0x7fc00000, 0xffc00000, 0x7f800001,
    0x00000001, 0x80000001, 0x007fffff, 0x807fffff, 0x00800000, 0x80800000, 0x7f7fffff,
    0xff7fffff, 0x3f800000, 0xbf800000, 0x3f000000, 0xbf000000, 0x40000000, 0xc0000000,
};

// twin (parity none only): also scored, into *twin_out.
Result run_one_arg(const Entry& e, bool exhaustive, unsigned threads, const Entry* twin = nullptr,
                   Result* twin_out = nullptr) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool mirror = exhaustive && e.parity != Parity::none;
    // Work items: blocks of 2^16 consecutive patterns (exhaustive) or of sample indices.
    const std::uint64_t total = exhaustive ? (std::uint64_t{1} << 32) : (std::uint64_t{1} << 32) / kStride + 1;
    // With mirroring, only the patterns without the sign bit are enumerated.
    const std::uint64_t span = mirror ? (exhaustive ? total / 2 : total) : total;
    const std::uint64_t block = 1u << 16;
    const std::uint64_t nblocks = (span + block - 1) / block;
    std::atomic<std::uint64_t> next{0}, done{0};
    std::vector<Result> parts(threads), twin_parts(threads);
    auto body = [&](unsigned id) {
        Worker w(e, twin);
        for (;;) {
            const std::uint64_t b = next.fetch_add(1);
            if (b >= nblocks) break;
            const std::uint64_t end = std::min(span, (b + 1) * block);
            for (std::uint64_t i = b * block; i < end; ++i) {
                std::uint32_t pattern = exhaustive ? static_cast<std::uint32_t>(i) : static_cast<std::uint32_t>(i * kStride);
                if (mirror) {
                    w.mirrored(f32(pattern));
                } else {
                    Args a;
                    a.x = f32(pattern);
                    w.one(a);
                }
            }
            done.fetch_add(1);
        }
        parts[id] = std::move(w.res);
        twin_parts[id] = std::move(w.twin_res);
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(body, i);
    for (;;) {
        const std::uint64_t d = done.load();
        progress(e.name, static_cast<double>(d) / static_cast<double>(nblocks),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (d >= nblocks) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(exhaustive ? 1000 : 100));
    }
    for (auto& t : pool) t.join();
    Result res, twin_res;
    for (auto& p : parts) res.merge(p);
    for (auto& p : twin_parts) twin_res.merge(p);
    if (!exhaustive) {
        Worker w(e, twin);
        for (std::uint32_t s : kSpecials) {
            Args a;
            a.x = f32(s);
            w.one(a);
        }
        res.merge(w.res);
        twin_res.merge(w.twin_res);
    }
    res.exhaustive = exhaustive;
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (twin_out) {
        twin_res.exhaustive = exhaustive;
        twin_res.seconds = res.seconds;
        twin_res.mpfr_calls = res.mpfr_calls;  // shared
        *twin_out = std::move(twin_res);
    }
    return res;
}

Result run_sampled(const Entry& e, bool exhaustive, unsigned threads) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint32_t count = exhaustive ? kPairsExhaustive : kPairsSampled;
    std::vector<Args> args(count);
    std::uint64_t seed = 0xcbf29ce484222325u;  // FNV-1a of the name: a fixed sample per function
    for (const char* c = e.name; *c; ++c) seed = (seed ^ static_cast<unsigned char>(*c)) * 0x100000001b3u;
    std::mt19937_64 g(seed);
    for (auto& a : args) a = e.sample(g);
    const std::uint32_t block = 1u << 12;
    const std::uint32_t nblocks = (count + block - 1) / block;
    std::atomic<std::uint32_t> next{0}, done{0};
    std::vector<Result> parts(threads);
    auto body = [&](unsigned id) {
        Worker w(e);
        for (;;) {
            const std::uint32_t b = next.fetch_add(1);
            if (b >= nblocks) break;
            for (std::uint32_t i = b * block; i < std::min(count, (b + 1) * block); ++i) w.one(args[i]);
            done.fetch_add(1);
        }
        parts[id] = std::move(w.res);
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(body, i);
    for (;;) {
        const std::uint32_t d = done.load();
        progress(e.name, static_cast<double>(d) / nblocks,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (d >= nblocks) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (auto& t : pool) t.join();
    Result res;
    for (auto& p : parts) res.merge(p);
    res.exhaustive = false;
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return res;
}

// ---------------------------------------------------------------------------------
// Reporting

std::string show_float(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
std::string show_hex(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", bits(v));
    return buf;
}
std::string show_args(const Entry& e, const Args& a) {
    switch (e.arity) {
    case Arity::one: return show_float(a.x) + " (" + show_hex(a.x) + ")";
    case Arity::two: return show_float(a.x) + ", " + show_float(a.y);
    case Arity::scale: return show_float(a.x) + ", " + std::to_string(a.n);
    case Arity::order: return std::to_string(a.n) + ", " + show_float(a.x);
    }
    return "";
}
std::string show_err(double v) {
    char buf[32];
    if (v < 0) return "-";
    if (std::isinf(v)) return "inf";
    if (v < 10) std::snprintf(buf, sizeof buf, "%.3f", v);
    else if (v < 1e4) std::snprintf(buf, sizeof buf, "%.1f", v);
    else std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}
std::string show_share(std::uint64_t k, std::uint64_t n) {
    char buf[32];
    if (n == 0) return "-";
    if (k == n) return "100 %";
    if (n - k < 1000 && n > 100000) return "all but " + std::to_string(n - k);
    const double p = 100.0 * static_cast<double>(k) / static_cast<double>(n);
    std::snprintf(buf, sizeof buf, p > 99.999 ? "%.5f %%" : "%.3f %%", p);
    return buf;
}

const Bound* bound_of(const std::string& name) {
    for (const Bound& b : kBounds)
        if (name == b.name) return &b;
    return nullptr;
}

// One line per function, tab separated, so that runs made at different times (the
// exhaustive runs of single functions) can be gathered into one table.
// Fields: name, mode, inputs, inputs with a numeric exact value, then for detmath and
// for the host: largest error, where, correctly rounded count, count within one unit,
// failures, the first failing input; then the host function's name.
std::string record_line(const Entry& e, const Result& r) {
    std::ostringstream o;
    char err[32];
    o << e.name << '\t' << (e.arity == Arity::one ? (r.exhaustive ? "all" : "sample") : "random") << '\t' << r.dm.n
      << '\t' << r.dm.defined;
    for (const Stat* s : {&r.dm, &r.host}) {
        std::snprintf(err, sizeof err, "%.9g", s->max);
        o << '\t' << err << '\t' << show_args(e, s->at) << '\t' << s->cr << '\t' << s->within1 << '\t' << s->failures
          << '\t' << (s->failures ? show_args(e, s->failure_at) : "-");
    }
    o << '\t' << e.host_name;
    return o.str();
}

std::string markdown_header() {
    return "| function | inputs | max error | at | correctly rounded | within 1 | failures | host | max error | at | "
           "correctly rounded | within 1 | failures | bound |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}
std::string markdown_row(const std::string& record) {
    std::vector<std::string> f;
    std::stringstream ss(record);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    if (f.size() == 13) {  // a record without failure counts: none were seen
        f.insert(f.begin() + 12, {"0", "-"});
        f.insert(f.begin() + 8, {"0", "-"});
    }
    if (f.size() != 17) return "";
    std::string inputs = f[2];
    if (f[1] == "all") inputs = "all 2^32";
    else if (f[1] == "random") inputs += " random";
    const Bound* b = bound_of(f[0]);
    const std::string bound = b ? show_err(b->ulps) + " (" + b->why + ")" : "-";
    const std::uint64_t nd = std::stoull(f[3]);
    auto side = [&](int i) {
        const double max = std::stod(f[i]);
        const std::string fails = f[i + 4] == "0" ? "0" : f[i + 4] + " (" + f[i + 5] + ")";
        return show_err(max) + " | " + (max > 0 ? f[i + 1] : "-") + " | " + show_share(std::stoull(f[i + 2]), nd) +
               " | " + show_share(std::stoull(f[i + 3]), nd) + " | " + fails;
    };
    return "| `" + f[0] + "` | " + inputs + " | " + side(4) + " | `" + f[16] + "` | " + side(10) + " | " + bound + " |\n";
}

std::string machine() {
    std::string cpu = "unknown cpu";
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("model name", 0) == 0) {
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    }
    struct utsname u {};
    uname(&u);
    std::ostringstream o;
    o << cpu << ", " << std::thread::hardware_concurrency() << " threads, " << u.sysname << " " << u.release << " "
      << u.machine;
    return o.str();
}

std::string environment() {
    std::ostringstream o;
    o << "machine: " << machine() << "\n";
#if defined(__clang__)
    o << "compiler: clang " << __clang_version__ << "\n";
#elif defined(__GNUC__)
    o << "compiler: gcc " << __VERSION__ << "\n";
#endif
    o << "flags: " << DETMATH_ACCURACY_FLAGS << "\n";
#if defined(__GLIBC__)
    o << "host libm: glibc " << gnu_get_libc_version() << "\n";
#endif
    o << "reference: MPFR " << mpfr_get_version() << " at " << kRefBits << " bits\n";
    return o.str();
}

// Ordinal of a float on a line where neighbours differ by one (bin centres for the plot).
double ordinal(float v) {
    const std::int64_t b = bits(v) & 0x7fffffff;
    return static_cast<double>((bits(v) >> 31) ? -b : b);
}

void plot(const Entry& e, const std::string& dir, bool exhaustive);

// The binned errors, one line per non-empty bin inside the plotted range, ordered from
// the most negative to the most positive arguments; then the plot.
void write_plot(const Entry& e, const Result& r, const std::string& dir) {
    const std::string dat = dir + "/" + e.name + ".dat";
    std::FILE* f = std::fopen(dat.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "# ordinal of the bin's first argument, its value, largest error of detmath, of %s\n", e.host_name);
    std::vector<unsigned> order;
    for (unsigned b = 0xffff; b >= 0x8000; --b) order.push_back(b);
    for (unsigned b = 0; b < 0x8000; ++b) order.push_back(b);
    for (unsigned b : order) {
        if (r.bins_dm[b] < 0) continue;
        const float v = f32(b << 16);
        if (std::isnan(v) || v < e.plot_lo || v > e.plot_hi) continue;
        std::fprintf(f, "%.0f %.6g %.6g %.6g\n", ordinal(v), static_cast<double>(v), static_cast<double>(r.bins_dm[b]),
                     static_cast<double>(r.bins_host[b]));
    }
    std::fclose(f);
    plot(e, dir, r.exhaustive);
}

// error against argument, PNG through gnuplot, from DIR/<name>.dat. The axis follows
// the bit patterns (each binade as wide as any other), labelled by value.
void plot(const Entry& e, const std::string& dir, bool exhaustive) {
    const std::string dat = dir + "/" + e.name + ".dat";
    double ymax = 0;
    {
        std::ifstream in(dat);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            double o, v, a, b;
            if (ls >> o >> v >> a >> b) ymax = std::max({ymax, a, b});
        }
    }
    std::ostringstream tics;
    bool first = true;
    auto tic = [&](double v) {
        if (v < e.plot_lo || v > e.plot_hi) return;
        char lab[32];
        std::snprintf(lab, sizeof lab, "%g", v);
        tics << (first ? "" : ", ") << '"' << lab << "\" " << std::fixed << ordinal(static_cast<float>(v));
        first = false;
    };
    const int decades[] = {-30, -20, -10, 0, 10, 20, 30};
    for (int i = 6; i >= 0; --i) tic(-std::pow(10.0, decades[i]));
    tic(0.0);
    for (int d : decades) tic(std::pow(10.0, d));
    const std::string png = dir + "/" + e.name + ".png";
    std::FILE* gp = popen("gnuplot", "w");
    if (!gp) return;
    std::fprintf(gp, "set terminal pngcairo noenhanced size 900,360 font ',10'\nset output '%s'\n", png.c_str());
    std::fprintf(gp, "set title '%s: largest error in each run of 65536 consecutive %s (%s)'\n", e.name,
                 e.arity == Arity::one ? "bit patterns" : "patterns of x",
                 e.arity != Arity::one ? "random sample" : exhaustive ? "all 2^32 arguments" : "every 4099th pattern");
    std::fprintf(gp, "set ylabel 'error (ulp)'\n");
    // A range of moderate width is plotted on a linear axis, a wide one in pattern order.
    const bool linear = std::fabs(e.plot_lo) <= 1e4 && std::fabs(e.plot_hi) <= 1e4;
    std::fprintf(gp, "set grid\nset key top center\n");
    if (linear) {
        std::fprintf(gp, "set xrange [%g:%g]\n", e.plot_lo, e.plot_hi);
    } else {
        std::fprintf(gp, "set xtics (%s)\n", tics.str().c_str());
        std::fprintf(gp, "set xrange [%.0f:%.0f]\n", ordinal(static_cast<float>(std::max(e.plot_lo, -3.4028234663852886e38))),
                     ordinal(static_cast<float>(std::min(e.plot_hi, 3.4028234663852886e38))));
    }
    const char* xcol = linear ? "2" : "1";
    const bool logy = ymax > 20;
    if (logy) std::fprintf(gp, "set logscale y\nset yrange [0.1:*]\n");
    else std::fprintf(gp, "set yrange [-0.02:%g]\n", std::max(1.0, ymax * 1.1));
    const char* col_host = logy ? "($4<0.1?0.1:$4)" : "4";
    const char* col_dm = logy ? "($3<0.1?0.1:$3)" : "3";
    const char* style = e.arity == Arity::one ? "lines" : "points pt 7 ps 0.3";
    std::fprintf(gp, "set xlabel '%s%s'\n", e.arity == Arity::one || e.arity == Arity::order ? "x" : "first argument",
                 linear ? "" : " (axis in bit-pattern order: every binade equally wide)");
    std::fprintf(gp, "plot '%s' using %s:%s with %s lc rgb '#aaaaaa' title '%s', "
                 "'' using %s:%s with %s lc rgb '#1f4e9a' title 'detmath'\n",
                 dat.c_str(), xcol, col_host, style, e.host_name, xcol, col_dm, style);
    pclose(gp);
}

// --verify-fast: the cheaper references against MPFR's own on every 65537th pattern of
// their range; prints the largest relative deviation, which must stay below 2^-56.
int verify_fast() {
    struct Check {
        const char* name;
        bool (*fast)(mpfr_ptr, const Args&);
        RefFn ref;
    };
    const Check checks[] = {{"gamma", fast_gamma, REF1(mpfr_gamma(r, x, MPFR_RNDN))}, {"lgamma", fast_lgamma, ref_lgamma}};
    int bad = 0;
    for (const Check& c : checks) {
        mpfr_t x, y, exact, approx, d;
        mpfr_inits2(24, x, y, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(128, exact, approx, d, static_cast<mpfr_ptr>(nullptr));
        double worst = 0;
        std::uint64_t n = 0;
        for (std::uint32_t b = 1; b <= 0x3e800000u; b += 65537) {  // up to 1/4
            for (std::uint32_t sign : {0u, 0x80000000u}) {
                Args a;
                a.x = f32(b | sign);
                if (!c.fast(approx, a)) continue;
                mpfr_set_flt(x, a.x, MPFR_RNDN);
                c.ref(exact, x, y, a);
                mpfr_sub(d, approx, exact, MPFR_RNDN);
                mpfr_div(d, d, exact, MPFR_RNDN);
                worst = std::max(worst, std::fabs(mpfr_get_d(d, MPFR_RNDN)));
                ++n;
            }
        }
        std::printf("%-7s %" PRIu64 " arguments, largest relative deviation 2^%.1f\n", c.name, n, std::log2(worst));
        bad += !(worst < 0x1p-56);
        mpfr_clears(x, y, exact, approx, d, static_cast<mpfr_ptr>(nullptr));
    }
    mpfr_free_cache();
    return bad ? 1 : 0;
}

void usage() {
    std::fprintf(stderr,
                 "usage: accuracy [--exhaustive] [--threads N] [--markdown] [--check] [--out DIR] [function ...]\n"
                 "       accuracy --collect DIR [--into FILE]   (Markdown table of the records in DIR)\n"
                 "       accuracy --replot DIR [function ...]   (the plots again from DIR/<function>.dat)\n"
                 "       accuracy --verify-fast   (the series references for tiny arguments against MPFR)\n"
                 "       accuracy --list\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool exhaustive = false, markdown = false, check = false;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::string out, collect, replot, into;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--exhaustive") exhaustive = true;
        else if (a == "--markdown") markdown = true;
        else if (a == "--check") check = true;
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--collect" && i + 1 < argc) collect = argv[++i];
        else if (a == "--replot" && i + 1 < argc) replot = argv[++i];
        else if (a == "--into" && i + 1 < argc) into = argv[++i];
        else if (a == "--verify-fast") return verify_fast();
        else if (a == "--list") {
            for (const Entry& e : kEntries) std::printf("%s\n", e.name);
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            usage();
            return 2;
        } else names.push_back(a);
    }

    if (!collect.empty()) {
        // The table of the records in DIR, the environment, and the plots found there;
        // with --into FILE, written in place of FILE's part between the two markers.
        std::ostringstream o;
        o << markdown_header();
        std::string plots;
        const std::string rel = collect.substr(collect.find_last_of('/') + 1);
        for (const Entry& e : kEntries) {
            std::ifstream in(collect + "/" + e.name + ".res");
            std::string line;
            while (std::getline(in, line))
                if (!line.empty() && line[0] != '#') o << markdown_row(line);
            if (std::ifstream(collect + "/" + e.name + ".png"))
                plots += std::string("![") + e.name + "](" + rel + "/" + e.name + ".png)\n";
        }
        std::string env = environment();
        for (std::size_t at = 0; (at = env.find('\n', at)) != std::string::npos; at += 3) env.replace(at, 1, "  \n");
        o << "\n" << env << "\n### Plots\n\n" << plots;
        if (into.empty()) {
            std::printf("%s", o.str().c_str());
            return 0;
        }
        std::ifstream in(into);
        std::stringstream doc;
        doc << in.rdbuf();
        std::string text = doc.str();
        const std::string begin = "<!-- accuracy --collect: begin -->\n", end = "<!-- accuracy --collect: end -->";
        const std::size_t b = text.find(begin), e = text.find(end);
        if (b == std::string::npos || e == std::string::npos || e < b) {
            std::fprintf(stderr, "accuracy: %s has no collect markers\n", into.c_str());
            return 2;
        }
        text.replace(b + begin.size(), e - b - begin.size(), o.str());
        std::ofstream(into) << text;
        return 0;
    }

    std::vector<const Entry*> todo;
    for (const Entry& e : kEntries)
        if (names.empty() || std::find(names.begin(), names.end(), e.name) != names.end()) todo.push_back(&e);
    if (todo.size() != (names.empty() ? std::size(kEntries) : names.size())) {
        std::fprintf(stderr, "accuracy: unknown function name (see --list)\n");
        return 2;
    }

    if (!replot.empty()) {
        for (const Entry* e : todo) {
            std::ifstream res(replot + "/" + e->name + ".res");
            if (!std::ifstream(replot + "/" + e->name + ".dat")) continue;
            bool all = false;
            for (std::string line; std::getline(res, line);)
                if (line.rfind(std::string(e->name) + "\tall\t", 0) == 0) all = true;
            plot(*e, replot, all);
        }
        return 0;
    }

    std::fprintf(stderr, "%s", environment().c_str());
    std::string table = markdown_header();
    int failures = 0;
    // One-argument functions that share a reference are scored in one pass when both are
    // asked for: the second is reported after the first.
    struct Twin {
        const char *first, *second;
    };
    static constexpr Twin kTwins[] = {{"lgamma", "lgamma_r"}};
    auto wanted = [&](const char* name) {
        return std::any_of(todo.begin(), todo.end(), [&](const Entry* t) { return std::strcmp(t->name, name) == 0; });
    };
    auto entry = [](const char* name) -> const Entry* {
        for (const Entry& t : kEntries)
            if (std::strcmp(t.name, name) == 0) return &t;
        return nullptr;
    };
    std::vector<std::pair<const Entry*, Result>> pending;  // twins scored already
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const Entry* e = todo[i];
        Result r;
        auto done = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == e; });
        if (done != pending.end()) {
            r = std::move(done->second);
            pending.erase(done);
        } else if (e->arity == Arity::one) {
            const Entry* twin = nullptr;
            for (const Twin& t : kTwins)
                if (std::strcmp(e->name, t.first) == 0 && wanted(t.second)) twin = entry(t.second);
            if (twin && (e->parity != Parity::none || twin->parity != Parity::none)) twin = nullptr;
            Result tr;
            r = run_one_arg(*e, exhaustive, threads, twin, &tr);
            if (twin) pending.emplace_back(twin, std::move(tr));
        } else {
            r = run_sampled(*e, exhaustive, threads);
        }
        const std::string rec = record_line(*e, r);
        table += markdown_row(rec);
        if (!out.empty()) {
            std::ofstream f(out + "/" + e->name + ".res");
            f << "# " << std::string(environment()).substr(0, environment().find('\n')) << "\n";
            f << "# " << r.seconds << " s, " << r.mpfr_calls << " reference evaluations\n" << rec << "\n";
            f.close();
            write_plot(*e, r, out);
        }
        if (check) {
            const Bound* b = bound_of(e->name);
            if (!b) {
                std::fprintf(stderr, "accuracy: %s has no documented bound\n", e->name);
                ++failures;
            } else if (r.dm.failures > b->failures) {
                std::fprintf(stderr, "accuracy: %s: %" PRIu64 " failures (first at %s), %" PRIu64 " documented (%s)\n",
                             e->name, r.dm.failures, show_args(*e, r.dm.failure_at).c_str(), b->failures,
                             b->failures ? b->failures_why : "none");
                ++failures;
            } else if (!(r.dm.max <= b->ulps)) {
                std::fprintf(stderr, "accuracy: %s: largest error %s at %s exceeds its bound %s (%s)\n", e->name,
                             show_err(r.dm.max).c_str(), show_args(*e, r.dm.at).c_str(), show_err(b->ulps).c_str(),
                             b->why);
                ++failures;
            }
        }
    }
    if (markdown) std::printf("%s\n%s", table.c_str(), environment().c_str());
    if (check) {
        std::fprintf(stderr, "accuracy: %zu functions, %d above their bound\n", todo.size(), failures);
        return failures ? 1 : 0;
    }
    return 0;
}
