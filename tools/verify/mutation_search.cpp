// SPDX-License-Identifier: MIT
// mutation_search: whether a changed build of the library gives another result than the
// unchanged one for some argument of a one-argument function, over all 2^32 arguments,
// as fast as a search that may stop at the first difference can be.
//
//   mutation_search --write FILE FUNCTION [--threads T] [--from B --to E]...
//       the hashes of the function's results, one per block of 2^16 arguments (the block
//       is the argument's high 16 bits), written to FILE (65536 little-endian uint64, 0
//       for a block not computed); with ranges only their blocks, the blocks already in
//       an existing FILE kept: the unchanged build's, computed once per function and block
//   mutation_search --against FILE FUNCTION [--threads T] [--all] [--from B --to E]...
//       the same hashes on this (changed) build, compared with FILE's, the blocks visited
//       in the order of their bit-reversed index (every 2^k-th block first, so that a
//       change confined to one interval of arguments shows within a few per cent of the
//       sweep) and stopping at the first block that differs unless --all; --from/--to
//       restrict the sweep to the arguments whose magnitude bits (sign cleared) lie in
//       [B, E], both signs; prints "differs 0xBLOCK" per differing block found, then
//       "blocks N differing D"; exits 1 if a block differs, 0 if none does
//   mutation_search --probe
//       for every one-argument function of the table and every binade (sign and exponent
//       field), a hash of the results at 512 arguments of the binade (256 evenly spaced,
//       256 scattered): "NAME 0xSE HASH" lines. A build with a constant changed grossly
//       against the unchanged one names the functions and binades that read the constant,
//       where the search of its last bit begins
//   mutation_search --dump BLOCK FILE FUNCTION
//       the results of the 2^16 arguments of one block, raw (uint64 each: the result
//       bits, and for lgamma and lgamma_r the sign written in the high half), to FILE:
//       the driver (tools/mutate.py) compares a changed and an unchanged build's dumps to
//       name the arguments
//
// Hashing a block in place of keeping its results makes the reference 512 KiB a
// function; a difference of the hash is checked by the dumps, so a hash collision can
// only hide a difference (with probability 2^-64 a block), never invent one.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "functions.hpp"
#include "sweep.hpp"

namespace {

namespace cli = detmath::cli;

constexpr std::uint32_t kBlocks = 1u << 16;
constexpr std::uint32_t kBlockSize = 1u << 16;

bool one_argument(cli::Kind k) {
    return k == cli::Kind::f_f || k == cli::Kind::f_fs || k == cli::Kind::f_fip || k == cli::Kind::i_f;
}

// A result as 64 bits: the value's (or for i_f the int's) bits, and the int written by
// lgamma (signgam) and lgamma_r in the high half.
std::uint64_t result_bits(const cli::Function& f, std::uint32_t bits) {
    cli::Args a;
    std::memcpy(&a.x, &bits, sizeof bits);
    const cli::Result r = f.call(a);
    std::uint32_t v;
    if (f.kind == cli::Kind::i_f) v = static_cast<std::uint32_t>(r.integer);
    else std::memcpy(&v, &r.value, sizeof v);
    std::uint64_t hi = 0;
    if (f.kind == cli::Kind::f_fs || f.kind == cli::Kind::f_fip) hi = static_cast<std::uint32_t>(r.integer);
    return hi << 32 | v;
}

std::uint64_t block_hash(const cli::Function& f, std::uint32_t block) {
    std::uint64_t h = 0x243f6a8885a308d3ull;
    for (std::uint32_t i = 0; i < kBlockSize; ++i) {
        h = (h ^ result_bits(f, block << 16 | i)) * 0x100000001b3ull;
        h ^= h >> 31;
    }
    return h | 1;  // never 0, which marks a block not computed
}

std::uint32_t reversed16(std::uint32_t b) {
    std::uint32_t r = 0;
    for (int i = 0; i < 16; ++i) r |= ((b >> i) & 1u) << (15 - i);
    return r;
}

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: mutation_search (--write FILE | --against FILE [--all] [--from B --to E]... | --dump BLOCK FILE)"
                 " FUNCTION [--threads T]\n");
    std::exit(2);
}

bool read_hashes(const char* path, std::vector<std::uint64_t>& h) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    h.assign(kBlocks, 0);
    unsigned char buf[8];
    for (std::uint32_t b = 0; b < kBlocks; ++b) {
        if (std::fread(buf, 1, 8, in) != 8) {
            std::fclose(in);
            return false;
        }
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | buf[i];
        h[b] = v;
    }
    std::fclose(in);
    return true;
}

