// SPDX-License-Identifier: MIT
// The vector drivers of the array functions, compiled once per Highway target (the
// family files include this from inside their per-target pass).
//
// A kernel K computes one vector of results from one vector of arguments with the
// scalar function's operations, lane for lane, and marks the lanes it does not finish
// (NaN, infinities, ranges it leaves to the scalar path): those lanes are done again
// by the scalar function K::scalar on the saved arguments, which keeps their bits by
// construction. The elements past the last whole vector go through K::scalar too.
// Arguments are loaded before results are stored, so out may equal an input.
#if defined(DETMATH_BATCH_DRIVER_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef DETMATH_BATCH_DRIVER_INL_H_
#undef DETMATH_BATCH_DRIVER_INL_H_
#else
#define DETMATH_BATCH_DRIVER_INL_H_
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<DF>;
using DU = hn::RebindToUnsigned<DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;
using VU = hn::Vec<DU>;
using MF = hn::Mask<DF>;
#if HWY_TARGET == HWY_SCALAR
using DD = hn::Rebind<double, DF>;  // the one lane as a double
#else
using DH = hn::Half<DF>;            // half a float vector
using DD = hn::Rebind<double, DH>;  // its lanes as doubles
#endif
using VD = hn::Vec<DD>;

static_assert(sizeof(int) == 4 && hwy::IsSame<int, std::int32_t>(), "int lanes are 32-bit");

inline constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(float);

// Bit views of a float vector.
HWY_INLINE VU ubits(VF v) { return hn::BitCast(DU(), v); }
HWY_INLINE VI ibits(VF v) { return hn::BitCast(DI(), v); }
HWY_INLINE VF from_bits(VU v) { return hn::BitCast(DF(), v); }
HWY_INLINE VF from_bits(VI v) { return hn::BitCast(DF(), v); }
HWY_INLINE VF splat(float c) { return hn::Set(DF(), c); }
HWY_INLINE VF splat_bits(std::uint32_t b) { return from_bits(hn::Set(DU(), b)); }

// The binary32 arithmetic of arith.hpp in every lane, for the evaluations written once
// for scalar and vector code.
struct VecArith {
    using V = VF;
    HWY_INLINE static VF k(float c) { return splat(c); }
    HWY_INLINE static VF add(VF a, VF b) { return hn::Add(a, b); }
    HWY_INLINE static VF sub(VF a, VF b) { return hn::Sub(a, b); }
    HWY_INLINE static VF mul(VF a, VF b) { return hn::Mul(a, b); }
    HWY_INLINE static VF div(VF a, VF b) { return hn::Div(a, b); }
};

