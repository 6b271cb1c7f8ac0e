#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The declarations of the correctly rounded family's array forms, from the registry.

Reads the DETMATH_CR_FUNCTION lines of src/core/registry.def and writes, between the
BEGIN/END GENERATED CR_ARRAYS markers, the pointer and span forms in
include/detmath/batch.hpp (namespace detmath::batch::cr) and the detmath_cr_NAME_n
declarations in include/detmath/detmath.h.

    cr_arrays.py [--root DIR]           rewrite both headers in place
    cr_arrays.py [--root DIR] --check   exit 1 if either differs from what would be written
"""
import argparse
import pathlib
import re
import sys

BEGIN = "BEGIN GENERATED CR_ARRAYS"
END = "END GENERATED CR_ARRAYS"

LINE = re.compile(r'^DETMATH_CR_FUNCTION\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\w+)\s*,\s*"([^"]*)"')


def registry(root):
    out = []
    for text in (root / "src" / "core" / "registry.def").read_text().splitlines():
        m = LINE.match(text)
        if m:
            name, cxx, kind, params = m.groups()
            out.append((name, cxx, kind, [p.strip() for p in params.split(",")]))
    if not out:
        sys.exit("cr_arrays.py: no DETMATH_CR_FUNCTION line in src/core/registry.def")
    return out


# For each kind: the array parameters as (C type, name, role) with role "in" or "out",
# the inputs in the order of the scalar signature, then the outputs. The float inputs take
# the registry's parameter names (atan2: y then x); an int input is the array e of
# exponents or orders; the second outputs keep the registry's names where they are
# pointers already (quo, iptr, s and c), an int one is iout.
def layout(kind, params):
    f = lambda name: ("const float*", name)
    if kind == "f_f":
        return [f(params[0])], [("float*", "out")]
    if kind == "i_f":
        return [f(params[0])], [("int*", "out")]
    if kind == "f_ff":
        return [f(params[0]), f(params[1])], [("float*", "out")]
    if kind == "f_fi":
        return [f(params[0]), ("const int*", "e")], [("float*", "out")]
    if kind == "f_fff":
        return [f(params[0]), f(params[1]), f(params[2])], [("float*", "out")]
    if kind == "f_fip":
        return [f(params[0])], [("float*", "out"), ("int*", "iout")]
    if kind == "f_ffip":
        return [f(params[0]), f(params[1])], [("float*", "out"), ("int*", params[2])]
    if kind == "f_fp":
        return [f(params[0])], [("float*", "out"), ("float*", params[1])]
    if kind == "v_fpp":
        return [f(params[0])], [("float*", params[1]), ("float*", params[2])]
    sys.exit(f"cr_arrays.py: kind {kind} has no array form: decide on one here")


# The span helper of batch.hpp's detail namespace for each shape (inputs, outputs).
HELPER = {(1, 1): "unary", (2, 1): "binary", (3, 1): "ternary", (1, 2): "unary2", (2, 2): "binary2"}


def span_type(ctype):
    base = ctype.replace("const ", "").rstrip("*")
    return f"std::span<const {base}>" if ctype.startswith("const") else f"std::span<{base}>"


def cxx_block(lines):
    out = []
    for _, cxx, kind, params in lines:
        ins, outs = layout(kind, params)
        args = ins + outs
        ptr = ", ".join(f"{t} {n}" for t, n in args)
        spans = ", ".join(f"{span_type(t)} {n}" for t, n in args)
        names = ", ".join(n for _, n in args)
        helper = HELPER[(len(ins), len(outs))]
        out.append(f"DETMATH_API void {cxx}({ptr}, std::size_t n) noexcept;")
        out.append(f"[[nodiscard]] inline bool {cxx}({spans}) noexcept {{ "
                   f"return batch::detail::{helper}({cxx}, {names}); }}")
    return "\n".join(out) + "\n"


def c_block(lines):
    out = []
    for name, _, kind, params in lines:
        ins, outs = layout(kind, params)
        ptr = ", ".join(f"{t} {n}" for t, n in ins + outs)
        out.append(f"DETMATH_API void detmath_cr_{name}_n({ptr}, size_t n) DETMATH_NOEXCEPT;")
    return "\n".join(out) + "\n"


def replace(text, begin, end, body, path):
    pattern = re.compile(r"(^[^\n]*" + re.escape(begin) + r"[^\n]*\n)(.*?)(^[^\n]*" + re.escape(end) + ")",
                         re.S | re.M)
    m = pattern.search(text)
    if not m:
        sys.exit(f"cr_arrays.py: no {BEGIN} ... {END} markers in {path}")
    return text[:m.start(2)] + body + text[m.end(2):]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2], type=pathlib.Path)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    lines = registry(args.root)
    stale = []
    for rel, body in (("include/detmath/batch.hpp", cxx_block(lines)),
                      ("include/detmath/detmath.h", c_block(lines))):
        path = args.root / rel
        old = path.read_text()
        new = replace(old, BEGIN, END, body, rel)
        if new != old:
            if args.check:
                stale.append(rel)
            else:
                path.write_text(new)
    if stale:
        print("cr_arrays.py: out of date with src/core/registry.def, run tools/gen/cr_arrays.py: "
              + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
