// SPDX-License-Identifier: MIT
// Comparison of the array functions with their scalar functions, shared by the
// verification tool (tools/verify/batch_verify.cpp) and the test suite.
//
// Every check hands the array function a block of arguments cut into runs of varying
// length (1 to a few times the widest vector, so runs end in every tail position),
// each starting at a varying offset from a 64-byte boundary in both the input and
// the output buffer, and every few blocks in place (out == x). Every element's bits
// are compared with the scalar function's, NaNs included. A mismatch is recorded
// with its arguments.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "batch/kernels.hpp"
#include "core/bits.hpp"
#include "detmath/batch.hpp"

namespace detmath::verify {

struct Mismatch {
    std::string function;
    std::uint32_t a = 0, b = 0;  // the arguments' bits (an int argument as its value)
    std::uint32_t got = 0, want = 0;
};

// Run lengths and offsets from a small fixed generator, so that every block is cut
// differently and a failure can be replayed from its block number.
struct Cuts {
    std::uint64_t s;
    explicit Cuts(std::uint64_t seed) : s(seed * 0x9e3779b97f4a7c15u + 1) {}
    unsigned next(unsigned bound) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<unsigned>(s % bound);
    }
};

inline constexpr std::size_t kPad = 16;  // floats of room before each run for offsets

template <class T>
struct Buffer {
    std::vector<T> v;
    explicit Buffer(std::size_t n) : v(n + 2 * kPad + 64 / sizeof(T)) {}
    // A pointer off by `off` elements from a 64-byte boundary.
    T* at(std::size_t off) {
        auto p = reinterpret_cast<std::uintptr_t>(v.data());
        const std::size_t skip = ((64 - p % 64) % 64) / sizeof(T);
        return v.data() + skip + off;
    }
};

inline std::uint32_t bits_of(float x) { return detmath::detail::bits(x); }
inline std::uint32_t bits_of(int x) { return static_cast<std::uint32_t>(x); }

// The driver: for a block of arguments, produce the reference and run the cut array
// calls. Kept as a class per shape to keep each call site short.
class Checker {
public:

    // One-argument float functions (F_F): array(x, out, n) vs scalar(x).
    template <class Scalar>
    void unary(const char* name, void (*array)(const float*, float*, std::size_t) noexcept, Scalar scalar,
               const float* x, std::size_t n, std::uint64_t block) {
        want_f_.resize(n);
        for (std::size_t i = 0; i < n; ++i) want_f_[i] = scalar(x[i]);
        unary_against(name, array, x, want_f_.data(), n, block);
    }

