// SPDX-License-Identifier: MIT
// batch_hashes: the array results of the one-argument cr functions over all 2^32
// arguments, as one hash per block of 2^20 consecutive patterns, for the mutation run
// (tools/verify/mutate.py --find): a kernel with a changed constant is compared with the
// unchanged kernel block by block at the speed of the array functions, and only a block
// whose hash differs is compared with the scalar function, element by element. The
// unchanged array forms equal their scalar functions on every argument (the exhaustive
// runs of batch_verify), so this is batch_verify --stride 1 without the 2^32 scalar calls.
//
//   batch_hashes [--threads T] NAME...      NAME BLOCK HASH, one line a block (NAME cr.exp)
//   batch_hashes --block K NAME             the arguments of block K whose array result
//                                           differs from the scalar's, as batch_verify
//                                           prints them ("mismatch cr.exp(0x..., 0x00000000): ...")
//
// Built by mutate.py against a build's libdetmath.a (no CMake target):
//   g++ -std=c++20 -O2 -Iinclude -Isrc tools/verify/batch_hashes.cpp BUILD/libdetmath.a -lhwy -pthread
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "sweep.hpp"

namespace {

using Array = void (*)(const float*, float*, std::size_t) noexcept;
using Scalar = float (*)(float) noexcept;
struct Function {
    const char* name;
    Array array;
    Scalar scalar;
};

const Function kFunctions[] = {
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) {"cr." #NAME, detmath::batch::cr::NAME, SCALAR},
#include "batch/functions.def"
};

constexpr std::uint64_t kBlockBits = 20;
constexpr std::size_t kBlock = std::size_t{1} << kBlockBits;
constexpr std::uint64_t kBlocks = (std::uint64_t{1} << 32) >> kBlockBits;

const Function* find(const std::string& name) {
    for (const Function& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

void fill(std::uint64_t block, std::vector<float>& x) {
    for (std::size_t i = 0; i < kBlock; ++i) {
        const auto b = static_cast<std::uint32_t>((block << kBlockBits) + i);
        std::memcpy(&x[i], &b, sizeof b);
    }
}

// FNV-1a over the result bits, 64 bits at a time, with a shift that brings the high
// bits of each product down into the low ones.
std::uint64_t hash(const std::vector<float>& y) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < y.size(); i += 2) {
        std::uint64_t v;
        std::memcpy(&v, &y[i], sizeof v);
        h = (h ^ v) * 0x100000001b3u;
        h ^= h >> 29;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = 1;
    long long only_block = -1;
    std::vector<const Function*> fs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--threads" || a == "--block") && i + 1 < argc) {
            if (a == "--threads") threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
            else only_block = std::strtoll(argv[++i], nullptr, 0);
        } else if (const Function* f = find(a)) {
            fs.push_back(f);
        } else {
            std::fprintf(stderr, "batch_hashes: unknown argument or function %s\n", a.c_str());
            return 2;
        }
    }
    if (fs.empty() || threads == 0) {
        std::fprintf(stderr, "usage: batch_hashes [--threads T] NAME... | --block K NAME\n");
        return 2;
    }
    if (only_block >= 0) {  // the differing arguments of one block
        std::vector<float> x(kBlock), y(kBlock);
        fill(static_cast<std::uint64_t>(only_block), x);
        fs[0]->array(x.data(), y.data(), kBlock);
        int shown = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const float want = fs[0]->scalar(x[i]);
            std::uint32_t a, g, w;
            std::memcpy(&a, &x[i], 4), std::memcpy(&g, &y[i], 4), std::memcpy(&w, &want, 4);
            if (g != w && shown++ < 20)
                std::printf("    mismatch %s(0x%08x, 0x00000000): array 0x%08x, scalar 0x%08x\n", fs[0]->name, a, g, w);
        }
        return shown ? 1 : 0;
    }
    for (const Function* f : fs) {
        std::vector<std::uint64_t> h(kBlocks);
        struct Buffers {
            std::vector<float> x = std::vector<float>(kBlock), y = std::vector<float>(kBlock);
        };
        detmath::sweep::run<Buffers>({threads, f->name, 1}, kBlocks,
            [&](std::uint64_t begin, std::uint64_t end, Buffers& l) {
                for (std::uint64_t b = begin; b < end; ++b) {
                    fill(b, l.x);
                    f->array(l.x.data(), l.y.data(), kBlock);
                    h[b] = hash(l.y);
                }
            },
            [](Buffers&) {});
        for (std::uint64_t b = 0; b < kBlocks; ++b)
            std::printf("%s %llu %016llx\n", f->name, static_cast<unsigned long long>(b), static_cast<unsigned long long>(h[b]));
    }
    return 0;
}
