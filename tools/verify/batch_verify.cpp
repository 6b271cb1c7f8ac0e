// SPDX-License-Identifier: MIT
// batch_verify: every array function against its scalar function, on every Highway
// target the processor supports.
//
//   batch_verify [--stride S] [--pairs P] [--threads T] [--target NAME]... [--function NAME]...
//   batch_verify --list-targets    the targets it would run on, one a line
//   --below B restricts the one-argument patterns to those whose magnitude bits
//   (sign cleared) are below B, e.g. 0x41490fdc for |x| <= 2·PI2
//
// The correctly rounded family's array forms are named cr.NAME (--function cr.exp).
// One-argument functions (and logb, finite, lgamma_r, the cr ones with a second output)
// get every 32-bit pattern b ≡ 0 (mod S) (S = 1, the default, is all 2^32);
// two-argument functions get P pairs (default 2^24): every pair of special values, then
// random bit patterns and random ordinary values (cr.fma: the second arguments reversed
// as the third); scalb and ldexp every special value with every special exponent
// and random arguments with exponents in [-300, 300]; jn and yn 64 orders from -8 to 55
// over P/64 arguments, and the array-of-orders form over P pairs. Arguments go to the
// array function in runs of varying length and alignment, in place every few blocks
// (tools/verify/batch_compare.hpp), and every element's bits must equal the scalar result.
//
// Prints one line per function and target (inputs, mismatches, seconds) as a Markdown
// table row, then the first mismatches; exits 1 if there was any. For the one-argument
// float functions the scalar results are computed once per chunk and every target's
// array results are compared with them; the seconds are those of the array calls and
// comparisons on that target.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "batch/kernels.hpp"
#include "batch_compare.hpp"
#include "batch_samples.hpp"
#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "sweep.hpp"

