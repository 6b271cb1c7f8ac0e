#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package as a user gets it: `npm pack` of the built package, installed with
# `npm install --offline` into a fresh project in a temporary directory, where a small
# script imports it by name and checks its fingerprint against tests/fingerprint.expected,
# and (where tsc is installed) a TypeScript consumer type-checks against its declarations.
#
#   js/pack_check.sh [OUT]     after js/build.sh [OUT] (default build-js)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath "${1:-build-js}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$(cd "$work" && npm pack --silent "$out/package" | tail -n1)
echo "-- js: $tarball ($(du -k "$work/$tarball" | cut -f1) KiB)"
mkdir "$work/project"
cd "$work/project"
echo '{ "name": "detmath-consumer", "version": "1.0.0", "private": true, "type": "module" }' >package.json
npm install --offline --no-audit --no-fund --silent "$work/$tarball"

cat >check.mjs <<'JS'
import { readFileSync } from "node:fs";
const m = await (await import("detmath")).default();
const expected = readFileSync(process.argv[2], "utf8").match(/^overall\s+(\S+)/m)[1];
const got = m.fingerprint().overall;
if (got !== expected) {
  console.error(`the installed package's fingerprint is ${got}, tests/fingerprint.expected has ${expected}`);
  process.exit(1);
}
console.log(`installed detmath ${m.version}: sin(1) = ${m.sin(1)}, cr.sin(1) = ${m.cr.sin(1)}, overall ${got} as committed`);
JS
node check.mjs "$root/tests/fingerprint.expected"

if command -v tsc >/dev/null; then
  cp "$root/js/test/consumer.ts" .
  tsc --noEmit --strict --target es2020 --module es2020 --moduleResolution node consumer.ts
  echo "-- js: the TypeScript consumer type-checks against the installed declarations"
else
  echo "-- js: tsc not installed (Debian: node-typescript), declarations not type-checked"
fi
