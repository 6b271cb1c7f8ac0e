// SPDX-License-Identifier: MIT
// The fingerprint of the library: every public function evaluated on a fixed,
// documented set of inputs, and its results hashed in order.
//
// Inputs, by the shape of the function (S is the list `specials` below: ±0, the
// subnormal and normal extremes, values next to 1, 2, π/2, π, 2π, 88.72, 2^23, 2^24,
// the largest float, ±inf and three NaNs):
//   one float argument    S; every binade: for both signs and every exponent field
//                         0..254, 64 fractions j·(2^23-1)/63 (j = 0..63, so the first
//                         and last float of each binade are in); the typical range
//                         [lo, hi] of the table in steps of 2^-s, s the largest
//                         (up to 16) with at most 32768 steps.      (~65 000 inputs)
//   two float arguments   every pair of S; 65536 pairs of raw bit patterns from
//   (and complex)         splitmix64 seeded with `seed`, low half first; the grid of
//                         the two typical ranges, at most 256 steps each, first
//                         argument outer.                           (~134 000 inputs)
//   float x, int n        x in S, 8 fractions of every binade and the typical range
//   (scalb, ldexp)        in at most 512 steps; each x with every n of `scales`.
//   int n, float x        n in `orders` with x in S, 4 fractions of every binade and
//   (jn, yn)              the typical range in at most 2048 steps; the extreme orders
//                         of `huge_orders` only with the x of `tiny`, which every
//                         order answers without running its recurrence n times.
//   three float arguments every triple of S with z in `fma_z`; 65536 triples of raw bit
//   (fma)                 patterns from splitmix64 (x, y from the first draw, z the low
//                         half of the second); for each of 4096 further draws x, y the
//                         z = -RN(x·y) of the cancellation; the grid of the typical
//                         ranges, 64 steps each for x and y and 16 for z.
//   float, float, int*    as two float arguments, the int written hashed after the value
//   float, float*         as one float argument, the float written hashed after the value
//
// Hash: FNV-1a 64 over the results in input order, each result as its 32-bit pattern
// in little-endian byte order; an int result (logb, finite) as its two's-complement
// pattern; lgamma and lgamma_r add the sign of gamma after the value, frexp, remquo and
// modf the int or float they write. Every NaN result
// counts as 0x7fc00000: the sign and payload of a NaN are not part of the library's
// contract. The overall hash is FNV-1a 64 over, function by function in table order,
// the name, a zero byte and the function's hash as 8 little-endian bytes.
//
// Blocks: the same words cut into blocks of `block_inputs` consecutive inputs, each
// summarised by two sums modulo the prime P = 2^61 - 1, S1 = Σ w_j and S2 = Σ r_j·w_j
// over its words w_0, w_1, ..., with r_j a fixed pseudo-random weight per position
// (tests/fingerprint.blocks holds them). A block whose sums differ has changed; where
// one word changed, by d = w_new - w_old, the sums differ by d and by r_j·d, which gives
// j (the position whose weight is the quotient) and the old word back exactly. Where
// more changed, the quotient is a weighted mean of their weights, which equals one of
// the block's weights with a chance of about 2^-50, so the block is reported as a whole. A dump holds every word, for a diff that names the
// first changed input of every function whatever changed.
#include "fingerprint.hpp"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/bits.hpp"
#include "detmath/math.hpp"

