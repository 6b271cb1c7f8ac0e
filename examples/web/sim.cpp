// SPDX-License-Identifier: MIT
// The web page's simulation (examples/web/sim.js) natively: the same particles, the same
// binary32 operations in the same order, detmath's functions of both families, and the
// same hash of the final state. Its output is committed as examples/web/native_hash.txt,
// which the page shows beside the hash it computes in the browser.
//
//   c++ -std=c++20 -O2 -ffp-contract=off -Iinclude examples/web/sim.cpp libdetmath.a
//   ./a.out > examples/web/native_hash.txt
//
// Each particle is pulled towards a ring whose radius breathes with sin(3θ + t) and is
// pushed along it by a swirl that fades with the distance; velocities are damped. Every
// operation is one binary32 operation (no contraction into fused multiply-adds: the
// flag above), which sim.js reproduces with Math.fround after each operation.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "detmath/cr.hpp"
#include "detmath/math.hpp"

namespace {

constexpr int particles = 4096;
constexpr int steps = 360;
constexpr float dt = 0.015625f;  // 1/64

struct State {
    std::vector<float> x, y, vx, vy;
};

State start() {
    State s{std::vector<float>(particles), std::vector<float>(particles), std::vector<float>(particles, 0.0f),
            std::vector<float>(particles, 0.0f)};
    for (int i = 0; i < particles; ++i) {
        const float t = static_cast<float>(i) * 2.39996314f;                  // the golden angle
        const float r = detmath::sqrt(static_cast<float>(i) + 0.5f) * 0.0175f;  // a sunflower disc
        s.x[i] = r * detmath::cos(t);
        s.y[i] = r * detmath::cr::sin(t);
    }
    return s;
}

void step(State& s, int k) {
    const float time = static_cast<float>(k) * dt;
    const float damping = detmath::cr::exp(-0.25f * dt);
    for (int i = 0; i < particles; ++i) {
        const float x = s.x[i], y = s.y[i];
        const float r2 = x * x + y * y;
        const float r = detmath::sqrt(r2);
        const float rc = detmath::cr::hypot(x, y);  // the cr family has no sqrt: |(x, y)| correctly rounded
        const float th = detmath::atan2(y, x);
        const float thc = detmath::cr::atan2(y, x);
        const float wave = detmath::sin(3.0f * th + time);
        const float ring = 0.6f * (1.0f + 0.25f * wave);
        const float radial = -(r - ring) * 4.0f;
        const float swirl = detmath::exp(-2.0f * r2) * 2.0f * detmath::cr::exp(-rc) + 0.3f;
        const float c = detmath::cr::cos(thc), sn = detmath::cr::sin(thc);
        const float ax = radial * c - swirl * sn;
        const float ay = radial * sn + swirl * c;
        s.vx[i] = (s.vx[i] + ax * dt) * damping;
        s.vy[i] = (s.vy[i] + ay * dt) * damping;
        s.x[i] = x + s.vx[i] * dt;
        s.y[i] = y + s.vy[i] * dt;
    }
}

// FNV-1a 64 over x, y, vx, vy of every particle in turn, each as its 32-bit pattern in
// little-endian byte order.
std::uint64_t hash(const State& s) {
    std::uint64_t h = 0xcbf29ce484222325;
    for (int i = 0; i < particles; ++i)
        for (float v : {s.x[i], s.y[i], s.vx[i], s.vy[i]}) {
            std::uint32_t w;
            std::memcpy(&w, &v, sizeof w);
            for (int b = 0; b < 4; ++b) h = (h ^ ((w >> (8 * b)) & 0xff)) * 0x100000001b3;
        }
    return h;
}

}  // namespace

int main() {
    State s = start();
    for (int k = 0; k < steps; ++k) step(s, k);
    std::printf("%016llx\n", static_cast<unsigned long long>(hash(s)));
    return 0;
}