// horner() of src/core/horner.hpp in every lane, on the same coefficient table: v = c[N-1],
// then v = c[i] + x·v down to i = 0, one rounding per operation.
template <std::size_t N>
HWY_INLINE VF v_horner(VF x, const float (&c)[N]) {
    VF v = splat(c[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;) v = hn::Add(splat(c[i]), hn::Mul(x, v));
    return v;
}

HWY_INLINE VD dset(double c) { return hn::Set(DD(), c); }

// The same in binary64 lanes on a table of double coefficients.
template <std::size_t N>
HWY_INLINE VD v_horner(VD x, const double (&c)[N]) {
    VD v = dset(c[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;) v = hn::Add(dset(c[i]), hn::Mul(x, v));
    return v;
}
HWY_INLINE MF no_lanes() { return hn::FirstN(DF(), 0); }
// NaN lanes as the lanes not equal to themselves by Eq: Highway's Ne is an ordered
// comparison on some targets (AVX2 and AVX-512 compare with NEQ_OQ, false for NaN) and
// an unordered one on others, so Ne(v, v) would find NaNs on SSE4 only.
HWY_INLINE MF is_nan(VF v) { return hn::Not(hn::Eq(v, v)); }
HWY_INLINE MF as_float_mask(hn::Mask<DI> m) { return hn::RebindMask(DF(), m); }
// Exponent field all ones: ±inf or NaN.
HWY_INLINE MF not_finite(VF v) {
    const VU e = hn::And(ubits(v), hn::Set(DU(), 0x7f800000u));
    return hn::RebindMask(DF(), hn::Eq(e, hn::Set(DU(), 0x7f800000u)));
}

// int32 lanes to binary64 (exact), and binary64 lanes back to int32 by truncation.
// Lanes outside the int32 range or NaN (only ever in lanes the scalar path finishes)
// become 0 first: the conversion of such a value is undefined in the emulated targets.
HWY_INLINE VD int_range(VD v) { return hn::IfThenElseZero(hn::Lt(hn::Abs(v), dset(2147483647.0)), v); }

// Binary64 steps. in_binary64(f, v...) applies f, a lambda over binary64 vectors (VD),
// to the lanes of the float or int32 vectors v promoted to binary64 (every conversion
// exact) and rounds each lane of its result once to binary32, to nearest, as the
// scalar conversion rounds; trunc_in_binary64 converts the result to int32 by
// truncation instead. A float vector fills two binary64 vectors, so f runs once on the
// lower and once on the upper halves: the halves are never held as a pair, since the
// vectors of scalable targets (SVE) cannot be members of a class. A lambda passed here
// takes HWY_ATTR, which compiles it for the target.
#if HWY_TARGET == HWY_SCALAR
HWY_INLINE VD lower_d(VF v) { return hn::PromoteTo(DD(), v); }
HWY_INLINE VD lower_d(VI v) { return hn::PromoteTo(DD(), v); }

template <class F, class... V>
HWY_INLINE VF in_binary64(F f, V... v) {
    return hn::DemoteTo(DF(), f(lower_d(v)...));
}
template <class F, class... V>
HWY_INLINE VI trunc_in_binary64(F f, V... v) {
    return hn::DemoteTo(DI(), int_range(f(lower_d(v)...)));
}
#else
HWY_INLINE VD lower_d(VF v) { return hn::PromoteTo(DD(), hn::LowerHalf(DH(), v)); }
HWY_INLINE VD upper_d(VF v) { return hn::PromoteTo(DD(), hn::UpperHalf(DH(), v)); }
HWY_INLINE VD lower_d(VI v) { return hn::PromoteTo(DD(), hn::LowerHalf(hn::Half<DI>(), v)); }
HWY_INLINE VD upper_d(VI v) { return hn::PromoteTo(DD(), hn::UpperHalf(hn::Half<DI>(), v)); }

template <class F, class... V>
HWY_INLINE VF in_binary64(F f, V... v) {
    const VD lo = f(lower_d(v)...);
    const VD hi = f(upper_d(v)...);
    return hn::Combine(DF(), hn::DemoteTo(DH(), hi), hn::DemoteTo(DH(), lo));
}
template <class F, class... V>
HWY_INLINE VI trunc_in_binary64(F f, V... v) {
    const hn::Half<DI> dih;
    const VD lo = int_range(f(lower_d(v)...));
    const VD hi = int_range(f(upper_d(v)...));
    return hn::Combine(DI(), hn::DemoteTo(dih, hi), hn::DemoteTo(dih, lo));
}
#endif

// Signed 32-bit comparisons with constants (Highway's core set has Gt and Lt for them).
HWY_INLINE hn::Mask<DI> at_least(VI v, std::int32_t c) { return hn::Gt(v, hn::Set(DI(), c - 1)); }
HWY_INLINE hn::Mask<DI> at_most(VI v, std::int32_t c) { return hn::Lt(v, hn::Set(DI(), c + 1)); }

// The lanes of r marked in rare, recomputed by scalar from the arguments.
template <class Scalar, class... Args>
HWY_NOINLINE VF finish(MF rare, VF r, Scalar scalar, const Args&... args) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    HWY_ALIGN float res[kMaxLanes];
    std::uint8_t marks[(kMaxLanes + 7) / 8] = {};
    hn::Store(r, d, res);
    hn::StoreMaskBits(d, rare, marks);
    for (std::size_t j = 0; j < N; ++j)
        if (marks[j / 8] >> (j % 8) & 1) res[j] = scalar(args[j]...);
    return hn::Load(d, res);
}

// A lane array saved for finish: the arguments of one vector.
template <class T>
struct Saved {
    HWY_ALIGN T v[kMaxLanes];
    const T& operator[](std::size_t j) const { return v[j]; }
};

// float f(float): K::eval(VF x, MF& rare) -> VF; K::scalar(float) -> float.
template <class K>
HWY_INLINE void unary(const float* x, float* out, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) {
        const VF v = hn::LoadU(d, x + i);
        MF rare = no_lanes();
        VF r = K::eval(v, rare);
        if (!hn::AllFalse(d, rare)) {
            Saved<float> a;
            hn::Store(v, d, a.v);
            r = finish(rare, r, K::scalar, a);
        }
        hn::StoreU(r, d, out + i);
    }
    for (; i < n; ++i) out[i] = K::scalar(x[i]);
}

