// SPDX-License-Identifier: MIT
// The operations of the correctly rounded family whose correctly rounded result is the
// IEEE operation's or exact: the square root, the fused multiply-add, remainders,
// rounding to integers, sign and exponent operations, fmin/fmax/fdim, the maximum and
// minimum operations of C23, nextafter, nextup and nextdown.
//
// None uses the host's libm or depends on the caller's flags: the square root is the
// hardware instruction where the build guarantees one (cr/ieee.hpp) and integers
// elsewhere; the fused multiply-add is exact binary64 arithmetic (no fused instruction);
// remainders come from the binary64 quotient where it is below 2^27 (proved exact below)
// and from exact integer division beyond; rounding to integers and the exponent
// operations work on the bits. Results assume the default floating-point environment
// (round to nearest), as the whole family does: rint and nearbyint round to nearest even
// whatever the caller's rounding mode, and raise no flag of their own.
#include "core/mathimpl.hpp"

#include <bit>
#include <climits>
#include <cmath>  // std::isunordered only: a comparison, no libm call
#include <cstdint>

#include "core/nan.hpp"
#include "cr/ieee.hpp"
#include "detmath/cr.hpp"

namespace detmath::cr {

namespace {

using detail::bits;
using detail::f32;
using detail::f64;
using detail::nan_sum;

constexpr std::uint32_t sign_bit = 0x80000000u;
constexpr std::uint32_t magnitude = 0x7fffffffu;
constexpr std::uint32_t inf_bits = 0x7f800000u;

// 2^k as a binary64, for -1022 <= k <= 1023.
inline double two_to(int k) noexcept { return f64(static_cast<std::uint64_t>(k + 1023) << 52); }

// ---- fma ----
// p = x·y is exact in binary64 (two 24-bit significands give 48 bits; exponents stay in
// [-298, 256]), and so is every step below: the exact sum v = p + z is a multiple of
// 2^-298 below 2^257, far inside binary64's normal range, so s = RN64(v) never
// overflows or underflows and its error e = v - s is a binary64 number (2Sum).
//
// Rounding s to binary32 gives RN32(v) unless s is a binary32 midpoint: RN64 is monotonic
// and every binary32 midpoint is a binary64 number, so a midpoint strictly between v and
// s would be nearer to v than s is. Where s is a normal binary32 magnitude, a midpoint is
// a binary64 number whose low 29 fraction bits are 2^28; such s, and s in the subnormal
// binary32 range or not finite, take the slow path.
//
// Slow path: round to odd. s is replaced by the odd one of s and its binary64 neighbour
// on e's side when e != 0 (so the exact v lies strictly between the two), which is the
// rounding of v to odd at 53 bits. Rounding to odd at p + 2 or more bits and then to
// nearest at p bits equals rounding to nearest at once (binary64 carries 53 >= 24 + 2
// bits at every binary32 magnitude, subnormal results included, where binary32 has fewer),
// so the conversion to binary32 is correctly rounded. An exact midpoint (e = 0) rounds to
// even by the conversion. A zero sum keeps IEEE's sign: s = p + z is computed with the
// same rule (+0 unless both are -0), and a nonzero v never rounds to zero in binary64.
constexpr std::uint64_t min_normal32_as64 = 0x3810000000000000;  // 2^-126
constexpr std::uint64_t inf64 = 0x7ff0000000000000;

// The NaN of fma with a NaN argument: z's if z is one, else x's, else y's, quieted, as
// the binary64 sum z + x·y gives it. The conversions to binary64 quiet every signaling
// NaN before that sum, so ARM's rule picks the first NaN as x86's does.
inline float fma_nan(float x, float y, float z) noexcept {
    const auto quiet = [](float a) noexcept { return a != a ? f32(bits(a) | 0x00400000u) : a; };
    return nan_sum(quiet(z), nan_sum(quiet(x), quiet(y)));
}

float fma_slow(float x, float y, float z, double p, double s) noexcept {
    if ((bits(s) & 0x7fffffffffffffff) >= inf64) {  // an infinite or NaN argument
        if (x != x || y != y || z != z) return fma_nan(x, y, z);  // the NaN passed on
        if (s != s) return detail::domain_nan;                    // 0·inf or inf - inf
        return static_cast<float>(s);                              // ±inf
    }
    const double zd = static_cast<double>(z);
    const double pp = s - zd;
    const double zz = s - pp;
    const double e = (p - pp) + (zd - zz);  // p + z = s + e exactly (2Sum)
    std::uint64_t sb = bits(s);
    if (e != 0.0 && (sb & 1) == 0) sb += ((sb ^ bits(e)) >> 63) ? ~std::uint64_t{0} : 1;  // to odd, toward e
    return static_cast<float>(f64(sb));
}

// ---- remainders ----
// x = mx·2^ex, y = my·2^ey with integer significands below 2^24 (subnormals: ex = -149).
struct Split {
    std::uint32_t m;
    int e;
};
inline Split split(std::uint32_t a) noexcept {  // a: the magnitude bits of a finite nonzero float
    const std::uint32_t field = a >> 23;
    if (field == 0) return {a, -149};
    return {(a & 0x007fffffu) | 0x00800000u, static_cast<int>(field) - 150};
}

// For |x| >= |y| (so ex >= ey): r = (mx·2^d) mod my, d = ex - ey <= 253, by long division
// in steps of at most 40 bits (r < 2^24, so r·2^40 fits 64 bits), with the low 32 bits
// of the quotient floor(|x|/|y|) in q. |x| mod |y| = r·2^ey exactly.
inline std::uint32_t reduce(Split x, Split y, std::uint32_t& q) noexcept {
    int d = x.e - y.e;
    std::uint64_t r = x.m;
    std::uint64_t quot = 0;
    for (;;) {
        const int k = d < 40 ? d : 40;
        r <<= k;
        if (r >> 32 == 0) {  // the 32-bit division is the faster one
            const auto r32 = static_cast<std::uint32_t>(r);
            quot = (quot << k) + r32 / y.m;
            r = r32 % y.m;
        } else {
            quot = (quot << k) + r / y.m;
            r %= y.m;
        }
        d -= k;
        if (d == 0) break;
    }
    q = static_cast<std::uint32_t>(quot);
    return static_cast<std::uint32_t>(r);
}

// r·2^e with the sign bits `sign`, exact (r < 2^24, e >= -149, the value below |y|).
inline float scaled(std::uint32_t r, int e, std::uint32_t sign) noexcept {
    const auto v = static_cast<float>(static_cast<double>(r) * two_to(e));  // exact
    return f32(bits(v) | sign);
}

// The arguments for which fmod, remainder and remquo return without dividing: a NaN
// passed on, the domain errors (x infinite or y zero) and x itself (y infinite).
inline bool remainder_special(float x, float y, std::uint32_t ax, std::uint32_t ay, float& out) noexcept {
    if (ax < inf_bits && ay - 1 < inf_bits - 1) return false;  // x finite, y finite and nonzero
    if (ax > inf_bits || ay > inf_bits) out = nan_sum(x, y);
    else if (ax == inf_bits || ay == 0) out = detail::domain_nan;
    else out = x;  // x finite, y infinite
    return true;
}

// Quotients below 2^27 in binary64 (x, y finite, y nonzero). q = RN64(x/y) is within
// |q|·2^-53 of x/y, and x/y is an integer or half-integer or farther than that from every
// one: where |x| >= |y|, x and every k·y/2 are multiples of half of y's last place u, so a
// nonzero x - k·y/2 is at least u/2 > 2^-25·|y| (and |q|·2^-53 < 2^-26); where |x| < |y|
// (|q| < 1), only 0, ±1/2 and ±1 are near, and 2|x| - |y| and |x| - |y|, differences of
// floats within a factor 4 of each other, are zero or at least 2^-26·|y|. So q lies on the
// same side of every integer and half-integer as x/y and equals one exactly where x/y
// does: trunc(q) and q rounded to nearest even are the exact quotients n of fmod and
// remainder. n·y (|n| <= 2^27, 24-bit y) is exact, and so is x - n·y: a multiple of u
// below |y| where |x| >= |y|, x ∓ y within Sterbenz's bounds where n = ±1 and |x| < |y|.
// A zero quotient returns x itself (y infinite included, where n·y would be NaN).
constexpr double quotient_limit = 0x1p27;
constexpr double shift52 = 0x1.8p52;  // adding and subtracting it rounds to an integer, ties to even

// remainder(x, y) = x - n·y with n the integer nearest to x/y (ties to even), exact; the
// low 31 bits of |n| with the sign of x/y to *quo.
float remainder_quo(float x, float y, int* quo) noexcept {
    {
        const double xd = static_cast<double>(x), yd = static_cast<double>(y);
        const double q = xd / yd;
        if (q > -quotient_limit && q < quotient_limit) [[likely]] {  // false for NaN and inf
            const double n = (q + shift52) - shift52;
            *quo = static_cast<int>(n);
            if (n == 0.0) return x;
            const double r = xd - n * yd;
            return r == 0.0 ? f32(bits(x) & sign_bit) : static_cast<float>(r);  // zero: the sign of x
        }
    }
    const std::uint32_t bx = bits(x), by = bits(y);
    const std::uint32_t ax = bx & magnitude, ay = by & magnitude;
    const std::uint32_t sx = bx & sign_bit;
    const bool negative_quotient = ((bx ^ by) & sign_bit) != 0;
    float out;
    if (remainder_special(x, y, ax, ay, out)) {
        *quo = 0;
        return out;
    }
    std::uint32_t q = 0;
    if (ax < ay) {
        // n is 0, or ±1 where |x| > |y|/2 (a tie |x| = |y|/2 goes to the even 0); then
        // |y|/2 < |x| < |y| and |x| - |y| is exact (Sterbenz).
        const float fx = f32(ax), fy = f32(ay);
        if (2.0 * static_cast<double>(fx) > static_cast<double>(fy)) {
            *quo = negative_quotient ? -1 : 1;
            return f32(bits(fx - fy) ^ sx);
        }
        *quo = 0;
        return x;
    }
    const Split sy = split(ay);
    std::uint32_t r = reduce(split(ax), sy, q);
    std::uint32_t sign = sx;
    // |x| = q·|y| + r·2^ey, 0 <= r < my: step to q + 1 where r is past half of |y|, or
    // exactly half with q odd.
    const std::uint64_t twice = std::uint64_t{r} << 1;
    if (twice > sy.m || (twice == sy.m && (q & 1))) {
        r = sy.m - r;
        sign ^= sign_bit;
        ++q;
    }
    const int low = static_cast<int>(q & 0x7fffffffu);
    *quo = negative_quotient ? -low : low;
    if (r == 0) return f32(sx);  // ±0 with the sign of x
    return scaled(r, sy.e, sign);
}

// ---- fmin, fmax ----
// x < y ? x : y and x > y ? x : y as selects: minss and maxss on x86 (compilers turn the
// plain conditional into a branch, a coin toss on mixed data), the conditional elsewhere.
inline float select_min(float x, float y) noexcept {
#if defined(__SSE_MATH__) || defined(_M_X64)
    return _mm_cvtss_f32(_mm_min_ss(_mm_set_ps1(x), _mm_set_ps1(y)));
#else
    return x < y ? x : y;
#endif
}
inline float select_max(float x, float y) noexcept {
#if defined(__SSE_MATH__) || defined(_M_X64)
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ps1(x), _mm_set_ps1(y)));
#else
    return x > y ? x : y;
#endif
}

