#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Build same_bits against this tree and a reference (default: main) and run it.
#   tools/verify/same_bits/run.sh [REF] [same_bits options...]
# REF is a git revision (its src/ and include/ are taken with git archive into the
# scratch directory, a throwaway tree) or the path of a pinned source tree holding src/
# and include/. The reference's src/ (without the C interface, whose symbols would
# clash) is compiled into a static library with the namespace renamed to detmath_ref;
# this tree's sources likewise into a second one under its own name. Both with the
# library's flags. The functions compared are the registry lines (src/core/registry.def)
# that both trees have, of the kinds same_bits knows; a reference without a registry
# (before it existed) is taken to have this tree's historical family.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
ref=${1:-main}
[[ $# -gt 0 ]] && shift
out=${SAME_BITS_DIR:-$root/build-same-bits}
cxx=${CXX:-g++}
opt=${SAME_BITS_OPT:--O2}
flags=(-std=c++20 "$opt" -ffp-contract=off -fno-fast-math -fno-math-errno)
rm -rf "$out" && mkdir -p "$out/ref" "$out/obj-ref" "$out/obj-cur"
if [[ -d "$ref/src" && -d "$ref/include" ]]; then
  cp -R "$ref/src" "$ref/include" "$out/ref/"
  label="tree $ref"
else
  git -C "$root" archive "$ref" src include | tar -x -C "$out/ref"
  label="$ref"
fi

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
# The registry's lines as "MACRO(CXX)", the macro from the family and the kind: H_<kind>
# for the historical family, CR_<kind> for detmath::cr, in the registry's order. A tree
# has it at src/core/registry.def, or at src/registry.def before src/core/ existed.
registry_of() { if [[ -f $1/src/core/registry.def ]]; then echo "$1/src/core/registry.def"; elif [[ -f $1/src/registry.def ]]; then echo "$1/src/registry.def"; fi; }
lines() {
  sed -n -e 's/^DETMATH_FUNCTION([a-z0-9_]*, \([a-z0-9_]*\), \([a-z_]*\),.*/H_\2(\1)/p' \
         -e 's/^DETMATH_CR_FUNCTION([a-z0-9_]*, \([a-z0-9_]*\), \([a-z_]*\),.*/CR_\2(\1)/p' "$1"
}
cur_reg=$(registry_of "$root")
ref_reg=$(registry_of "$out/ref")
if [[ -n $ref_reg ]]; then
  comm -12 <(lines "$ref_reg" | sort) <(lines "$cur_reg" | sort) > "$out/common"
  lines "$cur_reg" | grep -Fx -f "$out/common" > "$out/same_bits_list.hpp" || true
else
  lines "$cur_reg" | grep '^H_' > "$out/same_bits_list.hpp"
fi
"$cxx" -std=c++20 -O2 -pthread -I"$root/include" -I"$root/tools/verify" -I"$out" "$root/tools/verify/same_bits/same_bits.cpp" \
  "$out/libcur.a" "$out/libref.a" -o "$out/same_bits"
echo "== $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet || echo '+changes') against $label ($cxx $opt)"
"$out/same_bits" "$@"