namespace detmath::cli {

namespace {

constexpr std::uint32_t specials_positive[] = {
    0x00000000,  // 0
    0x00000001,  // smallest subnormal
    0x007fffff,  // largest subnormal
    0x00800000,  // smallest normal
    0x30000000,  // 2^-31
    0x3effffff,  // below 0.5
    0x3f000000,  // 0.5
    0x3f7fffff,  // below 1
    0x3f800000,  // 1
    0x3f800001,  // above 1
    0x3fb504f3,  // sqrt 2
    0x3fc90fdb,  // π/2
    0x40000000,  // 2
    0x40490fdb,  // π
    0x40c90fdb,  // 2π
    0x41200000,  // 10
    0x42b17217,  // 88.72283, largest x with finite e^x
    0x42b17218,  // 88.72284
    0x42c80000,  // 100
    0x4b000000,  // 2^23
    0x4b000001,  // 2^23 + 1
    0x4b800000,  // 2^24
    0x7149f2ca,  // 1e30
    0x7f7fffff,  // largest float
    0x7f800000,  // inf
};
constexpr std::uint32_t nans[] = {0x7fc00000, 0xffc00000, 0x7f800001};

constexpr std::uint64_t seed = 0x2545f4914f6cdd1d;
constexpr int random_pairs = 65536;

constexpr int scales[] = {INT_MIN, -401, -400, -300, -278, -277, -200, -150, -149, -127, -126, -64, -24, -1,
                          0,       1,    24,   64,   126,  127,  128,  200,  254,  277,  300,  400,  401, INT_MAX};
constexpr std::uint32_t fma_z[] = {0x00000000, 0x80000000, 0x3f800000, 0xbf800000, 0x00000001,
                                   0x7f7fffff, 0xff800000, 0x7fc00000};
constexpr int orders[] = {-10, -3, -2, -1, 0, 1, 2, 3, 5, 10, 33, 34, 100, 1000};
constexpr int huge_orders[] = {INT_MIN, -INT_MAX, 1 << 20, INT_MAX};
constexpr std::uint32_t tiny[] = {0x00000000, 0x80000000, 0x7f800000, 0xff800000, 0x7fc00000, 0x00000001,
                                  0x80000001, 0x2edbe6ff /* 1e-10 */, 0xaedbe6ff, 0x0da24260 /* 1e-30 */};

std::vector<float> special_values() {
    std::vector<float> v;
    for (std::uint32_t b : specials_positive) v.push_back(detail::f32(b));
    for (std::uint32_t b : specials_positive) v.push_back(detail::f32(b | 0x80000000u));
    for (std::uint32_t b : nans) v.push_back(detail::f32(b));
    return v;
}

// per fractions of every binade, both signs: j·(2^23-1)/(per-1), j = 0..per-1.
void add_binades(std::vector<float>& v, unsigned per) {
    for (std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint32_t e = 0; e < 255; ++e)
            for (std::uint32_t j = 0; j < per; ++j) {
                const std::uint32_t fraction = static_cast<std::uint32_t>(std::uint64_t{j} * 0x7fffff / (per - 1));
                v.push_back(detail::f32(sign | (e << 23) | fraction));
            }
}

// [lo, hi] in steps of 2^-s, s the largest (up to 16) with at most `steps` steps.
// Every point k·2^-s is a float exactly: |k| stays below 2^24.
void add_range(std::vector<float>& v, Range r, int steps) {
    int s = 0;
    while (s < 16 && (static_cast<long long>(r.hi) - r.lo) * (2LL << s) <= steps) ++s;
    const float unit = detail::f32(static_cast<std::uint32_t>(127 - s) << 23);  // 2^-s
    const long long scale = 1LL << s;
    for (long long k = r.lo * scale; k <= r.hi * scale; ++k)
        v.push_back(static_cast<float>(k) * unit);
}

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

constexpr std::size_t block_inputs = 1024;
constexpr std::uint64_t block_prime = (std::uint64_t{1} << 61) - 1;

class Fnv1a {
public:
    void byte(unsigned char b) { h_ = (h_ ^ b) * 0x100000001b3; }
    void word(std::uint32_t w) {
        for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>(w >> (8 * i)));
    }
    void quad(std::uint64_t q) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(q >> (8 * i)));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325;
};

