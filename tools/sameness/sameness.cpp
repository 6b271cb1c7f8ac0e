// SPDX-License-Identifier: MIT
// detmath_sameness: the library's functions against the forms they replaced (prev/),
// bit for bit (NaN results compare equal to any NaN: their sign and payload are not
// part of the contract).
//
//   detmath_sameness [--stride N] [--threads T] [FUNCTION...]
//
// One-argument functions: every N-th bit pattern from 0 (N = 1: all 2^32).
// Two-argument functions: every pair of a grid of special values (zeros, subnormals,
// the ends of every binade, infinities, NaNs, both signs) and 2^28 / N pseudo-random
// pairs of a fixed sequence, half of them of nearby magnitudes.
// Prints one line per function (inputs, differences, the first difference) and exits
// 1 if any function differs, 2 on bad usage.
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <thread>
#include <vector>

#include "core/bits.hpp"
#include "detmath/math.hpp"

namespace detmath_prev {
// The replaced forms are declared by hand, not through a header, so the compiler cannot check them
// against their definitions. A changed parameter list shows up at link time at the earliest, and a
// changed return type may link and be misread.
float my_sqrt(float) noexcept;
float floor(float) noexcept;
float ceil(float) noexcept;
float rint(float) noexcept;
float fabs(float) noexcept;
float copysign(float, float) noexcept;
int logb(float) noexcept;
int finite(float) noexcept;
float asin(float) noexcept;
float acos(float) noexcept;
float asinh(float) noexcept;
float acosh(float) noexcept;
float atan(float) noexcept;
float my_atan2(float, float) noexcept;
float hypot(float, float) noexcept;
// A type distinct from detmath::complex even with the same members, which is why the two-argument
// wrappers below exist once per namespace. Its layout must stay the one the replaced cabs and
// z_abs were built with.
struct complex {
    float x;
    float y;
};
float cabs(complex) noexcept;
float z_abs(const complex*) noexcept;
}  // namespace detmath_prev

