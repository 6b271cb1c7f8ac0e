# SPDX-License-Identifier: MIT
"""The ufuncs behave as NumPy users expect: broadcasting, out=, where=, strided and
empty and 0-d arrays, the dtype rule, two-output lgamma; and the results never depend
on the array's layout."""
import ctypes
import ctypes.util
import platform
import re

import numpy as np
import pytest
from hypothesis import given, settings
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp

import detmath
import detmath.cr
from conftest import SOURCE_TREE, SPECIALS, UFUNCS, assert_same_bits, binade_sample, load_clib

X = np.concatenate([SPECIALS, binade_sample(2, seed=5)])


def outputs(r):
    return r if isinstance(r, tuple) else (r,)


def elementwise(f, *args):
    """f applied element by element through 0-d float32/int32 calls."""
    args = np.broadcast_arrays(*args)
    out = [f(*(a[i] for a in args)) for i in np.ndindex(args[0].shape)]
    return np.array(out, dtype=np.asarray(out[0]).dtype).reshape(args[0].shape)


def test_broadcasting():
    y = X[:40].reshape(40, 1)
    x = X[-30:].reshape(1, 30)
    got = detmath.atan2(y, x)
    assert got.shape == (40, 30) and got.dtype == np.float32
    assert_same_bits(got, elementwise(detmath.atan2, y, x), "atan2 outer")
    n = np.arange(-3, 5, dtype=np.int32).reshape(8, 1)
    assert_same_bits(detmath.jn(n, x), elementwise(detmath.jn, n, x), "jn outer")


def test_out_and_where():
    x = X.copy()
    out = np.full_like(x, 7.0)
    assert detmath.exp(x, out=out) is out
    assert_same_bits(out, detmath.exp(x), "out=")
    mask = np.arange(x.size) % 3 == 0
    out = np.full_like(x, 7.0)
    detmath.sin(x, out=out, where=mask)
    assert_same_bits(out[mask], detmath.sin(x[mask]), "where= True")
    assert (out[~mask] == 7.0).all()
    # In place, and a float64 out= that widens the float32 results exactly.
    y = x.copy()
    detmath.cbrt(y, out=y)
    assert_same_bits(y, detmath.cbrt(x), "in place")
    with np.errstate(invalid="ignore"):  # NumPy's cast of a signalling NaN result
        wide = detmath.log(x, out=np.empty(x.size, np.float64))
    assert_same_bits(wide.astype(np.float32), detmath.log(x), "float64 out=")


def test_lgamma_two_outputs():
    x = np.array([-2.5, -0.5, 0.5, 3.0, -3.0], dtype=np.float32)
    value, sign = detmath.lgamma(x)
    assert sign.tolist() == [-1, -1, 1, 1, 1]
    v, s = np.empty(5, np.float32), np.empty(5, np.int32)
    assert detmath.lgamma(x, out=(v, s)) == (v, s)
    assert_same_bits(v, value, "lgamma out=")
    assert (s == sign).all()
    # No global state: the library's signgam is left as it was.
    own = load_clib(detmath._detmath.__file__)
    own.detmath_lgamma(ctypes.c_float(1.5))
    detmath.lgamma(np.float32([-0.5, -2.5]))
    assert own.detmath_signgam() == 1


@pytest.mark.parametrize("shape", [(0,), (3, 0), (0, 4)])
def test_empty_arrays(shape):
    x = np.empty(shape, np.float32)
    assert detmath.sin(x).shape == shape and detmath.sin(x).dtype == np.float32
    assert detmath.logb(x).dtype == np.int32
    value, sign = detmath.lgamma(x)
    assert value.shape == sign.shape == shape and sign.dtype == np.int32
    assert detmath.pow(x, np.float32(2)).shape == shape


def test_zero_dimensional_and_scalars():
    for x in (np.float32(1.5), np.array(1.5, np.float32)):
        r = detmath.sqrt(x)
        assert np.ndim(r) == 0 and r.dtype == np.float32
        assert_same_bits(r, detmath.sqrt(np.float32([1.5]))[0], "0-d")
    value, sign = detmath.lgamma(np.float32(-0.5))
    assert np.ndim(value) == 0 and sign == -1


@given(hnp.arrays(np.uint32, hnp.array_shapes(min_dims=1, max_dims=3, max_side=9)),
       st.integers(1, 3), st.booleans(), st.sampled_from(["sin", "log1p", "lgamma", "logb"]))
@settings(max_examples=60, deadline=None, database=None)
def test_layout_does_not_change_bits(bits, step, reverse, name):
    f = UFUNCS[name]
    x = bits.view(np.float32)
    view = x[..., ::step].T
    if reverse:
        view = view[::-1]
    got = outputs(f(view))
    want = outputs(f(np.ascontiguousarray(view)))
    for k in range(f.nout):
        assert_same_bits(got[k], want[k], name)
        assert_same_bits(got[k], elementwise(lambda v: outputs(f(v))[k], view), name)


