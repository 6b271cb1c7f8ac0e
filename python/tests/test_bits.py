# SPDX-License-Identifier: MIT
"""Every ufunc gives, element for element, the bits of the C function called through
ctypes: special values and a random sample of every binade, for every signature."""
import ctypes

import numpy as np
import pytest

import detmath
from conftest import SOURCE_TREE, SPECIALS, UFUNCS, Complex, assert_same_bits, binade_sample, c_float_exact, f32

ONE_ARG = [n for n, f in UFUNCS.items() if f.types[0] in ("f->f", "f->i")]
TWO_FLOAT = [n for n, f in UFUNCS.items() if f.types[0] == "ff->f"]
SCALE = [n for n, f in UFUNCS.items() if f.types[0] == "fi->f"]
ORDER = [n for n, f in UFUNCS.items() if f.types[0] == "if->f"]
COMPLEX = [n for n, f in UFUNCS.items() if f.types[0] == "F->f"]

XS = np.concatenate([SPECIALS, binade_sample(12, seed=1)])


def pairs():
    s = SPECIALS
    a, b = np.repeat(s, s.size), np.tile(s, s.size)
    r = binade_sample(4, seed=2)
    rng = np.random.default_rng(3)
    return np.concatenate([a, r, rng.permutation(r)]), np.concatenate([b, rng.permutation(r), r])


X2, Y2 = pairs()


@pytest.mark.parametrize("name", ONE_ARG)
def test_one_argument(clib, name):
    c = getattr(clib, "detmath_" + name)
    x = XS.copy()
    want = [c(c_float_exact(x, i)) for i in range(x.size)]
    assert_same_bits(UFUNCS[name](x), want, name)


@pytest.mark.parametrize("name", TWO_FLOAT)
def test_two_arguments(clib, name):
    c = getattr(clib, "detmath_" + name)
    x, y = X2.copy(), Y2.copy()
    want = [c(c_float_exact(x, i), c_float_exact(y, i)) for i in range(x.size)]
    assert_same_bits(UFUNCS[name](x, y), want, name)


@pytest.mark.parametrize("name", SCALE)
def test_float_and_exponent(clib, name):
    c = getattr(clib, "detmath_" + name)
    ns = np.array([-(2**31), -401, -300, -278, -277, -150, -149, -126, -24, -1, 0, 1, 24, 127, 128, 254, 277,
                   300, 2**31 - 1], dtype=np.int32)
    x = np.repeat(XS[::4], ns.size)
    n = np.tile(ns, XS[::4].size)
    want = [c(c_float_exact(x, i), int(n[i])) for i in range(x.size)]
    assert_same_bits(UFUNCS[name](x, n), want, name)


@pytest.mark.parametrize("name", ORDER)
def test_order_and_float(clib, name):
    c = getattr(clib, "detmath_" + name)
    xs = np.concatenate([SPECIALS, binade_sample(2, seed=4)])
    ns = np.array([-1000, -10, -3, -2, -1, 0, 1, 2, 3, 10, 33, 100, 1000], dtype=np.int32)
    n = np.repeat(ns, xs.size)
    x = np.tile(xs, ns.size)
    # The extreme orders only with arguments that every order answers at once.
    huge = np.array([-(2**31), -(2**31 - 1), 2**31 - 1], dtype=np.int32)
    tiny = f32([0, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 1, 0x80000001, 0x2EDBE6FF, 0xAEDBE6FF])
    n = np.concatenate([n, np.repeat(huge, tiny.size)])
    x = np.concatenate([x, np.tile(tiny, huge.size)])
    want = [c(int(n[i]), c_float_exact(x, i)) for i in range(x.size)]
    assert_same_bits(UFUNCS[name](n, x), want, name)


@pytest.mark.parametrize("name", COMPLEX)
def test_complex(clib, name):
    c = getattr(clib, "detmath_" + name)
    z = np.empty(X2.size, dtype=np.complex64)
    z.real, z.imag = X2, Y2
    parts = z.view(np.float32)
    args = [Complex.from_buffer(parts, 8 * i) for i in range(z.size)]
    want = [c(ctypes.byref(a)) if name == "z_abs" else c(a) for a in args]
    assert_same_bits(UFUNCS[name](z), want, name)


def test_lgamma_value_and_sign(clib):
    x = XS.copy()
    value, sign = detmath.lgamma(x)
    assert value.dtype == np.float32 and sign.dtype == np.int32
    want_value, want_sign, global_value, global_sign = [], [], [], []
    for i in range(x.size):
        s = ctypes.c_int(0)
        want_value.append(clib.detmath_lgamma_r(c_float_exact(x, i), ctypes.byref(s)))
        want_sign.append(s.value)
        global_value.append(clib.detmath_lgamma(c_float_exact(x, i)))
        global_sign.append(clib.detmath_signgam())
    assert_same_bits(value, want_value, "lgamma value")
    assert_same_bits(sign, want_sign, "lgamma sign")
    assert_same_bits(value, global_value, "lgamma value against the signgam form")
    assert_same_bits(sign, global_sign, "lgamma sign against signgam")
    assert {-1, 1} <= set(sign.tolist())


def test_fingerprint_equals_the_committed_one():
    expected = SOURCE_TREE / "tests" / "fingerprint.expected"
    if not expected.exists():
        pytest.skip("not run from the source tree")
    lines = (line.split() for line in expected.read_text().splitlines() if line.strip())
    assert detmath.fingerprint() == {name: value for name, value in lines}
