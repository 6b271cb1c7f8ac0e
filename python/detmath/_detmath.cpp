// The NumPy extension: every public function of the library as a ufunc with one
// float32 loop (int32 where the C signature has an int, complex64 for cabs and z_abs),
// so broadcasting, out=, where= and strided arrays behave as with NumPy's own ufuncs
// while every element gets exactly the bits of the C function.
//
// Inputs are not cast behind the caller's back: an array operand must already have the
// loop's dtype (a float64 array is refused, not rounded to float32). Scalars and 0-d
// arrays follow NumPy's own promotion rules, and a caller who names the loop (dtype=,
// signature=) gets NumPy's casting= rules for it. The loops keep no state: lgamma
// returns the sign of gamma as its second output and never touches signgam.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <cfenv>
#include <cstdio>
#include <new>

#include "detmath/detmath.h"
#include "fingerprint.hpp"

namespace {

// ---- Inner loops, one per C signature ---------------------------------------------
// NumPy hands a legacy loop aligned data, so each element is read as its own type.
// The contiguous case gets its own plain loop: it is the common one, and the compiler
// keeps the pointers in registers instead of stepping by a run-time stride.
//
// Each loop leaves the floating-point status flags that NumPy reports (all but inexact)
// as it found them. NumPy turns the flags raised during a loop into warnings (or errors
// under np.errstate), but the flags a method raises on its way are not part of its
// results: j0 of a large argument overflows inside its reduction and still returns a
// small finite value. So the ufuncs report through their results alone, the same
// whatever np.errstate says. Testing the flags is cheap; clearing them costs more, and
// is needed only when a loop raised one.

class KeepStatusFlags {
public:
    KeepStatusFlags() noexcept : before_(std::fetestexcept(reported)) {}
    ~KeepStatusFlags() {
        if (const int raised = std::fetestexcept(reported) & ~before_) std::feclearexcept(raised);
    }
    KeepStatusFlags(const KeepStatusFlags&) = delete;
    KeepStatusFlags& operator=(const KeepStatusFlags&) = delete;

private:
    static constexpr int reported = FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID;
    int before_;
};

template <float (*F)(float) noexcept>
void loop_f_f(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    const npy_intp n = dims[0];
    if (steps[0] == sizeof(float) && steps[1] == sizeof(float)) {
        const float* x = reinterpret_cast<const float*>(args[0]);
        float* out = reinterpret_cast<float*>(args[1]);
        for (npy_intp i = 0; i < n; ++i) out[i] = F(x[i]);
        return;
    }
    char* x = args[0];
    char* out = args[1];
    for (npy_intp i = 0; i < n; ++i, x += steps[0], out += steps[1])
        *reinterpret_cast<float*>(out) = F(*reinterpret_cast<const float*>(x));
}

template <int (*F)(float) noexcept>
void loop_f_i(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* x = args[0];
    char* out = args[1];
    for (npy_intp i = 0; i < dims[0]; ++i, x += steps[0], out += steps[1])
        *reinterpret_cast<int*>(out) = F(*reinterpret_cast<const float*>(x));
}

template <float (*F)(float, float) noexcept>
void loop_ff_f(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    const npy_intp n = dims[0];
    if (steps[0] == sizeof(float) && steps[1] == sizeof(float) && steps[2] == sizeof(float)) {
        const float* a = reinterpret_cast<const float*>(args[0]);
        const float* b = reinterpret_cast<const float*>(args[1]);
        float* out = reinterpret_cast<float*>(args[2]);
        for (npy_intp i = 0; i < n; ++i) out[i] = F(a[i], b[i]);
        return;
    }
    char* a = args[0];
    char* b = args[1];
    char* out = args[2];
    for (npy_intp i = 0; i < n; ++i, a += steps[0], b += steps[1], out += steps[2])
        *reinterpret_cast<float*>(out) = F(*reinterpret_cast<const float*>(a), *reinterpret_cast<const float*>(b));
}

template <float (*F)(float, int) noexcept>
void loop_fi_f(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* x = args[0];
    char* n = args[1];
    char* out = args[2];
    for (npy_intp i = 0; i < dims[0]; ++i, x += steps[0], n += steps[1], out += steps[2])
        *reinterpret_cast<float*>(out) = F(*reinterpret_cast<const float*>(x), *reinterpret_cast<const int*>(n));
}

template <float (*F)(int, float) noexcept>
void loop_if_f(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* n = args[0];
    char* x = args[1];
    char* out = args[2];
    for (npy_intp i = 0; i < dims[0]; ++i, n += steps[0], x += steps[1], out += steps[2])
        *reinterpret_cast<float*>(out) = F(*reinterpret_cast<const int*>(n), *reinterpret_cast<const float*>(x));
}

// complex64 is two float32, real part first: the layout of detmath_complex.
static_assert(sizeof(npy_cfloat) == sizeof(detmath_complex));

void loop_cabs(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* z = args[0];
    char* out = args[1];
    for (npy_intp i = 0; i < dims[0]; ++i, z += steps[0], out += steps[1]) {
        const npy_cfloat c = *reinterpret_cast<const npy_cfloat*>(z);
        *reinterpret_cast<float*>(out) = detmath_cabs(detmath_complex{c.real, c.imag});
    }
}

void loop_z_abs(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* z = args[0];
    char* out = args[1];
    for (npy_intp i = 0; i < dims[0]; ++i, z += steps[0], out += steps[1]) {
        const npy_cfloat c = *reinterpret_cast<const npy_cfloat*>(z);
        const detmath_complex d{c.real, c.imag};
        *reinterpret_cast<float*>(out) = detmath_z_abs(&d);
    }
}

// lgamma as (value, sign): the reentrant form, so concurrent calls share nothing.
void loop_lgamma(char** args, const npy_intp* dims, const npy_intp* steps, void*) {
    const KeepStatusFlags keep;
    char* x = args[0];
    char* value = args[1];
    char* sign = args[2];
    for (npy_intp i = 0; i < dims[0]; ++i, x += steps[0], value += steps[1], sign += steps[2]) {
        int s = 0;
        *reinterpret_cast<float*>(value) = detmath_lgamma_r(*reinterpret_cast<const float*>(x), &s);
        *reinterpret_cast<int*>(sign) = s;
    }
}

// ---- The table of ufuncs ------------------------------------------------------------

struct Ufunc {
    const char* name;
    int nin, nout;
    PyUFuncGenericFunction loop[1];
    void* data[1];
    char types[3];
    const char* doc;
};

#define DM_F_F(name, doc) {#name, 1, 1, {loop_f_f<detmath_##name>}, {nullptr}, {NPY_FLOAT, NPY_FLOAT}, doc}
#define DM_I_F(name, doc) {#name, 1, 1, {loop_f_i<detmath_##name>}, {nullptr}, {NPY_FLOAT, NPY_INT}, doc}
#define DM_F_FF(name, doc) \
    {#name, 2, 1, {loop_ff_f<detmath_##name>}, {nullptr}, {NPY_FLOAT, NPY_FLOAT, NPY_FLOAT}, doc}
#define DM_F_FI(name, doc) {#name, 2, 1, {loop_fi_f<detmath_##name>}, {nullptr}, {NPY_FLOAT, NPY_INT, NPY_FLOAT}, doc}
#define DM_F_IF(name, doc) {#name, 2, 1, {loop_if_f<detmath_##name>}, {nullptr}, {NPY_INT, NPY_FLOAT, NPY_FLOAT}, doc}

// In the order of the public header.
Ufunc ufuncs[] = {
    DM_F_FF(copysign, "x with the sign bit of y."),
    DM_F_FI(scalb, "x * 2**n rounded once, for every int32 n."),
    DM_F_FI(ldexp, "The same as scalb: x * 2**n rounded once."),
    DM_I_F(logb, "The exponent field of x minus 127 as int32 (-127 for zeros and subnormals, 128 for inf and NaN)."),
    DM_I_F(finite, "1 (int32) unless x is an infinity or NaN, else 0."),
    DM_F_FF(drem, "The exact IEEE remainder x - n*p, n the integer nearest x/p."),
    DM_F_F(fabs, "x with its sign bit cleared."),

    DM_F_F(sqrt, "Square root (within one ulp of the correctly rounded root)."),
    DM_F_F(floor, "The largest integer not above x (+0 for -0)."),
    DM_F_F(ceil, "The smallest integer not below x."),
    DM_F_F(rint, "x rounded to the nearest integer, ties to even."),
    DM_F_FF(fmod, "The exact remainder of x / y with the sign of x."),
    DM_F_F(cbrt, "Cube root."),
    DM_F_FF(hypot, "sqrt(x*x + y*y) without intermediate overflow or underflow."),
    {"cabs", 1, 1, {loop_cabs}, {nullptr}, {NPY_CFLOAT, NPY_FLOAT}, "The modulus of a complex64 number (hypot of its parts)."},
    {"z_abs", 1, 1, {loop_z_abs}, {nullptr}, {NPY_CFLOAT, NPY_FLOAT}, "The modulus of a complex64 number, as cabs."},

    DM_F_F(exp, "e**x."),
    DM_F_F(log, "Natural logarithm."),
    DM_F_F(expm1, "e**x - 1, accurate near 0."),
    DM_F_F(log1p, "log(1 + x), accurate near 0."),
    DM_F_F(log10, "Logarithm to base 10."),
    DM_F_FF(pow, "x**y."),

    DM_F_F(sin, "Sine."),
    DM_F_F(cos, "Cosine."),
    DM_F_F(tan, "Tangent."),
    DM_F_FF(atan2, "The angle of the point (x, y): atan2(y, x), the ordinate first."),
    DM_F_F(atan, "Arc tangent."),
    DM_F_F(asin, "Arc sine."),
    DM_F_F(acos, "Arc cosine."),

    DM_F_F(sinh, "Hyperbolic sine."),
    DM_F_F(cosh, "Hyperbolic cosine."),
    DM_F_F(tanh, "Hyperbolic tangent."),
    DM_F_F(asinh, "Inverse hyperbolic sine."),
    DM_F_F(acosh, "Inverse hyperbolic cosine."),
    DM_F_F(atanh, "Inverse hyperbolic tangent."),

    DM_F_F(erf, "The error function."),
    DM_F_F(erfc, "The complementary error function 1 - erf(x)."),
    DM_F_F(gamma, "The gamma function itself."),
    {"lgamma", 1, 2, {loop_lgamma}, {nullptr}, {NPY_FLOAT, NPY_FLOAT, NPY_INT},
     "ln|gamma(x)| and the sign of gamma(x) (+1 or -1, int32), as two outputs."},
    DM_F_F(j0, "Bessel function of the first kind, order 0."),
    DM_F_F(y0, "Bessel function of the second kind, order 0."),
    DM_F_F(j1, "Bessel function of the first kind, order 1."),
    DM_F_F(y1, "Bessel function of the second kind, order 1."),
    DM_F_IF(jn, "Bessel function of the first kind of int32 order n: jn(n, x)."),
    DM_F_IF(yn, "Bessel function of the second kind of int32 order n: yn(n, x)."),
};

#undef DM_F_F
#undef DM_I_F
#undef DM_F_FF
#undef DM_F_FI
#undef DM_F_IF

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
    for (const char* where : {"numpy.core._exceptions", "numpy._core._exceptions"}) {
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
    try {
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

PyMethodDef methods[] = {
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
    PyObject* m = PyModule_Create(&module);
    if (!m) return nullptr;
    for (Ufunc& u : ufuncs) {
        PyObject* f = PyUFunc_FromFuncAndData(u.loop, u.data, u.types, 1, u.nin, u.nout, PyUFunc_None, u.name,
                                              u.doc, 0);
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
