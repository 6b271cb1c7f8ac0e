// SPDX-License-Identifier: MIT
// Array kernels of the Bessel functions: j0, y0, j1, y1, and jn, yn of integer orders.
//
// Every lane follows its scalar function. Below 2: the rational forms in z = x², for
// y0 and y1 plus the logarithmic term from the vector logarithm's head and tail sums
// (and j0 or j1 of the same lane). From 2 up: the asymptotic form, with sin x and
// cos x from one exact remainder of x modulo PI2 (the scalar sine and cosine reduce
// the same argument alike, so one remainder serves both), cos 2x from a second, the
// cancelling one of the two sums recomputed through cos 2x by a per-lane selection,
// P and Q from the coefficient set of each lane's interval (selected coefficient by
// coefficient, then one evaluation), and the vector my_sqrt. The remainder runs the
// scalar reduction loop in all lanes at once, a lane's steps masked off once its
// argument is reduced, so large arguments cost rounds but stay vector.
// A vector computes only the paths that one of its lanes takes. NaNs, infinities,
// arguments from 0x7effffff (the float below 2^127) up, where the scalar form skips
// cos 2x, and for y0 and y1 zeros, negative and subnormal arguments are finished by
// the scalar functions.
//
// jn and yn (one order for the array or one per element) start from these kernels'
// values and run the scalar recurrences in all lanes at once: each loop over the order
// index runs once per vector and a lane takes the steps its own loop has (the upward
// recurrence to its order, the continued fraction's search and evaluation with its own
// term count, the downward recurrence until its overflow exit), the indices that no
// lane has skipped, so a vector costs as much as its longest lane. jn's
// continued-fraction lanes, its costliest path, are put aside from vectors that mix
// them with others and computed together (the driver deferring). The overflow exits
// are decided on the exact binary64 products, as the scalar code decides them. Orders
// beyond ±2^20, NaNs, lanes whose starting value is rare, and for yn arguments outside
// (0, +inf) are finished by the scalar functions.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/bessel.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "batch/driver-inl.h"
#include "batch/kernels-inl.h"
#include "circular/trig.hpp"
#include "hwy/highway.h"
#include "special/bessel_asymptotic.hpp"
#include "special/j0_coefficients.hpp"
#include "special/j1_coefficients.hpp"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

namespace bes = detmath::detail;

constexpr float kTwo = bes::f32(0x40000000);      // 2
constexpr float kTpi = bes::f32(0x3f22f983);      // 0.63661975 = 2/π
constexpr float kTwoM13 = bes::f32(0x39000000);   // 2^-13
constexpr float kTwoM27 = bes::f32(0x32000000);   // 2^-27
constexpr float kTwoM54 = bes::f32(0x24800000);   // 2^-54

// my_sin and cos of x from r = drem(x, PI2): the scalar folds, both sides selected.
HWY_INLINE VF v_sin_of_reduced(VF r) {
    const VF a = abs_bits(r);
    const MF big = hn::Ge(a, splat(bes::PIo4));
    const MF far = hn::Ge(a, splat(bes::PI3o4));
    const VF s = sine(hn::IfThenElse(far, with_sign_of(hn::Sub(splat(bes::PI), a), r), r));
    const VF c = with_sign_of(cosine(hn::Sub(splat(bes::PIo2), a)), r);
    return hn::IfThenElse(hn::AndNot(far, big), c, s);
}
HWY_INLINE VF v_cos_of_reduced(VF r) {
    const VF a = abs_bits(r);
    const MF big = hn::Ge(a, splat(bes::PIo4));
    const MF far = hn::Ge(a, splat(bes::PI3o4));
    const VF s = sine(hn::Sub(splat(bes::PIo2), a));
    const VF c = cosine(hn::IfThenElse(far, hn::Sub(splat(bes::PI), a), a));
    const VF signed_c = hn::IfThenElse(far, with_sign_of(c, splat(bes::negone)), with_sign_of(c, splat(1.0f)));
    return hn::IfThenElse(hn::AndNot(far, big), s, signed_c);
}

// The lane's coefficient from the four sets of the intervals of P and Q ([8, inf),
// [b5, 8), [b3, b5), [2, b3)), by the lane's comparisons with b8, b5 and b3; a boundary
// value takes the upper interval.
HWY_INLINE VF pick(MF ge8, MF ge5, MF ge3, float c8, float c5, float c3, float c2) {
    return hn::IfThenElse(ge8, splat(c8), hn::IfThenElse(ge5, splat(c5), hn::IfThenElse(ge3, splat(c3), splat(c2))));
}