// ---- fmaximum, fminimum and their _num and _mag forms ----
// A key whose unsigned order is the order of the floats, -0 below +0: a positive float's
// bits with the sign bit set, a negative one's complemented (larger magnitudes lower).
inline std::uint32_t order_key(std::uint32_t b) noexcept { return (b & sign_bit) ? ~b : (b | sign_bit); }
inline bool is_nan_bits(std::uint32_t b) noexcept { return (b & magnitude) > inf_bits; }

// x or y, whichever is larger (max) or smaller in that order; neither is a NaN.
inline float pick(float x, float y, bool max) noexcept {
    const bool x_above = order_key(bits(x)) > order_key(bits(y));
    return x_above == max ? x : y;
}
// The same, by magnitude first, by the order above between equal magnitudes.
inline float pick_mag(float x, float y, bool max) noexcept {
    const std::uint32_t ax = bits(x) & magnitude, ay = bits(y) & magnitude;
    if (ax == ay) return pick(x, y, max);
    return (ax > ay) == max ? x : y;
}
// C23's rules for a NaN operand: fmaximum and the _mag forms return a NaN (x + y, quiet),
// the _num forms the other operand (a NaN when both are).
inline bool nan_operand(float x, float y, bool num, float& out) noexcept {
    const bool nx = is_nan_bits(bits(x)), ny = is_nan_bits(bits(y));
    if (!nx && !ny) [[likely]]
        return false;
    out = (num && !(nx && ny)) ? (nx ? y : x) : nan_sum(x, y);
    return true;
}

