// SPDX-License-Identifier: MIT
// libFuzzer target: the two-argument array functions (both families) against their
// scalar functions.
//
// The input picks a function, a Highway target the processor supports, an offset of
// the arrays from a 64-byte boundary and whether the result overwrites the first
// input; the rest is read as pairs of 32-bit patterns (for scalb, ldexp and the order
// arrays of jn and yn the second of a pair is an int). Any element whose bits differ
// from the scalar function's traps.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DDETMATH_FUZZ=ON
//   cmake --build build-fuzz --target batch_fuzz && build-fuzz/batch_fuzz -max_total_time=60
#include <cstdint>
#include <cstring>
#include <vector>

#include "batch/kernels.hpp"
#include "core/bits.hpp"
#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace {

namespace batch = detmath::batch;
namespace kd = detmath::batch::detail;

using detmath::detail::bits;

void expect(float got, float want) {
    if (bits(got) != bits(want)) __builtin_trap();
}

template <class B, class Array, class Scalar>
void run(Array array, Scalar scalar, const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off,
         bool in_place) {
    std::vector<float> x(n + 16), out(n + 16);
    std::vector<B> y(n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&x[off + i], &a[i], 4);
        std::memcpy(&y[off + i], &b[i], 4);
    }
    float* o = in_place ? &x[off] : &out[off];
    array(&x[off], &y[off], o, n);
    for (std::size_t i = 0; i < n; ++i) {
        float xi;
        B yi;
        std::memcpy(&xi, &a[i], 4);
        std::memcpy(&yi, &b[i], 4);
        expect(o[i], scalar(xi, yi));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned fn = data[0] % 15, target = data[1], shape = data[2];
    data += 3, size -= 3;
    const std::size_t n = size / 8;
    std::vector<std::uint32_t> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&a[i], data + 8 * i, 4);
        std::memcpy(&b[i], data + 8 * i + 4, 4);
    }
    kd::Target ts[64];
    const std::size_t nt = kd::k_targets(ts, 64);
    kd::k_select(ts[target % nt].id);
    const std::size_t off = shape % 16;
    const bool in_place = (shape & 16) != 0;
    using FF = void (*)(const float*, const float*, float*, std::size_t) noexcept;
    using FI = void (*)(const float*, const int*, float*, std::size_t) noexcept;
    switch (fn) {
        case 0: run<float>(FF{batch::copysign}, detmath::copysign, a.data(), b.data(), n, off, in_place); break;
        case 1: run<float>(FF{batch::drem}, detmath::drem, a.data(), b.data(), n, off, in_place); break;
        case 2: run<float>(FF{batch::fmod}, detmath::fmod, a.data(), b.data(), n, off, in_place); break;
        case 3: run<float>(FF{batch::hypot}, detmath::hypot, a.data(), b.data(), n, off, in_place); break;
        case 4: run<float>(FF{batch::pow}, detmath::pow, a.data(), b.data(), n, off, in_place); break;
        case 5: run<float>(FF{batch::my_atan2}, detmath::my_atan2, a.data(), b.data(), n, off, in_place); break;
        case 6: run<int>(FI{batch::scalb}, detmath::scalb, a.data(), b.data(), n, off, in_place); break;
        case 7: run<int>(FI{batch::ldexp}, detmath::ldexp, a.data(), b.data(), n, off, in_place); break;
        case 8:
        case 9: {  // cabs and z_abs over the pairs as complex numbers
            std::vector<detmath::complex> z(n + 16);
            std::vector<float> out(n + 16);
            for (std::size_t i = 0; i < n; ++i) {
                std::memcpy(&z[off + i].x, &a[i], 4);
                std::memcpy(&z[off + i].y, &b[i], 4);
            }
            using C = void (*)(const detmath::complex*, float*, std::size_t) noexcept;
            (fn == 8 ? C{batch::cabs} : C{batch::z_abs})(&z[off], &out[off], n);
            for (std::size_t i = 0; i < n; ++i) expect(out[off + i], detmath::cabs(z[off + i]));
            break;
        }
        case 10:
        case 11: {  // jn and yn with an array of orders, bounded so that each call stays short
            std::vector<int> order(n + 16);
            std::vector<float> x(n + 16), out(n + 16);
            for (std::size_t i = 0; i < n; ++i) {
                order[off + i] = static_cast<int>(a[i] % 201) - 100;
                std::memcpy(&x[off + i], &b[i], 4);
            }
            float* o = in_place ? &x[off] : &out[off];
            const std::vector<float> x0 = x;
            using O = void (*)(const int*, const float*, float*, std::size_t) noexcept;
            (fn == 10 ? O{batch::jn} : O{batch::yn})(&order[off], &x[off], o, n);
            for (std::size_t i = 0; i < n; ++i)
                expect(o[i], (fn == 10 ? detmath::jn : detmath::yn)(order[off + i], x0[off + i]));
            break;
        }
        // The correctly rounded family's kernels of two arguments.
        case 12: run<float>(FF{batch::cr::hypot}, detmath::cr::hypot, a.data(), b.data(), n, off, in_place); break;
        case 13: run<float>(FF{batch::cr::pow}, detmath::cr::pow, a.data(), b.data(), n, off, in_place); break;
        case 14: run<float>(FF{batch::cr::atan2}, detmath::cr::atan2, a.data(), b.data(), n, off, in_place); break;
    }
    kd::k_select(0);
    return 0;
}
