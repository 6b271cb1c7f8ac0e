// SPDX-License-Identifier: MIT
// cr_check_ieee: whether the operations of detmath::cr whose correctly rounded result is
// IEEE's or exact give MPFR's results, rounded once to binary32 (nearest, ties to even;
// subnormal results at their own precision).
//
//   cr_check_ieee [--exhaustive] [--pairs N] [--threads T] [--array [TARGET]] [NAME...]
//
// --array: the results come from the array forms (detmath::batch::cr, both outputs of
// frexp, modf and remquo) in runs of the checker's chunks, on the Highway target named
// or on every one the processor has in turn (tools/cr_array_option.hpp).
//
// One argument with an int or a second float written (ilogb, frexp, modf): every 1021st
// bit pattern, all 2^32 with --exhaustive (the float-valued one-argument operations are
// cr_check's, but for nextup and nextdown, whose reference is nextafter's). Two and three
// arguments (fma, fmod, remainder, remquo, copysign, fmin, fmax, the eight maximum and
// minimum operations of C23, fdim, nextafter, ldexp, scalbn): N cases each (default 2^24) from a fixed
// generator, in three draws: bit patterns uniform over all floats (NaNs, infinities,
// zeros and subnormals included); exponents near each other, where the results are not
// trivial; and constructed hard cases:
//  - fma: x·y within 2^-46 relative of half a unit of z (so x·y + z is within far less
//    than a binary64 unit of a binary32 midpoint, where a binary64 sum rounds onto the
//    midpoint), exactly half a unit (a tie), with z at every exponent, subnormal and
//    overflowing results included; z = -RN(x·y) (cancellation to the product's error),
//    z = -x·y exactly (a zero and its sign), products near the overflow threshold;
//  - fmod, remainder, remquo: exponent gaps up to 253 (the largest x over the smallest
//    subnormal y), and x an odd multiple of y/2 (ties of remainder, to the even quotient);
//  - nextafter: the zeros, the subnormal seam, the largest float and the infinities;
//  - ldexp, scalbn: every n in [-330, 330] with x drawn over all exponents.
// remquo's quotient is compared as the low 31 bits of |n| with the sign of x/y, what
// MPFR's mpfr_remquo gives modulo 2^31. nextafter's reference is MPFR's nextabove or
// nextbelow at 24 bits, then rounded up or down onto the subnormal grid. Prints one line
// per function and the first failures; exit status 1 on any failure.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "cr_array_option.hpp"
#include "cr_pairs.hpp"
#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "sweep.hpp"