// ---- rounding to integers ----
// For the exponent field f of |x| in [127, 150): the mask of the fraction bits.
inline std::uint32_t fraction_mask(std::uint32_t field) noexcept { return 0x007fffffu >> (field - 127); }
// Whether the exponent field f has fraction bits to round: 1 <= |x| < 2^23.
inline bool has_fraction_bits(std::uint32_t field) noexcept { return field - 127u < 23u; }

}  // namespace

float sqrt(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
#if defined(DETMATH_CR_HARDWARE_ROOT)
    if (x > 0.0f) return cr_detail::hardware_root(x);  // subnormals and +inf included
#endif
    const std::uint32_t b = bits(x);
    if (b - 0x00800000u < 0x7f000000u) return cr_detail::sqrt_normal(x);  // positive normal
    if ((b & magnitude) == 0 || b == inf_bits) return x;                    // ±0, +inf
    if (b < 0x00800000u)  // subnormal: x·2^24 is normal, its root scales back by 2^-12 exactly
        return cr_detail::sqrt_normal(x * f32(0x4b800000u)) * f32(0x39800000u);
    if ((b & magnitude) > inf_bits) return x + x;  // NaN
    return detail::domain_nan;                      // x < 0
    DETMATH_GUARD_END
}

float fma(float x, float y, float z) noexcept {
    DETMATH_GUARD_BEGIN(x, y, z)
    const double p = static_cast<double>(x) * static_cast<double>(y);  // exact
    const double s = p + static_cast<double>(z);
    const std::uint64_t sb = bits(s);
    const bool normal32 = (sb & 0x7fffffffffffffff) - min_normal32_as64 < inf64 - min_normal32_as64;
    if (normal32 && (sb & 0x1fffffff) != 0x10000000) [[likely]]
        return static_cast<float>(s);
    return fma_slow(x, y, z, p, s);
    DETMATH_GUARD_END
}

