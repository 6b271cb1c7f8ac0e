// SPDX-License-Identifier: MIT
// Prints src/cr/bessel_tables.hpp, the approximations of the correctly rounded j0, j1,
// y0 and y1. Sollya has no Bessel functions, so the polynomials are fitted here with
// MPFR at 192 bits: interpolation at the Chebyshev nodes of each interval, coefficients
// rounded to binary64 once, and the relative error of the rounded polynomial measured
// against MPFR on 257 points of its interval. For each function f (J0, J1, Y0, Y1):
//
//   small x, 0 < x < 1/2, in s = x^2:  J0 = P(s), J1 = x·P(s),
//                     Y0 = (2/π)·ln x·J0 + R(s), Y1 = (2/π)·ln x·J1 - 2/(πx) + x·R(s)
//                     (the fit of R would fail if these forms were wrong: R is entire).
//   moderate x, [1/2, 32): 96 pieces, the binary32 patterns of each binade cut into 16
//                     equal parts. A piece with a zero z of f inside it or within half its
//                     width of it: f = d·Q(d), d = x - z (z as binary64 head and tail),
//                     Q of degree 12 (stored as c0 = 0, c1 ... c13); any other piece:
//                     f = P(u), u = x - its centre, degree 13. Each comment gives the
//                     relative error of the fit and the bound of the evaluation.
//   large x, from 32: f = sqrt(2/(πx))·M(s)·cos θ (J) or ·sin θ (Y), s = 1/x^2, with
//                     θ = x - (2ν + 1)π/4 + α, α = q0/x + x^-3·A(s); M and A fitted on
//                     s in [0, 1/1024] from MPFR's J and Y (M = sqrt(J^2 + Y^2)·sqrt(πx/2),
//                     θ = atan2(Y, J)).
//
// The bound printed for a piece is err + (10·κ + 2)·2^-53, κ the largest ratio of
// Σ|c_k·u^k| to the value over the sample (the Estrin evaluation rounds each term's path
// at most ten times, the argument d once); the program fails if any bound reaches 2^-46.
//
// Build and run:  cmake --build build --target cr_bessel_gen &&
//                 ./build/cr_bessel_gen > src/cr/bessel_tables.hpp
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mp_fit.hpp"

