// SPDX-License-Identifier: MIT
// The native results that the npm package's tests compare with bit for bit: every
// function of the registry (both families, through the detmath command's table) on a
// fixed set of arguments, one line per call:
//
//   NAME KIND X Y N VALUE INTEGER Z PART
//
// X, Y, VALUE, Z and PART as 8 hex digits of their binary32 patterns, N and INTEGER in
// decimal (INTEGER: an int result, the sign of Γ for lgamma, frexp's exponent, remquo's
// quotient; Z: fma's third argument; PART: modf's integral part, sincos's cosine). The arguments are
// specials (zeros, subnormals, 1, π, overflow thresholds, infinities, one NaN),
// pseudo-random patterns of every binade and points of the function's typical range.
// NaN arguments are the one quiet NaN 0x7fc00000, the NaN a JavaScript number gives.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/bits.hpp"
#include "functions.hpp"

namespace {

using detmath::cli::Args;
using detmath::cli::Function;
using detmath::cli::Kind;
using detmath::cli::Result;

using detmath::detail::bits;
using detmath::detail::f32;

constexpr std::uint32_t specials[] = {
    0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x30000000, 0x3effffff, 0x3f000000, 0x3f7fffff,
    0x3f800000, 0x3f800001, 0x3fb504f3, 0x3fc90fdb, 0x40000000, 0x40490fdb, 0x40c90fdb, 0x41200000,
    0x42b17217, 0x42b17218, 0x42c80000, 0x4b000000, 0x4b000001, 0x4b800000, 0x7149f2ca, 0x7f7fffff,
    0x7f800000,
};
constexpr std::uint32_t quiet_nan = 0x7fc00000;

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}
float random_float(std::uint64_t& state) {
    const auto b = static_cast<std::uint32_t>(splitmix64(state));
    return (b & 0x7fffffff) > 0x7f800000 ? f32(quiet_nan) : f32(b);
}

// The specials of both signs and the NaN; `every` keeps each every-th of them.
std::vector<float> special_values(int every = 1) {
    std::vector<float> v;
    int i = 0;
    for (std::uint32_t b : specials)
        if (i++ % every == 0) {
            v.push_back(f32(b));
            v.push_back(f32(b | 0x80000000u));
        }
    v.push_back(f32(quiet_nan));
    return v;
}

// count points of [lo, hi] in equal steps, and count random patterns.
void add_sample(std::vector<float>& v, detmath::cli::Range r, int count, std::uint64_t& state) {
    if (r.lo < r.hi)
        for (int k = 0; k <= count; ++k)
            v.push_back(static_cast<float>(r.lo + (static_cast<double>(r.hi) - r.lo) * k / count));
    for (int k = 0; k < count; ++k) v.push_back(random_float(state));
}

std::vector<Args> arguments(const Function& f) {
    std::uint64_t state = 0x6a09e667f3bcc909;
    std::vector<Args> in;
    switch (f.kind) {
        case Kind::f_f:
        case Kind::i_f:
        case Kind::f_fs:
        case Kind::f_fip:
        case Kind::f_fp:
        case Kind::v_fpp: {
            std::vector<float> xs = special_values();
            add_sample(xs, f.range[0], 200, state);
            for (float x : xs) in.push_back(Args{x, 0.0f, 0});
            break;
        }
        case Kind::f_ff:
        case Kind::f_ffip:
        case Kind::f_c:
        case Kind::f_cp: {
            const std::vector<float> s = special_values(3);
            for (float x : s)
                for (float y : s) in.push_back(Args{x, y, 0});
            for (int k = 0; k < 300; ++k) {
                const float x = random_float(state);
                in.push_back(Args{x, random_float(state), 0});
            }
            std::vector<float> xs, ys;
            add_sample(xs, f.range[0], 12, state);
            add_sample(ys, f.range[1], 12, state);
            for (float x : xs)
                for (float y : ys) in.push_back(Args{x, y, 0});
            break;
        }
        case Kind::f_fff: {
            // Pairs of specials with a third special in turn, random triples, and the
            // typical ranges (the third argument takes the second's).
            const std::vector<float> s = special_values(3);
            std::size_t k = 0;
            for (float x : s)
                for (float y : s) in.push_back(Args{x, y, 0, s[(k++ * 7) % s.size()]});
            for (int j = 0; j < 300; ++j) {
                const float x = random_float(state), y = random_float(state);
                in.push_back(Args{x, y, 0, random_float(state)});
            }
            std::vector<float> xs, ys;
            add_sample(xs, f.range[0], 12, state);
            add_sample(ys, f.range[1], 12, state);
            for (float x : xs)
                for (float y : ys) in.push_back(Args{x, y, 0, ys[(k++ * 5) % ys.size()]});
            break;
        }
        case Kind::f_fi: {
            std::vector<float> xs = special_values(2);
            add_sample(xs, f.range[0], 16, state);
            for (float x : xs)
                for (int n : {INT_MIN, -300, -150, -127, -1, 0, 1, 24, 128, 254, 300, INT_MAX})
                    in.push_back(Args{x, 0.0f, n});
            break;
        }
        case Kind::f_if: {
            std::vector<float> xs = special_values(2);
            add_sample(xs, f.range[0], 32, state);
            for (int n : {-3, -1, 0, 1, 2, 5, 33, 100})
                for (float x : xs) in.push_back(Args{x, 0.0f, n});
            break;
        }
    }
    return in;
}

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::f_f: return "f_f";
        case Kind::f_ff: return "f_ff";
        case Kind::f_fi: return "f_fi";
        case Kind::i_f: return "i_f";
        case Kind::f_if: return "f_if";
        case Kind::f_c: return "f_c";
        case Kind::f_cp: return "f_cp";
        case Kind::f_fip: return "f_fip";
        case Kind::f_fs: return "f_fs";
        case Kind::f_fff: return "f_fff";
        case Kind::f_ffip: return "f_ffip";
        case Kind::f_fp: return "f_fp";
        case Kind::v_fpp: return "v_fpp";
    }
    return "?";
}

}  // namespace

int main() {
    for (const Function& f : detmath::cli::functions())
        for (const Args& a : arguments(f)) {
            const Result r = f.call(a);
            std::printf("%s %s %08x %08x %d %08x %d %08x %08x\n", f.name, kind_name(f.kind), bits(a.x), bits(a.y), a.n,
                        r.value != r.value ? quiet_nan : bits(r.value), r.integer, bits(a.z),
                        r.part != r.part ? quiet_nan : bits(r.part));
        }
    return std::ferror(stdout) ? 1 : 0;
}