float fmod(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    {
        const double xd = static_cast<double>(x), yd = static_cast<double>(y);
        const double q = xd / yd;
        if (q > -quotient_limit && q < quotient_limit) [[likely]] {  // false for NaN and inf
            const auto n = static_cast<std::int32_t>(q);  // the conversion truncates
            if (n == 0) return x;
            const double r = xd - static_cast<double>(n) * yd;
            return r == 0.0 ? f32(bits(x) & sign_bit) : static_cast<float>(r);
        }
    }
    const std::uint32_t bx = bits(x), by = bits(y);
    const std::uint32_t ax = bx & magnitude, ay = by & magnitude;
    float out;
    if (remainder_special(x, y, ax, ay, out)) return out;
    if (ax < ay) return x;
    std::uint32_t q;
    const Split sy = split(ay);
    const std::uint32_t r = reduce(split(ax), sy, q);
    if (r == 0) return f32(bx & sign_bit);
    return scaled(r, sy.e, bx & sign_bit);
    DETMATH_GUARD_END
}

float remainder(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    int quo;
    return remainder_quo(x, y, &quo);
    DETMATH_GUARD_END
}

float remquo(float x, float y, int* quo) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    return remainder_quo(x, y, quo);
    DETMATH_GUARD_END
}

// Each rounding works on the bits. For 1 <= |x| < 2^23 (one unsigned comparison of the
// exponent field, the common case first) the fraction bits are cleared, after adding one
// unit of the integer's last place where the rounding goes away from zero (a carry into
// the exponent field is the next power of two); |x| < 1 gives ±0 or ±1; |x| >= 2^23,
// ±inf and NaN (quieted) come back as they are.

float floor(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]] {
        const std::uint32_t mask = fraction_mask(field);
        if ((b & sign_bit) && (b & mask)) b += mask + 1;
        return f32(b & ~mask);
    }
    if (field >= 150) return field == 0xff ? x + x : x;
    return (b & magnitude) == 0 || !(b & sign_bit) ? f32(b & sign_bit) : f32(0xbf800000u);
    DETMATH_GUARD_END
}