std::vector<Args> inputs(const Function& f) {
    std::vector<Args> in;
    const std::vector<float> s = special_values();
    switch (f.kind) {
        case Kind::f_f:
        case Kind::i_f:
        case Kind::f_fs:
        case Kind::f_fip:
        case Kind::f_fp:
        case Kind::v_fpp: {
            std::vector<float> xs = s;
            add_binades(xs, 64);
            add_range(xs, f.range[0], 32768);
            for (float x : xs) in.push_back(Args{x, 0.0f, 0});
            break;
        }
        case Kind::f_ff:
        case Kind::f_ffip:
        case Kind::f_c:
        case Kind::f_cp: {
            for (float x : s)
                for (float y : s) in.push_back(Args{x, y, 0});
            std::uint64_t state = seed;
            for (int i = 0; i < random_pairs; ++i) {
                const std::uint64_t r = splitmix64(state);
                in.push_back(Args{detail::f32(static_cast<std::uint32_t>(r)),
                                   detail::f32(static_cast<std::uint32_t>(r >> 32)), 0});
            }
            std::vector<float> xs, ys;
            add_range(xs, f.range[0], 256);
            add_range(ys, f.range[1], 256);
            for (float x : xs)
                for (float y : ys) in.push_back(Args{x, y, 0});
            break;
        }
        case Kind::f_fff: {
            for (float x : s)
                for (float y : s)
                    for (std::uint32_t z : fma_z) in.push_back(Args{x, y, 0, detail::f32(z)});
            std::uint64_t state = seed;
            for (int i = 0; i < random_pairs; ++i) {
                const std::uint64_t r = splitmix64(state);
                const std::uint64_t t = splitmix64(state);
                in.push_back(Args{detail::f32(static_cast<std::uint32_t>(r)),
                                   detail::f32(static_cast<std::uint32_t>(r >> 32)), 0,
                                   detail::f32(static_cast<std::uint32_t>(t))});
            }
            for (int i = 0; i < 4096; ++i) {
                const std::uint64_t r = splitmix64(state);
                const float x = detail::f32(static_cast<std::uint32_t>(r));
                const float y = detail::f32(static_cast<std::uint32_t>(r >> 32));
                in.push_back(Args{x, y, 0, -(x * y)});
            }
            std::vector<float> xs, ys, zs;
            add_range(xs, f.range[0], 64);
            add_range(ys, f.range[1], 64);
            add_range(zs, f.range[1], 16);
            for (float x : xs)
                for (float y : ys)
                    for (float z : zs) in.push_back(Args{x, y, 0, z});
            break;
        }
        case Kind::f_fi: {
            std::vector<float> xs = s;
            add_binades(xs, 8);
            add_range(xs, f.range[0], 512);
            for (float x : xs)
                for (int n : scales) in.push_back(Args{x, 0.0f, n});
            break;
        }
        case Kind::f_if: {
            std::vector<float> xs = s;
            add_binades(xs, 4);
            add_range(xs, f.range[0], 2048);
            for (int n : orders)
                for (float x : xs) in.push_back(Args{x, 0.0f, n});
            for (int n : huge_orders)
                for (std::uint32_t b : tiny) in.push_back(Args{detail::f32(b), 0.0f, n});
            break;
        }
    }
    return in;
}

// The words hashed for one result: the value (NaN as one pattern), an int result as
// its two's complement, the sign of gamma after the value, both outputs of a v_fpp.
void append_words(std::vector<std::uint32_t>& w, Kind k, const Result& r) {
    const auto value = [](float x) { return x != x ? 0x7fc00000u : detail::bits(x); };
    switch (k) {
        case Kind::i_f: w.push_back(static_cast<std::uint32_t>(r.integer)); break;
        case Kind::f_fs:
        case Kind::f_fip:
        case Kind::f_ffip:
            w.push_back(value(r.value));
            w.push_back(static_cast<std::uint32_t>(r.integer));
            break;
        case Kind::f_fp:
            w.push_back(value(r.value));
            w.push_back(value(r.part));
            break;
        case Kind::v_fpp:
            w.push_back(value(r.value));
            w.push_back(value(r.part));
            break;
        default: w.push_back(value(r.value)); break;
    }
}

std::uint64_t hash_words(const std::uint32_t* w, std::size_t n) {
    Fnv1a h;
    for (std::size_t i = 0; i < n; ++i) h.word(w[i]);
    return h.value();
}

}  // namespace

int words_per_input(Kind k) {
    return k == Kind::f_fs || k == Kind::f_fip || k == Kind::f_ffip || k == Kind::f_fp || k == Kind::v_fpp ? 2 : 1;
}

FunctionResults evaluate(const Function& f) {
    FunctionResults fr{&f, inputs(f), {}};
    fr.words.reserve(fr.inputs.size() * static_cast<std::size_t>(words_per_input(f.kind)));
    for (const Args& a : fr.inputs) append_words(fr.words, f.kind, f.call(a));
    return fr;
}