// Horner's form c[0] + z·(c[1] + z·(... + z·c[n-1])) of the set of each lane x,
// innermost first. Member selects one table (pr, ps, qr or qs) of a coefficient set.
template <std::size_t N, const float* bes::PQCoefficients::*Member>
HWY_INLINE VF horner(VF x, const bes::PQTables& t, VF z) {
    const MF ge8 = hn::Ge(x, splat(bes::bessel_b8)), ge5 = hn::Ge(x, splat(bes::bessel_b5));
    const MF ge3 = hn::Ge(x, splat(bes::bessel_b3));
    VF v = pick(ge8, ge5, ge3, (t.i8.*Member)[N - 1], (t.i5.*Member)[N - 1], (t.i3.*Member)[N - 1], (t.i2.*Member)[N - 1]);
    for (std::size_t k = N - 1; k-- > 0;)
        v = hn::Add(pick(ge8, ge5, ge3, (t.i8.*Member)[k], (t.i5.*Member)[k], (t.i3.*Member)[k], (t.i2.*Member)[k]),
                    hn::Mul(z, v));
    return v;
}

// J_n(x), or Y_n(x) if SecondKind, n = Order, for lanes with 2 <= x < 0x7effffff (other
// lanes must hold a finite value, e.g. 2): bessel_asymptotic of the scalar code.
template <int Order, bool SecondKind>
HWY_INLINE VF v_asymptotic(VF x, const bes::PQTables& t) {
    const VF one = splat(1.0f), zero = hn::Zero(DF());
    const VF r = v_drem(x, splat(bes::PI2));
    const VF s = v_sin_of_reduced(r);
    const VF c = v_cos_of_reduced(r);
    const VF c2 = v_cos_of_reduced(v_drem(hn::Add(x, x), splat(bes::PI2)));
    VF ss, cc;  // √2·sin(x - θ), √2·cos(x - θ)
    if constexpr (Order == 0) {
        ss = hn::Sub(s, c);
        cc = hn::Add(s, c);
        // ss·cc = -cos 2x; the one of the two sums that cancels is recomputed from the other.
        const VF z = hn::Neg(c2);
        const MF fix_cc = hn::Lt(hn::Mul(s, c), zero);
        const VF new_cc = hn::Div(z, ss), new_ss = hn::Div(z, cc);
        cc = hn::IfThenElse(fix_cc, new_cc, cc);
        ss = hn::IfThenElse(fix_cc, ss, new_ss);
    } else {
        ss = hn::Sub(hn::Neg(s), c);
        cc = hn::Sub(s, c);
        // ss·cc = cos 2x.
        const VF z = c2;
        const MF fix_cc = hn::Gt(hn::Mul(s, c), zero);
        const VF new_cc = hn::Div(z, ss), new_ss = hn::Div(z, cc);
        cc = hn::IfThenElse(fix_cc, new_cc, cc);
        ss = hn::IfThenElse(fix_cc, ss, new_ss);
    }
    // P = 1 + R/S and Q = (lead + R/S)/x in z = 1/x², the latter sum and quotient in
    // binary64 rounded once.
    const VF z = hn::Div(one, hn::Mul(x, x));
    const VF pr = horner<6, &bes::PQCoefficients::pr>(x, t, z);
    const VF ps = hn::Add(one, hn::Mul(z, horner<5, &bes::PQCoefficients::ps>(x, t, z)));
    const VF u = hn::Add(one, hn::Div(pr, ps));
    const VF qr = horner<6, &bes::PQCoefficients::qr>(x, t, z);
    const VF qs = hn::Add(one, hn::Mul(z, horner<6, &bes::PQCoefficients::qs>(x, t, z)));
    constexpr double lead = Order == 0 ? -0.125 : 0.375;
    const VF v = in_binary64([](VD q, VD x) HWY_ATTR { return hn::Div(hn::Add(dset(lead), q), x); }, hn::Div(qr, qs), x);
    const VF w = SecondKind ? hn::Add(hn::Mul(u, ss), hn::Mul(v, cc)) : hn::Sub(hn::Mul(u, cc), hn::Mul(v, ss));
    MF sqrt_rare = no_lanes();  // never set: x is normal and positive
    return hn::Div(hn::Mul(w, splat(bes::bessel_invsqrtpi)), v_sqrt(x, sqrt_rare));
}

