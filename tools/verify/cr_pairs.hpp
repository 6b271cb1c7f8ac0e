// SPDX-License-Identifier: MIT
// What the pair checkers of the correctly rounded family share (cr_check_hypot,
// cr_check_pow, cr_check_atan2, cr_check_pown): bit views of floats, the correctly rounded binary32
// value of a two-argument MPFR function, the fixed-seed generator of the samples, and the
// sets of pairs that several checkers draw alike (into a pair type P of their own,
// an aggregate of two floats: the first argument, then the second).
#pragma once

#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bits.hpp"

namespace detmath::crcheck {

using detmath::detail::bits;
using detmath::detail::f32;

// Equal bits, or both NaN.
inline bool same(float a, float b) { return bits(a) == bits(b) || (a != a && b != b); }

// F(a, b) rounded once to binary32 (nearest, ties to even), subnormal results at their
// own precision; one per thread.
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
struct Mpfr2 {
    mpfr_t x, y, z;
    Mpfr2() {
        mpfr_set_emin(-148);  // binary32: subnormals down to 2^-149, overflow from 2^128
        mpfr_set_emax(128);
        mpfr_inits2(24, x, y, z, static_cast<mpfr_ptr>(nullptr));
    }
    ~Mpfr2() {
        mpfr_clears(x, y, z, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();  // this thread's caches, so LeakSanitizer finds nothing
    }
    Mpfr2(const Mpfr2&) = delete;
    Mpfr2& operator=(const Mpfr2&) = delete;
    float operator()(float a, float b) {
        mpfr_set_flt(x, a, MPFR_RNDN);
        mpfr_set_flt(y, b, MPFR_RNDN);
        int t = F(z, x, y, MPFR_RNDN);
        t = mpfr_subnormalize(z, t, MPFR_RNDN);
        return mpfr_get_flt(z, MPFR_RNDN);
    }
};

// A 64-bit generator with a fixed seed (splitmix64), so the sample is the same everywhere.
struct Gen {
    std::uint64_t s;
    std::uint64_t operator()() {
        std::uint64_t z = (s += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>((*this)() >> 11) * 0x1p-53; }  // in [0, 1)
    float finite_positive() {  // a uniform bit pattern of a positive finite float
        for (;;) {
            const auto b = static_cast<std::uint32_t>((*this)()) & 0x7fffffff;
            if (b != 0 && b < 0x7f800000) return f32(b);
        }
    }
};

// Every a of as against every b of bs, each with both signs.
template <class P, std::size_t NA, std::size_t NB>
std::vector<P> signed_grid(const std::uint32_t (&as)[NA], const std::uint32_t (&bs)[NB]) {
    std::vector<P> p;
    for (std::uint32_t a : as)
        for (std::uint32_t b : bs)
            for (std::uint32_t s = 0; s < 4; ++s) p.push_back({f32(a | (s & 1) << 31), f32(b | (s >> 1) << 31)});
    return p;
}

// n pairs from the generator seeded 20261224: a quarter of uniform bit patterns, the rest
// with random signs and fractions and exponents at most max_apart apart over the whole
// range (the first's field 0 ... 254, the second's that less 0 ... max_apart, at least 0).
template <class P>
std::vector<P> near_exponents_sample(std::uint64_t n, std::uint32_t max_apart) {
    std::vector<P> p;
    p.reserve(n);
    Gen g{20261224};
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t r = g();
        const auto hi = static_cast<std::uint32_t>(r >> 32), lo = static_cast<std::uint32_t>(r);
        if (i % 4 == 0) {
            p.push_back({f32(hi), f32(lo)});
        } else {
            const auto e = static_cast<std::uint32_t>(g() % 255);
            const auto d = static_cast<std::uint32_t>(g() % (max_apart + 1));
            const std::uint32_t e2 = e >= d ? e - d : 0;
            p.push_back({f32((hi & 0x807fffff) | e << 23), f32((lo & 0x807fffff) | e2 << 23)});
        }
    }
    return p;
}

}  // namespace detmath::crcheck
