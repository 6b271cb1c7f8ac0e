// SPDX-License-Identifier: MIT
// cr_check_atan2: whether detmath::cr::atan2 is correctly rounded, against MPFR's atan2
// rounded to binary32 (nearest, ties to even; subnormal results at their own precision);
// with --pi the same for detmath::cr::atan2pi against MPFR's atan2pi, the angle in units
// of π (the midpoints of the near set then those of binary32 values in (0, 1), the
// angles π·M, and the row atan2pi(t, 1) against cr::atanpi(t)).
//
//   cr_check_atan2 [--pi] [--pairs N] [--near N] [--rows] [--threads T] [--compare]
//
// The sets of arguments:
//  - grid: special and extreme values (±0, subnormals, the normal seam, 1, the largest
//    float, ±inf, NaN, ...) against each other, all signs;
//  - sample: N pairs (default 2^24) from a fixed generator, each also with its signs and
//    its order changed: a quarter with both bit patterns uniform, the rest with exponents
//    at most 30 apart;
//  - near: pairs whose angle lies next to a binary32 midpoint, where the result is decided
//    on the slow path. For N midpoints M in (0, π) (default 2^16) the convergents p/q of
//    the continued fraction of |tan M| with p, q < 2^24 give y = p, x = ±q (and these
//    scaled by 2^-100 and 2^100), within about 1/q^2 of tan M; also y = ±that. The count
//    of pairs whose angle is within 2^-40 of a midpoint (relative) is printed;
//  - with --rows, four rows of all 2^32 patterns: atan2(y, 1) equals cr::atan(y) bit for
//    bit, and atan2(y, -1), atan2(1, x), atan2(-1, x) are correctly rounded.
// The sample and the rows take their reference from a filter where it can: the host's
// binary64 atan2 widened by a relative 2^-45 on both sides; when both ends round to the
// same binary32 value that is the reference, otherwise MPFR decides (as tools/verify/cr_check.cpp
// does). The grid and the near pairs go to MPFR every time.
// Prints the count of pairs and of failures per set (the first few named); --compare
// also counts the host's atan2f and detmath::atan2 results that are not correctly
// rounded (unsigned pairs of the grid and the sample). Exit status 1 on any failure.
#include <mpfr.h>

#include <algorithm>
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
bool g_pi = false;  // --pi: atan2pi in place of atan2

// MPFR's atan2 or atan2pi, as --pi says; one per thread.
struct Mpfr {
    Mpfr2<mpfr_atan2> angle;
    Mpfr2<mpfr_atan2pi> turns;
    float operator()(float y, float x) { return g_pi ? turns(y, x) : angle(y, x); }
};

float tested(float y, float x) { return g_pi ? detmath::cr::atan2pi(y, x) : detmath::cr::atan2(y, x); }

// The reference by the filter, or MPFR where the filter cannot decide. For atan2pi the
// host's binary64 atan2 divided by the binary64 π (a relative 2^-53 more).
float reference(Mpfr& mp, float y, float x) {
    double v = std::atan2(static_cast<double>(y), static_cast<double>(x));
    if (g_pi) v /= 3.141592653589793;
    if (v != v || v == 0.0) return static_cast<float>(v);
    const float lo = static_cast<float>(v * (1.0 - 0x1p-45)), hi = static_cast<float>(v * (1.0 + 0x1p-45));
    if (bits(lo) == bits(hi)) return lo;
    return mp(y, x);
}

struct Pair {
    float y, x;
};

std::vector<Pair> grid() {
    const std::uint32_t v[] = {0x00000000, 0x00000001, 0x00000002, 0x00000003, 0x007fffff, 0x00800000,
                               0x00800001, 0x0c000000, 0x1f800000, 0x33800000, 0x3f7fffff, 0x3f800000,
                               0x3f800001, 0x40000000, 0x40490fdb, 0x4b800000, 0x5f800000, 0x7f000000,
                               0x7f7ffffe, 0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7fa00000};
    return signed_grid<Pair>(v, v);
}

