// SPDX-License-Identifier: MIT
/* The C interface from C99: every function called through detmath.h.
 *
 * Known results first, with arguments chosen so that a swapped operand order, a wrong
 * function behind a name or a lost sign shows. Then every function of the registry (both
 * families) at three points of its typical range, against the C++ function reached
 * without the C interface (cxx_side.cpp), so that a function added to the registry is
 * covered too.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "detmath/detmath.h"

// Compares results as bit patterns and adds mismatches to one shared counter, so a run carries on
// after a failure and main turns the count into the exit status. main first checks calls against
// literal bits, then check_arrays takes its expected values from the scalar C calls, then
// every_function takes them from dmtest_cxx. The last two are generated: batch/functions.def and
// core/registry.def expand, in the middle of a function body, through the macros defined just
// above each include, and those macros use the local variables around them by name.
static int failures = 0;

// Copies the bytes with memcpy, since reading a float through a uint32_t pointer would break C's
// aliasing rules. 1.0f gives 0x3f800000.
static uint32_t bits(float x) {
    uint32_t b;
    memcpy(&b, &x, sizeof b);
    return b;
}

// The inverse of bits, by the same byte copy. main uses it to make an infinity from 0x7f800000
// without any arithmetic.
static float from_bits(uint32_t b) {
    float x;
    memcpy(&x, &b, sizeof x);
    return x;
}

// Compares integers rather than floats, so 0x80000000 and 0x00000000 differ although -0.0f ==
// 0.0f, and a NaN passes if its pattern is the expected one. compare is looser about NaNs.
static void check_bits(const char* call, float got, uint32_t want) {
    if (bits(got) != want) {
        // Nine significant digits are enough to identify a float. The casts to unsigned long make
        // %lx right whatever type uint32_t is.
        printf("FAIL %s = 0x%08lx (%.9g), expected 0x%08lx\n", call, (unsigned long)bits(got), (double)got,
               (unsigned long)want);
        ++failures;
    }
}

static void check_int(const char* call, int got, int want) {
    if (got != want) {
        printf("FAIL %s = %d, expected %d\n", call, got, want);
        ++failures;
    }
}

// #call turns the source text of the call into the label of the FAIL line and does not evaluate
// it, so the function runs once. The commas inside the call's own parentheses do not split the
// macro arguments.
#define BITS(call, want) check_bits(#call, call, want)
#define INT(call, want) check_int(#call, call, want)

/* The array forms, every one from the list the library defines them from: over five
 * arguments (the second argument of a pair runs the other way, so a swapped order
 * shows), each element equal to the scalar call's bits, in place for the first. */
static const float xs[5] = {0.75f, -1.5f, 2.25f, 7.0f, 0.1f};
static const float ys[5] = {2.0f, -0.5f, 3.0f, 1.25f, -4.0f};
// Integer second arguments, paired with xs by index. In a scaling by powers of two, -1.5 with -140
// gives a subnormal, being below 2^-126, and 2.25 with 0 stays as it is.
static const int es[5] = {3, -140, 0, 1, -2};
static const float zs[5] = {-1.0f, 0.25f, 3.5f, -2.0f, 1e-3f};

// Expected values go through bits, so where the scalar call returns a NaN the array form must
// return the same NaN pattern. The label is shared by the whole array: a FAIL line shows the value
// but not the index.
static void check_array(const char* name, const float* got, const float* want, size_t n) {
    size_t i;
    for (i = 0; i < n; ++i) check_bits(name, got[i], bits(want[i]));
}

