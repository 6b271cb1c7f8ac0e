// SPDX-License-Identifier: MIT
// detmath for JavaScript: the library compiled to WebAssembly, with every function of
// the historical family as m.NAME, of the correctly rounded family as m.cr.NAME, their
// array forms as m.batch.NAME and m.batch.cr.NAME, and the fingerprint.
//
//   const m = await (await import("detmath")).default();
//   m.sin(1); m.cr.sin(1); m.batch.sin(new Float32Array([1, 2]));
//
// A float argument is rounded to binary32 as Math.fround does (the WebAssembly call
// converts it so); the result is a binary32 value. The list of functions and their
// signature kinds comes from the registry (registry.js, generated).
import createModule from "./detmath-wasm.js";
import registry from "./registry.js";
import { version } from "./version.js";

// Elements per pass through the module's memory: large arrays go in chunks.
const CHUNK = 1 << 16;
const INT_MIN = -2147483648, INT_MAX = 2147483647;

function describe(v) {
  if (v === null) return "null";
  if (typeof v === "object") return v.constructor ? v.constructor.name : "object";
  return typeof v;
}
function number(where, name, v) {
  if (typeof v !== "number") throw new TypeError(`${where}: ${name} must be a number, got ${describe(v)}`);
  return v;
}
function int32(where, name, v) {
  if (typeof v !== "number" || !Number.isInteger(v))
    throw new TypeError(`${where}: ${name} must be an integer number, got ${typeof v === "number" ? v : describe(v)}`);
  if (v < INT_MIN || v > INT_MAX) throw new RangeError(`${where}: ${name} must be in the int32 range, got ${v}`);
  return v;
}
function complex(where, name, z) {
  if (z === null || typeof z !== "object" || typeof z.x !== "number" || typeof z.y !== "number")
    throw new TypeError(`${where}: ${name} must be a complex { x: number, y: number }, got ${describe(z)}`);
  return z;
}
// A typed array of that type, also one made in another realm (a worker, an iframe, vm).
function typed(where, name, v, type) {
  if (!ArrayBuffer.isView(v) || v[Symbol.toStringTag] !== type.name)
    throw new TypeError(`${where}: ${name} must be a ${type.name}, got ${describe(v)}`);
  return v;
}
function sameLength(where, name, v, n) {
  if (v.length !== n) throw new RangeError(`${where}: ${name} has ${v.length} elements, the input ${n}`);
}
// The optional output array: a new one, or the caller's of the input's length.
function output(where, name, v, type, n) {
  if (v === undefined) return new type(n);
  typed(where, name, v, type);
  sameLength(where, name, v, n);
  return v;
}