// j0 for 0 <= x < 2 (and NaN lanes, whose result is not used).
HWY_INLINE VF v_j0_below_2(VF x) {
    namespace c = bes::j0_coefficients;
    const VF one = splat(1.0f);
    const VF z = hn::Mul(x, x);
    VF r = hn::Add(splat(c::r04), hn::Mul(z, splat(c::r05)));
    r = hn::Add(splat(c::r03), hn::Mul(z, r));
    r = hn::Mul(z, hn::Add(splat(c::r02), hn::Mul(z, r)));
    VF s = hn::Add(splat(c::s03), hn::Mul(z, splat(c::s04)));
    s = hn::Add(splat(c::s02), hn::Mul(z, s));
    s = hn::Add(one, hn::Mul(z, hn::Add(splat(c::s01), hn::Mul(z, s))));
    const VF rs = hn::Div(r, s);
    // Below 1: 1 + z·(-1/4 + r/s) in binary64, rounded once.
    const VF below1 =
        in_binary64([](VD z, VD rs) HWY_ATTR { return hn::Add(dset(1.0), hn::Mul(z, hn::Add(dset(-0.25), rs))); }, z, rs);
    // From 1: (1 + x/2)(1 - x/2) + (r/s)·z.
    const VF u = hn::Mul(splat(0.5f), x);
    const VF from1 = hn::Add(hn::Mul(hn::Add(one, u), hn::Sub(one, u)), hn::Mul(rs, z));
    const VF res = hn::IfThenElse(hn::Lt(x, one), below1, from1);
    return hn::IfThenElse(hn::Lt(x, splat(kTwoM13)), one, res);
}

// j1 for |x| < 2.
HWY_INLINE VF v_j1_below_2(VF x) {
    namespace c = bes::j1_coefficients;
    const VF one = splat(1.0f), half = splat(0.5f);
    const VF z = hn::Mul(x, x);
    VF r = hn::Add(splat(c::r02), hn::Mul(z, splat(c::r03)));
    r = hn::Add(splat(c::r01), hn::Mul(z, r));
    r = hn::Mul(z, hn::Add(splat(c::r00), hn::Mul(z, r)));
    VF s = hn::Add(splat(c::s04), hn::Mul(z, splat(c::s05)));
    s = hn::Add(splat(c::s03), hn::Mul(z, s));
    s = hn::Add(splat(c::s02), hn::Mul(z, s));
    s = hn::Add(one, hn::Mul(z, hn::Add(splat(c::s01), hn::Mul(z, s))));
    r = hn::Mul(r, x);
    const VF hx = hn::Mul(half, x);
    return hn::IfThenElse(hn::Lt(abs_bits(x), splat(kTwoM27)), hx, hn::Add(hx, hn::Div(r, s)));
}

// ln x (my_log) for the lanes in use, 1 in the others; lanes in use that the vector
// logarithm leaves (zeros, negatives, subnormals) are marked rare.
HWY_INLINE VF v_log_of(VF x, MF use, MF& rare) {
    MF log_rare = no_lanes();
    VF u1, u2;
    v_log_sums(hn::IfThenElse(use, x, splat(1.0f)), log_rare, u1, u2);
    rare = hn::Or(rare, log_rare);
    return hn::Add(u1, u2);
}

// The lanes below 0x7effffff (NaN and infinities excluded), the only ones the asymptotic
// form takes in vector form.
HWY_INLINE MF below_half_max(VF a) { return hn::Lt(a, splat(bes::bessel_half_max)); }

struct J0 {
    static float scalar(float x) noexcept { return detmath::j0(x); }
    static VF eval(VF x, MF& rare) {
        const DF d;
        x = abs_bits(x);
        rare = hn::Not(below_half_max(x));
        const MF asym = hn::AndNot(rare, hn::Ge(x, splat(kTwo)));
        const MF small = hn::Lt(x, splat(kTwo));
        VF res = hn::Zero(d);
        if (!hn::AllFalse(d, asym))
            res = v_asymptotic<0, false>(hn::IfThenElse(asym, x, splat(kTwo)), bes::j0_coefficients::pq);
        if (!hn::AllFalse(d, small)) res = hn::IfThenElse(small, v_j0_below_2(x), res);
        return res;
    }
};

