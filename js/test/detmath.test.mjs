// SPDX-License-Identifier: MIT
// The npm package against the native build: every function of both families, scalar and
// array forms, bit for bit equal to the table that js/table.cpp writes natively; the
// argument checks; the fingerprint equal to tests/fingerprint.expected.
//
//   node --test js/test/     after js/build.sh (DETMATH_JS_PACKAGE, DETMATH_JS_TABLE:
//                            other places of the package directory and the table)
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { runInNewContext } from "node:vm";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const pkgDir = resolve(process.env.DETMATH_JS_PACKAGE ?? resolve(root, "build-js/package"));
const tablePath = process.env.DETMATH_JS_TABLE ?? resolve(root, "build-js/table.txt");

const m = await (await import(pathToFileURL(resolve(pkgDir, "detmath.js")).href)).default();
const registry = (await import(pathToFileURL(resolve(pkgDir, "registry.js")).href)).default;

const f32 = new Float32Array(1), u32 = new Uint32Array(f32.buffer);
const bitsOf = (x) => ((f32[0] = x), u32[0]);
const floatOf = (b) => ((u32[0] = b), f32[0]);
const hex = (b) => b.toString(16).padStart(8, "0");
// Every NaN is one result: the sign and payload of a NaN are not part of the contract.
const word = (x) => (Number.isNaN(x) ? 0x7fc00000 : bitsOf(x));

// The table: NAME KIND X Y N VALUE INTEGER Z PART, grouped by name.
const table = new Map();
for (const line of readFileSync(tablePath, "utf8").split("\n")) {
  if (!line) continue;
  const [name, kind, x, y, n, value, integer, z, part] = line.split(" ");
  if (!table.has(name)) table.set(name, { kind, rows: [] });
  table.get(name).rows.push({
    x: parseInt(x, 16), y: parseInt(y, 16), n: Number(n), value: parseInt(value, 16), integer: Number(integer),
    z: parseInt(z, 16), part: parseInt(part, 16),
  });
}

const fullName = (e) => (e.family === "cr" ? `cr.${e.name}` : e.name);
const scalarOf = (e) => (e.family === "cr" ? m.cr[e.name] : m[e.name]);
const arrayOf = (e) => (e.family === "cr" ? m.batch.cr[e.name] : m.batch[e.name]);

// One call through the scalar binding: [value word, integer, part word] as the table
// has them (a second result by the registry's name of it: quo, iptr; sincos's s and c).
function callScalar(e, r) {
  const f = scalarOf(e), x = floatOf(r.x), y = floatOf(r.y), z = floatOf(r.z);
  const [, b, c] = e.params;
  switch (e.kind) {
    case "f_f": return [word(f(x)), 0, 0];
    case "f_ff": return [word(f(x, y)), 0, 0];
    case "f_fff": return [word(f(x, y, z)), 0, 0];
    case "f_fi": return [word(f(x, r.n)), 0, 0];
    case "i_f": return [0, f(x), 0];
    case "f_if": return [word(f(r.n, x)), 0, 0];
    case "f_c":
    case "f_cp": return [word(f({ x, y })), 0, 0];
    case "f_fip":
    case "f_fs": { const { value, sign } = f(x); return [word(value), sign, 0]; }
    case "f_ffip": { const res = f(x, y); return [word(res.value), res[c], 0]; }
    case "f_fp": { const res = f(x); return [word(res.value), 0, word(res[b])]; }
    case "v_fpp": { const res = f(x); return [word(res[b]), 0, word(res[c])]; }
  }
  throw new Error(`the test knows no kind ${e.kind} (${fullName(e)})`);
}

