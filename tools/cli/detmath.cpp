// SPDX-License-Identifier: MIT
// detmath: evaluate the library's functions from the command line, list them, and
// print the fingerprint that lets two machines compare all their results in one line.
//
//   detmath eval [--bits] FUNCTION ARG...   the result as shortest round-trip decimal,
//                                           hexadecimal float and bit pattern
//   detmath list                            the functions and their signatures
//   detmath fingerprint [--verbose]         one hash per function and one overall
//   detmath fingerprint --blocks            the sums of every block of inputs (tests/fingerprint.blocks)
//   detmath fingerprint --dump FILE         every result into FILE
//   detmath fingerprint --diff FILE         what differs from FILE (a dump, block file or fingerprint)
//
// Bad input (an unknown command, function or option, a wrong number of arguments, a
// number that does not parse) gives one line on standard error and exit status 2.
// Whatever floating-point environment it starts in, it computes in the default one.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "detmath/math.hpp"
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif
#include "fingerprint.hpp"
#include "functions.hpp"
#include "numbers.hpp"
#include "snapshot.hpp"

#ifndef DETMATH_VERSION
#define DETMATH_VERSION "unknown"
#endif

namespace {

using namespace detmath::cli;

constexpr int bad_input = 2;

const char usage[] =
    "usage: detmath eval [--bits] FUNCTION ARG...   evaluate FUNCTION on ARG...\n"
    "       detmath list                            list the functions and their signatures\n"
    "       detmath fingerprint [--verbose]         hash every function's results on a fixed input set\n"
    "       detmath fingerprint --blocks            sum them in blocks of 1024 inputs\n"
    "       detmath fingerprint --dump FILE         write every result to FILE\n"
    "       detmath fingerprint --diff FILE         name the results that differ from FILE: a dump (the first\n"
    "                                               changed input of each function, both results), a block\n"
    "                                               file (the first changed block, and its one changed\n"
    "                                               result where one changed) or a fingerprint; exit 1\n"
    "       detmath --help | --version\n"
    "\n"
    "Float arguments are decimal (1.5, -2e-3), hexadecimal floats (0x1.8p+1), inf,\n"
    "infinity or nan (any case, optional sign), rounded to the nearest binary32; a nonzero\n"
    "number that rounds to 0 or to infinity (magnitude at most 0x1p-150, or from\n"
    "0x1.ffffffp+127 on) is refused. With --bits they are bit patterns (0x3fc00000).\n"
    "Int arguments are decimal.\n"
    "eval prints the result as decimal, hexadecimal float and bit pattern (an int result\n"
    "as one integer); lgamma and lgamma_r add a line with the sign of gamma.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "detmath: %s\n", message.c_str());
    return bad_input;
}

std::string plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

int finish() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "detmath: cannot write the output\n");
        return 1;
    }
    return 0;
}

int eval(const std::vector<std::string_view>& argv) {
    bool bits = false;
    std::vector<std::string_view> words;
    for (std::string_view a : argv) {
        if (a == "--bits") {
            bits = true;
        } else if (a.size() >= 2 && a.substr(0, 2) == "--") {
            return fail("unknown option " + quoted(a) + " for eval (the one option is --bits)");
        } else {
            words.push_back(a);
        }
    }
    if (words.empty()) return fail("eval needs a function name and its arguments (detmath list shows the functions)");
    const Function* f = find_function(words[0]);
    if (!f) return fail("unknown function " + quoted(words[0]) + " (detmath list shows the functions)");
    const int want = arity(f->kind);
    const int got = static_cast<int>(words.size()) - 1;
    if (got != want)
        return fail(std::string(f->name) + " takes " + plural(want, "argument") + ", got " + std::to_string(got) +
                    ": " + signature(*f));

    // The int argument is the second of scalb and ldexp and the first of jn and yn.
    const int int_at = f->kind == Kind::f_fi ? 1 : f->kind == Kind::f_if ? 0 : -1;
    Args args;
    float* const floats[] = {&args.x, &args.y, &args.z};
    int nf = 0;
    for (int i = 0; i < want; ++i) {
        const std::string_view w = words[static_cast<std::size_t>(i) + 1];
        if (i == int_at) {
            const Parsed<int> p = parse_int(w);
            if (!p.ok) return fail("argument " + std::to_string(i + 1) + " of " + f->name + ": " + p.error);
            args.n = p.value;
        } else {
            const Parsed<float> p = parse_float(w, bits);
            if (!p.ok) return fail("argument " + std::to_string(i + 1) + " of " + f->name + ": " + p.error);
            *floats[nf++] = p.value;
        }
    }

    const Result r = f->call(args);
    if (f->kind == Kind::i_f) {
        std::printf("%d\n", r.integer);
    } else if (f->kind == Kind::v_fpp) {
        // The first output as every result, the second on a line of its own after its
        // name (the last of the parameters: "c" of sincos), as lgamma_r's sign.
        const std::string params = f->params;
        const std::string second = params.substr(params.rfind(',') + 2);
        std::printf("%s %s %s\n", decimal(r.value).c_str(), hexfloat(r.value).c_str(), pattern(r.value).c_str());
        std::printf("%s %s %s %s\n", second.c_str(), decimal(r.part).c_str(), hexfloat(r.part).c_str(),
                    pattern(r.part).c_str());
    } else {
        std::printf("%s %s %s\n", decimal(r.value).c_str(), hexfloat(r.value).c_str(), pattern(r.value).c_str());
        if (f->kind == Kind::f_fs) std::printf("signgam %d\n", r.integer);
        // What the function writes, by its last parameter's name ("sign %d" for lgamma_r).
        const std::string_view params(f->params);
        const std::string written(params.substr(params.rfind(' ') + 1));
        if (f->kind == Kind::f_fip || f->kind == Kind::f_ffip) std::printf("%s %d\n", written.c_str(), r.integer);
        if (f->kind == Kind::f_fp)
            std::printf("%s %s %s %s\n", written.c_str(), decimal(r.part).c_str(), hexfloat(r.part).c_str(),
                        pattern(r.part).c_str());
    }
    return finish();
}

