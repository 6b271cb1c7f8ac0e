// SPDX-License-Identifier: MIT
// libFuzzer target: the two-argument array functions (both families) against their
// scalar functions, every one that src/batch/functions.def generates from the registry
// (two floats, or a float and an int) and those written out (cabs, z_abs, the order
// arrays of jn and yn).
//
// The input picks a function, a Highway target the processor supports, an offset of
// the arrays from a 64-byte boundary and whether the result overwrites the first
// input; the rest is read as pairs of 32-bit patterns (for the float-and-int functions
// and the order arrays of jn and yn one of a pair is an int). Any element whose bits differ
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

using Case = void (*)(const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place);
using FF = void (*)(const float*, const float*, float*, std::size_t) noexcept;
using FI = void (*)(const float*, const int*, float*, std::size_t) noexcept;

// cabs and z_abs over the pairs as complex numbers.
template <bool Z>
void complex_case(const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool) {
    std::vector<detmath::complex> z(n + 16);
    std::vector<float> out(n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&z[off + i].x, &a[i], 4);
        std::memcpy(&z[off + i].y, &b[i], 4);
    }
    using C = void (*)(const detmath::complex*, float*, std::size_t) noexcept;
    (Z ? C{batch::z_abs} : C{batch::cabs})(&z[off], &out[off], n);
    for (std::size_t i = 0; i < n; ++i) expect(out[off + i], detmath::cabs(z[off + i]));
}

// jn and yn with an array of orders, bounded so that each call stays short.
template <bool J>
void orders_case(const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place) {
    std::vector<int> order(n + 16);
    std::vector<float> x(n + 16), out(n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        order[off + i] = static_cast<int>(a[i] % 201) - 100;
        std::memcpy(&x[off + i], &b[i], 4);
    }
    float* o = in_place ? &x[off] : &out[off];
    const std::vector<float> x0 = x;
    using O = void (*)(const int*, const float*, float*, std::size_t) noexcept;
    (J ? O{batch::jn} : O{batch::yn})(&order[off], &x[off], o, n);
    for (std::size_t i = 0; i < n; ++i) expect(o[i], (J ? detmath::jn : detmath::yn)(order[off + i], x0[off + i]));
}

const Case cases[] = {
#define DETMATH_BATCH_F_FF(NAME, CNAME, SCALAR)                                                            \
    [](const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place) { \
        run<float>(FF{batch::NAME}, SCALAR, a, b, n, off, in_place);                                      \
    },
#define DETMATH_BATCH_F_FI(NAME, CNAME, SCALAR)                                                            \
    [](const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place) { \
        run<int>(FI{batch::NAME}, SCALAR, a, b, n, off, in_place);                                        \
    },
#define DETMATH_BATCH_CR_F_FF(NAME, CNAME, SCALAR)                                                         \
    [](const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place) { \
        run<float>(FF{batch::cr::NAME}, SCALAR, a, b, n, off, in_place);                                  \
    },
#define DETMATH_BATCH_CR_F_FI(NAME, CNAME, SCALAR)                                                         \
    [](const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::size_t off, bool in_place) { \
        run<int>(FI{batch::cr::NAME}, SCALAR, a, b, n, off, in_place);                                    \
    },
#include "batch/functions.def"
    complex_case<false>, complex_case<true>, orders_case<true>, orders_case<false>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned fn = data[0] % (sizeof cases / sizeof cases[0]), target = data[1], shape = data[2];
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
    cases[fn](a.data(), b.data(), n, shape % 16, (shape & 16) != 0);
    kd::k_select(0);
    return 0;
}