// All rows at once through the array binding: [value words, integers, part words].
function callArray(e, rows) {
  const f = arrayOf(e);
  const xs = Float32Array.from(rows, (r) => floatOf(r.x));
  const ys = Float32Array.from(rows, (r) => floatOf(r.y));
  const zs = Float32Array.from(rows, (r) => floatOf(r.z));
  const ns = Int32Array.from(rows, (r) => r.n);
  const zeros = rows.map(() => 0);
  const words = (a) => Array.from(a, word);
  const [, b, c] = e.params;
  switch (e.kind) {
    case "f_f": return [words(f(xs)), zeros, zeros];
    case "f_ff":
    case "f_c":
    case "f_cp": return [words(f(xs, ys)), zeros, zeros];
    case "f_fff": return [words(f(xs, ys, zs)), zeros, zeros];
    case "f_fi": return [words(f(xs, ns)), zeros, zeros];
    case "i_f": return [zeros, Array.from(f(xs)), zeros];
    case "f_if": return [words(f(ns, xs)), zeros, zeros];
    case "f_fip":
    case "f_fs": { const { value, sign } = f(xs); return [words(value), Array.from(sign), zeros]; }
    case "f_ffip": { const res = f(xs, ys); return [words(res.value), Array.from(res[c]), zeros]; }
    case "f_fp": { const res = f(xs); return [words(res.value), zeros, words(res[b])]; }
    case "v_fpp": { const res = f(xs); return [words(res[b]), zeros, words(res[c])]; }
  }
  throw new Error(`the test knows no kind ${e.kind} (${fullName(e)})`);
}

function describeRow(e, r) {
  return `${fullName(e)}(x=0x${hex(r.x)}, y=0x${hex(r.y)}, n=${r.n}, z=0x${hex(r.z)})`;
}

test("the bindings and the native table list the same functions, with the same kinds", () => {
  const bound = registry.map(fullName);
  assert.deepEqual([...table.keys()].sort(), [...bound].sort());
  for (const e of registry) {
    assert.equal(table.get(fullName(e)).kind, e.kind, fullName(e));
    assert.equal(typeof scalarOf(e), "function", fullName(e));
    assert.equal(typeof arrayOf(e), "function", fullName(e));
  }
});

for (const family of ["historical", "cr"]) {
  test(`every ${family} function equals the native build bit for bit, scalar and array forms`, () => {
    for (const e of registry.filter((r) => r.family === family)) {
      const { rows } = table.get(fullName(e));
      const [values, integers, parts] = callArray(e, rows);
      const show = (v, n, p) => `0x${hex(v)} (${floatOf(v)}), ${n}, 0x${hex(p)}`;
      rows.forEach((r, i) => {
        const want = show(r.value, r.integer, r.part);
        assert.equal(show(...callScalar(e, r)), want, `scalar ${describeRow(e, r)}`);
        assert.equal(show(values[i], integers[i], parts[i]), want, `array ${describeRow(e, r)}`);
      });
    }
  });
}

test("jn and yn: one order for the whole array equals an order per element", () => {
  const xs = Float32Array.from({ length: 64 }, (_, i) => i * 0.75 - 8);
  for (const f of ["jn", "yn"])
    for (const n of [-3, 0, 1, 7, 40]) {
      assert.deepEqual(m.batch[f](n, xs), m.batch[f](new Int32Array(xs.length).fill(n), xs), `${f} n=${n}`);
      assert.deepEqual(Array.from(m.batch[f](n, xs)), Array.from(xs, (x) => m[f](n, x)), `${f} n=${n}`);
    }
});