struct Y0 {
    static float scalar(float x) noexcept { return detmath::y0(x); }
    static VF eval(VF x, MF& rare) {
        namespace c = bes::j0_coefficients;
        const DF d;
        const VF one = splat(1.0f);
        rare = hn::Not(below_half_max(x));  // NaN, +inf and huge; -inf and the others below
        const MF asym = hn::AndNot(rare, hn::Ge(x, splat(kTwo)));
        const MF tiny = hn::Le(x, splat(kTwoM27));  // the logarithmic term alone
        const MF small = hn::AndNot(tiny, hn::Lt(x, splat(kTwo)));
        VF res = hn::Zero(d);
        if (!hn::AllFalse(d, asym))
            res = v_asymptotic<0, true>(hn::IfThenElse(asym, x, splat(kTwo)), c::pq);
        const MF uses_log = hn::Or(tiny, small);
        if (!hn::AllFalse(d, uses_log)) {
            const VF ln = v_log_of(x, uses_log, rare);
            const VF tpi = splat(kTpi);
            const VF r_tiny = hn::Add(hn::Mul(ln, tpi), splat(c::u00));
            const VF z = hn::Mul(x, x);
            VF u = hn::Add(splat(c::u05), hn::Mul(z, splat(c::u06)));
            u = hn::Add(splat(c::u04), hn::Mul(z, u));
            u = hn::Add(splat(c::u03), hn::Mul(z, u));
            u = hn::Add(splat(c::u02), hn::Mul(z, u));
            u = hn::Add(splat(c::u00), hn::Mul(z, hn::Add(splat(c::u01), hn::Mul(z, u))));
            VF v = hn::Add(splat(c::v03), hn::Mul(z, splat(c::v04)));
            v = hn::Add(splat(c::v02), hn::Mul(z, v));
            v = hn::Add(one, hn::Mul(z, hn::Add(splat(c::v01), hn::Mul(z, v))));
            const VF r_small = hn::Add(hn::Div(u, v), hn::Mul(hn::Mul(v_j0_below_2(x), ln), tpi));
            res = hn::IfThenElse(tiny, r_tiny, hn::IfThenElse(small, r_small, res));
        }
        return res;
    }
};

struct J1 {
    static float scalar(float x) noexcept { return detmath::j1(x); }
    static VF eval(VF x, MF& rare) {
        const DF d;
        const VF y = abs_bits(x);
        rare = hn::Not(below_half_max(y));
        const MF asym = hn::AndNot(rare, hn::Ge(y, splat(kTwo)));
        const MF small = hn::Lt(y, splat(kTwo));
        VF res = hn::Zero(d);
        if (!hn::AllFalse(d, asym)) {
            const VF z = v_asymptotic<1, false>(hn::IfThenElse(asym, y, splat(kTwo)), bes::j1_coefficients::pq);
            res = hn::IfThenElse(hn::Lt(x, hn::Zero(d)), hn::Neg(z), z);
        }
        if (!hn::AllFalse(d, small)) res = hn::IfThenElse(small, v_j1_below_2(x), res);
        return res;
    }
};

struct Y1 {
    static float scalar(float x) noexcept { return detmath::y1(x); }
    static VF eval(VF x, MF& rare) {
        namespace c = bes::j1_coefficients;
        const DF d;
        const VF one = splat(1.0f);
        // NaN, infinities, huge arguments, zeros and negative ones.
        rare = hn::Not(hn::And(below_half_max(x), hn::Gt(x, hn::Zero(d))));
        const MF asym = hn::AndNot(rare, hn::Ge(x, splat(kTwo)));
        const MF tiny = hn::Le(x, splat(kTwoM54));  // the pole term -2/(πx) alone
        const MF small = hn::AndNot(tiny, hn::Lt(x, splat(kTwo)));
        VF res = hn::Zero(d);
        if (!hn::AllFalse(d, asym))
            res = v_asymptotic<1, true>(hn::IfThenElse(asym, x, splat(kTwo)), c::pq);
        if (!hn::AllFalse(d, tiny)) res = hn::IfThenElse(tiny, hn::Div(splat(-kTpi), x), res);
        if (!hn::AllFalse(d, small)) {
            const VF ln = v_log_of(x, small, rare);
            const VF z = hn::Mul(x, x);
            VF u = hn::Add(splat(c::u0[3]), hn::Mul(z, splat(c::u0[4])));
            u = hn::Add(splat(c::u0[2]), hn::Mul(z, u));
            u = hn::Add(splat(c::u0[0]), hn::Mul(z, hn::Add(splat(c::u0[1]), hn::Mul(z, u))));
            VF v = hn::Add(splat(c::v0[3]), hn::Mul(z, splat(c::v0[4])));
            v = hn::Add(splat(c::v0[2]), hn::Mul(z, v));
            v = hn::Add(splat(c::v0[1]), hn::Mul(z, v));
            v = hn::Add(one, hn::Mul(z, hn::Add(splat(c::v0[0]), hn::Mul(z, v))));
            const VF pole = hn::Sub(hn::Mul(v_j1_below_2(x), ln), hn::Div(one, x));
            const VF r_small = hn::Add(hn::Mul(hn::Div(u, v), x), hn::Mul(pole, splat(kTpi)));
            res = hn::IfThenElse(small, r_small, res);
        }
        return res;
    }
};

