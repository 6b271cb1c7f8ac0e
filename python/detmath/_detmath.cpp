// SPDX-License-Identifier: MIT
// The NumPy extension: every public function of the library as a ufunc with one
// float32 loop (int32 where the C signature has an int, complex64 for cabs and z_abs),
// so broadcasting, out=, where=, strided arrays and reductions behave as with NumPy's
// own ufuncs while every element gets exactly the bits of the C++ function. The
// historical family is the module itself, the correctly rounded family its submodule
// cr (detmath.cr.sin is detmath::cr::sin).
//
// The loops hand their data to the library's array forms (detmath::batch::NAME and
// detmath::batch::cr::NAME; a stand-in below for a KIND that has none in the cr family):
// contiguous arrays directly, strided ones through small
// buffers. The array forms compute in the default floating-point environment whatever
// the caller's (another extension built with fast-math may have set flush-to-zero for
// the whole process) and restore the caller's.
//
// Inputs are not cast behind the caller's back: an array operand must already have the
// loop's dtype (a float64 array is refused, not rounded to float32), and the TypeError
// says how to cast. Scalars and 0-d arrays follow NumPy's own promotion rules, and a
// caller who names the loop (dtype=, signature=) gets NumPy's casting= rules for it.
// The loops keep no state: lgamma returns the sign of gamma as its second output and
// never touches signgam.
//
// The ufuncs are the lines of src/core/registry.def, in its order; the loop, the operand
// types and the counts of inputs and outputs of each follow from its array form's type.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "detmath/batch.hpp"
#include "detmath/cr.hpp"
#include "fingerprint.hpp"
#include "core/fenv.hpp"

#ifndef DETMATH_VERSION
#error "the build defines DETMATH_VERSION (setup.py and python/CMakeLists.txt, from cmake/build-config.json)"
#endif

