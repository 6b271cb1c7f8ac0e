// SPDX-License-Identifier: MIT
// selftest: sweeps five of the library's functions over fixed grids against the
// host's double-precision functions and prints one line for every grid point whose
// relative deviation exceeds the sweep's tolerance. It prints nothing else and always
// exits with status 0: the report lines are its only result.
//
// Grid values are advanced by repeated double-precision addition (x += step), so they
// carry the accumulated rounding of the additions; the reference is taken at the
// unrounded grid value, the library at its binary32 rounding.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/bits.hpp"
#include "detmath/math.hpp"

namespace {

using detmath::detail::f64;

// The deviation is rounded to binary32 and its magnitude compared with the tolerance:
// a NaN never prints, an infinity always does.
bool exceeds(double err, double tolerance) {
    return static_cast<double>(detmath::fabs(static_cast<float>(err))) > tolerance;
}

struct Sweep {
    const char* format;  // printf format of a report line: x, reference, library value, err
    double (*reference)(double);
    float (*function)(float);
    double start;
    double bound;  // the sweep runs while x < bound
    double step;
    double tolerance;
};

void run(const Sweep& s) {
    for (double x = s.start; x < s.bound; x += s.step) {
        const double a = s.reference(x);
        const double b = static_cast<double>(s.function(static_cast<float>(x)));
        const double err = (a - b) / a;
        if (exceeds(err, s.tolerance)) std::printf(s.format, x, a, b, err);
    }
}

const double step_02 = f64(0x3fc999999999999a);    // 0.2
const double start_01 = f64(0x3fb999999999999a);   // 0.1
const double step_0123 = f64(0x3fbf9adbb8f8da72);  // 0.1234567
const double tol_7 = f64(0x3e7ad7f29abcaf48);      // 1e-07
const double tol_6 = f64(0x3eb0c6f7a0b5ed8d);      // 1e-06

// The two-argument arctangent sweep: x outer, y inner, the ordinate passed first.
void run_atan2() {
    for (double x = 0.0; x < 3.0; x += step_02) {
        for (double y = 0.0; y < 3.0; y += step_02) {
            const double a = std::atan2(y, x);
            const double b = static_cast<double>(detmath::my_atan2(static_cast<float>(y), static_cast<float>(x)));
            const double err = (a - b) / a;
            if (exceeds(err, tol_7)) std::printf("y=%f x=%f atan2=%.8f my=%.8f err=%.8f\n", y, x, a, b, err);
        }
    }
}

}  // namespace

int main() {
    // The report is five sweeps, each printing only the arguments whose relative error
    // is too large: atan2 over a grid of x and y in [0, 3), then sin on [0, 5), sqrt and
    // log on [0.1, 200), exp on [0.1, 20) (exp with the looser tolerance).
    run_atan2();
    const Sweep sweeps[] = {
        {"x=%f sin=%.8f my=%.8f err=%.8f\n", [](double v) { return std::sin(v); },
         [](float v) { return detmath::my_sin(v); }, 0.0, 5.0, step_02, tol_7},
        {"x=%f sqrt=%.8f my=%.8f err=%.8f\n", [](double v) { return std::sqrt(v); },
         [](float v) { return detmath::my_sqrt(v); }, start_01, 200.0, step_0123, tol_7},
        {"x=%f log=%.8f my=%.8f err=%.8f\n", [](double v) { return std::log(v); },
         [](float v) { return detmath::my_log(v); }, start_01, 200.0, step_0123, tol_7},
        {"x=%f exp=%.8f my=%.8f err=%.8f\n", [](double v) { return std::exp(v); },
         [](float v) { return detmath::my_exp(v); }, start_01, 20.0, step_0123, tol_6},
    };
    for (const Sweep& s : sweeps) run(s);
    std::exit(0);
}