namespace {

constexpr int kPrec = 192;

using R = detmath::gen::Real<kPrec>;
using Fn = detmath::gen::RealFn<kPrec>;
using detmath::gen::absr;
using detmath::gen::dbits;

R sqrtr(const R& a) { R r; mpfr_sqrt(r.v, a.v, MPFR_RNDN); return r; }
R logr(const R& a) { R r; mpfr_log(r.v, a.v, MPFR_RNDN); return r; }
R atan2r(const R& y, const R& x) { R r; mpfr_atan2(r.v, y.v, x.v, MPFR_RNDN); return r; }
R pi() { return R::pi(); }

// The four functions: J0, J1, Y0, Y1 as k = 0 ... 3.
R bessel(int k, const R& x) {
    R r;
    switch (k) {
        case 0: mpfr_j0(r.v, x.v, MPFR_RNDN); break;
        case 1: mpfr_j1(r.v, x.v, MPFR_RNDN); break;
        case 2: mpfr_y0(r.v, x.v, MPFR_RNDN); break;
        default: mpfr_y1(r.v, x.v, MPFR_RNDN); break;
    }
    return r;
}

float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

// The polynomial of degree n in u on [a, b] interpolating F at the Chebyshev nodes,
// coefficients rounded to binary64; err the largest relative error over 257 points and
// kappa the largest Σ|c_k·u^k| / |p(u)| there; both relative to W(u) instead where W is
// given (the part of a sum that it is measured against).
struct Fit {
    std::vector<double> c;
    double err = 0, kappa = 0;
};
Fit fit(const Fn& F, const R& a, const R& b, int n, const Fn& W = nullptr) {
    const int N = n + 1;
    Fit out;
    out.c = detmath::gen::chebyshev_interpolant(F, a, b, R(0.0), n);
    for (int j = 0; j <= 256; ++j) {
        const R u = a + (b - a) * R(j) / R(256.0);
        R p, s, up(1.0);
        for (int i = 0; i < N; ++i) {
            s = s + absr(R(out.c[i]) * up);
            up = up * u;
        }
        for (int i = N - 1; i >= 0; --i) p = p * u + R(out.c[i]);
        const R fu = F(u);
        const R w = W ? W(u) : fu;
        out.err = std::fmax(out.err, absr((p - fu) / w).d());
        out.kappa = std::fmax(out.kappa, absr(s / w).d());
    }
    return out;
}

Fit fit_best(const Fn& F, const R& a, const R& b, double target, int max_deg, const Fn& W = nullptr) {
    for (int n = 1;; ++n) {
        Fit r = fit(F, a, b, n, W);
        if (r.err < target || n == max_deg) return r;
    }
}

// A zero of f in (lo, hi), where f changes sign.
R zero_in(int k, R lo, R hi) {
    return detmath::gen::bisect<kPrec>([k](const R& x) { return bessel(k, x); }, lo, hi, kPrec + 4);
}

constexpr double kBoundLimit = 0x1p-46;
double worst_bound = 0;

double bound_of(const Fit& f) { return f.err + (10.0 * f.kappa + 2.0) * 0x1p-53; }
void account(const Fit& f, const char* what) {
    const double b = bound_of(f);
    if (b > worst_bound) worst_bound = b;
    if (!(b < kBoundLimit)) {
        std::fprintf(stderr, "cr_bessel_gen: %s: bound 2^%.1f too large\n", what, std::log2(b));
        std::exit(1);
    }
}

const char* const names[4] = {"j0", "j1", "y0", "y1"};

}  // namespace