// jn and yn, step for step as special/jn.cpp. The loops run over the order index i,
// the same in every lane (so float(2i) is one constant for the vector), and a lane
// takes the steps where its own loop has index i. Orders beyond ±2^20 are left to the
// scalar functions: below that bound every index, 2(n + k) with k < 2^16 included, is
// exact in int32 lanes and in float, as the scalar code's 64-bit indices are.
constexpr std::int32_t kMaxOrder = 1 << 20;
constexpr std::int32_t kMaxTerms = 1 << 16;                 // the continued fraction's guard
constexpr float kTwoM29 = bes::f32(0x31000000);             // 2^-29: below it the series
constexpr float kTwo127 = bes::f32(0x7f000000);             // 2^127
constexpr float kFloatMax = bes::f32(0x7f7fffff);           // the largest float
constexpr float kInf = bes::f32(0x7f800000);                // +inf
constexpr float kOneE9 = bes::f32(0x4e6e6b28);              // 1e9, exactly
constexpr double kOverflow = bes::f64(0x47effffff0000000);  // 0x1.ffffffp+127

using MI = hn::Mask<DI>;
HWY_INLINE VI iset(std::int32_t c) { return hn::Set(DI(), c); }
HWY_INLINE MF fmask(MI m) { return hn::RebindMask(DF(), m); }
HWY_INLINE MI imask(MF m) { return hn::RebindMask(DI(), m); }
HWY_INLINE std::int32_t max_lane(VI v) { return hn::GetLane(hn::MaxOfLanes(DI(), v)); }
// float(i) for an index i of the loops, the same in every lane.
HWY_INLINE VF findex(std::int32_t i) { return splat(static_cast<float>(i)); }

// The overflow of c·b as the scalar code sees it, on the exact binary64 product: 1 where
// it is at least 0x1.ffffffp+127 (c·b rounds to +inf), -1 where it is at most the
// negative, 0 elsewhere. The binary64 test runs only if some lane of the rounded product
// p reaches 2^127 in magnitude, which every such exact product does in any rounding mode.
HWY_INLINE VF v_overflow_sign(VF c, VF b, VF p, MF on) {
    const DF d;
    if (hn::AllFalse(d, hn::And(on, hn::Ge(abs_bits(p), splat(kTwo127))))) return hn::Zero(d);
    return in_binary64(
        [](VD c, VD b) HWY_ATTR {
            const VD e = hn::Mul(c, b);
            return hn::IfThenElse(hn::Ge(e, dset(kOverflow)), dset(1.0),
                                  hn::IfThenElseZero(hn::Le(e, dset(-kOverflow)), dset(-1.0)));
        },
        c, b);
}

// J_n(x) upward from a = J_0(x), b = J_1(x) in the lanes of live (n <= x there).
HWY_INLINE VF v_jn_upward(VI n, VF x, VF a, VF b, MF live) {
    const std::int32_t top = max_lane(hn::IfThenElseZero(imask(live), n));
    for (std::int32_t i = 1; i < top; ++i) {
        const MF on = hn::And(live, fmask(hn::Gt(n, iset(i))));
        const VF temp = b;
        b = hn::IfThenElse(on, hn::Sub(hn::Mul(hn::Div(findex(i + i), x), b), a), b);
        a = hn::IfThenElse(on, temp, a);
    }
    return b;
}

