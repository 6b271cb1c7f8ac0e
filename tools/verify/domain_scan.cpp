// SPDX-License-Identifier: MIT
// domain_scan: find every argument for which a function makes a NaN out of arguments
// that are not NaN (a domain error), and print what it returns there.
//
//   domain_scan [--stride S] [--threads T] [FUNCTION...]   (default: all, in table order)
//
// One-argument functions are tried on every S-th bit pattern (S = 1, the default: all
// 2^32; with S > 1 also on ±0, ±1 and its neighbours, the extremes and ±inf), the
// two-argument ones on a grid of special and ordinary values. Each line is
//   FUNCTION FIRST LAST RESULT COUNT
// for a run of tried arguments (bit patterns; "n:x" pairs for two-argument functions)
// that give the same NaN bits, so the domain errors show up as a few intervals. A
// closing line counts the NaN results that are not 0x7fc00000, the library's one
// generated NaN; the exit status is 1 when there is any. The results of the full run on
// x86-64 are in docs/domain_errors.md; CI runs a stride sample under each emulated CPU.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "detmath/math.hpp"
#include "functions.hpp"
#include "sweep.hpp"

namespace {

using detmath::cli::Args;
using detmath::cli::Function;
using detmath::cli::Kind;
using detmath::cli::Result;

constexpr std::uint32_t canonical_nan = 0x7fc00000;

bool is_nan_bits(std::uint32_t b) { return (b & 0x7fffffffu) > 0x7f800000u; }

struct Run {
    std::uint64_t first, last;  // positions in the scan order
    std::uint32_t result;
    std::uint64_t count;
};

// Appends position p with NaN result r to runs, extending the last run when r is the
// same (tried arguments between them gave no NaN or were skipped by the stride).
void add(std::vector<Run>& runs, std::uint64_t p, std::uint32_t r, bool contiguous) {
    if (!runs.empty() && runs.back().result == r && contiguous) {
        runs.back().last = p;
        ++runs.back().count;
    } else {
        runs.push_back({p, p, r, 1});
    }
}

float one_arg(const Function& f, float x) {
    Args a;
    a.x = x;
    if (f.kind == Kind::f_fs) {  // signgam is shared: the thread-safe twin gives the same bits
        int sign = 0;
        return detmath::lgamma_r(x, &sign);
    }
    const Result r = f.call(a);
    // Two outputs: a NaN of either counts, the other's pattern where only it is NaN.
    if (f.kind == Kind::v_fpp && r.value == r.value) return r.part;
    return r.value;
}

// A run continues while no non-NaN result (or NaN of other bits) came between. The
// tried arguments are cut into blocks that the threads take in turn, so that the fast
// stretches (whole NaN half-lines) do not leave threads idle.
std::vector<Run> scan_one(const Function& f, std::uint64_t stride, unsigned threads) {
    const std::uint64_t total = (std::uint64_t{1} << 32) / stride + ((std::uint64_t{1} << 32) % stride != 0);
    constexpr std::uint64_t block = 1 << 16;
    const std::uint64_t blocks = (total + block - 1) / block;
    std::vector<std::vector<Run>> parts(blocks);
    detmath::sweep::run<char>(
        {threads, f.name, 1}, blocks,
        [&](std::uint64_t kb, std::uint64_t ke, char&) {
            for (std::uint64_t k = kb; k < ke; ++k) {
                const std::uint64_t lo = k * block, hi = std::min(total, lo + block);
                std::vector<Run>& runs = parts[k];
                std::uint64_t prev = UINT64_MAX;
                for (std::uint64_t i = lo; i < hi; ++i) {
                    const std::uint32_t bits = static_cast<std::uint32_t>(i * stride);
                    if (is_nan_bits(bits)) continue;
                    const std::uint32_t r = std::bit_cast<std::uint32_t>(one_arg(f, std::bit_cast<float>(bits)));
                    if (!is_nan_bits(r)) continue;
                    add(runs, bits, r, prev != UINT64_MAX && prev == i - 1);
                    prev = i;
                }
            }
        },
        [](char&) {});
    std::vector<Run> all;
    for (const std::vector<Run>& p : parts)
        for (const Run& r : p) {
            if (!all.empty() && all.back().result == r.result && all.back().last + stride == r.first) {
                all.back().last = r.last;  // a run split between two blocks
                all.back().count += r.count;
            } else {
                all.push_back(r);
            }
        }
    // A sample still tries the edges, where single arguments fail (sin(inf), atanh(-inf)).
    if (stride > 1) {
        const std::uint32_t edges[] = {0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x3f7fffff, 0x3f800000,
                                       0x3f800001, 0x7f7fffff, 0x7f800000};
        for (std::uint32_t e : edges)
            for (std::uint32_t bits : {e, e | 0x80000000u}) {
                if (bits % stride == 0) continue;  // tried already
                const std::uint32_t r = std::bit_cast<std::uint32_t>(one_arg(f, std::bit_cast<float>(bits)));
                if (is_nan_bits(r)) all.push_back({bits, bits, r, 1});
            }
    }
    return all;
}

// The grid of the two-argument functions: special values, small integers and halves,
// and a few ordinary values of both signs.
std::vector<float> grid_values() {
    const std::uint32_t positive[] = {0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x3e800000, 0x3f000000,
                                      0x3f7fffff, 0x3f800000, 0x3f800001, 0x3fc00000, 0x3fc90fdb, 0x40000000,
                                      0x40400000, 0x40490fdb, 0x40a00000, 0x41200000, 0x4b000000, 0x4b000001,
                                      0x4f000000, 0x7f7fffff, 0x7f800000};
    std::vector<float> v;
    for (std::uint32_t b : positive) {
        v.push_back(std::bit_cast<float>(b));
        v.push_back(std::bit_cast<float>(b | 0x80000000u));
    }
    return v;
}

constexpr int grid_ints[] = {INT_MIN, -1000, -3, -2, -1, 0, 1, 2, 3, 1000, INT_MAX};

std::vector<Run> scan_two(const Function& f, std::vector<std::string>& labels) {
    const std::vector<float> v = grid_values();
    std::vector<Run> runs;
    auto visit = [&](const Args& a, std::string label) {
        const std::uint32_t r = std::bit_cast<std::uint32_t>(f.call(a).value);
        if (!is_nan_bits(r)) return;
        labels.push_back(std::move(label));
        runs.push_back({labels.size() - 1, labels.size() - 1, r, 1});
    };
    char buf[64];
    if (f.kind == Kind::f_fi || f.kind == Kind::f_if) {
        for (int n : grid_ints)
            for (float x : v) {
                // The recurrences take about |n| steps for |n| <= |x|: the extreme orders
                // only with arguments that every order answers at once.
                const bool large = (x <= -2.0f || x >= 2.0f) && x - x == 0.0f;  // finite, |x| >= 2
                if ((n == INT_MIN || n == INT_MAX) && large) continue;
                Args a;
                a.x = x;
                a.n = n;
                std::snprintf(buf, sizeof buf, "%d:0x%08x", n, std::bit_cast<std::uint32_t>(x));
                visit(a, buf);
            }
    } else {
        for (float x : v)
            for (float y : v) {
                Args a;
                a.x = x;
                a.y = y;
                std::snprintf(buf, sizeof buf, "0x%08x:0x%08x", std::bit_cast<std::uint32_t>(x),
                              std::bit_cast<std::uint32_t>(y));
                visit(a, buf);
            }
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t stride = 1;
    unsigned threads = 8;
    std::vector<std::string_view> only;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if ((a == "--stride" || a == "--threads") && i + 1 < argc) {
            const unsigned long long v = std::strtoull(argv[++i], nullptr, 10);
            if (v == 0 || v > (1ull << 32)) {
                std::fprintf(stderr, "domain_scan: bad %s\n", argv[i - 1]);
                return 2;
            }
            if (a == "--stride") stride = v; else threads = static_cast<unsigned>(v);
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "domain_scan: unknown option %s\n", argv[i]);
            return 2;
        } else {
            if (!detmath::cli::find_function(a)) {
                std::fprintf(stderr, "domain_scan: unknown function %s\n", argv[i]);
                return 2;
            }
            only.push_back(a);
        }
    }
    // The functions named, in the order given (the costly ones can go last), or all.
    std::vector<const Function*> order;
    for (std::string_view n : only) order.push_back(detmath::cli::find_function(n));
    if (only.empty())
        for (const Function& f : detmath::cli::functions()) order.push_back(&f);
    std::uint64_t bad = 0;
    for (const Function* fp : order) {
        const Function& f = *fp;
        if (f.kind == Kind::i_f || f.kind == Kind::f_fip) continue;  // no NaN results; lgamma_r is lgamma
        const bool one = f.kind == Kind::f_f || f.kind == Kind::f_fs || f.kind == Kind::v_fpp;
        std::vector<std::string> labels;
        const std::vector<Run> runs = one ? scan_one(f, stride, threads) : scan_two(f, labels);
        for (const Run& r : runs) {
            if (r.result != canonical_nan) bad += r.count;
            if (one) {
                std::printf("%-6s 0x%08x 0x%08x 0x%08x %llu\n", f.name, static_cast<unsigned>(r.first),
                            static_cast<unsigned>(r.last), r.result, static_cast<unsigned long long>(r.count));
            } else {
                std::printf("%-6s %s 0x%08x\n", f.name, labels[r.first].c_str(), r.result);
            }
        }
        std::fflush(stdout);
    }
    std::printf("NaN results other than 0x7fc00000: %llu\n", static_cast<unsigned long long>(bad));
    return bad ? 1 : 0;
}
