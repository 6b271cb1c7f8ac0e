// SPDX-License-Identifier: MIT
// A program built and linked with -ffast-math, as many game and simulation builds are.
// The link's start-up code sets flush-to-zero (and denormals-are-zero) for the whole
// process. The library must say so, and under one guard give the committed fingerprint.
//
//   detmath_fastmath_test EXPECTED   exit 0 when both hold, 1 otherwise
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "detmath/math.hpp"
#include "fingerprint.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: detmath_fastmath_test EXPECTED\n");
        return 2;
    }
    if (detmath::fp_environment_ok()) {
        std::fprintf(stderr, "fp_environment_ok() is true in a program linked with -ffast-math\n");
        return 1;
    }
    std::ostringstream got;
    {
        const detmath::fp_environment_guard guard;
        const detmath::cli::Fingerprint fp = detmath::cli::fingerprint();
        char line[64];
        for (const detmath::cli::FunctionPrint& p : fp.functions) {
            std::snprintf(line, sizeof line, "%-9s %016llx\n", p.function->name, static_cast<unsigned long long>(p.hash));
            got << line;
        }
        std::snprintf(line, sizeof line, "%-9s %016llx\n", "overall", static_cast<unsigned long long>(fp.overall));
        got << line;
    }
    if (detmath::fp_environment_ok()) {
        std::fprintf(stderr, "the guard did not restore the fast-math environment\n");
        return 1;
    }
    std::ifstream in(argv[1]);
    std::ostringstream want;
    want << in.rdbuf();
    if (!in || got.str() != want.str()) {
        std::fprintf(stderr, "under the guard the fingerprint differs from %s:\n%s", argv[1], got.str().c_str());
        return 1;
    }
    std::printf("fast-math environment detected; under the guard the fingerprint is the committed one\n");
    return 0;
}