namespace {

namespace fenv = detmath::detail;

// ---- Floating-point status flags ------------------------------------------------------
// Each loop leaves the status flags that NumPy reports (all but inexact) as it found
// them. NumPy turns the flags raised during a loop into warnings (or errors under
// np.errstate), but the flags a method raises on its way are not part of its results:
// j0 of a large argument overflows inside its reduction and still returns a small
// finite value. So the ufuncs report through their results alone, the same whatever
// np.errstate says. Where the library's environment word holds the flags (x86's MXCSR)
// they are read and written with it, a few cycles; elsewhere through <cfenv>.

class KeepStatusFlags {
public:
    KeepStatusFlags() noexcept : before_(raised_now()) {}
    ~KeepStatusFlags() {
        if (const unsigned raised = raised_now() & ~before_) clear(raised);
    }
    KeepStatusFlags(const KeepStatusFlags&) = delete;
    KeepStatusFlags& operator=(const KeepStatusFlags&) = delete;

private:
#if defined(DETMATH_FENV_MXCSR)
    // MXCSR bits 0 (invalid), 2 (divide by zero), 3 (overflow), 4 (underflow).
    static constexpr unsigned reported = 0x01 | 0x04 | 0x08 | 0x10;
    static_assert((reported & ~fenv::fp_flag_bits) == 0);
    static unsigned raised_now() noexcept { return fenv::fp_read() & reported; }
    static void clear(unsigned raised) noexcept { fenv::fp_write(fenv::fp_read() & ~raised); }
#else
    static constexpr unsigned reported = FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID;
    static unsigned raised_now() noexcept { return static_cast<unsigned>(std::fetestexcept(reported)); }
    static void clear(unsigned raised) noexcept { std::feclearexcept(static_cast<int>(raised)); }
#endif
    unsigned before_;
};

// ---- Array forms ----------------------------------------------------------------------
// An array form is void(const In*..., Out*..., std::size_t n) noexcept: the inputs first,
// as the ufunc takes its operands. These are the types of the KINDs of the registry.

using complex = detmath::complex;
using form_f_f = void (*)(const float*, float*, std::size_t) noexcept;
using form_f_ff = void (*)(const float*, const float*, float*, std::size_t) noexcept;
using form_f_fff = void (*)(const float*, const float*, const float*, float*, std::size_t) noexcept;
using form_f_fi = void (*)(const float*, const int*, float*, std::size_t) noexcept;
using form_f_if = void (*)(const int*, const float*, float*, std::size_t) noexcept;
using form_f_if_one = void (*)(int, const float*, float*, std::size_t) noexcept;
using form_i_f = void (*)(const float*, int*, std::size_t) noexcept;
using form_f_c = void (*)(const complex*, float*, std::size_t) noexcept;
using form_f_fip = void (*)(const float*, float*, int*, std::size_t) noexcept;  // value, int
using form_f_fp = void (*)(const float*, float*, float*, std::size_t) noexcept;  // value, float
using form_v_fpp = form_f_fp;                                                       // two floats
using form_f_ffip = void (*)(const float*, const float*, float*, int*, std::size_t) noexcept;  // value, int

// The stand-ins for KINDs that have no array form in the cr family (an int order first,
// complex arguments; no cr function has them today): the scalar function over the
// array, in the default environment (one switch per call, as the array forms do).
template <float (*F)(int, float) noexcept>
void each_f_if(const int* k, const float* x, float* out, std::size_t n) noexcept {
    const fenv::default_fp_scope fp;
    for (std::size_t i = 0; i < n; ++i) out[i] = F(k[i], x[i]);
}
template <float (*F)(complex) noexcept>
void each_f_c(const complex* z, float* out, std::size_t n) noexcept {
    const fenv::default_fp_scope fp;
    for (std::size_t i = 0; i < n; ++i) out[i] = F(z[i]);
}
template <float (*F)(const complex*) noexcept>
void each_f_cp(const complex* z, float* out, std::size_t n) noexcept {
    const fenv::default_fp_scope fp;
    for (std::size_t i = 0; i < n; ++i) out[i] = F(&z[i]);
}

// An array form's operands: the element type of each pointer, and whether it is read.
template <class P>
struct operand;
template <class T>
struct operand<const T*> {
    using type = T;
    static constexpr bool input = true;
};
template <class T>
struct operand<T*> {
    using type = T;
    static constexpr bool input = false;
};

template <class F>
struct form;
template <class... P>
struct form<void (*)(P...) noexcept> {
    using pointers = std::tuple<P...>;
    static constexpr std::size_t count = sizeof...(P) - 1;  // the last is n
    static_assert(std::is_same_v<std::tuple_element_t<count, pointers>, std::size_t>);
    template <std::size_t I>
    using pointer = std::tuple_element_t<I, pointers>;
    template <std::size_t I>
    using element = typename operand<pointer<I>>::type;
    template <std::size_t I>
    static constexpr bool input = operand<pointer<I>>::input;
};

template <class T>
constexpr char npy_type() {
    if constexpr (std::is_same_v<T, float>) return NPY_FLOAT;
    else if constexpr (std::is_same_v<T, int>) return NPY_INT;
    else {
        static_assert(std::is_same_v<T, complex>);
        return NPY_CFLOAT;
    }
}

// complex64 is two float32, the real part first: the layout of detmath::complex.
static_assert(sizeof(complex) == 2 * sizeof(float) && offsetof(complex, y) == sizeof(float));
static_assert(sizeof(int) == 4, "int32 operands are C ints");

// ---- Inner loops -------------------------------------------------------------------------
// A loop gets n elements of each operand, each operand with its own stride in bytes.
// Where every stride is the element's size the arrays go to the array form as they are
// (NumPy hands a legacy loop aligned data, and out is either an input itself or apart
// from them, which the array forms allow); otherwise `chunk` elements at a time are
// copied into buffers, computed, and copied out.

constexpr npy_intp chunk = 512;

template <class T>
T load(const char* p, npy_intp step, npy_intp i) {
    T v;
    std::memcpy(&v, p + i * step, sizeof v);
    return v;
}

template <class T>
void store(char* p, npy_intp step, npy_intp i, T v) {
    std::memcpy(p + i * step, &v, sizeof v);
}

// Whether n elements from p by p_step (p_size bytes each) and from q by q_step share a
// byte other than element i with element i (in place is no hazard; one element at
// stride 0, read and written by every step, is).
bool hazard(const char* p, npy_intp p_step, std::size_t p_size, const char* q, npy_intp q_step, std::size_t q_size,
            npy_intp n) {
    if (n == 0 || (p == q && p_step == q_step && p_size == q_size && (p_step != 0 || n == 1))) return false;
    auto span = [n](const char* b, npy_intp step, std::size_t size) {
        const char* lo = step < 0 ? b + (n - 1) * step : b;
        const char* hi = (step < 0 ? b : b + (n - 1) * step) + size;
        return std::pair{lo, hi};
    };
    const auto [p_lo, p_hi] = span(p, p_step, p_size);
    const auto [q_lo, q_hi] = span(q, q_step, q_size);
    return std::less<>{}(p_lo, q_hi) && std::less<>{}(q_lo, p_hi);
}

template <bool Input, class T>
void gather(T* to, const char* p, npy_intp step, npy_intp from, npy_intp m) {
    if constexpr (Input)
        for (npy_intp k = 0; k < m; ++k) to[k] = load<T>(p, step, from + k);
}

template <bool Input, class T>
void scatter(const T* from, char* p, npy_intp step, npy_intp to, npy_intp m) {
    if constexpr (!Input)
        for (npy_intp k = 0; k < m; ++k) store(p, step, to + k, from[k]);
}

// out... = A(in...). A reduction or an accumulation hands the loop an output that is
// also its first input, one element behind or at stride 0, so that each result feeds
// the next call: then the elements go one at a time, each read after the one before it
// was written.
template <auto A, std::size_t... I>
void run(char** args, npy_intp n, const npy_intp* steps, std::index_sequence<I...>) {
    using F = form<decltype(A)>;
    constexpr std::array<bool, F::count> input{F::template input<I>...};
    constexpr std::array<std::size_t, F::count> size{sizeof(typename F::template element<I>)...};
    static_assert(std::is_sorted(input.rbegin(), input.rend()), "inputs come before outputs");
    const KeepStatusFlags keep;
    bool one_at_a_time = false;
    for (std::size_t o = 0; o < F::count; ++o)
        for (std::size_t i = 0; i < F::count; ++i)
            if (!input[o] && input[i]) one_at_a_time |= hazard(args[o], steps[o], size[o], args[i], steps[i], size[i], n);
    if (!one_at_a_time && ((steps[I] == static_cast<npy_intp>(size[I])) && ...)) {
        A(reinterpret_cast<typename F::template pointer<I>>(args[I])..., static_cast<std::size_t>(n));
        return;
    }
    std::tuple<std::array<typename F::template element<I>, chunk>...> buffers;
    const npy_intp per_call = one_at_a_time ? 1 : chunk;
    for (npy_intp i = 0; i < n; i += per_call) {
        const npy_intp m = std::min(per_call, n - i);
        (gather<F::template input<I>>(std::get<I>(buffers).data(), args[I], steps[I], i, m), ...);
        A(std::get<I>(buffers).data()..., static_cast<std::size_t>(m));
        (scatter<F::template input<I>>(std::get<I>(buffers).data(), args[I], steps[I], i, m), ...);
    }
}

template <auto A>
void loop(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    run<A>(args, dims[0], steps, std::make_index_sequence<form<decltype(A)>::count>{});
}

// jn(n, x), yn(n, x): one order for the whole loop (a broadcast scalar, the usual call)
// goes to the form that takes one order; otherwise the array of orders.
template <form_f_if_one One, form_f_if Orders>
void loop_order(char** args, const npy_intp* dims, const npy_intp* steps, void* data) {
    if (steps[0] == 0 && steps[1] == sizeof(float) && steps[2] == sizeof(float)) {
        const KeepStatusFlags keep;
        One(load<int>(args[0], 0, 0), reinterpret_cast<const float*>(args[1]), reinterpret_cast<float*>(args[2]),
            static_cast<std::size_t>(dims[0]));
        return;
    }
    loop<Orders>(args, dims, steps, data);
}

// ---- The tables of ufuncs, from the registry --------------------------------------------

struct Ufunc {
    const char* name;
    const char* params;
    double ulps;
    const char* why;
    int nin, nout;
    PyUFuncGenericFunction loop[1];
    void* data[1];
    char types[8];
};

template <auto A, std::size_t... I>
Ufunc entry(const char* name, const char* params, double ulps, const char* why, PyUFuncGenericFunction f,
            std::index_sequence<I...>) {
    using F = form<decltype(A)>;
    static_assert(F::count <= 8);
    Ufunc u{name, params, ulps, why, 0, 0, {f}, {nullptr}, {npy_type<typename F::template element<I>>()...}};
    u.nin = (0 + ... + int(F::template input<I>));
    u.nout = int(F::count) - u.nin;
    return u;
}

template <auto A>
Ufunc entry(const char* name, const char* params, double ulps, const char* why, PyUFuncGenericFunction f = loop<A>) {
    return entry<A>(name, params, ulps, why, f, std::make_index_sequence<form<decltype(A)>::count>{});
}

// The historical family: detmath::batch::CXX for each KIND. A KIND without a line here
// stops the build at its first function (DETMATH_UFUNC_KIND_<kind> undeclared): give it
// an array form type and a line.
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY) \
    DETMATH_UFUNC_KIND_##KIND(NAME, CXX, PARAMS, ULPS, WHY)
