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

  tools/mutate.py --list                     the mutation sites, one a line
  tools/mutate.py [--jobs N] [--build-jobs J] [--only PATH]... [--family historical|cr|all]
                  [--out FILE] [--work DIR] [--tree DIR] [--resume]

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
        tools/batch_hashes.cpp, block hashes of the array results over all 2^32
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
