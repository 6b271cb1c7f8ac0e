// SPDX-License-Identifier: MIT
// The array functions: on every instruction set the processor has, every function
// gives its scalar function's bits on special values and samples of arguments, for
// runs of every length, alignment and tail, in place too (tools/verify/batch_compare.hpp);
// and the edges of the interface: empty arrays, lengths around the vector width,
// unaligned and in-place arrays, spans of unequal sizes, no global written, and the
// caller's floating-point environment neither used nor disturbed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/verify/batch_compare.hpp"
#include "../tools/verify/batch_samples.hpp"
#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "test_util.hpp"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

using detmath::verify::Checker;
namespace batch = detmath::batch;
namespace kd = detmath::batch::detail;

// Runs body once with dispatch restricted to each supported target in turn.
template <class Body>
void on_every_target(Body body) {
    kd::Target targets[64];
    const std::size_t n = kd::k_targets(targets, 64);
    ASSERT_GT(n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        const kd::Target& t = targets[i];
        kd::k_select(t.id);
        SCOPED_TRACE(t.name);
        body();
    }
    kd::k_select(0);
}

void expect_clean(const Checker& c) {
    EXPECT_EQ(c.count(), 0u);
    for (const auto& m : c.mismatches())
        ADD_FAILURE() << m.function << "(0x" << std::hex << m.a << ", 0x" << m.b << ") = 0x" << m.got
                      << ", scalar 0x" << m.want;
}

// Specials, patterns of every binade and values in the usual ranges.
std::vector<float> one_argument_sample() {
    std::vector<float> v = detmath::verify::special_values();
    for (float x : detmath::verify::random_bits(6000, 1)) v.push_back(x);
    for (float x : detmath::verify::random_range(3000, 12.0f, 2)) v.push_back(x);
    for (float x : detmath::verify::random_range(1000, 1.5f, 3)) v.push_back(x);
    return v;
}

// Every pair of specials, then random pairs of bit patterns and of ordinary values.
void pair_sample(std::vector<float>& x, std::vector<float>& y) {
    const auto s = detmath::verify::special_values();
    for (float a : s)
        for (float b : s) x.push_back(a), y.push_back(b);
    const auto r1 = detmath::verify::random_bits(4000, 4), r2 = detmath::verify::random_bits(4000, 5);
    const auto u1 = detmath::verify::random_range(4000, 10.0f, 6), u2 = detmath::verify::random_range(4000, 4.0f, 7);
    x.insert(x.end(), r1.begin(), r1.end()), y.insert(y.end(), r2.begin(), r2.end());
    x.insert(x.end(), u1.begin(), u1.end()), y.insert(y.end(), u2.begin(), u2.end());
}

