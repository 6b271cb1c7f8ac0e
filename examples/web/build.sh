#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what index.html loads: the npm package (js/build.sh), copied to
# examples/web/dist/ with tests/fingerprint.expected, which the page compares with.
# Serve examples/web/ over HTTP (a module cannot be loaded from file://), e.g.
#   python3 -m http.server --bind 127.0.0.1 -d examples/web 8000
#
#   examples/web/build.sh [OUT]     OUT as for js/build.sh (default build-js)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-js}
js/build.sh "$out"
dist=examples/web/dist
rm -rf "$dist" && mkdir -p "$dist"
cp "$out"/package/{detmath.js,detmath-wasm.js,registry.js,version.js} tests/fingerprint.expected "$dist/"
echo "web: $dist ready"