// The DETMATH_BATCH_ macros expand to plain statements that use i, io, out, out2, want and iout,
// so renaming one of these locals means changing the macros too.
static void check_arrays(void) {
    float out[5], want[5], io[5], out2[5];
    int iout[5], sign[5];
    size_t i;
    detmath_complex z[5];
    // Orders for the forms that take one order per element: 0 and 1, higher ones, and a negative
    // one. At index 3 the call is jn(-3, 7.0); J of order -3 is minus J of order 3, so a lost sign
    // shows.
    int orders[5] = {0, 1, 2, -3, 5};
// io is refilled from xs in each expansion because the array call overwrites it, while want is
// computed from the untouched xs. With input and output the same array, an implementation that
// stored a result before reading that element would fail.
#define DETMATH_BATCH_F_F(NAME, CNAME, SCALAR)                           \
    for (i = 0; i < 5; ++i) want[i] = detmath_##CNAME(xs[i]);            \
    memcpy(io, xs, sizeof io);                                           \
    detmath_##CNAME##_n(io, io, 5);                                      \
    check_array("detmath_" #CNAME "_n", io, want, 5);
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                          \
    for (i = 0; i < 5; ++i) want[i] = detmath_##CNAME(xs[i], ys[i]);     \
    detmath_##CNAME##_n(xs, ys, out, 5);                                 \
    check_array("detmath_" #CNAME "_n", out, want, 5);
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                          \
    for (i = 0; i < 5; ++i) want[i] = detmath_##CNAME(xs[i], es[i]);     \
    detmath_##CNAME##_n(xs, es, out, 5);                                 \
    check_array("detmath_" #CNAME "_n", out, want, 5);
// No array of expected integers is kept: each scalar call is made inside the loop, after the array
// call has filled iout.
#define DETMATH_BATCH_I_F(NAME, CNAME, SCALAR)                           \
    detmath_##CNAME##_n(xs, iout, 5);                                    \
    for (i = 0; i < 5; ++i) check_int("detmath_" #CNAME "_n", iout[i], detmath_##CNAME(xs[i]));
#define DETMATH_BATCH_CR_F_F(NAME, CNAME, SCALAR)                        \
    for (i = 0; i < 5; ++i) want[i] = detmath_cr_##CNAME(xs[i]);         \
    memcpy(io, xs, sizeof io);                                           \
    detmath_cr_##CNAME##_n(io, io, 5);                                   \
    check_array("detmath_cr_" #CNAME "_n", io, want, 5);
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR)                       \
    for (i = 0; i < 5; ++i) want[i] = detmath_cr_##CNAME(xs[i], ys[i]);  \
    detmath_cr_##CNAME##_n(xs, ys, out, 5);                              \
    check_array("detmath_cr_" #CNAME "_n", out, want, 5);
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR)                       \
    for (i = 0; i < 5; ++i) want[i] = detmath_cr_##CNAME(xs[i], es[i]);  \
    detmath_cr_##CNAME##_n(xs, es, out, 5);                              \
    check_array("detmath_cr_" #CNAME "_n", out, want, 5);
#define DETMATH_BATCH_CR_I_F(NAME, CNAME, SCALAR)                        \
    detmath_cr_##CNAME##_n(xs, iout, 5);                                 \
    for (i = 0; i < 5; ++i) check_int("detmath_cr_" #CNAME "_n", iout[i], detmath_cr_##CNAME(xs[i]));
// Here the output lies over the third operand, so io starts as a copy of zs, and xs and ys are
// passed directly. want is computed from zs itself, which stays intact.
#define DETMATH_BATCH_CR_F_FFF(NAME, CNAME, SCALAR)                             \
    for (i = 0; i < 5; ++i) want[i] = detmath_cr_##CNAME(xs[i], ys[i], zs[i]);  \
    memcpy(io, zs, sizeof io);                                                  \
    detmath_cr_##CNAME##_n(xs, ys, io, io, 5);                                  \
    check_array("detmath_cr_" #CNAME "_n", io, want, 5);
/* Two outputs: the result in place over x, the second output beside it. */
#define DETMATH_BATCH_CR_F_FIP(NAME, CNAME, SCALAR)                              \
    memcpy(io, xs, sizeof io);                                                   \
    detmath_cr_##CNAME##_n(io, io, iout, 5);                                     \
    for (i = 0; i < 5; ++i) {                                                    \
        int s = 0;                                                               \
        check_bits("detmath_cr_" #CNAME "_n", io[i], bits(detmath_cr_##CNAME(xs[i], &s))); \
        check_int("detmath_cr_" #CNAME "_n second", iout[i], s);                 \
    }
// The check_bits line has to come before the check_int line, because the scalar call inside it is
// what writes q. Only x is overwritten in place; y is read from ys.
#define DETMATH_BATCH_CR_F_FFIP(NAME, CNAME, SCALAR)                             \
    memcpy(io, xs, sizeof io);                                                   \
    detmath_cr_##CNAME##_n(io, ys, io, iout, 5);                                 \
    for (i = 0; i < 5; ++i) {                                                    \
        int q = 0;                                                               \
        check_bits("detmath_cr_" #CNAME "_n", io[i], bits(detmath_cr_##CNAME(xs[i], ys[i], &q))); \
        check_int("detmath_cr_" #CNAME "_n second", iout[i], q);                 \
    }
#define DETMATH_BATCH_CR_F_FP(NAME, CNAME, SCALAR)                               \
    memcpy(io, xs, sizeof io);                                                   \
    detmath_cr_##CNAME##_n(io, io, out2, 5);                                     \
    for (i = 0; i < 5; ++i) {                                                    \
        float p = 0.0f;                                                          \
        check_bits("detmath_cr_" #CNAME "_n", io[i], bits(detmath_cr_##CNAME(xs[i], &p))); \
        check_bits("detmath_cr_" #CNAME "_n second", out2[i], bits(p));          \
    }
// The scalar function returns nothing and writes both results through pointers, so it is called as
// a statement of its own before a and b are compared. The array call puts the first result over x
// and the second in out2.
#define DETMATH_BATCH_CR_V_FPP(NAME, CNAME, SCALAR)                              \
    memcpy(io, xs, sizeof io);                                                   \
    detmath_cr_##CNAME##_n(io, io, out2, 5);                                     \
    for (i = 0; i < 5; ++i) {                                                    \
        float a = 0.0f, b = 0.0f;                                                \
        detmath_cr_##CNAME(xs[i], &a, &b);                                       \
        check_bits("detmath_cr_" #CNAME "_n", io[i], bits(a));                   \
        check_bits("detmath_cr_" #CNAME "_n second", out2[i], bits(b));          \
    }
#include "batch/functions.def"

    // xs gives the real parts and ys the imaginary ones, so z[0] is 0.75 + 2i.
    for (i = 0; i < 5; ++i) z[i].x = xs[i], z[i].y = ys[i];
    for (i = 0; i < 5; ++i) want[i] = detmath_cabs(z[i]);
    detmath_cabs_n(z, out, 5);
    check_array("detmath_cabs_n", out, want, 5);
    // want still holds the detmath_cabs results, so this also requires z_abs_n to agree with cabs
    // bit for bit.
    detmath_z_abs_n(z, out, 5);
    check_array("detmath_z_abs_n", out, want, 5);
    // Γ is positive at all five arguments, -1.5 included, so the sign is 1 throughout; main checks
    // a negative sign at -0.5.
    detmath_lgamma_r_n(xs, out, sign, 5);
    for (i = 0; i < 5; ++i) {
        int s = 0;
        check_bits("detmath_lgamma_r_n", out[i], bits(detmath_lgamma_r(xs[i], &s)));
        check_int("detmath_lgamma_r_n sign", sign[i], s);
    }
    for (i = 0; i < 5; ++i) want[i] = detmath_jn(3, xs[i]);
    detmath_jn_n(3, xs, out, 5);
    check_array("detmath_jn_n", out, want, 5);
    // ys holds -0.5 and -4.0, where Y has no real value; whatever the scalar call returns there,
    // the array form must return the same bits.
    for (i = 0; i < 5; ++i) want[i] = detmath_yn(-2, ys[i]);
    detmath_yn_n(-2, ys, out, 5);
    check_array("detmath_yn_n", out, want, 5);
    for (i = 0; i < 5; ++i) want[i] = detmath_jn(orders[i], xs[i]);
    detmath_jn_orders_n(orders, xs, out, 5);
    check_array("detmath_jn_orders_n", out, want, 5);
    for (i = 0; i < 5; ++i) want[i] = detmath_yn(orders[i], xs[i]);
    detmath_yn_orders_n(orders, xs, out, 5);
    check_array("detmath_yn_orders_n", out, want, 5);
}

/* The C++ function of that name at (x, y, n): its float result and its int one (an
 * int result, or the sign of gamma); 0 if there is no such function. */
int dmtest_cxx(const char* name, float x, float y, int n, float z, float* value, int* integer, float* part);

/* The C call of each kind of the registry, its float result in *v, its int one in *i. */
#define CALL_f_f(NAME) *v = detmath_##NAME(x)
// These macros use the names x, y, n, w, z, v, i and f that AT_THREE_POINTS declares. The suffix
// is the registry's KIND, pasted on there, so a new kind in the registry needs a CALL_ macro here.
#define CALL_f_ff(NAME) *v = detmath_##NAME(x, y)
#define CALL_f_fi(NAME) *v = detmath_##NAME(x, n)
#define CALL_i_f(NAME) *i = detmath_##NAME(x)
#define CALL_f_if(NAME) *v = detmath_##NAME(n, x)
#define CALL_f_c(NAME) *v = detmath_##NAME(z)
#define CALL_f_cp(NAME) *v = detmath_##NAME(&z)
#define CALL_f_fip(NAME) *v = detmath_##NAME(x, i)
// The comma operator makes the lgamma-style call finish before detmath_signgam reads the sign it
// left behind.
#define CALL_f_fs(NAME) (*v = detmath_##NAME(x), *i = detmath_signgam())
// The third operand is w because z is already the complex argument.
#define CALL_f_fff(NAME) *v = detmath_##NAME(x, y, w)
#define CALL_f_ffip(NAME) *v = detmath_##NAME(x, y, i)
#define CALL_f_fp(NAME) *v = detmath_##NAME(x, f)
#define CALL_v_fpp(NAME) detmath_##NAME(x, v, f)

// Reports at most one failure per call, in the order float result, int, second float. Two NaNs
// count as equal whatever their bits: v != v holds just for a NaN.
static void compare(const char* name, float x, float y, int n, float w, float v, int i, float f) {
    // Starting at zero matters: a kind without an int or second float result leaves the caller's
    // values at 0 too, so outputs that neither side writes compare equal.
    float want = 0.0f, want_f = 0.0f;
    int want_i = 0;
    // A registry name that the C++ table lacks is a failure, not a skip, so the two lists cannot
    // drift apart unnoticed.
    if (!dmtest_cxx(name, x, y, n, w, &want, &want_i, &want_f)) {
        printf("FAIL %s is not in the C++ table\n", name);
        ++failures;
    } else if (bits(v) != bits(want) && !(v != v && want != want)) {
        printf("FAIL detmath_%s(x = %.9g, y = %.9g, n = %d) = 0x%08lx, C++ 0x%08lx\n", name, (double)x, (double)y, n,
               (unsigned long)bits(v), (unsigned long)bits(want));
        ++failures;
    } else if (i != want_i) {
        printf("FAIL detmath_%s(x = %.9g, y = %.9g, n = %d) gives the int %d, C++ %d\n", name, (double)x, (double)y, n,
               i, want_i);
        ++failures;
    } else if (bits(f) != bits(want_f) && !(f != f && want_f != want_f)) {
        printf("FAIL detmath_%s(x = %.9g) writes the float 0x%08lx, C++ 0x%08lx\n", name, (double)x,
               (unsigned long)bits(f), (unsigned long)bits(want_f));
        ++failures;
    }
}

/* Points of each typical range at fractions that are exact in binary, the second
 * argument's apart from the first's, so that swapped operands differ. */
static void every_function(void) {
    // Over a range of 0 to 8 these fractions give x = 1.25, 4.25, 6.75 and, from at_y, y = 7.25,
    // 2.25, 5.25.
    static const float at_x[] = {0.15625f, 0.53125f, 0.84375f};
    static const float at_y[] = {0.90625f, 0.28125f, 0.65625f};
    int k;
    // The whole registry expands inside this loop body, so each function is called once per k,
    // with n = 1, 3, 5. The third operand w takes the second range at the at_x fractions in
    // reverse order. The braces of each expansion let the same local names be declared again.
    for (k = 0; k < 3; ++k) {
/* One call of C function detmath_CNAME against the command's function KEY. */
#define AT_THREE_POINTS(CNAME, KEY, KIND, LO1, HI1, LO2, HI2)                   \
        {                                                                       \
            const float x = (float)(LO1) + (float)((HI1) - (LO1)) * at_x[k];    \
            const float y = (float)(LO2) + (float)((HI2) - (LO2)) * at_y[k];    \
            const int n = 2 * k + 1;                                            \
            const float w = (float)(LO2) + (float)((HI2) - (LO2)) * at_x[2 - k]; \
            const detmath_complex z = {x, y};                                   \
            float value = 0.0f, part = 0.0f;                                    \
            int integer = 0;                                                    \
            float* const v = &value;                                            \
            int* const i = &integer;                                            \
            float* const f = &part;                                             \
            (void)y, (void)n, (void)w, (void)z, (void)v, (void)i, (void)f;      \
            CALL_##KIND(CNAME);                                                 \
            compare(KEY, x, y, n, w, value, integer, part);                     \
        }
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, ...) \
        AT_THREE_POINTS(NAME, #NAME, KIND, LO1, HI1, LO2, HI2)
// The C symbol and the lookup key differ in form: for exp the call is detmath_cr_exp and the key
// is "cr.exp".
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, ...) \
        AT_THREE_POINTS(cr_##NAME, "cr." #NAME, KIND, LO1, HI1, LO2, HI2)
#include "core/registry.def"
    }
}

int main(void) {
    // 3-4-5 and 5-12-13 triangles, so the moduli are exactly 5 and 13 and need no rounding.
    const detmath_complex z = {3.0f, 4.0f};
    const detmath_complex w = {-5.0f, 12.0f};
    int sign = 0;

    // The array forms step through consecutive complex values, so the struct must be two floats
    // with no padding.
    if (sizeof(detmath_complex) != 2 * sizeof(float)) {
        printf("FAIL sizeof(detmath_complex) = %lu\n", (unsigned long)sizeof(detmath_complex));
        ++failures;
    }

    // Swapped operands would give +0.0 here.
    BITS(detmath_copysign(1.5f, -0.0f), 0xbfc00000);
    BITS(detmath_scalb(1.5f, -149), 0x00000002); /* 1.5 units of 2^-149, to even */
    // 3 * 2^4 = 48; swapped, 4 * 2^3 = 32.
    BITS(detmath_ldexp(3.0f, 4), 0x42400000);
    // 0.1 is 1.6 * 2^-4. For zero, the next line expects -127, a zero exponent field less the bias
    // of 127, and not the minus infinity of C's logb.
    INT(detmath_logb(0.1f), -4);
    INT(detmath_logb(0.0f), -127);
    INT(detmath_finite(from_bits(0x7f800000)), 0);
    INT(detmath_finite(-1e30f), 1);
    BITS(detmath_drem(7.0f, 2.0f), 0xbf800000); /* 7/2 rounds to the even 4 */
    BITS(detmath_fabs(-0.0f), 0x00000000);

    BITS(detmath_sqrt(5.0f), 0x400f1bbc);
    BITS(detmath_floor(-0.5f), 0xbf800000);
    // The result is -0.0: the sign of the argument is kept, which a comparison with == would not
    // show.
    BITS(detmath_ceil(-0.5f), 0x80000000);
    BITS(detmath_rint(2.5f), 0x40000000);
    // The quotient -3.5 is cut to -3, leaving -7 + 6 = -1 with the sign of the dividend.
    BITS(detmath_fmod(-7.0f, 2.0f), 0xbf800000);
    // One unit beyond -3, whereas detmath_cr_cbrt below gives exactly -3. The expected bits are
    // this family's own, not the correctly rounded ones.
    BITS(detmath_cbrt(-27.0f), 0xc0400001);
    BITS(detmath_hypot(3.0f, 4.0f), 0x40a00000);
    BITS(detmath_cabs(z), 0x40a00000);
    BITS(detmath_z_abs(&w), 0x41500000);

    BITS(detmath_exp(1.0f), 0x402df854);
    BITS(detmath_log(2.0f), 0x3f317218);
    // expm1 lies just above 0.001 and log1p just below it, so exchanging the two functions shows.
    BITS(detmath_expm1(0.001f), 0x3a832337);
    BITS(detmath_log1p(0.001f), 0x3a8301ab);
    BITS(detmath_log10(1000.0f), 0x40400000);
    BITS(detmath_pow(0.5f, -3.0f), 0x41000000);

    BITS(detmath_sin(1.0f), 0x3f576aa4);
    BITS(detmath_cos(1.0f), 0x3f0a5141);
    BITS(detmath_tan(1.0f), 0x3fc75922);
    BITS(detmath_atan2(1.0f, -1.0f), 0x4016cbe4); /* ordinate first: 3π/4 */
    BITS(detmath_atan(1.0f), 0x3f490fdb);
    BITS(detmath_asin(0.5f), 0x3f060a91);
    BITS(detmath_acos(0.5f), 0x3f860a91);

    BITS(detmath_sinh(1.0f), 0x3f966cfe);
    BITS(detmath_cosh(1.0f), 0x3fc583aa);
    BITS(detmath_tanh(0.5f), 0x3eec9a9f);
    BITS(detmath_asinh(1.0f), 0x3f61a1b3);
    BITS(detmath_acosh(2.0f), 0x3fa89214);
    BITS(detmath_atanh(0.5f), 0x3f0c9f54);

    BITS(detmath_erf(0.5f), 0x3f053f7b);
    BITS(detmath_erfc(0.5f), 0x3ef5810a);
    // About 11.63, which is Γ(4.5) itself; its logarithm, the meaning of gamma in some C
    // libraries, would be about 2.45.
    BITS(detmath_gamma(4.5f), 0x413a1b90);
    BITS(detmath_lgamma(-1.5f), 0x3f5c2c0a); /* Γ(-1.5) > 0 */
    // Reads the sign stored by the lgamma call just above, so no other lgamma call may come
    // between them. The later signgam check relies on this 1 differing from the -1 of lgamma_r.
    INT(detmath_signgam(), 1);
    BITS(detmath_lgamma_r(-0.5f, &sign), 0x3fa1fc4d); /* Γ(-0.5) < 0 */
    INT(sign, -1);
    INT(detmath_signgam(), 1); /* lgamma_r leaves signgam alone */
    BITS(detmath_j0(1.0f), 0x3f43e3ff);
    BITS(detmath_y0(1.0f), 0x3db4c010);
    BITS(detmath_j1(1.0f), 0x3ee14e4f);
    BITS(detmath_y1(1.0f), 0xbf47fd90);
    // The order comes first. With the arguments exchanged, 1.5 would be cut to order 1 and the
    // result would be J1(2), about 0.577 instead of 0.232.
    BITS(detmath_jn(2, 1.5f), 0x3e6da863);
    BITS(detmath_yn(2, 1.5f), 0xbf6ea440);

    /* The correctly rounded family */
    BITS(detmath_cr_exp(0.5f), 0x3fd3094c);
    BITS(detmath_cr_exp2(0.5f), 0x3fb504f3);
    BITS(detmath_cr_exp10(0.5f), 0x404a62c2);
    BITS(detmath_cr_expm1(0.5f), 0x3f261299);
    BITS(detmath_cr_log(3.0f), 0x3f8c9f54);
    BITS(detmath_cr_log2(3.0f), 0x3fcae00d);
    BITS(detmath_cr_log10(3.0f), 0x3ef4493d);
    BITS(detmath_cr_log1p(0.5f), 0x3ecf991f);
    // The float nearest π is about 8.74e-8 above it, so the sine is about -8.74e-8. Getting all
    // its bits right takes more digits of π than a float holds.
    BITS(detmath_cr_sin(3.14159274f), 0xb3bbbd2e);
    // cos, tan, asin, acos and cbrt differ here by one unit from the other family's values above,
    // so a name bound to the wrong family fails.
    BITS(detmath_cr_cos(1.0f), 0x3f0a5140);
    BITS(detmath_cr_tan(1.0f), 0x3fc75923);
    BITS(detmath_cr_sinpi(0.25f), 0x3f3504f3);
    BITS(detmath_cr_cospi(1.0f), 0xbf800000);
    BITS(detmath_cr_atan(1.0f), 0x3f490fdb);
    BITS(detmath_cr_asin(0.5f), 0x3f060a92);
    BITS(detmath_cr_acos(0.5f), 0x3f860a92);
    BITS(detmath_cr_cbrt(-27.0f), 0xc0400000);
    BITS(detmath_cr_hypot(-3.0f, 4.0f), 0x40a00000);
    BITS(detmath_cr_cosh(0.0548297465f), 0x3f803145); /* a hard case */
    BITS(detmath_cr_sinh(-1.0f), 0xbf966cfe);
    BITS(detmath_cr_tanh(-1.0f), 0xbf42f7d6);
    BITS(detmath_cr_atanh(0.5f), 0x3f0c9f54);
    BITS(detmath_cr_pow(2.0f, 0.5f), 0x3fb504f3);
    BITS(detmath_cr_atan2(1.0f, -1.0f), 0x4016cbe4); /* 3pi/4 */
    BITS(detmath_cr_asinh(-1.0f), 0xbf61a1b3);
    BITS(detmath_cr_acosh(2.0f), 0x3fa89214);
    BITS(detmath_cr_erf(-1.0f), 0xbf57bb3d);
    BITS(detmath_cr_erfc(1.0f), 0x3e21130b);

    check_arrays();
    every_function();

    if (failures) {
        printf("%d failures\n", failures);
        return 1;
    }
    printf("every function of detmath.h called from C: all results as expected\n");
    return 0;
}
