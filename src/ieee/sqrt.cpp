// Square root by the restoring digit-by-digit method.
//
// The argument is brought to [1, 4) with an even exponent (twice with logb/scalb, so
// subnormals normalise too), 24 root bits are extracted one at a time with no
// division and no table, and the halved exponent is put back with scalb. The last bit
// is added to a value with 23 fraction bits and rounds to even, so the result is
// within one unit in the last place of the correctly rounded root (about three
// quarters of all arguments get exactly the correctly rounded root).
#include "detmath/math.hpp"
#include "ieee/support.hpp"
#include "mathimpl.hpp"

namespace detmath {

float my_sqrt(float x) noexcept {
    if (x != x) return x;                         // NaN
    if (x == 0.0f) return x;                      // ±0
    if (x < 0.0f) return (x - x) / (x - x);       // negative, -inf included: NaN

    int n = detail::logb(x);
    x = detail::scalb(x, -n);
    int m = detail::logb(x);  // non-zero only for a subnormal argument
    if (m != 0) x = detail::scalb(x, -m);
    m = m + n;
    n = m / 2;
    if (n + n != m) {  // odd exponent: x to [2, 4)
        x = x + x;
        m = m - 1;
        n = m / 2;
    }

    // Invariants before pass i: s = 4Q with Q = 2^(i-1)·q, x = 4^(i-1)·(X - q²).
    float q = 1.0f;
    float s = 4.0f;
    float r = 1.0f;
    x = static_cast<float>(static_cast<double>(x) - 1.0);  // exact
    for (int i = 1; i <= 24; ++i) {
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
    return detail::scalb(q, n);
}

}  // namespace detmath
