// SPDX-License-Identifier: MIT
// The NumPy extension: every public function of the library as a ufunc with one
// float32 loop (int32 where the C signature has an int, complex64 for cabs and z_abs),
// so broadcasting, out=, where= and strided arrays behave as with NumPy's own ufuncs
// while every element gets exactly the bits of the C function.
//
// The loops hand their data to the library's array forms (detmath_NAME_n): contiguous
// arrays directly, strided ones through small buffers. So every element is computed by
// the array form, which gives the scalar function's bits in the default floating-point
// environment whatever the caller's (another extension built with fast-math may have
// set flush-to-zero for the whole process).
//
// Inputs are not cast behind the caller's back: an array operand must already have the
// loop's dtype (a float64 array is refused, not rounded to float32). Scalars and 0-d
// arrays follow NumPy's own promotion rules, and a caller who names the loop (dtype=,
// signature=) gets NumPy's casting= rules for it. The loops keep no state: lgamma
// returns the sign of gamma as its second output and never touches signgam.
//
// The ufuncs are the lines of src/registry.def, in its order.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <algorithm>
#include <cfenv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

#include "detmath/batch.hpp"
#include "detmath/detmath.h"
#include "fingerprint.hpp"

namespace {

// ---- Floating-point status flags ------------------------------------------------------
// Each loop leaves the status flags that NumPy reports (all but inexact) as it found
// them. NumPy turns the flags raised during a loop into warnings (or errors under
// np.errstate), but the flags a method raises on its way are not part of its results:
// j0 of a large argument overflows inside its reduction and still returns a small
// finite value. So the ufuncs report through their results alone, the same whatever
// np.errstate says. On x86-64 the library computes in SSE registers only, so the flags
// it can raise are those of MXCSR, read and written directly (a few cycles, where the
// <cfenv> calls cost as much as a small ufunc call); elsewhere <cfenv>.

class KeepStatusFlags {
public:
    KeepStatusFlags() noexcept : before_(raised_now()) {}
    ~KeepStatusFlags() {
        if (const unsigned raised = raised_now() & ~before_) clear(raised);
    }
    KeepStatusFlags(const KeepStatusFlags&) = delete;
    KeepStatusFlags& operator=(const KeepStatusFlags&) = delete;

private:
#if defined(__x86_64__) || defined(_M_X64)
    // MXCSR bits 0-4: invalid, denormal operand, divide by zero, overflow, underflow.
    static constexpr unsigned reported = 0x01 | 0x04 | 0x08 | 0x10;
    static unsigned raised_now() noexcept { return _mm_getcsr() & reported; }
    static void clear(unsigned raised) noexcept { _mm_setcsr(_mm_getcsr() & ~raised); }
#else
    static constexpr unsigned reported = FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID;
    static unsigned raised_now() noexcept { return static_cast<unsigned>(std::fetestexcept(reported)); }
    static void clear(unsigned raised) noexcept { std::feclearexcept(static_cast<int>(raised)); }
#endif
    unsigned before_;
};

// ---- Inner loops, one per C signature --------------------------------------------------
// A loop gets n elements of each operand, each operand with its own stride in bytes.
// Where every stride is the element's size the arrays go to the array form as they are
// (NumPy hands a legacy loop aligned data, and out is either an input itself or apart
// from them, which the array forms allow); otherwise `chunk` elements at a time are
// copied into buffers, computed, and copied out.

constexpr npy_intp chunk = 512;

template <class T>
bool dense(npy_intp step) {
    return step == static_cast<npy_intp>(sizeof(T));
}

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

// out = f(x): f_f, i_f, and the complex ones.
template <class X, class Out, void (*A)(const X*, Out*, std::size_t) noexcept>
void loop_1(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    const npy_intp n = dims[0];
    if (dense<X>(steps[0]) && dense<Out>(steps[1])) {
        A(reinterpret_cast<const X*>(args[0]), reinterpret_cast<Out*>(args[1]), static_cast<std::size_t>(n));
        return;
    }
    X x[chunk];
    Out out[chunk];
    for (npy_intp i = 0; i < n; i += chunk) {
        const npy_intp m = std::min(chunk, n - i);
        for (npy_intp k = 0; k < m; ++k) x[k] = load<X>(args[0], steps[0], i + k);
        A(x, out, static_cast<std::size_t>(m));
        for (npy_intp k = 0; k < m; ++k) store(args[1], steps[1], i + k, out[k]);
    }
}

// Whether n elements of `size` bytes from p by step, and from q by its step, share a
// byte other than element i with element i (in place is no hazard; one element at
// stride 0, read and written by every step, is).
bool hazard(const char* p, npy_intp p_step, const char* q, npy_intp q_step, npy_intp n, std::size_t size) {
    if (n == 0 || (p == q && p_step == q_step && (p_step != 0 || n == 1))) return false;
    auto span = [n, size](const char* b, npy_intp step) {
        const char* lo = step < 0 ? b + (n - 1) * step : b;
        const char* hi = (step < 0 ? b : b + (n - 1) * step) + size;
        return std::pair{lo, hi};
    };
    const auto [p_lo, p_hi] = span(p, p_step);
    const auto [q_lo, q_hi] = span(q, q_step);
    return std::less<>{}(p_lo, q_hi) && std::less<>{}(q_lo, p_hi);
}

// out = f(a, b): f_ff, f_fi, and jn/yn with an array of orders. A reduction or an
// accumulation hands the loop an output that is also its first input, one element
// behind or at stride 0, so that each result feeds the next call: then the elements
// go one at a time, each read after the one before it was written.
template <class A1, class A2, void (*A)(const A1*, const A2*, float*, std::size_t) noexcept>
void loop_2(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    const npy_intp n = dims[0];
    if (hazard(args[2], steps[2], args[0], steps[0], n, sizeof(float)) ||
        hazard(args[2], steps[2], args[1], steps[1], n, sizeof(float))) {
        for (npy_intp i = 0; i < n; ++i) {
            const A1 a = load<A1>(args[0], steps[0], i);
            const A2 b = load<A2>(args[1], steps[1], i);
            float out;
            A(&a, &b, &out, 1);
            store(args[2], steps[2], i, out);
        }
        return;
    }
    if (dense<A1>(steps[0]) && dense<A2>(steps[1]) && dense<float>(steps[2])) {
        A(reinterpret_cast<const A1*>(args[0]), reinterpret_cast<const A2*>(args[1]), reinterpret_cast<float*>(args[2]),
          static_cast<std::size_t>(n));
        return;
    }
    A1 a[chunk];
    A2 b[chunk];
    float out[chunk];
    for (npy_intp i = 0; i < n; i += chunk) {
        const npy_intp m = std::min(chunk, n - i);
        for (npy_intp k = 0; k < m; ++k) {
            a[k] = load<A1>(args[0], steps[0], i + k);
            b[k] = load<A2>(args[1], steps[1], i + k);
        }
        A(a, b, out, static_cast<std::size_t>(m));
        for (npy_intp k = 0; k < m; ++k) store(args[2], steps[2], i + k, out[k]);
    }
}

// out = jn(n, x), yn(n, x): one order for the whole loop (a broadcast scalar, the usual
// call) goes to the form that takes one order; otherwise an array of orders.
template <void (*One)(int, const float*, float*, std::size_t) noexcept,
          void (*Orders)(const int*, const float*, float*, std::size_t) noexcept>
void loop_order(char** args, const npy_intp* dims, const npy_intp* steps, void* data) {
    if (steps[0] == 0 && dense<float>(steps[1]) && dense<float>(steps[2])) {
        const KeepStatusFlags keep;
        One(load<int>(args[0], 0, 0), reinterpret_cast<const float*>(args[1]), reinterpret_cast<float*>(args[2]),
            static_cast<std::size_t>(dims[0]));
        return;
    }
    loop_2<int, float, Orders>(args, dims, steps, data);
}

// (value, sign) = lgamma(x), from the reentrant form.
void loop_lgamma(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    const npy_intp n = dims[0];
    if (dense<float>(steps[0]) && dense<float>(steps[1]) && dense<int>(steps[2])) {
        detmath_lgamma_r_n(reinterpret_cast<const float*>(args[0]), reinterpret_cast<float*>(args[1]),
                           reinterpret_cast<int*>(args[2]), static_cast<std::size_t>(n));
        return;
    }
    float x[chunk], value[chunk];
    int sign[chunk];
    for (npy_intp i = 0; i < n; i += chunk) {
        const npy_intp m = std::min(chunk, n - i);
        for (npy_intp k = 0; k < m; ++k) x[k] = load<float>(args[0], steps[0], i + k);
        detmath_lgamma_r_n(x, value, sign, static_cast<std::size_t>(m));
        for (npy_intp k = 0; k < m; ++k) {
            store(args[1], steps[1], i + k, value[k]);
            store(args[2], steps[2], i + k, sign[k]);
        }
    }
}

// complex64 is two float32, the real part first: the layout of detmath_complex.
static_assert(sizeof(detmath_complex) == 2 * sizeof(float) && offsetof(detmath_complex, y) == sizeof(float));

// ---- The table of ufuncs, from the registry --------------------------------------------

struct Ufunc {
    const char* name;
    const char* params;
    double ulps;
    const char* why;
    int nin, nout;
    PyUFuncGenericFunction loop[1];
    void* data[1];
    char types[3];
};

#define DM_f_f(N) 1, 1, {loop_1<float, float, detmath_##N##_n>}, {nullptr}, {NPY_FLOAT, NPY_FLOAT}
#define DM_i_f(N) 1, 1, {loop_1<float, int, detmath_##N##_n>}, {nullptr}, {NPY_FLOAT, NPY_INT}
#define DM_f_ff(N) 2, 1, {loop_2<float, float, detmath_##N##_n>}, {nullptr}, {NPY_FLOAT, NPY_FLOAT, NPY_FLOAT}
#define DM_f_fi(N) 2, 1, {loop_2<float, int, detmath_##N##_n>}, {nullptr}, {NPY_FLOAT, NPY_INT, NPY_FLOAT}
#define DM_f_if(N) \
    2, 1, {loop_order<detmath_##N##_n, detmath_##N##_orders_n>}, {nullptr}, {NPY_INT, NPY_FLOAT, NPY_FLOAT}
#define DM_f_c(N) 1, 1, {loop_1<detmath_complex, float, detmath_##N##_n>}, {nullptr}, {NPY_CFLOAT, NPY_FLOAT}
#define DM_f_cp(N) DM_f_c(N)
#define DM_f_fs(N) 1, 2, {loop_lgamma}, {nullptr}, {NPY_FLOAT, NPY_FLOAT, NPY_INT}

Ufunc ufuncs[] = {
#define DETMATH_FUNCTION(NAME, CXX, KIND, PARAMS, LO1, HI1, LO2, HI2, HOST, ULPS, WHY, FAILS, FAILS_WHY) \
    DM_UFUNC_##KIND(NAME, PARAMS, ULPS, WHY, KIND)
// lgamma_r is lgamma's ufunc (the module names it as an alias): f_fip makes no entry.
#define DM_UFUNC_f_fip(NAME, PARAMS, ULPS, WHY, KIND)
#define DM_UFUNC(NAME, PARAMS, ULPS, WHY, KIND) {#NAME, PARAMS, ULPS, WHY, DM_##KIND(NAME)},
#define DM_UFUNC_f_f DM_UFUNC
#define DM_UFUNC_i_f DM_UFUNC
#define DM_UFUNC_f_ff DM_UFUNC
#define DM_UFUNC_f_fi DM_UFUNC
#define DM_UFUNC_f_if DM_UFUNC
#define DM_UFUNC_f_c DM_UFUNC
#define DM_UFUNC_f_cp DM_UFUNC
#define DM_UFUNC_f_fs DM_UFUNC
#include "registry.def"
};

// The docstring after NumPy's own signature line: the C function and its bound.
std::string docstring(const Ufunc& u) {
    std::string d = std::string("detmath's ") + u.name + "(" + u.params + "): the bits of detmath_" + u.name + ".\n";
    if (std::string(u.name) == "lgamma")
        d += "Two outputs: ln|gamma(x)| (float32) and the sign of gamma(x) (int32, +1 or -1).\n";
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

// NumPy's own "no loop" error, so callers see the message and the class they know
// (a TypeError); a plain TypeError where this NumPy keeps it elsewhere.
void raise_no_loop(PyUFuncObject* ufunc, PyArrayObject** operands) {
    PyObject* dtypes = PyTuple_New(ufunc->nargs);
    if (!dtypes) return;
    for (int i = 0; i < ufunc->nargs; ++i) {
        PyObject* d = i < ufunc->nin ? reinterpret_cast<PyObject*>(PyArray_DESCR(operands[i])) : Py_None;
        Py_INCREF(d);
        PyTuple_SET_ITEM(dtypes, i, d);
    }
    PyObject* error = nullptr;
    for (const char* where : {"numpy._core._exceptions", "numpy.core._exceptions"}) {
        if (PyObject* module = PyImport_ImportModule(where)) {
            PyObject* cls = PyObject_GetAttrString(module, "_UFuncNoLoopError");
            Py_DECREF(module);
            if (cls) {
                error = PyObject_CallFunctionObjArgs(cls, reinterpret_cast<PyObject*>(ufunc), dtypes, nullptr);
                Py_DECREF(cls);
            }
        }
        PyErr_Clear();
        if (error) break;
    }
    if (error) {
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error)), error);
        Py_DECREF(error);
    } else {
        PyObject* text = PyObject_Repr(dtypes);
        PyErr_Format(PyExc_TypeError, "ufunc '%s' did not contain a loop with signature matching types %S",
                     ufunc->name, text ? text : Py_None);
        Py_XDECREF(text);
    }
    Py_DECREF(dtypes);
}

