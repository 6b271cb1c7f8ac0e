// SPDX-License-Identifier: MIT
/* Uses the installed C header and library; exits 0 when the bits are the library's. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <detmath/detmath.h>

int main(void) {
    const float r = detmath_pow(2.0f, 0.5f);
    uint32_t b;
    memcpy(&b, &r, sizeof b);
    printf("detmath_pow(2, 0.5) = 0x%08lx\n", (unsigned long)b);
    /* The array form links too (with Highway, the vector code needs no C++ runtime). */
    {
        float x[40], y[40], out[40];
        uint32_t a;
        int i;
        for (i = 0; i < 40; ++i) x[i] = 2.0f, y[i] = 0.5f;
        detmath_pow_n(x, y, out, 40);
        memcpy(&a, &out[39], sizeof a);
        printf("detmath_pow_n(2, 0.5)[39] = 0x%08lx\n", (unsigned long)a);
        if (a != b) return 1;
    }
    return b == 0x3fb504f3 ? 0 : 1;
}
