// SPDX-License-Identifier: MIT
/* detmath: DETMATH_API marks the public functions and objects of the library, the only
 * names a shared build exports (everything else is hidden). For C and C++.
 *
 * On ELF and Mach-O platforms it gives default visibility. On Windows it is
 * dllexport while the DLL itself is built (DETMATH_BUILDING_SHARED), dllimport for a
 * program that uses the DLL (DETMATH_SHARED, which the CMake package sets for a shared
 * build), and nothing for the static library.
 *
 * DETMATH_INLINE_API marks the public functions that the headers define inline and the
 * library defines out of line as well (copysign, fabs, floor, ...). A program using the
 * DLL compiles the inline definition itself: a function defined inline cannot be
 * imported (GCC ignores dllimport there, with a warning), so the mark is empty for it.
 */
#ifndef DETMATH_EXPORT_H
#define DETMATH_EXPORT_H

#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(DETMATH_BUILDING_SHARED)
#define DETMATH_API __declspec(dllexport)
#elif defined(DETMATH_SHARED)
#define DETMATH_API __declspec(dllimport)
#else
#define DETMATH_API
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define DETMATH_API __attribute__((visibility("default")))
#else
#define DETMATH_API
#endif

#if (defined(_WIN32) || defined(__CYGWIN__)) && !defined(DETMATH_BUILDING_SHARED)
#define DETMATH_INLINE_API
#else
#define DETMATH_INLINE_API DETMATH_API
#endif

#endif /* DETMATH_EXPORT_H */
