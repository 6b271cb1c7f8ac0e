// SPDX-License-Identifier: MIT
// The exact values: MPFR's function for each detmath function, the proved series that
// stand in for MPFR where it is slowest, and what else the tool knows of a function
// (its parity, its sampler, the range of its plot).
//
// The exact value comes from MPFR, correctly rounded to 64 bits (kRefBits). Rounded on
// to binary64 it still gives the error to about 2^-29 units, and whether a result is
// the correctly rounded one is decided exactly (scoring.cpp).
#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string_view>

#include "accuracy.hpp"

namespace detmath::accuracy {

namespace {

#define REF1(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args&) { return expr; }
#define REF2(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, const Args&) { return expr; }
#define REFN(expr) [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { const long n = a.n; return expr; }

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

// The sign of Γ(x) where it is defined (Γ finite and non-zero), else 0.
int ref_sign_gamma(float x) {
    if (!(std::fabs(x) < INFINITY) || (x <= 0 && x == std::floor(x))) return 0;
    if (x > 0) return 1;
    return static_cast<std::int64_t>(std::floor(x)) % 2 == 0 ? 1 : -1;
}
// v unchanged when the sign s is that of Γ(x), else NaN, so that it counts as a failure.
float checked_sign(float v, int s, float x) {
    const int want = ref_sign_gamma(x);
    return (want != 0 && s != want) ? NAN : v;
}

constexpr const char* kAsHypot = "as hypot";
constexpr const char* kRemainder = "x, y any finite; half with x at most 40 binades above y";
constexpr const char* kScale = "x any finite, n in [-300, 300] and ±2^31";

// The functions in the order of the report. Odd and even functions are referred to
// MPFR for one sign only wherever both results at -x mirror those at x bit for bit.
constexpr Reference kReferences[] = {
    // support primitives
    {"fabs", REF1(mpfr_abs(r, x, MPFR_RNDN)), Parity::even},
    {"copysign", [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return mpfr_setsign(r, x, std::signbit(a.y), MPFR_RNDN); }, Parity::none, pair_sign, "x, y any patterns (NaN x excluded)"},
    {"scalb", REFN(mpfr_mul_2si(r, x, n, MPFR_RNDN)), Parity::none, pair_scale, kScale},
    {"ldexp", REFN(mpfr_mul_2si(r, x, n, MPFR_RNDN)), Parity::none, pair_scale, kScale},
    {"drem", REF2(mpfr_remainder(r, x, y, MPFR_RNDN)), Parity::none, pair_rem, kRemainder},
    // roots, rounding, remainder, norm
    {"my_sqrt", REF1(mpfr_sqrt(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"floor", REF1(mpfr_floor(r, x))},
    {"ceil", REF1(mpfr_ceil(r, x))},
    {"rint", REF1(mpfr_roundeven(r, x))},
    {"fmod", REF2(mpfr_fmod(r, x, y, MPFR_RNDN)), Parity::none, pair_rem, kRemainder},
    {"cbrt", REF1(mpfr_cbrt(r, x, MPFR_RNDN)), Parity::odd},
    {"hypot", REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Parity::none, pair_any, "x, y any finite; half with binades at most 12 apart"},
    {"cabs", REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Parity::none, pair_any, kAsHypot},
    {"z_abs", REF2(mpfr_hypot(r, x, y, MPFR_RNDN)), Parity::none, pair_any, kAsHypot},
    // exponentials and logarithms
    {"my_exp", REF1(mpfr_exp(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -110, 95},
    {"my_log", REF1(mpfr_log(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"expm1", REF1(mpfr_expm1(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -110, 95},
    {"log1p", REF1(mpfr_log1p(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -1, 3.5e38},
    {"log10", REF1(mpfr_log10(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"pow", REF2(mpfr_pow(r, x, y, MPFR_RNDN)), Parity::none, pair_pow, "x > 0 any binade with y aimed at |log2 result| <= 160; x in [0.5, 2] with |y| in 2^-2..2^22; x in ±[1/16, 16] with integral y in [-40, 40]"},
    // circular functions
    {"my_sin", REF1(mpfr_sin(r, x, MPFR_RNDN)), Parity::odd},
    {"cos", REF1(mpfr_cos(r, x, MPFR_RNDN)), Parity::even},
    {"tan", REF1(mpfr_tan(r, x, MPFR_RNDN)), Parity::odd},
    {"my_atan2", REF2(mpfr_atan2(r, x, y, MPFR_RNDN)), Parity::none, pair_any, "y, x any finite; half with binades at most 12 apart"},
    {"atan", REF1(mpfr_atan(r, x, MPFR_RNDN)), Parity::odd},
    {"asin", REF1(mpfr_asin(r, x, MPFR_RNDN)), Parity::odd, nullptr, "", -1.5, 1.5},
    {"acos", REF1(mpfr_acos(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -1.5, 1.5},
    {"sinh", REF1(mpfr_sinh(r, x, MPFR_RNDN)), Parity::odd, nullptr, "", -100, 100},
    {"cosh", REF1(mpfr_cosh(r, x, MPFR_RNDN)), Parity::even, nullptr, "", -100, 100},
    {"tanh", REF1(mpfr_tanh(r, x, MPFR_RNDN)), Parity::odd, nullptr, "", -30, 30},
    {"asinh", REF1(mpfr_asinh(r, x, MPFR_RNDN)), Parity::odd},
    {"acosh", REF1(mpfr_acosh(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0.5, 3.5e38},
    {"atanh", REF1(mpfr_atanh(r, x, MPFR_RNDN)), Parity::odd, nullptr, "", -1.5, 1.5},
    {"erf", REF1(mpfr_erf(r, x, MPFR_RNDN)), Parity::odd, nullptr, "", -10, 10},
    {"erfc", REF1(mpfr_erfc(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -10, 100},
    {"gamma", REF1(mpfr_gamma(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -60, 40, fast_gamma, true},
    {"lgamma", ref_lgamma, Parity::none, nullptr, "", -3.5e38, 3.5e38, fast_lgamma},
    {"lgamma_r", ref_lgamma, Parity::none, nullptr, "", -3.5e38, 3.5e38, fast_lgamma, false, true},
    {"j0", REF1(mpfr_j0(r, x, MPFR_RNDN)), Parity::even},
    {"y0", REF1(mpfr_y0(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"j1", REF1(mpfr_j1(r, x, MPFR_RNDN)), Parity::odd},
    {"y1", REF1(mpfr_y1(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"jn", [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return bessel_ref(mpfr_jn, r, a.n, x); }, Parity::none, sample_jn, "n in [-8, 40]; x in ±(0, 100] (60 %), ±2^-30..2^30 (20 %), ±2^0..2^40 (20 %)"},
    {"yn", [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr, const Args& a) { return bessel_ref(mpfr_yn, r, a.n, x); }, Parity::none, sample_yn, "n in [-8, 40]; x in (0, 100] (60 %), 2^-30..2^30 (20 %), 2^0..2^40 (20 %)"},
};

// The correctly rounded family (the command's cr.NAME) is scored against the reference
// of the historical function of the same name, or against one of its own here; a cr
// function with neither is left out of the report.
constexpr Reference kCrReferences[] = {
    {"cr.exp2", REF1(mpfr_exp2(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -160, 130},
    {"cr.exp10", REF1(mpfr_exp10(r, x, MPFR_RNDN)), Parity::none, nullptr, "", -50, 40},
    {"cr.log2", REF1(mpfr_log2(r, x, MPFR_RNDN)), Parity::none, nullptr, "", 0, 3.5e38},
    {"cr.sinpi", REF1(mpfr_sinpi(r, x, MPFR_RNDN)), Parity::odd},
    {"cr.cospi", REF1(mpfr_cospi(r, x, MPFR_RNDN)), Parity::even},
};

const Reference* cr_reference(const Function& f) {
    for (const Reference& r : kCrReferences)
        if (std::string_view(f.name) == r.name) return &r;
    const Function* classic = cli::find_function(std::string_view(f.name).substr(3));  // "cr.exp" -> exp
    if (!classic) return nullptr;
    for (const Reference& r : kReferences)
        if (std::string_view(classic->cxx_name) == r.name) return &r;
    return nullptr;
}

// Every registry function with a bound has a reference here, and every reference names
// a registry function: a function added to the registry fails to compile until it has.
constexpr bool has_reference(std::string_view name) {
    for (const Reference& r : kReferences)
        if (name == r.name) return true;
    return false;
}
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, ...) \
    static_assert((ULPS) < 0 || has_reference(#CXX), "accuracy: " #CXX " has a bound but no MPFR reference");
#include "core/registry.def"
constexpr bool in_registry(std::string_view name) {
    constexpr const char* scored[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, ...) ((ULPS) < 0 ? "" : #CXX),
#include "core/registry.def"
    };
    for (const char* s : scored)
        if (name == s) return true;
    return false;
}
constexpr bool all_in_registry() {
    for (const Reference& r : kReferences)
        if (!in_registry(r.name)) return false;
    return true;
}
static_assert(all_in_registry(), "accuracy: a reference names no scored function of the registry");

Arity arity_of(cli::Kind k) {
    switch (k) {
        case cli::Kind::f_ff:
        case cli::Kind::f_c:
        case cli::Kind::f_cp: return Arity::two;
        case cli::Kind::f_fi: return Arity::scale;
        case cli::Kind::f_if: return Arity::order;
        default: return Arity::one;
    }
}

std::mutex g_serial;

}  // namespace

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> v;
        for (const Reference& r : kReferences) {
            const Function* f = cli::find_function(r.name);
            v.push_back(Entry{r.name, f, &r, arity_of(f->kind), f->kind == cli::Kind::f_fs,
                            f->host ? f->host_name : "-"});
        }
        for (const Function& f : cli::functions()) {
            if (std::string_view(f.name).substr(0, 3) != "cr.") continue;
            if (const Reference* r = cr_reference(f))
                v.push_back(Entry{f.name, &f, r, arity_of(f.kind), false, f.host_name});
        }
        return v;
    }();
    return all;
}

const Entry* find_entry(const std::string& name) {
    for (const Entry& e : entries())
        if (name == e.name) return &e;
    return nullptr;
}

float call_detmath(const Entry& e, const Args& a) {
    cli::Result r;
    if (e.serial) {
        std::lock_guard<std::mutex> lock(g_serial);
        r = e.function->call(a);
    } else {
        r = e.function->call(a);
    }
    return e.reference->gamma_sign ? checked_sign(r.value, r.integer, a.x) : r.value;
}

// Without the host's function (a C library that lacks it) its column holds NaN results,
// named "-" in the report.
float call_host(const Entry& e, const Args& a) {
    if (!e.function->host) return std::numeric_limits<float>::quiet_NaN();
    const cli::Result r = e.function->host(a);
    return e.reference->gamma_sign ? checked_sign(r.value, r.integer, a.x) : r.value;
}

// --verify-fast: the cheaper references against MPFR's own on every 65537th pattern of
// their range; prints the largest relative deviation, which must stay below 2^-56.
int verify_fast() {
    struct Check {
        const char* name;
        FastFn fast;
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

}  // namespace detmath::accuracy
