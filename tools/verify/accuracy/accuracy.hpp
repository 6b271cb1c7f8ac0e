// SPDX-License-Identifier: MIT
// accuracy: the error of every detmath function, and of the host's float function of
// the same name on the same arguments, in units in the last place of the exact value.
// The parts: the MPFR references and the proved series that stand in for them
// (references.cpp), the samplers of the functions of two arguments (samplers.cpp), the
// scoring of one result (scoring.cpp), the parallel runs (run.cpp), the records and the
// Markdown table (report.cpp), the plots (plot.cpp) and the command (main.cpp). The
// functions, their host functions and their bounds come from the registry
// (src/core/registry.def) through the command's table.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/bits.hpp"
#include "functions.hpp"

namespace detmath::accuracy {

using cli::Args;
using cli::Function;

constexpr mpfr_prec_t kRefBits = 64;
constexpr std::uint32_t kStride = 4099;            // sampled mode: every kStride-th pattern (about 2^20)
constexpr std::uint32_t kPairsSampled = 1u << 17;  // two-argument sample, default mode
constexpr std::uint32_t kPairsExhaustive = 1u << 24;
constexpr unsigned kBins = 1u << 16;  // plot bins: the top 16 bits of the plotted argument

using detmath::detail::bits;
using detmath::detail::f32;

// ---------------------------------------------------------------------------------
// The functions scored (references.cpp)

enum class Arity { one, two, scale, order };  // f(x), f(x, y), f(x, n), f(n, x)
enum class Parity { none, odd, even };

// An MPFR reference: r = f(x, y, n) correctly rounded to r's precision; returns MPFR's
// ternary value (sign of r - exact). x and y hold the arguments exactly.
using RefFn = int (*)(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, const Args& a);
using Sampler = Args (*)(std::mt19937_64&);
// A cheaper reference where one with a proven bound exists: sets r within a relative
// 2^-56 of the exact value and returns true, or returns false (use the MPFR one).
using FastFn = bool (*)(mpfr_ptr r, const Args& a);

// What the accuracy tool knows of a function beyond its registry line.
struct Reference {
    const char* name;  // the C++ name, as the report names the function
    RefFn ref;
    Parity parity = Parity::none;
    Sampler sample = nullptr;  // two-argument functions and jn/yn
    const char* domain = "";   // the arguments tried, in words (sampled functions)
    double plot_lo = -3.5e38, plot_hi = 3.5e38;
    FastFn fast = nullptr;
    // Γ's poles: at a negative integer and at -inf MPFR gives NaN; there an infinite
    // result is as exact as a NaN.
    bool poles = false;
    // The int result is the sign of Γ: a result with the wrong sign counts as a failure.
    bool gamma_sign = false;
};

// A function as scored: its registry entry and its reference.
struct Entry {
    const char* name;       // the C++ name
    const Function* function;
    const Reference* reference;
    Arity arity;
    bool serial;            // writes global state (signgam): called under a lock
    const char* host_name;  // the host function compared with
};

// Every scored function in the order of the report.
const std::vector<Entry>& entries();
const Entry* find_entry(const std::string& name);

float call_detmath(const Entry& e, const Args& a);
float call_host(const Entry& e, const Args& a);

// --verify-fast: the cheaper references against MPFR's own.
int verify_fast();

// ---------------------------------------------------------------------------------
// Samplers (samplers.cpp)

Args pair_any(std::mt19937_64& g);
Args pair_rem(std::mt19937_64& g);
Args pair_pow(std::mt19937_64& g);
Args pair_scale(std::mt19937_64& g);
Args pair_sign(std::mt19937_64& g);
Args sample_jn(std::mt19937_64& g);
Args sample_yn(std::mt19937_64& g);

// ---------------------------------------------------------------------------------
// Scoring (scoring.cpp)

struct Score {
    double err;           // |result - exact| / ulp(exact); +inf for a failure
    bool cr;              // the result is the correctly rounded value, bit for bit
    bool defined = true;  // the exact value is a number (finite or infinite), not NaN
};

// The unit in the last place of binary32 at the magnitude |v|.
double ulp_at(double v);
// Whether an approximate reference r (within a relative 2^-56 of the exact value) is
// too close to a binary32 midpoint to decide the correct rounding.
bool near_midpoint(mpfr_srcptr r);
// r: the reference at kRefBits, t its ternary. y: the result tested.
Score score(float y, mpfr_srcptr r, int t);

// Failures: results that are NaN or infinite where the exact value is a number that
// does not round to that infinity, numbers where it is NaN, finite results at a true
// infinity. They are counted apart; the largest error is that of the other results.
// Shares are taken over the inputs whose exact value is a number (not NaN).
struct Stat {
    std::uint64_t n = 0, defined = 0, cr = 0, within1 = 0, failures = 0;
    double max = -1;
    Args at, failure_at;

    void add(const Score& s, const Args& a);
    void merge(const Stat& o);
};

struct Result {
    Stat dm, host;
    std::vector<float> bins_dm, bins_host;  // largest error per bin, -1 where empty
    std::uint64_t mpfr_calls = 0;
    double seconds = 0;
    bool exhaustive = false;

    Result();
    void merge(const Result& o);
};

// ---------------------------------------------------------------------------------
// Runs (run.cpp)

// A one-argument function over all patterns or the sample; with a twin (a function of
// the same reference, lgamma_r beside lgamma), that one scored in the same pass into
// *twin_out.
Result run_one_arg(const Entry& e, bool exhaustive, unsigned threads, const Entry* twin = nullptr,
                   Result* twin_out = nullptr);
// A function of two arguments (or jn, yn) over its random sample.
Result run_sampled(const Entry& e, bool exhaustive, unsigned threads);

// ---------------------------------------------------------------------------------
// Reports (report.cpp) and plots (plot.cpp)

std::string show_args(const Entry& e, const Args& a);
std::string show_err(double v);
std::string record_line(const Entry& e, const Result& r);
std::string markdown_header();
std::string markdown_row(const std::string& record);
std::string environment();
// The table of the records in dir, the environment and the plots found there; into a
// file between its two markers, or to standard output. Returns the exit status.
int collect(const std::string& dir, const std::string& into);

void write_plot(const Entry& e, const Result& r, const std::string& dir);
void plot(const Entry& e, const std::string& dir, bool exhaustive);

}  // namespace detmath::accuracy
