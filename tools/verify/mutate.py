#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Mutation run over the constants of the array kernels and the coefficient headers.

Every constant of the vector kernels (the splat_bits, splat and dset literals of
src/batch/*.cpp and the -inl.h files they include) and every entry of the headers that
those files read (f32/f64 bit patterns, integer constants) is changed in its last bit,
one at a time. For each change the library is rebuilt in a copy of the tree (only what
depends on the changed file), and the fast part of the suite that could see it is run:

  stride       the array-against-scalar stride sample of the suite's batch test
               (batch_verify --stride 16411 --pairs 200000) on the functions of the
               changed file (a vector kernel's change);
  fingerprint  detmath fingerprint against tests/fingerprint.expected (a change in a
               header read by the scalar code too; the fingerprint is of the scalar
               functions);
  unit         the GoogleTest suite (detmath_tests), the array tests included.

A change is caught when one of them fails. A change in a file read by the scalar code
too moves the scalar and the array results together, so the array comparison cannot
see it: only the fingerprint and the unit tests can.

  tools/verify/mutate.py --list                     the mutation sites, one a line
  tools/verify/mutate.py [--jobs N] [--build-jobs J] [--only PATH]... [--family historical|cr|all]
                  [--out FILE] [--work DIR] [--tree DIR] [--resume]

  tools/verify/mutate.py --search (--survivors FILE | --key SITE...) [--full [--functions F,G]] [--threads 6]
                  a surviving change of a shared header searched over the arguments of every
                  one-argument function that reads it (see "The search of a change in a shared
                  header" below); WORK/search.json
  tools/verify/mutate.py --witnesses tests/mutation_witnesses.txt   the arguments found, for the suite
  tools/verify/mutate.py --search-table FILE                         the verdicts as Markdown

The copies live in --work (default build-mutate/ in the tree), one per job, each with
its own build directory; a job takes whole files, so a restored file is rebuilt once per
file. --tree mutates another tree than this one (e.g. `git archive HEAD` unpacked, so
that the tree can be edited meanwhile). Results go to --out as a Markdown table
(default: printed), and to DIR/results.json as they come in (a later run with --resume
skips the recorded ones).
"""
from __future__ import annotations

import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, asdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]  # the tree whose constants are changed (--tree)

# The vector kernels of the historical family, and the functions each one serves (the
# names batch_verify knows). driver-inl.h and kernels-inl.h serve all of them.
HISTORICAL = {
    "src/batch/ieee.cpp": ["fabs", "copysign", "finite", "logb", "scalb", "ldexp", "my_sqrt", "floor", "ceil",
                           "rint", "cbrt", "hypot", "cabs", "drem", "fmod"],
    "src/batch/explog.cpp": ["my_exp", "expm1", "my_log", "log10", "log1p", "pow"],
    "src/batch/circular.cpp": ["my_sin", "cos", "tan", "atan", "asin", "acos", "my_atan2"],
    "src/batch/hyperbolic.cpp": ["sinh", "cosh", "tanh", "asinh", "acosh", "atanh"],
    "src/batch/special.cpp": ["erf", "erfc"],
    "src/batch/gamma.cpp": ["gamma", "lgamma", "lgamma_r"],
    "src/batch/bessel.cpp": ["j0", "j1", "y0", "y1", "jn", "yn"],
    "src/batch/kernels-inl.h": [],
    "src/batch/driver-inl.h": [],
}
CR_KERNELS = ["src/batch/cr_explog.cpp", "src/batch/cr_circular.cpp", "src/batch/cr_hyperbolic.cpp",
              "src/batch/cr_ieee.cpp", "src/batch/cr_special.cpp", "src/batch/cr-inl.h"]

# The suites of detmath_tests that call array functions (tests/test_batch.cpp,
# tests/test_domain_errors.cpp).
CR_UNIT_TESTS = "Batch*:DomainErrors*"

# The cr kernels write their constants in many forms (hn::Set(DI(), 0x7fffffff),
# at_least(ai, 0x00800000), lset(...), dset(0x1.8p52), near_midpoint<0x800>, shift counts,
# table rows, f64 patterns), so in their files every numeric literal of the code is a
# site, except the structural ones: array sizes and subscripts, coefficient indices c(k),
# loop bounds, HalfTag<H>, alignas, static_assert, the lane marks' bit positions and the
# operands of raw intrinsics.
CR_LITERAL = re.compile(r"(?<![\w.])(0x[0-9a-fA-F]+(?:\.[0-9a-fA-F]*)?p[-+]?\d+|0x[0-9a-fA-F]+|"
                        r"\d+\.\d*(?:[eE][-+]?\d+)?|\.\d+(?:[eE][-+]?\d+)?|\d+[eE][-+]?\d+|\d+)"
                        r"([uUlLf]*)(?![\w.])")
CR_STRUCTURAL = re.compile(r"\bfor \(|static_assert|alignas|HalfTag<|constexpr \(H ==|std::size_t [ij] = 0|_mm\d*_|marks\[")

# A literal in a vector kernel: splat_bits(0x...), splat(<float literal>), dset(<double literal>).
NUM = r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?"
KERNEL_PATTERNS = [
    ("bits32", re.compile(r"splat_bits\((0x[0-9a-fA-F]{1,8})u?\)")),
    ("float", re.compile(r"splat\((" + NUM + r")f\)")),
    ("double", re.compile(r"dset\((" + NUM + r")\)")),
    ("bits32", re.compile(r"\bf32\((0x[0-9a-fA-F]{1,8})u?\)")),
    ("bits64", re.compile(r"\bf64\((0x[0-9a-fA-F]{1,16})(?:ull|ULL)?\)")),
]
# An entry of a coefficient header: f32/f64 bit patterns and integer constants.
HEADER_PATTERNS = [
    ("bits32", re.compile(r"\bf32\((0x[0-9a-fA-F]{1,8})u?\)")),
    ("bits64", re.compile(r"\bf64\((0x[0-9a-fA-F]{1,16})(?:ull|ULL)?\)")),
    ("int", re.compile(r"constexpr std::u?int32_t \w+ = (0x[0-9a-fA-F]+|\d+)u?;")),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
HEADER_DIRS = ("src/special/", "src/circular/", "src/explog/", "src/ieee/", "src/roots/", "src/core/horner.hpp")


@dataclass
class Site:
    path: str      # relative to the tree
    line: int      # 1-based
    start: int     # column span of the literal in the line
    end: int
    kind: str
    old: str
    new: str
    shared: bool   # read by the scalar code too

    @property
    def key(self) -> str:
        return f"{self.path}:{self.line}:{self.start}"


def flip(kind: str, text: str) -> str:
    """The literal with the last bit of its value changed."""
    if kind == "bits32" or kind == "bits64" or kind == "int":
        v = int(text, 0) ^ 1
        return hex(v) if text.lower().startswith("0x") else str(v)
    if kind == "float":
        b = struct.unpack("<I", struct.pack("<f", float(text)))[0] ^ 1
        return struct.unpack("<f", struct.pack("<I", b))[0].hex()  # the f suffix stays
    if kind == "double":
        b = struct.unpack("<Q", struct.pack("<d", float(text)))[0] ^ 1
        return struct.unpack("<d", struct.pack("<Q", b))[0].hex()
    if kind == "hexfloat":
        b = struct.unpack("<Q", struct.pack("<d", float.fromhex(text)))[0] ^ 1
        return struct.unpack("<d", struct.pack("<Q", b))[0].hex()
    if kind == "hexfloatf":
        b = struct.unpack("<I", struct.pack("<f", float.fromhex(text)))[0] ^ 1
        return struct.unpack("<f", struct.pack("<I", b))[0].hex()
    raise ValueError(kind)


def code_part(line: str) -> str:
    """The line without its // comment (literals inside comments are not constants)."""
    i = line.find("//")
    return line if i < 0 else line[:i]


def scan(path: str, patterns, shared: bool) -> list[Site]:
    sites = []
    lines = (ROOT / path).read_text().splitlines()
    in_block = False
    for n, line in enumerate(lines, 1):
        s = line.strip()
        if in_block:
            in_block = "*/" not in s
            continue
        if s.startswith("/*"):
            in_block = "*/" not in s
            continue
        if s.startswith("#"):
            continue
        code = code_part(line)
        seen = set()
        for kind, rx in patterns:
            for m in rx.finditer(code):
                a, b = m.span(1)
                if a in seen:
                    continue
                seen.add(a)
                sites.append(Site(path, n, a, b, kind, m.group(1), flip(kind, m.group(1)), shared))
    return sites


def cr_literal_kind(text: str, suffix: str) -> str:
    hexfloat = text.lower().startswith("0x") and "p" in text.lower()
    if hexfloat:
        return "hexfloatf" if "f" in suffix.lower() else "hexfloat"
    if text.lower().startswith("0x") or re.fullmatch(r"\d+", text):
        return "int"
    return "float" if "f" in suffix.lower() else "double"


def scan_cr(path: str) -> list[Site]:
    """Every numeric literal of a cr kernel file's code (CR_LITERAL above)."""
    sites = []
    in_block = False
    for n, line in enumerate((ROOT / path).read_text().splitlines(), 1):
        s = line.strip()
        if in_block:
            in_block = "*/" not in s
            continue
        if s.startswith("/*"):
            in_block = "*/" not in s
            continue
        code = code_part(line)
        if s.startswith("#") or CR_STRUCTURAL.search(code):
            continue
        for m in CR_LITERAL.finditer(code):
            a, b = m.span(1)
            if code[:a].count("[") > code[:a].count("]"):  # a size or a subscript
                continue
            if code[:a].endswith(" c(") and m.group(1).isdigit():  # a coefficient's index
                continue
            kind = cr_literal_kind(m.group(1), m.group(2))
            sites.append(Site(path, n, a, b, kind, m.group(1), flip(kind, m.group(1)), False))
    return sites


def compiled_lines(path: str, flags: str) -> set[int]:
    """The lines of path that the vectorised build with these CMAKE_CXX_FLAGS compiles
    (the preprocessor's output for the one target it builds): a constant in another
    target's branch (#if HWY_TARGET == HWY_AVX2, DETMATH_CR_AVX512, ...) cannot be seen
    by that build, and has to be run on a build for its own target."""
    src = ROOT / path
    unit = path if path.endswith(".cpp") else "src/batch/cr_explog.cpp"  # a header: through a file including it
    cmd = ["g++", "-E", "-std=c++20", "-DDETMATH_HAVE_HWY=1", '-DHWY_DISABLED_TARGETS=(HWY_AVX3_DL)',
           "-I", str(ROOT / "include"), "-I", str(ROOT / "src")] + flags.split() + [str(ROOT / unit)]
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True).stdout
    lines: set[int] = set()
    here, n = False, 0
    marker = re.compile(r'^# (\d+) "([^"]+)"')
    for line in out.splitlines():
        m = marker.match(line)
        if m:
            n, here = int(m.group(1)), Path(m.group(2)).resolve() == src.resolve()
            continue
        if here and line.strip():
            lines.add(n)
        n += 1
    return lines


