// SPDX-License-Identifier: MIT
// Square root by the restoring digit-by-digit method.
//
// The argument is brought to X in [1, 4) with an even exponent (twice with logb/scalb,
// so subnormals normalise too), the 24 root bits after the leading one are extracted one
// at a time, and the halved exponent is put back with scalb. The last bit is added to a
// value with 23 fraction bits and rounds to even, and in the last two passes the trial
// value 4Q + 1 no longer fits binary32; so the result is within one unit in the last
// place of the correctly rounded root, not always correctly rounded (about three
// quarters of all arguments get exactly the correctly rounded root).
//
// Speed: the first 22 passes are exact for every X (their values are integers or short
// fractions well inside binary32), so their outcome is the exact integer square root
// Q = floor(sqrt(X)·2^22) with remainder X·2^44 - Q². That is found at once from the
// correctly rounded binary64 square root of the integer X·2^44 < 2^46 (whose floor is
// exact: a non-square below 2^46 lies at least 2^-47 of its root from the next
// integer's square root), and only the two rounding passes run as binary32 steps. The
// tests compare this with the bit-by-bit loop for every X.
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

namespace detail {

// One pass of the digit-by-digit loop: s = 4Q, x the scaled remainder, r the weight of
// the bit being decided, q the root so far.
inline void sqrt_pass(float& q, float& s, float& x, float& r) noexcept {
    const float t = s + 1.0f;
    x = x * 4.0f;
    r = r / 2.0f;
    if (t <= x) {
        s = (t + t) + 2.0f;
        x = x - t;
        q = q + r;
    } else {
        s = s + s;
    }
}

// The same pass with the bit decided by masks instead of a branch: both outcomes are
// computed (each with the same operations as above) and one is selected bit for bit,
// which spares the mispredicted branch of a bit that is as often 0 as 1.
inline void sqrt_pass_select(float& q, float& s, float& x, float& r) noexcept {
    const float t = s + 1.0f;
    x = x * 4.0f;
    r = r / 2.0f;
    const std::uint32_t take = 0u - static_cast<std::uint32_t>(t <= x);
    auto select = [take](float yes, float no) { return f32((bits(yes) & take) | (bits(no) & ~take)); };
    s = select((t + t) + 2.0f, s + s);
    x = select(x - t, x);
    q = select(q + r, q);
}

// The 24 passes of the loop for X in [1, 4): q ≈ sqrt(X).
float sqrt_digits(float X) noexcept {
#if defined(__GNUC__)
    const double N = static_cast<double>(X) * 17592186044416.0;  // X·2^44, an integer below 2^46
    const double Q = static_cast<double>(static_cast<std::int64_t>(__builtin_sqrt(N)));
    float q = static_cast<float>(Q * 2.384185791015625e-07);  // Q·2^-22, exact
    float s = static_cast<float>(4.0 * Q);
    float x = static_cast<float>(N - Q * Q);  // below 2Q + 1 <= 2^24: exact
    float r = 2.384185791015625e-07f;           // 2^-22
    sqrt_pass_select(q, s, x, r);
    sqrt_pass_select(q, s, x, r);
    return q;
#else
    return sqrt_digits_loop(X);
#endif
}

// The loop as it stands, pass by pass.
float sqrt_digits_loop(float X) noexcept {
    float q = 1.0f;
    float s = 4.0f;
    float r = 1.0f;
    float x = static_cast<float>(static_cast<double>(X) - 1.0);  // exact
    for (int i = 1; i <= 24; ++i) sqrt_pass(q, s, x, r);
    return q;
}

}  // namespace detail

float my_sqrt(float x) noexcept {
    if (x != x) return x;                    // NaN
    if (x == 0.0f) return x;                 // ±0
    if (x < 0.0f) return (x - x) / (x - x);  // negative, -inf included: NaN
    if (!detail::finite(x)) return x;        // +inf

    const std::uint32_t b = detail::bits(x);
    if (b >= 0x00800000u) {
        // A normal argument 2^e·1.f: X = 1.f for even e, 2·1.f for odd e, and the root
        // gets the exponent floor(e/2). That is what the normalisation below gives, with
        // the exponent fields set directly (every scaling there is exact).
        const int e = static_cast<int>(b >> 23) - detail::bias;
        const float X = detail::f32((b & 0x7fffffu) | static_cast<std::uint32_t>(detail::bias + (e & 1)) << 23);
        const float q = detail::sqrt_digits(X);  // in [1, 2]: the shifted exponent stays normal
        return detail::f32(detail::bits(q) + static_cast<std::uint32_t>(e >> 1) * 0x00800000u);
    }

    // Subnormal: normalise twice with logb and scalb.
    int n = detail::logb(x);
    x = detail::scalb(x, -n);
    int m = detail::logb(x);
    if (m != 0) x = detail::scalb(x, -m);
    m = m + n;
    n = m / 2;
    if (n + n != m) {  // odd exponent: x to [2, 4)
        x = x + x;
        m = m - 1;
        n = m / 2;
    }
    return detail::scalb(detail::sqrt_digits(x), n);
}

}  // namespace detmath
