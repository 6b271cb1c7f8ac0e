// SPDX-License-Identifier: MIT
// The page's simulation: sim.cpp's particles, operation for operation in binary32.
// JavaScript computes in binary64; rounding each +, -, * to binary32 (Math.fround) right
// after it gives the binary32 operation's result exactly (binary64 has more than twice
// binary32's precision, so the double rounding is harmless). The functions are detmath's,
// of both families (cr.hypot for the cr family's root), through the array forms over
// all particles at once.
const F = Math.fround;
export const particles = 4096;
export const steps = 360;
const dt = F(1 / 64);

export function start(m) {
  const x = new Float32Array(particles), y = new Float32Array(particles);
  const t = new Float32Array(particles), r = new Float32Array(particles);
  for (let i = 0; i < particles; ++i) {
    t[i] = F(i * F(2.39996314));  // i and its float are the same below 2^24
    r[i] = F(i + 0.5);
  }
  const root = m.batch.sqrt(r), cos = m.batch.cos(t), sin = m.batch.cr.sin(t);
  for (let i = 0; i < particles; ++i) {
    const ri = F(root[i] * F(0.0175));
    x[i] = F(ri * cos[i]);
    y[i] = F(ri * sin[i]);
  }
  return { x, y, vx: new Float32Array(particles), vy: new Float32Array(particles) };
}

// Scratch arrays for the array forms' arguments.
const r2 = new Float32Array(particles), phase = new Float32Array(particles);
const arg = new Float32Array(particles), negr = new Float32Array(particles);

export function step(m, s, k) {
  const time = F(k * dt);
  const damping = m.cr.exp(F(F(-0.25) * dt));
  const { x, y, vx, vy } = s;
  for (let i = 0; i < particles; ++i) {
    r2[i] = F(F(x[i] * x[i]) + F(y[i] * y[i]));
    arg[i] = F(F(-2) * r2[i]);
  }
  const r = m.batch.sqrt(r2);
  const rc = m.batch.cr.hypot(x, y);  // the cr family has no sqrt: |(x, y)| correctly rounded
  const th = m.batch.atan2(y, x);
  const thc = m.batch.cr.atan2(y, x);
  for (let i = 0; i < particles; ++i) {
    phase[i] = F(F(3 * th[i]) + time);
    negr[i] = -rc[i];
  }
  const wave = m.batch.sin(phase);
  const e1 = m.batch.exp(arg), e2 = m.batch.cr.exp(negr);
  const c = m.batch.cr.cos(thc), sn = m.batch.cr.sin(thc);
  for (let i = 0; i < particles; ++i) {
    const ring = F(F(0.6) * F(1 + F(0.25 * wave[i])));
    const radial = F(-F(r[i] - ring) * 4);
    const swirl = F(F(F(e1[i] * 2) * e2[i]) + F(0.3));
    const ax = F(F(radial * c[i]) - F(swirl * sn[i]));
    const ay = F(F(radial * sn[i]) + F(swirl * c[i]));
    vx[i] = F(F(vx[i] + F(ax * dt)) * damping);
    vy[i] = F(F(vy[i] + F(ay * dt)) * damping);
    x[i] = F(x[i] + F(vx[i] * dt));
    y[i] = F(y[i] + F(vy[i] * dt));
  }
}

// FNV-1a 64 over x, y, vx, vy of every particle in turn, each as its 32-bit pattern in
// little-endian byte order (sim.cpp's hash), as 16 hex digits.
export function stateHash(s) {
  const words = new Float32Array(4 * particles);
  for (let i = 0; i < particles; ++i) words.set([s.x[i], s.y[i], s.vx[i], s.vy[i]], 4 * i);
  const bytes = new Uint8Array(words.buffer);  // little-endian on every platform that runs this
  let lo = 0x84222325, hi = 0xcbf29ce4;  // the 64-bit state as two 32-bit halves
  for (const b of bytes) {
    lo = (lo ^ b) >>> 0;
    // (hi:lo) * (2^40 + 0x1b3) mod 2^64: lo * 0x1b3 in both words, hi * 0x1b3 and
    // lo * 2^8 in the high word; each product is exact in binary64.
    const l = lo * 0x1b3;
    hi = (hi * 0x1b3 + Math.floor(l / 0x100000000) + lo * 0x100) % 0x100000000;
    lo = l % 0x100000000;
  }
  return hi.toString(16).padStart(8, "0") + lo.toString(16).padStart(8, "0");
}