def headers_of(path: str, seen: set[str]) -> None:
    """The coefficient headers that path includes, directly or not."""
    for line in (ROOT / path).read_text().splitlines():
        m = INCLUDE.match(line)
        if not m:
            continue
        inc = "src/" + m.group(1)
        if inc in seen or not (ROOT / inc).exists() or not inc.startswith(HEADER_DIRS):
            continue
        seen.add(inc)
        headers_of(inc, seen)


def sites_for(family: str, only: list[str]) -> list[Site]:
    kernels = []
    if family in ("historical", "all"):
        kernels += list(HISTORICAL)
    if family in ("cr", "all"):
        kernels += CR_KERNELS
    headers: set[str] = set()
    for k in kernels:
        headers_of(k, headers)
    out = []
    for k in kernels:
        out += scan_cr(k) if k in CR_KERNELS else scan(k, KERNEL_PATTERNS, shared=False)
    for h in sorted(headers):
        out += scan(h, HEADER_PATTERNS, shared=True)
    if only:
        out = [s for s in out if s.path in only]
    return out


def functions_for(site: Site) -> list[str]:
    """batch_verify's functions for a change in site.path: the file's own, or for the
    shared -inl.h files every function of the family."""
    if site.path in CR_KERNELS:
        return cr_functions(site.path)
    return HISTORICAL[site.path] or sorted({f for fs in HISTORICAL.values() for f in fs})