// (x/2)^n/n! in the lanes of live (x < 2^-29 there), power and factorial apart; 0 from
// n = 34 on.
HWY_INLINE VF v_jn_series(VI n, VF x, MF live) {
    const MI over = hn::Gt(n, iset(33));
    const VF temp = hn::Mul(splat(0.5f), x);
    VF b = temp;
    VF a = splat(1.0f);
    const std::int32_t top = max_lane(hn::IfThenElseZero(hn::AndNot(over, imask(live)), n));
    for (std::int32_t i = 2; i <= top; ++i) {
        const MF on = fmask(at_least(n, i));
        a = hn::IfThenElse(on, hn::Mul(a, findex(i)), a);
        b = hn::IfThenElse(on, hn::Mul(b, temp), b);
    }
    return hn::IfThenZeroElse(fmask(over), hn::Div(b, a));
}

// J_n(x) in the lanes of live (2^-29 <= x < n there) from the continued fraction of
// J_n/J_(n-1), downward to J_0 and scaled by j0x = J_0(x).
HWY_INLINE VF v_jn_downward(VI n, VF x, VF j0x, MF live) {
    const DF d;
    const VF one = splat(1.0f);
    const MI ilive = imask(live);
    // The term count k of each lane: the first k whose convergent's denominator q1
    // reaches 1e9 (a float, so the binary64 comparison is this one).
    const VI n2 = hn::Add(n, n);
    const VF w = hn::Div(hn::ConvertTo(d, n2), x);
    const VF h = hn::Div(splat(kTwo), x);
    VF q0 = w;
    VF z = hn::Add(w, h);
    VF q1 = hn::Sub(hn::Mul(w, z), one);
    VI k = iset(1);
    MF on = hn::And(live, hn::Lt(q1, splat(kOneE9)));
    while (!hn::AllFalse(d, on)) {
        k = hn::IfThenElse(imask(on), hn::Add(k, iset(1)), k);
        z = hn::IfThenElse(on, hn::Add(z, h), z);
        const VF tmp = hn::Sub(hn::Mul(z, q1), q0);
        q0 = hn::IfThenElse(on, q1, q0);
        q1 = hn::IfThenElse(on, tmp, q1);
        on = hn::And(on, hn::And(hn::Lt(q1, splat(kOneE9)), fmask(hn::Lt(k, iset(kMaxTerms)))));
    }
    // The fraction from its k-th term back to the first: i from 2(n + k) down to 2n (all
    // even). Where no lane has a term at i (orders far apart), i skips to the next index
    // that one has.
    const VI start = hn::Add(n2, hn::Add(k, k));
    VF t = hn::Zero(d);
    std::int32_t i = max_lane(hn::IfThenElseZero(ilive, start));
    while (i > 0) {
        const MF step = fmask(hn::And(ilive, hn::And(at_most(n2, i), at_least(start, i))));
        if (hn::AllFalse(d, step)) {
            i = max_lane(hn::IfThenElseZero(hn::And(ilive, hn::Lt(n2, iset(i))), hn::Min(start, iset(i - 2))));
            continue;
        }
        t = hn::IfThenElse(step, hn::Div(one, hn::Sub(hn::Div(findex(i), x), t)), t);
        i -= 2;
    }
    // Downward from J_n ≈ t, J_(n-1) ≈ 1: i from n - 1 down to 1. A lane leaves with 0
    // where c·b overflows or b reaches +inf (the only float above 1e100); once lanes have
    // left, i skips to the highest order of the lanes still going.
    VF a = t;
    VF b = one;
    MF gone = no_lanes();
    i = max_lane(hn::IfThenElseZero(ilive, n)) - 1;
    while (i > 0) {
        const MF on = hn::AndNot(gone, hn::And(live, fmask(hn::Gt(n, iset(i)))));
        const VF temp = b;
        const VF c = hn::Div(findex(i + i), x);
        const VF p = hn::Mul(c, b);
        const MF overflow = hn::Gt(v_overflow_sign(c, b, p, on), hn::Zero(d));
        b = hn::IfThenElse(on, hn::Sub(p, a), b);
        a = hn::IfThenElse(on, temp, a);
        const MF left = hn::And(on, hn::Or(overflow, hn::Gt(b, splat(kFloatMax))));
        --i;
        if (!hn::AllFalse(d, left)) {
            gone = hn::Or(gone, left);
            i = HWY_MIN(i, max_lane(hn::IfThenElseZero(imask(hn::AndNot(gone, live)), n)) - 1);
        }
    }
    return hn::IfThenZeroElse(gone, hn::Div(hn::Mul(j0x, t), b));
}

