// SPDX-License-Identifier: MIT
// The host's vector functions for detmath_bench_batch: glibc's AVX2 entry points
// (libmvec, declared by hand) and SLEEF's AVX2 functions (libsleef), each run over an
// array eight lanes at a time. This file alone is compiled for AVX2; the caller runs
// it only where the processor has AVX2.
#include "host_vector.hpp"

#include <immintrin.h>

#include <string_view>

extern "C" {
// In these vector ABI names, "d" selects AVX2, "N" the unmasked variant, "8" the lane count, and
// each "v" one vector argument, so powf carries "vv". C linkage keeps the names exactly as the
// library exports them. The linker does not check the signatures, so a wrong argument count here
// would still build.
__m256 _ZGVdN8v_expf(__m256);
__m256 _ZGVdN8v_logf(__m256);
__m256 _ZGVdN8v_sinf(__m256);
__m256 _ZGVdN8v_cosf(__m256);
__m256 _ZGVdN8vv_powf(__m256, __m256);

// In SLEEF's names "f8" means eight floats and the suffix gives the error bound in tenths of an
// ULP: u05 is 0.5, u10 is 1.0 and u15 is 1.5. The names without a suffix take no bound.
__m256 Sleef_sqrtf8_u05(__m256);
__m256 Sleef_expf8_u10(__m256);
__m256 Sleef_logf8_u10(__m256);
__m256 Sleef_expm1f8_u10(__m256);
__m256 Sleef_log1pf8_u10(__m256);
__m256 Sleef_log10f8_u10(__m256);
__m256 Sleef_powf8_u10(__m256, __m256);
__m256 Sleef_sinf8_u10(__m256);
__m256 Sleef_cosf8_u10(__m256);
__m256 Sleef_tanf8_u10(__m256);
__m256 Sleef_atan2f8_u10(__m256, __m256);
__m256 Sleef_atanf8_u10(__m256);
__m256 Sleef_asinf8_u10(__m256);
__m256 Sleef_acosf8_u10(__m256);
__m256 Sleef_sinhf8_u10(__m256);
__m256 Sleef_coshf8_u10(__m256);
__m256 Sleef_tanhf8_u10(__m256);
__m256 Sleef_asinhf8_u10(__m256);
__m256 Sleef_acoshf8_u10(__m256);
__m256 Sleef_atanhf8_u10(__m256);
__m256 Sleef_erff8_u10(__m256);
__m256 Sleef_erfcf8_u15(__m256);
__m256 Sleef_tgammaf8_u10(__m256);
__m256 Sleef_lgammaf8_u10(__m256);
__m256 Sleef_cbrtf8_u10(__m256);
__m256 Sleef_hypotf8_u05(__m256, __m256);
__m256 Sleef_fmodf8(__m256, __m256);
__m256 Sleef_floorf8(__m256);
__m256 Sleef_ceilf8(__m256);
__m256 Sleef_rintf8(__m256);
__m256 Sleef_fabsf8(__m256);
__m256 Sleef_copysignf8(__m256, __m256);
}

