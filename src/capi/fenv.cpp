// SPDX-License-Identifier: MIT
// The C interface to the floating-point environment: the C++ functions, with the saved
// state carried in the C header's opaque record.
#include "core/mathimpl.hpp"  // first: the build guards and pragmas hold for all that follows

#include "detmath/detmath.h"

#include "detmath/math.hpp"

namespace {

static_assert(sizeof(detmath_fp_env_t) == sizeof(detmath::fp_environment_saved));

}  // namespace

extern "C" {

int detmath_fp_environment_ok(void) noexcept { return detmath::fp_environment_ok() ? 1 : 0; }

detmath_fp_env_t detmath_fp_environment_enter(void) noexcept {
    const detmath::fp_environment_saved s = detmath::fp_environment_enter();
    return {{s.word, s.changed}};
}

void detmath_fp_environment_leave(detmath_fp_env_t saved) noexcept {
    detmath::fp_environment_leave({saved.opaque[0], saved.opaque[1]});
}

}  // extern "C"