test("arrays: large ones go through in chunks, out is filled and returned, out may be the input", () => {
  const n = 200003;  // three chunks and a part
  const xs = Float32Array.from({ length: n }, (_, i) => floatOf((i * 2654435761) >>> 0));
  const ys = Float32Array.from({ length: n }, (_, i) => (i % 1000) / 7 - 60);
  const sin = m.batch.cr.sin(xs);
  const pow = m.batch.pow(ys, xs);
  for (let i = 0; i < n; i += 997) {
    assert.equal(word(sin[i]), word(m.cr.sin(xs[i])), `cr.sin at ${i}`);
    assert.equal(word(pow[i]), word(m.pow(ys[i], xs[i])), `pow at ${i}`);
  }
  const out = new Float32Array(n);
  assert.equal(m.batch.cr.sin(xs, out), out);
  assert.deepEqual(out, sin);
  const inPlace = xs.slice();
  assert.equal(m.batch.cr.sin(inPlace, inPlace), inPlace);
  assert.deepEqual(inPlace, sin);
  assert.deepEqual(m.batch.sin(new Float32Array(0)), new Float32Array(0));
  const foreign = runInNewContext("new Float32Array([1, 2])");  // another realm's typed array
  assert.deepEqual(Array.from(m.batch.sin(foreign)), [m.sin(1), m.sin(2)]);
  const z = m.batch.cabs(new Float32Array([3, -5, 0]), new Float32Array([4, 12, -0]));
  assert.deepEqual(Array.from(z), [5, 13, 0]);
});

test("arrays with a second result or a third input: the outputs filled and returned, in place too", () => {
  const xs = Float32Array.from({ length: 301 }, (_, i) => i * 0.37 - 50);
  const ys = Float32Array.from({ length: 301 }, (_, i) => (i % 17) - 8.5);
  const { s, c } = m.batch.cr.sincos(xs);
  const inPlace = xs.slice(), cos = new Float32Array(xs.length);
  const r = m.batch.cr.sincos(inPlace, inPlace, cos);
  assert.ok(r.s === inPlace && r.c === cos);
  assert.deepEqual([inPlace, cos], [s, c]);
  const { value, quo } = m.batch.cr.remquo(xs, ys);
  const q = new Int32Array(xs.length), over = ys.slice();
  assert.equal(m.batch.cr.remquo(xs, over, over, q).quo, q);  // out over y
  assert.deepEqual([over, q], [value, quo]);
  const fma = m.batch.cr.fma(xs, ys, ys);
  for (let i = 0; i < xs.length; i += 7) {
    assert.deepEqual(m.cr.sincos(xs[i]), { s: s[i], c: c[i] }, `sincos at ${i}`);
    assert.deepEqual(m.cr.remquo(xs[i], ys[i]), { value: value[i], quo: quo[i] }, `remquo at ${i}`);
    assert.equal(word(fma[i]), word(m.cr.fma(xs[i], ys[i], ys[i])), `fma at ${i}`);
  }
  assert.deepEqual(m.cr.modf(-2.75), { value: -0.75, iptr: -2 });
});

test("arguments are rounded to binary32 as Math.fround rounds them", () => {
  for (const x of [0.1, 1 / 3, 1e300, -1e-300, 16777217, Math.PI]) {
    assert.equal(word(m.sin(x)), word(m.sin(Math.fround(x))), `sin(${x})`);
    assert.equal(word(m.cr.exp(x)), word(m.cr.exp(Math.fround(x))), `cr.exp(${x})`);
    assert.equal(word(m.atan2(x, 2 * x)), word(m.atan2(Math.fround(x), Math.fround(2 * x))), `atan2(${x})`);
  }
  assert.equal(m.fabs(-1e300), Infinity);
  assert.ok(Object.is(m.cr.sin(-1e-300), -0), "-1e-300 arrives as -0");
});