namespace {

// The vector function is a template argument, so each instantiation is an ordinary function that
// can call F directly. The unnamed second array is ignored; it is there so that over1 and over2
// share one signature and fit the same table field.
template <__m256 (*F)(__m256)>
void over1(const float* x, const float*, float* out, std::size_t n) {
    // Only whole groups of eight are processed: n = 4096 gives 512 calls, while n = 20 fills
    // out[0] to out[15] and leaves the last four untouched. Loads and stores are unaligned, so the
    // arrays need no special alignment.
    for (std::size_t i = 0; i + 8 <= n; i += 8) _mm256_storeu_ps(out + i, F(_mm256_loadu_ps(x + i)));
}
// The arrays reach F in the order given. For my_atan2 the first one therefore holds the ordinate,
// as in atan2(y, x).
template <__m256 (*F)(__m256, __m256)>
void over2(const float* x, const float* y, float* out, std::size_t n) {
    // As in over1, a remainder of n modulo 8 is neither read nor written.
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        _mm256_storeu_ps(out + i, F(_mm256_loadu_ps(x + i), _mm256_loadu_ps(y + i)));
}

// A function may have several rows, one per library: my_exp has a glibc and a SLEEF row, so a
// search that stops at the first match misses the second. The cr. rows reuse the same glibc entry
// points as the plain ones. The table is constexpr so that rows_in_registry() can read it at
// compile time.
constexpr HostVector table[] = {
    {"my_exp", "glibc _ZGVdN8v_expf", over1<_ZGVdN8v_expf>},
    {"my_log", "glibc _ZGVdN8v_logf", over1<_ZGVdN8v_logf>},
    {"my_sin", "glibc _ZGVdN8v_sinf", over1<_ZGVdN8v_sinf>},
    {"cos", "glibc _ZGVdN8v_cosf", over1<_ZGVdN8v_cosf>},
    {"pow", "glibc _ZGVdN8vv_powf", over2<_ZGVdN8vv_powf>},
    {"cr.exp", "glibc _ZGVdN8v_expf", over1<_ZGVdN8v_expf>},
    {"cr.log", "glibc _ZGVdN8v_logf", over1<_ZGVdN8v_logf>},
    {"cr.sin", "glibc _ZGVdN8v_sinf", over1<_ZGVdN8v_sinf>},
    {"cr.cos", "glibc _ZGVdN8v_cosf", over1<_ZGVdN8v_cosf>},
    {"cr.pow", "glibc _ZGVdN8vv_powf", over2<_ZGVdN8vv_powf>},
    {"fabs", "Sleef_fabsf8", over1<Sleef_fabsf8>},
    {"copysign", "Sleef_copysignf8", over2<Sleef_copysignf8>},
    {"my_sqrt", "Sleef_sqrtf8_u05", over1<Sleef_sqrtf8_u05>},
    {"floor", "Sleef_floorf8", over1<Sleef_floorf8>},
    {"ceil", "Sleef_ceilf8", over1<Sleef_ceilf8>},
    {"rint", "Sleef_rintf8", over1<Sleef_rintf8>},
    {"fmod", "Sleef_fmodf8", over2<Sleef_fmodf8>},
    {"cbrt", "Sleef_cbrtf8_u10", over1<Sleef_cbrtf8_u10>},
    {"hypot", "Sleef_hypotf8_u05", over2<Sleef_hypotf8_u05>},
    {"my_exp", "Sleef_expf8_u10", over1<Sleef_expf8_u10>},
    {"my_log", "Sleef_logf8_u10", over1<Sleef_logf8_u10>},
    {"expm1", "Sleef_expm1f8_u10", over1<Sleef_expm1f8_u10>},
    {"log1p", "Sleef_log1pf8_u10", over1<Sleef_log1pf8_u10>},
    {"log10", "Sleef_log10f8_u10", over1<Sleef_log10f8_u10>},
    {"pow", "Sleef_powf8_u10", over2<Sleef_powf8_u10>},
    {"my_sin", "Sleef_sinf8_u10", over1<Sleef_sinf8_u10>},
    {"cos", "Sleef_cosf8_u10", over1<Sleef_cosf8_u10>},
    {"tan", "Sleef_tanf8_u10", over1<Sleef_tanf8_u10>},
    {"my_atan2", "Sleef_atan2f8_u10", over2<Sleef_atan2f8_u10>},
    {"atan", "Sleef_atanf8_u10", over1<Sleef_atanf8_u10>},
    {"asin", "Sleef_asinf8_u10", over1<Sleef_asinf8_u10>},
    {"acos", "Sleef_acosf8_u10", over1<Sleef_acosf8_u10>},
    {"sinh", "Sleef_sinhf8_u10", over1<Sleef_sinhf8_u10>},
    {"cosh", "Sleef_coshf8_u10", over1<Sleef_coshf8_u10>},
    {"tanh", "Sleef_tanhf8_u10", over1<Sleef_tanhf8_u10>},
    {"asinh", "Sleef_asinhf8_u10", over1<Sleef_asinhf8_u10>},
    {"acosh", "Sleef_acoshf8_u10", over1<Sleef_acoshf8_u10>},
    {"atanh", "Sleef_atanhf8_u10", over1<Sleef_atanhf8_u10>},
    {"erf", "Sleef_erff8_u10", over1<Sleef_erff8_u10>},
    {"erfc", "Sleef_erfcf8_u15", over1<Sleef_erfcf8_u15>},
    {"gamma", "Sleef_tgammaf8_u10", over1<Sleef_tgammaf8_u10>},
    {"lgamma", "Sleef_lgammaf8_u10", over1<Sleef_lgammaf8_u10>},
};

// Every row names a function of the registry (its C++ name, cr.NAME for the correctly
// rounded family), so that a renamed or removed function cannot leave a stale row.
constexpr std::string_view registry_names[] = {
#define DETMATH_FUNCTION(NAME, CXX, ...) #CXX,
#define DETMATH_CR_FUNCTION(NAME, ...) "cr." #NAME,
#include "core/registry.def"
};
// Checks one direction only: a registry function without a row here passes.
constexpr bool rows_in_registry() {
    for (const HostVector& h : table) {
        bool found = false;
        // Compares text, not pointers; "cr.exp" matches because the adjacent literals "cr." and
        // "exp" are joined into one name.
        for (std::string_view n : registry_names) found = found || n == h.function;
        if (!found) return false;
    }
    return true;
}
// A misspelled name in the table stops the build here instead of leaving a row that matches
// nothing.
static_assert(rows_in_registry(), "host_vector.cpp: a row names no function of src/core/registry.def");

}  // namespace

// The span refers to the static table without copying it, so it stays valid for the whole run.
std::span<const HostVector> host_vector_functions() { return table; }
