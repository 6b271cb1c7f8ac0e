// The C interface: every public function under C linkage and the detmath_ prefix,
// each a direct call of the C++ function, so both give the same bits.
#include "detmath/detmath.h"

#include <cstddef>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace {

static_assert(sizeof(detmath_complex) == sizeof(detmath::complex) &&
              offsetof(detmath_complex, x) == offsetof(detmath::complex, x) &&
              offsetof(detmath_complex, y) == offsetof(detmath::complex, y));

detmath::complex to_cpp(detmath_complex z) noexcept { return {z.x, z.y}; }

}  // namespace

extern "C" {

float detmath_copysign(float x, float y) noexcept { return detmath::copysign(x, y); }
float detmath_scalb(float x, int n) noexcept { return detmath::scalb(x, n); }
float detmath_ldexp(float x, int n) noexcept { return detmath::ldexp(x, n); }
int detmath_logb(float x) noexcept { return detmath::logb(x); }
int detmath_finite(float x) noexcept { return detmath::finite(x); }
float detmath_drem(float x, float p) noexcept { return detmath::drem(x, p); }
float detmath_fabs(float x) noexcept { return detmath::fabs(x); }

float detmath_sqrt(float x) noexcept { return detmath::my_sqrt(x); }
float detmath_floor(float x) noexcept { return detmath::floor(x); }
float detmath_ceil(float x) noexcept { return detmath::ceil(x); }
float detmath_rint(float x) noexcept { return detmath::rint(x); }
float detmath_fmod(float x, float y) noexcept { return detmath::fmod(x, y); }
float detmath_cbrt(float x) noexcept { return detmath::cbrt(x); }
float detmath_hypot(float x, float y) noexcept { return detmath::hypot(x, y); }
float detmath_cabs(detmath_complex z) noexcept { return detmath::cabs(to_cpp(z)); }
float detmath_z_abs(const detmath_complex* z) noexcept {
    const detmath::complex c = to_cpp(*z);
    return detmath::z_abs(&c);
}

float detmath_exp(float x) noexcept { return detmath::my_exp(x); }
float detmath_log(float x) noexcept { return detmath::my_log(x); }
float detmath_expm1(float x) noexcept { return detmath::expm1(x); }
float detmath_log1p(float x) noexcept { return detmath::log1p(x); }
float detmath_log10(float x) noexcept { return detmath::log10(x); }
float detmath_pow(float x, float y) noexcept { return detmath::pow(x, y); }

float detmath_sin(float x) noexcept { return detmath::my_sin(x); }
float detmath_cos(float x) noexcept { return detmath::cos(x); }
float detmath_tan(float x) noexcept { return detmath::tan(x); }
float detmath_atan2(float y, float x) noexcept { return detmath::my_atan2(y, x); }
float detmath_atan(float x) noexcept { return detmath::atan(x); }
float detmath_asin(float x) noexcept { return detmath::asin(x); }
float detmath_acos(float x) noexcept { return detmath::acos(x); }

float detmath_sinh(float x) noexcept { return detmath::sinh(x); }
float detmath_cosh(float x) noexcept { return detmath::cosh(x); }
float detmath_tanh(float x) noexcept { return detmath::tanh(x); }
float detmath_asinh(float x) noexcept { return detmath::asinh(x); }
float detmath_acosh(float x) noexcept { return detmath::acosh(x); }
float detmath_atanh(float x) noexcept { return detmath::atanh(x); }

float detmath_erf(float x) noexcept { return detmath::erf(x); }
float detmath_erfc(float x) noexcept { return detmath::erfc(x); }
float detmath_gamma(float x) noexcept { return detmath::gamma(x); }
float detmath_lgamma(float x) noexcept { return detmath::lgamma(x); }
float detmath_lgamma_r(float x, int* sign) noexcept { return detmath::lgamma_r(x, sign); }
int detmath_signgam(void) noexcept { return detmath::signgam; }
float detmath_j0(float x) noexcept { return detmath::j0(x); }
float detmath_y0(float x) noexcept { return detmath::y0(x); }
float detmath_j1(float x) noexcept { return detmath::j1(x); }
float detmath_y1(float x) noexcept { return detmath::y1(x); }
float detmath_jn(int n, float x) noexcept { return detmath::jn(n, x); }
float detmath_yn(int n, float x) noexcept { return detmath::yn(n, x); }

// ---- The correctly rounded family ----
float detmath_cr_exp(float x) noexcept { return detmath::cr::exp(x); }
float detmath_cr_exp2(float x) noexcept { return detmath::cr::exp2(x); }
float detmath_cr_exp10(float x) noexcept { return detmath::cr::exp10(x); }
float detmath_cr_expm1(float x) noexcept { return detmath::cr::expm1(x); }
float detmath_cr_log(float x) noexcept { return detmath::cr::log(x); }
float detmath_cr_log2(float x) noexcept { return detmath::cr::log2(x); }
float detmath_cr_log10(float x) noexcept { return detmath::cr::log10(x); }
float detmath_cr_log1p(float x) noexcept { return detmath::cr::log1p(x); }
float detmath_cr_sin(float x) noexcept { return detmath::cr::sin(x); }
float detmath_cr_cos(float x) noexcept { return detmath::cr::cos(x); }
float detmath_cr_tan(float x) noexcept { return detmath::cr::tan(x); }
float detmath_cr_sinpi(float x) noexcept { return detmath::cr::sinpi(x); }
float detmath_cr_cospi(float x) noexcept { return detmath::cr::cospi(x); }
float detmath_cr_atan(float x) noexcept { return detmath::cr::atan(x); }
float detmath_cr_asin(float x) noexcept { return detmath::cr::asin(x); }
float detmath_cr_acos(float x) noexcept { return detmath::cr::acos(x); }
// ---- end of the correctly rounded family ----

}  // extern "C"