#define DM_BATCH(KIND, CXX) static_cast<form_##KIND>(&detmath::batch::CXX)
#define DETMATH_UFUNC_KIND_f_f(NAME, CXX, P, U, W) entry<DM_BATCH(f_f, CXX)>(#NAME, P, U, W),
#define DETMATH_UFUNC_KIND_f_ff(NAME, CXX, P, U, W) entry<DM_BATCH(f_ff, CXX)>(#NAME, P, U, W),
#define DETMATH_UFUNC_KIND_f_fi(NAME, CXX, P, U, W) entry<DM_BATCH(f_fi, CXX)>(#NAME, P, U, W),
#define DETMATH_UFUNC_KIND_i_f(NAME, CXX, P, U, W) entry<DM_BATCH(i_f, CXX)>(#NAME, P, U, W),
#define DETMATH_UFUNC_KIND_f_if(NAME, CXX, P, U, W) \
    entry<DM_BATCH(f_if, CXX)>(#NAME, P, U, W, loop_order<DM_BATCH(f_if_one, CXX), DM_BATCH(f_if, CXX)>),
#define DETMATH_UFUNC_KIND_f_c(NAME, CXX, P, U, W) entry<DM_BATCH(f_c, CXX)>(#NAME, P, U, W),
#define DETMATH_UFUNC_KIND_f_cp(NAME, CXX, P, U, W) entry<DM_BATCH(f_c, CXX)>(#NAME, P, U, W),
// lgamma: the values and signs of lgamma_r, no signgam.
#define DETMATH_UFUNC_KIND_f_fs(NAME, CXX, P, U, W) entry<DM_BATCH(f_fip, CXX##_r)>(#NAME, P, U, W),
// lgamma_r is lgamma's ufunc (the module names it as an alias): it makes no entry.
#define DETMATH_UFUNC_KIND_f_fip(NAME, CXX, P, U, W)

Ufunc historical[] = {
#include "core/registry.def"
};

// The correctly rounded family: an array form for each KIND. A KIND without a line
// here stops the build at its first function (DETMATH_CR_UFUNC_KIND_<kind> undeclared).
// A cr function that writes signgam (f_fs) has no ufunc: give it an f_fip form instead.
#define DM_CR_BATCH(KIND, CXX) static_cast<form_##KIND>(&detmath::batch::cr::CXX)
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY)
#define DETMATH_CR_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY) \
    DETMATH_CR_UFUNC_KIND_##KIND(NAME, CXX, PARAMS, ULPS, WHY)
