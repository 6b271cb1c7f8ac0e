// SPDX-License-Identifier: MIT
// Logarithm of the gamma function: lgamma(x) = ln |Γ(x)| with the sign of Γ(x) in
// signgam, and the reentrant lgamma_r(x, sign), which writes the sign to *sign.
//
// x > 6.2436321: Stirling's series on the head and tail of ln x (above 1e15 only
// (x - 1/2)(ln x - 1), the rest being below half a unit). 1e-16 < x <= 6.2436321:
// x = n + y with n the nearest integer, |y| <= 1/2; ln Γ(2 + y) is a rational
// function of the distance to the minimum of Γ where 2 + y lies between about 1.24
// and 1.71, and of y about 2 elsewhere, and the logarithm of (x - 1)···(2 + y) is
// added (n > 2) or that of x (and 1 + x) subtracted (n < 2). |x| < 1e-16: -ln |x|.
// x <= -1e-16: ln |gamma(x)| down to -30, below it the reflection
// ln |Γ(x)| = ln(π / (|x|·|sin(πx)|)) - ln Γ(|x|).
// Accuracy: within about three units in the last place of max(|ln Γ(x)|, 1) for
// positive x (next to the zeros at 1 and 2 the error is absolute, not relative). For
// negative x the error is absolute as well next to the zeros of ln |Γ| (near -2.457,
// -2.748, ...), so relative to the result it reaches millions of units there (3.0e6
// at -2.7476830, measured over all floats); and 4.085003e36 gives +inf one float
// before the exact value overflows (the results are up to two units high there).
// Poles: ±0 and every negative integer give +inf; +inf gives +inf, -inf and NaN NaN.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/math.hpp"
#include "explog/log_kernels.hpp"
#include "core/horner.hpp"
#include "ieee/support.hpp"
#include "special/gamma_coefficients.hpp"
#include "special/reflection.hpp"
#include "special/stirling.hpp"