// The orders' magnitudes, 0 in the lanes beyond ±kMaxOrder, which are marked rare.
HWY_INLINE VI v_order_magnitude(VI order, MF& rare) {
    const MI big = hn::Or(hn::Gt(order, iset(kMaxOrder)), hn::Lt(order, iset(-kMaxOrder)));
    rare = hn::Or(rare, fmask(big));
    return hn::Abs(hn::IfThenZeroElse(big, order));
}
HWY_INLINE MF odd(VI n) { return fmask(hn::Eq(hn::And(n, iset(1)), iset(1))); }

// The lanes of J_n(x), n the order's magnitude and ax = |x|, that take the continued
// fraction: n >= 2 and 2^-29 <= ax < n.
HWY_INLINE MF jn_downward_lanes(VI n, VF ax) {
    return hn::And(fmask(at_least(n, 2)), hn::And(hn::Ge(ax, splat(kTwoM29)), hn::Gt(hn::ConvertTo(DF(), n), ax)));
}

struct Jn {
    static float scalar(int order, float x) noexcept { return detmath::jn(order, x); }
    // The continued fraction's lanes, the costliest and in typical arrays a few in most
    // vectors, are computed apart (the driver deferring); order 0 takes no loop.
    static constexpr int cheap_order = 0;
    static MF deferred(VI order, VF x) {
        MF ignored = no_lanes();
        return jn_downward_lanes(v_order_magnitude(order, ignored), abs_bits(x));
    }
    static VF eval(VI order, VF x, MF& rare) {
        const DF d;
        const VF zero = hn::Zero(d);
        rare = is_nan(x);
        const VI n = v_order_magnitude(order, rare);
        x = hn::IfThenElse(fmask(hn::Lt(order, iset(0))), hn::Neg(x), x);  // J_-n(x) = J_n(-x)
        const MF m0 = fmask(hn::Eq(n, iset(0))), m1 = fmask(hn::Eq(n, iset(1)));
        const MF high = fmask(at_least(n, 2));
        const MF negate = hn::And(odd(n), hn::Lt(x, zero));  // J_n is odd for odd n
        const VF ax = abs_bits(x);
        // Zeros and infinities give 0; n <= x upward, the series below 2^-29, else downward.
        const MF ordinary = hn::And(high, hn::And(hn::Gt(ax, zero), hn::Lt(ax, splat(kInf))));
        const MF up = hn::And(ordinary, hn::Le(hn::ConvertTo(d, n), ax));
        const MF tiny = hn::And(ordinary, hn::Lt(ax, splat(kTwoM29)));
        const MF down = jn_downward_lanes(n, ax);
        // The starting values; a lane whose j0 or j1 is rare is rare.
        const MF need0 = hn::Or(m0, hn::Or(up, down)), need1 = hn::Or(m1, up);
        const VF xj = hn::IfThenElse(high, ax, x);
        VF j0x = zero, j1x = zero;
        if (!hn::AllFalse(d, need0)) {
            MF r = no_lanes();
            j0x = J0::eval(xj, r);
            rare = hn::Or(rare, hn::And(r, need0));
        }
        if (!hn::AllFalse(d, need1)) {
            MF r = no_lanes();
            j1x = J1::eval(xj, r);
            rare = hn::Or(rare, hn::And(r, need1));
        }
        VF b = zero;
        if (!hn::AllFalse(d, up)) b = hn::IfThenElse(up, v_jn_upward(n, ax, j0x, j1x, up), b);
        if (!hn::AllFalse(d, tiny)) b = hn::IfThenElse(tiny, v_jn_series(n, ax, tiny), b);
        if (!hn::AllFalse(d, down)) b = hn::IfThenElse(down, v_jn_downward(n, ax, j0x, down), b);
        b = hn::IfThenElse(negate, hn::Neg(b), b);
        return hn::IfThenElse(m0, j0x, hn::IfThenElse(m1, j1x, b));
    }
};

