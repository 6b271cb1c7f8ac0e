# SPDX-License-Identifier: MIT
"""Builds the detmath NumPy extension from the library's C++ sources.

The version, the library's sources, the flags that keep its results exact, its
visibility and the Highway targets come from cmake/build-config.json, the file the CMake
build reads too, so the module is compiled as the library is. The fingerprint of the
detmath command is compiled in as well. `pip install .` runs this; see pyproject.toml.
The sources compile in parallel: DETMATH_BUILD_JOBS jobs (default: the number of CPUs,
at most 8).
"""
import json
import os
import re
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.errors import CompileError, LinkError

root = Path(__file__).resolve().parent
config = json.loads((root / "cmake" / "build-config.json").read_text())
(root / "build-python").mkdir(exist_ok=True)  # egg_info writes there


def rel(p):
    return p.relative_to(root).as_posix()


sources = config["sources"]
library = sorted(rel(p) for p in (root / sources["recurse"]).rglob("*" + sources["suffix"])
                 if not re.search(sources["exclude_regex"], p.as_posix()))
version = config["version"]
hwy_config = config["highway"]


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


def compile_in_parallel(compiler, jobs, flags_of):
    """Makes compiler.compile run up to `jobs` compilations at once (distutils compiles
    the sources of one extension one after the other); flags_of(source) gives the
    flags of that source alone."""

    def compile(sources, output_dir=None, macros=None, include_dirs=None, debug=0, extra_preargs=None,
                extra_postargs=None, depends=None):
        macros, objects, extra_postargs, pp_opts, build = compiler._setup_compile(
            output_dir, macros, include_dirs, sources, depends, extra_postargs)
        cc_args = compiler._get_cc_args(pp_opts, debug, extra_preargs)

        def one(obj):
            src, ext = build[obj]
            compiler._compile(obj, src, ext, cc_args, [*extra_postargs, *flags_of(src)], pp_opts)

        with ThreadPoolExecutor(max_workers=jobs) as pool:
            for _ in pool.map(one, [o for o in objects if o in build]):
                pass
        return objects

    compiler.compile = compile


class BuildExt(build_ext):
    """Vectorises with Highway where it is found; compiles the sources in parallel;
    always builds from scratch (setuptools would keep objects whose source is older than
    the module, whatever the headers and flags they were compiled with)."""

    def finalize_options(self):
        super().finalize_options()
        self.force = True

    def build_extensions(self):
        hwy = find_highway(self.compiler)
        vector_dir = Path(root / hwy_config["vector_sources"]).resolve()
        gnu = self.compiler.compiler_type == "unix"
        vector_flags = hwy_config["vector_flags_gnu_clang"] if hwy and gnu else []

        def flags_of(src):
            return vector_flags if Path(src).resolve().parent == vector_dir else []

        jobs = int(os.environ.get("DETMATH_BUILD_JOBS") or min(8, os.cpu_count() or 1))
        compile_in_parallel(self.compiler, max(1, jobs), flags_of)
        exact = config["exact_flags"]["gnu_clang" if gnu else "msvc"]
        visibility = ([f"-fvisibility={config['visibility']['preset']}", "-fvisibility-inlines-hidden"]
                      if gnu else [])
        for ext in self.extensions:
            ext.extra_compile_args += [*exact, *visibility]
            if hwy:
                ext.extra_compile_args += [f"-D{d}" for d in hwy_config["definitions"]] + hwy["cflags"]
                ext.libraries += hwy["libs"]
                ext.library_dirs += hwy["dirs"]
        print(f"detmath {version}: array functions " +
              ("vectorised with Highway" if hwy else "as loops (Highway not found)") + f"; {jobs} compile jobs")
        super().build_extensions()


extension = Extension(
    "detmath._detmath",
    sources=["python/detmath/_detmath.cpp", "tools/cli/fingerprint.cpp", "tools/cli/functions.cpp", *library],
    include_dirs=["include", "src", "tools/cli", numpy.get_include()],
    define_macros=[("DETMATH_VERSION", f'"{version}"')],
    extra_compile_args=["-std=c++20", "-O2"],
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