// NumPy calls this only when an operand's dtype does not match the loop exactly (or a
// scalar's value decides). Its default resolver applies NumPy's rules, which would cast
// a float16 or int16 array (or, with only scalars, refuse a Python float); on top of
// that, every array operand of one or more dimensions must have the loop's dtype.
int strict_type_resolver(PyUFuncObject* ufunc, NPY_CASTING casting, PyArrayObject** operands, PyObject* type_tup,
                         PyArray_Descr** out_dtypes) {
    if (PyUFunc_DefaultTypeResolver(ufunc, casting, operands, type_tup, out_dtypes) < 0) return -1;
    if (type_tup != nullptr) return 0;  // the caller named the loop: casting= decides
    for (int i = 0; i < ufunc->nin; ++i) {
        if (PyArray_NDIM(operands[i]) > 0 && !PyArray_EquivTypes(PyArray_DESCR(operands[i]), out_dtypes[i])) {
            for (int j = 0; j < ufunc->nargs; ++j) Py_CLEAR(out_dtypes[j]);
            raise_no_loop(ufunc, operands);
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
    // In the default environment, as the ufuncs compute: the fingerprint of the library.
    const detmath_fp_env_t saved = detmath_fp_environment_enter();
    try {
        fp = detmath::cli::fingerprint();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    detmath_fp_environment_leave(saved);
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

PyObject* fp_environment_ok(PyObject*, PyObject*) { return PyBool_FromLong(detmath_fp_environment_ok()); }

// The instruction set the array forms dispatch to on this machine, for benchmarks.
PyObject* array_target(PyObject*, PyObject*) { return PyUnicode_FromString(detmath::batch::target_name()); }

PyMethodDef methods[] = {
    {"array_target", array_target, METH_NOARGS,
     "array_target()\n\nThe instruction set the array functions dispatch to here ('AVX3', 'AVX2', ...; 'scalar'\n"
     "where they are loops). Every one gives the same bits."},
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

}  // namespace

PyMODINIT_FUNC PyInit__detmath(void) {
    import_array();
    import_umath();
    // NumPy keeps the docstrings' pointers for the life of the process.
    static std::vector<std::string>* docs = nullptr;
    try {
        docs = new std::vector<std::string>();
        for (const Ufunc& u : ufuncs) docs->push_back(docstring(u));
    } catch (const std::bad_alloc&) {
        return PyErr_NoMemory();
    }
    PyObject* m = PyModule_Create(&module);
    if (!m) return nullptr;
    for (std::size_t i = 0; i < std::size(ufuncs); ++i) {
        Ufunc& u = ufuncs[i];
        PyObject* f = PyUFunc_FromFuncAndData(u.loop, u.data, u.types, 1, u.nin, u.nout, PyUFunc_None, u.name,
                                              (*docs)[i].c_str(), 0);
        if (!f) {
            Py_DECREF(m);
            return nullptr;
        }
        reinterpret_cast<PyUFuncObject*>(f)->type_resolver = strict_type_resolver;
        if (PyModule_AddObject(m, u.name, f) < 0) {
            Py_DECREF(f);
            Py_DECREF(m);
            return nullptr;
        }
    }
    return m;
}
