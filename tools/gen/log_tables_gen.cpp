// SPDX-License-Identifier: MIT
// Prints the two 65-entry tables of ln(1 + j/64), j = 0 ... 64, used by log_kernels.hpp, as
// C++ source lines (bit patterns with decimal comments).
//
//   head[j] = ln(1 + j/64) rounded to the nearest binary32 value;
//   tail[j] = (ln(1 + j/64) - H_j) rounded to the nearest binary32 value, where H_j is
//             ln(1 + j/64) rounded to nearest with a 39-bit significand (H_0 = 0).
//
// ln(1 + j/64) is taken to 256 bits; H_j has 39, so the difference is exact at that
// precision and each table entry is rounded once.
//
// Build and run:  cmake --build build --target log_tables_gen && ./build/log_tables_gen
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

void print_table(const char* name, const float (&t)[65]) {
    std::printf("inline constexpr float %s[65] = {\n", name);
    for (int j = 0; j < 65; ++j)
        std::printf("    f32(0x%08x),  // %2d: %.8g\n", std::bit_cast<std::uint32_t>(t[j]), j,
                    static_cast<double>(t[j]));
    std::printf("};\n");
}

}  // namespace

int main() {
    float head[65], tail[65];
    mpfr_t l, h, d;
    mpfr_init2(l, 256);
    mpfr_init2(h, 39);
    mpfr_init2(d, 256);
    for (int j = 0; j < 65; ++j) {
        mpfr_set_si(l, j, MPFR_RNDN);
        mpfr_div_ui(l, l, 64, MPFR_RNDN);  // exact
        mpfr_log1p(l, l, MPFR_RNDN);
        head[j] = mpfr_get_flt(l, MPFR_RNDN);
        mpfr_set(h, l, MPFR_RNDN);
        mpfr_sub(d, l, h, MPFR_RNDN);  // exact
        tail[j] = mpfr_get_flt(d, MPFR_RNDN);
    }
    mpfr_clears(l, h, d, static_cast<mpfr_ptr>(nullptr));
    print_table("logF_head", head);
    print_table("logF_tail", tail);
    return 0;
}
