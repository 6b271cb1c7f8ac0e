# SPDX-License-Identifier: MIT
"""detmath.cr: the correctly rounded functions as NumPy ufuncs.

Each ufunc gives, for every float32 argument, the float32 nearest to the exact result
(ties to even): detmath.cr.sin(x) has the bits of detmath::cr::sin, the same bits as any
other correctly rounded implementation. They generally differ from the functions of the
detmath module itself, which keep the bits of their historical methods.

The ufuncs follow the rules of the detmath module: float32 operands (int32 where the C++
signature has an int), no silent casts of arrays (the TypeError says how to cast),
broadcasting, out=, where=, and reduce, accumulate and at for the two-argument ones (one
element after the other); the results do not depend on the floating-point environment.

    >>> import numpy as np, detmath.cr
    >>> detmath.cr.exp(np.float32(1)).view(np.uint32) == 0x402df854
    True
"""
import numpy as _np

from ._detmath import _cr

# The ufuncs are listed once, in the extension's table, in the order of the registry.
_ufuncs = {name: f for name, f in vars(_cr).items() if isinstance(f, _np.ufunc)}
globals().update(_ufuncs)

__all__ = list(_ufuncs)
