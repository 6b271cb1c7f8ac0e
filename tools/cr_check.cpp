// cr_check: whether every detmath::cr function is correctly rounded.
//
// For each argument the reference is the binary32 value nearest to the exact result
// (ties to even), subnormal results rounded once at their own precision, by MPFR with
// the binary32 exponent range. Asking MPFR for every one of 2^32 arguments takes about a
// microsecond each, so by default a filter decides most arguments first: the host's
// binary64 function of the same name (within a few binary64 units of the exact value)
// is widened by a relative 2^-45 on both sides; when both ends round to the same
// binary32 value that is the reference, otherwise MPFR decides. The filter's only
// assumption is that the host's binary64 error stays below 2^-45 relative, some 2^7
// times its documented bound; --mpfr drops the filter and asks MPFR for every argument.
//
//   cr_check [--exhaustive] [--mpfr] [--threads N] [--hard FILE] [--near FILE] [NAME...]
//
// Default: every 1021st pattern, and every argument of --hard FILE (lines "name hex",
// the arguments that were ever hard cases of the functions, and those closest to a
// midpoint). --exhaustive: all 2^32 patterns. --near FILE writes the arguments the filter
// could not decide (their results lie nearest to a midpoint), in the --hard format.
// Prints one line per function (arguments, failures) and the first failures; exit
// status 1 if any function fails.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "detmath/cr.hpp"

namespace {

using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Entry {
    const char* name;
    float (*cr)(float) noexcept;
    MpfrFn mpfr;
    double (*host)(double);  // the filter, or nullptr
};

double host_exp10(double x) {
#if defined(__GLIBC__)
    return ::exp10(x);
#else
    return std::pow(10.0, x);
#endif
}

const Entry entries[] = {
    {"exp", detmath::cr::exp, mpfr_exp, [](double x) { return std::exp(x); }},
    {"exp2", detmath::cr::exp2, mpfr_exp2, [](double x) { return std::exp2(x); }},
    {"exp10", detmath::cr::exp10, mpfr_exp10, host_exp10},
    {"expm1", detmath::cr::expm1, mpfr_expm1, [](double x) { return std::expm1(x); }},
    {"log", detmath::cr::log, mpfr_log, [](double x) { return std::log(x); }},
    {"log2", detmath::cr::log2, mpfr_log2, [](double x) { return std::log2(x); }},
    {"log10", detmath::cr::log10, mpfr_log10, [](double x) { return std::log10(x); }},
    {"log1p", detmath::cr::log1p, mpfr_log1p, [](double x) { return std::log1p(x); }},
};

std::uint32_t fbits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}
float bfloat(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// Two results agree when their bits do, or both are NaNs.
bool same(float a, float b) { return fbits(a) == fbits(b) || (a != a && b != b); }

// The correctly rounded binary32 result by MPFR.
struct Mpfr {
    mpfr_t x, y;
    Mpfr() {
        mpfr_set_emin(-148);  // binary32: subnormals down to 2^-149, overflow from 2^128
        mpfr_set_emax(128);
        mpfr_init2(x, 24);
        mpfr_init2(y, 24);
    }
    ~Mpfr() { mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr)); }
    float operator()(MpfrFn f, float a) {
        mpfr_set_flt(x, a, MPFR_RNDN);
        int t = f(y, x, MPFR_RNDN);
        t = mpfr_subnormalize(y, t, MPFR_RNDN);
        return mpfr_get_flt(y, MPFR_RNDN);
    }
};

// The reference from the host's binary64 value when its ±2^-45 interval rounds to one
// binary32 value; false when MPFR must decide.
bool filtered(const Entry& e, float a, float& ref) {
    if (!e.host || a != a) return false;
    const double h = e.host(static_cast<double>(a));
    if (!std::isfinite(h) || h == 0.0) return false;
    const float lo = static_cast<float>(h * (1.0 - 0x1p-45));
    const float hi = static_cast<float>(h * (1.0 + 0x1p-45));
    if (fbits(lo) != fbits(hi) || std::isinf(lo)) return false;
    ref = lo;
    return true;
}

struct Failure {
    std::uint32_t x, got, want;
};

