// SPDX-License-Identifier: MIT
// cr_check_pown: whether detmath::cr::pown, rootn and compoundn (a float and an int) and
// powr (two floats) are correctly rounded, against MPFR's pow_si, rootn_si, compound_si
// and powr rounded to binary32 (nearest, ties to even; subnormal results at their own
// precision).
//
//   cr_check_pown [--stride S] [--pairs N] [--threads T] [NAME...]
//
// Sets, for each of pown, rootn, compoundn:
//  - grid: special x (±0, subnormals, ±1 and its neighbours, -1 ± a unit, ±inf, NaN,
//    the largest float) against special n (0, ±1, ±2, ±3, ±2^24 ± 1, INT_MIN, INT_MAX, ...);
//  - strided: every S-th x pattern (default 65537), both signs, with every n of a list
//    from 0 through ±2^31 (small n one by one, powers of two and their neighbours, the
//    extremes);
//  - ranged: N pairs (default 2^22) with n log-uniform up to 2^31, random sign, and x
//    such that the result lies in or near the binary32 range (x = 2^(t/n), or
//    2^(t/n) - 1 for compoundn, t uniform in [-155, 130]; any x for rootn);
//  - exact: every result that is a binary32 value or a midpoint, constructed (pown:
//    x = q·2^j with q^n < 2^25; compoundn: 1 + x = q·2^j a binary32 sum; rootn: x = q^n·2^(jn)),
//    each with x one unit off on either side.
// For powr: the grid of special values (a NaN argument expected to give a NaN:
// powr(1, NaN) is NaN, MPFR's 1 follows pow's convention), and N·4 pairs (2^24 by default) drawn as
// cr_check_pow draws them (x near 1 with any y, any x with y·log2 x across the range).
// Prints the count of cases and failures per set (the first few named); exit status 1
// on any failure.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "cr_pairs.hpp"
#include "cr_pow_pairs.hpp"
#include "detmath/cr.hpp"
#include "sweep.hpp"

