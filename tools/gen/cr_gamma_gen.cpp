// SPDX-License-Identifier: MIT
// Prints src/cr/gamma_tables.hpp, the approximations of the correctly rounded tgamma and
// lgamma. Sollya has no Γ, so the polynomials are fitted here with MPFR at 320 bits:
// interpolation at the Chebyshev nodes of each interval (within a small factor of the
// minimax error), the coefficients rounded to binary64 once, and the relative error of
// the rounded polynomial measured against MPFR on 1025 points of its interval (the
// largest is printed in each comment). The degree is the lowest that keeps the error
// below 2^-52.4 (the rounding of the leading coefficient alone may cost 2^-53).
//
//   gamma_G[i]        Γ(1 + t) for t in [-1/2 + i/8, -3/8 + i/8], i = 0 ... 7, as a
//                     polynomial in u = t - c_i, c_i the centre.
//   the zero segments ln|Γ(x)| = d·P(d - c) with d = x - z, z the nearest zero of ln|Γ|
//                     (binary64 head and tail), on the x intervals where |ln Γ(x)| < 1/8
//                     (the neighbourhoods of 1 and 2, and of the two zeros in (-n-1, -n)
//                     for n = 2 ... 9), cut into pieces of a lower degree.
//   the Stirling terms B_2k/(2k(2k-1)), k = 1 ... 7.
//
// Build and run:  cmake --build build --target cr_gamma_gen &&
//                 ./build/cr_gamma_gen > src/cr/gamma_tables.hpp
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kPrec = 320;
// The largest relative error accepted, 2^-52.4: the rounding of the leading coefficient
// alone may cost up to 2^-53.
constexpr double kTarget = 0x1.8p-53;

