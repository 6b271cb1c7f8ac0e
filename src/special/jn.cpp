// SPDX-License-Identifier: MIT
// Bessel functions of integer order: jn(n, x) = J_n(x) and yn(n, x) = Y_n(x).
//
// Negative orders are reduced by J_-n(x) = J_n(-x) and Y_-n = (-1)^n·Y_n, orders 0 and 1
// go to j0, j1, y0, y1, and higher orders follow the three-term recurrence
//   C_(i+1)(x) = (2i/x)·C_i(x) - C_(i-1)(x).
// It is stable upward for Y_n and for J_n with n <= x. For J_n with n > x it would lose
// every digit upward, so the ratio J_n/J_(n-1) is taken from its continued fraction,
// the recurrence runs downward from it to order 0 and j0(x) fixes the scale; below
// x = 2^-29 the leading term (x/2)^n/n! of the series is used. The result inherits the
// error of j0/j1 (y0/y1) plus a few rounding errors per step of the recurrence.
//
// Orders and the indices 2i, 2n, 2(n + k) are held in 64 bits, so no order, INT_MIN
// included, overflows. The recurrences take one step per order: upward that is n steps
// (n <= x) for J_n, and up to n or until the values overflow for Y_n; downward, the
// values overflow within a few steps once n is well above x, and the call ends there
// with 0, so only n just above x costs n steps.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include <cstdint>

#include "detmath/math.hpp"
#include "ieee/support.hpp"

namespace detmath {

namespace {

constexpr float zero = detail::f32(0x00000000);  // 0
constexpr float one = detail::f32(0x3f800000);   // 1
constexpr float two = detail::f32(0x40000000);   // 2
constexpr float half = detail::f32(0x3f000000);  // 0.5
constexpr float inf = detail::f32(0x7f800000);

// A bound on the terms of the continued fraction. The search ends by itself within
// 28773 rounds: x < (float)n makes w = 2n/x at least 2 + 2^-22, and z never falls
// below w, so the denominators grow by a factor of at least about 1 + 2^-11 a round
// (the bound is a guard and never ends the search early).
constexpr std::int64_t max_terms = std::int64_t{1} << 16;

// Whether c·b rounded to nearest is +inf (upward) or -inf (downward). The product of two
// floats is exact in binary64 and rounds to an infinity exactly from the largest float
// plus half its unit, 0x1.ffffffp+127, on. Tested on the exact product, the answer is
// the same in every rounding and flushing mode.
constexpr double overflow_threshold = detail::f64(0x47effffff0000000);  // 0x1.ffffffp+127
bool overflows_upward(float c, float b) noexcept {
    return static_cast<double>(c) * static_cast<double>(b) >= overflow_threshold;
}
bool overflows_downward(float c, float b) noexcept {
    return static_cast<double>(c) * static_cast<double>(b) <= -overflow_threshold;
}

// J_n(x) for 2^-29 <= x < n, downward from the continued fraction.
float downward(std::int64_t n, float x) noexcept {
    // J_n/J_(n-1) = 1/(2n/x - 1/(2(n+1)/x - 1/(2(n+2)/x - ...))). Count the terms k that
    // make the denominator q1 of the k-th convergent pass 1e9, with z = 2(n+k)/x kept by
    // adding h = 2/x.
    const float w = static_cast<float>(n + n) / x;
    const float h = two / x;
    float q0 = w;
    float z = w + h;
    float q1 = w * z - one;
    std::int64_t k = 1;
    while (static_cast<double>(q1) < 1e9 && k < max_terms) {
        k = k + 1;
        z = z + h;
        const float tmp = z * q1 - q0;
        q0 = q1;
        q1 = tmp;
    }
    // Evaluate the fraction from its k-th term back to the first.
    float t = zero;
    for (std::int64_t i = 2 * (n + k); i >= n + n; i -= 2) t = one / (static_cast<float>(i) / x - t);

    // Downward from J_n ≈ t, J_(n-1) ≈ 1 (a common factor apart) to J_0 ≈ b.
    float a = t;
    float b = one;
    for (std::int64_t i = n - 1; i > 0; --i) {
        const float temp = b;
        const float c = static_cast<float>(i + i) / x;
        // Once b reaches +inf, J_(n-1)(x) < 2^-128·J_i(x), so J_n(x) lies below the normal
        // range and the result is 0. Stopping there also spares the rest of the steps,
        // which would leave the sign of that 0 to chance. The overflow of c·b is seen on
        // the exact product, so that the exit does not wait for an infinity that the
        // directed rounding modes never produce.
        if (overflows_upward(c, b)) return zero;
        b = c * b - a;
        a = temp;
        if (static_cast<double>(b) > 1e100) return zero;  // only +inf exceeds 1e100
    }
    return (j0(x) * t) / b;
}

}  // namespace

float jn(int order, float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (detail::isnan(x)) return x + x;
    std::int64_t n = order;
    if (n < 0) {  // J_-n(x) = J_n(-x)
        n = -n;
        x = -x;
    }
    if (n == 0) return j0(x);
    if (n == 1) return j1(x);
    const bool negate = (n & 1) != 0 && x < zero;  // J_n is odd for odd n
    x = detail::fabs(x);

    float b;
    if (x == zero || !detail::finite(x)) {
        b = zero;
    } else if (static_cast<float>(n) <= x) {
        // Upward from J_0 and J_1.
        float a = j0(x);
        b = j1(x);
        for (std::int64_t i = 1; i < n; ++i) {
            const float temp = b;
            b = (static_cast<float>(i + i) / x) * b - a;
            a = temp;
        }
    } else if (static_cast<double>(x) < 0x1p-29) {
        // (x/2)^n/n!, power and factorial accumulated apart and divided once. From
        // n = 34 the power underflows whatever x is.
        if (n > 33) {
            b = zero;
        } else {
            const float temp = half * x;
            b = temp;
            float a = one;
            for (int i = 2; i <= static_cast<int>(n); ++i) {
                a = a * static_cast<float>(i);
                b = b * temp;
            }
            b = b / a;
        }
    } else {
        b = downward(n, x);
    }
    return negate ? -b : b;
    DETMATH_GUARD_END
}

float yn(int order, float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    if (!(x > zero)) {
        if (detail::isnan(x)) return x + x;
        if (x < zero) return detail::domain_nan;  // Y_n is defined for x > 0 only
        return -one / zero;                // ±0: -inf
    }
    if (!detail::finite(x)) return zero;  // Y_n(+inf) = 0

    std::int64_t n = order;
    int sign = 1;
    if (n < 0) {  // Y_-n = (-1)^n·Y_n
        n = -n;
        sign = 1 - 2 * static_cast<int>(n & 1);
    }
    if (n == 0) return y0(x);
    if (n == 1) return static_cast<float>(sign) * y1(x);

    // Upward from Y_0 and Y_1, up to the first overflow. There the product c·b is an
    // infinity and so is c·b - a (a is finite): the recurrence stops with it. The
    // overflow is seen on the exact product, so that it ends the loop in every rounding
    // mode (rounding toward zero would give the largest float instead).
    float a = y0(x);
    float b = y1(x);
    for (std::int64_t i = 1; i < n && detail::finite(b); ++i) {
        const float temp = b;
        const float c = static_cast<float>(i + i) / x;
        if (overflows_upward(c, b)) return sign > 0 ? inf : -inf;
        if (overflows_downward(c, b)) return sign > 0 ? -inf : inf;
        b = c * b - a;
        a = temp;
    }
    return sign > 0 ? b : -b;
    DETMATH_GUARD_END
}

}  // namespace detmath