export default async function init() {
  const mod = await createModule();
  const heap = () => mod.HEAPU8.buffer;  // a new buffer after the memory grows

  // Scratch buffers in the module's memory, made once and grown when needed.
  let scratch = 0, scratchBytes = 0;
  function area(bytes) {
    if (bytes > scratchBytes) {
      if (scratch) mod._free(scratch);
      scratch = mod._malloc(bytes);
      if (!scratch) throw new RangeError("detmath: the WebAssembly memory is exhausted");
      scratchBytes = bytes;
    }
    return scratch;
  }

  // Runs an array function in chunks: ins are the typed input arrays (4-byte elements;
  // a complex input is two arrays interleaved into one buffer), outs the output arrays.
  // call(pointers of the inputs, pointers of the outputs, count).
  function chunked(ins, outs, n, call, interleave = false) {
    const slots = (interleave ? 2 : ins.length) + outs.length;
    const per = Math.min(n, CHUNK);
    const base = area(Math.max(per, 1) * 4 * slots);
    for (let at = 0; at < n; at += per) {
      const m = Math.min(per, n - at);
      const ptrs = [];
      let p = base;
      if (interleave) {
        const z = new Float32Array(heap(), p, 2 * m);
        for (let i = 0; i < m; ++i) {
          z[2 * i] = ins[0][at + i];
          z[2 * i + 1] = ins[1][at + i];
        }
        ptrs.push(p);
        p += 8 * per;
      } else {
        for (const a of ins) {
          new a.constructor(heap(), p, m).set(a.subarray(at, at + m));
          ptrs.push(p);
          p += 4 * per;
        }
      }
      const optrs = [];
      for (let k = 0; k < outs.length; ++k) {
        optrs.push(p);
        p += 4 * per;
      }
      call(ptrs, optrs, m);
      outs.forEach((o, k) => o.set(new o.constructor(heap(), optrs[k], m), at));
    }
  }

  function scalar(prefix, e) {
    const f = mod[`_dmjs_${prefix}${e.name}`];
    const where = `detmath.${prefix ? "cr." : ""}${e.name}`;
    const [a, b] = e.params;
    switch (e.kind) {
      case "f_f": return (x) => f(number(where, a, x));
      case "f_ff": return (x, y) => f(number(where, a, x), number(where, b, y));
      case "f_fi": return (x, n) => f(number(where, a, x), int32(where, b, n));
      case "i_f": return (x) => f(number(where, a, x));
      case "f_if": return (n, x) => f(int32(where, a, n), number(where, b, x));
      case "f_c":
      case "f_cp": return (z) => (complex(where, "z", z), f(z.x, z.y));
      case "f_fip":
      case "f_fs": return (x) => {
        const value = f(number(where, a, x));
        return { value, sign: mod._dmjs_sign() };
      };
      case "f_fff": return (x, y, z) => f(number(where, a, x), number(where, b, y), number(where, e.params[2], z));
      case "f_ffip": return (x, y) => {
        const value = f(number(where, a, x), number(where, b, y));
        return { value, [e.params[2]]: mod._dmjs_sign() };
      };
      case "f_fp": return (x) => {
        const value = f(number(where, a, x));
        return { value, [b]: mod._dmjs_part() };
      };
      case "v_fpp": return (x) => {
        const first = f(number(where, a, x));
        return { [b]: first, [e.params[2]]: mod._dmjs_part() };
      };
    }
    throw new Error(`detmath: unknown signature kind ${e.kind} of ${where}`);
  }

  function array(prefix, e) {
    const f = mod[`_dmjs_${prefix}${e.name}_n`];
    const where = `detmath.batch.${prefix ? "cr." : ""}${e.name}`;
    const F = Float32Array, I = Int32Array;
    const [a, b] = e.params;
    switch (e.kind) {
      case "f_f":
        return (x, out) => {
          typed(where, a, x, F);
          out = output(where, "out", out, F, x.length);
          chunked([x], [out], x.length, ([px], [po], m) => f(px, po, m));
          return out;
        };
      case "f_ff":
      case "f_fi":
        return (x, y, out) => {
          typed(where, a, x, F);
          typed(where, b, y, e.kind === "f_ff" ? F : I);
          sameLength(where, b, y, x.length);
          out = output(where, "out", out, F, x.length);
          chunked([x, y], [out], x.length, ([px, py], [po], m) => f(px, py, po, m));
          return out;
        };
      case "i_f":
        return (x, out) => {
          typed(where, a, x, F);
          out = output(where, "out", out, I, x.length);
          chunked([x], [out], x.length, ([px], [po], m) => f(px, po, m));
          return out;
        };
      case "f_if": {
        const forOrders = mod[`_dmjs_${prefix}${e.name}_n_orders`];
        return (n, x, out) => {
          typed(where, b, x, F);
          out = output(where, "out", out, F, x.length);
          if (typeof n === "number") {
            int32(where, a, n);
            chunked([x], [out], x.length, ([px], [po], m) => f(n, px, po, m));
          } else {
            if (!ArrayBuffer.isView(n) || n[Symbol.toStringTag] !== "Int32Array") throw new TypeError(`${where}: ${a} must be an integer number or an Int32Array, got ${describe(n)}`);
            sameLength(where, a, n, x.length);
            chunked([n, x], [out], x.length, ([pn, px], [po], m) => forOrders(pn, px, po, m));
          }
          return out;
        };
      }
      case "f_c":
      case "f_cp":
        return (re, im, out) => {
          typed(where, "re", re, F);
          typed(where, "im", im, F);
          sameLength(where, "im", im, re.length);
          out = output(where, "out", out, F, re.length);
          chunked([re, im], [out], re.length, ([pz], [po], m) => f(pz, po, m), true);
          return out;
        };
      case "f_fip":
      case "f_fs":
        return (x, out, sign) => {
          typed(where, a, x, F);
          out = output(where, "out", out, F, x.length);
          sign = output(where, "sign", sign, I, x.length);
          chunked([x], [out, sign], x.length, ([px], [po, ps], m) => f(px, po, ps, m));
          return { value: out, sign };
        };
      case "f_fff": {
        const c = e.params[2];
        return (x, y, z, out) => {
          typed(where, a, x, F);
          typed(where, b, y, F);
          typed(where, c, z, F);
          sameLength(where, b, y, x.length);
          sameLength(where, c, z, x.length);
          out = output(where, "out", out, F, x.length);
          chunked([x, y, z], [out], x.length, ([px, py, pz], [po], m) => f(px, py, pz, po, m));
          return out;
        };
      }
      case "f_ffip": {
        const q = e.params[2];
        return (x, y, out, quo) => {
          typed(where, a, x, F);
          typed(where, b, y, F);
          sameLength(where, b, y, x.length);
          out = output(where, "out", out, F, x.length);
          quo = output(where, q, quo, I, x.length);
          chunked([x, y], [out, quo], x.length, ([px, py], [po, pq], m) => f(px, py, po, pq, m));
          return { value: out, [q]: quo };
        };
      }
      case "f_fp":
        return (x, out, part) => {
          typed(where, a, x, F);
          out = output(where, "out", out, F, x.length);
          part = output(where, b, part, F, x.length);
          chunked([x], [out, part], x.length, ([px], [po, pp], m) => f(px, po, pp, m));
          return { value: out, [b]: part };
        };
      case "v_fpp": {
        const c = e.params[2];
        return (x, s, co) => {
          typed(where, a, x, F);
          s = output(where, b, s, F, x.length);
          co = output(where, c, co, F, x.length);
          chunked([x], [s, co], x.length, ([px], [ps, pc], m) => f(px, ps, pc, m));
          return { [b]: s, [c]: co };
        };
      }
    }
    throw new Error(`detmath: unknown signature kind ${e.kind} of ${where}`);
  }

  const api = { cr: {}, batch: { cr: {} }, version };
  for (const e of registry) {
    if (e.family === "cr") {
      api.cr[e.name] = scalar("cr_", e);
      api.batch.cr[e.name] = array("cr_", e);
    } else {
      api[e.name] = scalar("", e);
      api.batch[e.name] = array("", e);
    }
  }
  api.fingerprint = () => {
    const text = mod.UTF8ToString(mod._dmjs_fingerprint());
    const lines = {};
    for (const line of text.split("\n")) {
      const [name, hash] = line.split(/\s+/);
      if (name) lines[name] = hash;
    }
    return lines;
  };
  return api;
}
