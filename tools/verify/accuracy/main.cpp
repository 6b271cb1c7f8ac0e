// SPDX-License-Identifier: MIT
// accuracy: the error of every detmath function, and of the host's float function of
// the same name on the same arguments, in units in the last place of the exact value.
//
// Functions of one argument: --exhaustive tries all 2^32 patterns, otherwise every
// kStride-th pattern and the special values. Two-argument functions and jn/yn: a fixed
// random sample over their meaningful ranges (the CI sample is a prefix of the
// exhaustive run's larger one). Odd and even functions are referred to MPFR for one
// sign only wherever both results at -x mirror those at x bit for bit: the exact value
// mirrors too, so the errors are the same.
//
// Output: a Markdown table (--markdown), a record and the binned errors per function
// (--out DIR, with a PNG plot through gnuplot), and --check, which fails when a
// function's largest error exceeds the bound the registry documents for it.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "accuracy.hpp"

namespace {

using namespace detmath::accuracy;

void usage() {
    std::fprintf(stderr,
                 "usage: accuracy [--exhaustive] [--threads N] [--markdown] [--check] [--out DIR] [function ...]\n"
                 "       accuracy --collect DIR [--into FILE]   (Markdown table of the records in DIR)\n"
                 "       accuracy --replot DIR [function ...]   (the plots again from DIR/<function>.dat)\n"
                 "       accuracy --verify-fast   (the series references for tiny arguments against MPFR)\n"
                 "       accuracy --list\n");
}

// Whether the result of e stays within its documented bound; says why not on stderr.
bool within_bound(const Entry& e, const Result& r) {
    const detmath::cli::Bound& b = e.function->bound;
    if (b.ulps < 0) {
        std::fprintf(stderr, "accuracy: %s has no documented bound\n", e.name);
        return false;
    }
    if (r.dm.failures > b.failures) {
        std::fprintf(stderr, "accuracy: %s: %" PRIu64 " failures (first at %s), %" PRIu64 " documented (%s)\n", e.name,
                     r.dm.failures, show_args(e, r.dm.failure_at).c_str(), b.failures,
                     b.failures ? b.failures_why : "none");
        return false;
    }
    if (!(r.dm.max <= b.ulps)) {
        std::fprintf(stderr, "accuracy: %s: largest error %s at %s exceeds its bound %s (%s)\n", e.name,
                     show_err(r.dm.max).c_str(), show_args(e, r.dm.at).c_str(), show_err(b.ulps).c_str(), b.why);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool exhaustive = false, markdown = false, check = false;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::string out, collect_dir, replot, into;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--exhaustive") exhaustive = true;
        else if (a == "--markdown") markdown = true;
        else if (a == "--check") check = true;
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--collect" && i + 1 < argc) collect_dir = argv[++i];
        else if (a == "--replot" && i + 1 < argc) replot = argv[++i];
        else if (a == "--into" && i + 1 < argc) into = argv[++i];
        else if (a == "--verify-fast") return verify_fast();
        else if (a == "--list") {
            for (const Entry& e : entries()) std::printf("%s\n", e.name);
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            usage();
            return 2;
        } else names.push_back(a);
    }

    if (!collect_dir.empty()) return collect(collect_dir, into);

    std::vector<const Entry*> todo;
    for (const Entry& e : entries())
        if (names.empty() || std::find(names.begin(), names.end(), e.name) != names.end()) todo.push_back(&e);
    if (todo.size() != (names.empty() ? entries().size() : names.size())) {
        std::fprintf(stderr, "accuracy: unknown function name (see --list)\n");
        return 2;
    }

    if (!replot.empty()) {
        for (const Entry* e : todo) {
            std::ifstream res(replot + "/" + e->name + ".res");
            if (!std::ifstream(replot + "/" + e->name + ".dat")) continue;
            bool all = false;
            for (std::string line; std::getline(res, line);)
                if (line.rfind(std::string(e->name) + "\tall\t", 0) == 0) all = true;
            plot(*e, replot, all);
        }
        return 0;
    }

    std::fprintf(stderr, "%s", environment().c_str());
    std::string table = markdown_header();
    int failures = 0;
    // One-argument functions that share a reference are scored in one pass when both are
    // asked for: the second is reported after the first.
    struct Twin {
        const char *first, *second;
    };
    static constexpr Twin kTwins[] = {{"lgamma", "lgamma_r"}};
    auto wanted = [&](const char* name) {
        return std::any_of(todo.begin(), todo.end(), [&](const Entry* t) { return std::strcmp(t->name, name) == 0; });
    };
    std::vector<std::pair<const Entry*, Result>> pending;  // twins scored already
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const Entry* e = todo[i];
        Result r;
        auto done = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == e; });
        if (done != pending.end()) {
            r = std::move(done->second);
            pending.erase(done);
        } else if (e->arity == Arity::one) {
            const Entry* twin = nullptr;
            for (const Twin& t : kTwins)
                if (std::strcmp(e->name, t.first) == 0 && wanted(t.second)) twin = find_entry(t.second);
            if (twin && (e->reference->parity != Parity::none || twin->reference->parity != Parity::none))
                twin = nullptr;
            Result tr;
            r = run_one_arg(*e, exhaustive, threads, twin, &tr);
            if (twin) pending.emplace_back(twin, std::move(tr));
        } else {
            r = run_sampled(*e, exhaustive, threads);
        }
        const std::string rec = record_line(*e, r);
        table += markdown_row(rec);
        if (!out.empty()) {
            std::ofstream f(out + "/" + e->name + ".res");
            f << "# " << std::string(environment()).substr(0, environment().find('\n')) << "\n";
            f << "# " << r.seconds << " s, " << r.mpfr_calls << " reference evaluations\n" << rec << "\n";
            f.close();
            write_plot(*e, r, out);
        }
        if (check && !within_bound(*e, r)) ++failures;
    }
    if (markdown) std::printf("%s\n%s", table.c_str(), environment().c_str());
    if (check) {
        std::fprintf(stderr, "accuracy: %zu functions, %d above their bound\n", todo.size(), failures);
        return failures ? 1 : 0;
    }
    return 0;
}
