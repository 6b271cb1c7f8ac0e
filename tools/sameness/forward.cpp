// The functions that the replaced forms call but that were not replaced: in the
// replaced forms' namespace, each a call of the library's own.
#include "detmath/math.hpp"

namespace detmath_prev {

float my_atan2(float y, float x) noexcept { return detmath::my_atan2(y, x); }
float log1p(float x) noexcept { return detmath::log1p(x); }

}  // namespace detmath_prev