int list(const std::vector<std::string_view>& argv) {
    if (!argv.empty()) return fail("list takes no arguments, got " + quoted(argv[0]));
    for (const Function& f : functions()) {
        if (std::string_view(f.name) != f.cxx_name)
            std::printf("%-9s %s  (C++ detmath::%s)\n", f.name, signature(f).c_str(), f.cxx_name);
        else
            std::printf("%-9s %s\n", f.name, signature(f).c_str());
    }
    return finish();
}

int print_fingerprint(const std::vector<std::string_view>& argv) {
    bool verbose = false;
    if (argv.size() == 1 && argv[0] == "--blocks") {
        write_blocks(stdout);
        return finish();
    }
    if (argv.size() >= 1 && (argv[0] == "--dump" || argv[0] == "--diff")) {
        if (argv.size() != 2) return fail(std::string(argv[0]) + " takes one file name");
        std::string error;
        if (argv[0] == "--dump") return write_dump(std::string(argv[1]), error) ? 0 : fail(error);
        const int changed = diff(std::string(argv[1]), stdout, error);
        if (changed < 0) return fail(error);
        if (changed == 0) std::printf("every result equals %s\n", std::string(argv[1]).c_str());
        const int status = finish();
        return status ? status : changed ? 1 : 0;
    }
    for (std::string_view a : argv) {
        if (a != "--verbose")
            return fail("unknown argument " + quoted(a) +
                        " for fingerprint (options: --verbose, --blocks, --dump FILE, --diff FILE)");
        verbose = true;
    }
    const Fingerprint fp = fingerprint();
    std::size_t total = 0;
    for (const FunctionPrint& p : fp.functions) {
        total += p.inputs;
        if (verbose)
            std::printf("%-9s %016llx %8zu inputs\n", p.function->name, static_cast<unsigned long long>(p.hash), p.inputs);
        else
            std::printf("%-9s %016llx\n", p.function->name, static_cast<unsigned long long>(p.hash));
    }
    if (verbose)
        std::printf("%-9s %016llx %8zu inputs\n", "overall", static_cast<unsigned long long>(fp.overall), total);
    else
        std::printf("%-9s %016llx\n", "overall", static_cast<unsigned long long>(fp.overall));
    return finish();
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Lines end in \n alone, as on every other platform: the output is compared byte for
    // byte with committed files (tests/fingerprint.expected), not read as Windows text.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Results are the library's only in the default floating-point environment; a
    // process linked with -ffast-math starts with flush-to-zero. Compute in the default
    // whatever was found, and say so when it was not.
    if (!detmath::fp_environment_ok())
        std::fputs("detmath: the floating-point environment was not the default (flush-to-zero, "
                   "denormals-are-zero or a directed rounding mode); computing in the default one\n",
                   stderr);
    const detmath::fp_environment_guard guard;
    if (argc < 2) {
        std::fputs(usage, stderr);
        return bad_input;
    }
    const std::string_view command = argv[1];
    const std::vector<std::string_view> rest(argv + 2, argv + argc);
    if (command == "eval") return eval(rest);
    if (command == "list") return list(rest);
    if (command == "fingerprint") return print_fingerprint(rest);
    if ((command == "--help" || command == "-h" || command == "help" || command == "--version") && !rest.empty())
        return fail(std::string(command) + " takes no arguments, got " + quoted(rest[0]));
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(usage, stdout);
        return finish();
    }
    if (command == "--version") {
        std::printf("detmath %s\n", DETMATH_VERSION);
        return finish();
    }
    return fail("unknown command " + quoted(command) + " (commands: eval, list, fingerprint; --help)");
}
