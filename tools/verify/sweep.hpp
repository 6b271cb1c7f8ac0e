// SPDX-License-Identifier: MIT
// The threaded sweep of the verification tools: a range of case numbers [0, total) split
// into chunks that N threads take in turn, a result of each thread's own merged at its
// end, and on a terminal a line of progress.
//
//   struct Local { Mpfr mp; std::uint64_t failures = 0; };   // one per thread, made in it
//   detmath::sweep::run<Local>({threads, "exp"}, 1ull << 32,
//       [&](std::uint64_t begin, std::uint64_t end, Local& l) { ... },   // one chunk
//       [&](Local& l) { total_failures += l.failures; });                // under a lock
//
// Each thread constructs its Local inside itself (MPFR's exponent range and caches are
// per thread), runs the chunks it takes, then hands the Local to merge, one thread at a
// time. Where stderr is a terminal, the line "label: 41.2 % (1.77e9 of 4.29e9), 52.1 M/s,
// 1 min 20 s left" is redrawn in place at most four times a second and erased at the end;
// elsewhere (a log, CI) nothing is written.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#define DETMATH_SWEEP_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define DETMATH_SWEEP_ISATTY(fd) isatty(fd)
#endif

namespace detmath::sweep {

struct Options {
    unsigned threads = 1;
    std::string label;                       // the progress line's name; none: no line
    std::uint64_t chunk = std::uint64_t{1} << 16;  // cases a thread takes at a time
};

// Whether progress lines are written: stderr is a terminal.
inline bool progress_wanted() {
    static const bool tty = DETMATH_SWEEP_ISATTY(2) != 0;
    return tty;
}

// "1 h 02 min", "3 min 20 s", "42 s".
inline std::string duration_text(double secs) {
    char buf[48];
    const auto s = static_cast<long long>(secs + 0.5);
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, s / 60 % 60);
    else if (s >= 60) std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%lld s", s);
    return buf;
}

// The progress of one sweep: done() from any thread; a line at most every 250 ms.
class Progress {
public:
    Progress(std::string label, std::uint64_t total)
        : label_(std::move(label)), total_(total), on_(progress_wanted() && !label_.empty() && total > 0),
          start_(std::chrono::steady_clock::now()), last_(start_) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { finish(); }

    // Erases the line (before the caller prints its results); after every done().
    void finish() {
        if (on_ && drawn_) std::fprintf(stderr, "\r\x1b[K"), std::fflush(stderr);
        drawn_ = false;
    }

    void done(std::uint64_t n) {
        const std::uint64_t d = done_.fetch_add(n, std::memory_order_relaxed) + n;
        if (!on_) return;
        std::unique_lock<std::mutex> lock(mu_, std::try_to_lock);
        if (!lock.owns_lock()) return;  // another thread is drawing
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        const double secs = std::chrono::duration<double>(now - start_).count();
        const double rate = secs > 0 ? static_cast<double>(d) / secs : 0.0;
        const double left = rate > 0 ? static_cast<double>(total_ - std::min(d, total_)) / rate : 0.0;
        std::fprintf(stderr, "\r\x1b[K%s: %.1f %% (%.3g of %.3g), %s/s, %s left", label_.c_str(),
                     100.0 * static_cast<double>(d) / static_cast<double>(total_), static_cast<double>(d),
                     static_cast<double>(total_), rate_text(rate).c_str(), duration_text(left).c_str());
        std::fflush(stderr);
        drawn_ = true;
    }

private:
    static std::string rate_text(double r) {
        char buf[32];
        if (r >= 1e9) std::snprintf(buf, sizeof buf, "%.2f G", r / 1e9);
        else if (r >= 1e6) std::snprintf(buf, sizeof buf, "%.1f M", r / 1e6);
        else if (r >= 1e3) std::snprintf(buf, sizeof buf, "%.1f k", r / 1e3);
        else std::snprintf(buf, sizeof buf, "%.0f ", r);
        return buf;
    }

    std::string label_;
    std::uint64_t total_;
    bool on_;
    std::atomic<std::uint64_t> done_{0};
    std::mutex mu_;
    std::chrono::steady_clock::time_point start_, last_;
    bool drawn_ = false;
};

// Runs body(begin, end, local) over [0, total) in chunks of o.chunk, on o.threads threads
// (at least one), each with the Local that make() returns, made in that thread; then
// merge(local) for each thread's, one at a time.
template <class Make, class Body, class Merge>
void run_with(const Options& o, std::uint64_t total, Make&& make, Body&& body, Merge&& merge) {
    Progress progress(o.label, total);
    std::atomic<std::uint64_t> next{0};
    std::mutex merge_mu;
    const std::uint64_t chunk = std::max<std::uint64_t>(1, o.chunk);
    auto work = [&] {
        auto local = make();  // no copy or move: the Local may hold MPFR numbers
        for (;;) {
            const std::uint64_t begin = next.fetch_add(chunk);
            if (begin >= total) break;
            const std::uint64_t end = std::min(total, begin + chunk);
            body(begin, end, local);
            progress.done(end - begin);
        }
        std::lock_guard<std::mutex> lock(merge_mu);
        merge(local);
    };
    std::vector<std::thread> pool;
    const unsigned n = std::max(1u, o.threads);
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
    work();  // the calling thread is one of them
    for (std::thread& t : pool) t.join();
}

// The same with a default-constructed Local.
template <class Local, class Body, class Merge>
void run(const Options& o, std::uint64_t total, Body&& body, Merge&& merge) {
    run_with(o, total, [] { return Local{}; }, body, merge);
}

}  // namespace detmath::sweep