// Exponents of y and x at most 30 apart.
std::vector<Pair> sample(std::uint64_t n) { return near_exponents_sample<Pair>(n, 30); }

// Pairs (p, ±q) with p/q a convergent of |tan M| for midpoints M of binary32 values in
// (0, π); `close` counts those whose angle lies within 2^-40 of M. With --pi the
// midpoints M of binary32 values in (0, 1) and the angles π·M.
std::vector<Pair> near_midpoints(std::uint64_t n, std::uint64_t& close) {
    std::vector<Pair> p;
    Gen g{3141592653};
    mpfr_t m, t, a, e;
    mpfr_inits2(256, m, t, a, e, static_cast<mpfr_ptr>(nullptr));
    close = 0;
    for (std::uint64_t k = 0; k < n; ++k) {
        // Half the midpoints uniform in value over (0, π), half uniform in their bit
        // patterns from 2^-30 up.
        const std::uint64_t r = g();
        const std::uint32_t top = g_pi ? 0x3f800000 : 0x40490fdb;  // 1 or π
        const double span = g_pi ? 1.0 : 3.14159265;
        std::uint32_t b = (k & 1) ? static_cast<std::uint32_t>(0x30800000 + r % (top - 0x30800000))
                                  : bits(static_cast<float>(static_cast<double>(r >> 11) * 0x1p-53 * span));
        if (b == 0 || b >= top) continue;
        mpfr_set_flt(m, f32(b), MPFR_RNDN);
        mpfr_set_flt(t, f32(b + 1), MPFR_RNDN);
        mpfr_add(m, m, t, MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);  // the midpoint, exact
        if (g_pi) mpfr_tanpi(t, m, MPFR_RNDN);
        else mpfr_tan(t, m, MPFR_RNDN);
        const bool negative = mpfr_sgn(t) < 0;
        mpfr_abs(t, t, MPFR_RNDN);
        // Convergents h/k of t: h = a·h1 + h2, k = a·k1 + k2.
        std::uint64_t h1 = 1, h2 = 0, k1 = 0, k2 = 1;
        for (int step = 0; step < 60; ++step) {
            mpfr_floor(a, t);
            if (mpfr_cmp_ui(a, 1u << 25) >= 0) break;
            const std::uint64_t q = mpfr_get_ui(a, MPFR_RNDN);
            const std::uint64_t h = q * h1 + h2, kk = q * k1 + k2;
            if (h >= (1u << 24) || kk >= (1u << 24)) break;
            if (h > 0) {
                for (double s : {1.0, 0x1p-100, 0x1p100}) {
                    const float y = static_cast<float>(static_cast<double>(h) * s);
                    const float x = static_cast<float>(static_cast<double>(kk) * s) * (negative ? -1.0f : 1.0f);
                    p.push_back({y, x});
                    p.push_back({-y, x});
                }
                // How close the angle comes to M.
                mpfr_set_ui(e, static_cast<unsigned long>(h), MPFR_RNDN);
                mpfr_set_ui(a, static_cast<unsigned long>(kk), MPFR_RNDN);
                if (negative) mpfr_neg(a, a, MPFR_RNDN);
                if (g_pi) mpfr_atan2pi(e, e, a, MPFR_RNDN);
                else mpfr_atan2(e, e, a, MPFR_RNDN);
                mpfr_sub(e, e, m, MPFR_RNDN);
                mpfr_div(e, e, m, MPFR_RNDN);
                mpfr_abs(e, e, MPFR_RNDN);
                if (mpfr_cmp_ui_2exp(e, 1, -40) < 0) ++close;
                mpfr_floor(a, t);
            }
            h2 = h1, h1 = h, k2 = k1, k1 = kk;
            mpfr_sub(t, t, a, MPFR_RNDN);
            if (mpfr_zero_p(t)) break;
            mpfr_ui_div(t, 1, t, MPFR_RNDN);
        }
    }
    mpfr_clears(m, t, a, e, static_cast<mpfr_ptr>(nullptr));
    mpfr_free_cache();
    return p;
}

