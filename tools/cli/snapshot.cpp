// SPDX-License-Identifier: MIT
// Snapshots of the fingerprint's results and their diff.
//
// Block file (text): a comment line, then one line per function: its name, its number
// of inputs and the two sums of each block of block_size() inputs (fingerprint.cpp), as
// one word of 32 hexadecimal digits, S1 first.
// Dump (binary): the line "detmath results 1", then per function the line
// "NAME INPUTS WORDS" followed by INPUTS·WORDS 32-bit words, little-endian, as hashed.
#include "snapshot.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/bits.hpp"
#include "fingerprint.hpp"
#include "numbers.hpp"

namespace detmath::cli {

namespace {

// diff() compares this with the whole first line, but the block file's marker only with its
// beginning, since write_blocks continues that line with a description.
const char dump_magic[] = "detmath results 1";
const char blocks_magic[] = "# detmath fingerprint blocks";

// The pattern tells apart values whose decimal text is the same, such as two NaNs with different
// payloads.
std::string show_float(float x) { return decimal(x) + " (" + pattern(x) + ")"; }

// The arguments of input a by the function's parameter names: "y = 1 (0x3f800000), x = ...".
std::string show_args(const Function& f, const Args& a) {
    // The parameter list is split at commas, and std::ws drops the blanks before each name: "y, x"
    // gives "y" and "x".
    std::vector<std::string> names;
    std::istringstream in(f.params);
    for (std::string p; std::getline(in >> std::ws, p, ',');) names.push_back(p);
    // A list shorter than the kind needs yields "?" instead of an index past the end.
    const auto name = [&](std::size_t i) { return i < names.size() ? names[i] : std::string("?"); };
    switch (f.kind) {
        case Kind::f_ff:
        case Kind::f_ffip: return name(0) + " = " + show_float(a.x) + ", " + name(1) + " = " + show_float(a.y);
        case Kind::f_fff:
            return name(0) + " = " + show_float(a.x) + ", " + name(1) + " = " + show_float(a.y) + ", " + name(2) +
                   " = " + show_float(a.z);
        // A complex argument is one parameter, so its two parts share the first name.
        case Kind::f_c:
        case Kind::f_cp: return name(0) + " = (" + show_float(a.x) + ", " + show_float(a.y) + ")";
        case Kind::f_fi: return name(0) + " = " + show_float(a.x) + ", " + name(1) + " = " + std::to_string(a.n);
        case Kind::f_if: return name(0) + " = " + std::to_string(a.n) + ", " + name(1) + " = " + show_float(a.x);
        default: return name(0) + " = " + show_float(a.x);
    }
}

// One result, from its words.
std::string show_result(const Function& f, const std::uint32_t* w) {
    const Kind k = f.kind;
    // The word of this kind is an integer, so it must not go through the float conversion below.
    if (k == Kind::i_f) return std::to_string(static_cast<std::int32_t>(w[0]));
    std::string s = show_float(detail::f32(w[0]));
    // The second word by the name of what it is: the sign of gamma, or the last parameter.
    std::string what = "sign";
    // The name is whatever follows the last space of the parameter list. With no space, rfind
    // gives npos, npos + 1 wraps to 0 and the whole list is used. lgamma_r is left out and keeps
    // "sign".
    if (k == Kind::f_fp || k == Kind::v_fpp || k == Kind::f_ffip || (k == Kind::f_fip && std::string_view(f.name) != "lgamma_r")) {
        const std::string_view p(f.params);
        what = std::string(p.substr(p.rfind(' ') + 1));
    }
    // The second word is a float for these two kinds and a signed integer for the other kinds that
    // have two words.
    if (k == Kind::f_fp || k == Kind::v_fpp) s += " " + what + " " + show_float(detail::f32(w[1]));
    else if (words_per_input(k) == 2) s += " " + what + " " + std::to_string(static_cast<std::int32_t>(w[1]));
    return s;
}

// The results of one function as read from a dump: the words of input i start at data[i * words].
struct Dumped {
    std::size_t inputs = 0;
    int words = 0;
    std::vector<std::uint32_t> data;
};

// Reads records until the end of the stream, which must stand just after the dump's first line.
// Headers are text and data is raw, with no separator after the data, so a wrong count in one
// header would throw off the reading of everything that follows.
bool read_dump(std::istream& in, std::map<std::string, Dumped>& out, std::string& error) {
    std::string line;
    for (;;) {
        // Running out of data between two records is the normal end, so a dump without records
        // succeeds with an empty map.
        if (!std::getline(in, line)) return true;
        std::istringstream ls(line);
        std::string name;
        Dumped d;
        // The limits are checked before anything is allocated: 2^24 inputs of 2 words of 4 bytes
        // keep each of the two buffers below to 128 MiB.
        if (!(ls >> name >> d.inputs >> d.words) || d.words < 1 || d.words > 2 || d.inputs > (1u << 24)) {
            error = "not a dump of detmath results: " + cli::quoted(line.substr(0, 40));
            return false;
        }
        d.data.resize(d.inputs * static_cast<std::size_t>(d.words));
        std::vector<unsigned char> bytes(d.data.size() * 4);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            error = "the dump ends inside " + name;
            return false;
        }
        // Words are put together from bytes, low byte first, so the result does not depend on the
        // host's byte order: 00 00 80 3f gives 0x3f800000.
        for (std::size_t i = 0; i < d.data.size(); ++i)
            d.data[i] = std::uint32_t{bytes[4 * i]} | std::uint32_t{bytes[4 * i + 1]} << 8 |
                        std::uint32_t{bytes[4 * i + 2]} << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
        // If a name occurs twice, the later record replaces the earlier one.
        out[name] = std::move(d);
    }
}

struct OldBlocks {
    std::size_t inputs = 0;
    std::vector<BlockSums> sums;
};

// Reads one function per line. The number of sums is not checked against the number of inputs
// here; diff_blocks compares both with this build's before it indexes them.
bool read_blocks(std::istream& in, std::map<std::string, OldBlocks>& out, std::string& error) {
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name, h;
        OldBlocks o;
        if (!(ls >> name >> o.inputs)) {
            error = "not a block file: " + cli::quoted(line.substr(0, 40));
            return false;
        }
        while (ls >> h) {
            std::uint64_t half[2] = {0, 0};
            // The two sums are written without a space between them, so a word has 32 digits. Only
            // lower-case digits are accepted, the form write_blocks prints.
            bool ok = h.size() == 32;
            for (std::size_t i = 0; ok && i < 32; ++i) {
                const char c = h[i];
                const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                ok = v >= 0;
                // Digits 0 to 15 build S1 in half[0] and digits 16 to 31 build S2 in half[1]. An
                // invalid digit adds 0 here, which has no effect since the word is then rejected.
                half[i / 16] = half[i / 16] << 4 | static_cast<std::uint64_t>(v < 0 ? 0 : v);
            }
            if (!ok) {
                error = "not the sums of a block in " + name + ": " + cli::quoted(h.substr(0, 40));
                return false;
            }
            o.sums.push_back(BlockSums{half[0], half[1]});
        }
        out[name] = std::move(o);
    }
    return true;
}

