// Array kernels of the hyperbolic functions: loops over the scalar functions for now.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY
namespace detmath::batch::detail {

void k_sinh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::sinh, x, out, n); }
void k_cosh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::cosh, x, out, n); }
void k_tanh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::tanh, x, out, n); }
void k_asinh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::asinh, x, out, n); }
void k_acosh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::acosh, x, out, n); }
void k_atanh(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::atanh, x, out, n); }

}  // namespace detmath::batch::detail
#endif  // DETMATH_HAVE_HWY