def test_two_argument_strides_and_broadcast_scalar():
    x = X[: X.size // 2 * 2].copy()
    got = detmath.pow(x[::2], x[1::2][::-1])
    assert_same_bits(got, detmath.pow(x[::2].copy(), x[1::2][::-1].copy()), "pow strided")
    # A Python float beside a float32 array is converted to float32, as NumPy's own ufuncs do.
    assert_same_bits(detmath.pow(x, 0.5), detmath.pow(x, np.full_like(x, 0.5)), "pow(x, 0.5)")
    # A Python int order beside a float32 array is an int32 order.
    assert_same_bits(detmath.jn(3, x), detmath.jn(np.full(x.shape, 3, np.int32), x), "jn(3, x)")


x32 = np.linspace(-3, 3, 7, dtype=np.float32)
REFUSED = [
    ("float64 array", detmath.sin, (x32.astype(np.float64),)),
    ("float16 array", detmath.sin, (x32.astype(np.float16),)),
    ("int16 array", detmath.sin, (np.arange(3, dtype=np.int16),)),
    ("int32 array to a float", detmath.exp, (np.arange(3, dtype=np.int32),)),
    ("bool array", detmath.sqrt, (np.ones(3, bool),)),
    ("object array", detmath.sqrt, (np.ones(3, object),)),
    ("Python float alone", detmath.sin, (1.0,)),
    ("float64 second operand", detmath.atan2, (x32, x32.astype(np.float64))),
    ("int64 order", detmath.jn, (np.arange(7), x32)),
    ("int16 order", detmath.jn, (np.arange(7, dtype=np.int16), x32)),
    ("float32 order", detmath.yn, (x32, x32)),
    ("int64 exponent", detmath.scalb, (x32, np.arange(7))),
    ("order beyond int32", detmath.jn, (2**40, x32)),
    ("complex128", detmath.cabs, (np.ones(3, np.complex128),)),
    ("float32 to cabs", detmath.cabs, (x32,)),
]


@pytest.mark.parametrize("what,f,args", REFUSED, ids=[r[0] for r in REFUSED])
def test_other_dtypes_are_refused(what, f, args):
    with pytest.raises(TypeError, match=rf"^detmath\.{f.__name__} takes .* \(got .*\): cast with \.astype\(np\."):
        f(*args)


# The message names what the ufunc takes and what it got, and its advice works.
ADVICE = [
    (detmath.sin, (x32.astype(np.float64),), {"dtype": np.float32},
     "detmath.sin takes float32 (got float64): cast with .astype(np.float32) or pass dtype=np.float32"),
    (detmath.jn, (np.arange(7), x32), {"signature": "if->f"},
     "detmath.jn takes int32, float32 (got int64, float32): cast with .astype(np.int32), .astype(np.float32) "
     "or pass signature='if->f'"),
    (detmath.logb, (x32.astype(np.float16),), {"signature": "f->i"},
     "detmath.logb takes float32 (got float16): cast with .astype(np.float32) or pass signature='f->i'"),
    (detmath.cabs, (np.ones(3, np.complex128),), {"signature": "F->f"},
     "detmath.cabs takes complex64 (got complex128): cast with .astype(np.complex64) or pass signature='F->f'"),
    (detmath.cr.atan2, (x32, x32.astype(np.float64)), {"dtype": np.float32},
     "detmath.cr.atan2 takes float32, float32 (got float32, float64): cast with .astype(np.float32), "
     ".astype(np.float32) or pass dtype=np.float32"),
]


@pytest.mark.parametrize("f,args,advice,message", ADVICE, ids=[a[3].split()[0] for a in ADVICE])
def test_dtype_error_says_how_to_cast(f, args, advice, message):
    with pytest.raises(TypeError) as e:
        f(*args)
    assert str(e.value) == message
    f(*args, **advice, casting="unsafe" if "signature" in advice else "same_kind")


def test_explicit_casts():
    x64 = np.linspace(-3, 3, 7)
    want = detmath.sin(x64.astype(np.float32))
    assert_same_bits(detmath.sin(x64, dtype=np.float32), want, "dtype=float32")
    assert_same_bits(detmath.sin(x64, signature="f->f"), want, "signature=")
    with pytest.raises(TypeError):
        detmath.sin(x64, dtype=np.float32, casting="safe")
    n = np.arange(7)
    assert_same_bits(detmath.jn(n.astype(np.int32), x64.astype(np.float32)),
                     detmath.jn(n, x64, signature="if->f", casting="unsafe"), "jn signature=")


def test_no_floating_point_warnings():
    # The flags raised inside a method are not part of its results: j0 of a large
    # argument overflows on its way to a small finite value.
    x = np.float32([5.2862293e34, 0.0, -1.0, 100.0, np.inf, np.nan])
    with np.errstate(all="raise"):
        for f in (detmath.j0, detmath.log, detmath.sqrt, detmath.exp, detmath.sin, detmath.lgamma):
            f(x)


@pytest.mark.skipif(platform.machine() not in ("x86_64", "AMD64"), reason="FE_UPWARD's value is x86's")
def test_same_bits_whatever_the_rounding_mode():
    libm = ctypes.CDLL(ctypes.util.find_library("m"))
    fe_upward = 0x800
    x = X.copy()
    strided = np.repeat(x, 2)[::2]
    want = [detmath.exp(x), detmath.sin(x), detmath.pow(x, x[::-1])]
    assert detmath.fp_environment_ok()
    assert libm.fesetround(fe_upward) == 0
    try:
        assert not detmath.fp_environment_ok()
        got = [detmath.exp(x), detmath.sin(strided), detmath.pow(x, x[::-1].copy())]
    finally:
        libm.fesetround(0)
    assert detmath.fp_environment_ok()
    for g, w in zip(got, want):
        assert_same_bits(g, w, "rounding upward")


def fold(f, values, initial=None):
    acc, out = initial, []
    for v in values:
        acc = v if acc is None else f(acc, v)
        out.append(acc)
    return np.array(out, dtype=np.float32)


CR_TWO = [f for f in vars(detmath.cr).values() if isinstance(f, np.ufunc) and f.types == ["ff->f"]]


@pytest.mark.parametrize("f", [UFUNCS[n] for n in ("hypot", "pow", "atan2", "fmod")] + CR_TWO,
                         ids=lambda f: ("cr." if f in CR_TWO else "") + f.__name__)
def test_reduce_and_accumulate_feed_each_result_to_the_next(f):
    # Each step's result is the next step's first argument: the loop must not compute
    # the elements of a chunk at once. 1500 elements run past the loops' buffers.
    name = f.__name__
    x = (np.random.default_rng(11).random(1500, dtype=np.float32) + np.float32(0.5))
    for what, v in [("contiguous", x), ("strided", x[::-3])]:
        assert_same_bits(f.accumulate(v), fold(f, v), f"{name}.accumulate {what}")
        assert_same_bits(f.reduce(v), fold(f, v)[-1], f"{name}.reduce {what}")
    m = x[:1200].reshape(40, 30)
    assert_same_bits(f.reduce(m, axis=0), [fold(f, c)[-1] for c in m.T], f"{name}.reduce axis 0")
    assert_same_bits(f.reduce(m, axis=1), [fold(f, r)[-1] for r in m], f"{name}.reduce axis 1")
    acc = np.float32([1.5, 2.5])
    idx = np.array([0, 1, 0, 0, 1])
    f.at(acc, idx, x[:5])
    assert_same_bits(acc, [fold(f, x[:5][idx == k], np.float32(s))[-1] for k, s in ((0, 1.5), (1, 2.5))],
                     f"{name}.at")


@pytest.mark.parametrize("f", [detmath.hypot, detmath.cr.hypot], ids=["hypot", "cr.hypot"])
def test_hypot_reduces_nothing_to_zero(f):
    # As NumPy's hypot (identity 0); the other two-argument ufuncs have no identity.
    assert_same_bits(f.reduce(np.float32([])), np.float32(0), "reduce of nothing")
    assert_same_bits(f.reduce(np.empty((0, 3), np.float32), axis=0), np.zeros(3, np.float32), "axis 0 of (0, 3)")
    assert_same_bits(f.reduce(np.float32([-3])), np.hypot.reduce(np.float32([-3])), "one element, as NumPy")
    with pytest.raises(ValueError):
        detmath.pow.reduce(np.float32([]))
    # With an identity NumPy may reorder a reduction over several axes (it follows the
    # memory), but along one axis it goes in order, whatever the layout.
    m = np.random.default_rng(12).random((40, 30), dtype=np.float32) * np.float32(100)
    for layout in (np.asfortranarray(m), m[::-1, ::-2], np.ascontiguousarray(m.T).T):
        for axis in (0, 1):
            lines = np.moveaxis(layout, axis, 0).T
            assert_same_bits(f.reduce(layout, axis=axis), [fold(f, v)[-1] for v in lines], f"axis {axis}")


def test_version_and_vector_target():
    config = SOURCE_TREE / "cmake" / "build-config.json"
    if config.exists():
        import json
        assert detmath.__version__ == json.loads(config.read_text())["version"]
    assert re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", detmath.__version__)
    # A Highway target name, or "scalar" where the array functions are loops.
    assert re.fullmatch(r"[A-Z0-9_]+|scalar", detmath.vector_target())