namespace {

using namespace detmath::crcheck;
namespace cr = detmath::cr;

// One case: up to three floats and an int.
struct Case {
    float x, y, z;
    int n;
};

// The binary32 context of MPFR, one per thread.
struct Ctx {
    mpfr_t a, b, c, r, s;
    Ctx() {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        mpfr_inits2(24, a, b, c, r, s, static_cast<mpfr_ptr>(nullptr));
    }
    ~Ctx() {
        mpfr_clears(a, b, c, r, s, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();
    }
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;
    float out(mpfr_t v, int t) {
        t = mpfr_subnormalize(v, t, MPFR_RNDN);
        return mpfr_get_flt(v, MPFR_RNDN);
    }
};

// The result of a check: a float and an int or second float, compared as bits (NaN as NaN).
struct Out {
    float v;
    int i = 0;
    float f = 0.0f;
};
bool same_out(const Out& a, const Out& b) { return same(a.v, b.v) && a.i == b.i && same(a.f, b.f); }

struct Function {
    const char* name;
    Out (*got)(const Case&);
    Out (*want)(Ctx&, const Case&);
    // The constructed cases and the draw near each other, from one 64-bit generator.
    Case (*near)(Gen&);
    Case (*hard)(Gen&);
    bool one_argument;  // the exhaustive or strided one-argument run instead of draws
    void (*array)(const std::vector<Case>&, std::vector<Out>&);  // the array form over the cases
};

float uniform_float(Gen& g) { return f32(static_cast<std::uint32_t>(g())); }

// A float with the exponent field e (1..254) and a random significand and sign.
float with_field(Gen& g, std::uint32_t e) {
    const auto r = static_cast<std::uint32_t>(g());
    return f32((r & 0x807fffffu) | (e << 23));
}
std::uint32_t field_near(Gen& g, std::uint32_t e, int spread) {
    const int f = static_cast<int>(e) + static_cast<int>(g() % static_cast<std::uint64_t>(2 * spread + 1)) - spread;
    return static_cast<std::uint32_t>(std::clamp(f, 1, 254));
}

// ---- fma ----
Out fma_got(const Case& c) { return {cr::fma(c.x, c.y, c.z)}; }
Out fma_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    mpfr_set_flt(m.c, c.z, MPFR_RNDN);
    return {m.out(m.r, mpfr_fma(m.r, m.a, m.b, m.c, MPFR_RNDN))};
}
Case fma_near(Gen& g) {
    const std::uint32_t e = 1 + static_cast<std::uint32_t>(g() % 254);
    const float x = with_field(g, e);
    const float y = with_field(g, field_near(g, 127, 40));
    const double p = static_cast<double>(x) * static_cast<double>(y);
    const int pe = std::ilogb(p);
    // z within 30 binades of the product (its field clamped into range).
    const int ze = std::clamp(pe + static_cast<int>(g() % 61) - 30 + 127, 1, 254);
    return {x, y, with_field(g, static_cast<std::uint32_t>(ze)), 0};
}
Case fma_hard(Gen& g) {
    const std::uint64_t kind = g() % 8;
    if (kind <= 3) {
        // z = ±m·2^q (any exponent, subnormal included); x·y = ±h·(1 - a²·2^-46) or ±h exactly
        // (a = 0), h half a unit of z: x = 2^kx·(1 + a·2^-23), y = 2^ky·(1 - a·2^-23).
        const auto r = static_cast<std::uint32_t>(g());
        std::uint32_t zb = r & 0x7fffffffu;
        if (zb >= 0x7f800000u) zb = 0x7f7fffffu;
        if (zb == 0) zb = 1;
        const float z = f32(zb | (r & 0x80000000u));
        const std::uint32_t field = zb >> 23;
        const int unit = field == 0 ? -149 : static_cast<int>(field) - 150;  // the exponent of z's last place
        const int h = unit - 1;
        const auto a = static_cast<std::uint32_t>(kind == 0 ? 0 : g() % 256);
        const int ky = -20 + static_cast<int>(g() % 41);
        const int kx = h - ky;
        if (kx < -126 || kx > 127) return fma_near(g);
        const float x = std::ldexp(f32(0x3f800000u + a), kx);
        const float y = std::ldexp(f32(0x3f800000u - 2 * a), ky) * ((g() & 1) ? -1.0f : 1.0f);  // 1 - a·2^-23
        return {x, y, z, 0};
    }
    const float x = with_field(g, 1 + static_cast<std::uint32_t>(g() % 254));
    const float y = with_field(g, field_near(g, 127, 60));
    if (kind == 4) return {x, y, -(x * y), 0};  // cancellation to the product's error
    if (kind == 5) {
        // Short significands, so that x·y is exact in binary32 and z = -x·y cancels it exactly.
        const float xs = f32(bits(x) & 0xfff80000u), ys = f32(bits(y) & 0xfff80000u);
        const float sum = std::fabs(xs * ys) < 3e38f ? xs * ys : 1.0f;
        return {xs, ys, -sum, 0};
    }
    if (kind == 6) {  // products near the overflow threshold, z pushing across it
        const float xo = with_field(g, 127 + 64 + static_cast<std::uint32_t>(g() % 2));
        const float yo = with_field(g, 127 + 63);
        return {xo, yo, with_field(g, 230 + static_cast<std::uint32_t>(g() % 25)), 0};
    }
    // Products in the subnormal range with a subnormal or tiny z.
    const float xs = with_field(g, 1 + static_cast<std::uint32_t>(g() % 60));
    const float ys = with_field(g, 100 + static_cast<std::uint32_t>(g() % 27));
    return {xs, ys, f32(static_cast<std::uint32_t>(g()) & 0x80ffffffu), 0};
}

// ---- remainders ----
Out fmod_got(const Case& c) { return {cr::fmod(c.x, c.y)}; }
Out fmod_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    return {m.out(m.r, mpfr_fmod(m.r, m.a, m.b, MPFR_RNDN))};
}
Out remainder_got(const Case& c) { return {cr::remainder(c.x, c.y)}; }
Out remainder_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    return {m.out(m.r, mpfr_remainder(m.r, m.a, m.b, MPFR_RNDN))};
}
Out remquo_got(const Case& c) {
    int q = 0;
    const float v = cr::remquo(c.x, c.y, &q);
    return {v, q};
}
Out remquo_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    long q = 0;
    const float v = m.out(m.r, mpfr_remquo(m.r, &q, m.a, m.b, MPFR_RNDN));
    if (v != v) q = 0;  // our documented quotient for the NaN results
    const long low = (q < 0 ? -q : q) & 0x7fffffffL;
    return {v, static_cast<int>(q < 0 ? -low : low)};
}
Case rem_near(Gen& g) {
    const std::uint32_t e = 1 + static_cast<std::uint32_t>(g() % 254);
    return {with_field(g, e), with_field(g, field_near(g, e, 30)), 0.0f, 0};
}
Case rem_hard(Gen& g) {
    const std::uint64_t kind = g() % 4;
    if (kind == 0) {  // the widest exponent gaps: x near the top, y subnormal or near the bottom
        const float x = with_field(g, 254 - static_cast<std::uint32_t>(g() % 8));
        const auto r = static_cast<std::uint32_t>(g());
        const float y = f32((g() & 1) ? (r & 0x807fffffu) | 1u : (r & 0x80ffffffu) | 0x00800000u);
        return {x, y, 0.0f, 0};
    }
    if (kind == 1) {  // any gap
        const float x = with_field(g, 1 + static_cast<std::uint32_t>(g() % 254));
        return {x, f32(static_cast<std::uint32_t>(g()) & 0x80ffffffu), 0.0f, 0};
    }
    // x = (2k + 1)·y/2 exactly: y with a short significand, k below 2^10.
    const std::uint32_t e = 2 + static_cast<std::uint32_t>(g() % 200);
    const float y = f32(bits(with_field(g, e)) & 0xffffe000u);
    const auto k = static_cast<float>(2 * (g() % 1024) + 1);
    const float x = k * (y * 0.5f);
    return {(g() & 1) ? -x : x, y, 0.0f, 0};
}

