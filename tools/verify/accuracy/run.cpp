// SPDX-License-Identifier: MIT
// The runs: every argument scored against its reference, by a pool of threads that take
// blocks of work from one counter, with a progress line on a terminal.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "accuracy.hpp"
#include "sweep.hpp"

namespace detmath::accuracy {

namespace {

// The reference of one argument and the scores of both results. A twin is a second
// function with the same reference (lgamma_r beside lgamma): scored in the same pass,
// on the same reference values, so the expensive reference is evaluated once for both.
class Worker {
public:
    explicit Worker(const Entry& e, const Entry* twin = nullptr) : e_(e), twin_(twin) {
        mpfr_inits2(24, x_, y_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(r_, kRefBits);
    }
    ~Worker() {
        mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache();  // the constants MPFR cached for this thread (pi, log 2, ...)
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // The reference for a, and the scores of both results.
    void run(const Args& a, float ydm, float yhost, Score& sdm, Score& shost) {
        mpfr_set_flt(x_, a.x, MPFR_RNDN);
        mpfr_set_flt(y_, a.y, MPFR_RNDN);
        const Reference& ref = *e_.reference;
        if (ref.fast && ref.fast(r_, a) && !near_midpoint(r_)) {
            t_ = 0;
        } else {
            mpfr_clear_flags();  // sticky flags of earlier calls trip assertions in some functions (jn)
            t_ = ref.ref(r_, x_, y_, a);
            ++res.mpfr_calls;
        }
        rescore(e_, a, ydm, yhost, sdm, shost);
    }

    // The scores of results of e at a against the reference last computed.
    void rescore(const Entry& e, const Args& a, float ydm, float yhost, Score& sdm, Score& shost) const {
        sdm = score(ydm, r_, t_);
        shost = score(yhost, r_, t_);
        if (e.reference->poles && mpfr_nan_p(r_) && a.x < 0 && (std::isinf(a.x) || a.x == std::floor(a.x))) {
            if (std::isinf(ydm)) sdm = {0, true, false};
            if (std::isinf(yhost)) shost = {0, true, false};
        }
    }

    void record(const Args& a, const Score& sdm, const Score& shost) { record(res, a, sdm, shost); }
    static void record(Result& res, const Args& a, const Score& sdm, const Score& shost) {
        res.dm.add(sdm, a);
        res.host.add(shost, a);
        const unsigned bin = bits(a.x) >> 16;  // x is the plotted argument
        // Failures are counted in the table, not plotted.
        if (!std::isinf(sdm.err)) res.bins_dm[bin] = std::max(res.bins_dm[bin], static_cast<float>(sdm.err));
        if (!std::isinf(shost.err)) res.bins_host[bin] = std::max(res.bins_host[bin], static_cast<float>(shost.err));
        res.bins_dm[bin] = std::max(res.bins_dm[bin], 0.0f);  // the bin was tried
        res.bins_host[bin] = std::max(res.bins_host[bin], 0.0f);
    }

    void one(const Args& a) {
        Score s1, s2;
        run(a, call_detmath(e_, a), call_host(e_, a), s1, s2);
        record(a, s1, s2);
        if (twin_) {
            rescore(*twin_, a, call_detmath(*twin_, a), call_host(*twin_, a), s1, s2);
            record(twin_res, a, s1, s2);
        }
    }

    // x and -x together for an odd or even function.
    void mirrored(float x) {
        Args p, m;
        p.x = x;
        m.x = -x;
        const float dp = call_detmath(e_, p), hp = call_host(e_, p), dmm = call_detmath(e_, m), hm = call_host(e_, m);
        Score s1, s2;
        run(p, dp, hp, s1, s2);
        record(p, s1, s2);
        auto mirror = [&](float v) { return e_.reference->parity == Parity::odd ? -v : v; };
        if (bits(dmm) == bits(mirror(dp)) && bits(hm) == bits(mirror(hp)) && !std::isnan(x)) {
            record(m, s1, s2);
        } else {
            run(m, dmm, hm, s1, s2);
            record(m, s1, s2);
        }
    }

    Result res, twin_res;

private:
    const Entry& e_;
    const Entry* twin_;
    mpfr_t x_, y_, r_;
    int t_ = 0;  // the ternary value of r_
};

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The one parallel loop (tools/verify/sweep.hpp): `threads` threads, each with its own Worker
// (built and destroyed in that thread, which owns its MPFR caches), take blocks 0 ..
// nblocks-1 and run work(worker, block), with the progress line on a terminal. The
// workers' results are merged into res and twin_res; the time taken is reported at the
// end on a terminal.
void parallel(const Entry& e, const Entry* twin, std::uint64_t nblocks, unsigned threads,
              std::chrono::steady_clock::time_point t0, const std::function<void(Worker&, std::uint64_t)>& work,
              Result& res, Result& twin_res) {
    detmath::sweep::run_with(
        {threads, e.name, 1}, nblocks, [&] { return Worker(e, twin); },
        [&](std::uint64_t begin, std::uint64_t end, Worker& w) {
            for (std::uint64_t b = begin; b < end; ++b) work(w, b);
        },
        [&](Worker& w) {
            res.merge(w.res);
            twin_res.merge(w.twin_res);
        });
    if (detmath::sweep::progress_wanted()) std::fprintf(stderr, "  %-9s done in %.1f s\n", e.name, since(t0));
}

// The special values every one-argument run adds to its patterns.
const std::uint32_t kSpecials[] = {
    0x00000000, 0x80000000, 0x7f800000, 0xff800000, 0x7fc00000, 0xffc00000, 0x7f800001,
    0x00000001, 0x80000001, 0x007fffff, 0x807fffff, 0x00800000, 0x80800000, 0x7f7fffff,
    0xff7fffff, 0x3f800000, 0xbf800000, 0x3f000000, 0xbf000000, 0x40000000, 0xc0000000,
};

}  // namespace

// twin (parity none only): also scored, into *twin_out.
Result run_one_arg(const Entry& e, bool exhaustive, unsigned threads, const Entry* twin, Result* twin_out) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool mirror = exhaustive && e.reference->parity != Parity::none;
    // Work items: blocks of 2^16 consecutive patterns (exhaustive) or of sample indices.
    const std::uint64_t total = exhaustive ? (std::uint64_t{1} << 32) : (std::uint64_t{1} << 32) / kStride + 1;
    // With mirroring, only the patterns without the sign bit are enumerated.
    const std::uint64_t span = mirror ? (exhaustive ? total / 2 : total) : total;
    const std::uint64_t block = 1u << 16;
    const std::uint64_t nblocks = (span + block - 1) / block;
    Result res, twin_res;
    parallel(e, twin, nblocks, threads, t0,
             [&](Worker& w, std::uint64_t b) {
                 const std::uint64_t end = std::min(span, (b + 1) * block);
                 for (std::uint64_t i = b * block; i < end; ++i) {
                     const std::uint32_t pattern = exhaustive ? static_cast<std::uint32_t>(i)
                                                              : static_cast<std::uint32_t>(i * kStride);
                     if (mirror) {
                         w.mirrored(f32(pattern));
                     } else {
                         Args a;
                         a.x = f32(pattern);
                         w.one(a);
                     }
                 }
             },
             res, twin_res);
    if (!exhaustive) {
        Worker w(e, twin);
        for (std::uint32_t s : kSpecials) {
            Args a;
            a.x = f32(s);
            w.one(a);
        }
        res.merge(w.res);
        twin_res.merge(w.twin_res);
    }
    res.exhaustive = exhaustive;
    res.seconds = since(t0);
    if (twin_out) {
        twin_res.exhaustive = exhaustive;
        twin_res.seconds = res.seconds;
        twin_res.mpfr_calls = res.mpfr_calls;  // shared
        *twin_out = std::move(twin_res);
    }
    return res;
}

Result run_sampled(const Entry& e, bool exhaustive, unsigned threads) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint32_t count = exhaustive ? kPairsExhaustive : kPairsSampled;
    std::vector<Args> args(count);
    std::uint64_t seed = 0xcbf29ce484222325u;  // FNV-1a of the name: a fixed sample per function
    for (const char* c = e.name; *c; ++c) seed = (seed ^ static_cast<unsigned char>(*c)) * 0x100000001b3u;
    std::mt19937_64 g(seed);
    for (auto& a : args) a = e.reference->sample(g);
    const std::uint32_t block = 1u << 12;
    const std::uint32_t nblocks = (count + block - 1) / block;
    Result res, unused;
    parallel(e, nullptr, nblocks, threads, t0,
             [&](Worker& w, std::uint64_t b) {
                 const std::uint64_t end = std::min<std::uint64_t>(count, (b + 1) * block);
                 for (std::uint64_t i = b * block; i < end; ++i) w.one(args[i]);
             },
             res, unused);
    res.exhaustive = false;
    res.seconds = since(t0);
    return res;
}

}  // namespace detmath::accuracy
