// SPDX-License-Identifier: MIT
// The public face of the floating-point environment: detection and the guard.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "core/fenv.hpp"

#include "detmath/math.hpp"

namespace detmath {

bool fp_environment_ok() noexcept { return detail::fp_default(detail::fp_read()); }

fp_environment_saved fp_environment_enter() noexcept {
    const detail::fp_word w = detail::fp_read();
    if (detail::fp_default(w)) return {0, 0};
    detail::fp_write(detail::fp_defaulted(w));
    return {static_cast<unsigned long long>(w), 1};
}

void fp_environment_leave(fp_environment_saved s) noexcept {
    if (s.changed) detail::fp_restore(static_cast<detail::fp_word>(s.word));
}

}  // namespace detmath