float ceil(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]] {
        const std::uint32_t mask = fraction_mask(field);
        if (!(b & sign_bit) && (b & mask)) b += mask + 1;
        return f32(b & ~mask);
    }
    if (field >= 150) return field == 0xff ? x + x : x;
    return (b & magnitude) == 0 || (b & sign_bit) ? f32(b & sign_bit) : f32(0x3f800000u);
    DETMATH_GUARD_END
}

float trunc(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]]
        return f32(b & ~fraction_mask(field));
    if (field >= 150) return field == 0xff ? x + x : x;
    return f32(b & sign_bit);
    DETMATH_GUARD_END
}

float round(float x) noexcept {  // halfway cases away from zero
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]] {
        const std::uint32_t mask = fraction_mask(field);
        return f32((b + ((mask + 1) >> 1)) & ~mask);  // half a unit added: the carry decides
    }
    if (field >= 150) return field == 0xff ? x + x : x;
    return f32((b & sign_bit) | (field == 126 ? 0x3f800000u : 0u));
    DETMATH_GUARD_END
}

float rint(float x) noexcept {  // halfway cases to even
    DETMATH_GUARD_BEGIN(x)
    std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]] {
        const std::uint32_t mask = fraction_mask(field);
        const std::uint32_t unit = mask + 1, half = unit >> 1;
        const std::uint32_t frac = b & mask;
        b &= ~mask;
        // Up past half, or at half when the integer is odd (for 1 <= |x| < 2 the unit bit
        // is the exponent field's lowest, set for 127: the integer 1 is odd).
        if (frac > half || (frac == half && (b & unit))) b += unit;
        return f32(b);
    }
    if (field >= 150) return field == 0xff ? x + x : x;
    if (field < 126) return f32(b & sign_bit);                                              // |x| < 1/2
    return f32((b & sign_bit) | ((b & 0x007fffffu) ? 0x3f800000u : 0u));                   // 1/2 to 0
    DETMATH_GUARD_END
}

float nearbyint(float x) noexcept { return cr::rint(x); }

// rint ignores the rounding mode already, so C23's roundeven is the same operation.
float roundeven(float x) noexcept { return cr::rint(x); }

float fabs(float x) noexcept { return f32(bits(x) & magnitude); }

float copysign(float x, float y) noexcept { return f32((bits(x) & magnitude) | (bits(y) & sign_bit)); }

// A NaN operand is ignored (both NaN: NaN); -0 counts as below +0, so fmin(-0, +0) = -0
// and fmax(-0, +0) = +0 in either order. Equal operands are the same bits or the two
// zeros, whose sign bits OR (min) or AND (max) give the answer; otherwise the select.
float fmin(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    if (std::isunordered(x, y)) [[unlikely]]  // one comparison sets both tests' flags
        return x != x ? (y != y ? nan_sum(x, y) : y) : x;
    const float m = select_min(x, y);
    if (x == y) [[unlikely]]
        return f32(bits(x) | bits(y));
    return m;
    DETMATH_GUARD_END
}

float fmax(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    if (std::isunordered(x, y)) [[unlikely]]  // one comparison sets both tests' flags
        return x != x ? (y != y ? nan_sum(x, y) : y) : x;
    const float m = select_max(x, y);
    if (x == y) [[unlikely]]
        return f32(bits(x) & bits(y));
    return m;
    DETMATH_GUARD_END
}

float fmaximum(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, false, r) ? r : pick(x, y, true);
    DETMATH_GUARD_END
}
float fminimum(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, false, r) ? r : pick(x, y, false);
    DETMATH_GUARD_END
}
float fmaximum_num(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, true, r) ? r : pick(x, y, true);
    DETMATH_GUARD_END
}
float fminimum_num(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, true, r) ? r : pick(x, y, false);
    DETMATH_GUARD_END
}
float fmaximum_mag(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, false, r) ? r : pick_mag(x, y, true);
    DETMATH_GUARD_END
}
float fminimum_mag(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, false, r) ? r : pick_mag(x, y, false);
    DETMATH_GUARD_END
}
float fmaximum_mag_num(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, true, r) ? r : pick_mag(x, y, true);
    DETMATH_GUARD_END
}
float fminimum_mag_num(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    float r;
    return nan_operand(x, y, true, r) ? r : pick_mag(x, y, false);
    DETMATH_GUARD_END
}

float fdim(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    if (x != x || y != y) return nan_sum(x, y);
    return x > y ? x - y : 0.0f;  // x - y rounds once
    DETMATH_GUARD_END
}