#define DETMATH_CR_UFUNC_KIND_f_f(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_f, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_ff(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_ff, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_fff(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_fff, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_fi(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_fi, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_if(NAME, CXX, P, U, W) entry<&each_f_if<&detmath::cr::CXX>>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_i_f(NAME, CXX, P, U, W) entry<DM_CR_BATCH(i_f, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_c(NAME, CXX, P, U, W) entry<&each_f_c<&detmath::cr::CXX>>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_cp(NAME, CXX, P, U, W) entry<&each_f_cp<&detmath::cr::CXX>>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_fip(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_fip, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_fp(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_fp, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_v_fpp(NAME, CXX, P, U, W) entry<DM_CR_BATCH(v_fpp, CXX)>(#NAME, P, U, W),
#define DETMATH_CR_UFUNC_KIND_f_ffip(NAME, CXX, P, U, W) entry<DM_CR_BATCH(f_ffip, CXX)>(#NAME, P, U, W),

Ufunc correctly_rounded[] = {
#include "core/registry.def"
};

// hypot's identity is 0, as NumPy's: its reduction of nothing is 0.
bool has_zero_identity(const char* name) { return std::strcmp(name, "hypot") == 0; }

// The docstring after NumPy's own signature line: the C++ function and its bound.
std::string docstring(const Ufunc& u, const char* family) {
    std::string d = std::string(family) + u.name + "(" + u.params + "), elementwise";
    if (u.nout > 1) d += std::string(", with ") + std::to_string(u.nout) + " outputs";
    d += ".\n";
    if (std::string(u.name) == "lgamma" && std::string(family) == "detmath::")
        d += "Two outputs: ln|gamma(x)| (float32) and the sign of gamma(x) (int32, +1 or -1).\n";
    if ((std::string(u.name) == "jn" || std::string(u.name) == "yn") && std::string(family) == "detmath::")
        d += "Cost: one recurrence step per unit of |n| once x is about |n| or more (about 4 ns\n"
             "for jn, 7 ns for yn per unit on a current x86-64 core, per element), so\n"
             "jn(2**31 - 1, 3.4e38) takes about 10 s; bound |n| when orders come from\n"
             "untrusted input.\n";
    if (u.ulps >= 0) {
        char bound[64];
        std::snprintf(bound, sizeof bound, "%.4g", u.ulps);
        d += std::string("Largest error: ") + bound + " ulp";
        if (*u.why) d += std::string(" (") + u.why + ")";
        d += ".\n";
    }
    return d;
}

