// SPDX-License-Identifier: MIT
// The floating-point control state that results depend on, read and set cheaply.
//
// Every result assumes round to nearest, gradual underflow (no flush-to-zero, no
// denormals-are-zero) and no trapping exceptions. A fast-math link, fesetround or an
// engine that sets flush-to-zero changes that for the whole thread. These primitives
// read the control word, say whether it is the default, and switch to the default and
// back; the sticky exception flags are never cleared or overwritten, so a caller that
// inspects them sees what it would have seen without the switch.
//
//   x86 with SSE2: MXCSR (rounding, FZ, DAZ, exception masks; flags kept apart)
//   AArch64:       FPCR  (rounding, FZ, FZ16, DN, AHP, trap enables; flags live in FPSR)
//   elsewhere:     the rounding mode through <cfenv>
#pragma once

#include <cstdint>

#include "core/mathimpl.hpp"  // the build guards every library source must pass

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <xmmintrin.h>
#define DETMATH_FENV_MXCSR 1
#define DETMATH_FENV_MXCSR_INTRINSIC 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__)))
#define DETMATH_FENV_MXCSR 1
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
#define DETMATH_FENV_FPCR 1
#else
#include <cfenv>
#define DETMATH_FENV_CFENV 1
#endif

namespace detmath::detail {

#if defined(DETMATH_FENV_MXCSR)

using fp_word = std::uint32_t;
// Bits 0-5 are the sticky flags; bits 6 (DAZ), 7-12 (masks), 13-14 (rounding), 15 (FZ)
// are control. The default: every exception masked, round to nearest, FZ and DAZ off.
inline constexpr fp_word fp_flag_bits = 0x003f;
inline constexpr fp_word fp_control_bits = 0xffc0;
inline constexpr fp_word fp_default_control = 0x1f80;

inline fp_word fp_read() noexcept {
#if defined(DETMATH_FENV_MXCSR_INTRINSIC)
    return _mm_getcsr();
#else
    fp_word w;
    __asm__ __volatile__("stmxcsr %0" : "=m"(w));
    return w;
#endif
}

inline void fp_write(fp_word w) noexcept {
#if defined(DETMATH_FENV_MXCSR_INTRINSIC)
    _mm_setcsr(w);
#else
    __asm__ __volatile__("ldmxcsr %0" : : "m"(w) : "memory");
#endif
}

#elif defined(DETMATH_FENV_FPCR)

using fp_word = std::uint64_t;
// FPCR: bits 8-12 and 15 trap enables, 19 FZ16, 22-23 rounding, 24 FZ, 25 DN, 26 AHP.
// All zero by default; the other bits are reserved or unrelated and are kept.
inline constexpr fp_word fp_flag_bits = 0;
inline constexpr fp_word fp_control_bits = 0x07c89f00;
inline constexpr fp_word fp_default_control = 0;

inline fp_word fp_read() noexcept {
    fp_word w;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(w));
    return w;
}

inline void fp_write(fp_word w) noexcept { __asm__ __volatile__("msr fpcr, %0" : : "r"(w) : "memory"); }

#else

// What <cfenv> can tell portably: the rounding mode. fesetround leaves the flags alone.
using fp_word = int;
inline constexpr fp_word fp_flag_bits = 0;
inline constexpr fp_word fp_control_bits = ~0;
inline constexpr fp_word fp_default_control = FE_TONEAREST;

inline fp_word fp_read() noexcept { return std::fegetround(); }
inline void fp_write(fp_word w) noexcept { std::fesetround(w); }

#endif

// Whether a control word read by fp_read is the environment results assume.
constexpr bool fp_default(fp_word w) noexcept { return (w & fp_control_bits) == fp_default_control; }

// w with the default control and its own flags.
constexpr fp_word fp_defaulted(fp_word w) noexcept {
    return static_cast<fp_word>((w & ~fp_control_bits) | fp_default_control);
}

// Back to the control of saved, keeping every flag raised since (the flags present at
// the switch were kept by it, so they are among them).
inline void fp_restore(fp_word saved) noexcept {
    if constexpr (fp_flag_bits != 0)
        fp_write(static_cast<fp_word>((saved & ~fp_flag_bits) | (fp_read() & fp_flag_bits)));
    else
        fp_write(saved);
}

// Computes in the default environment for its lifetime: one read, and in the default
// case one predictable branch and nothing else. Writes only if the word differs, and
// restores on destruction only if it wrote. Nests: an inner scope finds the default.
class default_fp_scope {
public:
    default_fp_scope() noexcept : saved_(fp_read()), wrote_(!fp_default(saved_)) {
        if (wrote_) [[unlikely]]
            fp_write(fp_defaulted(saved_));
    }
    ~default_fp_scope() {
        if (wrote_) [[unlikely]]
            fp_restore(saved_);
    }
    default_fp_scope(const default_fp_scope&) = delete;
    default_fp_scope& operator=(const default_fp_scope&) = delete;

private:
    fp_word saved_;
    bool wrote_;
};

// Makes each value look modified here, after any switch of the environment above, so
// that the compiler cannot compute with it earlier. Costs nothing at run time where the
// value can stay in its register.
inline void fp_barrier() noexcept {}
template <class... T>
inline void fp_barrier(float& v, T&... rest) noexcept {
#if defined(DETMATH_FENV_MXCSR) && !defined(DETMATH_FENV_MXCSR_INTRINSIC)
    __asm__ __volatile__("" : "+x"(v));
#elif defined(DETMATH_FENV_FPCR)
    __asm__ __volatile__("" : "+w"(v));
#else
    volatile float through_memory = v;
    v = through_memory;
#endif
    fp_barrier(rest...);
}

// r, after a barrier: computed before whatever follows (the restore of the environment).
inline float fp_barrier_result(float r) noexcept {
    fp_barrier(r);
    return r;
}

}  // namespace detmath::detail