float frexp(float x, int* exp) noexcept {
    const std::uint32_t b = bits(x);
    const std::uint32_t a = b & magnitude;
    if (a == 0 || a >= inf_bits) {  // ±0, ±inf, NaN
        *exp = 0;
        return a > inf_bits ? x + x : x;
    }
    if (a < 0x00800000u) {  // subnormal: the leading bit at position p, x = 0.1...·2^(p - 148)
        const int p = 31 - std::countl_zero(a);
        *exp = p - 148;
        return f32((b & sign_bit) | 0x3f000000u | ((a << (23 - p)) & 0x007fffffu));
    }
    *exp = static_cast<int>(a >> 23) - 126;
    return f32((b & 0x807fffffu) | 0x3f000000u);
}

// x·2^n in binary64 is exact for |n| <= 400 and every float x (2^-549 to 2^528), and its
// conversion rounds once. Beyond, n = ±400 gives the same result: every nonzero float
// times 2^400 overflows binary32 and times 2^-400 is below half its smallest subnormal.
float ldexp(float x, int n) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const int k = n < -400 ? -400 : n > 400 ? 400 : n;
    return static_cast<float>(static_cast<double>(x) * two_to(k));
    DETMATH_GUARD_END
}

float scalbn(float x, int n) noexcept { return cr::ldexp(x, n); }

int ilogb(float x) noexcept {
    const std::uint32_t a = bits(x) & magnitude;
    if (a == 0) return ilogb_zero;
    if (a >= inf_bits) return a == inf_bits ? INT_MAX : ilogb_nan;
    if (a < 0x00800000u) return (31 - std::countl_zero(a)) - 149;
    return static_cast<int>(a >> 23) - 127;
}

float logb(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t a = bits(x) & magnitude;
    if (a - 0x00800000u < 0x7f000000u) [[likely]]  // normal
        return static_cast<float>(static_cast<int>(a >> 23) - 127);
    if (a == 0) return f32(0xff800000u);  // -inf (a pole)
    if (a >= inf_bits) return a == inf_bits ? f32(inf_bits) : x + x;
    return static_cast<float>((31 - std::countl_zero(a)) - 149);  // subnormal
    DETMATH_GUARD_END
}

// x - trunc(x) is exact (Sterbenz for |x| >= 1, x itself below) and has the sign of x
// or is zero; the sign bit of x is put on it so that modf(-3) = -0.
float modf(float x, float* iptr) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t b = bits(x);
    const std::uint32_t field = (b >> 23) & 0xffu;
    if (has_fraction_bits(field)) [[likely]] {
        const float t = f32(b & ~fraction_mask(field));
        *iptr = t;
        return f32(bits(x - t) | (b & sign_bit));
    }
    if (field < 127) {  // |x| < 1
        *iptr = f32(b & sign_bit);
        return x;
    }
    if ((b & magnitude) > inf_bits) {
        *iptr = x + x;
        return x + x;
    }
    *iptr = x;
    return f32(b & sign_bit);  // integers and ±inf: ±0
    DETMATH_GUARD_END
}

float nextafter(float x, float y) noexcept {
    DETMATH_GUARD_BEGIN(x, y)
    if (x != x || y != y) return nan_sum(x, y);
    if (x == y) return y;  // nextafter(-0, +0) = +0
    std::uint32_t b = bits(x);
    if ((b & magnitude) == 0) return f32((bits(y) & sign_bit) | 1u);  // the smallest subnormal toward y
    if ((x < y) == !(b & sign_bit)) ++b;  // away from zero
    else --b;
    return f32(b);
    DETMATH_GUARD_END
}

// The next float above x: one unit up the order_key order, with -0 and +0 as one point
// (nextup(±0) is the smallest subnormal, nextup of the negative smallest subnormal -0);
// +inf and NaN (quieted) come back.
float nextup(float x) noexcept {
    DETMATH_GUARD_BEGIN(x)
    const std::uint32_t b = bits(x);
    if (is_nan_bits(b)) return x + x;
    if (b == inf_bits) return x;
    if ((b & magnitude) == 0) return f32(1u);
    return f32((b & sign_bit) ? b - 1 : b + 1);  // -FLT_MAX from -inf
    DETMATH_GUARD_END
}

float nextdown(float x) noexcept { return -cr::nextup(-x); }

}  // namespace detmath::cr
