// SPDX-License-Identifier: MIT
// same_bits: the results of this tree's library against those of a reference build (an
// earlier revision, or a pinned tree), bit for bit. Every one-argument function (the
// correctly rounded ones as cr.NAME) is compared over all 2^32 arguments, the others
// over a fixed pseudo-random sample of pairs and a grid of special values. Used to prove
// that a change in how a result is computed moved no result bit.
//
// Built and run by run.sh beside this file, which compiles the reference's sources into
// a static library whose namespace is renamed to detmath_ref and writes
// same_bits_list.hpp from the registries of both trees: one line H_KIND(CXX) per
// historical function, CR_KIND(NAME) per correctly rounded one, for the lines both have.
//
//   same_bits [--threads N] [--stride S] [--pairs P] [FUNCTION...]
//
// --stride S tries every S-th bit pattern only (for a quick sample). Prints one line
// per function with the number of arguments tried and the first differing argument,
// and exits 1 if any function differs. NaN results compare equal to NaN results
// (their sign and payload are not part of the contract); every other result is
// compared by its bit pattern, an int result by its value, both outputs of the
// functions with two (lgamma_r's sign, remquo's quotient, modf's integral part,
// sincos). lgamma, which writes the shared signgam, is compared as lgamma_r, and fma
// (three arguments) not at all. On a terminal each sweep shows its progress.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "sweep.hpp"

// The reference's functions, with the namespace renamed, declared by kind.
namespace detmath_ref {
struct complex {
    float x;
    float y;
};
#define H_f_f(F) float F(float) noexcept;
#define H_i_f(F) int F(float) noexcept;
#define H_f_fs(F)
#define H_f_ff(F) float F(float, float) noexcept;
#define H_f_fi(F) float F(float, int) noexcept;
#define H_f_if(F) float F(int, float) noexcept;
#define H_f_fip(F) float F(float, int*) noexcept;
#define H_f_c(F) float F(complex) noexcept;
#define H_f_cp(F) float F(const complex*) noexcept;
#define CR_f_f(F)
#define CR_i_f(F)
#define CR_f_ff(F)
#define CR_f_fi(F)
#define CR_f_fip(F)
#define CR_f_fff(F)
#define CR_f_ffip(F)
#define CR_f_fp(F)
#define CR_v_fpp(F)
#include "same_bits_list.hpp"
#undef CR_f_f
#undef CR_i_f
#undef CR_f_ff
#undef CR_f_fi
#undef CR_f_fip
#undef CR_f_fff
#undef CR_f_ffip
#undef CR_f_fp
#undef CR_v_fpp
namespace cr {
#define CR_f_f(F) float F(float) noexcept;
#define CR_i_f(F) int F(float) noexcept;
#define CR_f_ff(F) float F(float, float) noexcept;
#define CR_f_fi(F) float F(float, int) noexcept;
#define CR_f_fip(F) float F(float, int*) noexcept;
#define CR_f_fff(F)
#define CR_f_ffip(F) float F(float, float, int*) noexcept;
#define CR_f_fp(F) float F(float, float*) noexcept;
#define CR_v_fpp(F) void F(float, float*, float*) noexcept;
#undef H_f_f
#undef H_i_f
#undef H_f_fs
#undef H_f_ff
#undef H_f_fi
#undef H_f_if
#undef H_f_fip
#undef H_f_c
#undef H_f_cp
#define H_f_f(F)
#define H_i_f(F)
#define H_f_fs(F)
#define H_f_ff(F)
#define H_f_fi(F)
#define H_f_if(F)
#define H_f_fip(F)
#define H_f_c(F)
#define H_f_cp(F)
#include "same_bits_list.hpp"
}  // namespace cr
}  // namespace detmath_ref
#undef H_f_f
#undef H_i_f
#undef H_f_fs
#undef H_f_ff
#undef H_f_fi
#undef H_f_if
#undef H_f_fip
#undef H_f_c
#undef H_f_cp
#undef CR_f_f
#undef CR_i_f
#undef CR_f_ff
#undef CR_f_fi
#undef CR_f_fip
#undef CR_f_fff
#undef CR_f_ffip
#undef CR_f_fp
#undef CR_v_fpp

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// A result as compared: a float's bits, any NaN as one pattern; an int as its bits; two
// outputs side by side.
u64 canon(float v) { return v != v ? 0x7fc00000u : std::bit_cast<u32>(v); }
u64 canon(int v) { return static_cast<u32>(v); }
u64 both(u64 a, u64 b) { return a << 32 | b; }