// K::eval(va, vb, rare) with its rare lanes finished by K::scalar.
template <class K, class A, class B>
HWY_INLINE VF eval_finished(hn::Vec<hn::Rebind<A, DF>> va, hn::Vec<hn::Rebind<B, DF>> vb) {
    MF rare = no_lanes();
    VF r = K::eval(va, vb, rare);
    if (!hn::AllFalse(DF(), rare)) {
        Saved<A> a;
        Saved<B> b;
        hn::Store(va, hn::Rebind<A, DF>(), a.v);
        hn::Store(vb, hn::Rebind<B, DF>(), b.v);
        r = finish(rare, r, K::scalar, a, b);
    }
    return r;
}

// float f(A, B), A and B float or int: K::eval(VA x, VB y, MF& rare) -> VF.
template <class K, class A, class B>
HWY_INLINE void binary(const A* x, const B* y, float* out, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N)
        hn::StoreU(eval_finished<K, A, B>(hn::LoadU(hn::Rebind<A, DF>(), x + i), hn::LoadU(hn::Rebind<B, DF>(), y + i)), d,
                   out + i);
    for (; i < n; ++i) out[i] = K::scalar(x[i], y[i]);
}

// The orders of f(int order, float x): one for the whole array, or one per element.
struct OneOrder {
    int order;
    VI load(std::size_t) const { return hn::Set(DI(), order); }
    int at(std::size_t) const { return order; }
};
struct OrderArray {
    const int* order;
    VI load(std::size_t i) const { return hn::LoadU(DI(), order + i); }
    int at(std::size_t i) const { return order[i]; }
};

// float f(int order, float x): K::eval(VI order, VF x, MF& rare) -> VF;
// K::scalar(int, float) -> float.
template <class K, class Orders>
HWY_INLINE void with_orders(Orders orders, const float* x, float* out, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + N <= n; i += N) hn::StoreU(eval_finished<K, int, float>(orders.load(i), hn::LoadU(d, x + i)), d, out + i);
    for (; i < n; ++i) out[i] = K::scalar(orders.at(i), x[i]);
}

// The same, for a kernel with one costly path, K::deferred(VI order, VF x), that few
// lanes of a typical array take: a vector pays for a path as soon as one of its lanes takes it. So in a vector
// that mixes them with others, those lanes are put aside (argument, order, position),
// their orders replaced by K::cheap_order, and computed together in whole vectors
// after each block of 512 elements (the last vector filled up with copies of the
// first), their results written to their positions; vectors of that path alone are
// computed where they are. A lane's result does not depend on the other lanes of its
// vector, so the bits are those of one vector over the arguments. Every argument is
// saved or loaded before its block's results are written (out may equal x).
template <class K, class Orders>
HWY_INLINE void deferring(Orders orders, const float* x, float* out, std::size_t n) {
    const DF d;
    const std::size_t N = hn::Lanes(d);
    constexpr std::size_t kB = 512;  // a multiple of every target's lane count
    static_assert(kB % kMaxLanes == 0 && kMaxLanes <= 64);
    float xs[kB + kMaxLanes];
    int os[kB + kMaxLanes];
    std::size_t pos[kB + kMaxLanes];
    HWY_ALIGN float res[kMaxLanes];
    std::size_t i = 0;
    while (i + N <= n) {
        const std::size_t end = i + std::min(kB, (n - i) / N * N);
        std::size_t cnt = 0;
        for (std::size_t j = i; j < end; j += N) {
            VI o = orders.load(j);
            const VF v = hn::LoadU(d, x + j);
            const MF later = K::deferred(o, v);
            if (!hn::AllFalse(d, later) && !hn::AllTrue(d, later)) {
                std::uint8_t bytes[8] = {};
                hn::StoreMaskBits(d, later, bytes);
                std::uint64_t bits = 0;
                for (std::size_t b = 0; b < 8; ++b) bits |= std::uint64_t{bytes[b]} << (8 * b);
                for (; bits != 0; bits &= bits - 1) {
                    const std::size_t at = j + static_cast<std::size_t>(std::countr_zero(bits));
                    xs[cnt] = x[at];
                    os[cnt] = orders.at(at);
                    pos[cnt++] = at;
                }
                o = hn::IfThenElse(hn::RebindMask(DI(), later), hn::Set(DI(), K::cheap_order), o);
            }
            hn::StoreU(eval_finished<K, int, float>(o, v), d, out + j);
        }
        for (std::size_t k = cnt; k % N != 0; ++k) {  // copies of the first: the same result
            xs[k] = xs[0];
            os[k] = os[0];
        }
        for (std::size_t k = 0; k < cnt; k += N) {
            hn::Store(eval_finished<K, int, float>(hn::LoadU(DI(), os + k), hn::LoadU(d, xs + k)), d, res);
            for (std::size_t l = 0; l < N && k + l < cnt; ++l) out[pos[k + l]] = res[l];
        }
        i = end;
    }
    for (; i < n; ++i) out[i] = K::scalar(orders.at(i), x[i]);
}