namespace {

namespace batch = detmath::batch;
namespace kd = detmath::batch::detail;
using detmath::verify::Checker;
using detmath::verify::Mismatch;

struct Options {
    std::uint64_t stride = 1;
    std::uint64_t below = std::uint64_t{1} << 31;  // one-argument patterns with |bits| below it
    std::size_t pairs = std::size_t{1} << 24;
    unsigned threads = 8;
    std::vector<std::string> targets, functions;
};

bool wanted(const std::vector<std::string>& list, const char* name) {
    return list.empty() || std::find(list.begin(), list.end(), name) != list.end();
}

struct Tally {
    std::mutex m;
    std::uint64_t inputs = 0, bad = 0;
    std::vector<Mismatch> first;
    void add(const Checker& c, std::uint64_t n) {
        std::lock_guard<std::mutex> g(m);
        inputs += n;
        bad += c.count();
        for (const auto& x : c.mismatches())
            if (first.size() < 10) first.push_back(x);
    }
};

// Runs work(block, checker) for blocks [0, blocks) over the threads; on a terminal the
// progress line of `label` (none if empty).
template <class Work>
void parallel(unsigned threads, std::uint64_t blocks, Tally& tally, Work work, const std::string& label = {}) {
    detmath::sweep::run<char>(
        {threads, label, 1}, blocks,
        [&](std::uint64_t begin, std::uint64_t end, char&) {
            for (std::uint64_t b = begin; b < end; ++b) {
                Checker c;
                const std::uint64_t n = work(b, c);
                tally.add(c, n);
            }
        },
        [](char&) {});
}

constexpr std::uint64_t kBlock = 1u << 16;

// The patterns k·stride for k in the block whose magnitude bits are below `below`, as
// floats.
std::uint64_t fill_patterns(std::uint64_t block, std::uint64_t stride, std::uint64_t below, std::vector<float>& x) {
    const std::uint64_t total = ((std::uint64_t{1} << 32) + stride - 1) / stride;
    const std::uint64_t lo = block * kBlock, hi = std::min(total, lo + kBlock);
    x.clear();
    for (std::uint64_t k = lo; k < hi; ++k) {
        const auto b = static_cast<std::uint32_t>(k * stride);
        if ((b & 0x7fffffffu) < below) x.push_back(std::bit_cast<float>(b));
    }
    return x.size();
}

std::uint64_t pattern_blocks(std::uint64_t stride) {
    const std::uint64_t total = ((std::uint64_t{1} << 32) + stride - 1) / stride;
    return (total + kBlock - 1) / kBlock;
}

// Pair block b of the pair sample: block 0 is every pair of special values, the rest
// alternate random bit patterns and random ordinary values.
std::uint64_t fill_pairs(std::uint64_t b, std::vector<float>& x, std::vector<float>& y) {
    x.clear(), y.clear();
    if (b == 0) {
        const auto s = detmath::verify::special_values();
        for (float a : s)
            for (float c : s) x.push_back(a), y.push_back(c);
        return x.size();
    }
    const auto seed = static_cast<std::uint32_t>(2 * b);
    if (b % 2) {
        x = detmath::verify::random_bits(kBlock, seed), y = detmath::verify::random_bits(kBlock, seed + 1);
    } else {
        x = detmath::verify::random_range(kBlock, 30.0f, seed), y = detmath::verify::random_range(kBlock, 8.0f, seed + 1);
    }
    return x.size();
}

std::uint64_t pair_blocks(std::size_t pairs) { return 1 + (pairs + kBlock - 1) / kBlock; }

void report(const char* fn, const char* target, const Tally& t, double secs) {
    std::printf("| %s | %s | %llu | %llu | %.1f |\n", fn, target, static_cast<unsigned long long>(t.inputs),
                static_cast<unsigned long long>(t.bad), secs);
    for (const auto& m : t.first)
        std::printf("    mismatch %s(0x%08x, 0x%08x): array 0x%08x, scalar 0x%08x\n", m.function.c_str(), m.a, m.b,
                    m.got, m.want);
    std::fflush(stdout);
}

int run(const Options& o) {
    kd::Target all[64];
    const std::size_t nt = kd::k_targets(all, 64);
    std::uint64_t failures = 0;
    std::printf("| function | target | inputs | mismatches | seconds |\n|---|---|---:|---:|---:|\n");
    for (std::size_t ti = 0; ti < nt; ++ti) {
        const kd::Target target = all[ti];
        if (!wanted(o.targets, target.name)) continue;
        kd::k_select(target.id);
        std::fprintf(stderr, "batch_verify: %s, %zu float lanes\n", target.name, kd::k_lanes());
        std::string current;  // the progress line's label
        auto timed = [&](const char* fn, auto body) {
            if (!wanted(o.functions, fn)) return;
            current = std::string(fn) + " " + target.name;
            const auto t0 = std::chrono::steady_clock::now();
            Tally tally;
            body(tally);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            report(fn, target.name, tally, s);
            failures += tally.bad;
        };
        auto one_arg = [&](Tally& t, auto check) {
            parallel(o.threads, pattern_blocks(o.stride), t, [&](std::uint64_t b, Checker& c) {
                std::vector<float> x;
                const std::uint64_t n = fill_patterns(b, o.stride, o.below, x);
                check(c, x, b);
                return n;
            }, current);
        };
        auto two_arg = [&](Tally& t, auto check) {
            parallel(o.threads, pair_blocks(o.pairs), t, [&](std::uint64_t b, Checker& c) {
                std::vector<float> x, y;
                const std::uint64_t n = fill_pairs(b, x, y);
                check(c, x, y, b);
                return n;
            }, current);
        };
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR)                                                           \
    timed(#NAME, [&](Tally& t) {                                                                         \
        one_arg(t, [](Checker& c, const std::vector<float>& x, std::uint64_t b) {                        \
            c.to_int(#NAME, batch::NAME, SCALAR, x.data(), x.size(), b);                                 \
        });                                                                                              \
    });
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                                                          \
    timed(#NAME, [&](Tally& t) {                                                                         \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y,              \
                      std::uint64_t b) { c.binary(#NAME, batch::NAME, SCALAR, x.data(), y.data(), x.size(), b); }); \
    });
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                                                          \
    timed(#NAME, [&](Tally& t) {                                                                         \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>&, std::uint64_t b) { \
            std::vector<float> xs;                                                                       \
            std::vector<int> es;                                                                         \
            if (b == 0) {                                                                                \
                for (float a : detmath::verify::special_values())                                        \
                    for (int e : detmath::verify::special_exponents()) xs.push_back(a), es.push_back(e); \
            } else {                                                                                     \
                xs = x;                                                                                  \
                for (std::size_t i = 0; i < xs.size(); ++i)                                              \
                    es.push_back(static_cast<int>((std::bit_cast<std::uint32_t>(x[i]) * 2654435761u) % 601) - 300); \
            }                                                                                            \
            c.binary(#NAME, batch::NAME, SCALAR, xs.data(), es.data(), xs.size(), b);                    \
        });                                                                                              \
    });
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR)                                                       \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y,              \
                      std::uint64_t b) { c.binary("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), y.data(), x.size(), b); }); \
    });
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR)                                                       \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>&, std::uint64_t b) { \
            std::vector<int> es;                                                                         \
            for (std::size_t i = 0; i < x.size(); ++i)                                                   \
                es.push_back(static_cast<int>((std::bit_cast<std::uint32_t>(x[i]) * 2654435761u) % 601) - 300); \
            c.binary("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), es.data(), x.size(), b);            \
        });                                                                                              \
    });
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR)                                                        \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        one_arg(t, [](Checker& c, const std::vector<float>& x, std::uint64_t b) {                        \
            c.to_int("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), x.size(), b);                       \
        });                                                                                              \
    });
#define DETMATH_BATCH_CR_SECOND_OUTPUT(NAME, SCALAR)                                                     \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        one_arg(t, [](Checker& c, const std::vector<float>& x, std::uint64_t b) {                        \
            c.two_outputs("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), x.size(), b);                  \
        });                                                                                              \
    });
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_SECOND_OUTPUT(NAME, SCALAR)
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) DETMATH_BATCH_CR_SECOND_OUTPUT(NAME, SCALAR)
// sincos: the sine as the result, the cosine as the second output.
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR)                                                      \
    DETMATH_BATCH_CR_SECOND_OUTPUT(NAME, ([](float v, float* second) {                                   \
                                       float first;                                                      \
                                       SCALAR(v, &first, second);                                        \
                                       return first;                                                     \
                                   }))
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR)                                                     \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y,              \
                      std::uint64_t b) { c.binary_two_outputs("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), y.data(), x.size(), b); }); \
    });
// fma: the pairs, with the third argument the second ones in reverse order.
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR)                                                      \
    timed("cr." #NAME, [&](Tally& t) {                                                                   \
        two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y, std::uint64_t b) { \
            const std::vector<float> z(y.rbegin(), y.rend());                                            \
            c.ternary("cr." #NAME, batch::cr::NAME, SCALAR, x.data(), y.data(), z.data(), x.size(), b);  \
        });                                                                                              \
    });