def cr_functions(path: str) -> list[str]:
    """batch_verify's names of the array functions whose kernels a cr file defines (its
    exports and the k_cr_ forms written out, e.g. roundeven through rint's kernel);
    cr-inl.h serves all of them."""
    if path == "src/batch/cr-inl.h":
        return sorted({f for k in CR_KERNELS if k != path for f in cr_functions(k)})
    text = (ROOT / path).read_text()
    names = set(re.findall(r"DETMATH_BATCH_EXPORT\w*\(cr_(\w+),", text))
    names |= set(re.findall(r"^void k_cr_(\w+)\(", text, re.M))
    return sorted(f"cr.{n}" for n in names)


def sync_tree(src: Path, dst: Path) -> None:
    """Copies the tree src to dst (not the build directories, not .git), leaving the
    files already equal untouched."""
    skip = lambda rel: rel.parts[0].startswith("build") or rel.parts[0] in (".git", "out")
    for dirpath, dirnames, filenames in os.walk(src):
        rel_dir = Path(dirpath).relative_to(src)
        if rel_dir.parts and skip(rel_dir):
            dirnames[:] = []
            continue
        for f in filenames:
            rel = rel_dir / f
            if skip(rel):
                continue
            a, b = src / rel, dst / rel
            if b.exists() and b.read_bytes() == a.read_bytes():
                continue
            b.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(a, b)  # a new time stamp: make rebuilds what depends on it


def run(cmd, cwd=None, timeout=1800):
    p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=timeout)
    return p.returncode, p.stdout


class Worker:
    """A copy of the tree with two build directories: build-native/ vectorised, for
    the changes in the vector kernels, and build-scalar/ without Highway, for the
    changes in the headers read by the scalar code too. Such a change moves the scalar
    and the array results together (the array forms are proved equal to the scalar
    functions on every argument), so whether the suite sees it is decided by the scalar
    results, and a build without the vector kernels rebuilds in a fraction of the time."""

    def __init__(self, work: Path, index: int, build_jobs: int, flags: str = ""):
        self.tree = work / f"w{index}"
        self.build_jobs = build_jobs
        self.flags = flags or "-march=native -DHWY_COMPILE_ONLY_STATIC"
        self.ready: set[bool] = set()

    def build_dir(self, shared: bool) -> Path:
        return self.tree / ("build-scalar" if shared else "build-native")

    def targets(self, shared: bool, unit: bool = False) -> list[str]:
        if unit:
            return ["detmath_tests"]
        return ["detmath_cli"] if shared else ["detmath_batch_verify"]

    def prepare(self, shared: bool) -> None:
        if shared in self.ready:
            return
        self.tree.mkdir(parents=True, exist_ok=True)
        sync_tree(ROOT, self.tree / "src-tree")
        build = self.build_dir(shared)
        if not (build / "CMakeCache.txt").exists():
            # The vectorised build compiles the kernels for the processor's own target
            # alone (a fifth of the compile time of the five x86 targets): a constant
            # is the same on every target, and the stride sample runs on that one.
            flags = (["-DDETMATH_HIGHWAY=OFF"] if shared else
                     ["-DDETMATH_REQUIRE_HIGHWAY=ON", "-DCMAKE_CXX_FLAGS=" + self.flags])
            rc, out = run(["cmake", "-S", str(self.tree / "src-tree"), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                           "-DDETMATH_INSTALL=OFF"] + flags)
            if rc:
                raise RuntimeError(out)
        rc, out = self.make(shared)
        rc2, out2 = self.make(shared, unit=True)
        if rc or rc2:
            raise RuntimeError("the unchanged tree does not build:\n" + (out + out2)[-4000:])
        self.ready.add(shared)

    def make(self, shared: bool, unit: bool = False):
        return run(["cmake", "--build", str(self.build_dir(shared)), "-j", str(self.build_jobs), "--target"] +
                   self.targets(shared, unit))

    def check(self, site: Site) -> tuple[str, str]:
        """(verdict, by): verdict caught / survived / build-failed, by the check that failed."""
        self.prepare(site.shared)
        build = self.build_dir(site.shared)
        src = self.tree / "src-tree" / site.path
        original = (ROOT / site.path).read_text()
        lines = original.split("\n")
        line = lines[site.line - 1]
        assert line[site.start:site.end] == site.old, (site.key, line)
        lines[site.line - 1] = line[:site.start] + site.new + line[site.end:]
        src.write_text("\n".join(lines))
        try:
            rc, out = self.make(site.shared)
            if rc:
                errors = [l for l in out.splitlines() if "error" in l]
                return "build-failed", (errors[0] if errors else out[-300:]).replace("|", "/")[:300]
            # The checks in order of cost; the first that fails catches the change.
            if not site.shared:
                cmd = [str(build / "batch_verify"), "--stride", "16411", "--pairs", "200000", "--threads", "1"]
                for f in functions_for(site):
                    cmd += ["--function", f]
                rc, _ = run(cmd)
                if rc:
                    return "caught", "stride"
            else:  # the fingerprint is of the scalar functions: a vector kernel cannot move it
                rc, fp = run([str(build / "bin" / "detmath"), "fingerprint"])
                if rc or fp != (ROOT / "tests" / "fingerprint.expected").read_text():
                    return "caught", "fingerprint"
            # The unit tests are linked only for the changes that got this far.
            rc, out = self.make(site.shared, unit=True)
            if rc:
                return "build-failed", out[-300:].replace("|", "/")
            # For a cr kernel, the unit tests that call the array functions (the others
            # call scalar functions only, which a vector kernel cannot change).
            filt = ["--gtest_filter=" + CR_UNIT_TESTS] if site.path in CR_KERNELS else []
            rc, _ = run([str(build / "tests" / "detmath_tests"), "--gtest_brief=1"] + filt)
            if rc:
                return "caught", "unit"
            return "survived", ""
        finally:
            src.write_text(original)

    def find(self, site: Site, timeout: int, functions: list[str]) -> list[str]:
        """For a surviving change of a vector kernel: the arguments that show it, as
        'function 0xBITS' (at most two a function), from batch_verify --stride 1 over
        the functions of the changed file one after another, up to the first that
        shows it (about timeout seconds at most for each)."""
        assert not site.shared
        self.prepare(False)
        build = self.build_dir(False)
        src = self.tree / "src-tree" / site.path
        original = (ROOT / site.path).read_text()
        lines = original.split("\n")
        line = lines[site.line - 1]
        lines[site.line - 1] = line[:site.start] + site.new + line[site.end:]
        src.write_text("\n".join(lines))
        try:
            rc, out = self.make(False)
            if rc:
                return []
            if site.path in CR_KERNELS:
                return self.find_cr(functions or cr_served(site), timeout)
            for f in functions or FIND_ORDER.get(site.path, []) or functions_for(site):
                try:
                    rc, out = run([str(build / "batch_verify"), "--stride", "1", "--threads", "2", "--function", f],
                                  timeout=timeout)
                except subprocess.TimeoutExpired:
                    continue
                found = re.findall(r"mismatch (\S+)\((0x[0-9a-f]{8}), 0x[0-9a-f]{8}\)", out)
                if found:
                    return sorted({f"{fn} {a}" for fn, a in found[:2]})
            return []
        finally:
            src.write_text(original)


    def find_cr(self, functions: list[str], timeout: int) -> list[str]:
        """find for a cr kernel (the changed tree built): the one-argument functions by
        tools/verify/batch_hashes.cpp, block hashes of the array results over all 2^32
        arguments against those of the unchanged build (--baseline), the blocks that
        differ then element by element against the scalar function; the others by
        batch_verify --stride 1 (every pattern, or --pairs 2^24 pairs)."""
        build = self.build_dir(False)
        tool = link_hashes(build, self.tree / "batch_hashes")
        shows: list[str] = []
        for f in functions:
            base = baseline_hashes(f)
            if base is not None:
                try:
                    rc, out = run([str(tool), "--threads", str(FIND_THREADS), f], timeout=timeout)
                except subprocess.TimeoutExpired:
                    rc, out = 1, ""
                got = parse_hashes(out)
                if rc or len(got) != len(base):  # not a verdict: say so
                    shows.append((f"{f} failed", ""))
                    break
                blocks = [b for b, h in got.items() if base.get(b) != h]
                for b in blocks[:2]:
                    _, out = run([str(tool), "--block", str(b), f], timeout=timeout)
                    shows += re.findall(r"mismatch (\S+\((0x[0-9a-f]{8})), 0x[0-9a-f]{8}\)", out)[:1]
                if blocks and not shows:
                    shows.append((f"{f} block {blocks[0]}", ""))
            else:
                try:
                    rc, out = run([str(build / "batch_verify"), "--stride", "1", "--threads", str(FIND_THREADS),
                                   "--function", f], timeout=timeout)
                except subprocess.TimeoutExpired:
                    shows.append((f"{f} timed out", ""))
                    continue
                shows += re.findall(r"mismatch (\S+\((0x[0-9a-f]{8})), 0x[0-9a-f]{8}\)", out)[:2]
            if shows:
                break
        return sorted({s[0].replace("(", " ").rstrip(")") if s[1] else s[0] for s in shows})