// The lanes marked rare finished by the scalar function: for Signed, K::scalar_r's
// value and sign, lane j's sign going to sign[at[j]] (sign[j] without at); otherwise
// K::scalar's value.
template <class K, bool Signed>
HWY_NOINLINE VF finish_lanes(MF rare, VF v, VF r, int* sign, const int* at) {
    const DF d;
    Saved<float> a;
    HWY_ALIGN float res[kMaxLanes];
    std::uint8_t marks[(kMaxLanes + 7) / 8] = {};
    hn::Store(v, d, a.v);
    hn::Store(r, d, res);
    hn::StoreMaskBits(d, rare, marks);
    for (std::size_t j = 0; j < hn::Lanes(d); ++j) {
        if (!(marks[j / 8] >> (j % 8) & 1)) continue;
        if constexpr (Signed) {
            int s = 1;
            res[j] = K::scalar_r(a[j], &s);
            sign[at ? static_cast<std::size_t>(at[j]) : j] = s;
        } else {
            res[j] = K::scalar(a[j]);
        }
    }
    return hn::Load(d, res);
}

// The elements past the last whole vector, by the scalar function (for Signed with
// their signs).
template <class K, bool Signed>
void scalar_tail(const float* x, float* out, int* sign, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (Signed) {
            int s = 1;
            const float v = K::scalar_r(x[i], &s);  // x[i] read before out[i] is written
            out[i] = v;
            sign[i] = s;
        } else {
            out[i] = K::scalar(x[i]);
        }
    }
}

// The lanes of v and of its positions at selected by m, moved to the front in their
// order and stored at xs and pos (whole vectors written: the lanes past the selected
// ones are unspecified). On x86 below AVX-512 Highway's Compress builds its
// permutation table on the stack in every call; a table of our own (the lane indices
// for each mask) serves there instead.
#if HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3
template <std::size_t N>
struct CompressTable {
    std::int32_t idx[1u << N][N] = {};
    constexpr CompressTable() {
        for (std::size_t m = 0; m < (1u << N); ++m) {
            std::size_t k = 0;
            for (std::size_t j = 0; j < N; ++j)
                if (m >> j & 1) idx[m][k++] = static_cast<std::int32_t>(j);
            for (std::size_t j = 0; j < N; ++j)  // the unselected lanes after them
                if (!(m >> j & 1)) idx[m][k++] = static_cast<std::int32_t>(j);
        }
    }
};
inline constexpr CompressTable<HWY_TARGET == HWY_AVX2 ? 8 : 4> kCompress{};
HWY_INLINE void compress_store(MF m, VF v, VI at, float* xs, int* pos) {
    std::uint8_t bits[8] = {};
    hn::StoreMaskBits(DF(), m, bits);
    const std::int32_t* row = kCompress.idx[bits[0]];
    hn::StoreU(hn::TableLookupLanes(v, hn::SetTableIndices(DF(), row)), DF(), xs);
    hn::StoreU(hn::TableLookupLanes(at, hn::SetTableIndices(DI(), row)), DI(), pos);
}
#else
HWY_INLINE void compress_store(MF m, VF v, VI at, float* xs, int* pos) {
    hn::StoreU(hn::Compress(v, m), DF(), xs);
    hn::StoreU(hn::Compress(at, hn::RebindMask(DI(), m)), DI(), pos);
}
#endif

