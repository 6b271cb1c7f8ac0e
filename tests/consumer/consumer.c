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
    return b == 0x3fb504f3 ? 0 : 1;
}
