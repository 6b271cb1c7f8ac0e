// Kernel log_L(z) = z·(L1 + z·(L2 + ... + z·L7)) for 0 <= z = s² <= about 0.0295:
// (ln((1 + s)/(1 - s)) - 2s)/s, the series 2s²/3 + 2s⁴/5 + ... with its last two
// coefficients adjusted for the interval. Horner's rule from the top coefficient.
#include "mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

namespace detmath::detail {

namespace {

constexpr float L1 = f32(0x3f2aaaab);  // 0.6666667
constexpr float L2 = f32(0x3ecccccd);  // 0.4
constexpr float L3 = f32(0x3e924925);  // 0.2857143
constexpr float L4 = f32(0x3e638e29);  // 0.22222199
constexpr float L5 = f32(0x3e3a331e);  // 0.18183562
constexpr float L6 = f32(0x3e1cd0f6);  // 0.15314087
constexpr float L7 = f32(0x3e1781d0);  // 0.14795613

}  // namespace

float log_L(float z) noexcept {
    return z * (L1 + z * (L2 + z * (L3 + z * (L4 + z * (L5 + z * (L6 + z * L7))))));
}

}  // namespace detmath::detail