FIND_THREADS = 2
BASELINE: Path | None = None  # --baseline: a build of the unchanged tree, vectorised as the workers' are
_baseline_lock = threading.Lock()
_baseline: dict[str, dict[int, str] | None] = {}


def link_hashes(build: Path, exe: Path) -> Path:
    rc, out = run(["g++", "-std=c++20", "-O2", "-I", str(ROOT / "include"), "-I", str(ROOT / "src"),
                   str(Path(__file__).resolve().parent / "batch_hashes.cpp"), str(build / "libdetmath.a"), "-lhwy",
                   "-pthread", "-o", str(exe)])
    if rc:
        raise RuntimeError(out[-2000:])
    return exe


def parse_hashes(out: str) -> dict[int, str]:
    return {int(b): h for _, b, h in (l.split() for l in out.splitlines() if l.count(" ") == 2)}


def baseline_hashes(f: str) -> dict[int, str] | None:
    """The block hashes of the unchanged build for a one-argument function (None for
    the others), computed once and kept beside the baseline build."""
    with _baseline_lock:
        if f not in _baseline:
            assert BASELINE is not None, "--find needs --baseline BUILD"
            cache = BASELINE / "hashes" / f"{f}.txt"
            if not cache.exists():
                cache.parent.mkdir(exist_ok=True)
                tool = BASELINE / "hashes" / "batch_hashes"
                if not tool.exists():
                    link_hashes(BASELINE, tool)
                rc, out = run([str(tool), "--threads", str(FIND_THREADS), f])
                cache.write_text(out if rc == 0 else "")
            text = cache.read_text()
            _baseline[f] = parse_hashes(text) if text else None
        return _baseline[f]


# The functions to search first for a change in the shared -inl.h files (their kernels'
# callers), before the rest.
FIND_ORDER = {
    "src/batch/kernels-inl.h": ["my_exp", "my_log", "log1p", "atan", "my_sqrt", "expm1", "log10", "pow", "sinh",
                                "cosh", "tanh", "asinh", "acosh", "atanh", "gamma", "lgamma", "erf", "erfc", "asin",
                                "acos", "drem"],
}


