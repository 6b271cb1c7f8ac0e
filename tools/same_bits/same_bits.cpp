// SPDX-License-Identifier: MIT
// same_bits: the results of this tree's library against those of an earlier revision,
// bit for bit. Every one-argument function (the correctly rounded ones as cr.NAME) is
// compared over all 2^32 arguments, the two-argument ones over a fixed pseudo-random
// sample and a grid of special values.
// Used to prove that a change in how a result is computed moved no result bit.
//
// Built and run by run.sh beside this file, which compiles the earlier revision's
// sources into a static library whose namespace is renamed to detmath_ref, and writes
// same_bits_cr.hpp: CR(NAME) for each one-argument correctly rounded function both
// revisions have (none where the earlier one has no such family).
//
//   same_bits [--threads N] [--stride S] [--pairs P] [FUNCTION...]
//
// --stride S tries every S-th bit pattern only (for a quick sample). Prints one line
// per function with the number of arguments tried and the first differing argument,
// and exits 1 if any function differs. NaN results compare equal to NaN results
// (their sign and payload are not part of the contract); every other result is
// compared by its bit pattern.
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"

// The earlier revision's functions, with the namespace renamed.
namespace detmath_ref {
#define ONE(name) float name(float) noexcept;
#define TWO(name) float name(float, float) noexcept;
#include "same_bits_list.hpp"
#undef ONE
#undef TWO
namespace cr {
#define CR(name) float name(float) noexcept;
#include "same_bits_cr.hpp"
#undef CR
}  // namespace cr
float lgamma_r(float, int*) noexcept;
float jn(int, float) noexcept;
float yn(int, float) noexcept;
}  // namespace detmath_ref

namespace {

using u32 = std::uint32_t;

bool same(float a, float b) {
    if (a != a && b != b) return true;
    return std::bit_cast<u32>(a) == std::bit_cast<u32>(b);
}

struct Check {
    std::string name;
    int arity;  // 1: all 2^32 floats; 2: the pair sample
    float (*cur1)(float);
    float (*ref1)(float);
    float (*cur2)(float, float);
    float (*ref2)(float, float);
};

std::vector<Check> checks() {
    std::vector<Check> v;
#define ONE(name) v.push_back({#name, 1, [](float x) { return detmath::name(x); }, [](float x) { return detmath_ref::name(x); }, nullptr, nullptr});
#define TWO(name) v.push_back({#name, 2, nullptr, nullptr, [](float x, float y) { return detmath::name(x, y); }, [](float x, float y) { return detmath_ref::name(x, y); }});
#include "same_bits_list.hpp"
#undef ONE
#undef TWO
#define CR(name) v.push_back({"cr." #name, 1, [](float x) { return detmath::cr::name(x); }, [](float x) { return detmath_ref::cr::name(x); }, nullptr, nullptr});
#include "same_bits_cr.hpp"
#undef CR
    // lgamma_r: the value and the sign of Γ; the sign is folded into the compared bits.
    v.push_back({"lgamma_r", 1,
                 [](float x) {
                     int s = 0;
                     const float r = detmath::lgamma_r(x, &s);
                     return s < 0 ? -r : r;
                 },
                 [](float x) {
                     int s = 0;
                     const float r = detmath_ref::lgamma_r(x, &s);
                     return s < 0 ? -r : r;
                 },
                 nullptr, nullptr});
    // jn, yn: the order in the first argument's integral part, -40 ... 40.
    v.push_back({"jn", 2, nullptr, nullptr,
                 [](float n, float x) { return detmath::jn(static_cast<int>(n), x); },
                 [](float n, float x) { return detmath_ref::jn(static_cast<int>(n), x); }});
    v.push_back({"yn", 2, nullptr, nullptr,
                 [](float n, float x) { return detmath::yn(static_cast<int>(n), x); },
                 [](float n, float x) { return detmath_ref::yn(static_cast<int>(n), x); }});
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

Pairs make_pairs(std::uint64_t count, bool int_first) {
    Pairs p;
    u32 s = 0x2545f491u;
    auto typical = [&]() {
        // sign, exponent 2^-8 ... 2^8, any significand
        const u32 r = xorshift(s);
        const u32 e = 119u + (r >> 24) % 17u;
        return std::bit_cast<float>((r & 0x80000000u) | (e << 23) | (xorshift(s) & 0x7fffffu));
    };
    for (std::uint64_t i = 0; i < count; ++i) {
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
    std::uint64_t stride = 1, pairs = std::uint64_t{1} << 26;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--stride" && i + 1 < argc) stride = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: same_bits [--threads N] [--stride S] [--pairs P] [FUNCTION...]\n");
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
        std::atomic<std::uint64_t> first{~std::uint64_t{0}};
        std::atomic<std::uint64_t> differ{0};
        std::uint64_t tried = 0;
        const Pairs* p = nullptr;
        if (c.arity == 2) {
            const bool int_first = c.name == "jn" || c.name == "yn";
            Pairs& slot = int_first ? pn : pp;
            if (slot.x.empty()) slot = make_pairs(pairs, int_first);
            p = &slot;
        }
        const std::uint64_t n = c.arity == 1 ? (std::uint64_t{1} << 32) : p->x.size();
        const std::uint64_t step = c.arity == 1 ? stride : 1;
        auto work = [&](unsigned t) {
            std::uint64_t d = 0, f = ~std::uint64_t{0};
            for (std::uint64_t i = t * step; i < n; i += step * threads) {
                bool ok;
                if (c.arity == 1) {
                    const float x = std::bit_cast<float>(static_cast<u32>(i));
                    ok = same(c.cur1(x), c.ref1(x));
                } else {
                    ok = same(c.cur2(p->x[i], p->y[i]), c.ref2(p->x[i], p->y[i]));
                }
                if (!ok) {
                    ++d;
                    if (i < f) f = i;
                }
            }
            differ += d;
            std::uint64_t cur = first.load();
            while (f < cur && !first.compare_exchange_weak(cur, f)) {
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, t);
        for (auto& th : pool) th.join();
        tried = (n + step - 1) / step;
        if (differ == 0) {
            std::printf("%-10s same on %llu arguments\n", c.name.c_str(), static_cast<unsigned long long>(tried));
        } else {
            all_same = false;
            const std::uint64_t i = first.load();
            if (c.arity == 1) {
                const float x = std::bit_cast<float>(static_cast<u32>(i));
                std::printf("%-10s DIFFERS on %llu of %llu; first x=0x%08x: 0x%08x, was 0x%08x\n", c.name.c_str(),
                            static_cast<unsigned long long>(differ.load()), static_cast<unsigned long long>(tried),
                            static_cast<u32>(i), std::bit_cast<u32>(c.cur1(x)), std::bit_cast<u32>(c.ref1(x)));
            } else {
                std::printf("%-10s DIFFERS on %llu of %llu; first (0x%08x, 0x%08x): 0x%08x, was 0x%08x\n",
                            c.name.c_str(), static_cast<unsigned long long>(differ.load()),
                            static_cast<unsigned long long>(tried), std::bit_cast<u32>(p->x[i]),
                            std::bit_cast<u32>(p->y[i]), std::bit_cast<u32>(c.cur2(p->x[i], p->y[i])),
                            std::bit_cast<u32>(c.ref2(p->x[i], p->y[i])));
            }
        }
        std::fflush(stdout);
    }
    return all_same ? 0 : 1;
}