// float f(float) with two costly paths, and for Signed float f(float, int* sign):
// K::eval(VF x, MF& rare) -> VF, K::first_path(VF x) -> MF, K::first_arg (an argument
// on the first path), K::first_cost (below), K::scalar(float) -> float, and for Signed
// K::scalar_r(float, int*) -> float, whose sign the vector lanes leave at 1.
//
// In a random array many vectors hold lanes of both of a kernel's costly paths (for
// gamma and lgamma the large arguments, K::first_path, and the small ones), and a vector pays for every
// path one of its lanes takes. So the lanes of such mixed vectors are sorted by path
// into lists (their arguments and positions compressed), which are computed in whole
// vectors after each block of 512 elements (the last vector of a list filled up with
// copies of its first element), and the results are written to their positions.
// Vectors of one path are computed where they are. Where few lanes of a block take
// the second path, a mixed vector computes the first path in place instead (its
// second-path lanes set to K::first_arg) and puts aside only the second-path lanes:
// a wasted lane of the first path then costs less than moving every lane. The
// choice is by the block's share of second-path lanes against K::first_cost, the
// first path's cost over that of moving one lane. A lane's result does not depend
// on the other lanes of its vector, so the bits are those of one vector over the
// arguments. Every argument is loaded before its block's results are written (out
// may equal x). For Signed, sign receives 1 for the vector lanes and the scalar
// function's sign for the lanes it finishes.
template <class K, bool Signed>
void split_by_path(const float* x, float* out, int* sign, std::size_t n) {
    const DF d;
    const DI di;
    const std::size_t N = hn::Lanes(d);
    constexpr std::size_t kB = 512;  // a multiple of every target's lane count
    static_assert(kB % kMaxLanes == 0);
    float xs[2][kB + kMaxLanes];
    int pos[2][kB + kMaxLanes];
    float res[kB + kMaxLanes];
    std::size_t i = 0;
    while (i + N <= n) {
        const std::size_t m = std::min(kB, (n - i) / N * N);
        std::size_t seconds = 0;
        for (std::size_t j = 0; j < m; j += N) seconds += N - hn::CountTrue(d, K::first_path(hn::LoadU(d, x + i + j)));
        const bool in_place = seconds * (K::first_cost + 1) < m;
        std::size_t cnt[2] = {0, 0};
        for (std::size_t j = 0; j < m; j += N) {
            VF v = hn::LoadU(d, x + i + j);
            const MF first = K::first_path(v);
            const MF second = hn::Not(first);
            if constexpr (Signed) hn::StoreU(hn::Set(di, 1), di, sign + i + j);
            if (!hn::AllFalse(d, first) && !hn::AllFalse(d, second)) {
                const VI at = hn::Iota(di, static_cast<int>(j));
                const std::size_t c = hn::CountTrue(d, first);
                compress_store(second, v, at, xs[1] + cnt[1], pos[1] + cnt[1]);
                cnt[1] += N - c;
                if (in_place) {
                    v = hn::IfThenElse(second, splat(K::first_arg), v);
                } else {
                    compress_store(first, v, at, xs[0] + cnt[0], pos[0] + cnt[0]);
                    cnt[0] += c;
                    continue;
                }
            }
            MF rare = no_lanes();
            VF r = K::eval(v, rare);
            if (!hn::AllFalse(d, rare)) r = finish_lanes<K, Signed>(rare, v, r, Signed ? sign + i + j : nullptr, nullptr);
            hn::StoreU(r, d, out + i + j);
        }
        for (int l = 0; l < 2; ++l) {
            const std::size_t c = cnt[l];
            if (c == 0) continue;
            for (std::size_t k = c; k % N != 0; ++k) {  // copies of the first: the same result
                xs[l][k] = xs[l][0];
                pos[l][k] = pos[l][0];
            }
            for (std::size_t k = 0; k < c; k += N) {
                const VF v = hn::LoadU(d, xs[l] + k);
                MF rare = no_lanes();
                VF r = K::eval(v, rare);
                if (!hn::AllFalse(d, rare)) r = finish_lanes<K, Signed>(rare, v, r, Signed ? sign + i : nullptr, pos[l] + k);
                hn::StoreU(r, d, res + k);
            }
            for (std::size_t k = 0; k < c; ++k) out[i + static_cast<std::size_t>(pos[l][k])] = res[k];
        }
        i += m;
    }
    scalar_tail<K, Signed>(x + i, out + i, Signed ? sign + i : nullptr, n - i);
}

