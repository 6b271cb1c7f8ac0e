# SPDX-License-Identifier: MIT
"""detmath: single-precision math functions whose every result is fixed to the last bit.

Every function is a NumPy ufunc over float32 (int32 where the C signature has an int:
the exponent of scalb and ldexp, the order of jn and yn, the results of logb and
finite; complex64 for cabs and z_abs), giving exactly the bits of the C library on
every machine:

    >>> import numpy as np, detmath
    >>> detmath.sqrt(np.float32(2)).view(np.uint32) == 0x3fb504f3
    True

Array operands must already be float32 (int32, complex64): a float64 or float16
array is refused with a TypeError that says how to cast instead of being cast behind
the caller's back. Cast explicitly with ``x.astype(np.float32)``, or name the loop with
``dtype=np.float32`` (NumPy's ``casting=`` rules then apply). Python scalars and 0-d
arrays follow NumPy's own promotion rules: beside a float32 array a Python float is
converted to float32 (``detmath.pow(x, 0.5)``), a Python int to int32 where it fits;
on their own they are float64 and int64 and are refused, so write ``np.float32(1.5)``.

lgamma returns two arrays, ln|gamma(x)| and the sign of gamma(x) (int32); the module
keeps no global state (lgamma_r is the same ufunc). The C++ names my_sqrt, my_exp,
my_log, my_sin and my_atan2 are aliases of sqrt, exp, log, sin and atan2.

The results do not depend on the caller's floating-point environment (each loop
computes in the default one and restores the caller's; fp_environment_ok() tells
whether the caller's is the default), and the ufuncs raise no floating-point warnings:
the flags a method raises on its way are not part of its results. fingerprint() gives
the per-function hashes of ``detmath fingerprint``; vector_target() the Highway target
the array functions dispatch to on this machine.

The correctly rounded functions are the ufuncs of the submodule ``detmath.cr``
(``detmath.cr.sin``, ``detmath.cr.pow``, ...), with the same rules.
"""

import numpy as _np

from . import _detmath
from ._detmath import __version__, fingerprint, fp_environment_ok, vector_target

# The ufuncs are listed once, in the extension's table, in the order of the C header.
_ufuncs = {name: f for name, f in vars(_detmath).items() if isinstance(f, _np.ufunc)}
globals().update(_ufuncs)

from . import cr  # noqa: E402 (the correctly rounded family)

lgamma_r = lgamma  # noqa: F821 (defined by the update above)
my_sqrt, my_exp, my_log, my_sin, my_atan2 = sqrt, exp, log, sin, atan2  # noqa: F821

__all__ = [*_ufuncs, "lgamma_r", "my_sqrt", "my_exp", "my_log", "my_sin", "my_atan2", "fingerprint",
           "fp_environment_ok", "vector_target", "cr", "__version__"]