// ---- Type resolution: no silent casts of arrays ------------------------------------

struct Registered {
    PyObject* ufunc;
    std::string qualified;  // "detmath.sin", "detmath.cr.sin"
    const Ufunc* entry;
};
std::vector<Registered>* registered = nullptr;  // for the life of the process, as NumPy keeps the ufuncs

const char* dtype_name(char type) {
    switch (type) {
        case NPY_FLOAT: return "float32";
        case NPY_INT: return "int32";
        default: return "complex64";
    }
}

// A TypeError that names the loop's dtypes, those given, and the two ways to cast:
// "detmath.sin takes float32 (got float64): cast with .astype(np.float32) or pass
// dtype=np.float32".
void raise_wrong_dtypes(PyUFuncObject* ufunc, PyArrayObject** operands) {
    const Registered* r = nullptr;
    for (const Registered& each : *registered)
        if (each.ufunc == reinterpret_cast<PyObject*>(ufunc)) r = &each;
    if (!r) {
        PyErr_SetString(PyExc_TypeError, "detmath: a ufunc this module does not know");
        return;
    }
    const Ufunc& u = *r->entry;
    std::string takes, casts, got, signature;
    bool homogeneous = true;
    for (int i = 0; i < u.nin + u.nout; ++i) {
        homogeneous = homogeneous && u.types[i] == u.types[0];
        signature += (i == u.nin ? "->" : "");
        signature += u.types[i] == NPY_FLOAT ? 'f' : u.types[i] == NPY_INT ? 'i' : 'F';
    }
    for (int i = 0; i < u.nin; ++i) {
        takes += std::string(i ? ", " : "") + dtype_name(u.types[i]);
        casts += std::string(i ? ", " : "") + ".astype(np." + dtype_name(u.types[i]) + ")";
    }
    for (int i = 0; i < u.nin + u.nout; ++i) {
        if (!operands[i]) continue;
        PyObject* text = PyObject_Str(reinterpret_cast<PyObject*>(PyArray_DESCR(operands[i])));
        const char* s = text ? PyUnicode_AsUTF8(text) : nullptr;
        got += std::string(got.empty() ? "" : ", ") + (i >= u.nin ? "out=" : "") + (s ? s : "?");
        Py_XDECREF(text);
        PyErr_Clear();
    }
    const std::string how = homogeneous ? std::string("dtype=np.") + dtype_name(u.types[0])
                                        : "signature='" + signature + "'";
    PyErr_Format(PyExc_TypeError, "%s takes %s (got %s): cast with %s or pass %s", r->qualified.c_str(), takes.c_str(),
                 got.c_str(), casts.c_str(), how.c_str());
}

