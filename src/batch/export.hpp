// SPDX-License-Identifier: MIT
// The dispatch of the family files' vector kernels: HWY_EXPORT makes the table of a
// kernel's per-target versions, and k_NAME calls the one for the processor (or for
// the target the tests select).
#pragma once

#include "hwy/highway.h"

// k_NAME with the parameter list PARAMS, calling FN with ARGS.
#define DETMATH_BATCH_EXPORT(NAME, FN, PARAMS, ARGS) \
    HWY_EXPORT(FN);                                  \
    void k_##NAME PARAMS noexcept { HWY_DYNAMIC_DISPATCH(FN) ARGS; }

#define DETMATH_BATCH_EXPORT_F_F(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (const float* x, float* out, std::size_t n), (x, out, n))
#define DETMATH_BATCH_EXPORT_F_FF(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (const float* x, const float* y, float* out, std::size_t n), (x, y, out, n))
#define DETMATH_BATCH_EXPORT_F_FI(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (const float* x, const int* e, float* out, std::size_t n), (x, e, out, n))
#define DETMATH_BATCH_EXPORT_I_F(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (const float* x, int* out, std::size_t n), (x, out, n))
// jn and yn: one order for the whole array, or an array of orders.
#define DETMATH_BATCH_EXPORT_F_ORDER(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (int order, const float* x, float* out, std::size_t n), (order, x, out, n))
#define DETMATH_BATCH_EXPORT_F_IF(NAME, FN) \
    DETMATH_BATCH_EXPORT(NAME, FN, (const int* order, const float* x, float* out, std::size_t n), (order, x, out, n))

// The functions a family leaves as loops over the scalar function.
#define DETMATH_BATCH_LOOP_F_F(NAME, SCALAR) \
    void k_##NAME(const float* x, float* out, std::size_t n) noexcept { loop1(SCALAR, x, out, n); }
#define DETMATH_BATCH_LOOP_F_FF(NAME, SCALAR) \
    void k_##NAME(const float* x, const float* y, float* out, std::size_t n) noexcept { loop2(SCALAR, x, y, out, n); }