struct Result {
    std::uint64_t count = 0, failures = 0;
    std::vector<Failure> first;
    std::vector<std::uint32_t> near;
};

void run(const Entry& e, const std::vector<std::uint32_t>* list, bool exhaustive, bool all_mpfr, int threads,
         Result& res) {
    std::mutex mu;
    std::atomic<std::uint64_t> next{0};
    const std::uint64_t stride = exhaustive ? 1 : 1021;
    const std::uint64_t total = list ? list->size() : ((1ull << 32) + stride - 1) / stride;
    constexpr std::uint64_t chunk = 1 << 16;
    auto work = [&] {
        Mpfr mp;
        Result local;
        for (;;) {
            const std::uint64_t begin = next.fetch_add(chunk);
            if (begin >= total) break;
            const std::uint64_t end = std::min(total, begin + chunk);
            for (std::uint64_t n = begin; n < end; ++n) {
                const std::uint32_t xb = list ? (*list)[n] : static_cast<std::uint32_t>(n * stride);
                const float a = bfloat(xb);
                const float got = e.cr(a);
                float want;
                if (all_mpfr || !filtered(e, a, want)) {
                    want = mp(e.mpfr, a);
                    if (!all_mpfr && a == a && !std::isinf(want) && want != 0.0f) local.near.push_back(xb);
                }
                ++local.count;
                if (!same(got, want)) {
                    ++local.failures;
                    if (local.first.size() < 64) local.first.push_back({xb, fbits(got), fbits(want)});
                }
            }
        }
        std::lock_guard<std::mutex> lock(mu);
        res.count += local.count;
        res.failures += local.failures;
        res.first.insert(res.first.end(), local.first.begin(), local.first.end());
        res.near.insert(res.near.end(), local.near.begin(), local.near.end());
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    bool exhaustive = false, all_mpfr = false;
    int threads = 8;
    std::string hard_file, near_file;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--exhaustive") exhaustive = true;
        else if (a == "--mpfr") all_mpfr = true;
        else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--hard" && i + 1 < argc) hard_file = argv[++i];
        else if (a == "--near" && i + 1 < argc) near_file = argv[++i];
        else if (!a.empty() && a[0] != '-') names.push_back(a);
        else {
            std::fprintf(stderr, "usage: cr_check [--exhaustive] [--mpfr] [--threads N] [--hard FILE] [--near FILE] [NAME...]\n");
            return 2;
        }
    }
    std::vector<std::pair<std::string, std::uint32_t>> hard;
    if (!hard_file.empty()) {
        std::ifstream in(hard_file);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", hard_file.c_str());
            return 2;
        }
        std::string name, hex;
        while (in >> name >> hex) hard.emplace_back(name, static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    std::FILE* near_out = near_file.empty() ? nullptr : std::fopen(near_file.c_str(), "w");
    bool ok = true;
    for (const Entry& e : entries) {
        if (!names.empty() && std::find(names.begin(), names.end(), e.name) == names.end()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        Result res;
        run(e, nullptr, exhaustive, all_mpfr, threads, res);
        std::vector<std::uint32_t> listed;
        for (const auto& [n, x] : hard)
            if (n == e.name) listed.push_back(x);
        Result hres;
        if (!listed.empty()) run(e, &listed, false, true, 1, hres);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-6s %12" PRIu64 " arguments %6zu listed  %" PRIu64 " failures  (%.0f s)\n", e.name, res.count,
                    listed.size(), res.failures + hres.failures, secs);
        res.first.insert(res.first.end(), hres.first.begin(), hres.first.end());
        for (const Failure& f : res.first)
            std::printf("  FAIL %s(0x%08x = %.9g): 0x%08x, correctly rounded 0x%08x\n", e.name, f.x,
                        static_cast<double>(bfloat(f.x)), f.got, f.want);
        if (res.failures + hres.failures) ok = false;
        if (near_out) {
            std::sort(res.near.begin(), res.near.end());
            for (std::uint32_t x : res.near) std::fprintf(near_out, "%s %08x\n", e.name, x);
        }
    }
    if (near_out) std::fclose(near_out);
    return ok ? 0 : 1;
}