// float f(float, float) whose lanes run one long chain of dependent operations in two
// halves: K::first(VF x, VF y, MF& rare, VF& a, VF& b) leaves a and b, K::second(VF a,
// VF b, MF& rare) -> VF finishes. The processor holds only so many waiting operations,
// so the halves of different vectors are interleaved: blocks of kStagedBlock vectors
// go through the first half one block ahead of the second, each vector's second half
// followed by the first half of the vector at the same place in the next block. The
// elements after the last whole block go through binary<K> (K::eval is the two halves
// in turn).
inline constexpr std::size_t kStagedBlock = 8;

// The halves of one block are kept in arrays of kStagedBlock vectors: a, b and the mask.
struct StagedSlots {
    HWY_ALIGN float a[kStagedBlock * kMaxLanes];
    HWY_ALIGN float b[kStagedBlock * kMaxLanes];
    HWY_ALIGN float rare[kStagedBlock * kMaxLanes];
};

template <class K>
HWY_INLINE void staged_first(const float* x, const float* y, StagedSlots& s, std::size_t at) {
    const DF d;
    MF rare = no_lanes();
    VF a, b;
    K::first(hn::LoadU(d, x), hn::LoadU(d, y), rare, a, b);
    hn::Store(a, d, s.a + at);
    hn::Store(b, d, s.b + at);
    hn::Store(hn::VecFromMask(d, rare), d, s.rare + at);
}

template <class K>
HWY_INLINE void staged_second(const float* x, const float* y, float* out, const StagedSlots& s, std::size_t at) {
    const DF d;
    MF rare = hn::MaskFromVec(hn::Load(d, s.rare + at));
    VF r = K::second(hn::Load(d, s.a + at), hn::Load(d, s.b + at), rare);
    if (!hn::AllFalse(d, rare)) {
        Saved<float> sx, sy;
        hn::Store(hn::LoadU(d, x), d, sx.v);
        hn::Store(hn::LoadU(d, y), d, sy.v);
        r = finish(rare, r, K::scalar, sx, sy);
    }
    hn::StoreU(r, d, out);
}

template <class K>
HWY_INLINE void binary_staged(const float* x, const float* y, float* out, std::size_t n) {
    const std::size_t N = hn::Lanes(DF());
    const std::size_t B = kStagedBlock * N;
    if (n < B) return binary<K>(x, y, out, n);
    StagedSlots s;
    for (std::size_t v = 0; v < B; v += N) staged_first<K>(x + v, y + v, s, v);
    std::size_t i = 0;  // the block whose first halves are in s
    for (; i + 2 * B <= n; i += B) {
        for (std::size_t v = 0; v < B; v += N) {
            staged_second<K>(x + i + v, y + i + v, out + i + v, s, v);
            staged_first<K>(x + i + B + v, y + i + B + v, s, v);
        }
    }
    for (std::size_t v = 0; v < B; v += N) staged_second<K>(x + i + v, y + i + v, out + i + v, s, v);
    i += B;
    binary<K>(x + i, y + i, out + i, n - i);
}

// int f(float): K::eval(VF x) -> VI, no rare lanes. Four vectors per iteration: the
// kernels are a few operations, and a loop of one vector runs at the processor's rate
// of taken branches rather than of its vector units.
template <class K>
HWY_INLINE void to_int(const float* x, int* out, std::size_t n) {
    const DF d;
    const DI di;
    const std::size_t N = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + 4 * N <= n; i += 4 * N) {
        const VF v0 = hn::LoadU(d, x + i), v1 = hn::LoadU(d, x + i + N);
        const VF v2 = hn::LoadU(d, x + i + 2 * N), v3 = hn::LoadU(d, x + i + 3 * N);
        hn::StoreU(K::eval(v0), di, out + i);
        hn::StoreU(K::eval(v1), di, out + i + N);
        hn::StoreU(K::eval(v2), di, out + i + 2 * N);
        hn::StoreU(K::eval(v3), di, out + i + 3 * N);
    }
    for (; i + N <= n; i += N) hn::StoreU(K::eval(hn::LoadU(d, x + i)), di, out + i);
    for (; i < n; ++i) out[i] = K::scalar(x[i]);
}

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // per-target include guard