# The cr kernels' code by line ranges (at the tree of the run, 2027-01-02) and the
# array functions it serves: the functions --find searches for a surviving change there
# (all 2^32 arguments of each one-argument function, --pairs of the others). A line
# outside the ranges gets every function of its file.
CR_SERVES = {
    "src/batch/cr_circular.cpp": [
        (36, 62, "sin cos sincos"), (84, 111, "sin cos"), (113, 156, "sincos"), (158, 176, "sin cos"),
        (179, 220, "sincos"), (223, 254, "asin acos"), (256, 272, "asin"), (274, 297, "acos"),
        (300, 366, "atan"), (369, 416, "atan2")],
    "src/batch/cr_explog.cpp": [
        (56, 108, "exp exp2 exp10 pow powr"), (110, 124, "exp exp2 exp10"), (125, 129, "exp"), (130, 132, "exp2"),
        (133, 137, "exp10"), (146, 176, "expm1"), (179, 190, ""), (214, 233, "log log1p logp1"),
        (235, 244, "log2"), (245, 255, "log10"), (256, 303, "log log2 log10 log1p logp1"),
        (310, 360, "log log2 log10"), (362, 380, "log log1p logp1"), (381, 399, "log2"), (400, 418, "log10"),
        (429, 470, "log1p logp1"), (488, 560, "pow powr"), (562, 602, "cbrt"), (607, 622, "hypot")],
    "src/batch/cr_hyperbolic.cpp": [
        (43, 52, "cosh sinh"), (54, 69, "tanh"), (71, 95, "cosh"), (97, 99, "sinh tanh"), (101, 139, "sinh"),
        (141, 173, "tanh")],
    "src/batch/cr_ieee.cpp": [
        (57, 81, "fma"), (83, 159, "frexp modf remquo"), (161, 179, "remquo"), (212, 223, "sqrt"), (224, 228, "fabs"),
        (229, 232, "floor"), (233, 236, "ceil"), (237, 240, "trunc"), (241, 248, "round"),
        (249, 256, "rint nearbyint roundeven"), (260, 265, "logb ilogb frexp"), (266, 276, "logb"), (277, 288, "ilogb"),
        (290, 306, "rsqrt"), (308, 312, "copysign"), (314, 320, "fmin fmax fmaximum_num fminimum_num "
                                                               "fmaximum_mag_num fminimum_mag_num"),
        (321, 337, "fmin fmax"), (338, 345, "fdim"), (346, 364, "nextafter"),
        (366, 404, "fmaximum fminimum fmaximum_num fminimum_num fmaximum_mag fminimum_mag fmaximum_mag_num "
                   "fminimum_mag_num"),
        (406, 424, "nextup nextdown"), (426, 447, "ldexp scalbn"), (449, 489, "fmod remainder remquo"),
        (491, 509, "fma"), (511, 525, "frexp"), (527, 536, "modf"), (538, 548, "remquo")],
    "src/batch/cr_special.cpp": [
        (64, 90, "asinh acosh atanh"), (96, 118, "asinh"), (119, 132, "acosh"), (133, 146, "atanh"),
        (148, 298, "erf erfc"), (300, 321, "erf"), (323, 346, "erfc"), (351, 377, "tan sinpi cospi"),
        (379, 408, "tan"), (410, 431, "sinpi cospi"), (432, 432, "sinpi"), (433, 433, "cospi"),
        (438, 464, "asinpi acospi"), (465, 480, "asinpi"), (481, 497, "acospi"), (500, 572, "atanpi"),
        (574, 586, "exp2m1 exp10m1"), (587, 603, "exp2m1"), (604, 620, "exp10m1"), (632, 653, "log2p1 log10p1"),
        (654, 656, "log10p1"), (657, 660, "log2p1"), (661, 678, "log2p1 log10p1"), (680, 720, "atan2pi"),
        (722, 818, "powr")],
}


def cr_served(site: Site) -> list[str]:
    for a, b, names in CR_SERVES.get(site.path, []):
        if a <= site.line <= b:
            return [f"cr.{n}" for n in names.split()]
    return cr_functions(site.path)


# ---- The search of a change in a shared header (--search) -------------------------------
# A change in a header that the scalar functions read too survives when neither the
# fingerprint nor the unit tests see it. Whether any argument shows it is decided by the
# scalar function (the array forms equal it on every argument). For each such change:
#
#  1. the reach: the constant changed grossly (16 times its value, a zero made 1/2) in
#     a build whose `mutation_search --probe` (512 arguments of every binade of every
#     one-argument function) is compared with the unchanged build's: the functions and
#     binades where a result moves are those that read the constant (and the fingerprint
#     of that build names the two-argument functions that read it);
#  2. the search: the last-bit change built, and mutation_search sweeping every argument
#     of those binades (and of the binades next to them, both signs) of each function
#     that reads it (--full: all 2^32 arguments), against block hashes of the unchanged
#     build computed once per function, in a spread order, stopping at the first block
#     that differs; dumps of that block from both builds name the arguments.
#
# Functions that read a header only through the results of others, which the search of
# those others decides: jn and yn start their recurrences from j0, j1, y0 and y1 (and
# src/special/jn.cpp includes no coefficient header); lgamma_r is lgamma with the sign
# written elsewhere (lgamma(x) = lgamma_r(x, &signgam)), and lgamma's search hashes the sign.
SEARCH_THROUGH = {"jn": ["j0", "j1", "y0", "y1"], "yn": ["y0", "y1"], "lgamma_r": ["lgamma"]}
ONE_ARGUMENT_KINDS = ("f_f", "f_fs", "f_fip", "i_f")


def registry_kinds() -> dict[str, str]:
    """NAME -> KIND of every function of the registry (the cr ones as cr.NAME)."""
    kinds = {}
    for line in (ROOT / "src" / "core" / "registry.def").read_text().splitlines():
        m = re.match(r"DETMATH_(CR_)?FUNCTION\((\w+),\s*\w+,\s*(\w+),", line)
        if m:
            kinds[("cr." if m.group(1) else "") + m.group(2)] = m.group(3)
    return kinds


def gross(kind: str, text: str) -> str:
    """The literal changed by far more than its last bit: 16 times its value (a zero
    made 1/2), to find where it is read at all."""
    v = int(text, 0)
    if kind == "bits32":
        e = v >> 23 & 0xff
        return hex(0x3f000000 if v & 0x7fffffff == 0 else v + (4 << 23) if 0 < e < 250 else v ^ (1 << 22))
    e = v >> 52 & 0x7ff
    return hex(0x3fe0000000000000 if v & 0x7fffffffffffffff == 0 else v + (4 << 52) if 0 < e < 2040 else v ^ (1 << 51))


def probe_lines(text: str) -> dict[tuple[str, int], str]:
    out = {}
    for line in text.splitlines():
        name, se, h = line.split()
        out[(name, int(se, 16))] = h
    return out


def binade_ranges(binades: set[int]) -> list[tuple[int, int]]:
    """Magnitude-bit ranges [from, to] covering the binades (sign and exponent field)
    and their neighbours, of either sign, adjacent ones merged."""
    exps = set()
    for se in binades:
        e = se & 0xff
        exps |= {x for x in (e - 1, e, e + 1) if 0 <= x <= 255}
    ranges = []
    for e in sorted(exps):
        lo, hi = e << 23, min(0x7fffffff, (e << 23) | 0x7fffff)
        if ranges and ranges[-1][1] + 1 == lo:
            ranges[-1] = (ranges[-1][0], hi)
        else:
            ranges.append((lo, hi))
    return ranges