// How a check's arguments are drawn: one float (all patterns), two floats (the pair
// sample), or an int order and a float (the pair sample with its first member an
// integer in [-40, 40], passed first or second).
enum class Args { one, two, int_first, int_second };

struct Check {
    std::string name;
    Args args;
    u64 (*cur)(float, float);
    u64 (*ref)(float, float);
};

// One Check per line of same_bits_list.hpp; the result of each call as canon() gives it.
#define SB_CALL_f_f(NS, F) canon(NS::F(x))
#define SB_CALL_i_f SB_CALL_f_f
#define SB_CALL_f_ff(NS, F) canon(NS::F(x, y))
#define SB_CALL_f_fi(NS, F) canon(NS::F(y, static_cast<int>(x)))
#define SB_CALL_f_if(NS, F) canon(NS::F(static_cast<int>(x), y))
#define SB_CALL_f_fip(NS, F) [&] { int s = 0; const float r = NS::F(x, &s); return both(canon(r), canon(s)); }()
#define SB_CALL_f_ffip(NS, F) [&] { int q = 0; const float r = NS::F(x, y, &q); return both(canon(r), canon(q)); }()
#define SB_CALL_f_fp(NS, F) [&] { float i = 0; const float r = NS::F(x, &i); return both(canon(r), canon(i)); }()
#define SB_CALL_v_fpp(NS, F) [&] { float s = 0, c = 0; NS::F(x, &s, &c); return both(canon(s), canon(c)); }()
#define SB_CALL_f_c(NS, F) canon(NS::F(NS::complex{x, y}))
#define SB_CALL_f_cp(NS, F) [&] { const NS::complex z{x, y}; return canon(NS::F(&z)); }()
#define SB_ARGS_f_f Args::one
#define SB_ARGS_i_f Args::one
#define SB_ARGS_f_fip Args::one
#define SB_ARGS_f_fp Args::one
#define SB_ARGS_v_fpp Args::one
#define SB_ARGS_f_ff Args::two
#define SB_ARGS_f_ffip Args::two
#define SB_ARGS_f_c Args::two
#define SB_ARGS_f_cp Args::two
#define SB_ARGS_f_fi Args::int_second
#define SB_ARGS_f_if Args::int_first
#define SB_CHECK(LABEL, CUR, REF, KIND, F)                                                           \
    v.push_back({LABEL, SB_ARGS_##KIND,                                                              \
                 [](float x, [[maybe_unused]] float y) -> u64 { return SB_CALL_##KIND(CUR, F); },    \
                 [](float x, [[maybe_unused]] float y) -> u64 { return SB_CALL_##KIND(REF, F); }});

std::vector<Check> checks() {
    std::vector<Check> v;
#define H_f_f(F) SB_CHECK(#F, detmath, detmath_ref, f_f, F)
#define H_i_f(F) SB_CHECK(#F, detmath, detmath_ref, i_f, F)
#define H_f_fs(F)
#define H_f_ff(F) SB_CHECK(#F, detmath, detmath_ref, f_ff, F)
#define H_f_fi(F) SB_CHECK(#F, detmath, detmath_ref, f_fi, F)
#define H_f_if(F) SB_CHECK(#F, detmath, detmath_ref, f_if, F)
#define H_f_fip(F) SB_CHECK(#F, detmath, detmath_ref, f_fip, F)
#define H_f_c(F) SB_CHECK(#F, detmath, detmath_ref, f_c, F)
#define H_f_cp(F) SB_CHECK(#F, detmath, detmath_ref, f_cp, F)
#define CR_f_f(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_f, F)
#define CR_i_f(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, i_f, F)
#define CR_f_ff(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_ff, F)
#define CR_f_fi(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_fi, F)
#define CR_f_fip(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_fip, F)
#define CR_f_fff(F)
#define CR_f_ffip(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_ffip, F)
#define CR_f_fp(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, f_fp, F)
#define CR_v_fpp(F) SB_CHECK("cr." #F, detmath::cr, detmath_ref::cr, v_fpp, F)
#include "same_bits_list.hpp"
    return v;
}

// The pair sample: a fixed xorshift sequence of bit patterns (every float is equally
// likely), patterns drawn from a narrow range of exponents (typical arguments), and
// the grid of special values against each other.
struct Pairs {
    std::vector<float> x, y;
};

u32 xorshift(u32& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

Pairs make_pairs(u64 count, bool int_first) {
    Pairs p;
    u32 s = 0x2545f491u;
    auto typical = [&]() {
        // sign, exponent 2^-8 ... 2^8, any significand
        const u32 r = xorshift(s);
        const u32 e = 119u + (r >> 24) % 17u;
        return std::bit_cast<float>((r & 0x80000000u) | (e << 23) | (xorshift(s) & 0x7fffffu));
    };
    for (u64 i = 0; i < count; ++i) {
        float a, b;
        switch (i % 3) {
            case 0: a = std::bit_cast<float>(xorshift(s)); b = std::bit_cast<float>(xorshift(s)); break;
            case 1: a = typical(); b = typical(); break;
            default: a = typical(); b = std::bit_cast<float>(xorshift(s)); break;
        }
        if (int_first) a = static_cast<float>(static_cast<int>(xorshift(s) % 81u) - 40);
        p.x.push_back(a);
        p.y.push_back(b);
    }
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f, -0.5f, 3.0f, -3.0f,
                             std::bit_cast<float>(0x7f800000u), std::bit_cast<float>(0xff800000u),
                             std::bit_cast<float>(0x7fc00000u), std::bit_cast<float>(0x00000001u),
                             std::bit_cast<float>(0x80000001u), std::bit_cast<float>(0x007fffffu),
                             std::bit_cast<float>(0x00800000u), std::bit_cast<float>(0x7f7fffffu),
                             std::bit_cast<float>(0xff7fffffu), 1e-20f, -1e-20f, 1e20f, -1e20f,
                             0.1f, -0.1f, 10.0f, -10.0f, 88.0f, -88.0f, 127.0f, 128.0f, 150.0f};
    for (float a : special)
        for (float b : special) {
            p.x.push_back(int_first ? static_cast<float>(static_cast<int>(a < -40.0f || a > 40.0f || a != a ? 0.0f : a)) : a);
            p.y.push_back(b);
        }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = 8;
    u64 stride = 1, pairs = u64{1} << 26;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--stride" && i + 1 < argc) stride = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--list") {
            for (const Check& c : checks()) std::printf("%s\n", c.name.c_str());
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: same_bits [--threads N] [--stride S] [--pairs P] [--list] [FUNCTION...]\n");
            return 2;
        } else only.push_back(a);
    }
    if (threads < 1) threads = 1;
    if (stride < 1) stride = 1;

    bool all_same = true;
    Pairs pp, pn;
    for (const Check& c : checks()) {
        if (!only.empty()) {
            bool want = false;
            for (const auto& o : only) want = want || o == c.name;
            if (!want) continue;
        }
        const Pairs* p = nullptr;
        if (c.args != Args::one) {
            const bool ints = c.args != Args::two;
            Pairs& slot = ints ? pn : pp;
            if (slot.x.empty()) slot = make_pairs(pairs, ints);
            p = &slot;
        }
        // Case k: the pattern k·stride, or pair k.
        const u64 tried = c.args == Args::one ? ((u64{1} << 32) + stride - 1) / stride : p->x.size();
        auto args_of = [&](u64 k, float& x, float& y) {
            if (c.args == Args::one) x = std::bit_cast<float>(static_cast<u32>(k * stride)), y = 0.0f;
            else x = p->x[k], y = p->y[k];
        };
        struct Local {
            u64 differ = 0, first = ~u64{0};
        };
        u64 differ = 0, first = ~u64{0};
        detmath::sweep::run<Local>(
            {threads, c.name}, tried,
            [&](u64 begin, u64 end, Local& l) {
                for (u64 k = begin; k < end; ++k) {
                    float x, y;
                    args_of(k, x, y);
                    if (c.cur(x, y) != c.ref(x, y)) {
                        ++l.differ;
                        if (k < l.first) l.first = k;
                    }
                }
            },
            [&](Local& l) {
                differ += l.differ;
                if (l.first < first) first = l.first;
            });
        if (differ == 0) {
            std::printf("%-18s same on %llu arguments\n", c.name.c_str(), static_cast<unsigned long long>(tried));
        } else {
            all_same = false;
            float x, y;
            args_of(first, x, y);
            std::printf("%-18s DIFFERS on %llu of %llu; first (0x%08x, 0x%08x): %016llx, was %016llx\n",
                        c.name.c_str(), static_cast<unsigned long long>(differ), static_cast<unsigned long long>(tried),
                        std::bit_cast<u32>(x), std::bit_cast<u32>(y), static_cast<unsigned long long>(c.cur(x, y)),
                        static_cast<unsigned long long>(c.ref(x, y)));
        }
        std::fflush(stdout);
    }
    return all_same ? 0 : 1;
}
