// SPDX-License-Identifier: MIT
// cr_check_hypot: whether detmath::cr::hypot is correctly rounded, against MPFR's hypot
// rounded to binary32 (nearest, ties to even; subnormal results at their own precision).
//
//   cr_check_hypot [--pairs N] [--step STEP] [--threads T] [--compare]
//
// Three sets of arguments, each pair also with its signs and its order changed:
//  - a grid of special and extreme values (±0, subnormals, the normal seam, 1, the
//    largest float, ±inf, NaN) against each other;
//  - the exact midpoints (every STEP-th of the some 720 000 triples, default 64): x = k(m^2 - n^2), y = 2kmn with hypotenuse k(m^2 + n^2) an odd
//    25-bit integer (a binary32 midpoint, to be rounded to even), and the neighbours of
//    x, scaled by 2^j over the whole range, subnormal and overflowing results included;
//  - N pairs (default 2^24) drawn from a fixed generator: a quarter with both bit
//    patterns uniform, the rest with exponents at most 12 apart, where neither square
//    is negligible.
// Prints the count of pairs and of failures (the first few named); --compare also counts
// the host's hypotf and detmath::hypot results that are not correctly rounded. Exit
// status 1 on any failure.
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
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "sweep.hpp"

namespace {

using namespace detmath::crcheck;
using Mpfr = Mpfr2<mpfr_hypot>;

struct Pair {
    float x, y;
};

std::vector<Pair> grid() {
    const std::uint32_t v[] = {0x00000000, 0x00000001, 0x00000002, 0x00000003, 0x007fffff, 0x00800000,
                               0x00800001, 0x1f800000, 0x3f800000, 0x3f800001, 0x40400000, 0x40800000,
                               0x5f800000, 0x5f800001, 0x7f000000, 0x7f7ffffe, 0x7f7fffff, 0x7f800000,
                               0x7fc00000, 0x7fa00000};
    std::vector<Pair> p;
    for (std::uint32_t a : v)
        for (std::uint32_t b : v) p.push_back({f32(a), f32(b)});
    return p;
}

// Pythagorean triples (m^2 - n^2, 2mn, m^2 + n^2), times k, whose hypotenuse is an odd
// integer of 25 bits: a binary32 midpoint; legs below 2^24 are exact binary32 values.
std::vector<Pair> midpoints(std::uint64_t step) {
    std::vector<Pair> p;
    std::uint64_t found = 0;
    for (std::uint64_t m = 2; m * m < (1u << 25); ++m)
        for (std::uint64_t n = 1 + (m & 1); n < m; n += 2) {
            std::uint64_t c = m * m + n * n;
            if (c < (1u << 24) / 9 || c >= (1u << 25)) continue;
            for (std::uint64_t k = 1; k * c < (1u << 25); k += 2) {
                const std::uint64_t h = k * c;
                if (h < (1u << 24)) continue;
                const std::uint64_t a = k * (m * m - n * n), b = k * 2 * m * n;
                if (a >= (1u << 24) || b >= (1u << 24) || found++ % step != 0) continue;
                for (int j : {-172, -160, -150, -140, -126, -60, -24, 0, 40, 80, 100, 102, 103, 104}) {
                    const float x = std::ldexp(static_cast<float>(a), j), y = std::ldexp(static_cast<float>(b), j);
                    if (x == 0 || y == 0 || std::isinf(x) || std::isinf(y)) continue;
                    p.push_back({x, y});
                    p.push_back({std::nextafter(x, 0.0f), y});
                    p.push_back({std::nextafter(x, INFINITY), y});
                }
            }
        }
    return p;
}

// Exponents of x and y at most 12 apart.
std::vector<Pair> sample(std::uint64_t n) { return near_exponents_sample<Pair>(n, 12); }

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t pairs = std::uint64_t{1} << 24;
    unsigned threads = 8;
    std::uint64_t step = 64;
    bool compare = false;
    bool array = false;  // the array form, on every target or the one named
    std::string target;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") return std::printf("hypot\n"), 0;  // the functions this checker proves
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--step" && i + 1 < argc) step = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--compare") compare = true;
        else if (a == "--array") {
            array = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') target = argv[++i];
        }
        else {
            std::fprintf(stderr, "usage: cr_check_hypot [--pairs N] [--step STEP] [--threads T] [--compare] [--array [TARGET]]\n");
            return 2;
        }
    }
    if (threads < 1) threads = 1;
    struct Set {
        const char* name;
        std::vector<Pair> p;
    };
    const Set sets[] = {{"grid", grid()}, {"midpoints", midpoints(step < 1 ? 1 : step)}, {"sample", sample(pairs)}};
    std::vector<detmath::batch::detail::Target> targets{{0, "scalar function"}};
    if (array && (targets = detmath::crcheck::array_targets(target)).empty()) return 2;
    bool ok = true;
    for (const auto& tg : targets) {
    if (array) detmath::batch::detail::k_select(tg.id);
    for (const Set& set : sets) {
        std::atomic<std::uint64_t> count{0}, failures{0}, host_wrong{0}, classic_wrong{0};
        std::mutex mu;
        std::vector<std::string> first;
        struct Local {
            Mpfr mp;
            std::vector<float> xs, ys, outs;
        };
        detmath::sweep::run<Local>(
            {threads, std::string("hypot ") + set.name, 4096}, set.p.size(),
            [&](const std::uint64_t start, const std::uint64_t end, Local& l) {
                Mpfr& mp = l.mp;
                std::vector<float>&xs = l.xs, &ys = l.ys, &outs = l.outs;
                auto variant = [&](std::uint64_t i, int v, float& x, float& y) {  // signs and order
                    x = set.p[i].x, y = set.p[i].y;
                    if (v & 1) x = -x;
                    if (v & 2) y = -y;
                    if (v & 4) std::swap(x, y);
                };
                if (array) {
                    xs.clear(), ys.clear();
                    for (std::uint64_t i = start; i < end; ++i)
                        for (int v = 0; v < 8; ++v) {
                            float x, y;
                            variant(i, v, x, y);
                            xs.push_back(x), ys.push_back(y);
                        }
                    outs.resize(xs.size());
                    detmath::batch::cr::hypot(xs.data(), ys.data(), outs.data(), xs.size());
                }
                for (std::uint64_t i = start; i < end; ++i)
                    for (int v = 0; v < 8; ++v) {
                        float x, y;
                        variant(i, v, x, y);
                        const float want = mp(x, y);
                        const float got = array ? outs[(i - start) * 8 + static_cast<std::uint64_t>(v)] : detmath::cr::hypot(x, y);
                        count.fetch_add(1, std::memory_order_relaxed);
                        if (!same(got, want)) {
                            failures.fetch_add(1);
                            std::lock_guard<std::mutex> lock(mu);
                            if (first.size() < 10) {
                                char buf[160];
                                std::snprintf(buf, sizeof buf, "  hypot(%08" PRIx32 ", %08" PRIx32 ") = %08" PRIx32
                                              ", correctly rounded %08" PRIx32, bits(x), bits(y), bits(got), bits(want));
                                first.push_back(buf);
                            }
                        }
                        if (compare && v == 0) {
                            host_wrong += !same(::hypotf(x, y), want);
                            classic_wrong += !same(detmath::hypot(x, y), want);
                        }
                    }
            },
            [](Local&) {});
        if (array) std::printf("[%s] ", tg.name);
        std::printf("hypot %-10s %12" PRIu64 " pairs %6" PRIu64 " failures", set.name, count.load(), failures.load());
        if (compare)
            std::printf("  (of %zu unsigned pairs: hypotf %" PRIu64 ", detmath::hypot %" PRIu64 " not correctly rounded)",
                        set.p.size(), host_wrong.load(), classic_wrong.load());
        std::printf("\n");
        for (const std::string& f : first) std::printf("%s\n", f.c_str());
        ok &= failures == 0;
    }
    }
    return ok ? 0 : 1;
}
