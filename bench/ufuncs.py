# SPDX-License-Identifier: MIT
"""The detmath ufuncs beside NumPy's own float32 functions, in one process on the same
arrays: time per element for arrays of 10^3, 10^6 and 10^7 elements (results written
to a preallocated out=), and the time of one call on an empty and on a one-element
array (the per-call overhead). Prints a Markdown table; docs/performance.md keeps the
results. On a terminal it shows its progress on stderr (it runs for minutes).

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/python -m pip install --no-build-isolation .
    .venv/bin/python bench/ufuncs.py
"""
import argparse
import os
import platform
import sys
import time
import timeit

import numpy as np

import detmath
import detmath.cr

rng = np.random.default_rng(1)


def uniform(lo, hi, n):
    return rng.uniform(lo, hi, n).astype(np.float32)


# (NumPy's function, detmath's, the arguments' ranges)
PAIRS = [
    (np.sin, detmath.sin, [(-10, 10)]),
    (np.cos, detmath.cos, [(-10, 10)]),
    (np.exp, detmath.exp, [(-80, 80)]),
    (np.log, detmath.log, [(1e-3, 1e3)]),
    (np.sqrt, detmath.sqrt, [(0, 1e3)]),
    (np.arctan2, detmath.atan2, [(-10, 10), (-10, 10)]),
    (np.power, detmath.pow, [(1e-2, 10), (-10, 10)]),
    (np.tanh, detmath.tanh, [(-10, 10)]),
    (np.sin, detmath.cr.sin, [(-10, 10)]),
    (np.exp, detmath.cr.exp, [(-80, 80)]),
    (np.log, detmath.cr.log, [(1e-3, 1e3)]),
    (np.power, detmath.cr.pow, [(1e-2, 10), (-10, 10)]),
]


class Progress:
    """Measurements done, their rate and the time left, on one line of stderr; nothing
    unless stderr is a terminal."""

    def __init__(self, total):
        self.total, self.done, self.start = total, 0, time.monotonic()
        self.shown = sys.stderr.isatty()

    def step(self, what):
        self.done += 1
        if not self.shown:
            return
        spent = time.monotonic() - self.start
        rate = self.done / spent
        left = (self.total - self.done) / rate
        sys.stderr.write(f"\r\033[K{self.done}/{self.total} measurements ({what}), {rate * 60:.0f}/min, "
                         f"{left // 60:.0f}:{left % 60:02.0f} left")
        sys.stderr.flush()

    def close(self):
        if self.shown:
            sys.stderr.write("\r\033[K")
            sys.stderr.flush()


def label(f):
    return ("cr." if f is getattr(detmath.cr, f.__name__, None) else "") + f.__name__


def best_pair(a, b, seconds, repeat=9):
    """Best time of one call of a and of b. The runs alternate, so that both sides see
    the same load on a shared machine."""
    ta, tb = timeit.Timer(a), timeit.Timer(b)
    number = max(1, int(max(ta.autorange()[0], tb.autorange()[0]) * seconds / 0.2))
    best_a = best_b = float("inf")
    for _ in range(repeat):
        best_a = min(best_a, ta.timeit(number) / number)
        best_b = min(best_b, tb.timeit(number) / number)
    return best_a, best_b


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sizes", type=int, nargs="+", default=[10**3, 10**6, 10**7])
    ap.add_argument("--seconds", type=float, default=0.2, help="length of each timed run")
    args = ap.parse_args()

    from numpy.core._multiarray_umath import __cpu_features__ as features
    simd = [f for f in ("AVX512_SKX", "AVX512F", "AVX2", "FMA3", "SSE42") if features.get(f)]
    print(f"NumPy {np.__version__}, Python {platform.python_version()}, {platform.machine()}, "
          f"CPU features used by NumPy's loops: {' '.join(simd)}; detmath's array functions: "
          f"{detmath.vector_target()}; {os.cpu_count()} cores, one thread.\n")
    head = " | ".join(f"n = {n:.0e}".replace("e+0", "e") for n in args.sizes)
    print(f"| function | {head} | call, n = 0 | call, n = 1 |")
    print("|---|" + "---|" * (len(args.sizes) + 2))
    progress = Progress(len(PAIRS) * (len(args.sizes) + 2))
    for np_f, dm_f, ranges in PAIRS:
        cells = []
        for n in args.sizes:
            xs = [uniform(lo, hi, n) for lo, hi in ranges]
            out = np.empty(n, np.float32)
            t_np, t_dm = (t / n * 1e9 for t in best_pair(lambda: np_f(*xs, out=out), lambda: dm_f(*xs, out=out),
                                                             args.seconds))
            cells.append(f"{t_dm:.2f} / {t_np:.2f} ns ({t_dm / t_np:.1f}×)")
            progress.step(f"{label(dm_f)}, n = {n}")
        for n in (0, 1):
            few = [uniform(lo, hi, n) for lo, hi in ranges]
            c_np, c_dm = (t * 1e9 for t in best_pair(lambda: np_f(*few), lambda: dm_f(*few), args.seconds))
            cells.append(f"{c_dm:.0f} / {c_np:.0f} ns")
            progress.step(f"{label(dm_f)}, one call")
        progress.close()
        print(f"| `{label(dm_f)}` / `np.{np_f.__name__}` | " + " | ".join(cells) + " |", flush=True)
    progress.close()


if __name__ == "__main__":
    main()
