// SPDX-License-Identifier: MIT
// The records of the runs, the Markdown table made of them, and the environment they
// were made in.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif
#include <sys/utsname.h>

#include "accuracy.hpp"

#ifndef DETMATH_ACCURACY_FLAGS
// Fallback for builds that don't pass their flags as a string; environment() prints it as it
// stands.
#define DETMATH_ACCURACY_FLAGS "unknown"
#endif

namespace detmath::accuracy {

namespace {

// Nine significant digits are enough to read back exactly the same binary32 value.
std::string show_float(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
std::string show_hex(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", bits(v));
    return buf;
}
// k must not exceed n, since n - k is unsigned. Few misses in a large run are counted instead of
// rounded away: 199990 of 200000 gives "all but 10". Above 99.999 % two more digits are printed,
// because 1000 misses in 2^32 would otherwise show as 100.000 % instead of 99.99998 %.
std::string show_share(std::uint64_t k, std::uint64_t n) {
    char buf[32];
    if (n == 0) return "-";
    if (k == n) return "100 %";
    if (n - k < 1000 && n > 100000) return "all but " + std::to_string(n - k);
    const double p = 100.0 * static_cast<double>(k) / static_cast<double>(n);
    std::snprintf(buf, sizeof buf, p > 99.999 ? "%.5f %%" : "%.3f %%", p);
    return buf;
}

}  // namespace

std::string show_args(const Entry& e, const Args& a) {
    switch (e.arity) {
    case Arity::one: return show_float(a.x) + " (" + show_hex(a.x) + ")";
    case Arity::two: return show_float(a.x) + ", " + show_float(a.y);
    case Arity::scale: return show_float(a.x) + ", " + std::to_string(a.n);
    // The order comes first, as in the call jn(n, x).
    case Arity::order: return std::to_string(a.n) + ", " + show_float(a.x);
    }
    return "";
}
// A negative value means there is nothing to show. A NaN fails every comparison and falls through
// to the last format, which prints it as nan.
std::string show_err(double v) {
    char buf[32];
    if (v < 0) return "-";
    if (std::isinf(v)) return "inf";
    if (v < 10) std::snprintf(buf, sizeof buf, "%.3f", v);
    else if (v < 1e4) std::snprintf(buf, sizeof buf, "%.1f", v);
    else std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// One line per function, tab separated, so that runs made at different times (the
// exhaustive runs of single functions) can be gathered into one table.
// Fields: name, mode, inputs, inputs with a numeric exact value, then for detmath and
// for the host: largest error, where, correctly rounded count, count within one unit,
// failures, the first failing input; then the host function's name.
std::string record_line(const Entry& e, const Result& r) {
    std::ostringstream o;
    char err[32];
    o << e.name << '\t' << (e.arity == Arity::one ? (r.exhaustive ? "all" : "sample") : "random") << '\t' << r.dm.n
      << '\t' << r.dm.defined;
    // Six fields for each side, after four common ones and before the host's name, make the 17
    // that markdown_row expects. An input without failures is written as "-" so that the positions
    // stay fixed.
    for (const Stat* s : {&r.dm, &r.host}) {
        std::snprintf(err, sizeof err, "%.9g", s->max);
        o << '\t' << err << '\t' << show_args(e, s->at) << '\t' << s->cr << '\t' << s->within1 << '\t' << s->failures
          << '\t' << (s->failures ? show_args(e, s->failure_at) : "-");
    }
    o << '\t' << e.host_name;
    return o.str();
}

// The 14 columns must match what markdown_row joins: two, five from side(), the host, five more,
// the bound.
std::string markdown_header() {
    return "| function | inputs | max error | at | correctly rounded | within 1 | failures | host | max error | at | "
           "correctly rounded | within 1 | failures | bound |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}
std::string markdown_row(const std::string& record) {
    std::vector<std::string> f;
    std::stringstream ss(record);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    if (f.size() == 13) {  // a record without failure counts: none were seen
        // The host's pair goes in first, at 12, while the old positions still hold; inserting at 8
        // first would move the host's place to 14. Afterwards detmath has fields 4 to 9, the host
        // 10 to 15 and its name 16.
        f.insert(f.begin() + 12, {"0", "-"});
        f.insert(f.begin() + 8, {"0", "-"});
    }
    // Any other field count yields no row, so collect() drops the line silently. Numeric fields
    // are not checked: std::stoull and std::stod throw on text that is no number.
    if (f.size() != 17) return "";
    std::string inputs = f[2];
    if (f[1] == "all") inputs = "all 2^32";
    else if (f[1] == "random") inputs += " random";
    // A record whose name is no longer among the entries still gets its row, with "-" as its
    // bound.
    const Entry* e = find_entry(f[0]);
    const cli::Bound* b = e ? &e->function->bound : nullptr;
    const std::string bound = b && b->ulps >= 0 ? show_err(b->ulps) + " (" + b->why + ")" : "-";
    const std::uint64_t nd = std::stoull(f[3]);
    // i is the index of a side's first field, its largest error. Shares are taken of nd, the
    // inputs with a numeric exact value, not of all inputs.
    auto side = [&](int i) {
        const double max = std::stod(f[i]);
        const std::string fails = f[i + 4] == "0" ? "0" : f[i + 4] + " (" + f[i + 5] + ")";
        return show_err(max) + " | " + (max > 0 ? f[i + 1] : "-") + " | " + show_share(std::stoull(f[i + 2]), nd) +
               " | " + show_share(std::stoull(f[i + 3]), nd) + " | " + fails;
    };
    return "| `" + f[0] + "` | " + inputs + " | " + side(4) + " | `" + f[16] + "` | " + side(10) + " | " + bound + " |\n";
}

namespace {

std::string machine() {
    std::string cpu = "unknown cpu";
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the blank after it. Without such a line the name stays "unknown
            // cpu".
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    }
    // Zeroed, so that a failing uname leaves empty strings.
    struct utsname u {};
    uname(&u);
    std::ostringstream o;
    o << cpu << ", " << std::thread::hardware_concurrency() << " threads, " << u.sysname << " " << u.release << " "
      << u.machine;
    return o.str();
}

}  // namespace

std::string environment() {
    std::ostringstream o;
    o << "machine: " << machine() << "\n";
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ too.
    o << "compiler: clang " << __clang_version__ << "\n";
#elif defined(__GNUC__)
    o << "compiler: gcc " << __VERSION__ << "\n";
#endif
    o << "flags: " << DETMATH_ACCURACY_FLAGS << "\n";
#if defined(__GLIBC__)
    // The version of the library loaded at run time, which may be newer than the headers compiled
    // against.
    o << "host libm: glibc " << gnu_get_libc_version() << "\n";
#endif
    o << "reference: MPFR " << mpfr_get_version() << " at " << kRefBits << " bits\n";
    return o.str();
}

// The table of the records in DIR, the environment, and the plots found there; with
// into, written in place of that file's part between the two markers.
int collect(const std::string& dir, const std::string& into) {
    std::ostringstream o;
    o << markdown_header();
    std::string plots;
    // The last component of dir, so links resolve from its parent directory: "docs/acc" gives
    // "acc". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string rel = dir.substr(dir.find_last_of('/') + 1);
    // Rows follow the order of entries(), whenever the runs were made. A function without a .res
    // file adds no row, one with several records adds several.
    for (const Entry& e : entries()) {
        std::ifstream in(dir + "/" + e.name + ".res");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') o << markdown_row(line);
        if (std::ifstream(dir + "/" + e.name + ".png"))
            plots += std::string("![") + e.name + "](" + rel + "/" + e.name + ".png)\n";
    }
    std::string env = environment();
    // Two blanks before a newline are a hard line break in Markdown. The newline moves to at + 2,
    // so the step of 3 passes it; a shorter one would find it again forever.
    for (std::size_t at = 0; (at = env.find('\n', at)) != std::string::npos; at += 3) env.replace(at, 1, "  \n");
    o << "\n" << env << "\n### Plots\n\n" << plots;
    if (into.empty()) {
        std::printf("%s", o.str().c_str());
        return 0;
    }
    std::ifstream in(into);
    std::stringstream doc;
    doc << in.rdbuf();
    // The whole text is held in memory before the same file is opened for writing, which truncates
    // it. An unreadable file gives empty text and ends at the marker check, unwritten.
    std::string text = doc.str();
    const std::string begin = "<!-- accuracy --collect: begin -->\n", end = "<!-- accuracy --collect: end -->";
    const std::size_t b = text.find(begin), e = text.find(end);
    if (b == std::string::npos || e == std::string::npos || e < b) {
        std::fprintf(stderr, "accuracy: %s has no collect markers\n", into.c_str());
        return 2;
    }
    // Both markers survive, so the next run can replace the part again. The new text ends in a
    // newline, which keeps the end marker on its own line.
    text.replace(b + begin.size(), e - b - begin.size(), o.str());
    std::ofstream(into) << text;
    return 0;
}

}  // namespace detmath::accuracy
