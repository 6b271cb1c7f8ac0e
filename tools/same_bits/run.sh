#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Build same_bits against this tree and an earlier revision (default: main) and run it.
#   tools/same_bits/run.sh [REV] [same_bits options...]
# The earlier revision's src/ (without the C interface, whose symbols would clash) is
# compiled into a static library with the namespace renamed to detmath_ref; this tree's
# sources likewise into a second one under its own name. Both with the library's flags.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rev=${1:-main}
[[ $# -gt 0 ]] && shift
out=${SAME_BITS_DIR:-$root/build-same-bits}
cxx=${CXX:-g++}
opt=${SAME_BITS_OPT:--O2}
flags=(-std=c++20 "$opt" -ffp-contract=off -fno-fast-math -fno-math-errno)
rm -rf "$out" && mkdir -p "$out/ref" "$out/obj-ref" "$out/obj-cur"
git -C "$root" archive "$rev" src include | tar -x -C "$out/ref"

build() {  # build SRCROOT OBJDIR LIB EXTRA-FLAGS...
  local src=$1 obj=$2 lib=$3; shift 3
  local files=() pids=() n=0
  while IFS= read -r f; do files+=("$f"); done < <(cd "$src" && find src -name '*.cpp' ! -name '*_gen.cpp' ! -path 'src/capi/*' | sort)
  for f in "${files[@]}"; do
    o="$obj/$(echo "$f" | tr / _).o"
    "$cxx" "${flags[@]}" "$@" -I"$src/include" -I"$src/src" -c "$src/$f" -o "$o" &
    pids+=($!)
    if (( ++n % ${SAME_BITS_JOBS:-6} == 0 )); then for p in "${pids[@]}"; do wait "$p"; done; pids=(); fi
  done
  for p in "${pids[@]}"; do wait "$p"; done
  ar rcs "$lib" "$obj"/*.o
}
build "$out/ref" "$out/obj-ref" "$out/libref.a" -Ddetmath=detmath_ref
build "$root" "$out/obj-cur" "$out/libcur.a"
# The one-argument correctly rounded functions of both revisions' registries.
# (An earlier revision may have it at src/registry.def, before src/core/ existed.)
cr_names() {
  local reg=$1/src/core/registry.def
  [[ -f $reg ]] || reg=$1/src/registry.def
  sed -n 's/^DETMATH_CR_FUNCTION(\([a-z0-9_]*\), [a-z0-9_]*, f_f,.*/\1/p' "$reg" 2>/dev/null | sort
}
comm -12 <(cr_names "$out/ref") <(cr_names "$root") | sed 's/.*/CR(&)/' > "$out/same_bits_cr.hpp"
"$cxx" -std=c++20 -O2 -pthread -I"$root/include" -I"$out" "$root/tools/same_bits/same_bits.cpp" \
  "$out/libcur.a" "$out/libref.a" -o "$out/same_bits"
echo "== $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet || echo '+changes') against $rev ($cxx $opt)"
"$out/same_bits" "$@"
