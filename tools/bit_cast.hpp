// SPDX-License-Identifier: MIT
// std::bit_cast for the command's sources, or the compiler's builtin behind it where the
// standard library predates it (libc++ 13, as in Debian's emscripten).
#pragma once

#include <bit>

namespace detmath::cli {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace detmath::cli