// ---- sign and order ----
Out copysign_got(const Case& c) { return {cr::copysign(c.x, c.y)}; }
Out copysign_want(Ctx& m, const Case& c) {
    if (c.x != c.x) return {c.x};  // a NaN with the sign of y: compared as NaN
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    if (c.y != c.y) mpfr_setsign(m.r, m.a, std::signbit(c.y), MPFR_RNDN);  // MPFR's NaNs have no sign to copy
    else mpfr_copysign(m.r, m.a, m.b, MPFR_RNDN);
    return {mpfr_get_flt(m.r, MPFR_RNDN)};
}
Out fmin_got(const Case& c) { return {cr::fmin(c.x, c.y)}; }
Out fmin_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    mpfr_min(m.r, m.a, m.b, MPFR_RNDN);  // mpfr_min(-0, +0) = -0
    return {mpfr_get_flt(m.r, MPFR_RNDN)};
}
Out fmax_got(const Case& c) { return {cr::fmax(c.x, c.y)}; }
Out fmax_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    mpfr_max(m.r, m.a, m.b, MPFR_RNDN);
    return {mpfr_get_flt(m.r, MPFR_RNDN)};
}
Out fdim_got(const Case& c) { return {cr::fdim(c.x, c.y)}; }
Out fdim_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    return {m.out(m.r, mpfr_dim(m.r, m.a, m.b, MPFR_RNDN))};
}
Case order_hard(Gen& g) {
    const std::uint32_t v[] = {0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x007fffff, 0x00800000,
                               0x3f800000, 0xbf800000, 0x7f7fffff, 0xff7fffff, 0x7f800000, 0xff800000,
                               0x7fc00000, 0xffc00000, 0x7fa00000};
    constexpr std::uint64_t n = sizeof v / sizeof v[0];
    const float x = f32(v[g() % n]);
    const float y = (g() & 1) ? f32(v[g() % n]) : uniform_float(g);
    return (g() & 1) ? Case{x, y, 0.0f, 0} : Case{y, x, 0.0f, 0};
}
Case order_near(Gen& g) {  // neighbours and near neighbours, of either sign
    const auto b = static_cast<std::uint32_t>(g());
    const std::uint32_t d = static_cast<std::uint32_t>(g() % 5) - 2u;
    const std::uint32_t c = (g() & 1) ? b + d : (b + d) ^ 0x80000000u;
    return {f32(b), f32(c), 0.0f, 0};
}

