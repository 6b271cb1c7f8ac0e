#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layers of the source tree, and a check that no file includes one above its own.

    tools/verify/check_layers.py [--root DIR]     check the tree (exit 1 on a finding)
    tools/verify/check_layers.py --self-test      check a small tree made with known faults

Every quoted #include of the C and C++ files (and .def, .inc) under include/, src/,
tools/, bench/, python/, js/, tests/ and examples/ is resolved as the build resolves it
(the including file's folder first, then src/, include/, tools/cli/, tools/verify/,
bench/) and must name a file of the including file's own layer or of a layer below it.
Layers side by side (the scalar families of one level, the historical family and the
correctly rounded one) do not include each other. Three faults are reported: an include
upward or sideways, a quoted include that names no file of the tree (a path that moved),
and a file of src/ or tools/ outside the folders of the table below (directly in src/ or
tools/, or in a new folder not yet placed). Angle-bracket includes (system, Highway,
GoogleTest) and the quoted includes of Highway (hwy/...) are outside the tree and not
checked, nor is the one header that tools/verify/same_bits/run.sh writes into its build
folder.
"""
import argparse
import os
import re
import sys
import tempfile

# layer: the layers it includes directly (what they include, it may include too).
LAYERS = {
    "include": [],                      # the public headers
    "src/core": ["include"],            # guards and pragmas, bit helpers, registry, fp environment
    "src/ieee": ["src/core"],           # historical family: the IEEE primitives
    "src/roots": ["src/ieee"],          # sqrt, cbrt, hypot
    "src/explog": ["src/ieee"],         # exponentials, logarithms, pow
    "src/circular": ["src/roots", "src/explog"],
    "src/hyperbolic": ["src/roots", "src/explog"],
    "src/special": ["src/roots", "src/explog"],
    "src/cr": ["src/core"],             # the correctly rounded family, apart from the historical one
    "src/batch": ["src/circular", "src/hyperbolic", "src/special", "src/cr"],
    "src/capi": ["src/batch"],
    "tools/gen": [],                    # the table generators: MPFR alone; src/ includes what they print
    "tools/cli": ["src/capi"],          # the detmath command, its support library, the self-test
    "tools/verify": ["tools/cli"],      # the checkers, scans, sweep harness, sameness and accuracy tools
    "bench": ["tools/cli"],
    "python": ["tools/cli"],
    "js": ["tools/cli"],
    "tests": ["tools/verify"],
    "examples": ["include"],            # written as a user writes: the public headers only
}
TOP = ["include", "src", "tools", "bench", "python", "js", "tests", "examples"]
SEARCH = ["src", "include", "tools/cli", "tools/verify", "bench"]  # the build's include folders, in order
SKIP = [
    "tools/sameness/prev",  # the replaced forms, a tree of their own with its own include folder
]
EXTERNAL = ("hwy/",)
GENERATED = {"same_bits_list.hpp"}  # written by tools/verify/same_bits/run.sh into its build folder
SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".def", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def closure():
    below = {}

    def reach(layer):
        if layer not in below:
            below[layer] = set()
            for lower in LAYERS[layer]:
                below[layer] |= {lower} | reach(lower)
        return below[layer]

    for layer in LAYERS:
        reach(layer)
    return below


SPLIT = ("src", "tools")  # the top folders whose layers are their subfolders


def layer_of(rel):
    parts = rel.split("/")
    if parts[0] in SPLIT:
        return f"{parts[0]}/{parts[1]}" if len(parts) > 2 else None
    return parts[0]


def sources(root):
    for top in TOP:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
            dirs[:] = sorted(d for d in dirs if f"{rel_folder}/{d}" not in SKIP and d != "node_modules")
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield f"{rel_folder}/{name}"


def resolve(root, rel, target):
    for base in [os.path.dirname(rel)] + SEARCH:
        path = os.path.normpath(os.path.join(base, target)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def check(root):
    below = closure()
    faults = []
    for rel in sources(root):
        layer = layer_of(rel)
        if layer is None:
            top = rel.split("/")[0]
            where = "src/core/ for what every family shares" if top == "src" else "tools/cli/, tools/verify/ or tools/gen/"
            faults.append(f"{rel}: a file directly in {top}/ has no layer; it belongs in a layer's folder ({where})")
            continue
        if layer not in LAYERS:
            faults.append(f"{rel}: {layer} has no place in the layers (tools/verify/check_layers.py)")
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m or m.group(1).startswith(EXTERNAL) or m.group(1) in GENERATED:
                    continue
                target = resolve(root, rel, m.group(1))
                if target is None:
                    faults.append(f'{rel}:{number}: #include "{m.group(1)}" names no file of the tree')
                    continue
                to = layer_of(target)
                if to != layer and to not in below[layer]:
                    faults.append(f'{rel}:{number}: #include "{m.group(1)}": {layer} may not include {to}')
    return faults


def self_test():
    tree = {
        "include/detmath/math.hpp": "",
        "src/core/mathimpl.hpp": '#include "batch/kernels.hpp"\n',           # up
        "src/batch/kernels.hpp": '#include "core/mathimpl.hpp"\n',            # down: fine
        "src/circular/sin.cpp": '#include "core/mathimpl.hpp"\n#include "special/gamma.hpp"\n',  # sideways
        "src/special/gamma.hpp": '#include "explog/exp.hpp"\n#include "mathimpl.hpp"\n',  # down; moved path
        "src/explog/exp.hpp": '  #  include "detmath/math.hpp"\n#include "hwy/highway.h"\n#include <cstdint>\n',
        "src/cr/exp.cpp": '#include "explog/exp.hpp"\n',                     # historical from cr
        "src/newdir/x.cpp": "",                                              # no place
        "src/arith.hpp": "",                                                 # no layer
        "src/roots/steps.inc": '#include "batch/kernels.hpp"\n',            # up, from an .inc
        "examples/app.cpp": '#include "core/mathimpl.hpp"\n',                # a user reaching inside
        "tools/sameness/prev/old.cpp": '#include "mathimpl.hpp"\n',          # skipped
        "tools/cli/functions.hpp": '#include "capi/c_api.hpp"\n',             # down: fine
        "tools/cli/table.cpp": '#include "functions.hpp"\n#include "sweep.hpp"\n',  # beside; up to verify
        "tools/verify/sweep.hpp": "",
        "tools/verify/accuracy/run.cpp": '#include "sweep.hpp"\n#include "functions.hpp"\n#include "batch/kernels.hpp"\n',
        "tools/gen/tables_gen.cpp": '#include "core/mathimpl.hpp"\n',        # a generator reading the library
        "tools/helper.hpp": "",                                              # no layer
        "tools/bench/report.cpp": "",                                        # no place
        "bench/bench.cpp": '#include "functions.hpp"\n#include "sweep.hpp"\n',  # the command's table; a checker's
        "tests/test_batch.cpp": '#include "../tools/verify/sweep.hpp"\n#include "functions.hpp"\n',
        "src/capi/c_api.hpp": "",
    }
    want = [
        'bench/bench.cpp:2: #include "sweep.hpp": bench may not include tools/verify',
        'examples/app.cpp:1: #include "core/mathimpl.hpp": examples may not include src/core',
        "src/arith.hpp: a file directly in src/ has no layer; it belongs in a layer's folder (src/core/ for what every family shares)",
        'src/circular/sin.cpp:2: #include "special/gamma.hpp": src/circular may not include src/special',
        'src/core/mathimpl.hpp:1: #include "batch/kernels.hpp": src/core may not include src/batch',
        'src/cr/exp.cpp:1: #include "explog/exp.hpp": src/cr may not include src/explog',
        "src/newdir/x.cpp: src/newdir has no place in the layers (tools/verify/check_layers.py)",
        'src/roots/steps.inc:1: #include "batch/kernels.hpp": src/roots may not include src/batch',
        'src/special/gamma.hpp:2: #include "mathimpl.hpp" names no file of the tree',
        "tools/bench/report.cpp: tools/bench has no place in the layers (tools/verify/check_layers.py)",
        'tools/cli/table.cpp:2: #include "sweep.hpp": tools/cli may not include tools/verify',
        'tools/gen/tables_gen.cpp:1: #include "core/mathimpl.hpp": tools/gen may not include src/core',
        "tools/helper.hpp: a file directly in tools/ has no layer; it belongs in a layer's folder (tools/cli/, tools/verify/ or tools/gen/)",
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        got = sorted(check(root))
    if got != want:
        print("check_layers.py --self-test: the findings differ")
        print("got:\n  " + "\n  ".join(got) + "\nwanted:\n  " + "\n  ".join(want))
        return 1
    print(f"check_layers.py --self-test: the {len(want)} planted faults found, nothing else")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap.add_argument("--self-test", action="store_true")
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers.py: {len(faults)} fault(s); the layers are listed in tools/verify/check_layers.py and docs/development.md")
        return 1
    print("check_layers.py: every include within its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
