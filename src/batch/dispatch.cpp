// SPDX-License-Identifier: MIT
// Which Highway target the array functions run on, and the choice of one for the
// verification tool and the tests.
#include "core/mathimpl.hpp"

#include "batch/kernels.hpp"

#if DETMATH_HAVE_HWY

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "batch/dispatch.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "hwy/highway.h"
#include "hwy/targets.h"

HWY_BEFORE_NAMESPACE();
namespace detmath::batch::detail::HWY_NAMESPACE {

std::size_t float_lanes() { return hwy::HWY_NAMESPACE::Lanes(hwy::HWY_NAMESPACE::ScalableTag<float>()); }
std::int64_t this_target() { return HWY_TARGET; }

}  // namespace detmath::batch::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace detmath::batch::detail {

HWY_EXPORT(float_lanes);
HWY_EXPORT(this_target);

const char* k_target_name() noexcept { return hwy::TargetName(HWY_DYNAMIC_DISPATCH(this_target)()); }
std::size_t k_lanes() noexcept { return HWY_DYNAMIC_DISPATCH(float_lanes)(); }

// The compiled targets that the processor supports, from the lowest target bit up
// (on x86 the best first).
std::size_t k_targets(Target* out, std::size_t cap) noexcept {
    const std::int64_t have = hwy::SupportedTargets() & HWY_TARGETS;
    std::size_t n = 0;
    for (std::int64_t bits = have; bits != 0 && n < cap; bits &= bits - 1) {
        const std::int64_t id = bits & -bits;
        out[n++] = Target{id, hwy::TargetName(id)};
    }
    return n;
}

// Restricting the supported set to one target makes every dispatch table choose it.
void k_select(std::int64_t id) noexcept { hwy::SetSupportedTargetsForTest(id); }

}  // namespace detmath::batch::detail
#endif  // HWY_ONCE
#endif  // DETMATH_HAVE_HWY