// ---- nextafter ----
Out nextafter_got(const Case& c) { return {cr::nextafter(c.x, c.y)}; }
Out nextafter_want(Ctx& m, const Case& c) {
    if (c.x != c.x || c.y != c.y) return {std::numeric_limits<float>::quiet_NaN()};
    if (c.x == c.y) return {c.y};
    mpfr_set_flt(m.r, c.x, MPFR_RNDN);
    const bool up = c.x < c.y;
    if (up) mpfr_nextabove(m.r);
    else mpfr_nextbelow(m.r);
    // MPFR's neighbour at 24 bits, then onto binary32's subnormal grid in the same direction.
    mpfr_subnormalize(m.r, 0, up ? MPFR_RNDU : MPFR_RNDD);
    return {mpfr_get_flt(m.r, MPFR_RNDN)};
}

// The next float above or below x, as nextafter's reference toward ±inf.
Out nextup_got(const Case& c) { return {cr::nextup(c.x)}; }
Out nextdown_got(const Case& c) { return {cr::nextdown(c.x)}; }
Out nextup_want(Ctx& m, const Case& c) {
    if (c.x == std::numeric_limits<float>::infinity()) return {c.x};
    return nextafter_want(m, {c.x, std::numeric_limits<float>::infinity(), 0.0f, 0});
}
Out nextdown_want(Ctx& m, const Case& c) {
    if (c.x == -std::numeric_limits<float>::infinity()) return {c.x};
    return nextafter_want(m, {c.x, -std::numeric_limits<float>::infinity(), 0.0f, 0});
}

// ---- fmaximum, fminimum and their _num and _mag forms ----
// By MPFR's comparisons: the values (or magnitudes, then the values); equal values are
// the two zeros or the same float, and there +0 is the larger. A NaN operand gives a NaN,
// or for the _num forms the other operand.
Out extremum(Ctx& m, const Case& c, bool max, bool mag, bool num) {
    const bool nx = c.x != c.x, ny = c.y != c.y;
    if (nx || ny) return {num && !(nx && ny) ? (nx ? c.y : c.x) : std::numeric_limits<float>::quiet_NaN()};
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_set_flt(m.b, c.y, MPFR_RNDN);
    int order = mag ? mpfr_cmpabs(m.a, m.b) : 0;
    if (order == 0) order = mpfr_cmp(m.a, m.b);
    if (order == 0) order = static_cast<int>(std::signbit(c.y)) - static_cast<int>(std::signbit(c.x));
    return {(order > 0) == max ? c.x : c.y};
}
#define DETMATH_EXTREMUM(NAME, MAX, MAG, NUM)                                   \
    Out NAME##_got(const Case& c) { return {cr::NAME(c.x, c.y)}; }              \
    Out NAME##_want(Ctx& m, const Case& c) { return extremum(m, c, MAX, MAG, NUM); }
DETMATH_EXTREMUM(fmaximum, true, false, false)
DETMATH_EXTREMUM(fminimum, false, false, false)
DETMATH_EXTREMUM(fmaximum_num, true, false, true)
DETMATH_EXTREMUM(fminimum_num, false, false, true)
DETMATH_EXTREMUM(fmaximum_mag, true, true, false)
DETMATH_EXTREMUM(fminimum_mag, false, true, false)
DETMATH_EXTREMUM(fmaximum_mag_num, true, true, true)
DETMATH_EXTREMUM(fminimum_mag_num, false, true, true)
#undef DETMATH_EXTREMUM