#include "batch/functions.def"
#undef DETMATH_BATCH_CR_SECOND_OUTPUT
        timed("lgamma_r", [&](Tally& t) {
            one_arg(t, [](Checker& c, const std::vector<float>& x, std::uint64_t b) { c.lgamma_r(x.data(), x.size(), b); });
        });
        timed("cabs", [&](Tally& t) {
            two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y, std::uint64_t b) {
                c.complex_abs("cabs", batch::cabs, x.data(), y.data(), x.size(), b);
            });
        });
        timed("z_abs", [&](Tally& t) {
            two_arg(t, [](Checker& c, const std::vector<float>& x, const std::vector<float>& y, std::uint64_t b) {
                c.complex_abs("z_abs", batch::z_abs, x.data(), y.data(), x.size(), b);
            });
        });
        for (const char* fn : {"jn", "yn"}) {
            const bool j = fn[0] == 'j';
            timed(fn, [&](Tally& t) {
                // One order per run over P/64 arguments, 64 orders.
                parallel(o.threads, 64, t, [&](std::uint64_t b, Checker& c) {
                    const int order = static_cast<int>(b) - 8;
                    const std::size_t n = std::max<std::size_t>(o.pairs / 64, 64);
                    auto x = detmath::verify::random_range(n / 2, 60.0f, static_cast<std::uint32_t>(b + 99));
                    const auto r = detmath::verify::random_bits(n - n / 2, static_cast<std::uint32_t>(b + 199));
                    x.insert(x.end(), r.begin(), r.end());
                    using Arr = void (*)(int, const float*, float*, std::size_t) noexcept;
                    c.one_order(j ? "jn" : "yn", j ? Arr{batch::jn} : Arr{batch::yn}, j ? detmath::jn : detmath::yn,
                                order, x.data(), x.size(), b);
                    return static_cast<std::uint64_t>(x.size());
                });
                // An array of orders: pairs of (order in [-8, 55], argument).
                two_arg(t, [j](Checker& c, const std::vector<float>& x, const std::vector<float>&, std::uint64_t b) {
                    std::vector<int> ord(x.size());
                    for (std::size_t i = 0; i < x.size(); ++i) ord[i] = static_cast<int>((i * 7 + b) % 64) - 8;
                    using Arr = void (*)(const int*, const float*, float*, std::size_t) noexcept;
                    using Sc = float (*)(int, float) noexcept;
                    c.binary(j ? "jn orders" : "yn orders", j ? Arr{batch::jn} : Arr{batch::yn},
                             j ? Sc{detmath::jn} : Sc{detmath::yn}, ord.data(), x.data(), x.size(), b);
                });
            });
        }
    }
    kd::k_select(0);

    // One-argument float functions: the scalar results of a chunk of 2^24 patterns once,
    // then the array function on every target against them.
    auto one_arg_all_targets = [&](const char* fn, void (*array)(const float*, float*, std::size_t) noexcept,
                                   float (*scalar)(float) noexcept) {
        if (!wanted(o.functions, fn)) return;
        std::vector<std::size_t> ts;
        for (std::size_t ti = 0; ti < nt; ++ti)
            if (wanted(o.targets, all[ti].name)) ts.push_back(ti);
        std::vector<Tally> tallies(ts.size());
        std::vector<double> secs(ts.size(), 0.0);
        const std::uint64_t blocks = pattern_blocks(o.stride);
        constexpr std::uint64_t per_chunk = 256;  // blocks of 2^16 per chunk
        std::vector<float> x(per_chunk * kBlock), want(per_chunk * kBlock);
        std::vector<std::size_t> len(per_chunk);
        detmath::sweep::Progress progress(fn, blocks * (ts.size() + 1));  // the scalar pass and each target's
        for (std::uint64_t c0 = 0; c0 < blocks; c0 += per_chunk) {
            const std::uint64_t nb = std::min(per_chunk, blocks - c0);
            Tally scratch;
            kd::k_select(0);
            parallel(o.threads, nb, scratch, [&](std::uint64_t b, Checker&) {
                std::vector<float> xb;
                len[b] = fill_patterns(c0 + b, o.stride, o.below, xb);
                std::copy(xb.begin(), xb.end(), x.begin() + static_cast<std::ptrdiff_t>(b * kBlock));
                for (std::size_t i = 0; i < len[b]; ++i) want[b * kBlock + i] = scalar(xb[i]);
                return std::uint64_t{0};
            });
            progress.done(nb);
            for (std::size_t k = 0; k < ts.size(); ++k) {
                kd::k_select(all[ts[k]].id);
                const auto t0 = std::chrono::steady_clock::now();
                parallel(o.threads, nb, tallies[k], [&](std::uint64_t b, Checker& c) {
                    c.unary_against(fn, array, x.data() + b * kBlock, want.data() + b * kBlock, len[b], c0 + b);
                    return static_cast<std::uint64_t>(len[b]);
                });
                secs[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                progress.done(nb);
            }
        }
        progress.finish();
        for (std::size_t k = 0; k < ts.size(); ++k) {
            report(fn, all[ts[k]].name, tallies[k], secs[k]);
            failures += tallies[k].bad;
        }
    };
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) one_arg_all_targets(#NAME, batch::NAME, SCALAR);
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) one_arg_all_targets("cr." #NAME, batch::cr::NAME, SCALAR);
#include "batch/functions.def"
    kd::k_select(0);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "batch_verify: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&](const char* s) {
            char* end = nullptr;
            const unsigned long long v = std::strtoull(s, &end, 10);
            if (*s == '\0' || *end != '\0' || v == 0) {
                std::fprintf(stderr, "batch_verify: %s needs a positive integer, not '%s'\n", a.c_str(), s);
                std::exit(2);
            }
            return v;
        };
        if (a == "--stride") o.stride = number(value());
        else if (a == "--pairs") o.pairs = number(value());
        else if (a == "--below") o.below = std::strtoull(value(), nullptr, 0);
        else if (a == "--threads") o.threads = static_cast<unsigned>(std::min<unsigned long long>(number(value()), 64));
        else if (a == "--target") o.targets.push_back(value());
        else if (a == "--function") o.functions.push_back(value());
        else if (a == "--list-targets") {
            kd::Target all[64];
            const std::size_t nt = kd::k_targets(all, 64);
            for (std::size_t k = 0; k < nt; ++k) std::printf("%s\n", all[k].name);
            return 0;
        }
        else {
            std::fprintf(stderr, "usage: batch_verify [--stride S] [--below B] [--pairs P] [--threads T] [--target NAME]... [--function NAME]... | --list-targets\n");
            return 2;
        }
    }
    if (o.stride > (std::uint64_t{1} << 32)) o.stride = std::uint64_t{1} << 32;
    return run(o);
}
