# SPDX-License-Identifier: MIT
"""Shared pieces of the detmath module's tests: the C library through ctypes (a path
independent of the ufunc loops), the inputs, and a bit-for-bit comparison.

The C functions come from the shared library named by DETMATH_CLIB (for instance the
CMake build's libdetmath.so) or else from the extension itself, which exports the C
interface it is built with.
"""
import ctypes
import os
from pathlib import Path

import numpy as np
import pytest

import detmath

SOURCE_TREE = Path(__file__).resolve().parents[2]

# Every ufunc once, by name (the aliases lgamma_r, my_sqrt, ... are the same objects).
UFUNCS = {name: f for name, f in vars(detmath).items() if isinstance(f, np.ufunc) and f.__name__ == name}


class Complex(ctypes.Structure):
    _fields_ = [("x", ctypes.c_float), ("y", ctypes.c_float)]


def load_clib(path=None):
    lib = ctypes.CDLL(path or os.environ.get("DETMATH_CLIB") or detmath._detmath.__file__)
    c = {"f": ctypes.c_float, "i": ctypes.c_int, "F": Complex}
    for name, f in UFUNCS.items():
        types = f.types[0].replace("->", "")
        fn = getattr(lib, "detmath_" + name)
        fn.restype = c[types[f.nin]]
        fn.argtypes = [c[t] for t in types[: f.nin]]
    lib.detmath_z_abs.argtypes = [ctypes.POINTER(Complex)]
    lib.detmath_lgamma_r.restype = ctypes.c_float
    lib.detmath_lgamma_r.argtypes = [ctypes.c_float, ctypes.POINTER(ctypes.c_int)]
    lib.detmath_signgam.restype = ctypes.c_int
    lib.detmath_signgam.argtypes = []
    return lib


@pytest.fixture(scope="session")
def clib():
    return load_clib()


def f32(bits):
    """float32 array of the given bit patterns."""
    return np.asarray(bits, dtype=np.uint64).astype(np.uint32).view(np.float32)


def c_float_exact(a, i):
    """Element i of a float32 array as a ctypes float with its exact bits (a signalling
    NaN would be quieted on its way through a Python float)."""
    return ctypes.c_float.from_buffer(a, 4 * i)


SPECIAL_BITS = [
    0x00000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x33800000, 0x3EFFFFFF, 0x3F000000,
    0x3F7FFFFF, 0x3F800000, 0x3F800001, 0x3FC90FDB, 0x40000000, 0x40490FDB, 0x40C90FDB,
    0x41B00000, 0x42B17217, 0x42B17218, 0x42B2D4FC, 0x4B000000, 0x4B000001, 0x4B800000,
    0x5F000000, 0x7F7FFFFF, 0x7F800000,
]
SPECIALS = f32(SPECIAL_BITS + [b | 0x80000000 for b in SPECIAL_BITS] + [0x7FC00000, 0xFFC00000, 0x7F800001])


def binade_sample(per, seed):
    """per random fractions in every binade of both signs (subnormals included)."""
    rng = np.random.default_rng(seed)
    e = np.repeat(np.arange(255, dtype=np.uint64), per)
    frac = rng.integers(0, 1 << 23, e.size, dtype=np.uint64)
    bits = (e << 23) | frac
    return f32(np.concatenate([bits, bits | 0x80000000]))


def assert_same_bits(got, want, what):
    """Equal bit for bit, NaNs equal as NaNs (their sign and payload are not part of the
    contract, and a NaN passed back through ctypes is widened to a Python float)."""
    got = np.asarray(got)
    want = np.asarray(want, dtype=got.dtype)
    assert got.shape == want.shape, what
    if got.dtype.kind == "f":
        nan = np.isnan(got)
        same = (nan & np.isnan(want)) | (got.view(np.uint32) == want.view(np.uint32))
    else:
        same = got == want
    if not same.all():
        i = int(np.flatnonzero(~same.ravel())[0])
        g, w = got.ravel()[i], want.ravel()[i]
        raise AssertionError(f"{what}: element {i}: got {g!r} ({_hex(g)}), C gives {w!r} ({_hex(w)})")


def _hex(v):
    return hex(int(np.asarray(v).view(np.uint32))) if np.asarray(v).dtype == np.float32 else str(v)