// NumPy calls this only when an operand's dtype does not match the loop exactly (or a
// scalar's value decides). Its default resolver applies NumPy's rules, which would cast
// a float16 or int16 array (or, with only scalars, refuse a Python float); on top of
// that, every array operand of one or more dimensions must have the loop's dtype.
int strict_type_resolver(PyUFuncObject* ufunc, NPY_CASTING casting, PyArrayObject** operands, PyObject* type_tup,
                         PyArray_Descr** out_dtypes) {
    if (PyUFunc_DefaultTypeResolver(ufunc, casting, operands, type_tup, out_dtypes) < 0) {
        // The caller named the loop: NumPy's casting error stands.
        if (type_tup != nullptr || !PyErr_ExceptionMatches(PyExc_TypeError)) return -1;
        PyErr_Clear();
        raise_wrong_dtypes(ufunc, operands);
        return -1;
    }
    if (type_tup != nullptr) return 0;
    for (int i = 0; i < ufunc->nin; ++i) {
        if (PyArray_NDIM(operands[i]) > 0 && !PyArray_EquivTypes(PyArray_DESCR(operands[i]), out_dtypes[i])) {
            for (int j = 0; j < ufunc->nargs; ++j) Py_CLEAR(out_dtypes[j]);
            raise_wrong_dtypes(ufunc, operands);
            return -1;
        }
    }
    return 0;
}

// ---- Module functions ----------------------------------------------------------------

PyObject* fingerprint(PyObject*, PyObject*) {
    detmath::cli::Fingerprint fp;
    bool failed = false;
    Py_BEGIN_ALLOW_THREADS
    try {
        // In the default environment, as the ufuncs compute: the fingerprint of the library.
        const fenv::default_fp_scope scope;
        fp = detmath::cli::fingerprint();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    Py_END_ALLOW_THREADS
    if (failed) return PyErr_NoMemory();
    PyObject* result = PyDict_New();
    if (!result) return nullptr;
    auto add = [result](const char* name, std::uint64_t hash) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        PyObject* text = PyUnicode_FromString(hex);
        const int rc = text ? PyDict_SetItemString(result, name, text) : -1;
        Py_XDECREF(text);
        return rc == 0;
    };
    for (const detmath::cli::FunctionPrint& f : fp.functions)
        if (!add(f.function->name, f.hash)) {
            Py_DECREF(result);
            return nullptr;
        }
    if (!add("overall", fp.overall)) {
        Py_DECREF(result);
        return nullptr;
    }
    return result;
}

