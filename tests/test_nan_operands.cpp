// SPDX-License-Identifier: MIT
// The NaN that comes back from NaN arguments is fixed on x86-64 whatever the compiler: where
// two arguments may both be NaN, the library writes out which one it returns (first NaN
// operand quieted, detail::nan_sum) instead of leaving it to an addition whose operands a
// compiler may swap; a few one-argument functions write out the sign their NaN has
// always had. The rows are the bits of the g++ -O2 build, so a build by clang or at
// another optimisation level that picks the other NaN, or moves a sign, fails here. Every
// function of the registry with two or three float arguments has a row, in both families;
// the array forms give the same bits.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"
#include "test_util.hpp"

namespace {

using dmtest::bits;
using dmtest::f32;

constexpr std::uint32_t qa = 0x7fc00001, qb = 0xffc00002;  // quiet NaNs, either sign
constexpr std::uint32_t sa = 0x7f800003, sb = 0xff800004;  // signaling NaNs, either sign
constexpr std::uint32_t one = 0x3f800000, zero = 0x00000000, inf = 0x7f800000;

// The arguments of every row, by the number of float arguments.
constexpr std::uint32_t singles[4][1] = {{qa}, {qb}, {sa}, {sb}};
constexpr std::uint32_t pairs[6][2] = {{qa, qb}, {qb, qa}, {sa, qb}, {qb, sa}, {sb, one}, {one, sb}};
constexpr std::uint32_t triples[6][3] = {{qa, qb, sa}, {sa, qa, qb}, {qb, sa, qa},
                                         {zero, inf, qa}, {qa, qb, one}, {one, sb, qb}};

// Expected results, one per argument set above (the quiet bit 0x00400000 set on the NaN
// picked, its sign kept unless the function moves it).
const std::map<std::string, std::vector<std::uint32_t>> expected = {
    // Two float arguments: x's NaN before y's, except where a function has always
    // returned y's (fmod, hypot); copysign moves bits only.
    {"copysign", {0xffc00001, 0x7fc00002, 0xff800003, 0x7fc00002, 0x7f800004, 0xbf800000}},
    {"drem", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"fmod", {0xffc00002, 0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00004, 0xffc00004}},
    {"hypot", {0x7fc00002, 0x7fc00001, 0x7fc00002, 0x7fc00003, 0x7fc00004, 0x7fc00004}},
    {"cabs", {0x7fc00002, 0x7fc00001, 0x7fc00002, 0x7fc00003, 0x7fc00004, 0x7fc00004}},
    {"z_abs", {0x7fc00002, 0x7fc00001, 0x7fc00002, 0x7fc00003, 0x7fc00004, 0x7fc00004}},
    {"pow", {0x7fc00001, 0xffc00002, 0x7f800003, 0xffc00002, 0xff800004, 0xff800004}},
    {"atan2", {0x7fc00002, 0xffc00001, 0x7fc00002, 0xffc00003, 0xffc00004, 0x7fc00004}},
    {"cr.hypot", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.pow", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0x3f800000}},
    {"cr.atan2", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fmod", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.remainder", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.remquo", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.copysign", {0xffc00001, 0x7fc00002, 0xff800003, 0x7fc00002, 0x7f800004, 0xbf800000}},
    {"cr.fmin", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    {"cr.fmax", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    {"cr.fdim", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.nextafter", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.atan2pi", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.powr", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fmaximum", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fminimum", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fmaximum_num", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    {"cr.fminimum_num", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    {"cr.fmaximum_mag", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fminimum_mag", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0xffc00004, 0xffc00004}},
    {"cr.fmaximum_mag_num", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    {"cr.fminimum_mag_num", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00002, 0x3f800000, 0x3f800000}},
    // fma: z's NaN first, then x's, then y's (0·inf beside a NaN z gives z's).
    {"cr.fma", {0x7fc00003, 0xffc00002, 0x7fc00001, 0x7fc00001, 0x7fc00001, 0xffc00002}},
    // One argument, where the operations would leave the sign to the compiler.
    {"erf", {0xffc00001, 0x7fc00002, 0xffc00003, 0x7fc00004}},
    {"erfc", {0xffc00001, 0x7fc00002, 0xffc00003, 0x7fc00004}},
    {"lgamma", {0x7fc00001, 0x7fc00002, 0x7fc00003, 0x7fc00004}},
    {"lgamma_r", {0x7fc00001, 0x7fc00002, 0x7fc00003, 0x7fc00004}},
    {"y0", {0x7fc00001, 0xffc00002, 0x7fc00003, 0xffc00004}},
};

// Runs a function on each argument set of its arity, scalar and array form alike (the
// array repeats the sets over whole vectors and a tail), and compares with its row.
class Checker {
public:
    explicit Checker(std::string name) : name_(std::move(name)), row_(expected.find(name_)) {}
    bool has_row() const { return row_ != expected.end(); }

    template <std::size_t N, class Scalar, class Array>
    void run(const std::uint32_t (&sets)[N][1], Scalar scalar, Array array) {
        check(sets, [&](const std::uint32_t* a) { return scalar(f32(a[0])); },
              [&](const std::vector<float>* v, float* out, std::size_t n) { array(v[0].data(), out, n); });
    }
    template <std::size_t M, class Scalar, class Array>
    void run(const std::uint32_t (&sets)[M][2], Scalar scalar, Array array) {
        check(sets, [&](const std::uint32_t* a) { return scalar(f32(a[0]), f32(a[1])); },
              [&](const std::vector<float>* v, float* out, std::size_t n) { array(v[0].data(), v[1].data(), out, n); });
    }
    template <std::size_t M, class Scalar, class Array>
    void run(const std::uint32_t (&sets)[M][3], Scalar scalar, Array array) {
        check(sets, [&](const std::uint32_t* a) { return scalar(f32(a[0]), f32(a[1]), f32(a[2])); },
              [&](const std::vector<float>* v, float* out, std::size_t n) {
                  array(v[0].data(), v[1].data(), v[2].data(), out, n);
              });
    }

private:
    template <std::size_t M, std::size_t K, class Scalar, class Array>
    void check(const std::uint32_t (&sets)[M][K], Scalar scalar, Array array) {
        const std::vector<std::uint32_t>& want = row_->second;
        ASSERT_EQ(want.size(), M) << name_;
        constexpr std::size_t reps = 7;  // 42 elements: whole vectors of up to 16 lanes and a tail
        std::vector<float> v[K];
        for (std::size_t r = 0; r < reps; ++r)
            for (std::size_t i = 0; i < M; ++i)
                for (std::size_t k = 0; k < K; ++k) v[k].push_back(f32(sets[i][k]));
        std::vector<float> out(M * reps);
        array(v, out.data(), out.size());
        for (std::size_t i = 0; i < M; ++i) {
            EXPECT_BITS(scalar(sets[i]), want[i]) << name_ << " of set " << i;
            for (std::size_t r = 0; r < reps; ++r)
                EXPECT_BITS(out[r * M + i], want[i]) << "array " << name_ << " of set " << i << ", element " << r * M + i;
        }
    }

    std::string name_;
    std::map<std::string, std::vector<std::uint32_t>>::const_iterator row_;
};

// The array form of a function of complex arguments, on the parts x[i], y[i].
template <void (*F)(const detmath::complex*, float*, std::size_t) noexcept>
void complex_array(const float* x, const float* y, float* out, std::size_t n) {
    std::vector<detmath::complex> z(n);
    for (std::size_t i = 0; i < n; ++i) z[i] = {x[i], y[i]};
    F(z.data(), out, n);
}

// One call of `visit` per function of the registry, by kind: the scalar and array forms
// as the Checker calls them (the complex forms take (x, y) as the parts of z; the int
// written through a pointer is not compared). Every kind of two or three float
// arguments needs a row; the other kinds are checked where they have one.
#define DM_VISIT_f_ff(LABEL, NS, BNS, CXX)                                                   \
    visit(LABEL, true, [](Checker& c) {                                                       \
        c.run(pairs, [](float x, float y) { return NS::CXX(x, y); },                          \
              [](const float* x, const float* y, float* o, std::size_t n) { BNS::CXX(x, y, o, n); }); \
    });
#define DM_VISIT_f_fff(LABEL, NS, BNS, CXX)                                                  \
    visit(LABEL, true, [](Checker& c) {                                                       \
        c.run(triples, [](float x, float y, float z) { return NS::CXX(x, y, z); },            \
              [](const float* x, const float* y, const float* z, float* o, std::size_t n) {   \
                  BNS::CXX(x, y, z, o, n);                                                    \
              });                                                                             \
    });
#define DM_VISIT_f_c(LABEL, NS, BNS, CXX)                                                    \
    visit(LABEL, true, [](Checker& c) {                                                       \
        c.run(pairs, [](float x, float y) { return NS::CXX(detmath::complex{x, y}); }, complex_array<BNS::CXX>); \
    });
#define DM_VISIT_f_cp(LABEL, NS, BNS, CXX)                                                   \
    visit(LABEL, true, [](Checker& c) {                                                       \
        c.run(pairs, [](float x, float y) { const detmath::complex z{x, y}; return NS::CXX(&z); }, \
              complex_array<BNS::CXX>);                                                       \
    });
#define DM_VISIT_f_ffip(LABEL, NS, BNS, CXX)                                                 \
    visit(LABEL, true, [](Checker& c) {                                                       \
        c.run(pairs, [](float x, float y) { int q = 0; return NS::CXX(x, y, &q); },           \
              [](const float* x, const float* y, float* o, std::size_t n) {                   \
                  std::vector<int> q(n);                                                      \
                  BNS::CXX(x, y, o, q.data(), n);                                             \
              });                                                                             \
    });
#define DM_VISIT_f_f(LABEL, NS, BNS, CXX)                                                    \
    visit(LABEL, false, [](Checker& c) {                                                      \
        c.run(singles, [](float x) { return NS::CXX(x); }, [](const float* x, float* o, std::size_t n) { BNS::CXX(x, o, n); }); \
    });
#define DM_VISIT_f_fs(LABEL, NS, BNS, CXX) DM_VISIT_f_f(LABEL, NS, BNS, CXX)
#define DM_VISIT_f_fip(LABEL, NS, BNS, CXX)                                                  \
    visit(LABEL, false, [](Checker& c) {                                                      \
        c.run(singles, [](float x) { int e = 0; return NS::CXX(x, &e); },                     \
              [](const float* x, float* o, std::size_t n) {                                   \
                  std::vector<int> e(n);                                                      \
                  BNS::CXX(x, o, e.data(), n);                                                \
              });                                                                             \
    });
#define DM_VISIT_f_fi(LABEL, NS, BNS, CXX)
#define DM_VISIT_f_if(LABEL, NS, BNS, CXX)
#define DM_VISIT_i_f(LABEL, NS, BNS, CXX)
#define DM_VISIT_f_fp(LABEL, NS, BNS, CXX)
#define DM_VISIT_v_fpp(LABEL, NS, BNS, CXX)

TEST(NaNOperands, WhichNaNComesBackIsFixed) {
#if !(defined(__x86_64__) || defined(_M_X64))
    // (32-bit x86 returns floats in an x87 register, which quiets the signaling NaNs
    // that pow and copysign pass on untouched.)
    GTEST_SKIP() << "the rows hold x86-64's bits";
#endif
    std::vector<std::string> missing;
    std::size_t rows_used = 0;
    const auto visit = [&](const std::string& name, bool needs_row, auto&& run) {
        Checker c(name);
        if (c.has_row()) {
            run(c);
            ++rows_used;
        } else if (needs_row) {
            missing.push_back(name);
        }
    };
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) DM_VISIT_##KIND(#NAME, detmath, detmath::batch, CXX)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) DM_VISIT_##KIND("cr." #NAME, detmath::cr, detmath::batch::cr, CXX)
#include "core/registry.def"
    EXPECT_TRUE(missing.empty()) << "functions of two or three float arguments without a row: "
                                 << ::testing::PrintToString(missing);
    EXPECT_EQ(rows_used, expected.size()) << "a row names no function of the registry";
}

}  // namespace
