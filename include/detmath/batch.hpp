// SPDX-License-Identifier: MIT
// detmath::batch: every function of detmath over arrays.
//
// For every element the result has exactly the bits the scalar function of the same
// name gives for that element's arguments, whatever the length, the alignment, the
// instruction set the call runs on or the caller's floating-point environment (each
// call switches to the default environment for its duration, if it is not already in
// force, and restores the caller's). Where the library was built with Google Highway
// the work is spread over vector lanes, chosen at run time for the processor.
//
// Every function has two forms:
//
//   void NAME(const float* x, float* out, std::size_t n) noexcept;
//       n elements; out[i] = NAME(x[i]). Two-argument functions take two input
//       arrays in the order of the scalar signature (atan2: y then x). n = 0 does
//       nothing, and then the pointers may be null.
//   [[nodiscard]] bool NAME(std::span<const float> x, std::span<float> out) noexcept;
//       the same over spans. Spans of different sizes are an error: nothing is read
//       or written and the result is false. Otherwise the result is true.
//
// Overlap: out may be the same array as an input (in place: out == x). Any other
// overlap of an output with an input or with another output, such as out == x + 1,
// leaves the results unspecified (never undefined behaviour beyond that).
//
// lgamma writes no global: it gives the values of lgamma_r and drops the signs; use
// lgamma_r for them. logb and finite write int arrays, lgamma_r an int array of signs;
// scalb and ldexp take an int array of exponents; jn and yn take one order for the
// array or an array of orders; cabs and z_abs take an array of complex.
//
// detmath::batch::cr has the array forms of the correctly rounded family
// (detmath/cr.hpp), at the end of this file.
#pragma once

#include <cstddef>
#include <span>

#include "detmath/math.hpp"

