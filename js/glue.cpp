// SPDX-License-Identifier: MIT
// The WebAssembly module's entry points for js/detmath.js: for every function of the
// registry a scalar wrapper dmjs_NAME (dmjs_cr_NAME) with plain number arguments, and an
// array wrapper dmjs_NAME_n (dmjs_cr_NAME_n) over buffers in the module's memory; and the
// detmath command's fingerprint, computed by the same code (tools/cli/fingerprint.cpp).
//
// Each wrapper is made from the registry's KIND: a kind without its macros below does not
// compile (js/gen.mjs stops the build before that, naming the line).
#include <cstddef>
#include <cstdio>
#include <string>

#include <emscripten/emscripten.h>

#include "detmath/cr.hpp"
#include "detmath/detmath.h"
#include "detmath/math.hpp"
#include "fingerprint.hpp"

// The cr family's array forms forward to detmath_cr_NAME_n (the library's array forms);
// 0 makes them loops over the scalar functions here instead (same bits).
#ifndef DMJS_CR_ARRAY_FORMS
#define DMJS_CR_ARRAY_FORMS 1
#endif

namespace {
// What the last scalar call wrote through a pointer besides its result, read by
// dmjs_sign() (the sign of Γ, frexp's exponent, remquo's quotient) and dmjs_part()
// (modf's integral part, sincos's cosine).
int last_sign = 0;
float last_part = 0.0f;
detmath_complex make_complex(float x, float y) { return detmath_complex{x, y}; }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int dmjs_sign(void) { return last_sign; }
EMSCRIPTEN_KEEPALIVE float dmjs_part(void) { return last_part; }

// ---- Scalar wrappers: F is the C function (detmath_NAME or detmath_cr_NAME) ----
#define DMJS_SCALAR_f_f(W, F) EMSCRIPTEN_KEEPALIVE float W(float x) { return F(x); }
#define DMJS_SCALAR_f_ff(W, F) EMSCRIPTEN_KEEPALIVE float W(float x, float y) { return F(x, y); }
#define DMJS_SCALAR_f_fi(W, F) EMSCRIPTEN_KEEPALIVE float W(float x, int n) { return F(x, n); }
#define DMJS_SCALAR_i_f(W, F) EMSCRIPTEN_KEEPALIVE int W(float x) { return F(x); }
#define DMJS_SCALAR_f_if(W, F) EMSCRIPTEN_KEEPALIVE float W(int n, float x) { return F(n, x); }
// A complex goes as its two parts.
#define DMJS_SCALAR_f_c(W, F) EMSCRIPTEN_KEEPALIVE float W(float x, float y) { return F(make_complex(x, y)); }
#define DMJS_SCALAR_f_cp(W, F)                        \
    EMSCRIPTEN_KEEPALIVE float W(float x, float y) { \
        const detmath_complex z = make_complex(x, y); \
        return F(&z);                                 \
    }
// The sign of Γ to last_sign.
#define DMJS_SCALAR_f_fip(W, F)               \
    EMSCRIPTEN_KEEPALIVE float W(float x) {   \
        int sign = 0;                         \
        const float v = F(x, &sign);          \
        last_sign = sign;                     \
        return v;                             \
    }
#define DMJS_SCALAR_f_fff(W, F) EMSCRIPTEN_KEEPALIVE float W(float x, float y, float z) { return F(x, y, z); }
#define DMJS_SCALAR_f_ffip(W, F)                       \
    EMSCRIPTEN_KEEPALIVE float W(float x, float y) {   \
        int quo = 0;                                   \
        const float v = F(x, y, &quo);                 \
        last_sign = quo;                               \
        return v;                                      \
    }
#define DMJS_SCALAR_f_fp(W, F)               \
    EMSCRIPTEN_KEEPALIVE float W(float x) {  \
        float part = 0.0f;                   \
        const float v = F(x, &part);         \
        last_part = part;                    \
        return v;                            \
    }
// The first output as the result, the second to last_part.
#define DMJS_SCALAR_v_fpp(W, F)              \
    EMSCRIPTEN_KEEPALIVE float W(float x) {  \
        float s = 0.0f, c = 0.0f;            \
        F(x, &s, &c);                        \
        last_part = c;                       \
        return s;                            \
    }
#define DMJS_SCALAR_f_fs(W, F)              \
    EMSCRIPTEN_KEEPALIVE float W(float x) { \
        const float v = F(x);               \
        last_sign = detmath::signgam;       \
        return v;                           \
    }

// ---- Array wrappers, the historical family: the C array forms of detmath.h ----
#define DMJS_ARRAY_f_f(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, size_t n) { F##_n(x, out, n); }
#define DMJS_ARRAY_f_ff(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, float* out, size_t n) { F##_n(x, y, out, n); }
#define DMJS_ARRAY_f_fi(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const int* e, float* out, size_t n) { F##_n(x, e, out, n); }
#define DMJS_ARRAY_i_f(W, F) EMSCRIPTEN_KEEPALIVE void W(const float* x, int* out, size_t n) { F##_n(x, out, n); }
// One order for every x (W) or an order per x (W_orders).
#define DMJS_ARRAY_f_if(W, F)                                                                        \
    EMSCRIPTEN_KEEPALIVE void W(int order, const float* x, float* out, size_t n) { F##_n(order, x, out, n); } \
    EMSCRIPTEN_KEEPALIVE void W##_orders(const int* order, const float* x, float* out, size_t n) {    \
        F##_orders_n(order, x, out, n);                                                              \
    }
// Complex numbers as interleaved parts, the layout of detmath_complex.
#define DMJS_ARRAY_f_c(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const detmath_complex* z, float* out, size_t n) { F##_n(z, out, n); }
#define DMJS_ARRAY_f_cp(W, F) DMJS_ARRAY_f_c(W, F)
// Values and signs; lgamma's array form is lgamma_r's, which gives both.
#define DMJS_ARRAY_f_fip(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, int* sign, size_t n) { F##_n(x, out, sign, n); }
#define DMJS_ARRAY_f_fs(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, int* sign, size_t n) { F##_r_n(x, out, sign, n); }
#define DMJS_ARRAY_f_fff(W, F)                                                                            \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, const float* z, float* out, size_t n) { \
        F##_n(x, y, z, out, n);                                                                       \
    }
