# SPDX-License-Identifier: MIT
"""detmath.cr: every correctly rounded function of the registry (src/core/registry.def) is a
ufunc whose every element has the bits of its C function detmath_cr_NAME, called
through ctypes; and the ufuncs behave as the module's others (broadcasting, out=,
where=, strides, the dtype rule)."""
import ctypes
import re

import numpy as np
import pytest

import detmath
import detmath.cr
from conftest import SOURCE_TREE, SPECIALS, Complex, assert_same_bits, binade_sample, c_float_exact, f32

REGISTRY = SOURCE_TREE / "src" / "core" / "registry.def"
if not REGISTRY.exists():
    pytest.skip("not run from the source tree", allow_module_level=True)

# (name, KIND) of every cr line, in the registry's order.
CR = re.findall(r"^DETMATH_CR_FUNCTION\((\w+), \w+, (\w+),", REGISTRY.read_text(), re.M)
CR_UFUNCS = {name: f for name, f in vars(detmath.cr).items() if isinstance(f, np.ufunc)}

# Each KIND: the ufunc's loop, the C function's argument types, and how one element's
# results come back from the C function (a result, then what it wrote through pointers).
c_float, c_int = ctypes.c_float, ctypes.c_int
KINDS = {
    "f_f": ("f->f", [c_float], c_float),
    "f_ff": ("ff->f", [c_float, c_float], c_float),
    "f_fff": ("fff->f", [c_float, c_float, c_float], c_float),
    "f_fi": ("fi->f", [c_float, c_int], c_float),
    "f_if": ("if->f", [c_int, c_float], c_float),
    "i_f": ("f->i", [c_float], c_int),
    "f_c": ("F->f", [Complex], c_float),
    "f_cp": ("F->f", [ctypes.POINTER(Complex)], c_float),
    "f_fip": ("f->fi", [c_float, ctypes.POINTER(c_int)], c_float),
    "f_fp": ("f->ff", [c_float, ctypes.POINTER(c_float)], c_float),
    "f_ffip": ("ff->fi", [c_float, c_float, ctypes.POINTER(c_int)], c_float),
    "v_fpp": ("f->ff", [c_float, ctypes.POINTER(c_float), ctypes.POINTER(c_float)], None),
}

FLOATS = np.concatenate([SPECIALS, binade_sample(12, seed=21)])
INTS = np.array([-(2**31), -1000, -150, -149, -126, -24, -3, -2, -1, 0, 1, 2, 3, 24, 127, 128, 150, 1000, 2**31 - 1],
                dtype=np.int32)


def operands(types):
    """Inputs for a loop's input types: every float value with every int value (or the
    special pairs and random pairs where there are several float inputs)."""
    ins = types.split("->")[0]
    if ins.count("f") + ins.count("F") * 2 == 1:
        if "i" in ins:
            x, n = np.repeat(FLOATS[::4], INTS.size), np.tile(INTS, FLOATS[::4].size)
            return [x if t == "f" else n for t in ins]
        return [FLOATS.copy()]
    k = ins.count("f") + 2 * ins.count("F")
    s = SPECIALS
    grid = np.meshgrid(*[s] * min(k, 2), indexing="ij")
    rng = np.random.default_rng(22)
    columns = []
    for j in range(k):
        special = grid[j].ravel() if j < 2 else rng.permutation(np.resize(s, grid[0].size))
        columns.append(np.concatenate([special, rng.permutation(binade_sample(4, seed=23 + j))]))
    if "F" in ins:
        z = np.empty(columns[0].size, np.complex64)
        z.real, z.imag = columns[0], columns[1]
        return [z]
    return columns