class SearchWorker(Worker):
    """A Worker whose scalar build also has mutation_search, with the unchanged build's
    probe, block hashes and a copy of its mutation_search (for the dumps) under work/ref/."""

    def __init__(self, work: Path, index: int, build_jobs: int, threads: int):
        super().__init__(work, index, build_jobs)
        self.ref = work / "ref"
        self.threads = threads

    def targets(self, shared: bool, unit: bool = False) -> list[str]:
        if shared and not unit:
            return ["detmath_cli", "detmath_mutation_search"]
        return super().targets(shared, unit)

    def prepare(self, shared: bool) -> None:
        super().prepare(shared)
        self.ref.mkdir(parents=True, exist_ok=True)
        program = self.ref / "mutation_search"
        if not program.exists():
            shutil.copy(self.build_dir(True) / "mutation_search", program)
            (self.ref / "probe.txt").write_text(run([str(program), "--probe"])[1])
            (self.ref / "fingerprint.txt").write_text(run([str(self.build_dir(True) / "bin" / "detmath"),
                                                           "fingerprint"])[1])

    def reference(self, function: str, ranges: list[tuple[int, int]] | None) -> Path:
        """The unchanged build's block hashes of the function, those of the ranges (None:
        every block) computed if not yet in the file."""
        path = self.ref / f"{function}.bin"
        cmd = ["nice", str(self.ref / "mutation_search"), "--write", str(path), function, "--threads", str(self.threads)]
        for lo, hi in ranges or []:
            cmd += ["--from", hex(lo), "--to", hex(hi)]
        rc, out = run(cmd, timeout=7200)
        if rc:
            raise RuntimeError(out)
        return path

    def apply(self, site: Site, new: str) -> bool:
        """The tree with the site's literal replaced, built."""
        self.prepare(True)
        src = self.tree / "src-tree" / site.path
        lines = (ROOT / site.path).read_text().split("\n")
        line = lines[site.line - 1]
        assert line[site.start:site.end] == site.old, (site.key, line)
        lines[site.line - 1] = line[:site.start] + new + line[site.end:]
        src.write_text("\n".join(lines))
        return self.make(True)[0] == 0

    def restore(self, site: Site) -> None:
        (self.tree / "src-tree" / site.path).write_text((ROOT / site.path).read_text())

    def reach(self, site: Site) -> dict:
        """{"one": {function: [binades]}, "two": [functions]}: where a gross change of
        the site moves a result (step 1); where sixteen times the constant moves none
        (a term far below the sum it enters, a threshold), 2^20 times it."""
        r = self.reach_of(site, gross(site.kind, site.old))
        if "error" not in r and not r["one"]:
            v, shift = int(site.old, 0), (23 if site.kind == "bits32" else 52)
            e = v >> shift & (0xff if site.kind == "bits32" else 0x7ff)
            if 0 < e < (0xff if site.kind == "bits32" else 0x7ff) - 24:
                r = self.reach_of(site, hex(v + (20 << shift)))
                r["gross"] = "2^20"
        return r

    def reach_of(self, site: Site, changed: str) -> dict:
        try:
            if not self.apply(site, changed):
                return {"error": "the gross change does not build"}
            probe = probe_lines(run([str(self.build_dir(True) / "mutation_search"), "--probe"])[1])
            fp = run([str(self.build_dir(True) / "bin" / "detmath"), "fingerprint"])[1]
        finally:
            self.restore(site)
        ref = probe_lines((self.ref / "probe.txt").read_text())
        one: dict[str, list[int]] = {}
        for key, h in ref.items():
            if probe.get(key) != h:
                one.setdefault(key[0], []).append(key[1])
        kinds = registry_kinds()
        expected = dict(l.split() for l in (self.ref / "fingerprint.txt").read_text().splitlines() if l.strip())
        got = dict(l.split() for l in fp.splitlines() if l.strip())
        two = [f for f in expected if f != "overall" and got.get(f) != expected[f]
               and kinds.get(f) not in ONE_ARGUMENT_KINDS]
        return {"one": one, "two": two}

    def search(self, site: Site, functions: dict[str, list[int] | None], witnesses: int = 3) -> dict:
        """Each function over the arguments of its binades (None: all 2^32) with the site
        changed, up to the first that shows it (step 2)."""
        t = time.time()
        out: dict = {"searched": {}, "shows": []}
        try:
            if not self.apply(site, site.new):
                return {"error": "the change does not build"}
            program = self.build_dir(True) / "mutation_search"
            for f, binades in functions.items():
                ranges = None if binades is None else binade_ranges(set(binades))
                ref = self.reference(f, ranges)
                cmd = ["nice", str(program), "--against", str(ref), f, "--threads", str(self.threads)]
                for lo, hi in ranges or []:
                    cmd += ["--from", hex(lo), "--to", hex(hi)]
                rc, text = run(cmd, timeout=7200)
                if rc not in (0, 1):
                    return {"error": text[-300:]}
                covered = (1 << 32) if ranges is None else sum(2 * (hi - lo + 1) for lo, hi in ranges)
                out["searched"][f] = covered
                if rc == 0:
                    continue
                block = int(re.search(r"differs (0x[0-9a-f]+)", text).group(1), 16)
                a, b = self.tree / "ref.dump", self.tree / "mut.dump"
                run([str(self.ref / "mutation_search"), "--dump", str(block), str(a), f])
                run([str(program), "--dump", str(block), str(b), f])
                ra, rb = a.read_bytes(), b.read_bytes()
                for i in range(1 << 16):
                    x, y = ra[8 * i:8 * i + 8], rb[8 * i:8 * i + 8]
                    if x != y:
                        out["shows"].append([f"0x{block << 16 | i:08x}", f"0x{int.from_bytes(x, 'little'):x}",
                                             f"0x{int.from_bytes(y, 'little'):x}"])
                        if len(out["shows"]) >= witnesses:
                            break
                if not out["shows"]:  # a hash that differs where no result does: not a verdict
                    return {"error": f"{f}: block 0x{block:04x} hashes differ but its results agree"}
                out["function"] = f
                break
        finally:
            self.restore(site)
        out["seconds"] = round(time.time() - t, 1)
        return out


