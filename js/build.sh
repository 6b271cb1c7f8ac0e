#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the npm package: the library and the fingerprint's code compiled to WebAssembly
# by Debian's emscripten, the glue (js/glue.cpp) linked into one ES module with the
# .wasm inlined (detmath-wasm.js), the bindings' list and the TypeScript declarations
# generated from src/core/registry.def (js/gen.mjs), and the hand-written API (js/detmath.js).
# Then the native table of results that the tests compare with (js/table.cpp).
#
#   js/build.sh [OUT]     OUT defaults to build-js; the package goes to OUT/package,
#                         the table to OUT/table.txt
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-js}
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4
# Debian's emscripten runs its JS optimizer with Node.js, which finds Debian's acorn
# module only there.
export NODE_PATH=/usr/share/nodejs

version=$(node -p 'require("./cmake/build-config.json").version')
pkg_version=$(node -p 'require("./js/package.json").version')
if [[ $version != "$pkg_version" ]]; then
  echo "js/build.sh: js/package.json has version $pkg_version, cmake/build-config.json $version" >&2
  exit 1
fi

mkdir -p "$out"
common=(-DDETMATH_HIGHWAY=OFF -DDETMATH_BUILD_TESTS=OFF -DDETMATH_BUILD_BENCHMARKS=OFF
        -DDETMATH_BUILD_ACCURACY=OFF -DDETMATH_INSTALL=OFF -DDETMATH_WERROR=ON)

echo "-- js: the library for wasm32 (emscripten)"
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release "${common[@]}" >"$out/wasm.log" 2>&1 ||
  { cat "$out/wasm.log"; exit 1; }
cmake --build "$out/wasm" -j"$jobs" --target detmath_cli_support >>"$out/wasm.log" 2>&1 ||
  { cat "$out/wasm.log"; exit 1; }

pkg="$out/package"
rm -rf "$pkg" && mkdir -p "$pkg"
node js/gen.mjs src/core/registry.def "$pkg"
cp js/package.json js/detmath.js js/README.md "$pkg/"
echo "export const version = \"$version\";" >"$pkg/version.js"

echo "-- js: the module (detmath-wasm.js)"
em++ -std=c++20 -O2 -ffp-contract=off -fno-fast-math -Wall -Wextra -Werror \
  -Iinclude -Isrc -Itools/cli js/glue.cpp "$out/wasm/libdetmath_cli_support.a" "$out/wasm/libdetmath.a" \
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createDetmathModule -sSINGLE_FILE=1 \
  -sENVIRONMENT=web,worker -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 \
  -sEXPORTED_FUNCTIONS=_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString \
  -o "$pkg/detmath-wasm.js"

echo "-- js: the native table of results (js/table.cpp)"
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=Release "${common[@]}" >"$out/native.log" 2>&1 ||
  { cat "$out/native.log"; exit 1; }
cmake --build "$out/native" -j"$jobs" --target detmath_cli_support >>"$out/native.log" 2>&1 ||
  { cat "$out/native.log"; exit 1; }
c++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Werror -Iinclude -Isrc -Itools/cli js/table.cpp \
  "$out/native/libdetmath_cli_support.a" "$out/native/libdetmath.a" -o "$out/table"
"$out/table" >"$out/table.txt"
echo "js: $pkg ($(du -k "$pkg/detmath-wasm.js" | cut -f1) KiB module), $out/table.txt ($(wc -l <"$out/table.txt") results)"
