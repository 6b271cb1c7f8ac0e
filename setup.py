# SPDX-License-Identifier: MIT
"""Builds the detmath NumPy extension from the library's C++ sources.

The library's sources are compiled into the extension with the library's own exactness
flags (no contraction into fused multiply-adds, no fast-math), as the CMake build does,
together with the fingerprint of the detmath command. `pip install .` runs this; see
pyproject.toml.
"""
import os
import re
import subprocess
import tempfile
from pathlib import Path

import numpy
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.errors import CompileError, LinkError

root = Path(__file__).resolve().parent
(root / "build-python").mkdir(exist_ok=True)


def rel(p):
    return p.relative_to(root).as_posix()


# Every src/**/*.cpp is part of the library, except the table generators (*_gen.cpp).
library = sorted(rel(p) for p in (root / "src").rglob("*.cpp") if not p.name.endswith("_gen.cpp"))
version = re.search(r"project\(detmath VERSION ([0-9.]+)", (root / "CMakeLists.txt").read_text()).group(1)


def find_highway(compiler):
    """The flags that vectorise the array functions with Google Highway (Debian:
    libhwy-dev), as the CMake build does when it finds it; None without it (the array
    functions are then loops over the scalar functions, with the same bits).
    DETMATH_HIGHWAY=0 leaves it out, DETMATH_HIGHWAY=1 makes its absence an error."""
    choice = os.environ.get("DETMATH_HIGHWAY", "auto")
    if choice == "0":
        return None
    flags = None
    try:
        out = subprocess.run(["pkg-config", "--cflags", "--libs", "libhwy"], capture_output=True, text=True,
                             check=True).stdout.split()
        flags = {"cflags": [f for f in out if not f.startswith(("-l", "-L"))],
                 "libs": [f[2:] for f in out if f.startswith("-l")], "dirs": [f[2:] for f in out if f.startswith("-L")]}
    except (OSError, subprocess.CalledProcessError):
        with tempfile.TemporaryDirectory() as tmp:  # no pkg-config: try the header and -lhwy
            src = Path(tmp) / "hwy.cpp"
            src.write_text("#include <hwy/highway.h>\nint main() { return 0; }\n")
            try:
                objs = compiler.compile([str(src)], output_dir=tmp, extra_postargs=["-std=c++20"])
                compiler.link_executable(objs, "hwy", output_dir=tmp, libraries=["hwy"], target_lang="c++")
                flags = {"cflags": ["-DHWY_SHARED_DEFINE"], "libs": ["hwy"], "dirs": []}
            except (CompileError, LinkError):
                pass
    if flags is None and choice == "1":
        raise RuntimeError("DETMATH_HIGHWAY=1 but Google Highway (libhwy-dev) was not found")
    return flags


class BuildExt(build_ext):
    """Vectorises with Highway where it is found; compiles the sources in parallel (at
    most 8 jobs) unless told otherwise; always builds from scratch (setuptools would
    keep objects whose source is older than the module, whatever the headers and flags
    they were compiled with)."""

    def finalize_options(self):
        super().finalize_options()
        self.force = True
        if not self.parallel:
            self.parallel = min(8, os.cpu_count() or 1)

    def build_extensions(self):
        hwy = find_highway(self.compiler)
        for ext in self.extensions:
            if hwy:
                # The targets the CMake build dispatches over (see CMakeLists.txt), the
                # set the tools verified.
                ext.extra_compile_args += ["-DDETMATH_HAVE_HWY=1",
                                           "-DHWY_DISABLED_TARGETS=(HWY_AVX3_DL)",
                                           *hwy["cflags"]]
                ext.libraries += hwy["libs"]
                ext.library_dirs += hwy["dirs"]
        print("detmath: array functions " + ("vectorised with Highway" if hwy else "as loops (Highway not found)"))
        super().build_extensions()


extension = Extension(
    "detmath._detmath",
    sources=["python/detmath/_detmath.cpp", "tools/fingerprint.cpp", "tools/functions.cpp", *library],
    include_dirs=["include", "src", "tools", numpy.get_include()],
    extra_compile_args=["-std=c++20", "-O2", "-ffp-contract=off", "-fno-fast-math", "-fno-math-errno"],
    language="c++",
)

setup(
    version=version,
    package_dir={"": "python"},
    packages=["detmath"],
    ext_modules=[extension],
    cmdclass={"build_ext": BuildExt},
    options={"build": {"build_base": "build-python"}, "egg_info": {"egg_base": "build-python"}},
)