namespace {

using detmath::detail::bits;
using detmath::detail::f32;

// Results as bit patterns: floats with NaNs made one pattern, ints as they are.
using F1 = std::uint32_t (*)(std::uint32_t);
using F2 = std::uint32_t (*)(std::uint32_t, std::uint32_t);
// Only a NaN compares unequal to itself. Zeros keep their sign, so +0 against -0 (0x00000000
// against 0x80000000) counts as a difference.
std::uint32_t canon(float r) { return r != r ? 0x7fc00000u : bits(r); }

// Taking the function as a template argument makes each instantiation a plain function of type F1,
// so the table can hold functions with float and int results side by side.
template <auto F>
std::uint32_t one(std::uint32_t x) {
    // An int result bypasses canon, whose float parameter would convert it: 1 would become
    // 0x3f800000, and large values would be rounded.
    if constexpr (std::is_same_v<decltype(F(0.0f)), int>)
        return static_cast<std::uint32_t>(F(f32(x)));
    else
        return canon(F(f32(x)));
}
// There is no branch for int results here, because the functions in the binary table all return
// float.
template <auto F>
std::uint32_t two(std::uint32_t x, std::uint32_t y) {
    return canon(F(f32(x), f32(y)));
}

// The braces build the complex type of the namespace being called, which gives cabs the two-float
// shape that two<> expects.
float cabs_new(float x, float y) { return detmath::cabs({x, y}); }
float cabs_prev(float x, float y) { return detmath_prev::cabs({x, y}); }
float z_abs_new(float x, float y) {
    const detmath::complex z{x, y};
    return detmath::z_abs(&z);
}
float z_abs_prev(float x, float y) {
    const detmath_prev::complex z{x, y};
    return detmath_prev::z_abs(&z);
}

// Both pointers take and return bit patterns, so comparing two results is a plain integer
// comparison.
struct Unary {
    const char* name;
    F1 now, prev;
};
struct Binary {
    const char* name;
    F2 now, prev;
};

// The name is both what the command line is matched against and what is printed, and table order
// is output order. A function added here also needs its declaration in detmath_prev.
const Unary unary[] = {
    {"my_sqrt", one<detmath::my_sqrt>, one<detmath_prev::my_sqrt>},
    {"floor", one<detmath::floor>, one<detmath_prev::floor>},
    {"ceil", one<detmath::ceil>, one<detmath_prev::ceil>},
    {"rint", one<detmath::rint>, one<detmath_prev::rint>},
    {"fabs", one<detmath::fabs>, one<detmath_prev::fabs>},
    {"logb", one<detmath::logb>, one<detmath_prev::logb>},
    {"finite", one<detmath::finite>, one<detmath_prev::finite>},
    {"asin", one<detmath::asin>, one<detmath_prev::asin>},
    {"acos", one<detmath::acos>, one<detmath_prev::acos>},
    {"asinh", one<detmath::asinh>, one<detmath_prev::asinh>},
    {"acosh", one<detmath::acosh>, one<detmath_prev::acosh>},
    {"atan", one<detmath::atan>, one<detmath_prev::atan>},
};
const Binary binary[] = {
    {"copysign", two<detmath::copysign>, two<detmath_prev::copysign>},
    {"my_atan2", two<detmath::my_atan2>, two<detmath_prev::my_atan2>},
    {"hypot", two<detmath::hypot>, two<detmath_prev::hypot>},
    {"cabs", two<cabs_new>, two<cabs_prev>},
    {"z_abs", two<z_abs_new>, two<z_abs_prev>},
};

// Here first is an index into the sweep, not an argument: the caller must map it back the way its
// check did. It means something only when differences is not zero.
struct Outcome {
    std::uint64_t inputs = 0, differences = 0;
    std::uint64_t first = UINT64_MAX;  // index of the first differing input
};

// Runs check(i) for i in [0, n) on T threads in chunks; check returns whether input i
// agrees. Differences are counted and the smallest differing index kept.
template <class Check>
Outcome sweep(std::uint64_t n, unsigned threads, Check check) {
    constexpr std::uint64_t chunk = 1u << 16;
    // These are the only values the workers share. Since check runs on several threads at once, it
    // must not write to shared state.
    std::atomic<std::uint64_t> next{0}, diffs{0}, first{UINT64_MAX};
    auto work = [&] {
        for (;;) {
            // The atomic add hands each chunk to exactly one thread, so no index is checked twice
            // or skipped. With n = 100000 the chunks are [0, 65536) and [65536, 100000).
            const std::uint64_t lo = next.fetch_add(chunk);
            if (lo >= n) return;
            const std::uint64_t hi = std::min(n, lo + chunk);
            // Counting in locals and publishing once per chunk keeps the threads from contending
            // for the atomics on each input.
            std::uint64_t d = 0, f = UINT64_MAX;
            for (std::uint64_t i = lo; i < hi; ++i)
                if (!check(i)) {
                    ++d;
                    f = std::min(f, i);
                }
            if (d) {
                diffs += d;
                std::uint64_t cur = first.load();
                // Chunks finish in any order, so first is lowered only if f is smaller. A failed
                // exchange reloads cur, and the loop ends once f is stored or an index no larger
                // is already there.
                while (f < cur && !first.compare_exchange_weak(cur, f)) {
                }
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with threads = 1 nothing is spawned.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The totals are final only after the joins, and the workers hold references to this
    // function's locals, so the joins must come before the return.
    for (auto& t : pool) t.join();
    return {n, diffs.load(), first.load()};
}

std::vector<std::uint32_t> special_grid() {
    std::vector<std::uint32_t> g = {0x00000000, 0x00000001, 0x00000002, 0x007fffff, 0x00400000,
                                    0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7f800001, 0x3f800000,
                                    0x3f000000, 0x3fc00000, 0x4b000000, 0x4b000001, 0x4affffff};
    // e takes the 85 values 1, 4, ..., 253, each giving the smallest and the largest value of its
    // binade. With the 15 patterns above that makes 185, and 370 once the signs are mirrored.
    for (std::uint32_t e = 1; e < 255; e += 3) {
        g.push_back(e << 23);
        g.push_back((e << 23) | 0x7fffff);
    }
    // The size is taken before the loop, which appends to the same vector and would otherwise
    // never reach its end.
    const std::size_t n = g.size();
    for (std::size_t i = 0; i < n; ++i) g.push_back(g[i] | 0x80000000u);
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t stride = 1;
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // one thread.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--stride" || a == "--threads") && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long v = std::strtoull(argv[++i], &end, 10);
            // An empty value parses as 0 and an overflowing one as the largest unsigned long long,
            // so both are rejected here along with trailing characters.
            if (*end || v == 0 || v > 0xffffffffull) {
                std::fprintf(stderr, "detmath_sameness: bad value for %s: %s\n", a.c_str(), argv[i]);
                return 2;
            }
            if (a == "--stride")
                stride = v;
            else
                threads = static_cast<unsigned>(std::min(v, 64ull));
        } else if (!a.empty() && a[0] != '-') {
            only.push_back(a);
        } else {
            std::fprintf(stderr, "usage: detmath_sameness [--stride N] [--threads T] [FUNCTION...]\n");
            return 2;
        }
    }
    auto wanted = [&](const char* name) { return only.empty() || std::find(only.begin(), only.end(), name) != only.end(); };
    // Names are checked before any sweep starts, so a misspelt one fails at once and not after a
    // long run.
    for (const auto& name : only) {
        const bool known = std::any_of(std::begin(unary), std::end(unary), [&](const Unary& u) { return name == u.name; }) ||
                           std::any_of(std::begin(binary), std::end(binary), [&](const Binary& b) { return name == b.name; });
        if (!known) {
            std::fprintf(stderr, "detmath_sameness: unknown function %s\n", name.c_str());
            return 2;
        }
    }

    bool all_same = true;
    // Rounds 2^32 / stride up. Stride 3 gives 1431655766 inputs, the last being 1431655765 · 3 =
    // 0xffffffff, so i * stride always fits the 32-bit cast.
    const std::uint64_t n1 = (0x100000000ull + stride - 1) / stride;
    for (const Unary& u : unary) {
        if (!wanted(u.name)) continue;
        const Outcome o = sweep(n1, threads, [&](std::uint64_t i) {
            const auto x = static_cast<std::uint32_t>(i * stride);
            return u.now(x) == u.prev(x);
        });
        std::printf("%-9s %11" PRIu64 " arguments  %" PRIu64 " differ", u.name, o.inputs, o.differences);
        if (o.differences) {
            const auto x = static_cast<std::uint32_t>(o.first * stride);
            std::printf("  first 0x%08x: 0x%08x, replaced form 0x%08x", x, u.now(x), u.prev(x));
            all_same = false;
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Pairs: the grid's square, then the random pairs (x, y) of a fixed sequence; every
    // other pair takes y within a few binades of x.
    const std::vector<std::uint32_t> grid = special_grid();
    const std::uint64_t ng = grid.size() * grid.size();
    // At stride 1 this is 268435456 pairs, or 1 GiB for each of the two vectors. A stride above
    // 2^28 leaves only the grid.
    const std::uint64_t nr = (1ull << 28) / stride;
    std::vector<std::uint32_t> rx(nr), ry(nr);
    // The standard fixes the output of mt19937, so the pairs are the same on every platform. They
    // are drawn up front on one thread because the generator is sequential, while the workers need
    // access by index.
    std::mt19937 gen(20261224u);
    for (std::uint64_t i = 0; i < nr; ++i) {
        rx[i] = static_cast<std::uint32_t>(gen());
        ry[i] = static_cast<std::uint32_t>(gen());
        if (i & 1) {
            const std::uint32_t ex = (rx[i] >> 23) & 0xff, shift = ry[i] % 16;
            // Lowers the exponent by 0 to 15 but never to 0: ex = 130 with shift = 5 gives 125,
            // while ex = 3 with shift = 5 stays 3. The mask below keeps the sign and fraction of
            // y.
            const std::uint32_t ey = ex > shift ? ex - shift : ex;
            ry[i] = (ry[i] & 0x807fffffu) | (ey << 23);
        }
    }
    // Maps an index to its pair for both the sweep and the report, so the printed arguments are
    // the ones that differed. In the 370-entry grid, index 371 is x = grid[1], y = grid[1].
    auto pair = [&](std::uint64_t i, std::uint32_t& x, std::uint32_t& y) {
        if (i < ng) {
            x = grid[i / grid.size()];
            y = grid[i % grid.size()];
        } else {
            x = rx[i - ng];
            y = ry[i - ng];
        }
    };
    for (const Binary& b : binary) {
        if (!wanted(b.name)) continue;
        const Outcome o = sweep(ng + nr, threads, [&](std::uint64_t i) {
            std::uint32_t x, y;
            pair(i, x, y);
            return b.now(x, y) == b.prev(x, y);
        });
        std::printf("%-9s %11" PRIu64 " pairs      %" PRIu64 " differ", b.name, o.inputs, o.differences);
        if (o.differences) {
            std::uint32_t x, y;
            pair(o.first, x, y);
            std::printf("  first (0x%08x, 0x%08x): 0x%08x, replaced form 0x%08x", x, y, b.now(x, y), b.prev(x, y));
            all_same = false;
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return all_same ? 0 : 1;
}
