#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Which one-argument array kernels changed since their last exhaustive verification.

tests/batch_verified.txt lists, for every one-argument function with a vector kernel,
the hash of its kernel sources when its array form was last compared with its scalar
function over all 2^32 arguments on every x86-64 target (`batch_verify --stride 1`):
the file of src/batch/ that exports the kernel and every file of src/ it includes,
directly or not (driver-inl.h, kernels-inl.h, the coefficient headers, ...).

  tools/verify/kernel_hashes.py --changed        the functions whose sources changed since
  tools/verify/kernel_hashes.py --check-listed   exit 1 unless the table lists exactly the
                                                 one-argument kernels of src/batch/
  tools/verify/kernel_hashes.py --verify BATCH_VERIFY [--threads N] [--target NAME]
        batch_verify --stride 1 for each changed function, on the processor's own
        target (the first of --list-targets) unless --target is given; exit 1 on a
        mismatch. Nothing changed: nothing run.
  tools/verify/kernel_hashes.py --self-test           what the hash reads: comments out, code in
  tools/verify/kernel_hashes.py --update [--function NAME]... [--at REV] [--date YYYY-MM-DD]
        writes the current hashes (or those of the git revision REV) of the named
        functions (default: all) into the table, after their exhaustive run on every
        target.
"""
from __future__ import annotations

import argparse
import datetime
import hashlib
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLE = ROOT / "tests" / "batch_verified.txt"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# One-argument exports: float f(float) and int f(float); lgamma_r (a sign array beside).
EXPORT = re.compile(r"DETMATH_BATCH_EXPORT_(?:F_F|I_F)\((\w+),")
SPECIAL = {"lgamma_r_array": "lgamma_r"}


class Source:
    """The tree's files, from the work tree or from a git revision."""

    def __init__(self, rev: str | None):
        self.rev = rev

    def read(self, rel: str) -> str | None:
        if self.rev is None:
            p = ROOT / rel
            return p.read_text() if p.is_file() else None
        r = subprocess.run(["git", "-C", str(ROOT), "show", f"{self.rev}:{rel}"], capture_output=True, text=True)
        return r.stdout if r.returncode == 0 else None

    def batch_files(self) -> list[str]:
        if self.rev is None:
            return sorted(f"src/batch/{p.name}" for p in (ROOT / "src" / "batch").glob("*.cpp"))
        r = subprocess.run(["git", "-C", str(ROOT), "ls-tree", "--name-only", f"{self.rev}:src/batch/"],
                           capture_output=True, text=True, check=True)
        return sorted(f"src/batch/{n}" for n in r.stdout.split() if n.endswith(".cpp"))


def verify_name(export: str) -> str:
    """batch_verify's name of an exported kernel: cr_exp is cr.exp."""
    return "cr." + export[3:] if export.startswith("cr_") else export


def kernels(src: Source) -> dict[str, str]:
    """function -> the file of src/batch/ that exports its kernel."""
    out = {}
    for f in src.batch_files():
        text = src.read(f) or ""
        for m in EXPORT.finditer(text):
            out[verify_name(m.group(1))] = f
        for fn, name in SPECIAL.items():
            if f"HWY_EXPORT({fn})" in text:
                out[name] = f
    return out


def closure(src: Source, tu: str) -> list[str]:
    """tu and the files of src/ it includes, directly or not."""
    seen = {tu}
    todo = [tu]
    while todo:
        text = src.read(todo.pop()) or ""
        for inc in INCLUDE.findall(text):
            rel = "src/" + inc
            if rel not in seen and src.read(rel) is not None:
                seen.add(rel)
                todo.append(rel)
    return sorted(seen)