TEST(Batch, EveryFunctionGivesTheScalarBitsOnEveryTarget) {
    const std::vector<float> x1 = one_argument_sample();
    std::vector<float> px, py;
    pair_sample(px, py);
    std::vector<float> sx;
    std::vector<int> se;
    for (float a : detmath::verify::special_values())
        for (int e : detmath::verify::special_exponents()) sx.push_back(a), se.push_back(e);
    // fma's third argument: the pairs' first arguments turned by a prime, so that the
    // specials meet in triples too.
    std::vector<float> pz(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) pz[i] = px[(i + 37) % px.size()];
    on_every_target([&] {
        Checker c;
        std::uint64_t block = 0;
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) c.unary(#NAME, batch::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR) \
    c.binary(#NAME, batch::NAME, SCALAR, px.data(), py.data(), px.size(), block++);
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR) \
    c.binary(#NAME, batch::NAME, SCALAR, sx.data(), se.data(), sx.size(), block++);
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR) c.to_int(#NAME, batch::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR) \
    c.unary("cr." #NAME, batch::cr::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR) \
    c.binary("cr." #NAME, batch::cr::NAME, SCALAR, px.data(), py.data(), px.size(), block++);
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR) \
    c.binary("cr." #NAME, batch::cr::NAME, SCALAR, sx.data(), se.data(), sx.size(), block++);
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR) \
    c.to_int("cr." #NAME, batch::cr::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR) \
    c.ternary("cr." #NAME, batch::cr::NAME, SCALAR, px.data(), py.data(), pz.data(), px.size(), block++);
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR) \
    c.two_outputs("cr." #NAME, batch::cr::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR) \
    c.two_outputs("cr." #NAME, batch::cr::NAME, SCALAR, x1.data(), x1.size(), block++);
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR) \
    c.binary_two_outputs("cr." #NAME, batch::cr::NAME, SCALAR, px.data(), py.data(), px.size(), block++);
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR)                                                   \
    c.two_outputs("cr." #NAME, batch::cr::NAME, [](float v, float* second) {                         \
        float first;                                                                                 \
        SCALAR(v, &first, second);                                                                   \
        return first;                                                                                \
    }, x1.data(), x1.size(), block++);
#include "batch/functions.def"
        c.lgamma_r(x1.data(), x1.size(), block++);
        c.complex_abs("cabs", batch::cabs, px.data(), py.data(), px.size(), block++);
        c.complex_abs("z_abs", batch::z_abs, px.data(), py.data(), px.size(), block++);
        const std::vector<float> xb(x1.begin(), x1.begin() + 2000);
        for (int order : {-3, -2, -1, 0, 1, 2, 3, 7, 30}) {
            c.one_order("jn", batch::jn, detmath::jn, order, xb.data(), xb.size(), block++);
            c.one_order("yn", batch::yn, detmath::yn, order, xb.data(), xb.size(), block++);
        }
        expect_clean(c);
    });
}

// Where the vector paths change method: each pattern with its neighbours, on every
// target. tan: the ends of the binary64 remainder (2·PI, 2^28), remainders of zero
// (x = -2^k·PI keeps its sign) and the quotients nearest a half, where the rounded
// quotient may give the neighbouring integer. erfc: every 16th pattern from 9 to 30
// (results turning subnormal, then zero, then the exponent below lntiny). my_sqrt:
// the arguments in [1, 4) whose root is above the correctly rounded one (the rare
// upward correction), in several binades of either exponent parity.
TEST(Batch, SeamsOfTheVectorPathsGiveTheScalarBits) {
    auto around = [](std::vector<float>& v, std::uint32_t b, std::uint32_t width) {
        for (std::uint32_t d = b - width; d != b + width + 1; ++d) {
            v.push_back(std::bit_cast<float>(d));
            v.push_back(std::bit_cast<float>(d ^ 0x80000000u));
        }
    };
    std::vector<float> tan_x;
    around(tan_x, 0x40c90fdb, 64);  // 2·PI
    around(tan_x, 0x4d800000, 64);  // 2^28
    for (std::uint32_t b = 0x40490fdb; b < 0x4e000000; b += 0x00800000) around(tan_x, b, 1);  // 2^k·PI
    for (std::uint32_t b : {0x4d70c1c3u, 0x4d215df3u, 0x4c735816u, 0x4d4ba62eu, 0x4b68fecau}) around(tan_x, b, 2);
    around(tan_x, 0x2edbe6ff, 2);  // 1e-10: below it tan x = x
    // Thresholds that the stride sample misses, where a last-bit change of the kernel's
    // constant would show (tools/verify/mutate.py): gamma's Stirling path from 6, asin's two
    // forms of 1 - x² at 0.5, erfc's two forms below 0.84375 at 0.0625.
    std::vector<float> gamma_x, asin_x, erfc_small_x;
    around(gamma_x, 0x40c00000, 2);
    around(asin_x, 0x3f000000, 2);
    around(erfc_small_x, 0x3d800000, 2);
    std::vector<float> erfc_x;
    for (std::uint32_t b = 0x41100000; b < 0x41f00000; b += 16) erfc_x.push_back(std::bit_cast<float>(b));
    std::vector<float> sqrt_x;
    for (std::uint32_t b = 0x3f800000; b < 0x40800000; ++b) {
        const float x = std::bit_cast<float>(b);
        if (std::bit_cast<std::uint32_t>(detmath::my_sqrt(x)) > std::bit_cast<std::uint32_t>(std::sqrt(x)))
            for (std::uint32_t shift : {0x00000000u, 0x00800000u, 0x1f000000u, 0x3e800000u})
                sqrt_x.push_back(std::bit_cast<float>(b + shift)), sqrt_x.push_back(std::bit_cast<float>(b - shift));
    }
    ASSERT_GE(sqrt_x.size(), 16u);
    on_every_target([&] {
        Checker c;
        c.unary("tan", batch::tan, detmath::tan, tan_x.data(), tan_x.size(), 1);
        c.unary("erfc", batch::erfc, detmath::erfc, erfc_x.data(), erfc_x.size(), 2);
        c.unary("my_sqrt", batch::my_sqrt, detmath::my_sqrt, sqrt_x.data(), sqrt_x.size(), 3);
        c.unary("gamma", batch::gamma, detmath::gamma, gamma_x.data(), gamma_x.size(), 4);
        c.unary("asin", batch::asin, detmath::asin, asin_x.data(), asin_x.size(), 5);
        c.unary("erfc", batch::erfc, detmath::erfc, erfc_small_x.data(), erfc_small_x.size(), 6);
        expect_clean(c);
    });
}

// The comparisons of the shared kernels (src/batch/kernels-inl.h) whose constant's last bit
// moves the decision only at a few arguments, which no stride sample meets: each list holds
// every argument where the changed comparison would decide otherwise (found by running the
// kernel's float steps over every argument that reaches it), so that a changed constant
// either moves a result here or moves none anywhere.
TEST(Batch, KernelDecisionsAtTheArgumentsWhereTheyTurn) {
    auto pm = [](std::vector<float>& v, std::uint32_t b) {
        v.push_back(std::bit_cast<float>(b));
        v.push_back(std::bit_cast<float>(b ^ 0x80000000u));
    };
    // expm1's choice of sum at z = -1/4 (k = 1): z is -1/4 - 2^-25 at one argument only.
    std::vector<float> expm1_x;
    for (std::uint32_t b = 0x3ee2e42du; b <= 0x3ee2e431u; ++b) pm(expm1_x, b);
    // The drem steps of the trigonometric reductions compare |x| and |x| - p with p/2:
    // sin and cos (p = 2·PI) at PI and 3·PI, tan (p = PI) at PI/2 and 3·PI/2.
    std::vector<float> sincos_x, tan_x;
    for (std::uint32_t c : {0x40490fdbu, 0x4116cbe4u})
        for (std::uint32_t b = c - 3; b <= c + 3; ++b) pm(sincos_x, b);
    for (std::uint32_t c : {0x3fc90fdbu, 0x4096cbe4u})
        for (std::uint32_t b = c - 3; b <= c + 3; ++b) pm(tan_x, b);
    // The arctangent's anchor index trunc(4·T + 1/4): T just below (4j + 3)/16.
    const std::uint32_t anchors[] = {0x3e3fffffu, 0x3edffffeu, 0x3edfffffu, 0x3f2fffffu, 0x3f6ffffeu, 0x3f6fffffu,
                                     0x3f97ffffu, 0x3fb7ffffu, 0x3fd7fffeu, 0x3fd7ffffu, 0x3ff7fffeu, 0x3ff7ffffu,
                                     0x400bffffu, 0x401bffffu, 0x402bffffu, 0x403bffffu};
    std::vector<float> atan_x, atan2_y, atan2_x;
    for (std::uint32_t b : anchors)
        for (std::uint32_t d : {b, b + 1}) {
            pm(atan_x, d);
            for (float x : {1.0f, -1.0f}) atan2_y.push_back(std::bit_cast<float>(d)), atan2_x.push_back(x);
        }
    // log1p: below 1e-20 the result is x (the bound and its neighbours); the fold of
    // z + t at sqrt2 (every argument where z + t is the float below sqrt2); the exponent
    // of 1 + x (every argument where 1 + x is within 2^-23 below a power of 2 but for the
    // run -2^-25 > x >= -0x1.4p-23, of which every 4099th).
    std::vector<float> log1p_x;
    for (std::uint32_t b = 0x1e3ce506u; b <= 0x1e3ce50au; ++b) pm(log1p_x, b);
    const std::uint32_t fold[] = {
        0x3ed413c6u, 0x3ed413c7u, 0x3ed413c8u, 0x3ed413c9u, 0x3ed413cau, 0x3fea09e3u, 0x3fea09e4u, 0x3fea09e5u,
        0x409504f2u, 0x412504f2u, 0x41ad04f2u, 0x423104f2u, 0x42b304f2u, 0x433404f2u, 0x43b484f2u, 0x4434c4f2u,
        0x44b4e4f2u, 0x4534f4f2u, 0x45b4fcf2u, 0x463500f2u, 0x46b502f2u, 0x473503f2u, 0x47b50472u, 0x483504b2u,
        0x48b504d2u, 0x493504e2u, 0x49b504eau, 0x4a3504eeu, 0x4ab504f0u, 0x4b3504f1u, 0x4bb504f1u, 0x4bb504f2u,
        0x4c3504f2u, 0x4cb504f2u, 0x4d3504f2u, 0x4db504f2u, 0x4e3504f2u, 0x4eb504f2u, 0x4f3504f2u, 0x4fb504f2u,
        0x503504f2u, 0x50b504f2u, 0x513504f2u, 0x51b504f2u, 0x523504f2u, 0x52b504f2u, 0x533504f2u, 0x53b504f2u,
        0x543504f2u, 0x54b504f2u, 0x553504f2u, 0x55b504f2u, 0x563504f2u, 0x56b504f2u, 0x573504f2u, 0x57b504f2u,
        0x583504f2u, 0x58b504f2u, 0x593504f2u, 0x59b504f2u, 0x5a3504f2u, 0x5ab504f2u, 0x5b3504f2u, 0x5bb504f2u,
        0x5c3504f2u, 0x5cb504f2u, 0x5d3504f2u, 0x5db504f2u, 0x5e3504f2u, 0x5eb504f2u, 0x5f3504f2u, 0x5fb504f2u,
        0x603504f2u, 0x60b504f2u, 0x613504f2u, 0x61b504f2u, 0x623504f2u, 0x62b504f2u, 0x633504f2u, 0x63b504f2u,
        0x643504f2u, 0x64b504f2u, 0x653504f2u, 0x65b504f2u, 0x663504f2u, 0x66b504f2u, 0x673504f2u, 0x67b504f2u,
        0x683504f2u, 0x68b504f2u, 0x693504f2u, 0x69b504f2u, 0x6a3504f2u, 0x6ab504f2u, 0x6b3504f2u, 0x6bb504f2u,
        0x6c3504f2u, 0x6cb504f2u, 0x6d3504f2u, 0x6db504f2u, 0x6e3504f2u, 0x6eb504f2u, 0x6f3504f2u, 0x6fb504f2u,
        0x703504f2u, 0x70b504f2u, 0x713504f2u, 0x71b504f2u, 0x723504f2u, 0x72b504f2u, 0x733504f2u, 0x73b504f2u,
        0x743504f2u, 0x74b504f2u, 0x753504f2u, 0x75b504f2u, 0x763504f2u, 0x76b504f2u, 0x773504f2u, 0x77b504f2u,
        0x783504f2u, 0x78b504f2u, 0x793504f2u, 0x79b504f2u, 0x7a3504f2u, 0x7ab504f2u, 0x7b3504f2u, 0x7bb504f2u,
        0x7c3504f2u, 0x7cb504f2u, 0x7d3504f2u, 0x7db504f2u, 0x7e3504f2u, 0xbe95f61bu, 0xbe95f61cu, 0xbe95f61du,
        0xbf257d87u,
    };
    const std::uint32_t binade_edges[] = {
        0x3f7ffffdu, 0x3f7ffffeu, 0x403fffffu, 0xbf000001u, 0xbf000002u, 0xbf400001u, 0xbf400002u, 0xbf600001u,
        0xbf600002u, 0xbf700001u, 0xbf700002u, 0xbf780001u, 0xbf780002u, 0xbf7c0001u, 0xbf7c0002u, 0xbf7e0001u,
        0xbf7e0002u, 0xbf7f0001u, 0xbf7f0002u, 0xbf7f8001u, 0xbf7f8002u, 0xbf7fc001u, 0xbf7fc002u, 0xbf7fe001u,
        0xbf7fe002u, 0xbf7ff001u, 0xbf7ff002u, 0xbf7ff801u, 0xbf7ff802u, 0xbf7ffc01u, 0xbf7ffc02u, 0xbf7ffe01u,
        0xbf7ffe02u, 0xbf7fff01u, 0xbf7fff02u, 0xbf7fff81u, 0xbf7fff82u, 0xbf7fffc1u, 0xbf7fffc2u, 0xbf7fffe1u,
        0xbf7fffe2u, 0xbf7ffff1u, 0xbf7ffff2u, 0xbf7ffff9u, 0xbf7ffffau, 0xbf7ffffdu, 0xbf7ffffeu, 0xbf7fffffu,
    };
    for (std::uint32_t b : fold) log1p_x.push_back(std::bit_cast<float>(b));
    for (std::uint32_t b : binade_edges) log1p_x.push_back(std::bit_cast<float>(b));
    for (std::uint32_t b = 0xb3000001u; b <= 0xb4200000u; b += 4099) log1p_x.push_back(std::bit_cast<float>(b));
    on_every_target([&] {
        Checker c;
        c.unary("expm1", batch::expm1, detmath::expm1, expm1_x.data(), expm1_x.size(), 1);
        c.unary("my_sin", batch::my_sin, detmath::my_sin, sincos_x.data(), sincos_x.size(), 2);
        c.unary("cos", batch::cos, detmath::cos, sincos_x.data(), sincos_x.size(), 3);
        c.unary("tan", batch::tan, detmath::tan, tan_x.data(), tan_x.size(), 4);
        c.unary("atan", batch::atan, detmath::atan, atan_x.data(), atan_x.size(), 5);
        c.binary("my_atan2", batch::my_atan2, detmath::my_atan2, atan2_y.data(), atan2_x.data(), atan2_y.size(), 6);
        c.unary("log1p", batch::log1p, detmath::log1p, log1p_x.data(), log1p_x.size(), 7);
        expect_clean(c);
    });
}

// Kernels that compute a form only where some lane of the vector needs it, or that
// evaluate every interval's polynomials as one with per-lane coefficients (erf, erfc,
// cosh, tanh): vectors whose lanes lie in different intervals, each interval in every
// lane position (cycles of 7, 9 and 11 values and their neighbours towards zero,
// against 4, 8 and 16 lanes), both signs, the ends of the intervals included.
TEST(Batch, IntervalsMixedInEveryVectorGiveTheScalarBits) {
    auto cycled = [](std::initializer_list<float> reps) {
        std::vector<float> v;
        for (int round = 0; round < 40; ++round)
            for (float r : reps) v.push_back(round % 2 ? -r : r), v.push_back(std::nextafter(r, 0.0f) * (round % 3 ? 1 : -1));
        return v;
    };
    // erf: 3.7e-9, 0.84375, 1.25, 2 and 6 separate its forms; erfc: 2^-56, 0.0625,
    // 0.84375, 1.25, 2, 4 and 28; cosh: 1e-18, 0.3465 (the least float above it, the
    // vector's threshold, and the float below), 22 (and the float above, where the
    // comparison at or below 22 turns); tanh: 1e-10, 1, 22.
    const auto erf_x = cycled({1e-10f, 0.3f, 0.84375f, 1.0f, 1.25f, 1.7f, 2.0f, 4.5f, 6.0f});
    const auto erfc_x = cycled({1e-20f, 0.05f, 0.5f, 0.84375f, 1.25f, 2.0f, 3.0f, 4.0f, 27.0f, 28.0f, 9.5f});
    const auto cosh_x = cycled({1e-20f, 0.2f, std::bit_cast<float>(0x3eb16873u), 0.3465736f, 1.0f, 22.0f,
                                std::bit_cast<float>(0x41b00001u), 30.0f, 88.0f});
    const auto tanh_x = cycled({1e-12f, 1e-10f, 0.5f, 1.0f, 1.5f, 21.9f, 22.0f});
    on_every_target([&] {
        Checker c;
        c.unary("erf", batch::erf, detmath::erf, erf_x.data(), erf_x.size(), 1);
        c.unary("erfc", batch::erfc, detmath::erfc, erfc_x.data(), erfc_x.size(), 2);
        c.unary("cosh", batch::cosh, detmath::cosh, cosh_x.data(), cosh_x.size(), 3);
        c.unary("tanh", batch::tanh, detmath::tanh, tanh_x.data(), tanh_x.size(), 4);
        expect_clean(c);
    });
}

// Arguments next to the seams of the exponential and logarithm kernels, where a lane
// changes from the vector path to the scalar function or from one table entry to the
// next: a threshold or a selection off by one shows here on every target.
std::vector<float> around(std::initializer_list<std::uint32_t> centres, int ulps) {
    std::vector<float> v;
    for (std::uint32_t c : centres)
        for (int d = -ulps; d <= ulps; ++d) v.push_back(dmtest::f32(c + static_cast<std::uint32_t>(d)));
    return v;
}

TEST(Batch, ExpAndLogSeamsGiveTheScalarBits) {
    // The exponential's vector range (k from -125 to 127) and the binades beyond it, to
    // overflow and into gradual underflow, for exp, exp_D (erfc) and cosh.
    const std::vector<float> e = around({0xc2adfadd, 0x42b0c0a5, 0xc2aeac50, 0x42b17218, 0x42b17217, 0xc2b00000,
                                         0xc2ce8ed0, 0x42a00000, 0xc2a00000},
                                        40);
    // Every grid point 1 + j/64 of the logarithm's tables, the halfway points between
    // them (where j changes) and the top of the binade (j = 64), in binades around 1 and
    // far from it; then log1p's seams: x near -1, near 2^126 (k = 125, 126) and 1e-20.
    std::vector<float> l;
    for (std::uint32_t exponent : {0x3f000000u, 0x3f800000u, 0x4b000000u, 0x00800000u, 0x7f000000u})
        for (std::uint32_t j = 0; j <= 64; ++j)
            for (std::uint32_t c : {j << 17, (j << 17) - 0x10000u, (j << 17) + 0x10000u})
                if (c <= 0x7fffffu)
                    for (std::uint32_t d : {0u, 1u, 0xffffffffu})
                        l.push_back(dmtest::f32(exponent | ((c + d) & 0x7fffffu)));
    const std::vector<float> p = around({0xbf7fffff, 0x7e800000, 0x7f000000, 0x1e3ce508, 0x3f800000}, 3);
    l.insert(l.end(), p.begin(), p.end());
    // acosh where x - 1 and x + 1 stop being exact (2^24, 2^53) and at 1e20.
    const std::vector<float> a = around({0x3f800000, 0x4b800000, 0x5a000000, 0x60ad78ec}, 3);
    // pow: bases over the grid points with exponents that put y·ln x at the seams of
    // exp_D, and exponents so small that y·ln x underflows to a zero of either sign.
    std::vector<float> px, py;
    for (float x : {0.5f, 0.75f, 1.0078125f, 1.9921875f, 2.0f, 3.0f, 10.0f})
        for (float r : {-86.99f, -86.98f, 88.37f, 88.38f, 88.72f, -87.34f, -103.0f, 1e-30f})
            px.push_back(x), py.push_back(r / std::log(x));
    for (float x : {0.5f, 1.5f, 3.0f, 1e30f, 1e-30f})
        for (std::uint32_t y : {0x00000001u, 0x80000001u, 0x00800000u, 0x80800000u}) px.push_back(x), py.push_back(dmtest::f32(y));
    on_every_target([&] {
        Checker c;
        std::uint64_t block = 0;
        c.unary("my_exp", batch::my_exp, detmath::my_exp, e.data(), e.size(), block++);
        c.unary("cosh", batch::cosh, detmath::cosh, e.data(), e.size(), block++);
        c.unary("erfc", batch::erfc, detmath::erfc, e.data(), e.size(), block++);
        c.unary("my_log", batch::my_log, detmath::my_log, l.data(), l.size(), block++);
        c.unary("log10", batch::log10, detmath::log10, l.data(), l.size(), block++);
        c.unary("log1p", batch::log1p, detmath::log1p, l.data(), l.size(), block++);
        c.unary("asinh", batch::asinh, detmath::asinh, l.data(), l.size(), block++);
        c.unary("atanh", batch::atanh, detmath::atanh, l.data(), l.size(), block++);
        c.unary("acosh", batch::acosh, detmath::acosh, a.data(), a.size(), block++);
        c.unary("acosh", batch::acosh, detmath::acosh, l.data(), l.size(), block++);
        c.binary("pow", batch::pow, detmath::pow, px.data(), py.data(), px.size(), block++);
        expect_clean(c);
    });
}

// The array logarithm takes the tail u2 in binary32 where the scalar function takes a
// binary64 step, which gives the same bits only because a difference in it is exact;
// that depends on the significand alone and on whether u1 is rounded (everywhere but
// [1, 1 + 2^-7)), so every significand of [0.5, 2) covers every case.
TEST(Batch, LogTailInBinary32ForEverySignificand) {
    std::vector<float> x;
    for (std::uint32_t b = 0x3f000000; b < 0x40000000; ++b) x.push_back(dmtest::f32(b));
    on_every_target([&] {
        Checker c;
        c.unary("my_log", batch::my_log, detmath::my_log, x.data(), x.size(), 1);
        expect_clean(c);
    });
}

// The correctly rounded family's vector kernels give up the lanes near a midpoint to the
// scalar function: the arguments whose exact results lie closest to a midpoint (the
// list of the exhaustive search against MPFR, every past hard case among them) must come
// out with the scalar bits on every target, each beside its neighbours and in runs that
// mix them with ordinary lanes. Then the edges of each kernel's range, where lanes
// change between the vector path and the scalar function (exp's -87 and 88.72, exp2's -126
// and 128, exp10's -37.5 and 38.5, sin and cos at 2^10, atan at 1, 64 and 2^30, asin and
// acos at 1/2 and 1, tanh at 1/4 and 10, sinh at 1/2 and 90, expm1 at 18, log1p at
// 2^-29 and -1, asinh at 2^-125, acosh and atanh at 1, erf at 1/2 and 4, erfc at -4 and 9,
// tan at 2^10, sinpi, asinpi and atanpi at 2^-124, sinpi and cospi at 2^23 and at the
// integers and halves where they give a zero, asinpi and acospi at 1/2 and 1, atanpi at
// 1, 64 and 2^30, exp2m1 and exp10m1 at 2^-125, 25 and 8, log2p1 and log10p1 at 2^-125
// and -1, the smallest normals), where the logarithms' 16ths change their table entry
// (0.7012, 0.9824, 1.0273, 1.4023) and sin and cos their k (the binary32 values nearest
// π/16, 3π/16, 31π/16), each with its neighbours and both signs.
TEST(Batch, CrKernelsNearMidpointsAndAtTheirEdges) {
    std::map<std::string, std::vector<float>> args;
    std::ifstream in(DETMATH_CR_HARD_CASES);
    ASSERT_TRUE(in) << DETMATH_CR_HARD_CASES;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string fn;
        std::uint32_t b = 0;
        ls >> fn >> std::hex >> b;
        for (std::uint32_t d : {0u, 1u, 0xffffffffu}) args[fn].push_back(dmtest::f32(b + d));
    }
    // 0x3f800024: acosh just above 1, where its kernel's d = x - 1 must be exact.
    const std::uint32_t edges[] = {0x3f800024, 0xc2ae0000, 0x42b170a4, 0xc2fc0000, 0x43000000, 0xc2160000, 0x421a0000,
                                   0x44800000, 0x3f800000, 0x42800000, 0x4e800000, 0x3f000000, 0x3e800000, 0x41200000,
                                   0x42b40000, 0x41900000, 0x31000000, 0xbf800000, 0x00800000, 0x00000001, 0x7f7fffff,
                                   0x3f338000, 0x3f7b8000, 0x3f838000, 0x3fb38000, 0x3e490fdb, 0x3f16cbe4, 0x40c2c75c,
                                   0x01000000, 0x40800000, 0x41100000, 0x01800000, 0x4b000000, 0x40400000,
                                   0x3fc00000, 0x4a800001, 0x41c80000, 0x41000000};
    std::vector<float> e;
    for (std::uint32_t c : edges)
        for (std::uint32_t d = c - 3; d != c + 4; ++d) e.push_back(dmtest::f32(d)), e.push_back(dmtest::f32(d ^ 0x80000000u));
    ASSERT_GE(args.size(), 20u);
    // sincos, one reduction for both results: sin's and cos's hard cases side by side,
    // so that vectors hold lanes that fail one result's rounding test and pass the other's.
    std::vector<float> sc;
    for (std::size_t i = 0; i < std::max(args["sin"].size(), args["cos"].size()); ++i)
        for (const char* f : {"sin", "cos"})
            if (i < args[f].size()) sc.push_back(args[f][i]);
    sc.insert(sc.end(), e.begin(), e.end());
    on_every_target([&] {
        Checker c;
        std::uint64_t block = 0;
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR)                                                  \
    {                                                                                              \
        const auto it = args.find(#NAME);                                                          \
        if (it != args.end()) c.unary("cr." #NAME, batch::cr::NAME, SCALAR, it->second.data(), it->second.size(), block++); \
        c.unary("cr." #NAME, batch::cr::NAME, SCALAR, e.data(), e.size(), block++);               \
    }
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR)                                                  \
    c.two_outputs("cr." #NAME, batch::cr::NAME, [](float v, float* second) {                        \
        float first;                                                                                \
        SCALAR(v, &first, second);                                                                  \
        return first;                                                                               \
    }, sc.data(), sc.size(), block++);
#include "batch/functions.def"
        expect_clean(c);
    });
}

TEST(Batch, ArraysOfOrdersGiveEachElementItsOwnOrder) {
    const auto x = detmath::verify::random_range(500, 20.0f, 8);
    std::vector<int> order(x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i % 13) - 4;
    order[7] = INT_MIN, order[8] = INT_MAX;
    std::vector<float> j(x.size()), y(x.size());
    batch::jn(order.data(), x.data(), j.data(), x.size());
    batch::yn(order.data(), x.data(), y.data(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_SAME(j[i], detmath::jn(order[i], x[i])) << i;
        EXPECT_SAME(y[i], detmath::yn(order[i], x[i])) << i;
    }
}

// The seams of the Bessel functions' paths (the pole and logarithmic terms alone, the
// forms below 1 and 2, the four P/Q intervals, the reduction loop's start at 2·PI2,
// the first argument whose cos 2x is left out), each with its neighbours and both signs;
// then arguments whose remainders take from no round to a hundred, side by side in
// one vector, where each lane's masked loop must stop with its own condition.
TEST(Batch, BesselSeamsAndMixedReductionLengths) {
    std::vector<float> x;
    for (std::uint32_t b : {0x24800000u, 0x32000000u, 0x39000000u, 0x3f800000u, 0x40000000u, 0x4036db68u,
                            0x40917458u, 0x41000000u, 0x41490fdbu, 0x41c90fdbu, 0x7effffffu})
        for (std::uint32_t v : {b - 1, b, b + 1}) {
            x.push_back(std::bit_cast<float>(v));
            x.push_back(std::bit_cast<float>(v | 0x80000000u));
        }
    for (int i = 0; i < 64; ++i) {
        const float mags[] = {2.5f, 1e30f, 7.0f, 12.6f, 1e5f, 3.0e38f, 40.0f, 2.0f, 1.7e38f, 100.0f, 9.0f};
        x.push_back(mags[i % 11] * (1.0f + 0.01f * static_cast<float>(i)));
    }
    on_every_target([&] {
        Checker c;
        std::uint64_t block = 0;
        for (int rep = 0; rep < 4; ++rep) {  // four different cuts into runs
            c.unary("j0", batch::j0, detmath::j0, x.data(), x.size(), block++);
            c.unary("y0", batch::y0, detmath::y0, x.data(), x.size(), block++);
            c.unary("j1", batch::j1, detmath::j1, x.data(), x.size(), block++);
            c.unary("y1", batch::y1, detmath::y1, x.data(), x.size(), block++);
        }
        expect_clean(c);
    });
}

// drem's vector lanes begin at the divisor 2^-125. Just below it p/2 is subnormal and
// rounds for an odd significand, so the loop's comparisons with p/2 would misplace the
// remainders next to half a divisor, which the scalar's integer reduction gets right:
// each divisor around the threshold with the dividends next to m·p/2 (m odd, up to a
// quotient of 2^40), either sign.
TEST(Batch, DremAtTheTinyDivisorThreshold) {
    std::vector<float> x, p;
    for (std::uint32_t pb : {0x00800003u, 0x00ffffffu, 0x00fffffdu, 0x01000000u, 0x01000001u, 0x01000003u})
        for (double m : {1.0, 3.0, 5.0, 0x1p20 + 1, 0x1p40 + 1}) {
            const auto c = std::bit_cast<std::uint32_t>(static_cast<float>(m * 0.5 * std::bit_cast<float>(pb)));
            for (std::uint32_t b = c - 2; b != c + 3; ++b)
                for (std::uint32_t sign : {0u, 0x80000000u}) {
                    x.push_back(std::bit_cast<float>(b | sign));
                    p.push_back(std::bit_cast<float>(pb | (b & 1u) << 31));
                }
        }
    on_every_target([&] {
        Checker c;
        c.binary("drem", batch::drem, detmath::drem, x.data(), p.data(), x.size(), 1);
        expect_clean(c);
    });
}

// jn and yn where the vector paths meet: x at the order (upward from there on) and at
// 2^-29 (the series below), each with its neighbours and both signs, for orders up to
// the series' last (33) and past it; then orders of very different sizes side by side,
// so that the loops over the order index start, skip ahead and stop at each lane's own
// steps, with the orders at the vector path's bound (±2^20) and beyond it.
TEST(Batch, JnYnSeamsAndMixedOrders) {
    const int seam_orders[] = {2, 3, 7, 10, 33, 34, 1000};
    std::vector<float> x;
    for (int n : seam_orders)
        for (std::uint32_t b : {std::bit_cast<std::uint32_t>(static_cast<float>(n)), 0x31000000u})
            for (std::uint32_t v : {b - 1, b, b + 1}) {
                x.push_back(std::bit_cast<float>(v));
                x.push_back(std::bit_cast<float>(v | 0x80000000u));
            }
    const int ring[] = {2, 1 << 20, 3, (1 << 20) + 1, -5, 50000, 0, -(1 << 20), 1, 40, -(1 << 20) - 1};
    std::vector<int> mixed_order;
    std::vector<float> mixed_x;
    for (int i = 0; i < 330; ++i) {
        mixed_order.push_back(ring[i % 11]);
        mixed_x.push_back(0.17f * static_cast<float>(i));
    }
    on_every_target([&] {
        Checker c;
        std::uint64_t block = 0;
        for (int n : seam_orders)
            for (int order : {n, -n}) {
                c.one_order("jn", batch::jn, detmath::jn, order, x.data(), x.size(), block++);
                c.one_order("yn", batch::yn, detmath::yn, order, x.data(), x.size(), block++);
            }
        for (int rep = 0; rep < 4; ++rep) {  // four different cuts into runs
            c.binary("jn orders", batch::jn, detmath::jn, mixed_order.data(), mixed_x.data(), mixed_x.size(), block++);
            c.binary("yn orders", batch::yn, detmath::yn, mixed_order.data(), mixed_x.data(), mixed_x.size(), block++);
        }
        expect_clean(c);
    });
}

// Lengths 0, 1 and around the vector width of each target, from pointers one float off
// a vector boundary; nothing outside [0, n) is written.
TEST(Batch, LengthsAroundTheVectorWidthAndUnalignedPointers) {
    on_every_target([] {
        const std::size_t L = kd::k_lanes();
        for (std::size_t n : {std::size_t{0}, std::size_t{1}, L - 1, L, L + 1, 2 * L + 1, 3 * L - 1}) {
            std::vector<float> in(n + 2), out(n + 2, -7.0f);
            for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.37f * static_cast<float>(i) - 1.1f;
            batch::my_exp(in.data() + 1, out.data() + 1, n);
            EXPECT_BITS(out[0], 0xc0e00000u);
            EXPECT_BITS(out[n + 1], 0xc0e00000u);
            for (std::size_t i = 0; i < n; ++i) EXPECT_SAME(out[i + 1], detmath::my_exp(in[i + 1])) << n << " " << i;
        }
    });
}

TEST(Batch, EmptyArraysMayBeNull) {
    batch::my_sin(nullptr, nullptr, 0);
    batch::pow(nullptr, nullptr, nullptr, 0);
    batch::lgamma_r(nullptr, nullptr, nullptr, 0);
    batch::cabs(nullptr, nullptr, 0);
    batch::jn(3, nullptr, nullptr, 0);
    batch::jn(static_cast<const int*>(nullptr), nullptr, nullptr, 0);
    batch::cr::exp(nullptr, nullptr, 0);
    batch::cr::pow(nullptr, nullptr, nullptr, 0);
    batch::cr::fma(nullptr, nullptr, nullptr, nullptr, 0);
    batch::cr::remquo(nullptr, nullptr, nullptr, nullptr, 0);
    batch::cr::sincos(nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(batch::my_sin(std::span<const float>(), std::span<float>()));
    EXPECT_TRUE(batch::cr::sin(std::span<const float>(), std::span<float>()));
}

TEST(Batch, InPlaceOverEitherInput) {
    const auto y0 = detmath::verify::random_range(301, 30.0f, 9), x0 = detmath::verify::random_range(301, 30.0f, 10);
    std::vector<float> y = y0, x = x0;
    batch::my_atan2(y.data(), x.data(), y.data(), y.size());  // out == y
    for (std::size_t i = 0; i < y.size(); ++i) EXPECT_SAME(y[i], detmath::my_atan2(y0[i], x0[i])) << i;
    // pow goes in blocks of vectors, its negative bases finished by the scalar function
    // after the block's first stage: over either input, on every target.
    on_every_target([&] {
        for (int over = 0; over < 2; ++over) {
            std::vector<float> b = y0, e = x0;
            batch::pow(b.data(), e.data(), over ? e.data() : b.data(), b.size());
            const std::vector<float>& r = over ? e : b;
            for (std::size_t i = 0; i < r.size(); ++i) EXPECT_SAME(r[i], detmath::pow(y0[i], x0[i])) << over << " " << i;
        }
    });
}

// Spans of unequal sizes: false, and neither output is touched.
TEST(Batch, SpansOfUnequalSizesAreRefused) {
    std::vector<float> x{1.0f, 2.0f, 3.0f}, y{1.0f, 2.0f}, out(3, 9.0f);
    std::vector<int> e{1, 2, 3, 4}, sign(3, 5);
    EXPECT_FALSE(batch::my_sqrt(x, std::span<float>(out).first(2)));
    EXPECT_FALSE(batch::pow(x, y, out));
    EXPECT_FALSE(batch::pow(y, x, std::span<float>(out).first(2)));
    EXPECT_FALSE(batch::scalb(x, e, out));
    EXPECT_FALSE(batch::lgamma_r(x, out, std::span<int>(sign).first(2)));
    EXPECT_FALSE(batch::jn(std::span<const int>(e), x, out));
    EXPECT_FALSE(batch::yn(2, x, std::span<float>(out).first(1)));
    EXPECT_FALSE(batch::logb(x, std::span<int>(e)));
    EXPECT_FALSE(batch::cr::exp(x, std::span<float>(out).first(2)));
    EXPECT_FALSE(batch::cr::atan2(y, x, out));
    EXPECT_FALSE(batch::cr::hypot(x, x, std::span<float>(out).first(1)));
    // The cr kinds with a third array or a second output: each array's size in turn.
    std::vector<float> out2(3, 9.0f);
    const std::span<float> o2 = out2, short2 = std::span<float>(out2).first(2);
    const std::span<int> s3 = sign, s2 = std::span<int>(sign).first(2);
    EXPECT_FALSE(batch::cr::fma(x, x, y, out));
    EXPECT_FALSE(batch::cr::fma(y, x, x, out));
    EXPECT_FALSE(batch::cr::fma(x, x, x, std::span<float>(out).first(2)));
    EXPECT_FALSE(batch::cr::frexp(x, out, s2));
    EXPECT_FALSE(batch::cr::frexp(y, out, s3));
    EXPECT_FALSE(batch::cr::lgamma_r(x, std::span<float>(out).first(2), s3));
    EXPECT_FALSE(batch::cr::remquo(x, y, out, s3));
    EXPECT_FALSE(batch::cr::remquo(x, x, out, s2));
    EXPECT_FALSE(batch::cr::modf(x, out, short2));
    EXPECT_FALSE(batch::cr::sincos(x, short2, out));
    EXPECT_FALSE(batch::cr::sincos(y, o2, std::span<float>(out).first(2)));
    EXPECT_FALSE(batch::cr::ilogb(x, std::span<int>(e)));
    EXPECT_FALSE(batch::cr::pown(x, std::span<const int>(e), out));
    for (float o : out2) EXPECT_EQ(o, 9.0f);
    for (float o : out) EXPECT_EQ(o, 9.0f);
    for (int s : sign) EXPECT_EQ(s, 5);
    EXPECT_TRUE(batch::pow(x, x, out));
    EXPECT_BITS(out[2], dmtest::bits(detmath::pow(3.0f, 3.0f)));
    EXPECT_TRUE(batch::cr::pow(x, x, out));
    EXPECT_BITS(out[2], 0x41d80000u);  // 27
}

TEST(Batch, LgammaWritesNoGlobal) {
    detmath::signgam = 42;
    const float x[] = {-0.5f, -1.5f, 2.5f};
    float out[3];
    batch::lgamma(x, out, 3);
    EXPECT_EQ(detmath::signgam, 42);
    int sign[3];
    float out_r[3];
    batch::lgamma_r(x, out_r, sign, 3);
    EXPECT_EQ(sign[0], -1);
    EXPECT_EQ(sign[1], 1);
    EXPECT_EQ(sign[2], 1);
    for (int i = 0; i < 3; ++i) EXPECT_SAME(out[i], out_r[i]);
    EXPECT_EQ(detmath::signgam, 42);
}

// gamma and lgamma sort the lanes of mixed vectors by path into lists, computed after
// each block of 512 elements and written back to their positions; where few lanes take
// the small-argument path, a mixed vector computes the large one in place and puts
// aside only the small lanes. Both cases, with runs around the block length, in place,
// scalar-finished lanes (negative, tiny, NaN, huge, inf) mixed in at a period that no
// lane count divides, and a finished lane first (the padding of its list is finished
// too): every value and sign is the scalar one, and nothing outside [0, n) is written.
TEST(Batch, GammaAndLgammaSplitByPathKeepPositionsAndSigns) {
    const float nan = std::bit_cast<float>(0x7fc00123u), inf = std::bit_cast<float>(0x7f800000u);
    const std::vector<float> mostly_small = {-2.5f, 0.3f, 50.0f, -0.5f, nan, 3.7f, 1e-20f, 200.0f, 0.05f, 7.0f, -33.3f};
    const std::vector<float> mostly_large = {-2.5f, 50.0f, 7.0f, 200.0f, 1e30f, inf,   30.0f, 12.0f,
                                             9.0f,  100.0f, 8.0f, 20.0f, 15.0f, 40.0f, 60.0f, 0.3f,
                                             70.0f, 80.0f, 90.0f, 25.0f, 6.5f,  11.0f, 13.0f};
    on_every_target([&] {
        for (const auto* cycle : {&mostly_small, &mostly_large}) {
            for (std::size_t n : {std::size_t{511}, std::size_t{512}, std::size_t{513}, std::size_t{1100}}) {
                std::vector<float> x(n + 2, -7.0f);
                for (std::size_t i = 0; i < n; ++i) x[i + 1] = (*cycle)[i % cycle->size()];
                std::vector<float> g = x, l(n + 2, -7.0f);
                std::vector<int> sign(n + 2, 5);
                batch::gamma(g.data() + 1, g.data() + 1, n);  // in place
                batch::lgamma_r(x.data() + 1, l.data() + 1, sign.data() + 1, n);
                for (std::size_t k : {std::size_t{0}, n + 1}) {
                    EXPECT_BITS(g[k], 0xc0e00000u);
                    EXPECT_BITS(l[k], 0xc0e00000u);
                    EXPECT_EQ(sign[k], 5);
                }
                for (std::size_t i = 1; i <= n; ++i) {
                    int s = 0;
                    EXPECT_SAME(g[i], detmath::gamma(x[i])) << n << " " << i;
                    EXPECT_SAME(l[i], detmath::lgamma_r(x[i], &s)) << n << " " << i;
                    EXPECT_EQ(sign[i], s) << n << " " << i;
                }
            }
        }
    });
}

#if defined(__SSE2__)
// A caller that flushes subnormals, rounds toward zero and unmasks the invalid and
// divide-by-zero exceptions still gets the default environment's bits, without a trap,
// and has its control register back afterwards.
TEST(Batch, TheCallersFloatingPointEnvironmentIsNeitherUsedNorChanged) {
    std::vector<float> x = detmath::verify::special_values();
    for (float v : detmath::verify::random_range(200, 0.1f, 11)) x.push_back(v * 1e-37f);
    std::vector<float> want(x.size()), got(x.size());
    on_every_target([&] {
        using Array = void (*)(const float*, float*, std::size_t) noexcept;
        using Scalar = float (*)(float) noexcept;
        const Array arrays[] = {batch::my_log, batch::my_sqrt, batch::cr::exp, batch::cr::log, batch::cr::sin};
        const Scalar scalars[] = {detmath::my_log, detmath::my_sqrt, detmath::cr::exp, detmath::cr::log, detmath::cr::sin};
        for (std::size_t k = 0; k < std::size(arrays); ++k) {
            const Array array = arrays[k];
            const Scalar scalar = scalars[k];
            for (std::size_t i = 0; i < x.size(); ++i) want[i] = scalar(x[i]);
            const unsigned saved = _mm_getcsr();
            const unsigned odd = (saved & ~0x1f80u & ~0x6000u) | 0x8000u | 0x0040u | 0x6000u | (0x1f80u & ~0x0280u);
            _mm_setcsr(odd);
            array(x.data(), got.data(), x.size());
            const unsigned after = _mm_getcsr();
            _mm_setcsr(saved);
            EXPECT_EQ(after & ~0x3fu, odd & ~0x3fu);
            for (std::size_t i = 0; i < x.size(); ++i) EXPECT_SAME(got[i], want[i]) << dmtest::show(x[i]);
        }
    });
}
#endif

}  // namespace