// Compares result by result and returns the number of functions that differ, or -1 if the dump
// cannot be read. A function found on one side only, or with another input set, counts as one
// difference.
int diff_dump(std::istream& in, const std::string& path, std::FILE* out, std::string& error) {
    std::map<std::string, Dumped> old;
    if (!read_dump(in, old, error)) return -1;
    int changed = 0;
    for (const Function& f : functions()) {
        const auto it = old.find(f.name);
        if (it == old.end()) {
            std::fprintf(out, "%s: not in %s\n", f.name, path.c_str());
            ++changed;
            continue;
        }
        const FunctionResults now = evaluate(f);
        const Dumped& d = it->second;
        // Both sizes must agree before the loop below, which indexes this build's words with the
        // dump's counts.
        if (d.inputs != now.inputs.size() || d.words != words_per_input(f.kind)) {
            std::fprintf(out, "%s: another input set (%zu inputs in %s, %zu here)\n", f.name, d.inputs, path.c_str(),
                         now.inputs.size());
            ++changed;
            continue;
        }
        const std::size_t w = static_cast<std::size_t>(d.words);
        // first = d.inputs means that no difference has been found yet, as it is no valid input
        // index.
        std::size_t first = d.inputs, count = 0;
        for (std::size_t i = 0; i < d.inputs; ++i)
            for (std::size_t j = 0; j < w; ++j)
                if (d.data[i * w + j] != now.words[i * w + j]) {
                    if (first == d.inputs) first = i;
                    ++count;
                    // Inputs are counted, not words: with two words per input, differences in
                    // words 6 and 7 are one changed result, at input 3.
                    break;
                }
        if (!count) continue;
        ++changed;
        std::fprintf(out, "%s: %zu of %zu results differ; the first at input %zu, %s: %s in %s, %s here\n", f.name,
                     count, d.inputs, first, show_args(f, now.inputs[first]).c_str(),
                     show_result(f, &d.data[first * w]).c_str(), path.c_str(),
                     show_result(f, &now.words[first * w]).c_str());
    }
    // The loop above goes through the registry, so names that only the old file has need this
    // second pass.
    for (const auto& [name, d] : old)
        if (!find_function(name)) {
            std::fprintf(out, "%s: in %s only\n", name.c_str(), path.c_str());
            ++changed;
        }
    return changed;
}