namespace {

using namespace detmath::crcheck;

using MpfrIntFn = int (*)(mpfr_ptr, mpfr_srcptr, long, mpfr_rnd_t);

// F(a, n) rounded once to binary32, as Mpfr2 does for two floats; one per thread.
struct MpfrInt {
    mpfr_t x, z;
    MpfrInt() {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        mpfr_inits2(24, x, z, static_cast<mpfr_ptr>(nullptr));
    }
    ~MpfrInt() {
        mpfr_clears(x, z, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();
    }
    MpfrInt(const MpfrInt&) = delete;
    MpfrInt& operator=(const MpfrInt&) = delete;
    float operator()(MpfrIntFn f, float a, int n) {
        mpfr_set_flt(x, a, MPFR_RNDN);
        int t = f(z, x, static_cast<long>(n), MPFR_RNDN);
        t = mpfr_subnormalize(z, t, MPFR_RNDN);
        return mpfr_get_flt(z, MPFR_RNDN);
    }
};

struct IntFunction {
    const char* name;
    float (*cr)(float, int) noexcept;
    MpfrIntFn mpfr;
};
const IntFunction int_functions[] = {
    {"pown", detmath::cr::pown, mpfr_pow_si},
    {"rootn", detmath::cr::rootn, mpfr_rootn_si},
    {"compoundn", detmath::cr::compoundn, mpfr_compound_si},
};

struct Case {
    float x;
    int n;
};

const std::uint32_t special_x[] = {0x00000000, 0x00000001, 0x00000003, 0x007fffff, 0x00800000, 0x33800000,
                                   0x3f000000, 0x3f7fffff, 0x3f800000, 0x3f800001, 0x3f7ffffe, 0x40000000,
                                   0x40400000, 0x41200000, 0x5f800000, 0x7f7fffff, 0x7f800000, 0x7fc00000,
                                   0x7fa00000, 0xbf7fffff, 0xbf800000, 0xbf800001};
const int special_n[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 24, -24, 25, -25, 127, -127, 128, -128, 149, -149,
                         150, -150, 16777215, -16777215, 16777216, -16777216, 16777217, -16777217, INT_MAX, INT_MIN,
                         INT_MIN + 1};

std::vector<int> strided_n() {
    std::vector<int> ns;
    for (int n = -40; n <= 40; ++n) ns.push_back(n);
    for (int k = 6; k <= 30; ++k)
        for (int d = -1; d <= 1; ++d) {
            const int n = (1 << k) + d;
            ns.push_back(n);
            ns.push_back(-n);
        }
    for (int n : {100, 1000, 10007, 65537, 1000003, 123456789}) {
        ns.push_back(n);
        ns.push_back(-n);
    }
    ns.push_back(INT_MAX);
    ns.push_back(INT_MIN);
    ns.push_back(INT_MIN + 1);
    return ns;
}

std::vector<Case> grid() {
    std::vector<Case> c;
    for (std::uint32_t a : special_x)
        for (int n : special_n)
            for (std::uint32_t s = 0; s < 2; ++s) c.push_back({f32(a ^ (s << 31)), n});
    return c;
}

std::vector<Case> strided(std::uint64_t stride) {
    std::vector<Case> c;
    const std::vector<int> ns = strided_n();
    for (std::uint64_t b = 0; b < 0x80000000u; b += stride)
        for (int n : ns)
            for (std::uint32_t s = 0; s < 2; ++s) c.push_back({f32(static_cast<std::uint32_t>(b) | (s << 31)), n});
    return c;
}

int random_n(Gen& g) {
    const int bits = static_cast<int>(g() % 32);  // magnitude below 2^bits
    const auto m = static_cast<std::int64_t>(g() & ((std::uint64_t{1} << bits) - 1)) | 1;
    return static_cast<int>(g() & 1 ? -m : m);
}

std::vector<Case> ranged(const IntFunction& f, std::uint64_t count) {
    std::vector<Case> c;
    c.reserve(count);
    Gen g{0x5eed0000 + std::strlen(f.name)};
    const bool root = std::string(f.name) == "rootn", compound = std::string(f.name) == "compoundn";
    for (std::uint64_t i = 0; i < count; ++i) {
        const int n = random_n(g);
        float x;
        if (root) {
            x = g.finite_positive();
            if (n & 1 && g() & 1) x = -x;
        } else {
            const double t = -155.0 + 285.0 * g.unit();
            const double b = std::exp2(t / static_cast<double>(n));
            x = static_cast<float>(compound ? b - 1.0 : b);
            if (!compound && g() & 1) x = -x;
        }
        c.push_back({x, n});
    }
    return c;
}

void with_neighbours(std::vector<Case>& c, float x, int n) {
    for (float xx : {std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)}) c.push_back({xx, n});
}

std::vector<Case> exact(const IntFunction& f) {
    std::vector<Case> c;
    const std::string name = f.name;
    for (std::uint64_t q = 1; q < (1u << 24); q += 2) {
        std::uint64_t qn = q;
        for (int n = 1; n <= 24 && qn < (1u << 25); ++n, qn *= q) {
            if (q == 1 && n > 1) break;
            if (name == "pown" && n >= 2) {
                for (int j = -160; j <= 130; j += (q == 1 ? 1 : 3)) {
                    const double xd = std::ldexp(static_cast<double>(q), j);
                    const float x = static_cast<float>(xd);
                    if (static_cast<double>(x) != xd || x == 0) continue;
                    const double e = std::log2(static_cast<double>(qn)) + static_cast<double>(j) * n;
                    if (e < -152 || e > 129) continue;
                    with_neighbours(c, x, n);
                    with_neighbours(c, -x, n);
                }
            } else if (name == "compoundn" && n >= 2 && q > 1) {
                // 1 + x = q·2^j: x must be a binary32 value.
                for (int j = -24; j <= 0; ++j) {
                    const double b = std::ldexp(static_cast<double>(q), j);
                    const double xd = b - 1.0;
                    const float x = static_cast<float>(xd);
                    if (static_cast<double>(x) != xd || xd <= -1.0) continue;
                    const double e = std::log2(static_cast<double>(qn)) + static_cast<double>(j) * n;
                    if (e < -152 || e > 129) continue;
                    with_neighbours(c, x, n);
                }
            } else if (name == "rootn" && n >= 2 && qn < (1u << 24)) {
                // x = q^n·2^(jn): the root q·2^j.
                for (int j = -150 / n; j <= 128 / n; ++j) {
                    const double xd = std::ldexp(static_cast<double>(qn), j * n);
                    const float x = static_cast<float>(xd);
                    if (static_cast<double>(x) != xd || x == 0) continue;
                    with_neighbours(c, x, n);
                    with_neighbours(c, x, -n);
                    if (n & 1) with_neighbours(c, -x, n);
                }
            }
        }
        if (q > 5000 && name != "pown") break;  // q^2 beyond 2^24 (rootn) / 2^25 (compoundn)
    }
    return c;
}

// powr's pairs: the grid, and cr_check_pow's sample with a seed of its own.
std::vector<Pair> powr_grid() {
    const std::uint32_t xs[] = {0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x3f000000, 0x3f7fffff,
                                0x3f800000, 0x3f800001, 0x40000000, 0x7f7fffff, 0x7f800000, 0x7fc00000};
    const std::uint32_t ys[] = {0x00000000, 0x00000001, 0x3f000000, 0x3f800000, 0x40000000, 0x40400000,
                                0x43160000, 0x4b800001, 0x7f7fffff, 0x7f800000, 0x7fc00000};
    return signed_grid<Pair>(xs, ys);
}
template <class Item, class Check>
bool run_set(const char* fn, const char* set, const std::vector<Item>& items, unsigned threads, Check check) {
    std::atomic<std::uint64_t> failures{0};
    std::mutex mu;
    std::vector<std::string> first;
    detmath::sweep::run<typename Check::State>(
        {threads, std::string(fn) + " " + set, 4096}, items.size(),
        [&](std::uint64_t start, std::uint64_t end, typename Check::State& st) {
            for (std::uint64_t i = start; i < end; ++i) {
                char buf[160];
                if (!check(st, items[i], buf, sizeof buf)) {
                    failures.fetch_add(1);
                    std::lock_guard<std::mutex> lock(mu);
                    if (first.size() < 10) first.push_back(buf);
                }
            }
        },
        [](typename Check::State&) {});
    std::printf("%-9s %-8s %10zu cases %6" PRIu64 " failures\n", fn, set, items.size(), failures.load());
    for (const std::string& f : first) std::printf("%s\n", f.c_str());
    std::fflush(stdout);
    return failures == 0;
}

struct IntCheck {
    const IntFunction* f;
    using State = MpfrInt;
    bool operator()(State& mp, const Case& c, char* buf, std::size_t size) const {
        const float want = mp(f->mpfr, c.x, c.n), got = f->cr(c.x, c.n);
        if (same(got, want)) return true;
        std::snprintf(buf, size, "  %s(%08" PRIx32 " = %.9g, %d) = %08" PRIx32 ", correctly rounded %08" PRIx32, f->name,
                      bits(c.x), static_cast<double>(c.x), c.n, bits(got), bits(want));
        return false;
    }
};

struct PowrCheck {
    struct State : Mpfr2<mpfr_powr> {};
    bool operator()(State& mp, const Pair& p, char* buf, std::size_t size) const {
        // A NaN argument gives a NaN, powr(1, NaN) included, where MPFR gives 1.
        const float want = p.x != p.x || p.y != p.y ? p.x + p.y : mp(p.x, p.y);
        const float got = detmath::cr::powr(p.x, p.y);
        if (same(got, want)) return true;
        std::snprintf(buf, size, "  powr(%08" PRIx32 ", %08" PRIx32 ") = %08" PRIx32 ", correctly rounded %08" PRIx32,
                      bits(p.x), bits(p.y), bits(got), bits(want));
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t stride = 65537, pairs = std::uint64_t{1} << 22;
    unsigned threads = 6;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {  // the functions this checker proves
            for (const IntFunction& f : int_functions) std::printf("%s\n", f.name);
            return std::printf("powr\n"), 0;
        } else if (a == "--stride" && i + 1 < argc) stride = std::max<std::uint64_t>(1, std::strtoull(argv[++i], nullptr, 0));
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (!a.empty() && a[0] != '-') names.push_back(a);
        else {
            std::fprintf(stderr, "usage: cr_check_pown [--stride S] [--pairs N] [--threads T] [NAME...]\n");
            return 2;
        }
    }
    auto wanted = [&](const char* n) { return names.empty() || std::find(names.begin(), names.end(), n) != names.end(); };
    bool ok = true;
    for (const IntFunction& f : int_functions) {
        if (!wanted(f.name)) continue;
        const IntCheck check{&f};
        ok &= run_set(f.name, "grid", grid(), threads, check);
        ok &= run_set(f.name, "strided", strided(stride), threads, check);
        ok &= run_set(f.name, "ranged", ranged(f, pairs), threads, check);
        ok &= run_set(f.name, "exact", exact(f), threads, check);
    }
    if (wanted("powr")) {
        ok &= run_set("powr", "grid", powr_grid(), threads, PowrCheck{});
        ok &= run_set("powr", "sample", pow_sample(4 * pairs, 20270101), threads, PowrCheck{});
    }
    return ok ? 0 : 1;
}
