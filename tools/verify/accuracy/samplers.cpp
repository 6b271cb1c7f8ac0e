// SPDX-License-Identifier: MIT
// The samples of the functions of two arguments and of jn/yn. All draw from one fixed
// mt19937_64 sequence per function, so a sample is reproducible and each smaller
// sample is a prefix of a larger one.
#include <algorithm>
#include <cmath>

#include "accuracy.hpp"

namespace detmath::accuracy {

namespace {

float any_finite(std::mt19937_64& g) {
    for (;;) {
        const float v = f32(static_cast<std::uint32_t>(g()));
        if (std::isfinite(v)) return v;
    }
}
// A finite float whose binade lies within `spread` of that of `near`.
float near_binade(std::mt19937_64& g, float near, int spread) {
    const int e0 = static_cast<int>((bits(near) >> 23) & 0xff);
    const int e = std::clamp(e0 + static_cast<int>(g() % (2 * spread + 1)) - spread, 0, 254);
    return f32((static_cast<std::uint32_t>(g() & 1) << 31) | (static_cast<std::uint32_t>(e) << 23) |
               static_cast<std::uint32_t>(g() & 0x7fffff));
}
double uniform(std::mt19937_64& g, double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(g() >> 11) * 0x1p-53;
}

}  // namespace

// Half the pairs over all finite patterns, half with binades at most 12 apart.
Args pair_any(std::mt19937_64& g) {
    Args a;
    a.x = any_finite(g);
    a.y = (g() & 1) ? any_finite(g) : near_binade(g, a.x, 12);
    return a;
}
// The same for a remainder: the dividend at most 40 binades above the divisor half of the time.
Args pair_rem(std::mt19937_64& g) {
    Args a;
    a.y = any_finite(g);
    if (g() & 1) {
        a.x = any_finite(g);
    } else {
        a.x = near_binade(g, a.y, 40);
    }
    return a;
}
// pow: positive bases with an exponent aimed at a result between 2^-160 and 2^160;
// bases near 1 with large exponents; negative bases and small integral exponents.
Args pair_pow(std::mt19937_64& g) {
    Args a;
    switch (g() % 4) {
    case 0:
    case 1: {
        do a.x = std::fabs(any_finite(g)); while (a.x == 0 || a.x == 1);
        a.y = static_cast<float>(uniform(g, -160, 160) / std::log2(static_cast<double>(a.x)));
        break;
    }
    case 2:
        a.x = static_cast<float>(uniform(g, 0.5, 2.0));
        a.y = near_binade(g, 1024.0f, 12);
        break;
    default:
        a.x = static_cast<float>(uniform(g, 0.0625, 16.0)) * ((g() & 1) ? -1.0f : 1.0f);
        if (g() % 4 == 0) a.x = std::round(a.x);
        a.y = static_cast<float>(static_cast<int>(g() % 81) - 40);
        break;
    }
    return a;
}
// scalb/ldexp: any finite x, n over the whole range that moves it (and beyond).
Args pair_scale(std::mt19937_64& g) {
    Args a;
    a.x = any_finite(g);
    a.n = static_cast<int>(g() % 601) - 300;
    if (g() % 64 == 0) a.n = (g() & 1) ? 2147483647 : -2147483647 - 1;
    return a;
}
// copysign: any patterns, NaNs and infinities included.
Args pair_sign(std::mt19937_64& g) {
    Args a;
    a.x = f32(static_cast<std::uint32_t>(g()));
    a.y = f32(static_cast<std::uint32_t>(g()));
    if (a.x != a.x) a.x = 1.5f;  // a NaN's payload is not part of the contract
    return a;
}
// jn/yn: orders -8..40; x mostly in (0, 100], some down to 2^-30 and up to 2^40,
// negative x for jn only.
namespace {
Args bessel_args(std::mt19937_64& g, bool negative_x) {
    Args a;
    a.n = static_cast<int>(g() % 49) - 8;
    switch (g() % 5) {
    case 0:
        a.x = near_binade(g, 1.0f, 30);
        break;
    case 1:
        a.x = near_binade(g, 0x1p20f, 20);
        break;
    default:
        a.x = static_cast<float>(uniform(g, 0, 100));
        break;
    }
    a.x = std::fabs(a.x);
    if (negative_x && (g() & 1)) a.x = -a.x;
    return a;
}
}  // namespace
Args sample_jn(std::mt19937_64& g) { return bessel_args(g, true); }
Args sample_yn(std::mt19937_64& g) { return bessel_args(g, false); }

}  // namespace detmath::accuracy