// Like diff_dump, but the file holds only sums, so a difference is first located to a block. The
// old result can be shown only when one_change recovers it from the old and new sums.
int diff_blocks(std::istream& in, const std::string& path, std::FILE* out, std::string& error) {
    std::map<std::string, OldBlocks> old;
    if (!read_blocks(in, old, error)) return -1;
    int changed = 0;
    for (const Function& f : functions()) {
        const auto it = old.find(f.name);
        if (it == old.end()) {
            std::fprintf(out, "%s: not in %s\n", f.name, path.c_str());
            ++changed;
            continue;
        }
        const FunctionResults now = evaluate(f);
        const std::vector<BlockSums> sums = block_sums(now);
        const OldBlocks& o = it->second;
        // The number of sums is compared as well as the number of inputs, because the loop below
        // reads o.sums at every index of sums.
        if (o.inputs != now.inputs.size() || o.sums.size() != sums.size()) {
            std::fprintf(out, "%s: another input set (%zu inputs in %s, %zu here)\n", f.name, o.inputs, path.c_str(),
                         now.inputs.size());
            ++changed;
            continue;
        }
        std::size_t first = sums.size(), count = 0;
        for (std::size_t b = 0; b < sums.size(); ++b)
            if (sums[b].s1 != o.sums[b].s1 || sums[b].s2 != o.sums[b].s2) {
                if (first == sums.size()) first = b;
                ++count;
            }
        if (!count) continue;
        ++changed;
        const std::size_t w = static_cast<std::size_t>(words_per_input(f.kind));
        // hi is the last input of the block, inclusive, and the last block may be short: with
        // blocks of 4 and 10 inputs, first = 2 gives lo = 8 and hi = 9.
        const std::size_t lo = first * block_size(), hi = std::min(now.inputs.size(), lo + block_size()) - 1;
        const std::uint32_t* words = &now.words[lo * w];
        // The words passed are this build's for that block alone, so the index in the answer
        // counts from the block's first word, not from the function's.
        const std::optional<OneChange> one = one_change(o.sums[first], sums[first], words, (hi - lo + 1) * w);
        std::fprintf(out, "%s: %zu of %zu blocks differ; ", f.name, count, sums.size());
        if (one) {
            // The one changed word, with the other word of its input as it is now.
            std::vector<std::uint32_t> was(words + one->word / w * w, words + one->word / w * w + w);
            // With two words per input and one->word = 7, words 6 and 7 are copied, the second is
            // set back to its old value, and the input is lo + 3.
            was[one->word % w] = one->was;
            const std::size_t input = lo + one->word / w;
            std::fprintf(out, "in the first, one result changed: input %zu, %s: %s in %s, %s here\n", input,
                         show_args(f, now.inputs[input]).c_str(), show_result(f, was.data()).c_str(), path.c_str(),
                         show_result(f, &now.words[input * w]).c_str());
        } else {
            std::fprintf(out, "the first, inputs %zu to %zu, from %s to %s, has more than one changed result\n", lo, hi,
                         show_args(f, now.inputs[lo]).c_str(), show_args(f, now.inputs[hi]).c_str());
        }
    }
    for (const auto& [name, b] : old)
        if (!find_function(name)) {
            std::fprintf(out, "%s: in %s only\n", name.c_str(), path.c_str());
            ++changed;
        }
    return changed;
}

