// SPDX-License-Identifier: MIT
// The NaN that comes back from NaN arguments is fixed on x86-64 whatever the compiler:
// every call of tests/nan_operands.txt gives the table's bits, scalar and array form (the
// array repeats the call over whole vectors and a tail). The table holds the bits of
// the g++ -O2 build; this suite built by clang, or at another optimisation level, fails
// where a function leaves the choice between two NaNs (or a NaN's sign) to the compiler.
// Every function of the registry with two or three float arguments must have a row.
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "test_util.hpp"

namespace {

constexpr std::size_t n = 37;  // whole vectors of every width up to 16 lanes, and a tail

using dmtest::f32;

// A call's results: the scalar one first, then the n elements of the array form.
using Call = std::vector<float> (*)(const std::vector<float>&);

template <class Array>
std::vector<float> with_array(float scalar, Array array) {
    std::vector<float> out(n + 1);
    out[0] = scalar;
    array(out.data() + 1);
    return out;
}
std::vector<float> repeat(float v) { return std::vector<float>(n, v); }

// By kind: the scalar and the array form of NS::CXX and BNS::CXX on the arguments a; a
// complex function takes (x, y) as the parts of z, an int written through a pointer is
// not compared. The kinds with no float argument beside another (and none of the table's
// one-argument rows) have no call.
#define DM_CALL_f_ff(NS, BNS, CXX)                                                        \
    [](const std::vector<float>& a) {                                                     \
        const auto x = repeat(a.at(0)), y = repeat(a.at(1));                              \
        return with_array(NS::CXX(a.at(0), a.at(1)), [&](float* o) { BNS::CXX(x.data(), y.data(), o, n); }); \
    }
#define DM_CALL_f_fff(NS, BNS, CXX)                                                       \
    [](const std::vector<float>& a) {                                                     \
        const auto x = repeat(a.at(0)), y = repeat(a.at(1)), z = repeat(a.at(2));         \
        return with_array(NS::CXX(a.at(0), a.at(1), a.at(2)),                              \
                          [&](float* o) { BNS::CXX(x.data(), y.data(), z.data(), o, n); }); \
    }
#define DM_CALL_f_ffip(NS, BNS, CXX)                                                      \
    [](const std::vector<float>& a) {                                                     \
        const auto x = repeat(a.at(0)), y = repeat(a.at(1));                              \
        int q = 0;                                                                        \
        std::vector<int> qs(n);                                                           \
        return with_array(NS::CXX(a.at(0), a.at(1), &q),                                   \
                          [&](float* o) { BNS::CXX(x.data(), y.data(), o, qs.data(), n); }); \
    }
#define DM_CALL_f_c(NS, BNS, CXX)                                                         \
    [](const std::vector<float>& a) {                                                     \
        const std::vector<detmath::complex> z(n, detmath::complex{a.at(0), a.at(1)});     \
        return with_array(NS::CXX(z[0]), [&](float* o) { BNS::CXX(z.data(), o, n); });    \
    }
#define DM_CALL_f_cp(NS, BNS, CXX)                                                        \
    [](const std::vector<float>& a) {                                                     \
        const std::vector<detmath::complex> z(n, detmath::complex{a.at(0), a.at(1)});     \
        return with_array(NS::CXX(&z[0]), [&](float* o) { BNS::CXX(z.data(), o, n); });   \
    }
#define DM_CALL_f_f(NS, BNS, CXX)                                                         \
    [](const std::vector<float>& a) {                                                     \
        const auto x = repeat(a.at(0));                                                   \
        return with_array(NS::CXX(a.at(0)), [&](float* o) { BNS::CXX(x.data(), o, n); }); \
    }
#define DM_CALL_f_fs(NS, BNS, CXX) DM_CALL_f_f(NS, BNS, CXX)
#define DM_CALL_f_fip(NS, BNS, CXX)                                                       \
    [](const std::vector<float>& a) {                                                     \
        const auto x = repeat(a.at(0));                                                   \
        int e = 0;                                                                        \
        std::vector<int> es(n);                                                           \
        return with_array(NS::CXX(a.at(0), &e), [&](float* o) { BNS::CXX(x.data(), o, es.data(), n); }); \
    }
#define DM_CALL_f_fi(NS, BNS, CXX) nullptr
#define DM_CALL_f_if(NS, BNS, CXX) nullptr
#define DM_CALL_i_f(NS, BNS, CXX) nullptr
#define DM_CALL_f_fp(NS, BNS, CXX) nullptr
#define DM_CALL_v_fpp(NS, BNS, CXX) nullptr

// The kinds whose functions take two or three float arguments: each needs rows.
#define DM_SEVERAL_f_ff true
#define DM_SEVERAL_f_fff true
#define DM_SEVERAL_f_ffip true
#define DM_SEVERAL_f_c true
#define DM_SEVERAL_f_cp true
#define DM_SEVERAL_f_f false
#define DM_SEVERAL_f_fs false
#define DM_SEVERAL_f_fip false
#define DM_SEVERAL_f_fi false
#define DM_SEVERAL_f_if false
#define DM_SEVERAL_i_f false
#define DM_SEVERAL_f_fp false
#define DM_SEVERAL_v_fpp false

struct Entry {
    const char* name;
    Call call;
    bool several_floats;
};

const Entry functions[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) {#NAME, DM_CALL_##KIND(detmath, detmath::batch, CXX), DM_SEVERAL_##KIND},
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) \
    {"cr." #NAME, DM_CALL_##KIND(detmath::cr, detmath::batch::cr, CXX), DM_SEVERAL_##KIND},
#include "core/registry.def"
#undef DETMATH_FUNCTION
#undef DETMATH_CR_FUNCTION
};

TEST(NaNOperands, EveryCallGivesTheTableBits) {
#if !(defined(__x86_64__) || defined(_M_X64))
    GTEST_SKIP() << "the table holds x86-64's bits";
#endif
    std::ifstream table(DETMATH_NAN_OPERANDS);
    ASSERT_TRUE(table) << DETMATH_NAN_OPERANDS;
    std::set<std::string> named;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        std::vector<std::uint32_t> words;
        fields >> name;
        for (std::string f; fields >> f;) words.push_back(static_cast<std::uint32_t>(std::stoul(f, nullptr, 16)));
        ASSERT_GE(words.size(), 2u) << line;
        const std::uint32_t want = words.back();
        words.pop_back();
        std::vector<float> args;
        for (std::uint32_t w : words) args.push_back(f32(w));
        Call call = nullptr;
        for (const Entry& e : functions)
            if (name == e.name) call = e.call;
        ASSERT_NE(call, nullptr) << "no function of the registry takes the floats of " << line;
        const std::vector<float> out = call(args);
        EXPECT_BITS(out[0], want) << line;
        for (std::size_t i = 1; i < out.size(); ++i) EXPECT_BITS(out[i], want) << line << ", array element " << i - 1;
        named.insert(name);
    }
    for (const Entry& e : functions)
        EXPECT_TRUE(!e.several_floats || named.count(e.name)) << e.name << " takes two or three floats and has no row";
}

}  // namespace
