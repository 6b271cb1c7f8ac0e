// SPDX-License-Identifier: MIT
// A TypeScript consumer of the package, type-checked by js/pack_check.sh (tsc --noEmit
// against the installed declarations): the calls below must type-check, those marked as
// expected errors must not.
import init, { Detmath, SignedValue } from "detmath";

async function main(): Promise<void> {
  const m: Detmath = await init();
  const s: number = m.sin(1) + m.cr.sin(1) + m.pow(2, 3) + m.jn(2, 1.5) + m.cabs({ x: 3, y: 4 }) + m.logb(8);
  const g: SignedValue = m.lgamma(-0.5);
  const a: Float32Array = m.batch.sin(new Float32Array(4));
  const b: Float32Array = m.batch.cr.atan2(new Float32Array(4), new Float32Array(4), new Float32Array(4));
  const e: Int32Array = m.batch.logb(new Float32Array(4));
  const j: Float32Array = m.batch.jn(new Int32Array(4), new Float32Array(4));
  const l: { value: Float32Array; sign: Int32Array } = m.batch.lgamma(new Float32Array(4));
  const sc: { s: Float32Array; c: Float32Array } = m.batch.cr.sincos(new Float32Array(4));
  const rq: { value: number; quo: number } = m.cr.remquo(7, 2);
  const fm: Float32Array = m.batch.cr.fma(new Float32Array(4), new Float32Array(4), new Float32Array(4));
  const overall: string = m.fingerprint().overall;
  // @ts-expect-error: a string is not a number
  m.sin("1");
  // @ts-expect-error: the array forms take Float32Array
  m.batch.sin(new Float64Array(4));
  // @ts-expect-error: no such function
  m.cr.nosuchfunction(1);
  // @ts-expect-error: modf's integral parts are a Float32Array
  m.batch.cr.modf(new Float32Array(4), undefined, new Int32Array(4));
  console.log(s, g, a, b, e, j, l, sc, rq, fm, overall, m.version);
}
void main();