// ---- ldexp, scalbn ----
Out ldexp_got(const Case& c) { return {cr::ldexp(c.x, c.n)}; }
Out scalbn_got(const Case& c) { return {cr::scalbn(c.x, c.n)}; }
Out ldexp_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    return {m.out(m.r, mpfr_mul_2si(m.r, m.a, c.n, MPFR_RNDN))};
}
Case scale_near(Gen& g) {
    return {uniform_float(g), 0.0f, 0.0f, static_cast<int>(g() % 661) - 330};
}
Case scale_hard(Gen& g) {
    const int ends[] = {INT_MIN, INT_MIN + 1, -100000, -401, -400, -399, 399, 400, 401, 100000, INT_MAX - 1, INT_MAX};
    const int n = (g() & 1) ? ends[g() % 12] : static_cast<int>(g() % 601) - 300;
    // Significands whose low bits decide the rounding of subnormal results.
    const auto r = static_cast<std::uint32_t>(g());
    return {f32((r & 0x807fffffu) | (static_cast<std::uint32_t>(1 + g() % 254) << 23)), 0.0f, 0.0f, n};
}

// ---- one argument: ilogb, frexp, modf ----
Out ilogb_got(const Case& c) { return {0.0f, cr::ilogb(c.x)}; }
Out ilogb_want(Ctx&, const Case& c) {
    if (c.x != c.x) return {0.0f, cr::ilogb_nan};
    if (std::isinf(c.x)) return {0.0f, INT_MAX};
    if (c.x == 0.0f) return {0.0f, cr::ilogb_zero};
    // The exact exponent by integers: the position of the leading bit of |x|·2^149.
    const std::uint32_t a = bits(c.x) & 0x7fffffffu;
    const int e = (a >> 23) == 0 ? (31 - __builtin_clz(a)) - 149 : static_cast<int>(a >> 23) - 127;
    return {0.0f, e};
}
Out frexp_got(const Case& c) {
    int e = 0;
    const float v = cr::frexp(c.x, &e);
    return {v, e};
}
Out frexp_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    if (!mpfr_number_p(m.a) || mpfr_zero_p(m.a)) return {c.x, 0};  // ±0, ±inf and NaN as they are
    mpfr_exp_t e = 0;
    mpfr_frexp(&e, m.r, m.a, MPFR_RNDN);
    return {mpfr_get_flt(m.r, MPFR_RNDN), static_cast<int>(e)};
}
Out modf_got(const Case& c) {
    float ip = 0.0f;
    const float v = cr::modf(c.x, &ip);
    return {v, 0, ip};
}
Out modf_want(Ctx& m, const Case& c) {
    mpfr_set_flt(m.a, c.x, MPFR_RNDN);
    mpfr_modf(m.r, m.s, m.a, MPFR_RNDN);  // integral part to r, fraction to s
    return {mpfr_get_flt(m.s, MPFR_RNDN), 0, mpfr_get_flt(m.r, MPFR_RNDN)};
}

// ---- the array forms over a chunk of cases ----
namespace bcr = detmath::batch::cr;
struct Columns {
    std::vector<float> x, y, z, v, f;
    std::vector<int> n, i;
    explicit Columns(const std::vector<Case>& cs) : v(cs.size()), f(cs.size()), i(cs.size()) {
        for (const Case& c : cs) {
            x.push_back(c.x);
            y.push_back(c.y);
            z.push_back(c.z);
            n.push_back(c.n);
        }
    }
    void to(std::vector<Out>& out) const {
        out.resize(v.size());
        for (std::size_t k = 0; k < v.size(); ++k) out[k] = {v[k], i[k], f[k]};
    }
};
template <void (*F)(const float*, const float*, float*, std::size_t) noexcept>
void array_ff(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    F(c.x.data(), c.y.data(), c.v.data(), cs.size());
    c.to(out);
}
template <void (*F)(const float*, const int*, float*, std::size_t) noexcept>
void array_fi(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    F(c.x.data(), c.n.data(), c.v.data(), cs.size());
    c.to(out);
}
void array_fma(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    bcr::fma(c.x.data(), c.y.data(), c.z.data(), c.v.data(), cs.size());
    c.to(out);
}
void array_remquo(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    bcr::remquo(c.x.data(), c.y.data(), c.v.data(), c.i.data(), cs.size());
    c.to(out);
}
void array_ilogb(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    bcr::ilogb(c.x.data(), c.i.data(), cs.size());
    for (float& v : c.v) v = 0.0f;
    c.to(out);
}
void array_frexp(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    bcr::frexp(c.x.data(), c.v.data(), c.i.data(), cs.size());
    c.to(out);
}
template <void (*F)(const float*, float*, std::size_t) noexcept>
void array_f(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    F(c.x.data(), c.v.data(), cs.size());
    c.to(out);
}
void array_modf(const std::vector<Case>& cs, std::vector<Out>& out) {
    Columns c(cs);
    bcr::modf(c.x.data(), c.v.data(), c.f.data(), cs.size());
    c.to(out);
}

