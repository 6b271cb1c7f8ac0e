#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page in a browser: builds it (build.sh), checks that the committed native hash
# (native_hash.txt) is what sim.cpp computes natively now, serves examples/web/ on
# 127.0.0.1, loads the page in headless Chromium and fails unless the hash computed in
# the browser equals the native one and the page's overall fingerprint equals the one
# of tests/fingerprint.expected. Saves a screenshot to OUT/web.png.
#
#   examples/web/check.sh [OUT]     OUT as for js/build.sh (default build-js)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build-js}")
examples/web/build.sh "$out" >/dev/null

echo "-- web: the native hash (examples/web/sim.cpp)"
c++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Werror -Iinclude examples/web/sim.cpp \
  "$out/native/libdetmath.a" -o "$out/sim"
native=$("$out/sim")
committed=$(cat examples/web/native_hash.txt)
if [[ $native != "$committed" ]]; then
  echo "web: sim.cpp gives $native natively, examples/web/native_hash.txt has $committed"; exit 1
fi

# The server on a port the system picks, stopped on exit.
log="$out/web-server.log"
python3 -u -m http.server --bind 127.0.0.1 -d examples/web 0 >"$log" 2>&1 &
server=$!
profile=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$profile"' EXIT
port=
for _ in $(seq 50); do
  port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\).*/\1/p' "$log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { cat "$log"; echo "web: the HTTP server did not start"; exit 1; }
url="http://127.0.0.1:$port/index.html"

chromium=(/usr/bin/chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
          --disable-component-update --disable-sync --user-data-dir="$profile" --virtual-time-budget=120000)
(($(id -u) == 0)) && chromium+=(--no-sandbox)  # Chromium's sandbox refuses to run as root
echo "-- web: $url in headless Chromium"
timeout 300 "${chromium[@]}" --dump-dom "$url" >"$out/web.html" 2>"$out/web-chromium.log" ||
  { tail -20 "$out/web-chromium.log"; echo "web: Chromium failed"; exit 1; }
timeout 300 "${chromium[@]}" --hide-scrollbars --window-size=1120,760 --screenshot="$out/web.png" "$url" \
  >>"$out/web-chromium.log" 2>&1 || { tail -20 "$out/web-chromium.log"; echo "web: the screenshot failed"; exit 1; }

field() { sed -n "s/.*id=\"$1\"[^>]*>\([^<]*\)<.*/\1/p" "$out/web.html" | head -n1; }
state=$(sed -n 's/.*id="status" data-state="\([a-z]*\)".*/\1/p' "$out/web.html")
expected=$(sed -n 's/^overall *//p' tests/fingerprint.expected)
echo "web: status $(field status); state hash $(field state-hash), native $(field native-hash): $(field verdict);" \
     "fingerprint $(field fingerprint), tests/fingerprint.expected $expected"
if [[ $state != done || $(field state-hash) != "$native" || $(field native-hash) != "$native" ||
      $(field verdict) != identical || $(field fingerprint) != "$expected" ]]; then
  echo "web: the page does not show the native hash and the committed fingerprint (DOM in $out/web.html)"; exit 1
fi
echo "web: the browser's bits are the native ones; screenshot $out/web.png"
