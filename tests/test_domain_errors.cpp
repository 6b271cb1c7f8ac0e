// SPDX-License-Identifier: MIT
// The NaN of every domain error is 0x7fc00000 in the array forms too, of both families:
// each call of tests/domain_errors.txt, repeated over an array long enough for whole
// vectors and a tail, gives the table's bits in every element (both float outputs of
// sincos). (The scalar calls are checked through
// the command, on every platform: check_domain_errors.cmake.)
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "detmath/batch.hpp"
#include "test_util.hpp"

namespace {

// 37 is 2·16 + 5, 4·8 + 5 and 9·4 + 1, so 16, 8 and 4 lanes each leave a remainder after the whole
// vectors. A multiple of 16 would leave no tail to test.
constexpr std::size_t n = 37;  // whole vectors of every width up to 16 lanes, and a tail

using Args = std::vector<std::string>;
using ArrayCall = std::vector<float> (*)(const Args&);

// Floats are read as hexadecimal bit patterns, so bf800000 is -1 and a NaN or a signed zero keeps
// its exact bits. Text that is not hexadecimal makes std::stoul throw, which fails the test.
float arg(const std::string& s) { return dmtest::f32(static_cast<std::uint32_t>(std::stoul(s, nullptr, 16))); }

// The lambda captures nothing, n being a namespace constant, and so converts to the plain function
// pointer ArrayCall. A row with too few arguments throws from at() instead of reading past the
// end.
#define DM_ARRAY_f_f(CXX)                                      \
    [](const Args& a) {                                        \
        const std::vector<float> x(n, arg(a.at(0)));           \
        std::vector<float> out(n);                             \
        detmath::batch::CXX(x.data(), out.data(), n);          \
        return out;                                            \
    }
// A separate kind in the registry, but its array form is called with the same arguments as f_f.
#define DM_ARRAY_f_fs(CXX) DM_ARRAY_f_f(CXX)
#define DM_ARRAY_f_ff(CXX)                                                   \
    [](const Args& a) {                                                      \
        const std::vector<float> x(n, arg(a.at(0))), y(n, arg(a.at(1)));     \
        std::vector<float> out(n);                                           \
        detmath::batch::CXX(x.data(), y.data(), out.data(), n);              \
        return out;                                                          \
    }
// The integer output needs room for n elements, but it is dropped: only the float results are
// compared with the table.
#define DM_ARRAY_f_fip(CXX)                                       \
    [](const Args& a) {                                           \
        const std::vector<float> x(n, arg(a.at(0)));              \
        std::vector<float> out(n);                                \
        std::vector<int> sign(n);                                 \
        detmath::batch::CXX(x.data(), out.data(), sign.data(), n); \
        return out;                                               \
    }
// The integer comes first in the row and is read as decimal, unlike the hexadecimal floats. It is
// passed once for the whole array, not per element.
#define DM_ARRAY_f_if(CXX)                                                     \
    [](const Args& a) {                                                        \
        const std::vector<float> x(n, arg(a.at(1)));                           \
        std::vector<float> out(n);                                             \
        detmath::batch::CXX(std::stoi(a.at(0)), x.data(), out.data(), n);      \
        return out;                                                            \
    }
// No domain errors: scalb and ldexp, logb and finite, cabs and z_abs.
#define DM_ARRAY_f_fi(CXX) nullptr
#define DM_ARRAY_i_f(CXX) nullptr
#define DM_ARRAY_f_c(CXX) nullptr
#define DM_ARRAY_f_cp(CXX) nullptr

// The correctly rounded family's array forms (detmath::batch::cr), by kind.
#define DM_CR_ARRAY_f_f(CXX)                                   \
    [](const Args& a) {                                        \
        const std::vector<float> x(n, arg(a.at(0)));           \
        std::vector<float> out(n);                             \
        detmath::batch::cr::CXX(x.data(), out.data(), n);      \
        return out;                                            \
    }
#define DM_CR_ARRAY_f_ff(CXX)                                                \
    [](const Args& a) {                                                      \
        const std::vector<float> x(n, arg(a.at(0))), y(n, arg(a.at(1)));     \
        std::vector<float> out(n);                                           \
        detmath::batch::cr::CXX(x.data(), y.data(), out.data(), n);          \
        return out;                                                          \
    }
// Here the integer is the second column and is repeated n times, as this form takes one per
// element, where DM_ARRAY_f_if passes a single value.
#define DM_CR_ARRAY_f_fi(CXX)                                                \
    [](const Args& a) {                                                      \
        const std::vector<float> x(n, arg(a.at(0)));                         \
        const std::vector<int> e(n, std::stoi(a.at(1)));                     \
        std::vector<float> out(n);                                           \
        detmath::batch::cr::CXX(x.data(), e.data(), out.data(), n);          \
        return out;                                                          \
    }
#define DM_CR_ARRAY_f_fff(CXX)                                                                  \
    [](const Args& a) {                                                                         \
        const std::vector<float> x(n, arg(a.at(0))), y(n, arg(a.at(1))), z(n, arg(a.at(2)));    \
        std::vector<float> out(n);                                                              \
        detmath::batch::cr::CXX(x.data(), y.data(), z.data(), out.data(), n);                   \
        return out;                                                                             \
    }
// quo is written by the call and then dropped; the table holds bits for the float result alone.
#define DM_CR_ARRAY_f_ffip(CXX)                                              \
    [](const Args& a) {                                                      \
        const std::vector<float> x(n, arg(a.at(0))), y(n, arg(a.at(1)));     \
        std::vector<float> out(n);                                           \
        std::vector<int> quo(n);                                             \
        detmath::batch::cr::CXX(x.data(), y.data(), out.data(), quo.data(), n); \
        return out;                                                          \
    }
#define DM_CR_ARRAY_f_fip(CXX)                                          \
    [](const Args& a) {                                                 \
        const std::vector<float> x(n, arg(a.at(0)));                    \
        std::vector<float> out(n);                                      \
        std::vector<int> iout(n);                                       \
        detmath::batch::cr::CXX(x.data(), out.data(), iout.data(), n);  \
        return out;                                                     \
    }
// Both outputs are returned end to end, 74 elements with s in 0 to 36 and c in 37 to 73, so one
// expected value is checked against both.
#define DM_CR_ARRAY_v_fpp(CXX)                                          \
    [](const Args& a) {                                                 \
        const std::vector<float> x(n, arg(a.at(0)));                    \
        std::vector<float> s(n), c(n);                                  \
        detmath::batch::cr::CXX(x.data(), s.data(), c.data(), n);       \
        s.insert(s.end(), c.begin(), c.end());                          \
        return s;                                                       \
    }
// No domain errors: ilogb, modf.
#define DM_CR_ARRAY_i_f(CXX) nullptr
#define DM_CR_ARRAY_f_fp(CXX) nullptr

// Ties a function's name in the table to the call that runs its array form.
struct Entry {
    const char* name;
    // Null for the kinds that have no domain errors.
    ArrayCall call;
};

// The registry is expanded with KIND pasted into a macro name, so a line of kind f_ff takes
// DM_ARRAY_f_ff, or DM_CR_ARRAY_f_ff in the correctly rounded family. A kind without such a macro
// does not compile, so a new one must be added above. The "cr." prefix keeps the two families
// apart where they share a name.
const Entry array_forms[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) {#NAME, DM_ARRAY_##KIND(CXX)},
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) {"cr." #NAME, DM_CR_ARRAY_##KIND(CXX)},
#include "core/registry.def"
#undef DETMATH_FUNCTION
#undef DETMATH_CR_FUNCTION
};

// Each row is a function name, its arguments and the expected bits, separated by white space. The
// row is split, the name looked up in array_forms, and every element of the result compared with
// the last field.
TEST(DomainErrors, ArrayFormsGiveTheTableBits) {
    std::ifstream table(DETMATH_DOMAIN_ERRORS);
    ASSERT_TRUE(table) << DETMATH_DOMAIN_ERRORS;
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        Args args;
        fields >> name;
        for (std::string f; fields >> f;) args.push_back(f);
        // The expected bits are still at the end of args here, so two fields mean one argument and
        // one result.
        ASSERT_GE(args.size(), 2u) << line;
        const std::uint32_t want = static_cast<std::uint32_t>(std::stoul(args.back(), nullptr, 16));
        // Once the result is removed, a row that lacks an argument throws in at() instead of
        // passing the expected bits as an input.
        args.pop_back();
        ArrayCall call = nullptr;
        for (const Entry& e : array_forms)
            if (name == e.name) call = e.call;
        // Null means either a name the registry does not have or a kind mapped to nullptr, so a
        // row added for such a kind stops the test here rather than being skipped.
        ASSERT_NE(call, nullptr) << "no array form for " << line;
        const std::vector<float> out = call(args);
        // The bound is out.size() and not n, because the two-output form returns 2n elements.
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_BITS(out[i], want) << line << ", element " << i;
        ++rows;
    }
    // A table with nothing but comments and blank lines would otherwise pass without checking
    // anything.
    EXPECT_GT(rows, 0);
}

}  // namespace