struct Counts {
    std::atomic<std::uint64_t> count{0}, failures{0}, host_wrong{0}, classic_wrong{0};
    std::mutex mu;
    std::vector<std::string> first;
    void fail(const char* what, float y, float x, float got, float want) {
        failures.fetch_add(1);
        std::lock_guard<std::mutex> lock(mu);
        if (first.size() < 10) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "  %s(%08" PRIx32 ", %08" PRIx32 ") = %08" PRIx32 ", expected %08" PRIx32, what,
                          bits(y), bits(x), bits(got), bits(want));
            first.emplace_back(buf);
        }
    }
    bool report(const char* name, const char* unit) {
        std::printf("%s %-10s %12" PRIu64 " %s %6" PRIu64 " failures", g_pi ? "atan2pi" : "atan2", name, count.load(),
                    unit, failures.load());
        return failures == 0;
    }
};

// Runs f(i, counts) for i in [0, n) on the threads, in chunks.
template <class F>
void parallel(std::uint64_t n, unsigned threads, F f, const std::string& label = {}) {
    detmath::sweep::run<Mpfr>(
        {threads, label}, n,
        [&](std::uint64_t start, std::uint64_t end, Mpfr& mp) {
            for (std::uint64_t i = start; i < end; ++i) f(mp, i);
        },
        [](Mpfr&) {});
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t pairs = std::uint64_t{1} << 24, nears = std::uint64_t{1} << 16;
    unsigned threads = 6;
    bool array = false;  // the array form, on every target or the one named
    std::string target;
    bool compare = false, rows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") return std::printf("atan2\natan2pi\n"), 0;  // the functions this checker proves
        else if (a == "--pairs" && i + 1 < argc) pairs = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--near" && i + 1 < argc) nears = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--compare") compare = true;
        else if (a == "--rows") rows = true;
        else if (a == "--array") {
            array = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') target = argv[++i];
        }
        else if (a == "--pi") g_pi = true;
        else {
            std::fprintf(stderr, "usage: cr_check_atan2 [--pairs N] [--near N] [--rows] [--threads T] [--compare] [--array [TARGET]]\n");
            std::fprintf(stderr, "usage: cr_check_atan2 [--pi] [--pairs N] [--near N] [--rows] [--threads T] [--compare]\n");
            return 2;
        }
    }
    if (threads < 1) threads = 1;
    bool ok = true;
    std::vector<detmath::batch::detail::Target> targets{{0, "scalar function"}};
    if (array && (targets = detmath::crcheck::array_targets(target)).empty()) return 2;

    std::uint64_t close = 0;
    struct Set {
        const char* name;
        std::vector<Pair> p;
        int variants;  // 1, or 8: signs and order
        bool filter;
    };
    const Set sets[] = {{"grid", grid(), 1, false},
                        {"sample", sample(pairs), 8, true},
                        {"near", near_midpoints(nears, close), 1, false}};
    for (const auto& tg : targets) {
    if (array) detmath::batch::detail::k_select(tg.id);
    for (const Set& set : sets) {
        Counts c;
        auto variant = [&](std::uint64_t i, int v, float& y, float& x) {
            y = set.p[i].y, x = set.p[i].x;
            if (v & 1) y = -y;
            if (v & 2) x = -x;
            if (v & 4) std::swap(x, y);
        };
        // --array: every result of the set from the array form first, in runs of 2^16.
        std::vector<float> gots;
        if (array) {
            const std::uint64_t total = set.p.size() * static_cast<std::uint64_t>(set.variants);
            gots.resize(total);
            std::vector<float> ys, xs;
            for (std::uint64_t k = 0; k < total; k += 65536) {
                ys.clear(), xs.clear();
                for (std::uint64_t j = k; j < std::min<std::uint64_t>(total, k + 65536); ++j) {
                    float y, x;
                    variant(j / static_cast<std::uint64_t>(set.variants), static_cast<int>(j % static_cast<std::uint64_t>(set.variants)), y, x);
                    ys.push_back(y), xs.push_back(x);
                }
                if (g_pi)
                    detmath::batch::cr::atan2pi(ys.data(), xs.data(), gots.data() + k, ys.size());
                else
                    detmath::batch::cr::atan2(ys.data(), xs.data(), gots.data() + k, ys.size());
            }
        }
        parallel(set.p.size(), threads, [&](Mpfr& mp, std::uint64_t i) {
            for (int v = 0; v < set.variants; ++v) {
                float y, x;
                variant(i, v, y, x);
                const float want = set.filter ? reference(mp, y, x) : mp(y, x);
                const float got = array ? gots[i * static_cast<std::uint64_t>(set.variants) + static_cast<std::uint64_t>(v)]
                                        : tested(y, x);
                c.count.fetch_add(1, std::memory_order_relaxed);
                if (!same(got, want)) c.fail(g_pi ? "atan2pi" : "atan2", y, x, got, want);
                if (compare && v == 0) {
                    // atan2pi: the host's float atan2f divided by the binary32 π.
                    const float host = g_pi ? ::atan2f(y, x) / 3.14159265f : ::atan2f(y, x);
                    const float classic = g_pi ? detmath::atan2(y, x) / 3.14159265f : detmath::atan2(y, x);
                    c.host_wrong += !same(host, want);
                    c.classic_wrong += !same(classic, want);
                }
            }
        }, std::string(g_pi ? "atan2pi " : "atan2 ") + set.name);
        if (array) std::printf("[%s] ", tg.name);
        ok &= c.report(set.name, "pairs");
        if (compare)
            std::printf("  (of %zu: atan2f%s %" PRIu64 ", detmath::atan2%s %" PRIu64 " not correctly rounded)",
                        set.p.size(), g_pi ? "/π" : "", c.host_wrong.load(), g_pi ? "/π" : "", c.classic_wrong.load());
        if (set.p.data() == sets[2].p.data())
            std::printf("  (%" PRIu64 " convergents within 2^-40 of a midpoint)", close);
        std::printf("\n");
        for (const std::string& f : c.first) std::printf("%s\n", f.c_str());
    }
    }

    if (rows) {
        const std::uint64_t all = std::uint64_t{1} << 32;
        struct Row {
            const char* name;
            int kind;  // 0: atan2(t, 1) against atan; 1: atan2(t, -1); 2: atan2(1, t); 3: atan2(-1, t)
        };
        for (const Row row : {Row{"x=1", 0}, Row{"x=-1", 1}, Row{"y=1", 2}, Row{"y=-1", 3}}) {
            Counts c;
            parallel(all, threads, [&](Mpfr& mp, std::uint64_t i) {
                const float t = f32(static_cast<std::uint32_t>(i));
                const float y = row.kind < 2 ? t : (row.kind == 2 ? 1.0f : -1.0f);
                const float x = row.kind >= 2 ? t : (row.kind == 0 ? 1.0f : -1.0f);
                const float got = tested(y, x);
                const float want = row.kind != 0 ? reference(mp, y, x) : g_pi ? detmath::cr::atanpi(t) : detmath::cr::atan(t);
                c.count.fetch_add(1, std::memory_order_relaxed);
                if (!same(got, want)) c.fail(g_pi ? "atan2pi" : "atan2", y, x, got, want);
            }, std::string(g_pi ? "atan2pi " : "atan2 ") + row.name);
            ok &= c.report(row.name, "patterns");
            std::printf("%s\n", row.kind != 0 ? "" : g_pi ? "  (against cr::atanpi)" : "  (against cr::atan)");
            for (const std::string& f : c.first) std::printf("%s\n", f.c_str());
        }
    }
    return ok ? 0 : 1;
}
