// SPDX-License-Identifier: MIT
// What the polynomial generators that fit with MPFR (cr_gamma_gen, cr_bessel_gen) share:
// a real of P bits with MPFR's round-to-nearest arithmetic, the interpolation at the
// Chebyshev nodes of an interval, a bisection for a change of sign, and the printing of
// a row of binary64 coefficients.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace detmath::gen {

template <int P>
struct Real {
    mpfr_t v;
    Real() { mpfr_init2(v, P); mpfr_set_zero(v, 1); }
    Real(double d) { mpfr_init2(v, P); mpfr_set_d(v, d, MPFR_RNDN); }
    Real(const Real& o) { mpfr_init2(v, P); mpfr_set(v, o.v, MPFR_RNDN); }
    Real& operator=(const Real& o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
    ~Real() { mpfr_clear(v); }
    double d() const { return mpfr_get_d(v, MPFR_RNDN); }
    static Real pi() { Real r; mpfr_const_pi(r.v, MPFR_RNDN); return r; }
};
template <int P> Real<P> operator+(const Real<P>& a, const Real<P>& b) { Real<P> r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
template <int P> Real<P> operator-(const Real<P>& a, const Real<P>& b) { Real<P> r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
template <int P> Real<P> operator*(const Real<P>& a, const Real<P>& b) { Real<P> r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
template <int P> Real<P> operator/(const Real<P>& a, const Real<P>& b) { Real<P> r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
template <int P> Real<P> absr(const Real<P>& a) { Real<P> r; mpfr_abs(r.v, a.v, MPFR_RNDN); return r; }
template <int P> Real<P> cosr(const Real<P>& a) { Real<P> r; mpfr_cos(r.v, a.v, MPFR_RNDN); return r; }

template <int P>
using RealFn = std::function<Real<P>(const Real<P>&)>;

inline std::uint64_t dbits(double d) { return std::bit_cast<std::uint64_t>(d); }

// The coefficients, each rounded to binary64 once, of the polynomial of degree n in
// u = x - m that interpolates f at the n + 1 Chebyshev nodes of [a, b]: the Chebyshev
// coefficients from the node values, the sum of T_k(s), s = (x - mid)/h, turned into
// monomials in s, scaled to x - mid and shifted (Taylor) to x - m, all at P bits.
template <int P>
std::vector<double> chebyshev_interpolant(const RealFn<P>& f, const Real<P>& a, const Real<P>& b, const Real<P>& m, int n) {
    using R = Real<P>;
    const int N = n + 1;
    const R h = (b - a) / R(2.0), mid = (a + b) / R(2.0);
    std::vector<R> fv(N), ch(N);
    for (int j = 0; j < N; ++j) fv[j] = f(mid + h * cosr(R::pi() * (R(j) + R(0.5)) / R(N)));
    for (int k = 0; k < N; ++k) {
        R s;
        for (int j = 0; j < N; ++j) s = s + fv[j] * cosr(R::pi() * R(k) * (R(j) + R(0.5)) / R(N));
        ch[k] = s * R(2.0) / R(N);
    }
    ch[0] = ch[0] / R(2.0);
    std::vector<R> mono(N), t0(N), t1(N), t2(N);
    t0[0] = R(1.0);
    if (N > 1) t1[1] = R(1.0);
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
    std::vector<R> pv(N);
    R hp(1.0);
    for (int i = 0; i < N; ++i) {
        pv[i] = mono[i] / hp;
        hp = hp * h;
    }
    const R sh = m - mid;
    for (int k = 0; k < N; ++k)
        for (int i = N - 2; i >= k; --i) pv[i] = pv[i] + sh * pv[i + 1];
    std::vector<double> c;
    for (int i = 0; i < N; ++i) c.push_back(pv[i].d());
    return c;
}

// The point of (lo, hi) where g changes sign, to within (hi - lo)·2^-steps: the middle
// of the last bracket.
template <int P>
Real<P> bisect(const RealFn<P>& g, Real<P> lo, Real<P> hi, int steps) {
    const bool lo_pos = mpfr_sgn(g(lo).v) > 0;
    for (int i = 0; i < steps; ++i) {
        const Real<P> m = (lo + hi) / Real<P>(2.0);
        if ((mpfr_sgn(g(m).v) > 0) == lo_pos) lo = m;
        else hi = m;
    }
    return (lo + hi) / Real<P>(2.0);
}

// {detail::f64(0x...), ...}: width entries (c padded with zeros), three a line, the
// continuation lines starting with indent.
inline void print_coeffs(const std::vector<double>& c, int width, const char* indent) {
    std::printf("{");
    for (int i = 0; i < width; ++i) {
        const double v = i < static_cast<int>(c.size()) ? c[i] : 0.0;
        std::printf("%sdetail::f64(0x%016llx)", i ? ", " : "", static_cast<unsigned long long>(dbits(v)));
        if (i % 3 == 2 && i + 1 < width) std::printf("\n%s", indent);
    }
    std::printf("}");
}

}  // namespace detmath::gen