// Compares whole-function hashes, so it can name a changed function but not the input that
// changed.
int diff_prints(std::istream& in, const std::string& path, std::FILE* out, std::string& error) {
    std::map<std::string, std::string> old;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::string name, hash;
        // This is the last format diff() tries, so a line that does not fit it rules out all
        // three, as the message says.
        if (!(ls >> name >> hash) || hash.size() != 16) {
            error = "neither a dump, a block file nor a fingerprint: " + cli::quoted(line.substr(0, 40));
            return -1;
        }
        old[name] = hash;
    }
    int changed = 0;
    for (const FunctionPrint& p : fingerprint().functions) {
        char now[17];
        // The hashes are compared as text, so this must match the file's form exactly: 16
        // lower-case digits with leading zeros, plus the terminator in now[17].
        std::snprintf(now, sizeof now, "%016" PRIx64, p.hash);
        const auto it = old.find(p.function->name);
        if (it == old.end()) {
            std::fprintf(out, "%s: not in %s\n", p.function->name, path.c_str());
            ++changed;
        } else if (it->second != now) {
            std::fprintf(out, "%s: hash %s in %s, %s here\n", p.function->name, it->second.c_str(), path.c_str(), now);
            ++changed;
        }
    }
    return changed;
}

}  // namespace

// The first line must begin with blocks_magic, by which diff() recognises the file.
void write_blocks(std::FILE* out) {
    std::fprintf(out, "%s: per function its inputs and the sums of each block of %zu inputs\n", blocks_magic,
                 block_size());
    for (const Function& f : functions()) {
        const FunctionResults fr = evaluate(f);
        std::fprintf(out, "%s %zu", f.name, fr.inputs.size());
        // The zero padding is needed: read_blocks splits the 32 digits by position and refuses a
        // shorter word.
        for (const BlockSums& b : block_sums(fr)) std::fprintf(out, " %016" PRIx64 "%016" PRIx64, b.s1, b.s2);
        std::fprintf(out, "\n");
    }
}

bool write_dump(const std::string& path, std::string& error) {
    // Binary mode keeps the bytes of the words from being altered by newline translation. A failed
    // open is not tested here; it leaves the stream in a failed state that the check at the end
    // reports.
    std::ofstream o(path, std::ios::binary);
    o << dump_magic << '\n';
    for (const Function& f : functions()) {
        const FunctionResults fr = evaluate(f);
        // read_dump takes the length of the data from these two counts, so they must match the
        // words written below.
        o << f.name << ' ' << fr.inputs.size() << ' ' << words_per_input(f.kind) << '\n';
        std::vector<unsigned char> bytes(fr.words.size() * 4);
        for (std::size_t i = 0; i < fr.words.size(); ++i)
            for (int k = 0; k < 4; ++k) bytes[4 * i + static_cast<std::size_t>(k)] = static_cast<unsigned char>(fr.words[i] >> (8 * k));
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Closing before the test flushes the buffered data, so a write that fails only then, as on a
    // full disk, is still reported.
    o.close();
    if (!o) {
        error = "cannot write " + cli::quoted(path);
        return false;
    }
    return true;
}

// Chooses the comparison by the file's first line, which has been consumed when diff_dump or
// diff_blocks starts.
int diff(const std::string& path, std::FILE* out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + cli::quoted(path);
        return -1;
    }
    std::string first;
    std::getline(in, first);
    if (first == dump_magic) return diff_dump(in, path, out, error);
    if (first.rfind(blocks_magic, 0) == 0) return diff_blocks(in, path, out, error);
    // Fingerprint output has no header, so the line just read is data and reading starts again
    // from the top. clear() comes first because seekg fails on a stream whose failbit is set,
    // which the getline above does for an empty file.
    in.clear();
    in.seekg(0);
    return diff_prints(in, path, out, error);
}

}  // namespace detmath::cli
