// Array kernels of the error, gamma and Bessel functions: loops over the scalar
// functions for now. jn and yn stay loops: their recurrences take a number of steps
// that depends on each element's order and argument.
#include "mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY
namespace detmath::batch::detail {

void k_erf(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::erf, x, out, n); }
void k_erfc(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::erfc, x, out, n); }
void k_gamma(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::gamma, x, out, n); }
void k_lgamma(const float* x, float* out, std::size_t n) noexcept { loop1(lgamma_value, x, out, n); }
void k_lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept { loop_lgamma_r(x, out, sign, n); }
void k_j0(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::j0, x, out, n); }
void k_y0(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::y0, x, out, n); }
void k_j1(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::j1, x, out, n); }
void k_y1(const float* x, float* out, std::size_t n) noexcept { loop1(detmath::y1, x, out, n); }
void k_jn(int order, const float* x, float* out, std::size_t n) noexcept { loop_order(detmath::jn, order, x, out, n); }
void k_yn(int order, const float* x, float* out, std::size_t n) noexcept { loop_order(detmath::yn, order, x, out, n); }
void k_jn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept {
    loop2(detmath::jn, order, x, out, n);
}
void k_yn_orders(const int* order, const float* x, float* out, std::size_t n) noexcept {
    loop2(detmath::yn, order, x, out, n);
}

}  // namespace detmath::batch::detail
#endif  // DETMATH_HAVE_HWY
