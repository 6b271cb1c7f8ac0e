// SPDX-License-Identifier: MIT
// cr_check_pow: whether detmath::cr::pow is correctly rounded, against MPFR's pow rounded
// to binary32 (nearest, ties to even; subnormal results at their own precision).
//
//   cr_check_pow [--powr] [--pairs N] [--rows N] [--step S] [--threads T] [--compare] [--array [TARGET]]
//
// Sets of argument pairs:
//  - grid: special and extreme values of x and y against each other, both signs (±0,
//    subnormals, 1 and its neighbours, ±inf, NaN; y odd and even integers, halves, the
//    largest odd integer 2^24 - 1, powers near the overflow and underflow thresholds);
//  - integers: every integer y in [-40, 40], each with N x (default 2^14): half with
//    uniform bits, half with x^y in or near the binary32 range, random signs;
//  - fractions: y = ±1/2, ±1/4, ±3/2, each with 4N positive x of uniform bits;
//  - exact: every x^y that is a binary32 value or a midpoint with x = q^(2^k)·2^(j·2^k)
//    and y = n/2^k (k <= 3, q odd), and powers of two whose result is near the overflow or
//    underflow threshold, each with x and y also one unit off (the nearest non-exact
//    pairs); every S-th of those (default 1, all);
//  - sample: N pairs (default 2^24) from a fixed generator: a quarter with x within 2^-2
//    of 1 and y of uniform bits, a quarter within 2^-11 of 1 and y uniform, half with x of
//    uniform bits and y = t/log2 x for t uniform in [-155, 130] (results across the whole
//    range, subnormal included).
// --powr checks detmath::cr::powr in place of pow, on the pairs of every set with x > 0
// finite and y finite and non-zero (where powr(x, y) is x^y); with --array, either
// function's array form.
// Prints the count of pairs and of failures (the first few named); --compare also counts
// the host's powf and detmath::pow results that are not correctly rounded. Exit status 1
// on any failure.
#include <mpfr.h>

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "cr_array_option.hpp"
#include "cr_pairs.hpp"
#include "cr_pow_pairs.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "sweep.hpp"