bool write_words(const char* path, const std::vector<std::uint64_t>& w) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    bool ok = true;
    for (std::uint64_t v : w) {
        unsigned char buf[8];
        for (int i = 0; i < 8; ++i) buf[i] = static_cast<unsigned char>(v >> (8 * i));
        ok = ok && std::fwrite(buf, 1, 8, out) == 8;
    }
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode, file, name;
    std::uint32_t dump_block = 0;
    unsigned threads = 6;
    bool all = false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // magnitude bits [from, to]
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--write" || a == "--against") mode = a.substr(2), file = next();
        else if (a == "--dump") mode = "dump", dump_block = static_cast<std::uint32_t>(std::strtoul(next(), nullptr, 0)), file = next();
        else if (a == "--threads") threads = static_cast<unsigned>(std::strtoul(next(), nullptr, 0));
        else if (a == "--all") all = true;
        else if (a == "--probe") mode = "probe";
        else if (a == "--from") ranges.emplace_back(static_cast<std::uint32_t>(std::strtoul(next(), nullptr, 0)), 0x7fffffffu);
        else if (a == "--to" && !ranges.empty()) ranges.back().second = static_cast<std::uint32_t>(std::strtoul(next(), nullptr, 0));
        else if (!a.empty() && a[0] != '-' && name.empty()) name = a;
        else usage();
    }
    if (mode == "probe") {
        for (const cli::Function& g : cli::functions()) {
            if (!one_argument(g.kind)) continue;
            for (std::uint32_t se = 0; se < 512; ++se) {
                std::uint64_t h = 0x243f6a8885a308d3ull, z = se;
                for (std::uint32_t j = 0; j < 512; ++j) {
                    std::uint32_t frac;
                    if (j < 256) frac = j * (0x7fffffu / 255u);
                    else {  // splitmix64 of the binade and j: fractions with every bit pattern
                        z += 0x9e3779b97f4a7c15ull;
                        std::uint64_t m = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
                        m = (m ^ (m >> 27)) * 0x94d049bb133111ebull;
                        frac = static_cast<std::uint32_t>(m ^ (m >> 31)) & 0x7fffffu;
                    }
                    h = (h ^ result_bits(g, se << 23 | frac)) * 0x100000001b3ull;
                    h ^= h >> 31;
                }
                std::printf("%s 0x%03x %016llx\n", g.name, se, static_cast<unsigned long long>(h));
            }
        }
        return 0;
    }
    if (mode.empty() || name.empty() || dump_block >= kBlocks) usage();
    const cli::Function* f = cli::find_function(name);
    if (!f || !one_argument(f->kind)) {
        std::fprintf(stderr, "mutation_search: %s is not a function of one float argument\n", name.c_str());
        return 2;
    }
    // lgamma writes the sign to the shared signgam, which the threads would race for:
    // lgamma_r gives the same value and sign through its own pointer.
    if (f->kind == cli::Kind::f_fs && std::string(f->name) == "lgamma") f = cli::find_function("lgamma_r");

    if (mode == "dump") {
        std::vector<std::uint64_t> r(kBlockSize);
        for (std::uint32_t i = 0; i < kBlockSize; ++i) r[i] = result_bits(*f, dump_block << 16 | i);
        if (!write_words(file.c_str(), r)) {
            std::fprintf(stderr, "mutation_search: cannot write %s\n", file.c_str());
            return 2;
        }
        return 0;
    }

    // The blocks to visit, in the spread order; with ranges, those that hold an argument
    // of a range (of either sign).
    std::vector<std::uint32_t> order;
    order.reserve(kBlocks);
    for (std::uint32_t p = 0; p < kBlocks; ++p) {
        const std::uint32_t b = reversed16(p);
        if (!ranges.empty()) {
            const std::uint32_t lo = (b & 0x7fffu) << 16, hi = lo | 0xffffu;
            const bool hit = std::any_of(ranges.begin(), ranges.end(),
                                         [&](const auto& r) { return r.first <= hi && lo <= r.second; });
            if (!hit) continue;
        }
        order.push_back(b);
    }

    // --write keeps the hashes already in FILE (0 marks a block not computed yet) and
    // computes the rest of the blocks asked for; --against needs every one of them.
    std::vector<std::uint64_t> ref, hashes(kBlocks, 0);
    if (mode == "write" && read_hashes(file.c_str(), ref)) {
        hashes = ref;
        order.erase(std::remove_if(order.begin(), order.end(), [&](std::uint32_t b) { return hashes[b] != 0; }),
                    order.end());
    }
    if (mode == "against") {
        if (!read_hashes(file.c_str(), ref)) {
            std::fprintf(stderr, "mutation_search: cannot read %s\n", file.c_str());
            return 2;
        }
        for (std::uint32_t b : order)
            if (ref[b] == 0) {
                std::fprintf(stderr, "mutation_search: %s lacks block 0x%04x (run --write with the same ranges)\n",
                             file.c_str(), b);
                return 2;
            }
    }
    std::atomic<bool> stop{false};
    std::mutex mu;
    std::vector<std::uint32_t> differing;  // positions in order
    detmath::sweep::run<char>(
        {threads, name, 1}, order.size(),
        [&](std::uint64_t begin, std::uint64_t end, char&) {
            for (std::uint64_t p = begin; p < end && !stop.load(std::memory_order_relaxed); ++p) {
                const std::uint32_t b = order[p];
                hashes[b] = block_hash(*f, b);
                if (mode == "against" && hashes[b] != ref[b]) {
                    std::lock_guard<std::mutex> lock(mu);
                    differing.push_back(static_cast<std::uint32_t>(p));
                    if (!all) stop = true;
                }
            }
        },
        [](char&) {});

    if (mode == "write") {
        if (!write_words(file.c_str(), hashes)) {
            std::fprintf(stderr, "mutation_search: cannot write %s\n", file.c_str());
            return 2;
        }
        return 0;
    }
    std::sort(differing.begin(), differing.end());
    for (std::uint32_t p : differing) std::printf("differs 0x%04x\n", order[p]);
    std::printf("blocks %zu differing %zu%s\n", order.size(), differing.size(),
                stop ? " (stopped at the first)" : "");
    return differing.empty() ? 0 : 1;
}
