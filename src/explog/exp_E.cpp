// Kernel exp_E(x, c) = e^(x + c) - 1 - x for |x| <= about 0.35, c a small correction
// to x.
//
// Approximation: with z = x², p = z·(p1 + p2·z) and q = z·(q1 + q2·z) form a rational
// approximation of x·coth(x/2) - 2; e^x - 1 - x is then x²/2 plus a correction
// arranged so that its large terms cancel exactly, and the first-order effect of c,
// c·(1 + x + ...), is folded in. The relative error of x + exp_E(x, c) is about 2e-8.
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "ieee/support.hpp"

namespace detmath::detail {

namespace {

constexpr float p1 = f32(0x3c6387fc);     // 0.013887402
constexpr float p2 = f32(0x380a98bf);     // 3.304402e-05
constexpr float q1 = f32(0x3de38caa);     // 0.11110814
constexpr float q2 = f32(0x3a81fe26);     // 0.0009917661
constexpr float zero = f32(0x00000000);   // 0
constexpr float one = f32(0x3f800000);    // 1
constexpr float half = f32(0x3f000000);   // 0.5
constexpr float small = f32(0x1fec1e4a);  // 1e-19

}  // namespace

float exp_E(float x, float c) noexcept {
    // Tiny (or NaN) x: x²/2 is lost below x, the answer is ±0 whatever c is.
    if (!(copysign(x, one) > small)) return copysign(zero, x);

    const float z = x * x;
    float p = z * (z * p2 + p1);
    const float q = z * (z * q2 + q1);
    const float xp = x * p;
    const float xh = x * half;
    const float w = xh - (q - xp);
    p = p + p;
    c = c + x * ((xh * w - (q - (p + xp))) / (one - w) + c);
    return z * half + c;
}

}  // namespace detmath::detail