// Y_n(x) upward from a = Y_0(x), b = Y_1(x) in the lanes of live, each lane up to its n
// or until b is no longer finite; where c·b overflows, b becomes that infinity.
HWY_INLINE VF v_yn_upward(VI n, VF x, VF a, VF b, MF live) {
    const DF d;
    const std::int32_t top = max_lane(hn::IfThenElseZero(imask(live), n));
    for (std::int32_t i = 1; i < top; ++i) {
        const MF on = hn::AndNot(not_finite(b), hn::And(live, fmask(hn::Gt(n, iset(i)))));
        if (hn::AllFalse(d, on)) break;
        const VF temp = b;
        const VF c = hn::Div(findex(i + i), x);
        const VF p = hn::Mul(c, b);
        const VF overflow = v_overflow_sign(c, b, p, on);
        const VF next = hn::IfThenElse(hn::Eq(overflow, hn::Zero(d)), hn::Sub(p, a), hn::Mul(overflow, splat(kInf)));
        b = hn::IfThenElse(on, next, b);
        a = hn::IfThenElse(on, temp, a);
    }
    return b;
}

struct Yn {
    static float scalar(int order, float x) noexcept { return detmath::yn(order, x); }
    static VF eval(VI order, VF x, MF& rare) {
        const DF d;
        // NaN, zeros, negative arguments and +inf.
        rare = hn::Not(hn::And(hn::Gt(x, hn::Zero(d)), hn::Lt(x, splat(kInf))));
        const VI n = v_order_magnitude(order, rare);
        const MF m0 = fmask(hn::Eq(n, iset(0))), m1 = fmask(hn::Eq(n, iset(1)));
        const MF negate = hn::And(odd(n), fmask(hn::Lt(order, iset(0))));  // Y_-n = (-1)^n·Y_n
        MF r0 = no_lanes(), r1 = no_lanes();
        const VF y0x = hn::AllFalse(d, hn::Not(m1)) ? hn::Zero(d) : Y0::eval(x, r0);
        const VF y1x = hn::AllFalse(d, hn::Not(m0)) ? hn::Zero(d) : Y1::eval(x, r1);
        rare = hn::Or(rare, hn::Or(hn::AndNot(m1, r0), hn::AndNot(m0, r1)));
        VF b = y1x;
        const MF high = hn::Not(hn::Or(rare, hn::Or(m0, m1)));
        if (!hn::AllFalse(d, high)) b = hn::IfThenElse(high, v_yn_upward(n, x, y0x, y1x, high), b);
        b = hn::IfThenElse(negate, hn::Neg(b), b);
        return hn::IfThenElse(m0, y0x, b);
    }
};

void jn_array(int order, const float* x, float* out, std::size_t n) { deferring<Jn>(OneOrder{order}, x, out, n); }
void yn_array(int order, const float* x, float* out, std::size_t n) { with_orders<Yn>(OneOrder{order}, x, out, n); }
void jn_orders_array(const int* order, const float* x, float* out, std::size_t n) {
    deferring<Jn>(OrderArray{order}, x, out, n);
}
void yn_orders_array(const int* order, const float* x, float* out, std::size_t n) {
    with_orders<Yn>(OrderArray{order}, x, out, n);
}

void j0_array(const float* x, float* out, std::size_t n) { unary<J0>(x, out, n); }
void y0_array(const float* x, float* out, std::size_t n) { unary<Y0>(x, out, n); }
void j1_array(const float* x, float* out, std::size_t n) { unary<J1>(x, out, n); }
void y1_array(const float* x, float* out, std::size_t n) { unary<Y1>(x, out, n); }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "batch/export.hpp"

namespace detmath::batch::detail {

DETMATH_BATCH_EXPORT_F_F(j0, j0_array)
DETMATH_BATCH_EXPORT_F_F(y0, y0_array)
DETMATH_BATCH_EXPORT_F_F(j1, j1_array)
DETMATH_BATCH_EXPORT_F_F(y1, y1_array)
DETMATH_BATCH_EXPORT_F_ORDER(jn, jn_array)
DETMATH_BATCH_EXPORT_F_ORDER(yn, yn_array)
DETMATH_BATCH_EXPORT_F_IF(jn_orders, jn_orders_array)
DETMATH_BATCH_EXPORT_F_IF(yn_orders, yn_orders_array)

}  // namespace detmath::batch::detail

#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
