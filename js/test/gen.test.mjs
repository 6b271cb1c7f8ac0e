// SPDX-License-Identifier: MIT
// js/gen.mjs, the bindings' generator: a registry line of a signature kind the bindings
// do not know stops the build with a message that names the function and the kind; the
// lines it knows give one entry each, in the registry's order.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const registry = readFileSync(join(root, "src/core/registry.def"), "utf8");

function generate(text) {
  const dir = mkdtempSync(join(tmpdir(), "detmath-gen-"));
  try {
    writeFileSync(join(dir, "registry.def"), text);
    const run = spawnSync(process.execPath, [join(root, "js/gen.mjs"), join(dir, "registry.def"), dir], { encoding: "utf8" });
    const list = run.status === 0 ? readFileSync(join(dir, "registry.js"), "utf8") : "";
    return { ...run, list };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test("a cr line of an unknown signature kind stops the generator, naming it", () => {
  const line = 'DETMATH_CR_FUNCTION(sincos, sincos, f_f2p, "x, s, c", -4, 4, 0, 0, sinf, 0.5, "", 0, "")\n';
  const run = generate(registry.replace("#undef DETMATH_FUNCTION", line + "#undef DETMATH_FUNCTION"));
  assert.equal(run.status, 1);
  assert.match(run.stderr, /cr\.sincos .* has the signature KIND f_f2p, which the JS bindings do not know/);
});

test("the registry's lines give one entry each, in order, both families", () => {
  const run = generate(registry);
  assert.equal(run.status, 0, run.stderr);
  const expected = [...registry.matchAll(/^DETMATH_(CR_)?FUNCTION\((\w+),/gm)].map((m) => (m[1] ? "cr." : "") + m[2]);
  const got = [...run.list.matchAll(/"family":"(\w+)","name":"(\w+)"/g)].map((m) => (m[1] === "cr" ? "cr." : "") + m[2]);
  assert.deepEqual(got, expected);
  assert.ok(got.includes("lgamma_r") && got.includes("cr.erfc"));
});
