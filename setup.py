"""Builds the detmath NumPy extension from the library's C++ sources.

The library's sources are compiled into the extension with the library's own exactness
flags (no contraction into fused multiply-adds, no fast-math), as the CMake build does,
together with the fingerprint of the detmath command. `pip install .` runs this; see
pyproject.toml.
"""
import os
import re
from pathlib import Path

import numpy
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

root = Path(__file__).resolve().parent
(root / "build-python").mkdir(exist_ok=True)


def rel(p):
    return p.relative_to(root).as_posix()


# Every src/**/*.cpp is part of the library, except the table generators (*_gen.cpp).
library = sorted(rel(p) for p in (root / "src").rglob("*.cpp") if not p.name.endswith("_gen.cpp"))
version = re.search(r"project\(detmath VERSION ([0-9.]+)", (root / "CMakeLists.txt").read_text()).group(1)


class BuildExt(build_ext):
    """Compiles the sources in parallel (at most 8 jobs) unless told otherwise."""

    def finalize_options(self):
        super().finalize_options()
        if not self.parallel:
            self.parallel = min(8, os.cpu_count() or 1)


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