namespace detmath {

int signgam = 0;

namespace {

using detail::HeadTail;
using detail::f32;
using detail::f64;

constexpr float one = f32(0x3f800000);        // 1
using namespace detail::lgamma_coefficients;

using detail::pi;

// ln Γ(x) for x > big_cut: (x - 1/2)(ln x - 1) + ln √(2π) - 1/2 + S(1/x²)/x.
float large_lgam(float x) noexcept {
    if (!detail::finite(x)) return x;  // +inf (the steps below would give inf - inf)
    HeadTail u = detail::log_D(x);
    u.a = u.a - 1.0f;
    if (x > huge) {
        // The constant and the series are below half a unit here; x - 1/2 is kept as
        // head and tail (x and -1/2) so the 1/2 is not lost.
        HeadTail v;
        v.a = x - 0.5f;
        v.b = (x - v.a) - 0.5f;
        const HeadTail t = {u.a * v.a, (x * u.b) + (v.b * u.a)};
        return t.a + t.b;  // t.a overflows to +inf above about 4.08e36
    }
    const float x1 = 1.0f / x;
    const float z = x1 * x1;
    float p = detail::stirling_series(z);
    p = p * x1;
    x = x - 0.5f;
    HeadTail t = {x * u.a, x * u.b};  // the head product is not split
    t.b = t.b + p;
    t.b = static_cast<float>(static_cast<double>(t.b) + stir);
    return t.a + t.b;
}

// The product (y + n - 1)·(y + n - 2)···(y + 2) for n = 3 ... 6, highest factor first.
float rising(float y, int n) noexcept {
    float z = y + static_cast<float>(n - 1);
    for (int k = n - 2; k >= 2; --k) z = z * (y + static_cast<float>(k));
    return z;
}

// ln Γ(x) for 1e-16 < x <= big_cut.
float small_lgam(float x) noexcept {
    float r = 0.0f;
    int x_int = static_cast<int>(static_cast<double>(x) + 0.5);  // 0 ... 6
    float y = x - static_cast<float>(x_int);                     // exact, in [-1/2, 1/2)
    float t;
    bool near_min = true;
    if (x_int <= 2 && y > near_hi) {
        // 1 + y lies above the minimum: write x as (x_int + 1) + (y - 1).
        t = static_cast<float>(static_cast<double>(y) - xmin_off);
        y = y - 1.0f;
        x_int = x_int + 1;
    } else if (y < near_lo) {
        t = static_cast<float>(static_cast<double>(y) + (1.0 - xmin_off));
    } else {
        t = 0.0f;
        near_min = false;
    }
    // From here x = x_int + y, and ln Γ(2 + y) comes first.

    if (near_min) {
        // t = (2 + y) - (1 + xmin_off); ln Γ(2 + y) ≈ lgmin + r + t.
        float z = static_cast<float>(static_cast<double>(t) - xmin_lo);
        const double w = static_cast<double>(z);
        const float p = static_cast<float>(detail::horner(w, mn));
        const float q = static_cast<float>(detail::horner(w, md));
        r = static_cast<float>(static_cast<double>(t) * (static_cast<double>(z * (p / q)) - xmin_lo));
        t = static_cast<float>(0.5 * static_cast<double>(t) * static_cast<double>(t));
        if (x_int >= 3) {  // + ln((x - 1)···(2 + y))
            z = rising(y, x_int);
            HeadTail rr = detail::log_D(z);
            rr.b = static_cast<float>(static_cast<double>(rr.b) + lgmin_lo);
            rr.a = static_cast<float>(static_cast<double>(rr.a) + lgmin_hi);
            return ((r + rr.b) + t) + rr.a;
        }
        if (x_int == 2) {
            return static_cast<float>(((static_cast<double>(r) + lgmin_lo) + static_cast<double>(t)) + lgmin_hi);
        }
        // x_int == 1: - ln x
        HeadTail rr = detail::log_D(x);
        rr.a = static_cast<float>(static_cast<double>(rr.a) - lgmin_hi);
        rr.b = static_cast<float>(static_cast<double>(rr.b) - lgmin_lo);
        return ((r - rr.b) + t) - rr.a;
    }

    // About 2: ln Γ(2 + y) ≈ (lin + p)·y = q + r with lin + p as head hi and tail lo.
    const double w = static_cast<double>(y);
    float p = static_cast<float>(detail::horner(w, tn));
    float q = static_cast<float>(detail::horner(w, td));
    p = p * (y / q);
    const float hi = static_cast<float>(static_cast<double>(p) + lin_hi);
    float lo = static_cast<float>(lin_hi - static_cast<double>(hi));
    lo = lo + p;
    lo = static_cast<float>(static_cast<double>(lo) + lin_lo);
    r = lo * y;  // y is not split
    q = hi * y;
    if (x_int >= 3) {  // + ln((x - 1)···(2 + y))
        const HeadTail rr = detail::log_D(rising(y, x_int));
        r = r + rr.b;
        r = r + q;
        return rr.a + r;
    }
    if (x_int == 2) return q + r;
    const HeadTail rr = detail::log_D(x);
    if (x_int == 0) {  // - ln x - ln(1 + x)
        r = r - rr.b;
        r = r - detmath::log1p(x);
        r = r + q;
        r = r - rr.a;
        return r;
    }
    // x_int == 1: - ln x
    r = r - rr.b;
    q = q - rr.a;
    return r + q;
}

// ln |Γ(x)| for x <= -1e-16, -inf and NaN; sets sign to -1 where Γ(x) < 0.
float neg_lgam(float x, int& sign) noexcept {
    if (x > refl_cut) {
        float y = gamma(x);  // normal and non-zero for every non-integer x above -30
        if (y < 0.0f) {
            y = -y;
            sign = -1;
        }
        return detmath::my_log(y);  // +inf at the poles
    }
    // A NaN: quieted with its sign cleared (the bits this function has always returned,
    // written out: the operations below may or may not move the sign), sign 1.
    if (x != x) return detail::f32((detail::bits(x) & 0x7fffffffu) | 0x00400000u);
    if (detail::gamma_negative(x)) sign = -1;
    // Pole, tested on x itself rather than through a zero sine factor: between -2^24
    // and -2^23 x + 0.5 rounds to the even neighbour, so the distance to the nearest
    // integer is 1 there and only a cosine of exactly 0 at π/2 would give +inf; beyond
    // about 4e36 ln Γ(|x|) overflows and the reflection would make inf - inf. -inf is
    // not an integer and has no limit: a domain error (with the sign -1 set above).
    if (x == detail::f32(0xff800000)) return detail::domain_nan;
    if (detail::finite(x) && x == detmath::floor(x)) return one / 0.0f;
    float z = detail::sin_pi_abs(x);
    x = -x;
    z = detmath::my_log(static_cast<float>(pi / static_cast<double>(z * x)));
    return z - large_lgam(x);
}

}  // namespace

float lgamma_r(float x, int* sign) noexcept {
    DETMATH_GUARD_BEGIN(x)
    int s = 1;
    float r;
    if (x > big_cut) {
        r = large_lgam(x);
    } else if (x > small) {
        r = small_lgam(x);
    } else if (x > neg_small) {
        if (x < 0.0f) {  // -0 keeps the sign 1
            s = -1;
            x = -x;
        }
        r = -detmath::my_log(x);
    } else {
        r = neg_lgam(x, s);  // also -inf and NaN
    }
    *sign = s;
    return r;
    DETMATH_GUARD_END
}

float lgamma(float x) noexcept { return lgamma_r(x, &signgam); }

}  // namespace detmath