namespace detmath::batch {

namespace detail {

// The span forms: the sizes must agree, then the pointer form does the work.
template <class A, class R>
inline bool unary(void (*f)(const A*, R*, std::size_t) noexcept, std::span<const A> x, std::span<R> out) noexcept {
    // Sizes count elements, not bytes, so a float input and an int output compare directly. With 8
    // inputs and 7 outputs the function returns false before f is called, and out keeps its old
    // contents. Two empty spans pass the test: f then runs with n = 0, where null data pointers
    // are allowed, and the result is true.
    if (x.size() != out.size()) return false;
    // f is passed as an overloaded name, for instance logb, which stands for both the pointer form
    // and the span form. Only the pointer form matches the type of this parameter, so deduction
    // settles on it and the span form can't call itself. noexcept is part of that type, so a
    // pointer form declared without it would no longer compile here.
    f(x.data(), out.data(), x.size());
    return true;
}

// Two inputs and one output. A and B are deduced separately so that the inputs may differ in type:
// float with int exponents for scalb and ldexp, int orders with float arguments for the array form
// of jn.
template <class A, class B, class R>
inline bool binary(void (*f)(const A*, const B*, R*, std::size_t) noexcept, std::span<const A> x,
                   std::span<const B> y, std::span<R> out) noexcept {
    // Each span is compared with x only; if y and out both match x, they also match each other.
    // All comparisons come before the call because f receives the single length x.size() and has
    // no way to notice a shorter array.
    if (x.size() != y.size() || x.size() != out.size()) return false;
    // The arguments go on in the order they came. For the atan2 functions the caller's y arrives
    // here as x and the caller's x as y, so reordering anything in this call would break them
    // without a compile error.
    f(x.data(), y.data(), out.data(), x.size());
    // True says only that the sizes agreed and the call was made. It says nothing about the
    // values: a NaN or an infinity among the results still returns true.
    return true;
}

// Three inputs and one output. Its user in this header is cr::fma, whose operands x, y and z must
// stay in that order because z is the addend.
template <class A, class B, class C, class R>
inline bool ternary(void (*f)(const A*, const B*, const C*, R*, std::size_t) noexcept, std::span<const A> x,
                    std::span<const B> y, std::span<const C> z, std::span<R> out) noexcept {
    // Three comparisons with x cover four spans. One wrong size rejects the whole call; there is
    // no fallback to the shortest length.
    if (x.size() != y.size() || x.size() != z.size() || x.size() != out.size()) return false;
    f(x.data(), y.data(), z.data(), out.data(), x.size());
    return true;
}

// One input or two, and two outputs (a result and a second one: frexp's exponent,
// modf's integral part, sincos's cosine, remquo's quotient).
template <class A, class R, class S>
inline bool unary2(void (*f)(const A*, R*, S*, std::size_t) noexcept, std::span<const A> x, std::span<R> out,
                   std::span<S> out2) noexcept {
    // Both outputs are checked before either is written, so a second output of the wrong size
    // can't leave the first one filled and the second one stale.
    if (x.size() != out.size() || x.size() != out2.size()) return false;
    // R and S are separate types because the second output is int for frexp and lgamma_r but float
    // for modf and sincos. Where both are float, swapping the two output spans still compiles and
    // merely exchanges the results.
    f(x.data(), out.data(), out2.data(), x.size());
    return true;
}

// Two inputs and two outputs, as cr::remquo needs: float remainders go to out and int quotients to
// out2.
template <class A, class B, class R, class S>
inline bool binary2(void (*f)(const A*, const B*, R*, S*, std::size_t) noexcept, std::span<const A> x,
                    std::span<const B> y, std::span<R> out, std::span<S> out2) noexcept {
    // The second output has to be as long as the inputs even if the caller only wants the first
    // one. An empty span for out2 is a size mismatch unless the inputs are empty too.
    if (x.size() != y.size() || x.size() != out.size() || x.size() != out2.size()) return false;
    f(x.data(), y.data(), out.data(), out2.data(), x.size());
    return true;
}

}  // namespace detail

// IEEE support primitives
DETMATH_API void copysign(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The pointer form has to be declared before its span form, since the name passed to the helper is
// looked up here. The span forms are plain functions rather than templates, so a
// std::vector<float> or a float array converts to the span parameters at the call; the helpers
// deduce their types from spans that are already built.
[[nodiscard]] inline bool copysign(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return detail::binary(copysign, x, y, out); }
DETMATH_API void scalb(const float* x, const int* e, float* out, std::size_t n) noexcept;
// e holds one exponent per element, paired by index with x. A single exponent for the whole array
// has to be spread into an array of x.size() ints first.
[[nodiscard]] inline bool scalb(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return detail::binary(scalb, x, e, out); }
DETMATH_API void ldexp(const float* x, const int* e, float* out, std::size_t n) noexcept;
// The exponents are int and the values float, so exchanging the two inputs by mistake is a compile
// error here, unlike in the functions whose two inputs are both float.
[[nodiscard]] inline bool ldexp(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return detail::binary(ldexp, x, e, out); }
DETMATH_API void logb(const float* x, int* out, std::size_t n) noexcept;
// The result array is int here, while cr::logb writes float. Moving a caller from one family to
// the other therefore means changing the type of the output buffer as well as the namespace.
[[nodiscard]] inline bool logb(std::span<const float> x, std::span<int> out) noexcept { return detail::unary(logb, x, out); }
DETMATH_API void finite(const float* x, int* out, std::size_t n) noexcept;
// One int per element rather than a bool or a packed mask, so the output needs room for x.size()
// ints.
[[nodiscard]] inline bool finite(std::span<const float> x, std::span<int> out) noexcept { return detail::unary(finite, x, out); }
DETMATH_API void drem(const float* x, const float* p, float* out, std::size_t n) noexcept;
// p is an array like x: element i uses p[i]. To use one p for all elements, the caller fills an
// array with it.
[[nodiscard]] inline bool drem(std::span<const float> x, std::span<const float> p, std::span<float> out) noexcept { return detail::binary(drem, x, p, out); }
DETMATH_API void fabs(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fabs(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(fabs, x, out); }

// Roots, rounding, remainders, norm
DETMATH_API void my_sqrt(const float* x, float* out, std::size_t n) noexcept;
// This is one of the five functions whose main name has the my_ prefix; the unprefixed sqrt
// further down forwards to it. A change to the signature has to be made in both places.
[[nodiscard]] inline bool my_sqrt(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(my_sqrt, x, out); }
DETMATH_API void floor(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool floor(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(floor, x, out); }
DETMATH_API void ceil(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool ceil(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(ceil, x, out); }
DETMATH_API void rint(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool rint(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(rint, x, out); }
DETMATH_API void fmod(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fmod(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return detail::binary(fmod, x, y, out); }
DETMATH_API void cbrt(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cbrt(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(cbrt, x, out); }
DETMATH_API void hypot(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool hypot(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return detail::binary(hypot, x, y, out); }
// |z| for each complex z[i]. z_abs (whose scalar form takes a pointer) is the same
// array function under the other name.
DETMATH_API void cabs(const complex* z, float* out, std::size_t n) noexcept;
// A is complex here, so x.size() in the helper counts complex values and not floats. Four complex
// inputs need an out of four floats, although they hold eight float parts.
[[nodiscard]] inline bool cabs(std::span<const complex> z, std::span<float> out) noexcept { return detail::unary(cabs, z, out); }
DETMATH_API void z_abs(const complex* z, float* out, std::size_t n) noexcept;
// The scalar z_abs takes a pointer to one value; here the span carries the length, so the size
// rule is the same as for cabs.
[[nodiscard]] inline bool z_abs(std::span<const complex> z, std::span<float> out) noexcept { return detail::unary(z_abs, z, out); }

// Exponentials and logarithms
DETMATH_API void my_exp(const float* x, float* out, std::size_t n) noexcept;
// The span form adds only the size check. Which elements go through vector lanes, and the handling
// of the floating-point environment, belong to the pointer form, so both forms give the same bits.
[[nodiscard]] inline bool my_exp(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(my_exp, x, out); }
DETMATH_API void my_log(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool my_log(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(my_log, x, out); }
DETMATH_API void expm1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool expm1(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(expm1, x, out); }
DETMATH_API void log1p(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log1p(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(log1p, x, out); }
DETMATH_API void log10(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log10(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(log10, x, out); }
DETMATH_API void pow(const float* x, const float* y, float* out, std::size_t n) noexcept;
// Base first, exponent second, paired by index: x = 2 with y = 3 gives 8, and the swapped call
// gives 9. Both spans are float, so the compiler can't catch the exchange.
[[nodiscard]] inline bool pow(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return detail::binary(pow, x, y, out); }

// Circular functions
DETMATH_API void my_sin(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool my_sin(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(my_sin, x, out); }
DETMATH_API void cos(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cos(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(cos, x, out); }
DETMATH_API void tan(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool tan(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(tan, x, out); }
DETMATH_API void my_atan2(const float* y, const float* x, float* out, std::size_t n) noexcept;
// y comes first, as in the scalar function. For y = 1, x = 0 the angle is about 1.5708 (a quarter
// turn), while the swapped call gives 0; both compile.
[[nodiscard]] inline bool my_atan2(std::span<const float> y, std::span<const float> x, std::span<float> out) noexcept { return detail::binary(my_atan2, y, x, out); }
DETMATH_API void atan(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool atan(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(atan, x, out); }
DETMATH_API void asin(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool asin(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(asin, x, out); }
DETMATH_API void acos(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool acos(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(acos, x, out); }

// Hyperbolic functions
DETMATH_API void sinh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool sinh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(sinh, x, out); }
DETMATH_API void cosh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cosh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(cosh, x, out); }
DETMATH_API void tanh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool tanh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(tanh, x, out); }
DETMATH_API void asinh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool asinh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(asinh, x, out); }
DETMATH_API void acosh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool acosh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(acosh, x, out); }
DETMATH_API void atanh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool atanh(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(atanh, x, out); }

// Special functions
DETMATH_API void erf(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool erf(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(erf, x, out); }
DETMATH_API void erfc(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool erfc(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(erfc, x, out); }
DETMATH_API void gamma(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool gamma(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(gamma, x, out); }
DETMATH_API void lgamma(const float* x, float* out, std::size_t n) noexcept;
// Dropping the sign loses information for negative arguments. Γ(-0.5) is about -3.545, so the
// value here is about 1.266, the same as for +3.545; only lgamma_r tells the two apart.
[[nodiscard]] inline bool lgamma(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(lgamma, x, out); }
// ln|Γ(x[i])| to out[i] and the sign of Γ(x[i]) (+1 or -1) to sign[i].
DETMATH_API void lgamma_r(const float* x, float* out, int* sign, std::size_t n) noexcept;
// The size test is written out instead of going through detail::unary2, but follows the same rule:
// both outputs must match x, and a mismatch leaves both untouched.
[[nodiscard]] inline bool lgamma_r(std::span<const float> x, std::span<float> out, std::span<int> sign) noexcept {
    if (x.size() != out.size() || x.size() != sign.size()) return false;
    // Overload resolution picks the pointer form because raw pointers and a length are passed, so
    // this isn't a recursive call.
    lgamma_r(x.data(), out.data(), sign.data(), x.size());
    return true;
}
DETMATH_API void j0(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool j0(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(j0, x, out); }
DETMATH_API void y0(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool y0(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(y0, x, out); }
DETMATH_API void j1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool j1(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(j1, x, out); }
DETMATH_API void y1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool y1(std::span<const float> x, std::span<float> out) noexcept { return detail::unary(y1, x, out); }
// jn and yn of one order for the whole array, or of the order order[i] for element i.
DETMATH_API void jn(int order, const float* x, float* out, std::size_t n) noexcept;
// This overload differs from the previous one only in the first parameter. A literal 0 as the
// order still selects the int version, because an exact match beats the conversion of 0 to a null
// pointer.
DETMATH_API void jn(const int* order, const float* x, float* out, std::size_t n) noexcept;
DETMATH_API void yn(int order, const float* x, float* out, std::size_t n) noexcept;
DETMATH_API void yn(const int* order, const float* x, float* out, std::size_t n) noexcept;
// The order is a plain int and not an array, so this shape fits none of the helpers in detail and
// the body repeats their size rule by hand. A change to that rule has to be carried over to here
// and to yn.
[[nodiscard]] inline bool jn(int order, std::span<const float> x, std::span<float> out) noexcept {
    // The order takes no part in the test, since it has no length; it applies to every element,
    // including in the call with empty spans, where it goes unused.
    if (x.size() != out.size()) return false;
    jn(order, x.data(), out.data(), x.size());
    return true;
}
// jn names four overloads at this point. The helper wants two const pointers, an output pointer
// and a length, which only the const int* version offers, so A becomes int and B float. The orders
// must number as many as the elements of x: three values of x with one order in the span return
// false.
[[nodiscard]] inline bool jn(std::span<const int> order, std::span<const float> x, std::span<float> out) noexcept { return detail::binary(jn, order, x, out); }
// The single-order form again, with the same hand-written check as jn. A caller with the same
// order throughout needs no array of orders.
[[nodiscard]] inline bool yn(int order, std::span<const float> x, std::span<float> out) noexcept {
    if (x.size() != out.size()) return false;
    yn(order, x.data(), out.data(), x.size());
    return true;
}
// As with jn, the types of the helper's parameters choose the version with an array of orders.
// Passing an int instead of the first span selects the overload above.
[[nodiscard]] inline bool yn(std::span<const int> order, std::span<const float> x, std::span<float> out) noexcept { return detail::binary(yn, order, x, out); }


// The standard names of the five functions that carry the my_ prefix.
inline void sqrt(const float* x, float* out, std::size_t n) noexcept { my_sqrt(x, out, n); }
// These wrappers are defined inline here and only forward, so exp and my_exp can't differ in a
// single bit. They do no check of n or of the pointers on their own.
inline void exp(const float* x, float* out, std::size_t n) noexcept { my_exp(x, out, n); }
inline void log(const float* x, float* out, std::size_t n) noexcept { my_log(x, out, n); }
inline void sin(const float* x, float* out, std::size_t n) noexcept { my_sin(x, out, n); }
// The parameters keep the order y, x in both the signature and the forwarded call. Changing it in
// only one of them would compile and give angles measured from the other axis.
inline void atan2(const float* y, const float* x, float* out, std::size_t n) noexcept { my_atan2(y, x, out, n); }
// This calls the span form of my_sqrt, which makes the size check. The result is passed on so that
// the caller still learns of a mismatch, and [[nodiscard]] makes the compiler warn when it is
// ignored.
[[nodiscard]] inline bool sqrt(std::span<const float> x, std::span<float> out) noexcept { return my_sqrt(x, out); }
[[nodiscard]] inline bool exp(std::span<const float> x, std::span<float> out) noexcept { return my_exp(x, out); }
[[nodiscard]] inline bool log(std::span<const float> x, std::span<float> out) noexcept { return my_log(x, out); }
[[nodiscard]] inline bool sin(std::span<const float> x, std::span<float> out) noexcept { return my_sin(x, out); }
// The size check of all three spans happens inside my_atan2; the return value is the only sign of
// a mismatch.
[[nodiscard]] inline bool atan2(std::span<const float> y, std::span<const float> x, std::span<float> out) noexcept {
    return my_atan2(y, x, out);
}

// The correctly rounded family: detmath::batch::cr::NAME(x, out, n) sets out[i] to
// detmath::cr::NAME(x[i]), bit for bit, with the same forms, span rule, overlap rule and
// floating-point guard as the functions above (atan2 takes y then x). These are the
// same bits as any correctly rounded implementation's, whatever the instruction set.
namespace cr {

// BEGIN GENERATED CR_ARRAYS (tools/gen/cr_arrays.py, from src/core/registry.def)
DETMATH_API void exp(const float* x, float* out, std::size_t n) noexcept;
// Inside cr the plain name exp finds cr::exp and hides batch::exp, so the pointer handed to the
// helper is the correctly rounded one. That relies on the declaration just above. The helpers are
// shared with the outer family and named through batch::, which keeps the size rule identical for
// both.
[[nodiscard]] inline bool exp(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(exp, x, out); }
DETMATH_API void exp2(const float* x, float* out, std::size_t n) noexcept;
// exp2 raises 2 to x, so 3 gives exactly 8. This function and exp10 have no counterpart in the
// outer batch namespace.
[[nodiscard]] inline bool exp2(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(exp2, x, out); }
DETMATH_API void exp10(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool exp10(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(exp10, x, out); }
DETMATH_API void expm1(const float* x, float* out, std::size_t n) noexcept;
// Not the same as exp followed by a subtraction: for x = 1e-10 the nearest binary32 value to e^x
// is 1, so subtracting 1 gives 0, while expm1 gives about 1e-10.
[[nodiscard]] inline bool expm1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(expm1, x, out); }
DETMATH_API void log(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log, x, out); }
DETMATH_API void log2(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log2(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log2, x, out); }
DETMATH_API void log10(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log10(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log10, x, out); }
DETMATH_API void log1p(const float* x, float* out, std::size_t n) noexcept;
// Takes x and not 1 + x. For x = 1e-10 the sum 1 + x already rounds to 1 in binary32 and its
// logarithm would be 0; log1p keeps the small result of about 1e-10.
[[nodiscard]] inline bool log1p(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log1p, x, out); }
DETMATH_API void sin(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool sin(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(sin, x, out); }
DETMATH_API void cos(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cos(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(cos, x, out); }
DETMATH_API void tan(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool tan(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(tan, x, out); }
DETMATH_API void sinpi(const float* x, float* out, std::size_t n) noexcept;
// The argument is in half turns: the function is sin(πx), so 0.5 gives exactly 1. Callers moving
// from sin must divide their radians by π.
[[nodiscard]] inline bool sinpi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(sinpi, x, out); }
DETMATH_API void cospi(const float* x, float* out, std::size_t n) noexcept;
// cos(πx) hits its zeros exactly: 0.5 gives 0. cos can't do that, since no binary32 number equals
// π/2.
[[nodiscard]] inline bool cospi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(cospi, x, out); }
DETMATH_API void atan(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool atan(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(atan, x, out); }
DETMATH_API void asin(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool asin(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(asin, x, out); }
DETMATH_API void acos(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool acos(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(acos, x, out); }
DETMATH_API void cbrt(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cbrt(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(cbrt, x, out); }
DETMATH_API void hypot(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The squares need not fit in binary32 for the result to be right: 3e20 and 4e20 give about 5e20,
// although 9e40 is beyond the largest float.
[[nodiscard]] inline bool hypot(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(hypot, x, y, out); }
DETMATH_API void cosh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool cosh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(cosh, x, out); }
DETMATH_API void sinh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool sinh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(sinh, x, out); }
DETMATH_API void tanh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool tanh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(tanh, x, out); }
DETMATH_API void atanh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool atanh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(atanh, x, out); }
DETMATH_API void pow(const float* x, const float* y, float* out, std::size_t n) noexcept;
// This pow takes its exponents as float. For integer exponents see pown, and for a base limited to
// non-negative values powr; the three differ in their special cases.
[[nodiscard]] inline bool pow(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(pow, x, y, out); }
DETMATH_API void atan2(const float* y, const float* x, float* out, std::size_t n) noexcept;
// The name atan2 resolves to the cr version, and the order is again y then x.
[[nodiscard]] inline bool atan2(std::span<const float> y, std::span<const float> x, std::span<float> out) noexcept { return batch::detail::binary(atan2, y, x, out); }
DETMATH_API void asinh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool asinh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(asinh, x, out); }
DETMATH_API void acosh(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool acosh(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(acosh, x, out); }
DETMATH_API void erf(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool erf(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(erf, x, out); }
DETMATH_API void erfc(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool erfc(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(erfc, x, out); }
DETMATH_API void sqrt(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool sqrt(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(sqrt, x, out); }
DETMATH_API void fma(const float* x, const float* y, const float* z, float* out, std::size_t n) noexcept;
// x * y + z with a single rounding at the end. With x = y = 1 + 2^-12 and z = -(1 + 2^-11) the
// result is 2^-24; rounding the product first would lose that term and give 0.
[[nodiscard]] inline bool fma(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::span<float> out) noexcept { return batch::detail::ternary(fma, x, y, z, out); }
DETMATH_API void fmod(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fmod(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmod, x, y, out); }
DETMATH_API void remainder(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The quotient is rounded to the nearest integer, ties to even, where fmod truncates it. For 5 and
// 3 the quotient 1.67 becomes 2, so the result is 5 - 6 = -1, while fmod gives 2. A result may
// thus have the opposite sign to x.
[[nodiscard]] inline bool remainder(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(remainder, x, y, out); }
DETMATH_API void remquo(const float* x, const float* y, float* out, int* quo, std::size_t n) noexcept;
// out gets the value of remainder and quo the rounded quotient's sign and low bits, not always the
// full quotient. For 5 and 3 that is -1 and 2.
[[nodiscard]] inline bool remquo(std::span<const float> x, std::span<const float> y, std::span<float> out, std::span<int> quo) noexcept { return batch::detail::binary2(remquo, x, y, out, quo); }
DETMATH_API void floor(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool floor(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(floor, x, out); }
DETMATH_API void ceil(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool ceil(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(ceil, x, out); }
DETMATH_API void trunc(const float* x, float* out, std::size_t n) noexcept;
// Rounds towards zero, so -2.5 becomes -2, where floor gives -3.
[[nodiscard]] inline bool trunc(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(trunc, x, out); }
DETMATH_API void round(const float* x, float* out, std::size_t n) noexcept;
// Halfway cases go away from zero: 2.5 becomes 3 and -2.5 becomes -3. rint and roundeven differ
// from it in just these cases.
[[nodiscard]] inline bool round(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(round, x, out); }
DETMATH_API void rint(const float* x, float* out, std::size_t n) noexcept;
// rint follows the current rounding mode, but each call runs in the default environment, so the
// mode is to nearest with ties to even whatever the caller has set: 2.5 becomes 2 and 3.5 becomes
// 4.
[[nodiscard]] inline bool rint(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(rint, x, out); }
DETMATH_API void nearbyint(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool nearbyint(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(nearbyint, x, out); }
DETMATH_API void fabs(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fabs(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(fabs, x, out); }
DETMATH_API void copysign(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The magnitude comes from x and the sign bit from y. The sign of a zero counts: 3 with -0.0 gives
// -3.
[[nodiscard]] inline bool copysign(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(copysign, x, y, out); }
DETMATH_API void fmin(const float* x, const float* y, float* out, std::size_t n) noexcept;
// A NaN is treated as a missing value: for 1 and NaN the result is 1. fminimum returns NaN for the
// same pair, so the two aren't interchangeable.
[[nodiscard]] inline bool fmin(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmin, x, y, out); }
DETMATH_API void fmax(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fmax(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmax, x, y, out); }
DETMATH_API void fdim(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The positive difference: 5 and 3 give 2, while 3 and 5 give +0 and not -2.
[[nodiscard]] inline bool fdim(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fdim, x, y, out); }
DETMATH_API void frexp(const float* x, float* out, int* iout, std::size_t n) noexcept;
// Splits x into a fraction of magnitude in [0.5, 1) and a power of two: 8 gives 0.5 in out and 4
// in iout, since 0.5 * 2^4 = 8. The exponent is thus one more than the 3 that ilogb reports.
[[nodiscard]] inline bool frexp(std::span<const float> x, std::span<float> out, std::span<int> iout) noexcept { return batch::detail::unary2(frexp, x, out, iout); }
DETMATH_API void ldexp(const float* x, const int* e, float* out, std::size_t n) noexcept;
// x * 2^e with an int exponent per element: 1.5 and 3 give 12. With the fraction and exponent
// arrays from frexp it rebuilds the original finite values.
[[nodiscard]] inline bool ldexp(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return batch::detail::binary(ldexp, x, e, out); }
DETMATH_API void scalbn(const float* x, const int* e, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool scalbn(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return batch::detail::binary(scalbn, x, e, out); }
DETMATH_API void ilogb(const float* x, int* out, std::size_t n) noexcept;
// The exponent as int: 10 lies in [8, 16), so the result is 3. Zero, infinity and NaN have no such
// exponent and yield special int values, which a caller must sort out before using the result as a
// shift or an index.
[[nodiscard]] inline bool ilogb(std::span<const float> x, std::span<int> out) noexcept { return batch::detail::unary(ilogb, x, out); }
DETMATH_API void logb(const float* x, float* out, std::size_t n) noexcept;
// The same exponent as ilogb but stored as float, so that zero can give minus infinity. The outer
// batch::logb writes int instead.
[[nodiscard]] inline bool logb(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(logb, x, out); }
DETMATH_API void modf(const float* x, float* out, float* iptr, std::size_t n) noexcept;
// out gets the fractional part and iptr the integral part, both with the sign of x: 3.75 gives
// 0.75 and 3. Both spans are float, so nothing but their order tells them apart.
[[nodiscard]] inline bool modf(std::span<const float> x, std::span<float> out, std::span<float> iptr) noexcept { return batch::detail::unary2(modf, x, out, iptr); }
DETMATH_API void nextafter(const float* x, const float* y, float* out, std::size_t n) noexcept;
// y only sets the direction of a single step. From 1 towards 2 the result is 1 + 2^-23; from 1
// towards 0 it is 1 - 2^-24, because the spacing halves below a power of two.
[[nodiscard]] inline bool nextafter(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(nextafter, x, y, out); }
DETMATH_API void tanpi(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool tanpi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(tanpi, x, out); }
DETMATH_API void asinpi(const float* x, float* out, std::size_t n) noexcept;
// The inverse of sinpi: the angle is returned divided by π, so 1 gives exactly 0.5.
[[nodiscard]] inline bool asinpi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(asinpi, x, out); }
DETMATH_API void acospi(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool acospi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(acospi, x, out); }
DETMATH_API void atanpi(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool atanpi(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(atanpi, x, out); }
DETMATH_API void atan2pi(const float* y, const float* x, float* out, std::size_t n) noexcept;
// y then x as in atan2, with the angle in units of π: y = 1, x = 0 gives 0.5, and results lie in
// [-1, 1].
[[nodiscard]] inline bool atan2pi(std::span<const float> y, std::span<const float> x, std::span<float> out) noexcept { return batch::detail::binary(atan2pi, y, x, out); }
DETMATH_API void rsqrt(const float* x, float* out, std::size_t n) noexcept;
// 1 / sqrt(x) rounded once, so 4 gives 0.5. Computing sqrt and then dividing would round twice and
// can differ in the last bit.
[[nodiscard]] inline bool rsqrt(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(rsqrt, x, out); }
DETMATH_API void sincos(const float* x, float* s, float* c, std::size_t n) noexcept;
// Sines go to the first output and cosines to the second. Both are float spans, and exchanging
// them compiles.
[[nodiscard]] inline bool sincos(std::span<const float> x, std::span<float> s, std::span<float> c) noexcept { return batch::detail::unary2(sincos, x, s, c); }
DETMATH_API void exp2m1(const float* x, float* out, std::size_t n) noexcept;
// 2^x - 1 with the subtraction inside the rounding, so 3 gives 7 and tiny x isn't lost to
// cancellation. exp10m1 does the same for base 10: 2 gives 99.
[[nodiscard]] inline bool exp2m1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(exp2m1, x, out); }
DETMATH_API void exp10m1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool exp10m1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(exp10m1, x, out); }
DETMATH_API void log2p1(const float* x, float* out, std::size_t n) noexcept;
// The base 2 logarithm of 1 + x, the inverse of exp2m1: 7 gives 3. The caller passes x without
// adding the 1.
[[nodiscard]] inline bool log2p1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log2p1, x, out); }
DETMATH_API void log10p1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool log10p1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(log10p1, x, out); }
DETMATH_API void pown(const float* x, const int* e, float* out, std::size_t n) noexcept;
// An int exponent keeps its parity where a float can't: 16777217 has no binary32 form and becomes
// 16777216. So pown(-1, 16777217) is -1, but pow with that exponent converted to float gives 1.
[[nodiscard]] inline bool pown(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return batch::detail::binary(pown, x, e, out); }
DETMATH_API void rootn(const float* x, const int* e, float* out, std::size_t n) noexcept;
// The e-th root. Odd roots of negative numbers exist here: -8 with e = 3 gives -2, while pow(-8,
// 1.0f / 3) is NaN because its exponent isn't an integer.
[[nodiscard]] inline bool rootn(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return batch::detail::binary(rootn, x, e, out); }
DETMATH_API void compoundn(const float* x, const int* e, float* out, std::size_t n) noexcept;
// (1 + x)^e, as in compound interest: x = 0.5 with e = 2 gives 2.25. x is the rate and not the
// growth factor.
[[nodiscard]] inline bool compoundn(std::span<const float> x, std::span<const int> e, std::span<float> out) noexcept { return batch::detail::binary(compoundn, x, e, out); }
DETMATH_API void powr(const float* x, const float* y, float* out, std::size_t n) noexcept;
// Defined as e^(y ln x), so a negative base gives NaN even for integer exponents: -2 and 2 give
// NaN, where pow gives 4. 0 and 0 also give NaN, where pow gives 1.
[[nodiscard]] inline bool powr(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(powr, x, y, out); }
DETMATH_API void tgamma(const float* x, float* out, std::size_t n) noexcept;
// Γ itself and not its logarithm: 5 gives 4! = 24. It overflows binary32 a little above 35, where
// lgamma still has a finite value.
[[nodiscard]] inline bool tgamma(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(tgamma, x, out); }
DETMATH_API void lgamma(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool lgamma(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(lgamma, x, out); }
DETMATH_API void lgamma_r(const float* x, float* out, int* iout, std::size_t n) noexcept;
// The same outputs as the outer lgamma_r, here checked through unary2: ln|Γ| in out and the sign
// of Γ in iout.
[[nodiscard]] inline bool lgamma_r(std::span<const float> x, std::span<float> out, std::span<int> iout) noexcept { return batch::detail::unary2(lgamma_r, x, out, iout); }
DETMATH_API void roundeven(const float* x, float* out, std::size_t n) noexcept;
// Ties go to the even neighbour by definition, not through the rounding mode: 2.5 becomes 2 and
// -3.5 becomes -4.
[[nodiscard]] inline bool roundeven(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(roundeven, x, out); }
DETMATH_API void nextup(const float* x, float* out, std::size_t n) noexcept;
// One step towards plus infinity, so for a negative x the magnitude shrinks: -1 becomes -1 +
// 2^-24. nextdown is the mirror image.
[[nodiscard]] inline bool nextup(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(nextup, x, out); }
DETMATH_API void nextdown(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool nextdown(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(nextdown, x, out); }
DETMATH_API void fmaximum(const float* x, const float* y, float* out, std::size_t n) noexcept;
// A NaN in either input makes the result NaN, and +0 counts as greater than -0. fmax instead
// ignores a single NaN.
[[nodiscard]] inline bool fmaximum(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmaximum, x, y, out); }
DETMATH_API void fminimum(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fminimum(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fminimum, x, y, out); }
DETMATH_API void fmaximum_num(const float* x, const float* y, float* out, std::size_t n) noexcept;
// The _num variants return the number when just one input is NaN, as fmax does, but still order -0
// below +0.
[[nodiscard]] inline bool fmaximum_num(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmaximum_num, x, y, out); }
DETMATH_API void fminimum_num(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fminimum_num(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fminimum_num, x, y, out); }
DETMATH_API void fmaximum_mag(const float* x, const float* y, float* out, std::size_t n) noexcept;
// Compares magnitudes but returns the input with its sign: -3 and 2 give -3. With equal magnitudes
// it falls back to fmaximum, so -3 and 3 give 3.
[[nodiscard]] inline bool fmaximum_mag(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmaximum_mag, x, y, out); }
DETMATH_API void fminimum_mag(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fminimum_mag(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fminimum_mag, x, y, out); }
DETMATH_API void fmaximum_mag_num(const float* x, const float* y, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool fmaximum_mag_num(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fmaximum_mag_num, x, y, out); }
DETMATH_API void fminimum_mag_num(const float* x, const float* y, float* out, std::size_t n) noexcept;
// Combines both rules: the smaller magnitude wins, and a single NaN is passed over in favour of
// the number.
[[nodiscard]] inline bool fminimum_mag_num(std::span<const float> x, std::span<const float> y, std::span<float> out) noexcept { return batch::detail::binary(fminimum_mag_num, x, y, out); }
DETMATH_API void logp1(const float* x, float* out, std::size_t n) noexcept;
// Another name for the function of log1p, the natural logarithm of 1 + x, in line with log2p1 and
// log10p1.
[[nodiscard]] inline bool logp1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(logp1, x, out); }
DETMATH_API void j0(const float* x, float* out, std::size_t n) noexcept;
// Only the fixed-order forms are declared inside cr. A plain jn or yn written inside this
// namespace would resolve to the outer batch functions, which belong to the other family.
[[nodiscard]] inline bool j0(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(j0, x, out); }
DETMATH_API void j1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool j1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(j1, x, out); }
DETMATH_API void y0(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool y0(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(y0, x, out); }
DETMATH_API void y1(const float* x, float* out, std::size_t n) noexcept;
[[nodiscard]] inline bool y1(std::span<const float> x, std::span<float> out) noexcept { return batch::detail::unary(y1, x, out); }
// END GENERATED CR_ARRAYS

}  // namespace cr

// The instruction set the array functions run on in this process ("AVX2", "SSE4",
// ...; "scalar" without Highway).
DETMATH_API const char* target_name() noexcept;

}  // namespace detmath::batch