#define DMJS_ARRAY_f_ffip(W, F)                                                                   \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, float* out, int* quo, size_t n) { \
        F##_n(x, y, out, quo, n);                                                                 \
    }
#define DMJS_ARRAY_f_fp(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, float* part, size_t n) { F##_n(x, out, part, n); }
#define DMJS_ARRAY_v_fpp(W, F) \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* s, float* c, size_t n) { F##_n(x, s, c, n); }

// ---- Array wrappers, the cr family: the library's array forms, or loops ----
#if DMJS_CR_ARRAY_FORMS
#define DMJS_CR_ARRAY(KIND, W, F) DMJS_ARRAY_##KIND(W, F)
#else
#define DMJS_CR_ARRAY(KIND, W, F) DMJS_LOOP_##KIND(W, F)
#endif
#define DMJS_LOOP_f_f(W, F)                                               \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i]);                  \
    }
#define DMJS_LOOP_f_ff(W, F)                                                              \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, float* out, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], y[i]);                            \
    }
#define DMJS_LOOP_f_fi(W, F)                                                            \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const int* e, float* out, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], e[i]);                          \
    }
#define DMJS_LOOP_i_f(W, F)                                              \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, int* out, size_t n) {    \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i]);                 \
    }
#define DMJS_LOOP_f_if(W, F)                                                                     \
    EMSCRIPTEN_KEEPALIVE void W(int order, const float* x, float* out, size_t n) {               \
        for (size_t i = 0; i < n; ++i) out[i] = F(order, x[i]);                                  \
    }                                                                                            \
    EMSCRIPTEN_KEEPALIVE void W##_orders(const int* order, const float* x, float* out, size_t n) { \
        for (size_t i = 0; i < n; ++i) out[i] = F(order[i], x[i]);                               \
    }
#define DMJS_LOOP_f_c(W, F)                                                         \
    EMSCRIPTEN_KEEPALIVE void W(const detmath_complex* z, float* out, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(z[i]);                            \
    }
#define DMJS_LOOP_f_cp(W, F)                                                        \
    EMSCRIPTEN_KEEPALIVE void W(const detmath_complex* z, float* out, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(&z[i]);                           \
    }
#define DMJS_LOOP_f_fip(W, F)                                                       \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, int* sign, size_t n) {  \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], &sign[i]);                  \
    }
#define DMJS_LOOP_f_fff(W, F)                                                                             \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, const float* z, float* out, size_t n) { \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], y[i], z[i]);                                  \
    }
#define DMJS_LOOP_f_ffip(W, F)                                                                    \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, const float* y, float* out, int* quo, size_t n) { \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], y[i], &quo[i]);                          \
    }
#define DMJS_LOOP_f_fp(W, F)                                                           \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, float* part, size_t n) {   \
        for (size_t i = 0; i < n; ++i) out[i] = F(x[i], &part[i]);                     \
    }
#define DMJS_LOOP_v_fpp(W, F)                                                     \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* s, float* c, size_t n) {   \
        for (size_t i = 0; i < n; ++i) F(x[i], &s[i], &c[i]);                     \
    }
#define DMJS_LOOP_f_fs(W, F)                                                        \
    EMSCRIPTEN_KEEPALIVE void W(const float* x, float* out, int* sign, size_t n) {  \
        for (size_t i = 0; i < n; ++i) {                                            \
            out[i] = F(x[i]);                                                       \
            sign[i] = detmath::signgam;                                             \
        }                                                                           \
    }

#define DETMATH_FUNCTION(NAME, CXX, KIND, ...) \
    DMJS_SCALAR_##KIND(dmjs_##NAME, detmath_##NAME) DMJS_ARRAY_##KIND(dmjs_##NAME##_n, detmath_##NAME)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, ...) \
    DMJS_SCALAR_##KIND(dmjs_cr_##NAME, detmath_cr_##NAME) DMJS_CR_ARRAY(KIND, dmjs_cr_##NAME##_n, detmath_cr_##NAME)
#include "core/registry.def"

// The fingerprint's lines exactly as `detmath fingerprint` prints them.
EMSCRIPTEN_KEEPALIVE const char* dmjs_fingerprint(void) {
    static std::string text;
    const detmath::cli::Fingerprint fp = detmath::cli::fingerprint();
    text.clear();
    char line[64];
    for (const detmath::cli::FunctionPrint& p : fp.functions) {
        std::snprintf(line, sizeof line, "%-9s %016llx\n", p.function->name, static_cast<unsigned long long>(p.hash));
        text += line;
    }
    std::snprintf(line, sizeof line, "%-9s %016llx\n", "overall", static_cast<unsigned long long>(fp.overall));
    text += line;
    return text.c_str();
}

}  // extern "C"
