// SPDX-License-Identifier: MIT
// The arguments of tests/mutation_witnesses.txt: each is where a change of one constant
// in its last bit would move the result, so the suite fails if any such constant moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "detmath/math.hpp"
#include "test_util.hpp"

namespace {

// The one-argument functions the witnesses name; lgamma also gives the sign it writes.
bool evaluate(const std::string& name, float x, float& r, int& sign) {
    // Cleared first, so every name but lgamma reports sign 0; a row that gives a sign for another
    // function is compared with that 0.
    sign = 0;
    // The names must match exactly. For lgamma the comma puts the read of signgam after the call
    // that writes it.
    if (name == "erf") r = detmath::erf(x);
    else if (name == "erfc") r = detmath::erfc(x);
    else if (name == "j0") r = detmath::j0(x);
    else if (name == "y0") r = detmath::y0(x);
    else if (name == "j1") r = detmath::j1(x);
    else if (name == "y1") r = detmath::y1(x);
    else if (name == "gamma") r = detmath::gamma(x);
    else if (name == "lgamma") r = detmath::lgamma(x), sign = detmath::signgam;
    else if (name == "exp") r = detmath::my_exp(x);
    else if (name == "expm1") r = detmath::expm1(x);
    else if (name == "log") r = detmath::my_log(x);
    else if (name == "log1p") r = detmath::log1p(x);
    else if (name == "log10") r = detmath::log10(x);
    else if (name == "sin") r = detmath::my_sin(x);
    else if (name == "cos") r = detmath::cos(x);
    else if (name == "tan") r = detmath::tan(x);
    else if (name == "atan") r = detmath::atan(x);
    else if (name == "asin") r = detmath::asin(x);
    else if (name == "acos") r = detmath::acos(x);
    else if (name == "sinh") r = detmath::sinh(x);
    else if (name == "cosh") r = detmath::cosh(x);
    else if (name == "tanh") r = detmath::tanh(x);
    else if (name == "asinh") r = detmath::asinh(x);
    else if (name == "acosh") r = detmath::acosh(x);
    else if (name == "atanh") r = detmath::atanh(x);
    else return false;
    return true;
}

// A row holds a name, the argument's bits and the result's bits in hex, then optionally a decimal
// sign. For example, "log 40000000 3f317218" evaluates my_log(2) and expects ln 2, with no sign
// check.
TEST(MutationWitnesses, EveryArgumentGivesItsResult) {
    std::ifstream in(DETMATH_MUTATION_WITNESSES);
    ASSERT_TRUE(in) << "cannot open " << DETMATH_MUTATION_WITNESSES;
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string data = line.substr(0, line.find('#'));
        std::istringstream fields(data);
        std::string name, arg, expected, sign_text;
        // Blank and comment-only lines yield no name and are not counted.
        if (!(fields >> name)) continue;
        ASSERT_TRUE(fields >> arg >> expected) << line;
        // A missing fourth field just makes this extraction fail, which leaves the sign unchecked.
        const bool has_sign = static_cast<bool>(fields >> sign_text);
        float r = 0.0f;
        int sign = 0;
        // An unknown name ends the test here, whereas a wrong result below is recorded and the
        // remaining rows still run.
        ASSERT_TRUE(evaluate(name, dmtest::f32(static_cast<std::uint32_t>(std::stoul(arg, nullptr, 16))), r, sign))
            << "unknown function in: " << line;
        EXPECT_BITS(r, static_cast<std::uint32_t>(std::stoul(expected, nullptr, 16))) << line;
        if (has_sign) {
            EXPECT_EQ(sign, std::stoi(sign_text)) << line;
        }
        ++cases;
    }
    // A file with no rows would otherwise pass without checking anything.
    EXPECT_GT(cases, 0) << "no witnesses read";
}

}  // namespace
