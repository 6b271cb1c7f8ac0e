/* SPDX-License-Identifier: MIT */
/* Links every C function of the registry, both families, scalar and array forms,
 * against the installed library: a function that the library does not export (a declaration without
 * DETMATH_API in a shared build) is an undefined reference here, so this program does
 * not link. The calls themselves are tests/c/test_capi.c's, which CI also runs against
 * the shared library. */
#include <stdio.h>
#include <string.h>

#include <detmath/detmath.h>

typedef void (*any_fn)(void);

struct entry {
    const char* name;
    any_fn fn;
};

static const struct entry every[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) {"detmath_" #NAME, (any_fn)&detmath_##NAME},
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) {"detmath_cr_" #NAME, (any_fn)&detmath_cr_##NAME},
#include "core/registry.def"
/* The array forms: the historical family's from src/batch/functions.def, the correctly
 * rounded family's one per registry line. */
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR) {"detmath_" #CNAME "_n", (any_fn)&detmath_##CNAME##_n},
#define DETMATH_BATCH_F_FF DETMATH_BATCH_F_F
#define DETMATH_BATCH_F_FI DETMATH_BATCH_F_F
#define DETMATH_BATCH_I_F DETMATH_BATCH_F_F
#include "batch/functions.def"
#define DETMATH_FUNCTION(...)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) {"detmath_cr_" #NAME "_n", (any_fn)&detmath_cr_##NAME##_n},
#include "core/registry.def"
    {"detmath_cabs_n", (any_fn)&detmath_cabs_n},
    {"detmath_z_abs_n", (any_fn)&detmath_z_abs_n},
    {"detmath_lgamma_r_n", (any_fn)&detmath_lgamma_r_n},
    {"detmath_jn_n", (any_fn)&detmath_jn_n},
    {"detmath_yn_n", (any_fn)&detmath_yn_n},
    {"detmath_jn_orders_n", (any_fn)&detmath_jn_orders_n},
    {"detmath_yn_orders_n", (any_fn)&detmath_yn_orders_n},
};

int main(void) {
    const size_t n = sizeof every / sizeof every[0];
    size_t i, cr = 0;
    for (i = 0; i < n; ++i) {
        if (every[i].fn == 0) {
            printf("%s: no address\n", every[i].name);
            return 1;
        }
        if (strncmp(every[i].name, "detmath_cr_", 11) == 0) ++cr;
    }
    printf("linked all %lu C functions of the registry and their array forms, %lu of them detmath_cr_*\n", (unsigned long)n, (unsigned long)cr);
    return 0;
}