PyObject* fp_environment_ok(PyObject*, PyObject*) { return PyBool_FromLong(fenv::fp_default(fenv::fp_read())); }

PyObject* vector_target(PyObject*, PyObject*) { return PyUnicode_FromString(detmath::batch::target_name()); }

PyMethodDef methods[] = {
    {"vector_target", vector_target, METH_NOARGS,
     "vector_target()\n\nThe Highway target the array functions dispatch to on this machine ('AVX3', 'AVX2',\n"
     "'SSE4', 'NEON', ...; 'scalar' where the library was built without Highway and they are\n"
     "loops). Every target gives the same bits."},
    {"fp_environment_ok", fp_environment_ok, METH_NOARGS,
     "fp_environment_ok()\n\nWhether the calling thread's floating-point environment is the default one (round to\n"
     "nearest, no flush-to-zero, no denormals-are-zero). The ufuncs give the library's bits\n"
     "either way (they compute in the default environment and restore the caller's); NumPy's\n"
     "own functions and plain Python arithmetic do not."},
    {"fingerprint", fingerprint, METH_NOARGS,
     "fingerprint()\n\nThe hash of every function's results on the fixed input set of the detmath command's\n"
     "fingerprint, as {name: 16 hex digits}, with 'overall' last: the same lines as\n"
     "`detmath fingerprint` prints."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module = {
    PyModuleDef_HEAD_INIT, "detmath._detmath", "The detmath ufuncs (see the detmath package).", -1, methods,
    nullptr, nullptr, nullptr, nullptr,
};

// Adds the ufuncs of one family to m, as `qualifier` + name.
bool add_ufuncs(PyObject* m, Ufunc* table, std::size_t n, const char* family, const char* qualifier) {
    for (std::size_t i = 0; i < n; ++i) {
        Ufunc& u = table[i];
        // NumPy keeps the docstrings' pointers for the life of the process.
        const char* doc = nullptr;
        try {
            doc = (new std::string(docstring(u, family)))->c_str();
            registered->push_back({nullptr, std::string(qualifier) + u.name, &u});
        } catch (const std::bad_alloc&) {
            PyErr_NoMemory();
            return false;
        }
        PyObject* f = PyUFunc_FromFuncAndData(u.loop, u.data, u.types, 1, u.nin, u.nout,
                                              has_zero_identity(u.name) ? PyUFunc_Zero : PyUFunc_None, u.name, doc, 0);
        if (!f) return false;
        reinterpret_cast<PyUFuncObject*>(f)->type_resolver = strict_type_resolver;
        registered->back().ufunc = f;
        if (PyModule_AddObject(m, u.name, f) < 0) {
            Py_DECREF(f);
            return false;
        }
    }
    return true;
}

}  // namespace

PyMODINIT_FUNC PyInit__detmath(void) {
    import_array();
    import_umath();
    if (!registered) {
        try {
            registered = new std::vector<Registered>();
        } catch (const std::bad_alloc&) {
            return PyErr_NoMemory();
        }
    }
    PyObject* m = PyModule_Create(&module);
    if (!m) return nullptr;
    PyObject* cr = PyModule_New("detmath._detmath._cr");
    if (!cr || PyModule_AddObject(m, "_cr", cr) < 0) {
        Py_XDECREF(cr);
        Py_DECREF(m);
        return nullptr;
    }
    if (!add_ufuncs(m, historical, std::size(historical), "detmath::", "detmath.") ||
        !add_ufuncs(cr, correctly_rounded, std::size(correctly_rounded), "detmath::cr::", "detmath.cr.") ||
        PyModule_AddStringConstant(m, "__version__", DETMATH_VERSION) < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    return m;
}