def code_of(text: str) -> str:
    """The text without its comments, blanks around lines and empty lines: what the compiler
    reads. A comment-only edit (a path renamed, a sentence mended) leaves the hash alone,
    so it does not call for another exhaustive run. String and character literals are
    skipped whole, so a // inside one is kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append(" " + "\n" * text.count("\n", i, n if j < 0 else j))
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    lines = (line.strip() for line in "".join(out).splitlines())
    return "\n".join(line for line in lines if line)


def source_hash(src: Source, tu: str, cache: dict) -> str:
    if tu not in cache:
        h = hashlib.sha256()
        for rel in closure(src, tu):
            h.update(rel.encode() + b"\0" + code_of(src.read(rel) or "").encode() + b"\0")
        cache[tu] = h.hexdigest()[:16]
    return cache[tu]


def read_table() -> dict[str, tuple[str, str]]:
    rows = {}
    if TABLE.exists():
        for line in TABLE.read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                name, digest, date = line.split()
                rows[name] = (digest, date)
    return rows


def write_table(rows: dict[str, tuple[str, str]]) -> None:
    head = ("# The one-argument array kernels at their last exhaustive verification (batch_verify --stride 1,\n"
            "# all 2^32 arguments, every x86-64 target): function, hash of the kernel's sources\n"
            "# (tools/verify/kernel_hashes.py), date. CI verifies the functions whose sources changed since.\n")
    body = "".join(f"{n} {d} {t}\n" for n, (d, t) in sorted(rows.items()))
    TABLE.write_text(head + body)


def self_test() -> int:
    """A comment-only edit must keep the hash, any edit of code (a constant, an operator,
    text after a comment on the same line, a // inside a string) must change it."""
    base = 'x = f(0x3f800000u);  // one\n/* a\n   block */ y = "a // b";\nc = \'/\';\n'
    same = ['x = f(0x3f800000u);  // 1.0f\n/* another\n block */ y = "a // b";\nc = \'/\';\n',
            'x = f(0x3f800000u);\n\n   y = "a // b";   \nc = \'/\';\n']
    other = ['x = f(0x3f800001u);  // one\n/* a\n   block */ y = "a // b";\nc = \'/\';\n',
             'x = f(0x3f800000u);  // one\n/* a\n   block */ y = "a // c";\nc = \'/\';\n',
             'x = f(0x3f800000u);  // one\n/* a\n   block */ y = "a // b" + 1;\nc = \'/\';\n',
             'x = g(0x3f800000u);  // one\n/* a\n   block */ y = "a // b";\nc = \'/\';\n',
             'x = f(0x3f800000u);  // one\n/* a\n   block */ y = "a // b";\nc = \'*\';\n']
    bad = [t for t in same if code_of(t) != code_of(base)] + [t for t in other if code_of(t) == code_of(base)]
    for t in bad:
        print("kernel_hashes.py --self-test: wrong verdict for", repr(t))
    if not bad:
        print(f"kernel_hashes.py --self-test: {len(same)} comment-only edits kept, {len(other)} code edits seen")
    return 1 if bad else 0


def changed(current: dict[str, str], rows) -> list[str]:
    return [n for n in sorted(current) if n not in rows or rows[n][0] != current[n]]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--changed", action="store_true")
    mode.add_argument("--check-listed", action="store_true")
    mode.add_argument("--verify", metavar="BATCH_VERIFY")
    mode.add_argument("--update", action="store_true")
    mode.add_argument("--self-test", action="store_true")
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--target")
    ap.add_argument("--function", action="append", default=[])
    ap.add_argument("--at", help="git revision whose sources --update hashes")
    ap.add_argument("--date", default=datetime.date.today().isoformat())
    args = ap.parse_args()

    if args.self_test:
        return self_test()
    src = Source(args.at if args.update else None)
    ks = kernels(src)
    cache: dict = {}
    current = {n: source_hash(src, tu, cache) for n, tu in ks.items()}
    rows = read_table()

    if args.check_listed:
        missing = sorted(set(current) - set(rows))
        extra = sorted(set(rows) - set(current))
        for n in missing:
            print(f"not in {TABLE.relative_to(ROOT)}: {n} (kernel in {ks[n]})")
        for n in extra:
            print(f"in {TABLE.relative_to(ROOT)} but no one-argument kernel: {n}")
        if missing or extra:
            print("verify them (batch_verify --stride 1 --function NAME) and run tools/verify/kernel_hashes.py --update")
            return 1
        print(f"{len(rows)} one-argument kernels listed")
        return 0

    if args.update:
        names = args.function or sorted(current)
        for n in names:
            if n not in current:
                print(f"no one-argument kernel {n}", file=sys.stderr)
                return 2
            rows[n] = (current[n], args.date)
        for n in list(rows):
            if n not in current:
                del rows[n]
        write_table(rows)
        return 0

    todo = changed(current, rows)
    if args.changed:
        for n in todo:
            print(f"{n} {ks[n]}")
        return 0

    # --verify
    if not todo:
        print("every one-argument kernel is as at its last exhaustive verification")
        return 0
    target = args.target
    if not target:
        r = subprocess.run([args.verify, "--list-targets"], capture_output=True, text=True, check=True)
        target = r.stdout.split()[0]
    print(f"kernel sources changed since their exhaustive verification: {' '.join(todo)}; "
          f"all 2^32 arguments on {target}", flush=True)
    cmd = [args.verify, "--stride", "1", "--threads", str(args.threads), "--target", target]
    for n in todo:
        cmd += ["--function", n]
    return subprocess.run(cmd).returncode


if __name__ == "__main__":
    sys.exit(main())