struct R {
    mpfr_t v;
    R() { mpfr_init2(v, kPrec); mpfr_set_zero(v, 1); }
    R(double d) { mpfr_init2(v, kPrec); mpfr_set_d(v, d, MPFR_RNDN); }
    R(const R& o) { mpfr_init2(v, kPrec); mpfr_set(v, o.v, MPFR_RNDN); }
    R& operator=(const R& o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
    ~R() { mpfr_clear(v); }
    double d() const { return mpfr_get_d(v, MPFR_RNDN); }
};
R operator+(const R& a, const R& b) { R r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
R operator-(const R& a, const R& b) { R r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
R operator*(const R& a, const R& b) { R r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
R operator/(const R& a, const R& b) { R r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
R gamma(const R& a) { R r; mpfr_gamma(r.v, a.v, MPFR_RNDN); return r; }
R lgam(const R& a) { R r; int s; mpfr_lgamma(r.v, &s, a.v, MPFR_RNDN); return r; }
R digamma(const R& a) { R r; mpfr_digamma(r.v, a.v, MPFR_RNDN); return r; }
R absr(const R& a) { R r; mpfr_abs(r.v, a.v, MPFR_RNDN); return r; }
R cosr(const R& a) { R r; mpfr_cos(r.v, a.v, MPFR_RNDN); return r; }
R pi() { R r; mpfr_const_pi(r.v, MPFR_RNDN); return r; }
bool less(const R& a, const R& b) { return mpfr_less_p(a.v, b.v); }

std::uint64_t dbits(double d) { return std::bit_cast<std::uint64_t>(d); }

using Fn = std::function<R(const R&)>;

// The polynomial of degree n in u on [a, b] (u = 0 at m) interpolating f at the
// Chebyshev nodes, coefficients rounded to binary64; err the largest relative error
// over 1025 points.
struct Fit {
    std::vector<double> c;
    double err;
};
Fit fit(const Fn& f, double a, double b, double m, int n) {
    const int N = n + 1;
    const R h = (R(b) - R(a)) / R(2.0), mid = (R(a) + R(b)) / R(2.0);
    std::vector<R> fv(N), ch(N);
    for (int j = 0; j < N; ++j) {
        const R th = pi() * (R(j) + R(0.5)) / R(N);
        fv[j] = f(mid + h * cosr(th));
    }
    for (int k = 0; k < N; ++k) {
        R s;
        for (int j = 0; j < N; ++j) s = s + fv[j] * cosr(pi() * R(k) * (R(j) + R(0.5)) / R(N));
        ch[k] = s * R(2.0) / R(N);
    }
    ch[0] = ch[0] / R(2.0);
    // Σ ch_k T_k(s), s = (u' - mid)/h, to monomials in s.
    std::vector<R> mono(N), t0(N), t1(N), t2(N);
    t0[0] = R(1.0);
    t1[1] = R(1.0);
    for (int i = 0; i < N; ++i) mono[i] = mono[i] + ch[0] * t0[i];
    if (N > 1)
        for (int i = 0; i < N; ++i) mono[i] = mono[i] + ch[1] * t1[i];
    for (int k = 2; k < N; ++k) {
        for (int i = 0; i < N; ++i) t2[i] = R(0.0) - t0[i];
        for (int i = 0; i + 1 < N; ++i) t2[i + 1] = t2[i + 1] + R(2.0) * t1[i];
        for (int i = 0; i < N; ++i) mono[i] = mono[i] + ch[k] * t2[i];
        t0 = t1;
        t1 = t2;
    }
    // In v = u' - mid: coefficient i divided by h^i; then re-centred at m (u = u' - m).
    std::vector<R> pv(N);
    R hp(1.0);
    for (int i = 0; i < N; ++i) {
        pv[i] = mono[i] / hp;
        hp = hp * h;
    }
    // p(v) with v = u + (m - mid): Taylor shift.
    const R sh = R(m) - mid;
    for (int k = 0; k < N; ++k)
        for (int i = N - 2; i >= k; --i) pv[i] = pv[i] + sh * pv[i + 1];
    Fit out;
    for (int i = 0; i < N; ++i) out.c.push_back(pv[i].d());
    double worst = 0;
    for (int j = 0; j <= 1024; ++j) {
        const R x = R(a) + (R(b) - R(a)) * R(j) / R(1024.0);
        const R u = x - R(m);
        R p;
        for (int i = N - 1; i >= 0; --i) p = p * u + R(out.c[i]);
        const R fx = f(x);
        const double e = absr((p - fx) / fx).d();
        if (e > worst) worst = e;
    }
    out.err = worst;
    return out;
}

Fit fit_best(const Fn& f, double a, double b, double m, int max_deg = 18) {
    for (int n = 2;; ++n) {
        Fit r = fit(f, a, b, m, n);
        if (r.err < kTarget || n == max_deg) return r;
    }
}

void print_coeffs(const std::vector<double>& c, int width) {
    std::printf("{");
    for (int i = 0; i < width; ++i) {
        const double v = i < static_cast<int>(c.size()) ? c[i] : 0.0;
        std::printf("%sdetail::f64(0x%016llx)", i ? ", " : "", static_cast<unsigned long long>(dbits(v)));
        if (i % 3 == 2 && i + 1 < width) std::printf("\n     ");
    }
    std::printf("}");
}

// A zero of ln|Γ| in (lo, hi) where it changes sign, by bisection.
R zero_in(R lo, R hi) {
    const bool lo_pos = mpfr_sgn(lgam(lo).v) > 0;
    for (int i = 0; i < kPrec + 10; ++i) {
        const R m = (lo + hi) / R(2.0);
        if ((mpfr_sgn(lgam(m).v) > 0) == lo_pos) lo = m;
        else hi = m;
    }
    return (lo + hi) / R(2.0);
}

// The point in (lo, hi) where ln|Γ| crosses ±1/8 going from the zero at one end.
R crossing(R lo, R hi, double level) {
    // |lgamma| - level changes sign in (lo, hi).
    auto g = [&](const R& x) { return absr(lgam(x)) - R(level); };
    const bool lo_pos = mpfr_sgn(g(lo).v) > 0;
    for (int i = 0; i < 200; ++i) {
        const R m = (lo + hi) / R(2.0);
        if ((mpfr_sgn(g(m).v) > 0) == lo_pos) lo = m;
        else hi = m;
    }
    return (lo + hi) / R(2.0);
}

struct Segment {
    double lo, hi, zh, zl, c;
    Fit p;
};

}  // namespace

int main() {
    std::printf(
        "// SPDX-License-Identifier: MIT\n"
        "// Generated by tools/gen/cr_gamma_gen.cpp (./build/cr_gamma_gen > src/cr/gamma_tables.hpp): the\n"
        "// polynomials of the correctly rounded tgamma and lgamma, each one's relative error\n"
        "// against MPFR in its comment.\n"
        "#pragma once\n\n#include \"cr/kernels.hpp\"\n\nnamespace detmath::cr_detail {\n\n");

    // Γ(1 + t) on the eight pieces of [-1/2, 1/2].
    std::vector<Fit> gs;
    int gdeg = 0;
    for (int i = 0; i < 8; ++i) {
        const double a = -0.5 + i / 8.0, b = a + 0.125, c = a + 0.0625;
        gs.push_back(fit_best([](const R& t) { return gamma(R(1.0) + t); }, a, b, c));
        if (static_cast<int>(gs.back().c.size()) > gdeg) gdeg = static_cast<int>(gs.back().c.size());
    }
    std::printf("// Γ(1 + t) = Σ gamma_G[i][k]·u^k, u = t - (-7/16 + i/8), for t in [-1/2 + i/8, -3/8 + i/8].\n");
    std::printf("inline constexpr int gamma_G_terms = %d;\n", gdeg);
    std::printf("inline constexpr double gamma_G[8][%d] = {\n", gdeg);
    for (int i = 0; i < 8; ++i) {
        std::printf("    // [%g, %g], degree %zu, relative error 2^%.1f\n    ", -0.5 + i / 8.0, -0.375 + i / 8.0,
                    gs[i].c.size() - 1, std::log2(gs[i].err));
        print_coeffs(gs[i].c, gdeg);
        std::printf(",\n");
    }
    std::printf("};\n\n");

    // The zero segments.
    std::vector<Segment> segs;
    std::vector<int> first(12, -1), count(12, 0);
    auto add_zone = [&](double lo, double hi, const std::vector<R>& zeros, int bucket) {
        for (int pieces = 1; pieces <= 64; pieces *= 2) {
            std::vector<Segment> out;
            bool ok = true;
            for (int k = 0; k < pieces && ok; ++k) {
                const double a = lo + (hi - lo) * k / pieces, b = lo + (hi - lo) * (k + 1) / pieces;
                // The nearest zero to the piece's middle.
                const R mid = (R(a) + R(b)) / R(2.0);
                const R* z = &zeros[0];
                for (const R& zz : zeros)
                    if (less(absr(zz - mid), absr(*z - mid))) z = &zz;
                const R Z = *z;
                const double zh = Z.d(), zl = (Z - R(zh)).d();
                Fn f = [Z](const R& d) {
                    if (mpfr_cmpabs(d.v, R(0x1p-200).v) < 0) return digamma(Z);
                    return lgam(Z + d) / d;
                };
                // Fitted in d = x - z over [a - z, b - z], centred at the piece's middle.
                const double c = ((R(a) + R(b)) / R(2.0) - Z).d();
                Fit p = fit_best(f, (R(a) - Z).d(), (R(b) - Z).d(), c, 15);
                if (p.err >= kTarget) ok = false;
                out.push_back({a, b, zh, zl, c, p});
            }
            if (!ok) continue;
            if (first[bucket] < 0) first[bucket] = static_cast<int>(segs.size());
            count[bucket] += pieces;
            segs.insert(segs.end(), out.begin(), out.end());
            return;
        }
        std::fprintf(stderr, "no fit on [%g, %g]\n", lo, hi);
        std::exit(1);
    };
    // Around 1 and 2: [0.75, 2.375), ln Γ below 1/8 in magnitude from 0.83 to 2.25.
    add_zone(0.75, 1.5, {R(1.0)}, 0);
    add_zone(1.5, 2.375, {R(2.0)}, 0);
    for (int n = 2; n <= 9; ++n) {
        // In (-n-1, -n): the minimum of |Γ| where ψ = 0, the zeros on either side, and
        // the points where |ln Γ| = 1/8, outwards and inwards.
        R lo(-n - 1.0), hi(-static_cast<double>(n));
        R a = lo + R(0x1p-40), b = hi - R(0x1p-40);
        for (int i = 0; i < 200; ++i) {  // ψ rises from -inf to +inf
            const R m = (a + b) / R(2.0);
            if (mpfr_sgn(digamma(m).v) < 0) a = m;
            else b = m;
        }
        const R xm = a;
        const R zl = zero_in(lo + R(0x1p-60), xm), zr = zero_in(xm, hi - R(0x1p-60));
        const R outl = crossing(lo + R(0x1p-60), zl, 0.125), outr = crossing(zr, hi - R(0x1p-60), 0.125);
        // Rounded outwards to multiples of 2^-24 (below 2^23 every binary32 in a zone is a
        // multiple of 2^-21 at least; the bounds only need to be binary64).
        const double L = std::floor(outl.d() * 0x1p24) * 0x1p-24, H = std::ceil(outr.d() * 0x1p24) * 0x1p-24;
        if (mpfr_cmp_d(lgam(xm).v, -0.125) > 0) {
            add_zone(L, H, {zl, zr}, n);  // one zone: |ln Γ| < 1/8 between the zeros too
        } else {
            const R inl = crossing(zl, xm, 0.125), inr = crossing(xm, zr, 0.125);
            add_zone(L, std::ceil(inl.d() * 0x1p24) * 0x1p-24, {zl}, n);
            add_zone(std::floor(inr.d() * 0x1p24) * 0x1p-24, H, {zr}, n);
        }
        std::fprintf(stderr, "n=%d zeros %.17g %.17g zone [%.10g, %.10g]\n", n, zl.d(), zr.d(), L, H);
    }
    int sdeg = 0;
    for (const Segment& s : segs) sdeg = std::max(sdeg, static_cast<int>(s.p.c.size()));
    std::printf(
        "// ln|Γ(x)| = d·Σ p[k]·(d - c)^k for x in [lo, hi), d = (x - z_hi) - z_lo, z the zero of\n"
        "// ln|Γ| nearest the segment. Bucket 0 is [0.75, 2.375) (the zeros 1 and 2), bucket n\n"
        "// the neighbourhoods of the zeros in (-n-1, -n), n = 2 ... 9, where |ln Γ| < 1/8.\n");
    std::printf("struct GammaSegment {\n    double lo, hi, z_hi, z_lo, c;\n    int terms;\n    double p[%d];\n};\n", sdeg);
    std::printf("inline constexpr GammaSegment lgamma_segments[%zu] = {\n", segs.size());
    for (const Segment& s : segs) {
        std::printf("    // [%.10g, %.10g), zero %.17g, degree %zu, relative error 2^%.1f\n", s.lo, s.hi, s.zh,
                    s.p.c.size() - 1, std::log2(s.p.err));
        std::printf("    {detail::f64(0x%016llx), detail::f64(0x%016llx), detail::f64(0x%016llx), detail::f64(0x%016llx),\n"
                    "     detail::f64(0x%016llx), %zu,\n     ",
                    static_cast<unsigned long long>(dbits(s.lo)), static_cast<unsigned long long>(dbits(s.hi)),
                    static_cast<unsigned long long>(dbits(s.zh)), static_cast<unsigned long long>(dbits(s.zl)),
                    static_cast<unsigned long long>(dbits(s.c)), s.p.c.size());
        print_coeffs(s.p.c, sdeg);
        std::printf("},\n");
    }
    std::printf("};\n");
    std::printf("// The segments of bucket n: lgamma_bucket[n] = {first, count}; the zone bounds.\n");
    std::printf("struct GammaBucket {\n    int first, count;\n    double lo, hi;\n};\n");
    std::printf("inline constexpr GammaBucket lgamma_bucket[10] = {\n");
    for (int n = 0; n < 10; ++n) {
        if (count[n] == 0) {
            std::printf("    {0, 0, 0.0, 0.0},\n");
            continue;
        }
        const double lo = segs[first[n]].lo, hi = segs[first[n] + count[n] - 1].hi;
        std::printf("    {%d, %d, detail::f64(0x%016llx), detail::f64(0x%016llx)},  // [%.10g, %.10g)\n", first[n],
                    count[n], static_cast<unsigned long long>(dbits(lo)), static_cast<unsigned long long>(dbits(hi)),
                    lo, hi);
    }
    std::printf("};\n\n");

    // Stirling: B_2k/(2k(2k-1)).
    const double B[7][2] = {{1, 6}, {-1, 30}, {1, 42}, {-1, 30}, {5, 66}, {-691, 2730}, {7, 6}};
    std::printf("// ln Γ(a) = (a - 1/2)·ln a - a + ln(2π)/2 + Σ s_k·a^(1-2k), s_k = B_2k/(2k(2k-1)), k = 1 ... 7.\n");
    std::printf("inline constexpr double stirling[7] = {\n");
    for (int k = 1; k <= 7; ++k) {
        const R v = R(B[k - 1][0]) / R(B[k - 1][1]) / R(2.0 * k * (2 * k - 1));
        std::printf("    detail::f64(0x%016llx),  // %.17g\n", static_cast<unsigned long long>(dbits(v.d())), v.d());
    }
    std::printf("};\n");
    {
        R t;
        mpfr_const_pi(t.v, MPFR_RNDN);
        const R l2pi = [&] { R r; mpfr_log(r.v, (R(2.0) * t).v, MPFR_RNDN); return r; }() / R(2.0);
        const R lpi = [&] { R r; mpfr_log(r.v, t.v, MPFR_RNDN); return r; }();
        std::printf("inline constexpr double half_ln_2pi = detail::f64(0x%016llx);  // %.17g\n",
                    static_cast<unsigned long long>(dbits(l2pi.d())), l2pi.d());
        std::printf("inline constexpr double ln_pi = detail::f64(0x%016llx);  // %.17g\n",
                    static_cast<unsigned long long>(dbits(lpi.d())), lpi.d());
    }
    std::printf("\n}  // namespace detmath::cr_detail\n");
    mpfr_free_cache();
    return 0;
}