namespace {

using namespace detmath::crcheck;
using Mpfr = Mpfr2<mpfr_pow>;

std::vector<Pair> grid() {
    const std::uint32_t xs[] = {0x00000000, 0x00000001, 0x00000003, 0x007fffff, 0x00800000, 0x3f000000,
                                0x3f7fffff, 0x3f800000, 0x3f800001, 0x40000000, 0x40400000, 0x41200000,
                                0x5f800000, 0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7fa00000};
    const std::uint32_t ys[] = {0x00000000, 0x00000001, 0x2edbe6ff, 0x3e800000, 0x3f000000, 0x3f800000,
                                0x3fc00000, 0x40000000, 0x40400000, 0x42fe0000, 0x43000000, 0x43150000,
                                0x43160000, 0x43170000, 0x4b7fffff, 0x4b800000, 0x4b800001, 0x4f000000,
                                0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7fa00000};
    return signed_grid<Pair>(xs, ys);
}

// x with x^y near [2^-151, 2^129): x = 2^(t/y), t uniform.
float x_for(Gen& g, float y) {
    const double t = -151.0 + 280.0 * g.unit();
    return static_cast<float>(std::exp2(t / static_cast<double>(y)));
}

std::vector<Pair> integers(std::uint64_t n) {
    std::vector<Pair> p;
    Gen g{1};
    for (int y = -40; y <= 40; ++y)
        for (std::uint64_t i = 0; i < n; ++i) {
            const float yf = static_cast<float>(y);
            float x = i % 2 ? g.finite_positive() : y == 0 ? 1.5f : x_for(g, yf);
            if (g() & 1) x = -x;
            p.push_back({x, yf});
        }
    return p;
}

std::vector<Pair> fractions(std::uint64_t n) {
    std::vector<Pair> p;
    Gen g{2};
    for (float y : {0.5f, -0.5f, 0.25f, -0.25f, 1.5f, -1.5f})
        for (std::uint64_t i = 0; i < 4 * n; ++i) p.push_back({g.finite_positive(), y});
    return p;
}

void with_neighbours(std::vector<Pair>& p, float x, float y) {
    for (float xx : {std::nextafter(x, 0.0f), x, std::nextafter(x, INFINITY)})
        for (float yy : {std::nextafter(y, -INFINITY), y, std::nextafter(y, INFINITY)}) {
            p.push_back({xx, yy});
            p.push_back({-xx, yy});
        }
}

std::vector<Pair> exact(std::uint64_t step) {
    std::vector<Pair> p;
    std::uint64_t found = 0;
    // x = q^(2^k)·2^(j·2^k), y = n/2^k: x^y = q^n·2^(j·n).
    for (int k = 0; k <= 3; ++k) {
        const std::uint64_t root = std::uint64_t{1} << k;
        for (std::uint64_t q = 3;; q += 2) {
            std::uint64_t m = 1;
            for (std::uint64_t i = 0; i < root; ++i) m *= q;
            if (m >= (1u << 24)) break;
            std::uint64_t qn = q;
            for (std::uint64_t n = 1; qn < (1u << 25); ++n, qn *= q) {
                if (k > 0 && n % 2 == 0) continue;
                if (k == 0 && n < 2) continue;
                const float y = static_cast<float>(std::ldexp(static_cast<double>(n), -k));
                for (int j = -160; j <= 130; ++j) {
                    const double xd = std::ldexp(static_cast<double>(m), j * static_cast<int>(root));
                    const float x = static_cast<float>(xd);
                    if (static_cast<double>(x) != xd || x == 0) continue;
                    const double e = std::log2(static_cast<double>(qn)) + static_cast<double>(j) * static_cast<double>(n);
                    if (e < -152 || e > 129 || found++ % step != 0) continue;
                    with_neighbours(p, x, y);
                }
            }
        }
    }
    // x = 2^e with e·y near -151 ... -149, -126 and 127, 128.
    for (int e = -149; e <= 127; ++e) {
        if (e == 0) continue;
        for (double t : {-151.0, -150.5, -150.0, -149.5, -149.0, -126.0, 127.0, 127.5, 128.0}) {
            const float y = static_cast<float>(t / e);
            if (found++ % step != 0) continue;
            with_neighbours(p, std::ldexp(1.0f, e), y);
        }
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t pairs = std::uint64_t{1} << 24, rows = std::uint64_t{1} << 14;
    std::uint64_t step = 1;
    unsigned threads = 6;
    bool compare = false;
    bool array = false;  // the array form, on every target or the one named
    bool powr = false;   // powr in place of pow, on the pairs where it is x^y
    std::string target;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") return std::printf("pow\n"), 0;  // the functions this checker proves
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--rows" && i + 1 < argc) rows = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--step" && i + 1 < argc) step = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--compare") compare = true;
        else if (a == "--powr") powr = true;
        else if (a == "--array") {
            array = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') target = argv[++i];
        }
        else {
            std::fprintf(stderr, "usage: cr_check_pow [--powr] [--pairs N] [--rows N] [--step S] [--threads T] [--compare] [--array [TARGET]]\n");
            return 2;
        }
    }
    if (threads < 1) threads = 1;
    struct Set {
        const char* name;
        std::vector<Pair> p;
    };
    Set sets[] = {{"grid", grid()},
                  {"integers", integers(rows)},
                  {"fractions", fractions(rows)},
                  {"exact", exact(step < 1 ? 1 : step)},
                  {"sample", pow_sample(pairs, 20261224)}};
    // --powr: the pairs with x > 0 finite and y finite and non-zero, where powr(x, y) is
    // x^y; its other values are its own definitions (domain errors, 0 and inf forms).
    if (powr)
        for (Set& set : sets)
            std::erase_if(set.p, [](const Pair& q) {
                const std::uint32_t bx = bits(q.x), ay = bits(q.y) & 0x7fffffff;
                return bx - 1 >= 0x7f7fffff || ay - 1 >= 0x7f7fffff;
            });
    std::vector<detmath::batch::detail::Target> targets{{0, "scalar function"}};
    if (array && (targets = detmath::crcheck::array_targets(target)).empty()) return 2;
    bool ok = true;
    for (const auto& tg : targets) {
    if (array) detmath::batch::detail::k_select(tg.id);
    for (const Set& set : sets) {
        std::atomic<std::uint64_t> failures{0}, host_wrong{0}, classic_wrong{0}, finite{0};
        std::mutex mu;
        std::vector<std::string> first;
        struct Local {
            Mpfr mp;
            std::vector<float> xs, ys, outs;
        };
        detmath::sweep::run<Local>(
            {threads, std::string("pow ") + set.name, 4096}, set.p.size(),
            [&](const std::uint64_t start, const std::uint64_t end, Local& l) {
                Mpfr& mp = l.mp;
                std::vector<float>&xs = l.xs, &ys = l.ys, &outs = l.outs;
                if (array) {
                    xs.clear(), ys.clear();
                    for (std::uint64_t i = start; i < end; ++i) xs.push_back(set.p[i].x), ys.push_back(set.p[i].y);
                    outs.resize(xs.size());
                    if (powr)
                        detmath::batch::cr::powr(xs.data(), ys.data(), outs.data(), xs.size());
                    else
                        detmath::batch::cr::pow(xs.data(), ys.data(), outs.data(), xs.size());
                }
                for (std::uint64_t i = start; i < end; ++i) {
                    const float x = set.p[i].x, y = set.p[i].y;
                    const float want = mp(x, y);
                    const float got = array ? outs[i - start] : powr ? detmath::cr::powr(x, y) : detmath::cr::pow(x, y);
                    if (std::isfinite(want) && want != 0) finite.fetch_add(1, std::memory_order_relaxed);
                    if (!same(got, want)) {
                        failures.fetch_add(1);
                        std::lock_guard<std::mutex> lock(mu);
                        if (first.size() < 10) {
                            char buf[160];
                            std::snprintf(buf, sizeof buf, "  %s(%08" PRIx32 ", %08" PRIx32 ") = %08" PRIx32
                                          ", correctly rounded %08" PRIx32, powr ? "powr" : "pow", bits(x), bits(y),
                                          bits(got), bits(want));
                            first.push_back(buf);
                        }
                    }
                    if (compare) {
                        host_wrong += !same(::powf(x, y), want);
                        classic_wrong += !same(detmath::pow(x, y), want);
                    }
                }
            },
            [](Local&) {});
        if (array) std::printf("[%s] ", tg.name);
        std::printf("%s %-10s %10zu pairs (%10" PRIu64 " finite non-zero) %6" PRIu64 " failures", powr ? "powr" : "pow",
                    set.name, set.p.size(), finite.load(), failures.load());
        if (compare)
            std::printf("  (powf %" PRIu64 ", detmath::pow %" PRIu64 " not correctly rounded)", host_wrong.load(),
                        classic_wrong.load());
        std::printf("\n");
        for (const std::string& f : first) std::printf("%s\n", f.c_str());
        ok &= failures == 0;
    }
    }
    return ok ? 0 : 1;
}