const Function functions[] = {
    {"fma", fma_got, fma_want, fma_near, fma_hard, false, array_fma},
    {"fmod", fmod_got, fmod_want, rem_near, rem_hard, false, array_ff<bcr::fmod>},
    {"remainder", remainder_got, remainder_want, rem_near, rem_hard, false, array_ff<bcr::remainder>},
    {"remquo", remquo_got, remquo_want, rem_near, rem_hard, false, array_remquo},
    {"copysign", copysign_got, copysign_want, order_near, order_hard, false, array_ff<bcr::copysign>},
    {"fmin", fmin_got, fmin_want, order_near, order_hard, false, array_ff<bcr::fmin>},
    {"fmax", fmax_got, fmax_want, order_near, order_hard, false, array_ff<bcr::fmax>},
    {"fmaximum", fmaximum_got, fmaximum_want, order_near, order_hard, false, array_ff<bcr::fmaximum>},
    {"fminimum", fminimum_got, fminimum_want, order_near, order_hard, false, array_ff<bcr::fminimum>},
    {"fmaximum_num", fmaximum_num_got, fmaximum_num_want, order_near, order_hard, false, array_ff<bcr::fmaximum_num>},
    {"fminimum_num", fminimum_num_got, fminimum_num_want, order_near, order_hard, false, array_ff<bcr::fminimum_num>},
    {"fmaximum_mag", fmaximum_mag_got, fmaximum_mag_want, order_near, order_hard, false, array_ff<bcr::fmaximum_mag>},
    {"fminimum_mag", fminimum_mag_got, fminimum_mag_want, order_near, order_hard, false, array_ff<bcr::fminimum_mag>},
    {"fmaximum_mag_num", fmaximum_mag_num_got, fmaximum_mag_num_want, order_near, order_hard, false, array_ff<bcr::fmaximum_mag_num>},
    {"fminimum_mag_num", fminimum_mag_num_got, fminimum_mag_num_want, order_near, order_hard, false, array_ff<bcr::fminimum_mag_num>},
    {"fdim", fdim_got, fdim_want, order_near, order_hard, false, array_ff<bcr::fdim>},
    {"nextafter", nextafter_got, nextafter_want, order_near, order_hard, false, array_ff<bcr::nextafter>},
    {"ldexp", ldexp_got, ldexp_want, scale_near, scale_hard, false, array_fi<bcr::ldexp>},
    {"scalbn", scalbn_got, ldexp_want, scale_near, scale_hard, false, array_fi<bcr::scalbn>},
    {"ilogb", ilogb_got, ilogb_want, nullptr, nullptr, true, array_ilogb},
    {"frexp", frexp_got, frexp_want, nullptr, nullptr, true, array_frexp},
    {"modf", modf_got, modf_want, nullptr, nullptr, true, array_modf},
    {"nextup", nextup_got, nextup_want, nullptr, nullptr, true, array_f<bcr::nextup>},
    {"nextdown", nextdown_got, nextdown_want, nullptr, nullptr, true, array_f<bcr::nextdown>},
};

// Case i of a draw: uniform patterns (for ldexp a uniform x and n), near, or hard.
Case draw(const Function& f, int which, std::uint64_t i) {
    Gen g{0x9e3779b97f4a7c15ull * (i + 1) + static_cast<std::uint64_t>(which) * 0x632be59bd9b4e019ull};
    if (which == 0) {
        if (f.near == scale_near) return {uniform_float(g), 0.0f, 0.0f, static_cast<int>(g())};
        return {uniform_float(g), uniform_float(g), uniform_float(g), 0};
    }
    return which == 1 ? f.near(g) : f.hard(g);
}