namespace {

// Arithmetic modulo P in 64-bit integers (2^61 ≡ 1, so 2^64 ≡ 8).
std::uint64_t reduce(std::uint64_t v) {  // any v: v mod P
    v = (v & block_prime) + (v >> 61);
    return v >= block_prime ? v - block_prime : v;
}
std::uint64_t add_mod(std::uint64_t a, std::uint64_t b) { return reduce(a + b); }  // a, b < P
std::uint64_t sub_mod(std::uint64_t a, std::uint64_t b) { return reduce(a + block_prime - b); }
std::uint64_t mul_mod(std::uint64_t a, std::uint64_t b) {  // a, b < P
    const std::uint64_t a1 = a >> 32, a0 = a & 0xffffffffu, b1 = b >> 32, b0 = b & 0xffffffffu;
    const std::uint64_t mid = a1 * b0 + a0 * b1;  // below 2^62
    const std::uint64_t high = (a1 * b1) << 3;     // a1·b1·2^64, below 2^61
    const std::uint64_t middle = (mid >> 29) + ((mid & 0x1fffffffu) << 32);
    return reduce(high + middle + reduce(a0 * b0));
}
std::uint64_t inverse_mod(std::uint64_t a) {  // a^(P-2) for a != 0
    std::uint64_t result = 1, base = a;
    for (std::uint64_t e = block_prime - 2; e; e >>= 1) {
        if (e & 1) result = mul_mod(result, base);
        base = mul_mod(base, base);
    }
    return result;
}

// r_j: the splitmix64 finaliser of j + 1, reduced; never 0.
std::uint64_t weight(std::size_t j) {
    std::uint64_t z = (std::uint64_t{j} + 1) * 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    z = reduce(z ^ (z >> 31));
    return z ? z : 1;
}

}  // namespace

std::vector<BlockSums> block_sums(const FunctionResults& fr) {
    const std::size_t per = block_inputs * static_cast<std::size_t>(words_per_input(fr.function->kind));
    std::vector<BlockSums> out;
    for (std::size_t at = 0; at < fr.words.size(); at += per) {
        BlockSums b{0, 0};
        const std::size_t n = std::min(per, fr.words.size() - at);
        for (std::size_t j = 0; j < n; ++j) {
            b.s1 = add_mod(b.s1, fr.words[at + j]);
            b.s2 = add_mod(b.s2, mul_mod(weight(j), fr.words[at + j]));
        }
        out.push_back(b);
    }
    return out;
}

std::optional<OneChange> one_change(const BlockSums& old, const BlockSums& now, const std::uint32_t* words,
                                    std::size_t n) {
    const std::uint64_t d1 = sub_mod(now.s1, old.s1), d2 = sub_mod(now.s2, old.s2);
    if (d1 == 0 || old.s1 >= block_prime || old.s2 >= block_prime) return std::nullopt;
    const std::uint64_t q = mul_mod(d2, inverse_mod(d1));
    std::size_t position = 0;  // j + 1
    for (std::size_t j = 0; j < n && !position; ++j)
        if (weight(j) == q) position = j + 1;
    if (!position) return std::nullopt;
    // d = w_new - w_old lies in (-2^32, 2^32): d1 is d or P + d.
    const std::int64_t d = d1 < (std::uint64_t{1} << 32) ? static_cast<std::int64_t>(d1)
                                                         : static_cast<std::int64_t>(d1) - static_cast<std::int64_t>(block_prime);
    const std::int64_t was = static_cast<std::int64_t>(words[position - 1]) - d;
    if (was < 0 || was > 0xffffffffLL) return std::nullopt;
    return OneChange{static_cast<std::size_t>(position - 1), static_cast<std::uint32_t>(was)};
}

std::size_t block_size() { return block_inputs; }

Fingerprint fingerprint() {
    Fingerprint fp;
    Fnv1a all;
    for (const Function& f : functions()) {
        const FunctionResults fr = evaluate(f);
        const std::uint64_t h = hash_words(fr.words.data(), fr.words.size());
        fp.functions.push_back(FunctionPrint{&f, fr.inputs.size(), h});
        for (char c : std::string_view(f.name)) all.byte(static_cast<unsigned char>(c));
        all.byte(0);
        all.quad(h);
    }
    fp.overall = all.value();
    return fp;
}

}  // namespace detmath::cli