def c_results(c, kind, args):
    """The C function element by element: a list per ufunc output."""
    restype = KINDS[kind][2]
    outs = []
    for i in range(args[0].size):
        call, written = [], []
        for a, t in zip(args, KINDS[kind][1]):
            if a.dtype == np.float32:
                call.append(c_float_exact(a, i))
            elif a.dtype == np.complex64:
                z = Complex.from_buffer(a.view(np.float32), 8 * i)
                call.append(ctypes.byref(z) if kind == "f_cp" else z)
            else:
                call.append(int(a[i]))
        for t in KINDS[kind][1][len(args):]:
            written.append(t._type_())
            call.append(ctypes.byref(written[-1]))
        r = c(*call)
        outs.append(([] if restype is None else [r]) + [w.value for w in written])
    return [list(col) for col in zip(*outs)]


@pytest.fixture(scope="module")
def crlib(clib):
    for name, kind in CR:
        fn = getattr(clib, "detmath_cr_" + name)
        fn.argtypes, fn.restype = KINDS[kind][1], KINDS[kind][2]
    return clib


def test_every_registry_function_is_a_ufunc_of_its_kind():
    assert CR, "no cr line in the registry"
    assert list(CR_UFUNCS) == [name for name, _ in CR]
    for name, kind in CR:
        assert CR_UFUNCS[name].types == [KINDS[kind][0]], name
        assert CR_UFUNCS[name].__name__ == name
    assert detmath.cr.__all__ == list(CR_UFUNCS)


@pytest.mark.parametrize("name,kind", CR, ids=[name for name, _ in CR])
def test_bits_equal_the_c_function(crlib, name, kind):
    f = CR_UFUNCS[name]
    args = operands(f.types[0])
    got = f(*args)
    got = got if isinstance(got, tuple) else (got,)
    want = c_results(getattr(crlib, "detmath_cr_" + name), kind, args)
    assert len(got) == len(want) == f.nout
    for k, (g, w) in enumerate(zip(got, want)):
        assert_same_bits(g, w, f"cr.{name} output {k}")


ONE = [n for n, f in CR_UFUNCS.items() if f.types[0] == "f->f"]
TWO = [n for n, f in CR_UFUNCS.items() if f.types[0] == "ff->f"]


@pytest.mark.parametrize("name", [ONE[0], ONE[-1], TWO[0]])
def test_out_where_broadcasting_and_strides(name):
    f = CR_UFUNCS[name]
    x = binade_sample(1, seed=24)[:480]
    args = [x] if f.nin == 1 else [x.reshape(16, 30), x[::-1][:30].copy()]
    want = f(*args)
    if f.nin == 2:  # broadcasting: a row against every row
        assert want.shape == (16, 30)
        assert_same_bits(want[7], f(args[0][7], args[1]), f"cr.{name} broadcast")
    out = np.full_like(want, 7.0)
    assert f(*args, out=out) is out
    assert_same_bits(out, want, f"cr.{name} out=")
    mask = np.arange(want.size).reshape(want.shape) % 3 == 0
    out = np.full_like(want, 7.0)
    f(*args, out=out, where=mask)
    assert_same_bits(out[mask], want[mask], f"cr.{name} where=")
    assert (out[~mask] == 7.0).all()
    reversed_strided = [np.repeat(a, 2, axis=-1)[..., ::-2] for a in args]
    assert_same_bits(f(*reversed_strided), want[..., ::-1], f"cr.{name} strided, reversed")


def test_dtype_errors_name_the_cr_ufunc():
    with pytest.raises(TypeError, match=r"^detmath\.cr\.sin takes float32 \(got float64\): cast with "
                                        r"\.astype\(np\.float32\) or pass dtype=np\.float32$"):
        detmath.cr.sin(np.ones(3))
    with pytest.raises(TypeError, match=r"^detmath\.cr\.pow takes float32, float32 \(got float32, float16\)"):
        detmath.cr.pow(np.ones(3, np.float32), np.ones(3, np.float16))
    assert_same_bits(detmath.cr.sin(np.ones(3), dtype=np.float32), detmath.cr.sin(np.ones(3, np.float32)), "dtype=")