bool is_function(const char* name) {
    for (const Function& f : functions)
        if (std::strcmp(f.name, name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t pairs = std::uint64_t{1} << 24;
    unsigned threads = 6;
    bool exhaustive = false;
    bool array = false;  // the array forms, on every target or the one named
    std::string target;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {  // the functions this checker proves
            for (const Function& f : functions) std::printf("%s\n", f.name);
            return 0;
        } else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--exhaustive") exhaustive = true;
        else if (a == "--array") {
            array = true;
            if (i + 1 < argc && argv[i + 1][0] != '-' && !is_function(argv[i + 1])) target = argv[++i];
        }
        else if (!a.empty() && a[0] != '-') names.push_back(a);
        else {
            std::fprintf(stderr, "usage: cr_check_ieee [--exhaustive] [--pairs N] [--threads T] [--array [TARGET]] [NAME...]\n");
            return 2;
        }
    }
    bool ok = true;
    std::vector<detmath::batch::detail::Target> targets{{0, "scalar function"}};
    if (array && (targets = detmath::crcheck::array_targets(target)).empty()) return 2;
    for (const auto& tg : targets) {
    if (array) detmath::batch::detail::k_select(tg.id);
    for (const Function& f : functions) {
        if (!names.empty() && std::find(names.begin(), names.end(), f.name) == names.end()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        // One-argument: stride 1021 or every pattern; otherwise three draws of `pairs` each.
        const std::uint64_t stride = exhaustive ? 1 : 1021;
        const std::uint64_t total = f.one_argument ? ((std::uint64_t{1} << 32) + stride - 1) / stride : 3 * pairs;
        std::uint64_t count = 0, failures = 0;
        std::mutex mu;
        std::vector<std::string> first;
        struct Local {
            Ctx m;
            std::vector<Case> cases;
            std::vector<Out> outs;
            std::uint64_t count = 0, bad = 0;
        };
        detmath::sweep::run<Local>(
            {threads, f.name, 1 << 14}, total,
            [&](std::uint64_t begin, std::uint64_t end, Local& l) {
                l.cases.clear();
                for (std::uint64_t k = begin; k < end; ++k)
                    l.cases.push_back(f.one_argument ? Case{f32(static_cast<std::uint32_t>(k * stride)), 0.0f, 0.0f, 0}
                                                     : draw(f, static_cast<int>(k / pairs), k % pairs));
                if (array) f.array(l.cases, l.outs);
                for (std::uint64_t k = begin; k < end; ++k) {
                    const Case& c = l.cases[k - begin];
                    const Out got = array ? l.outs[k - begin] : f.got(c), want = f.want(l.m, c);
                    if (!same_out(got, want)) {
                        ++l.bad;
                        std::lock_guard<std::mutex> lock(mu);
                        if (first.size() < 10) {
                            char buf[256];
                            std::snprintf(buf, sizeof buf,
                                          "  FAIL %s(%08" PRIx32 ", %08" PRIx32 ", %08" PRIx32 ", n %d) = %08" PRIx32
                                          " int %d float %08" PRIx32 ", MPFR %08" PRIx32 " int %d float %08" PRIx32,
                                          f.name, bits(c.x), bits(c.y), bits(c.z), c.n, bits(got.v), got.i,
                                          bits(got.f), bits(want.v), want.i, bits(want.f));
                            first.push_back(buf);
                        }
                    }
                }
                l.count += end - begin;
            },
            [&](Local& l) {
                count += l.count;
                failures += l.bad;
            });
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (array) std::printf("[%s] ", tg.name);
        std::printf("%-9s %12" PRIu64 " cases  %" PRIu64 " failures  (%.0f s)\n", f.name, count, failures, secs);
        for (const std::string& s : first) std::printf("%s\n", s.c_str());
        std::fflush(stdout);
        ok &= failures == 0;
    }
    }
    return ok ? 0 : 1;
}