    // The same against scalar results computed beforehand (once for every target).
    void unary_against(const char* name, void (*array)(const float*, float*, std::size_t) noexcept,
                       const float* x, const float* want, std::size_t n, std::uint64_t block) {
        Buffer<float> in(n), out(n);
        Cuts c(block);
        const bool in_place = block % 3 == 0;
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            const std::size_t oi = c.next(kPad), oo = in_place ? oi : c.next(kPad);
            float* xi = in.at(oi);
            float* yo = in_place ? xi : out.at(oo);
            std::memcpy(xi, x + i, len * sizeof(float));
            array(xi, yo, len);
            for (std::size_t j = 0; j < len; ++j)
                if (bits_of(yo[j]) != bits_of(want[i + j]))
                    record(name, bits_of(x[i + j]), 0, bits_of(yo[j]), bits_of(want[i + j]));
            i += len;
        }
    }

    // Two-argument functions whose arguments are A and B (float or int).
    template <class A, class B, class Scalar>
    void binary(const char* name, void (*array)(const A*, const B*, float*, std::size_t) noexcept,
                Scalar scalar, const A* x, const B* y, std::size_t n, std::uint64_t block) {
        want_f_.resize(n);
        for (std::size_t i = 0; i < n; ++i) want_f_[i] = scalar(x[i], y[i]);
        Buffer<A> in1(n);
        Buffer<B> in2(n);
        Buffer<float> out(n);
        Cuts c(block);
        const int in_place = static_cast<int>(block % 4);  // 1: out == x, 2: out == y (float inputs only)
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            A* xi = in1.at(c.next(kPad));
            B* yi = in2.at(c.next(kPad));
            float* o = out.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(A));
            std::memcpy(yi, y + i, len * sizeof(B));
            if constexpr (std::is_same_v<A, float>)
                if (in_place == 1) o = xi;
            if constexpr (std::is_same_v<B, float>)
                if (in_place == 2) o = yi;
            array(xi, yi, o, len);
            for (std::size_t j = 0; j < len; ++j)
                if (bits_of(o[j]) != bits_of(want_f_[i + j]))
                    record(name, bits_of(x[i + j]), bits_of(y[i + j]), bits_of(o[j]), bits_of(want_f_[i + j]));
            i += len;
        }
    }

    // int f(float): logb, finite.
    template <class Scalar>
    void to_int(const char* name, void (*array)(const float*, int*, std::size_t) noexcept, Scalar scalar,
                const float* x, std::size_t n, std::uint64_t block) {
        Buffer<float> in(n);
        Buffer<int> out(n);
        Cuts c(block);
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in.at(c.next(kPad));
            int* o = out.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(float));
            array(xi, o, len);
            for (std::size_t j = 0; j < len; ++j)
                if (o[j] != scalar(x[i + j]))
                    record(name, bits_of(x[i + j]), 0, bits_of(o[j]), bits_of(scalar(x[i + j])));
            i += len;
        }
    }

    // Three float arguments (fma): every few blocks out is one of the inputs.
    template <class Scalar>
    void ternary(const char* name,
                 void (*array)(const float*, const float*, const float*, float*, std::size_t) noexcept,
                 Scalar scalar, const float* x, const float* y, const float* z, std::size_t n, std::uint64_t block) {
        want_f_.resize(n);
        for (std::size_t i = 0; i < n; ++i) want_f_[i] = scalar(x[i], y[i], z[i]);
        Buffer<float> in1(n), in2(n), in3(n), out(n);
        Cuts c(block);
        const int in_place = static_cast<int>(block % 4);  // 1, 2, 3: out == x, y, z
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in1.at(c.next(kPad));
            float* yi = in2.at(c.next(kPad));
            float* zi = in3.at(c.next(kPad));
            float* o = in_place == 1 ? xi : in_place == 2 ? yi : in_place == 3 ? zi : out.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(float));
            std::memcpy(yi, y + i, len * sizeof(float));
            std::memcpy(zi, z + i, len * sizeof(float));
            array(xi, yi, zi, o, len);
            for (std::size_t j = 0; j < len; ++j)
                if (bits_of(o[j]) != bits_of(want_f_[i + j]))
                    record(name, bits_of(x[i + j]), bits_of(y[i + j]), bits_of(o[j]), bits_of(want_f_[i + j]));
            i += len;
        }
    }

    // A float result and a second output S through a pointer, scalar(x, &second):
    // frexp, lgamma_r, modf, sincos (its sine as the result). Every few blocks the
    // result, or (S = float) the second output, is written over x.
    template <class S, class Scalar>
    void two_outputs(const char* name, void (*array)(const float*, float*, S*, std::size_t) noexcept,
                     Scalar scalar, const float* x, std::size_t n, std::uint64_t block) {
        Buffer<float> in(n), out(n);
        Buffer<S> out2(n);
        Cuts c(block);
        const int in_place = static_cast<int>(block % 3);  // 1: out == x, 2: second == x (S = float)
        const std::string second = std::string(name) + " second";
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in.at(c.next(kPad));
            float* o = in_place == 1 ? xi : out.at(c.next(kPad));
            S* o2 = out2.at(c.next(kPad));
            if constexpr (std::is_same_v<S, float>)
                if (in_place == 2) o2 = xi;
            std::memcpy(xi, x + i, len * sizeof(float));
            array(xi, o, o2, len);
            for (std::size_t j = 0; j < len; ++j) {
                S w2{};
                const float w = scalar(x[i + j], &w2);
                if (bits_of(o[j]) != bits_of(w)) record(name, bits_of(x[i + j]), 0, bits_of(o[j]), bits_of(w));
                if (bits_of(o2[j]) != bits_of(w2)) record(second.c_str(), bits_of(x[i + j]), 0, bits_of(o2[j]), bits_of(w2));
            }
            i += len;
        }
    }

    // Two float arguments, a float result and an int through a pointer (remquo);
    // every few blocks the result is written over x or over y.
    template <class Scalar>
    void binary_two_outputs(const char* name,
                            void (*array)(const float*, const float*, float*, int*, std::size_t) noexcept,
                            Scalar scalar, const float* x, const float* y, std::size_t n, std::uint64_t block) {
        Buffer<float> in1(n), in2(n), out(n);
        Buffer<int> out2(n);
        Cuts c(block);
        const int in_place = static_cast<int>(block % 3);  // 1: out == x, 2: out == y
        const std::string second = std::string(name) + " second";
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in1.at(c.next(kPad));
            float* yi = in2.at(c.next(kPad));
            float* o = in_place == 1 ? xi : in_place == 2 ? yi : out.at(c.next(kPad));
            int* o2 = out2.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(float));
            std::memcpy(yi, y + i, len * sizeof(float));
            array(xi, yi, o, o2, len);
            for (std::size_t j = 0; j < len; ++j) {
                int w2 = 0;
                const float w = scalar(x[i + j], y[i + j], &w2);
                if (bits_of(o[j]) != bits_of(w))
                    record(name, bits_of(x[i + j]), bits_of(y[i + j]), bits_of(o[j]), bits_of(w));
                if (o2[j] != w2) record(second.c_str(), bits_of(x[i + j]), bits_of(y[i + j]), bits_of(o2[j]), bits_of(w2));
            }
            i += len;
        }
    }

    // lgamma_r: values and signs.
    void lgamma_r(const float* x, std::size_t n, std::uint64_t block) {
        Buffer<float> in(n), out(n);
        Buffer<int> sign(n);
        Cuts c(block);
        const bool in_place = block % 3 == 0;
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in.at(c.next(kPad));
            float* o = in_place ? xi : out.at(c.next(kPad));
            int* s = sign.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(float));
            batch::lgamma_r(xi, o, s, len);
            for (std::size_t j = 0; j < len; ++j) {
                int ws = 0;
                const float w = detmath::lgamma_r(x[i + j], &ws);
                if (bits_of(o[j]) != bits_of(w)) record("lgamma_r", bits_of(x[i + j]), 0, bits_of(o[j]), bits_of(w));
                if (s[j] != ws) record("lgamma_r sign", bits_of(x[i + j]), 0, bits_of(s[j]), bits_of(ws));
            }
            i += len;
        }
    }

    // cabs and z_abs over complex numbers made of the pairs (x[i], y[i]).
    void complex_abs(const char* name, void (*array)(const complex*, float*, std::size_t) noexcept,
                     const float* x, const float* y, std::size_t n, std::uint64_t block) {
        Buffer<complex> in(n);
        Buffer<float> out(n);
        Cuts c(block);
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            complex* zi = in.at(c.next(kPad));
            float* o = out.at(c.next(kPad));
            for (std::size_t j = 0; j < len; ++j) zi[j] = complex{x[i + j], y[i + j]};
            array(zi, o, len);
            for (std::size_t j = 0; j < len; ++j) {
                const float w = detmath::cabs(complex{x[i + j], y[i + j]});
                if (bits_of(o[j]) != bits_of(w)) record(name, bits_of(x[i + j]), bits_of(y[i + j]), bits_of(o[j]), bits_of(w));
            }
            i += len;
        }
    }

    // jn, yn with one order for the whole run.
    void one_order(const char* name, void (*array)(int, const float*, float*, std::size_t) noexcept,
                   float (*scalar)(int, float) noexcept, int order, const float* x, std::size_t n,
                   std::uint64_t block) {
        Buffer<float> in(n), out(n);
        Cuts c(block);
        for (std::size_t i = 0; i < n;) {
            const std::size_t len = run(c, n - i);
            float* xi = in.at(c.next(kPad));
            float* o = block % 2 ? xi : out.at(c.next(kPad));
            std::memcpy(xi, x + i, len * sizeof(float));
            array(order, xi, o, len);
            for (std::size_t j = 0; j < len; ++j) {
                const float w = scalar(order, x[i + j]);
                if (bits_of(o[j]) != bits_of(w)) record(name, static_cast<std::uint32_t>(order), bits_of(x[i + j]), bits_of(o[j]), bits_of(w));
            }
            i += len;
        }
    }

    const std::vector<Mismatch>& mismatches() const { return bad_; }
    std::size_t count() const { return count_; }

private:
    // Half the runs are short, up to a few times the widest vector (16 floats), so every
    // tail length of every target occurs; the others are up to 1024 elements long.
    static std::size_t run(Cuts& c, std::size_t left) {
        const std::size_t len = 1 + (c.next(2) ? c.next(53) : c.next(1024));
        return std::min(len, left);
    }

    void record(const char* name, std::uint32_t a, std::uint32_t b, std::uint32_t got, std::uint32_t want) {
        ++count_;
        if (bad_.size() < 20) bad_.push_back({name, a, b, got, want});
    }

    std::vector<float> want_f_;
    std::vector<Mismatch> bad_;
    std::size_t count_ = 0;
};

}  // namespace detmath::verify