def search_main(args, sites: list[Site]) -> int:
    """--search: the sites named (--survivors, a file of keys, or --key), each searched as
    above; results in WORK/search.json (continued on a later run, --recheck redoes)."""
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    path = work / "search.json"
    state = json.loads(path.read_text()) if path.exists() else {}
    keys = list(args.key)
    if args.survivors:
        keys += [k.split()[0] for k in Path(args.survivors).read_text().splitlines() if k.strip()]
    by_key = {s.key: s for s in sites}
    todo = [by_key[k] for k in keys if k in by_key and (args.recheck or k not in state
                                                        or (args.full and not state[k].get("full")))]
    # A zero constant term changed to 2^-149 shows, if at all, only where the rest of its
    # sum is within an ulp of underflow, and its gross change (to 1/2) reaches every
    # argument of the set's interval: not searched here (see the proofs file).
    todo = [s for s in todo if int(s.old, 0) & ~(1 << (31 if s.kind == "bits32" else 63)) != 0]
    w = SearchWorker(work, 0, args.build_jobs, args.threads)
    t0 = time.time()
    for n, s in enumerate(todo, 1):
        reach = w.reach(s)
        if "error" in reach:
            state[s.key] = reach
            continue
        one = dict(reach["one"])
        for f in list(one):  # a function read through others: those others are searched
            if f in SEARCH_THROUGH:
                del one[f]
        for f in args.functions:  # named readers besides those the gross change shows
            one.setdefault(f, [])
        functions = {f: (None if args.full else b) for f, b in one.items() if args.full or b}
        r = w.search(s, functions) if functions else {"searched": {}, "shows": []}
        r.update(reach=reach, full=args.full, old=s.old, new=s.new)
        state[s.key] = r
        path.write_text(json.dumps(state, indent=1))
        shown = f"{r['function']} {r['shows'][0]}" if r.get("shows") else "none"
        print(f"[{n}/{len(todo)} {time.time() - t0:.0f}s] {s.key} {s.old} -> {s.new}: "
              f"searched {[(f, c) for f, c in r.get('searched', {}).items()]} shows {shown} ({r.get('seconds')} s)"
              f"{' two-argument readers ' + str(reach['two']) if reach['two'] else ''}", flush=True)
    return 0


def search_witnesses(state: dict, sites: list[Site], path: Path) -> int:
    """--witnesses FILE: FILE (tests/mutation_witnesses.txt) rewritten below its opening
    comment with the first argument found for each shown change: function, argument
    bits, the unchanged result's bits (lgamma: and the sign), then the header and the
    constants it shows (one line for the constants that share an argument)."""
    by_key = {s.key: s for s in sites}
    text = path.read_text() if path.exists() else ""
    head = []
    for l in text.splitlines():
        if not l.startswith("#"):
            break
        head.append(l)
    lines: dict[tuple[str, str], list] = {}
    for s in sites:
        r = state.get(s.key)
        if not r or not r.get("shows"):
            continue
        f, (arg, expected, _) = r["function"], r["shows"][0]
        v = int(expected, 16)
        fields = [f, arg, f"0x{v & 0xffffffff:08x}"]
        if f == "lgamma":
            sign = v >> 32
            fields.append(str(sign - (1 << 32) if sign >> 31 else sign))
        entry = lines.setdefault((f, arg), [fields, Path(s.path).name, []])
        entry[2].append(s.old)
    body = [f"{' '.join(fields)}  # {name} {' '.join(olds)}" for fields, name, olds in lines.values()]
    path.write_text("\n".join(head + body) + "\n")
    print(f"{len(body)} witnesses in {path}", file=sys.stderr)
    return 0


def search_render(state: dict, sites: list[Site]) -> str:
    """The verdicts of the searched sites: a count per file and verdict, then every
    site in the order of --list."""
    out = ["| constant (file:line:column) | change | verdict | arguments searched / shown by |", "|---|---|---|---|"]
    counts: dict[str, dict[str, int]] = {}
    for s in sites:
        r = state.get(s.key)
        if r is None:
            continue
        two = r.get("reach", {}).get("two", [])
        searched = r.get("searched", {})
        scope = ", ".join(f"{f} {'all 2^32' if n >= 1 << 32 else f'{n / 2**20:.0f} Mi'}" for f, n in searched.items())
        if "error" in r:
            verdict, why = "not searched", r["error"]
        elif r.get("shows"):
            arg, exp, got = r["shows"][0]
            verdict = "caught (witness)"
            why = f"{r['function']}({arg}) = {exp}, changed {got}"
        elif not searched:
            verdict = "not read where sampled"
            why = "a gross change moves no one-argument function's sampled result"
        elif r.get("full"):
            verdict = "equivalent (exhaustive search)"
            why = scope
        else:
            verdict = "shows nowhere it is read"
            why = f"every argument of the binades where a gross change moves a result: {scope}"
        if two:
            why += f"; two-argument readers {', '.join(two)} (see the text)"
        out.append(f"| `{s.key}` | `{s.old}` → `{s.new}` | {verdict} | {why} |")
        c = counts.setdefault(s.path, {})
        c[verdict] = c.get(verdict, 0) + 1
    counts = dict(sorted(counts.items()))
    names = ["caught (witness)", "equivalent (exhaustive search)", "shows nowhere it is read", "not read where sampled",
             "not searched"]
    head = ["| file | searched | " + " | ".join(names) + " |", "|---|---:|" + "---:|" * len(names)]
    total = {n: 0 for n in names}
    for path, c in counts.items():
        head.append(f"| `{path}` | {sum(c.values())} | " + " | ".join(str(c.get(n, 0)) for n in names) + " |")
        for n in names:
            total[n] += c.get(n, 0)
    head.append(f"| all | {sum(total.values())} | " + " | ".join(str(total[n]) for n in names) + " |")
    return "\n".join(head) + "\n\n" + "\n".join(out) + "\n"


