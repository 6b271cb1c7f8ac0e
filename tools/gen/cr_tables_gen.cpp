// SPDX-License-Identifier: MIT
// Prints the constants (src/cr/kernels.hpp) and the tables (src/cr/tables.cpp) of the
// correctly rounded family, each between the GENERATED markers of its file; every value
// from MPFR at 256 bits, rounded once.
//
//   exp2_table[j]  2^(j/128), j = 0 ... 127, rounded to binary64.
//   log_c[i]       the reduction factor of interval i of the logarithms: interval i holds
//                  the binary32 patterns [0x3f338000 + i·2^16, 0x3f338000 + (i+1)·2^16),
//                  i = 0 ... 127, i.e. m in [0.7012, 1.4023); log_c[i] is 1/(centre of the
//                  interval) rounded to binary32, except that the interval around 1
//                  (i = 76, m in [1 - 2^-9, 1 + 2^-8)) has exactly 1, so that ln m is
//                  the polynomial alone there. m·log_c[i] - 1 lies in [-2^-8, 2^-8]
//                  (checked here) and is exact in binary64 (24 + 24 bits).
//   log_c_wide[i]  log_c[i] as a binary64 (exact), so that no conversion waits on the chain.
//   log_ln[i], log_log2[i], log_log10[i]   -ln, -log2, -log10 of log_c[i], binary64.
//   sin_table[j]   sin(jπ/32), j = 0 ... 63 (the cosines are sin_table[(j + 16) mod 64]).
//   atan_table[i]  atan(i/32), i = 0 ... 32; atan_table_lo[i] the binary64 tail of the rest.
//   The constants: 128/ln 2, 128·log2 10, 32/π (round to nearest integer only); ln 2/128,
//   log10 2/128 and π/32 split into a 38-bit head (k·head exact for |k| < 2^15) and a
//   binary64 tail; ln 2, ln 10, log10 2, 2π, π/2 in binary64; the bits of 1/(2π); π/2, π,
//   1/3, 1/5, 1/7, 1/9, 1/π as binary64 heads and tails.
//
// Build and run:  cmake --build build --target cr_tables_gen &&
//                 ./build/cr_tables_gen constants; ./build/cr_tables_gen tables
#include <cstdint>
#include <stdint.h>
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace {

constexpr int kPrec = 256;

std::uint64_t dbits(double d) { return std::bit_cast<std::uint64_t>(d); }

void print_double(const char* name, const mpfr_t v, int bits) {
    mpfr_t h;
    mpfr_init2(h, bits);
    mpfr_set(h, v, MPFR_RNDN);
    const double d = mpfr_get_d(h, MPFR_RNDN);
    std::printf("constexpr double %s = detail::f64(0x%016llx);  // %.17g\n", name,
                static_cast<unsigned long long>(dbits(d)), d);
    mpfr_clear(h);
}

// A head of `bits` bits and the binary64 tail of the rest.
void print_split(const char* head, const char* tail, const mpfr_t v, int bits) {
    mpfr_t h, t;
    mpfr_init2(h, bits);
    mpfr_init2(t, kPrec);
    mpfr_set(h, v, MPFR_RNDN);
    mpfr_sub(t, v, h, MPFR_RNDN);
    print_double(head, h, 53);
    print_double(tail, t, 53);
    mpfr_clears(h, t, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    const bool header = argc == 2 && std::string_view(argv[1]) == "constants";
    const bool source = argc == 2 && std::string_view(argv[1]) == "tables";
    if (!header && !source) {
        std::fprintf(stderr, "usage: cr_tables_gen constants|tables\n");
        return 2;
    }
    mpfr_t a, b, c;
    mpfr_inits2(kPrec * 2, a, b, c, static_cast<mpfr_ptr>(nullptr));
    if (header) {
        mpfr_const_log2(a, MPFR_RNDN);
        mpfr_ui_div(b, 128, a, MPFR_RNDN);
        print_double("inv_ln2_128", b, 53);
        mpfr_div_ui(b, a, 128, MPFR_RNDN);
        print_split("ln2_128_hi", "ln2_128_lo", b, 38);
        print_double("ln2", a, 53);
        mpfr_set_ui(b, 10, MPFR_RNDN);
        mpfr_log(b, b, MPFR_RNDN);
        print_double("ln10", b, 53);
        mpfr_div(c, b, a, MPFR_RNDN);  // log2 10
        mpfr_mul_ui(c, c, 128, MPFR_RNDN);
        print_double("log2_10_128", c, 53);
        mpfr_div(c, a, b, MPFR_RNDN);  // log10 2
        print_double("log10_2", c, 53);
        mpfr_div_ui(c, c, 128, MPFR_RNDN);
        print_split("log10_2_128_hi", "log10_2_128_lo", c, 38);
        mpfr_const_pi(a, MPFR_RNDN);
        mpfr_ui_div(b, 32, a, MPFR_RNDN);
        print_double("inv_pi_32", b, 53);
        mpfr_div_ui(b, a, 32, MPFR_RNDN);
        print_split("pi_32_hi", "pi_32_lo", b, 38);
        mpfr_mul_ui(b, a, 2, MPFR_RNDN);
        print_double("two_pi", b, 53);
        mpfr_div_ui(c, a, 2, MPFR_RNDN);
        print_double("pi_2", c, 53);
        // 1/(2π) as 64-bit words, most significant first, after one word of zeros: bit p
        // (p = 1, 2, ...) of the fraction is bit p + 64 of the table.
        mpfr_ui_div(b, 1, b, MPFR_RNDN);
        std::printf("constexpr std::uint64_t inv_two_pi_bits[7] = {\n    0x0000000000000000,\n");
        for (int w = 0; w < 6; ++w) {
            mpfr_mul_2ui(b, b, 64, MPFR_RNDN);
            const std::uint64_t word = mpfr_get_uj(b, MPFR_RNDZ);
            mpfr_frac(b, b, MPFR_RNDN);  // exact
            std::printf("    0x%016llx,\n", static_cast<unsigned long long>(word));
        }
        std::printf("};\n");
        // atan2's exact rounding step: π/2 and π as a binary64 head and tail, and the
        // coefficients 1/3, 1/5, 1/7, 1/9 of the arc tangent's series likewise.
        mpfr_const_pi(a, MPFR_RNDN);
        mpfr_div_ui(b, a, 2, MPFR_RNDN);
        print_split("pi_2_hi", "pi_2_lo", b, 53);
        print_split("pi_hi", "pi_lo", a, 53);
        for (unsigned k : {3u, 5u, 7u, 9u}) {
            char head[16], tail[16];
            std::snprintf(head, sizeof head, "inv%u_hi", k);
            std::snprintf(tail, sizeof tail, "inv%u_lo", k);
            mpfr_set_ui(b, 1, MPFR_RNDN);
            mpfr_div_ui(b, b, k, MPFR_RNDN);
            print_split(head, tail, b, 53);
        }
        // The π-scaled functions: 1/π as a binary64 head and tail.
        mpfr_ui_div(b, 1, a, MPFR_RNDN);
        print_split("inv_pi_hi", "inv_pi_lo", b, 53);
        mpfr_clears(a, b, c, static_cast<mpfr_ptr>(nullptr));
        return 0;
    }

    std::printf("// 2^(j/128), j = 0 ... 127.\nconst double exp2_table[128] = {\n");
    for (int j = 0; j < 128; ++j) {
        mpfr_set_si(a, j, MPFR_RNDN);
        mpfr_div_ui(a, a, 128, MPFR_RNDN);
        mpfr_exp2(a, a, MPFR_RNDN);
        const double d = mpfr_get_d(a, MPFR_RNDN);
        std::printf("    detail::f64(0x%016llx),  // %3d: %.17g\n", static_cast<unsigned long long>(dbits(d)), j, d);
    }
    std::printf("};\n");

    std::printf("\n// sin(jπ/32), j = 0 ... 63.\nconst double sin_table[64] = {\n");
    for (int j = 0; j < 64; ++j) {
        mpfr_const_pi(a, MPFR_RNDN);
        mpfr_mul_si(a, a, j, MPFR_RNDN);
        mpfr_div_ui(a, a, 32, MPFR_RNDN);
        mpfr_sin(a, a, MPFR_RNDN);
        double d = mpfr_get_d(a, MPFR_RNDN);
        if (j == 0 || j == 32) d = 0.0;  // sin 0 and sin π: +0 (MPFR's π is not exact)
        std::printf("    detail::f64(0x%016llx),  // %2d: %.17g\n", static_cast<unsigned long long>(dbits(d)), j, d);
    }
    std::printf("};\n");

    std::printf("\n// atan(i/32), i = 0 ... 32.\nconst double atan_table[33] = {\n");
    for (int i = 0; i <= 32; ++i) {
        mpfr_set_si(a, i, MPFR_RNDN);
        mpfr_div_ui(a, a, 32, MPFR_RNDN);
        mpfr_atan(a, a, MPFR_RNDN);
        const double d = mpfr_get_d(a, MPFR_RNDN);
        std::printf("    detail::f64(0x%016llx),  // %2d: %.17g\n", static_cast<unsigned long long>(dbits(d)), i, d);
    }
    std::printf("};\n");

    std::printf("\n// atan(i/32) - atan_table[i], i = 0 ... 32.\nconst double atan_table_lo[33] = {\n");
    for (int i = 0; i <= 32; ++i) {
        mpfr_set_si(a, i, MPFR_RNDN);
        mpfr_div_ui(a, a, 32, MPFR_RNDN);
        mpfr_atan(a, a, MPFR_RNDN);
        mpfr_set_d(b, mpfr_get_d(a, MPFR_RNDN), MPFR_RNDN);
        mpfr_sub(a, a, b, MPFR_RNDN);
        const double d = mpfr_get_d(a, MPFR_RNDN);
        std::printf("    detail::f64(0x%016llx),  // %2d: %.17g\n", static_cast<unsigned long long>(dbits(d)), i, d);
    }
    std::printf("};\n");

    float cs[128];
    for (int i = 0; i < 128; ++i) {
        const std::uint32_t lo = 0x3f338000u + (static_cast<std::uint32_t>(i) << 16);
        const std::uint32_t hi = lo + 0x10000u;
        if (lo <= 0x3f800000u && 0x3f800000u < hi) {
            cs[i] = 1.0f;
        } else {
            mpfr_set_flt(a, std::bit_cast<float>(lo), MPFR_RNDN);
            mpfr_set_flt(b, std::bit_cast<float>(hi), MPFR_RNDN);
            mpfr_add(a, a, b, MPFR_RNDN);
            mpfr_ui_div(a, 2, a, MPFR_RNDN);
            cs[i] = mpfr_get_flt(a, MPFR_RNDN);
        }
        // The reduced argument over the whole interval stays within [-2^-8, 2^-8].
        for (std::uint32_t m : {lo, hi}) {
            const double r = static_cast<double>(std::bit_cast<float>(m)) * static_cast<double>(cs[i]) - 1.0;
            if (std::fabs(r) > 0x1p-8) {
                std::fprintf(stderr, "interval %d: |r| = %a exceeds 2^-8\n", i, r);
                return 1;
            }
        }
    }
    std::printf("\n// The reduction factors of the logarithms' intervals.\nconst float log_c[128] = {\n");
    for (int i = 0; i < 128; ++i)
        std::printf("    detail::f32(0x%08x),  // %3d: %.9g\n", std::bit_cast<std::uint32_t>(cs[i]), i,
                    static_cast<double>(cs[i]));
    std::printf("};\n");
    std::printf("\n// The same factors in binary64 (exact), for the fast first evaluations.\nconst double log_c_wide[128] = {\n");
    for (int i = 0; i < 128; ++i)
        std::printf("    detail::f64(0x%016llx),  // %3d\n", static_cast<unsigned long long>(dbits(static_cast<double>(cs[i]))), i);
    std::printf("};\n");
    const char* names[3] = {"log_ln", "log_log2", "log_log10"};
    const char* what[3] = {"-ln", "-log2", "-log10"};
    for (int t = 0; t < 3; ++t) {
        std::printf("\n// %s log_c[i].\nconst double %s[128] = {\n", what[t], names[t]);
        for (int i = 0; i < 128; ++i) {
            mpfr_set_flt(a, cs[i], MPFR_RNDN);
            if (t == 0) mpfr_log(a, a, MPFR_RNDN);
            if (t == 1) mpfr_log2(a, a, MPFR_RNDN);
            if (t == 2) mpfr_log10(a, a, MPFR_RNDN);
            mpfr_neg(a, a, MPFR_RNDN);
            if (mpfr_zero_p(a)) mpfr_set_zero(a, 1);  // -log 1 is +0
            const double d = mpfr_get_d(a, MPFR_RNDN);
            std::printf("    detail::f64(0x%016llx),  // %3d: %.17g\n", static_cast<unsigned long long>(dbits(d)), i, d);
        }
        std::printf("};\n");
    }
    mpfr_clears(a, b, c, static_cast<mpfr_ptr>(nullptr));
    return 0;
}