test("wrong arguments: a TypeError or RangeError that names the function and the argument", () => {
  const cases = [
    [() => m.sin("1"), TypeError, /^detmath\.sin: x must be a number, got string$/],
    [() => m.sin(), TypeError, /x must be a number, got undefined/],
    [() => m.sin(1n), TypeError, /x must be a number, got bigint/],
    [() => m.cr.sin(null), TypeError, /^detmath\.cr\.sin: x must be a number, got null$/],
    [() => m.pow(2, [3]), TypeError, /^detmath\.pow: y must be a number, got Array$/],
    [() => m.scalb(1, 1.5), TypeError, /^detmath\.scalb: n must be an integer number, got 1\.5$/],
    [() => m.ldexp(1, 2 ** 31), RangeError, /^detmath\.ldexp: n must be in the int32 range, got 2147483648$/],
    [() => m.jn(NaN, 1), TypeError, /^detmath\.jn: n must be an integer number, got NaN$/],
    [() => m.cabs(3, 4), TypeError, /^detmath\.cabs: z must be a complex \{ x: number, y: number \}, got number$/],
    [() => m.z_abs({ x: 3 }), TypeError, /z must be a complex/],
    [() => m.batch.sin(new Float64Array(2)), TypeError, /^detmath\.batch\.sin: x must be a Float32Array, got Float64Array$/],
    [() => m.batch.sin([1, 2]), TypeError, /x must be a Float32Array, got Array/],
    [() => m.batch.cr.exp(new Float32Array(2), new Float64Array(2)), TypeError, /^detmath\.batch\.cr\.exp: out must be a Float32Array, got Float64Array$/],
    [() => m.batch.sin(new Float32Array(2), new Float32Array(3)), RangeError, /^detmath\.batch\.sin: out has 3 elements, the input 2$/],
    [() => m.batch.atan2(new Float32Array(2), new Float32Array(1)), RangeError, /^detmath\.batch\.atan2: x has 1 elements, the input 2$/],
    [() => m.batch.scalb(new Float32Array(2), new Float32Array(2)), TypeError, /n must be a Int32Array, got Float32Array/],
    [() => m.batch.logb(new Float32Array(2), new Float32Array(2)), TypeError, /out must be a Int32Array, got Float32Array/],
    [() => m.batch.jn(1.5, new Float32Array(2)), TypeError, /n must be an integer number, got 1\.5/],
    [() => m.batch.jn(new Float32Array(2), new Float32Array(2)), TypeError, /n must be an integer number or an Int32Array, got Float32Array/],
    [() => m.batch.yn(new Int32Array(3), new Float32Array(2)), RangeError, /n has 3 elements, the input 2/],
    [() => m.batch.cabs(new Float32Array(2), new Float64Array(2)), TypeError, /im must be a Float32Array, got Float64Array/],
    [() => m.batch.lgamma(new Float32Array(2), undefined, new Float32Array(2)), TypeError, /sign must be a Int32Array/],
    [() => m.cr.fma(1, 2), TypeError, /^detmath\.cr\.fma: z must be a number, got undefined$/],
    [() => m.batch.cr.fma(new Float32Array(2), new Float32Array(2), new Float32Array(3)), RangeError, /^detmath\.batch\.cr\.fma: z has 3 elements, the input 2$/],
    [() => m.batch.cr.remquo(new Float32Array(2), new Float32Array(2), undefined, new Int32Array(1)), RangeError, /quo has 1 elements, the input 2/],
    [() => m.batch.cr.modf(new Float32Array(2), undefined, new Int32Array(2)), TypeError, /iptr must be a Float32Array, got Int32Array/],
    [() => m.batch.cr.sincos(new Float32Array(2), new Float32Array(2), new Float32Array(1)), RangeError, /^detmath\.batch\.cr\.sincos: c has 1 elements, the input 2$/],
  ];
  for (const [call, type, message] of cases) assert.throws(call, (e) => e instanceof type && message.test(e.message), String(call));
});

test("the fingerprint computed in WebAssembly equals tests/fingerprint.expected", () => {
  const expected = {};
  for (const line of readFileSync(resolve(root, "tests/fingerprint.expected"), "utf8").split("\n")) {
    const [name, hash] = line.trim().split(/\s+/);
    if (name) expected[name] = hash;
  }
  assert.ok(expected.overall, "tests/fingerprint.expected has an overall line");
  assert.deepEqual(m.fingerprint(), expected);
});

test("the version is the package's", () => {
  const pkg = JSON.parse(readFileSync(resolve(pkgDir, "package.json"), "utf8"));
  assert.equal(m.version, pkg.version);
});