def main() -> int:
    global ROOT
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--build-jobs", type=int, default=2)
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--family", default="historical", choices=["historical", "cr", "all"])
    ap.add_argument("--work", default=str(ROOT / "build-mutate"))
    ap.add_argument("--out")
    ap.add_argument("--resume", action="store_true")
    ap.add_argument("--find", action="store_true",
                    help="for the recorded survivors in vector kernels: the arguments that show them (batch_verify --stride 1)")
    ap.add_argument("--find-timeout", type=int, default=300)
    ap.add_argument("--find-threads", type=int, default=2)
    ap.add_argument("--baseline", help="with --find for cr kernels: a build of the unchanged tree (the block hashes)")
    ap.add_argument("--find-function", action="append", default=[], help="with --find: search these functions")
    ap.add_argument("--recheck", action="store_true",
                    help="check the sites named by --key again (without --key: every recorded survivor)")
    ap.add_argument("--results", help="the results file (default: WORK/results.json)")
    ap.add_argument("--key", action="append", default=[], help="with --find or --recheck: only these sites (PATH:LINE:COLUMN)")
    ap.add_argument("--tree", help="the tree to mutate (default: this one), e.g. an export of a commit")
    ap.add_argument("--compiled-only", action="store_true",
                    help="only the sites whose lines the vectorised build (--flags) compiles")
    ap.add_argument("--flags", default="",
                    help="CMAKE_CXX_FLAGS of the vectorised build (default: -march=native -DHWY_COMPILE_ONLY_STATIC); "
                         "another target's, e.g. -march=haswell -DHWY_COMPILE_ONLY_STATIC (AVX2) or "
                         "-DHWY_COMPILE_ONLY_SCALAR, for the constants of that target's code (use another --work)")
    ap.add_argument("--search", action="store_true",
                    help="the survivors of the shared headers (--survivors FILE of keys, or --key) over all 2^32 "
                         "arguments of each one-argument function reading them (tools/verify/mutation_search.cpp)")
    ap.add_argument("--survivors", help="with --search: a file of site keys, one a line")
    ap.add_argument("--threads", type=int, default=6, help="with --search: threads of the sweep")
    ap.add_argument("--functions", type=lambda t: t.split(","), default=[],
                    help="with --search --full: also search these functions (comma-separated)")
    ap.add_argument("--witnesses", help="append the arguments of the shown changes of WORK/search.json to this file")
    ap.add_argument("--search-table", help="write the verdicts of WORK/search.json to this file as a Markdown table")
    ap.add_argument("--full", action="store_true", help="with --search: all 2^32 arguments of each reading function")
    args = ap.parse_args()
    if args.tree:
        ROOT = Path(args.tree).resolve()
    global FIND_THREADS, BASELINE
    FIND_THREADS = args.find_threads
    BASELINE = Path(args.baseline).resolve() if args.baseline else None

    sites = sites_for(args.family, args.only)
    if args.compiled_only:
        flags = args.flags or "-march=native -DHWY_COMPILE_ONLY_STATIC"
        compiled = {p: compiled_lines(p, flags) for p in {s.path for s in sites}}
        sites = [s for s in sites if s.line in compiled[s.path]]
    if args.list:
        for s in sites:
            print(f"{s.key}\t{s.kind}\t{s.old} -> {s.new}\t{'shared' if s.shared else 'vector'}")
        print(f"{len(sites)} sites", file=sys.stderr)
        return 0

    if args.search:
        return search_main(args, sites)
    if args.witnesses or args.search_table:
        state = json.loads((Path(args.work) / "search.json").read_text())
        if args.witnesses:
            return search_witnesses(state, sites, Path(args.witnesses))
        Path(args.search_table).write_text(search_render(state, sites))
        return 0

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    results_path = Path(args.results) if args.results else work / "results.json"
    results: dict[str, dict] = {}
    if (args.resume or args.find or args.recheck) and results_path.exists():
        results = json.loads(results_path.read_text())
    todo = [s for s in sites if s.key not in results]
    if args.recheck:  # the named sites again, e.g. after tests were added
        todo = [s for s in sites if s.key in args.key or
                (not args.key and s.key in results and results[s.key]["verdict"] == "survived")]
    if args.find:
        todo = [s for s in sites if s.key in results and results[s.key]["verdict"] == "survived" and not s.shared
                and "shows" not in results[s.key] and (not args.key or s.key in args.key)]

    # Whole files per job: the vector kernels first (the -inl.h files, which every
    # kernel includes, last), then the headers, the long tables last.
    by_file: dict[str, list[Site]] = {}
    for s in todo:
        by_file.setdefault(s.path, []).append(s)
    files = sorted(by_file, key=lambda p: (by_file[p][0].shared, p.endswith("-inl.h"), len(by_file[p]) > 100, p))
    lock = threading.Lock()
    t0 = time.time()
    done = [0]

    def job(index: int) -> None:
        w = Worker(work, index, args.build_jobs, args.flags)
        while True:
            with lock:
                if not files:
                    return
                path = files.pop(0)
            for s in by_file[path]:
                t = time.time()
                if args.find:
                    shows = w.find(s, args.find_timeout, args.find_function)
                    with lock:
                        results[s.key]["shows"] = shows
                        results_path.write_text(json.dumps(results, indent=1))
                        done[0] += 1
                        print(f"[{done[0]}/{len(todo)} {time.time() - t0:.0f}s] {s.key}: {shows}", flush=True)
                    continue
                verdict, by = w.check(s)
                with lock:
                    results[s.key] = dict(asdict(s), verdict=verdict, by=by, seconds=round(time.time() - t, 1))
                    results_path.write_text(json.dumps(results, indent=1))
                    done[0] += 1
                    print(f"[{done[0]}/{len(todo)} {time.time() - t0:.0f}s] {s.key} {s.old} -> {s.new}: {verdict} {by}",
                          flush=True)

    threads = [threading.Thread(target=job, args=(i,)) for i in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    table = render([results[s.key] for s in sites if s.key in results])
    if args.out:
        Path(args.out).write_text(table)
    else:
        print(table)
    return 0


def render(rows: list[dict]) -> str:
    out = ["| constant | line | change | read by | verdict | caught by |", "|---|---:|---|---|---|---|"]
    for r in rows:
        out.append(f"| `{r['path']}` | {r['line']} | `{r['old']}` → `{r['new']}` | "
                   f"{'scalar and array' if r['shared'] else 'array'} | {r['verdict']} | {r['by']} |")
    caught = sum(r["verdict"] == "caught" for r in rows)
    out.append("")
    out.append(f"{caught} of {len(rows)} changes caught.")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.exit(main())