int main() {
    std::printf(
        "// SPDX-License-Identifier: MIT\n"
        "// Generated by tools/gen/cr_bessel_gen.cpp (./build/cr_bessel_gen > src/cr/bessel_tables.hpp):\n"
        "// the polynomials of the correctly rounded j0, j1, y0 and y1, each one's relative error\n"
        "// against MPFR and its evaluation bound in its comment. Index k: 0 J0, 1 J1, 2 Y0, 3 Y1.\n"
        "#pragma once\n\n#include \"cr/kernels.hpp\"\n\nnamespace detmath::cr_detail {\n\n");
    const R two_pi_ = R(2.0) / pi();

    // Small x, in s = x^2 on [0, 1/4].
    std::printf("// 0 < x < 1/2, s = x^2: J0 = P(s), J1 = x·P(s), Y0 = (2/π)·ln x·J0 + R(s),\n"
                "// Y1 = (2/π)·ln x·J1 - 2/(πx) + x·R(s); bessel_small[k] holds P or R.\n");
    std::vector<Fit> small(4);
    int small_terms = 0;
    for (int k = 0; k < 4; ++k) {
        Fn F = [k, two_pi_](const R& s) {
            const R x = sqrtr(s);
            switch (k) {
                case 0: return bessel(0, x);
                case 1: return bessel(1, x) / x;
                case 2: return bessel(2, x) - two_pi_ * logr(x) * bessel(0, x);
                default: return (bessel(3, x) - two_pi_ * logr(x) * bessel(1, x) + two_pi_ / x) / x;
            }
        };
        // R is measured against the whole Y0 or Y1/x (R itself changes sign). The end
        // s = 0 itself is not sampled (x = 0): the fit starts at 2^-40.
        Fn W = nullptr;
        if (k == 2) W = [](const R& s) { return bessel(2, sqrtr(s)); };
        if (k == 3) W = [](const R& s) { return bessel(3, sqrtr(s)) / sqrtr(s); };
        small[k] = fit_best(F, R(0x1p-40), R(0.25), 0x1p-54, 16, W);
        if (static_cast<int>(small[k].c.size()) > small_terms) small_terms = static_cast<int>(small[k].c.size());
        if (small[k].err > 0x1p-52) {
            std::fprintf(stderr, "cr_bessel_gen: small %s: error 2^%.1f\n", names[k], std::log2(small[k].err));
            return 1;
        }
    }
    std::printf("inline constexpr int bessel_small_terms = %d;\n", small_terms);
    std::printf("inline constexpr double bessel_small[4][%d] = {\n", small_terms);
    for (int k = 0; k < 4; ++k) {
        std::printf("    // %s: degree %zu, relative error 2^%.1f\n    ", names[k], small[k].c.size() - 1,
                    std::log2(small[k].err));
        detmath::gen::print_coeffs(small[k].c, small_terms, "     ");
        std::printf(",\n");
    }
    std::printf("};\n\n");

    // Moderate x: the pieces.
    constexpr int kPieces = 96, kTerms = 14;
    std::printf("// 1/2 <= x < 32: piece i holds the binary32 patterns [0x3f000000 + i·2^19,\n"
                "// 0x3f000000 + (i+1)·2^19); f = c0 + d·(c1 + ... ) with d = (x - centre_hi) - centre_lo,\n"
                "// the centre a zero of f (c0 = 0) or the middle of the piece (centre_lo = 0).\n");
    std::printf("struct BesselPiece {\n    double centre_hi, centre_lo;\n    double c[%d];\n};\n", kTerms);
    std::printf("inline constexpr int bessel_pieces = %d;\n", kPieces);
    std::printf("inline constexpr BesselPiece bessel_piece[4][%d] = {\n", kPieces);
    for (int k = 0; k < 4; ++k) {
        std::printf("  {\n");
        double worst_err = 0, worst_b = 0;
        for (int i = 0; i < kPieces; ++i) {
            const float fa = f32(0x3f000000u + (static_cast<std::uint32_t>(i) << 19));
            const float fb = f32(0x3f000000u + (static_cast<std::uint32_t>(i + 1) << 19));
            const R a(static_cast<double>(fa)), b(static_cast<double>(fb));
            const R half = (b - a) / R(2.0);
            const R wa = a - half, wb = b + half;
            const bool zero = mpfr_sgn(bessel(k, wa).v) != mpfr_sgn(bessel(k, wb).v);
            Fit p;
            double ch, cl;
            char what[64];
            std::snprintf(what, sizeof what, "%s piece %d", names[k], i);
            if (zero) {
                const R z = zero_in(k, wa, wb);
                ch = z.d();
                cl = (z - R(ch)).d();
                Fn F = [k, z](const R& d) { return bessel(k, z + d) / d; };
                p = fit(F, a - z, b - z, kTerms - 2);
                p.c.insert(p.c.begin(), 0.0);
                std::printf("    // [%.9g, %.9g): zero %.17g, relative error 2^%.1f, bound 2^%.1f\n", static_cast<double>(fa),
                            static_cast<double>(fb), ch, std::log2(p.err), std::log2(bound_of(p)));
            } else {
                const R m = (a + b) / R(2.0);
                ch = m.d();
                cl = 0.0;
                Fn F = [k, m](const R& u) { return bessel(k, m + u); };
                p = fit(F, a - m, b - m, kTerms - 1);
                std::printf("    // [%.9g, %.9g): relative error 2^%.1f, bound 2^%.1f\n", static_cast<double>(fa),
                            static_cast<double>(fb), std::log2(p.err), std::log2(bound_of(p)));
            }
            account(p, what);
            worst_err = std::fmax(worst_err, p.err);
            worst_b = std::fmax(worst_b, bound_of(p));
            std::printf("    {detail::f64(0x%016llx), detail::f64(0x%016llx),\n     ",
                        static_cast<unsigned long long>(dbits(ch)), static_cast<unsigned long long>(dbits(cl)));
            detmath::gen::print_coeffs(p.c, kTerms, "      ");
            std::printf("},\n");
        }
        std::printf("  },  // %s: largest relative error 2^%.1f, largest bound 2^%.1f\n", names[k], std::log2(worst_err),
                    std::log2(worst_b));
    }
    std::printf("};\n\n");

    // Large x: M(s) and A(s), s = 1/x^2 on [0, 1/1024].
    std::printf("// x >= 32, s = 1/x^2: M = bessel_modulus[ν](s), α = q0/x + x^-3·bessel_phase[ν](s),\n"
                "// q0 = -1/8 (ν = 0), 3/8 (ν = 1).\n");
    std::vector<Fit> mods(2), phs(2);
    int mterms = 0, pterms = 0;
    for (int nu = 0; nu < 2; ++nu) {
        const double q0 = nu == 0 ? -0.125 : 0.375;
        const R off = pi() * R(2 * nu + 1) / R(4.0);
        auto theta = [nu, off](const R& x, R& m) {
            const R j = bessel(nu, x), y = bessel(nu + 2, x);
            m = sqrtr(j * j + y * y) * sqrtr(pi() * x / R(2.0));
            R a = atan2r(y, j) - (x - off);
            const R tp = pi() * R(2.0);
            R q = a / tp;
            mpfr_rint(q.v, q.v, MPFR_RNDN);
            return a - q * tp;
        };
        Fn M = [theta](const R& s) {
            R m;
            theta(R(1.0) / sqrtr(s), m);
            return m;
        };
        Fn A = [theta, q0](const R& s) {
            R m;
            const R x = R(1.0) / sqrtr(s);
            const R a = theta(x, m);
            return (a * x - R(q0)) * x * x;
        };
        // Check q0 far out.
        {
            R m;
            const R x(1e6);
            const double aq = (theta(x, m) * x).d();
            if (std::fabs(aq - q0) > 1e-6) {
                std::fprintf(stderr, "cr_bessel_gen: phase of order %d: q0 %.9g\n", nu, aq);
                return 1;
            }
        }
        mods[nu] = fit_best(M, R(0x1p-60), R(1.0 / 1024), 0x1p-56, 16);
        phs[nu] = fit_best(A, R(0x1p-60), R(1.0 / 1024), 0x1p-50, 16);
        if (mods[nu].err > 0x1p-54 || phs[nu].err > 0x1p-48) {
            std::fprintf(stderr, "cr_bessel_gen: large x fits of order %d: 2^%.1f 2^%.1f\n", nu,
                         std::log2(mods[nu].err), std::log2(phs[nu].err));
            return 1;
        }
        if (static_cast<int>(mods[nu].c.size()) > mterms) mterms = static_cast<int>(mods[nu].c.size());
        if (static_cast<int>(phs[nu].c.size()) > pterms) pterms = static_cast<int>(phs[nu].c.size());
    }
    std::printf("inline constexpr int bessel_modulus_terms = %d;\n", mterms);
    std::printf("inline constexpr double bessel_modulus[2][%d] = {\n", mterms);
    for (int nu = 0; nu < 2; ++nu) {
        std::printf("    // order %d: degree %zu, relative error 2^%.1f\n    ", nu, mods[nu].c.size() - 1,
                    std::log2(mods[nu].err));
        detmath::gen::print_coeffs(mods[nu].c, mterms, "     ");
        std::printf(",\n");
    }
    std::printf("};\n");
    std::printf("inline constexpr int bessel_phase_terms = %d;\n", pterms);
    std::printf("inline constexpr double bessel_phase[2][%d] = {\n", pterms);
    for (int nu = 0; nu < 2; ++nu) {
        std::printf("    // order %d: degree %zu, relative error 2^%.1f\n    ", nu, phs[nu].c.size() - 1,
                    std::log2(phs[nu].err));
        detmath::gen::print_coeffs(phs[nu].c, pterms, "     ");
        std::printf(",\n");
    }
    std::printf("};\n\n}  // namespace detmath::cr_detail\n");
    std::fprintf(stderr, "cr_bessel_gen: largest piece bound 2^%.1f\n", std::log2(worst_bound));
    return 0;
}
