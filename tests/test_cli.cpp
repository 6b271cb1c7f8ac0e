// SPDX-License-Identifier: MIT
// The detmath command: strict parsing of its arguments, exact printing of results, and
// the command's answers and exit statuses, run as a program.
#if defined(_WIN32)
#include <process.h>
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "charconv_fallback.hpp"
#include "fingerprint.hpp"
#include "functions.hpp"
#include "numbers.hpp"
#include "test_util.hpp"

namespace {

using namespace detmath::cli;

// Both accepting tests compare bits, not values, so that -0 (0x80000000) cannot pass for 0 and a
// NaN can be compared at all.
struct Accepted {
    const char* text;
    std::uint32_t bits;
};

// The flag false makes parse_float read a number. The tie at 1 + 2^-24 goes to the even neighbour,
// 0x3f800000, while one more unit in the last decimal digit gives 0x3f800001, so no digit may be
// dropped before rounding.
TEST(CliParse, NumbersAreReadExactlyAndRoundedToNearest) {
    const Accepted cases[] = {
        {"1.5", 0x3fc00000},
        {"-0", 0x80000000},
        {"+7", 0x40e00000},
        {".25", 0x3e800000},
        {"1.", 0x3f800000},
        {"0.1", 0x3dcccccd},
        {"2.5E-1", 0x3e800000},
        {"1e-45", 0x00000001},
        {"3.4028235e38", 0x7f7fffff},
        // 1 + 2^-24, the tie between 1 and its successor, and a hair on either side.
        {"1.000000059604644775390624", 0x3f800000},
        {"1.000000059604644775390625", 0x3f800000},
        {"1.000000059604644775390626", 0x3f800001},
        {"0x1.8p+1", 0x40400000},
        {"-0x1p-149", 0x80000001},
        {"0X1.FFFFFEP127", 0x7f7fffff},
        {"0x.8p1", 0x3f800000},
        {"inf", 0x7f800000},
        {"-Infinity", 0xff800000},
        {"NaN", 0x7fc00000},
    };
    for (const Accepted& c : cases) {
        const Parsed<float> p = parse_float(c.text, false);
        // The assertion ends the test at the first rejected text, since the value of a failed
        // parse means nothing here.
        ASSERT_TRUE(p.ok) << c.text << ": " << p.error;
        EXPECT_BITS(p.value, c.bits) << c.text;
    }
}

// With the flag true the digits are the bits themselves. Fewer than eight are filled with zeros on
// the left, so 0x1 is 0x00000001, the smallest subnormal, and not the number 1.
TEST(CliParse, BitPatternsAreTakenAsGiven) {
    const Accepted cases[] = {
        {"0x3fc00000", 0x3fc00000}, {"0x1", 0x00000001}, {"0XFFFFFFFF", 0xffffffff},
        {"0x7fc00001", 0x7fc00001}, {"0x00000000", 0x00000000},
    };
    for (const Accepted& c : cases) {
        const Parsed<float> p = parse_float(c.text, true);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.error;
        // Comparing as integers keeps the payload in the check: 0x7fc00001 is a NaN, which equals
        // nothing as a float, itself included.
        EXPECT_EQ(dmtest::bits(p.value), c.bits) << c.text;
    }
}

struct Rejected {
    const char* text;
    const char* problem;  // part of the message
};

// The mode decides what is valid: 0x3fc00000 is a pattern but fails as a number for want of an
// exponent, and 1.5 is a number but neither a pattern nor an int. A trailing character is reported
// before a range error, as 1e39x shows. A non-zero text that would round to zero is an error too:
// 2^-150 is exactly half the smallest subnormal and would tie to even, that is to 0.
TEST(CliParse, EverythingElseIsRejectedWithTheProblemNamed) {
    const Rejected floats[] = {
        {"", "is empty"},
        {"1.5x", "unexpected 'x' after '1.5'"},
        {"1e", "unexpected 'e'"},
        {"1 ", "unexpected ' '"},
        {" 1", "is not a number"},
        {"x", "is not a number"},
        {"--1", "is not a number"},
        {"+-1", "is not a number"},
        {"nan(1)", "is not a number"},
        {"0x", "is not a number"},
        {"0x1.8p", "unexpected 'p'"},
        {"0x3fc00000", "without its binary exponent"},
        {"1e39", "out of the binary32 range"},
        {"1e39x", "unexpected 'x' after '1e39'"},
        {"-1e-46", "out of the binary32 range"},
        {"0x1p-150", "out of the binary32 range"},
    };
    for (const Rejected& c : floats) {
        const Parsed<float> p = parse_float(c.text, false);
        EXPECT_FALSE(p.ok) << c.text;
        // Only a part of the message is matched, so the wording around it may change without
        // touching the table.
        EXPECT_NE(p.error.find(c.problem), std::string::npos) << c.text << ": " << p.error;
    }
    const Rejected patterns[] = {
        {"1.5", "is not a bit pattern"}, {"0x", "is not a bit pattern"},   {"-0x1", "is not a bit pattern"},
        {"0x12g", "is not a bit pattern"}, {"1069547520", "is not a bit pattern"},
        {"0x123456789", "at most 8 hexadecimal digits"},
    };
    for (const Rejected& c : patterns) {
        const Parsed<float> p = parse_float(c.text, true);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(p.error.find(c.problem), std::string::npos) << c.text << ": " << p.error;
    }
    const Rejected ints[] = {
        {"", "is empty"},           {"1.5", "is not an integer"}, {"+", "is not an integer"},
        {"-", "is not an integer"}, {"0x10", "is not an integer"}, {" 1", "is not an integer"},
        {"+-1", "is not an integer"}, {"2147483648", "out of the range of int"}, {"-2147483649", "out of the range of int"},
    };
    for (const Rejected& c : ints) {
        const Parsed<int> p = parse_int(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(p.error.find(c.problem), std::string::npos) << c.text << ": " << p.error;
    }
    // The lowest int is written as a difference because 2147483648 does not fit an int literal.
    // Together with the rejected -2147483649 it fixes the lower end of the range exactly.
    EXPECT_EQ(parse_int("-2147483648").value, -2147483647 - 1);
    EXPECT_EQ(parse_int("+42").value, 42);
}

TEST(CliParse, EchoedArgumentsAreEscapedAndCut) {
    // The escape character, the quote and the backslash each become \x and two hexadecimal digits,
    // while printable text such as [31m stays. An echoed argument therefore cannot drive the
    // terminal or close its own quotes.
    EXPECT_EQ(detmath::cli::quoted("1\x1b[31m'\\"), "'1\\x1b[31m\\x27\\x5c'");
    // Of 50 characters 40 are kept, and the dots stand inside the closing quote.
    EXPECT_EQ(detmath::cli::quoted(std::string(50, 'a')), "'" + std::string(40, 'a') + "...'");
}

TEST(CliPrint, DecimalHexAndPattern) {
    EXPECT_EQ(decimal(0.1f), "0.1");
    // One digit is enough here: the value is 2^-149, about 1.4e-45, and no other float is nearer
    // to 1e-45.
    EXPECT_EQ(decimal(dmtest::f32(0x00000001)), "1e-45");
    EXPECT_EQ(decimal(-0.0f), "-0");
    EXPECT_EQ(decimal(dmtest::f32(0x7f7fffff)), "3.4028235e+38");
    EXPECT_EQ(hexfloat(1.5f), "0x1.8p+0");
    EXPECT_EQ(hexfloat(-2.0f), "-0x1p+1");
    EXPECT_EQ(hexfloat(dmtest::f32(0xff800000)), "-inf");
    // The pattern is padded to eight digits, so its leading zeros are part of the expected text.
    EXPECT_EQ(pattern(dmtest::f32(0x0000abcd)), "0x0000abcd");
}

// What the command prints reads back to the same float, in both forms.
TEST(CliPrint, DecimalAndHexReadBackExactly) {
    dmtest::Patterns patterns;
    for (int i = 0; i < 200000; ++i) {
        const float x = patterns.finite();
        const Parsed<float> d = parse_float(decimal(x), false);
        const Parsed<float> h = parse_float(hexfloat(x), false);
        // Assertions rather than expectations end the loop at the first bad value instead of
        // repeating a failure up to 200000 times.
        ASSERT_TRUE(d.ok && h.ok) << decimal(x) << " " << hexfloat(x);
        ASSERT_BITS(d.value, dmtest::bits(x)) << decimal(x);
        ASSERT_BITS(h.value, dmtest::bits(x)) << hexfloat(x);
    }
}

// The stand-ins for a standard library without float to_chars/from_chars (the
// WebAssembly build's) give exactly the standard forms: the same digits, the same
// choice between fixed and scientific, the same hexadecimal digits and exponent.
TEST(CliPrint, FallbackFormsEqualTheStandardOnes) {
    std::vector<float> xs = {0.0f, -0.0f, dmtest::f32(0x7f800000), dmtest::f32(0xff800000), dmtest::f32(0x7f7fffff)};
    // The range takes in the ties of length: 10000 and 1e+04 both have five characters, and the
    // standard then picks the fixed form.
    for (int i = 1; i <= 70000; ++i) xs.push_back(static_cast<float>(i));                   // integers, fixed form
    // The product is rounded at each step, so later values may lie beside the float nearest to the
    // power of ten.
    for (float p = 1e-38f; p < 1e38f; p *= 10.0f) xs.push_back(p);                          // powers of ten
    // The patterns run 1, 4, 13, 40 and so on, fifteen of them below 0x00800000, which spreads
    // them over the subnormals' magnitudes.
    for (std::uint32_t b = 1; b < 0x00800000u; b = b * 3 + 1) xs.push_back(dmtest::f32(b));  // subnormals
    dmtest::Patterns patterns;
    for (int i = 0; i < 200000; ++i) xs.push_back(patterns.finite());
    for (float x : xs) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
        ASSERT_EQ(fallback::shortest_decimal(x), decimal(x)) << hexfloat(x);
        // to_chars writes neither a 0x prefix nor a terminating zero, so the string is cut at
        // r.ptr and shortest_hex is held to the bare form.
        ASSERT_EQ(fallback::shortest_hex(x), std::string(buf, r.ptr)) << decimal(x);
        const std::string d = decimal(x);
        const std::string h = hexfloat(x);
        // For an infinity x - x is NaN, which differs from 0, so the first test skips it. Negative
        // zero is not below 0 and equals 0, so its sign is taken from the printed text.
        if (x - x != 0.0f || x < 0.0f || (x == 0.0f && d[0] == '-')) continue;  // read: unsigned finite bodies
        ASSERT_BITS(fallback::read_float(d, false).value, dmtest::bits(x)) << d;
        // Dropping two characters removes just the 0x, because values with a minus sign were
        // skipped above.
        ASSERT_BITS(fallback::read_float(std::string_view(h).substr(2), true).value, dmtest::bits(x)) << h;
    }
}

// Reading stops where from_chars stops and flags the same overflow and underflow.
TEST(CliParse, FallbackReadsAsFromChars) {
    // The bodies probe the edges: an exponent without digits is left unread, so 1e uses one
    // character. 7e-46 lies just under half of 2^-149 and underflows, 3.4028236e38 lies past the
    // midpoint above the largest finite float and overflows, and 0e99 is plain zero.
    const char* bodies[] = {"1.5",   "1.5x",  "1e",    "1e+",          "1..2",         ".5",   "5.",   "1e39",
                            "1e-46", "7e-46", "1e-45", "3.4028235e38", "3.4028236e38", "0e99", "00012"};
    // These carry no 0x, since from_chars in hex form does not accept the prefix.
    const char* hex_bodies[] = {"1p", "1.8p+1", "1p128", "1.fffffffp127", "1p-149", "1p-150", "0p0", ".8p1", "1p1x"};
    auto same = [](const char* body, bool hex) {
        const std::string_view b = body;
        float v = 0.0f;
        const auto r = std::from_chars(b.data(), b.data() + b.size(), v,
                                       hex ? std::chars_format::hex : std::chars_format::general);
        const fallback::Read f = fallback::read_float(b, hex);
        const bool range = r.ec == std::errc::result_out_of_range;
        // After a range error from_chars still points past the whole number, so the length is
        // compared in that case as well.
        EXPECT_EQ(f.used, static_cast<std::size_t>(r.ptr - b.data())) << body;
        EXPECT_EQ(f.out_of_range, range) << body;
        // On a range error from_chars leaves v untouched, and the 0 it started with would be no
        // reference for the fallback's value.
        if (r.ec == std::errc()) {
            EXPECT_BITS(f.value, dmtest::bits(v)) << body;
        }
    };
    for (const char* b : bodies) same(b, false);
    for (const char* b : hex_bodies) same(b, true);
}

// A status of -1 means the command did not start or did not exit normally. The tests expect 0, 1
// or 2, so it fails each check of the status.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

#if defined(_WIN32)
// Reads until ReadFile fails or returns nothing, which for a pipe happens once every write handle
// is closed. The caller must close its own write end first. The handle passed in is closed here.
std::string drain(HANDLE h) {
    std::string s;
    char buf[4096];
    for (DWORD n; ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0;) s.append(buf, n);
    CloseHandle(h);
    return s;
}

// An argument as the C runtime's parser reads it back: in quotes, a backslash doubled
// where it stands before a quote (or the closing one), a quote escaped.
std::string quoted_arg(const std::string& a) {
    // Backslashes are counted and held back until the next character shows whether they must be
    // doubled. One backslash before a quote comes out as 2 * 1 + 1 = 3 backslashes and the quote;
    // one before a letter stays single.
    std::string q = "\"";
    std::size_t slashes = 0;
    for (const char c : a) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        q.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    // The closing quote follows these backslashes, so undoubled they would escape it and run the
    // argument into the next one.
    q.append(2 * slashes, '\\');
    return q + '"';
}

// The command run with exactly these arguments, no shell in between.
CliRun run_cli(const std::vector<std::string>& args) {
    CliRun r;
    // The child can only use pipe ends it inherits, so both pipes are created inheritable.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out[2], err[2];
    if (!CreatePipe(&out[0], &out[1], &inherit, 0) || !CreatePipe(&err[0], &err[1], &inherit, 0)) return r;
    // The read ends belong to the parent alone and are taken out of the inheritance again.
    SetHandleInformation(out[0], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err[0], HANDLE_FLAG_INHERIT, 0);
    std::string line = quoted_arg(DETMATH_CLI_PATH);
    for (const std::string& a : args) line += " " + quoted_arg(a);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out[1];
    si.hStdError = err[1];
    PROCESS_INFORMATION pi{};
    // With no application name given, the program is taken from the start of the command line,
    // which is why its path is quoted like an argument. Handle inheritance must be on for the
    // redirected streams to reach the child.
    const bool started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    // The parent's copies of the write ends must go before draining, or the reads would wait for
    // an end that never comes. This also holds when the start failed: the drains then return empty
    // strings and close the read ends.
    CloseHandle(out[1]);
    CloseHandle(err[1]);
    r.out = drain(out[0]);
    r.err = drain(err[0]);
    if (!started) return r;
    // The wait comes after the draining because a child blocked on a full pipe would not exit.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(pi.hProcess, &code)) r.status = static_cast<int>(code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

int process_id() { return _getpid(); }
#else
// Reads until every write end is closed (read returns 0) or an error occurs, then closes the
// descriptor, which the caller must not use again.
std::string drain(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return s;
}

// The command run with exactly these arguments, no shell in between.
CliRun run_cli(const std::vector<std::string>& args) {
    int out[2], err[2];
    CliRun r;
    if (pipe(out) != 0 || pipe(err) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, the write ends take the places of standard output and standard error,
        // which survive execv.
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(DETMATH_CLI_PATH)};
        // The pointers refer to the strings in args, which stay in place until execv replaces the
        // process. The list must end in a null pointer.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DETMATH_CLI_PATH, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and the flushing of stdio
        // buffers copied from the test program, and 127 is none of the statuses the tests expect.
        _exit(127);
    }
    // While the parent holds a write end, read in drain would never report the end of the output.
    close(out[1]);
    close(err[1]);
    r.out = drain(out[0]);
    r.err = drain(err[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    // A command killed by a signal has no exit status and is reported as -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

int process_id() { return getpid(); }
#endif

// The whole output is compared, final newline included. --bits may stand before or after the name
// and leaves int arguments decimal: scalb of 0x3fc00000 by -149 is 1.5 * 2^-149, a tie that goes
// to even, 0x00000002. For cr.remquo, -7 / 2 = -3.5 rounds to the even -4, which leaves -7 + 8 =
// 1.
TEST(CliCommand, EvalPrintsTheResultInThreeForms) {
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"eval", "sqrt", "2"}, "1.4142135 0x1.6a09e6p+0 0x3fb504f3\n"},
        {{"eval", "my_sqrt", "0x1p+2"}, "2 0x1p+1 0x40000000\n"},
        {{"eval", "--bits", "sqrt", "0x40800000"}, "2 0x1p+1 0x40000000\n"},
        {{"eval", "sqrt", "--bits", "0x40800000"}, "2 0x1p+1 0x40000000\n"},
        {{"eval", "atan2", "1", "-1"}, "2.3561945 0x1.2d97c8p+1 0x4016cbe4\n"},  // ordinate first
        {{"eval", "--bits", "scalb", "0x3fc00000", "-149"}, "3e-45 0x0.000004p-126 0x00000002\n"},
        {{"eval", "z_abs", "-5", "12"}, "13 0x1.ap+3 0x41500000\n"},
        {{"eval", "logb", "-inf"}, "128\n"},
        {{"eval", "ceil", "-0.5"}, "-0 -0x0p+0 0x80000000\n"},
        {{"eval", "jn", "2", "1.5"}, "0.23208766 0x1.db50c6p-3 0x3e6da863\n"},  // order first
        {{"eval", "lgamma", "-0.5"}, "1.2655121 0x1.43f89ap+0 0x3fa1fc4d\nsigngam -1\n"},
        {{"eval", "lgamma_r", "-1.5"}, "0.860047 0x1.b85814p-1 0x3f5c2c0a\nsign 1\n"},
        {{"eval", "cr.fma", "2", "3", "-7"}, "-1 -0x1p+0 0xbf800000\n"},  // x·y + z, in that order
        {{"eval", "cr.remquo", "-7", "2"}, "1 0x1p+0 0x3f800000\nquo -4\n"},
        {{"eval", "cr.frexp", "-12"}, "-0.75 -0x1.8p-1 0xbf400000\nexp 4\n"},
        {{"eval", "cr.modf", "-3.25"}, "-0.25 -0x1p-2 0xbe800000\niptr -3 -0x1.8p+1 0xc0400000\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run_cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CliCommand, BadInputGivesOneLineAndStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;  // part of the one line
    } cases[] = {
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"eval"}, "eval needs a function name"},
        {{"eval", "sine", "1"}, "unknown function 'sine'"},
        {{"eval", "sin"}, "sin takes 1 argument, got 0"},
        {{"eval", "sin", "1", "2"}, "sin takes 1 argument, got 2"},
        {{"eval", "atan2", "1"}, "atan2 takes 2 arguments, got 1: float atan2(float y, float x)"},
        {{"eval", "sin", "1.5x"}, "argument 1 of sin: '1.5x' is not a number"},
        {{"eval", "scalb", "1", "1.5"}, "argument 2 of scalb: '1.5' is not an integer"},
        {{"eval", "--bits", "sin", "1.5"}, "'1.5' is not a bit pattern"},
        {{"eval", "--fast", "sin", "1"}, "unknown option '--fast'"},
        {{"eval", "sin", "\n"}, "'\\x0a' is not a number"},
        {{"list", "all"}, "list takes no arguments"},
        {{"fingerprint", "--quick"}, "unknown argument '--quick' for fingerprint"},
        {{"fingerprint", "--diff"}, "--diff takes one file name"},
        {{"fingerprint", "--diff", "/nonexistent/ref.res"}, "cannot read '/nonexistent/ref.res'"},
        {{"--version", "x"}, "--version takes no arguments"},
    };
    for (const auto& c : cases) {
        const CliRun r = run_cli(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        // Searching backwards from position 0 can match only at the start, so this is a test of
        // the prefix.
        EXPECT_EQ(r.err.rfind("detmath: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first newline must be the last character, which makes the message exactly one line;
        // the argument holding a newline passes only because it is echoed escaped. An empty text
        // would satisfy this comparison, as both sides are then npos, but not the prefix check.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // Without arguments the usage is printed, also with status 2, and it is not held to the
    // one-line form.
    const CliRun none = run_cli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("usage: detmath eval"), std::string::npos);
}

TEST(CliCommand, ListShowsEveryFunctionWithItsSignature) {
    const CliRun r = run_cli({"list"});
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    // The lines are matched to the registry by index below, so the counts must agree first.
    ASSERT_EQ(lines.size(), functions().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Function& f = functions()[i];
        // The space after the name keeps a longer name from matching, such as lgamma_r for lgamma.
        EXPECT_EQ(lines[i].rfind(std::string(f.name) + " ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(signature(f)), std::string::npos) << lines[i];
    }
}

// The snapshot's diff: a dump altered in two results, and a block file altered in one
// hash, must be answered with the function, the input and both results (the block).
class CliSnapshot : public ::testing::Test {
protected:
    // Files of this process alone: the suites of several builds may run at once.
    std::string dir_ = ::testing::TempDir() + "detmath_" + std::to_string(process_id()) + "_";
    // Runs after a failed assertion too. Each test writes only one of the two files, and the
    // failure to remove the other is ignored.
    void TearDown() override {
        std::remove((dir_ + "ref.res").c_str());
        std::remove((dir_ + "ref.blocks").c_str());
    }
    // Binary mode keeps the bytes as they are, since the dump is addressed by byte offsets. A file
    // that cannot be opened gives an empty string.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the command opens it.
    void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(CliSnapshot, DiffOfADumpNamesTheFirstChangedInputWithBothResults) {
    const std::string path = dir_ + "ref.res";
    ASSERT_EQ(run_cli({"fingerprint", "--dump", path}).status, 0);
    const CliRun same = run_cli({"fingerprint", "--diff", path});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "every result equals " + path + "\n");

    std::string dump = read(path);
    // Input 12 of every one-argument function is x = 2: sqrt(2) one unit up, and the
    // sign of gamma flipped in the second word of lgamma's input 12.
    // The dump: a first line, then per function the line "NAME INPUTS WORDS" and its words.
    const auto word_at = [&](const std::string& name, std::size_t word) {
        // Binary words may contain newline bytes, so the headers cannot be found by searching for
        // lines. The walk goes from header to header, skipping 4 * inputs * words bytes each time,
        // and returns the byte offset of the wanted word, or npos for an unknown name.
        for (std::size_t at = dump.find('\n') + 1; at < dump.size();) {
            const std::size_t eol = dump.find('\n', at);
            std::istringstream header(dump.substr(at, eol - at));
            std::string n;
            std::size_t inputs = 0, words = 0;
            header >> n >> inputs >> words;
            if (n == name) return eol + 1 + 4 * word;
            at = eol + 1 + 4 * inputs * words;
        }
        return std::string::npos;
    };
    // lgamma stores two words per input, the result and the sign, so the sign of input 12 is word
    // 2 * 12 + 1 = 25, 100 bytes after its header.
    const std::size_t sq = word_at("sqrt", 12), lg = word_at("lgamma", 2 * 12 + 1);
    ASSERT_NE(sq, std::string::npos);
    ASSERT_NE(lg, std::string::npos);
    // The words are little-endian: 0x3fb504f3 is stored as f3 04 b5 3f. This confirms the offset
    // before anything is altered, and raising the first byte to f4 then raises the result by one
    // unit.
    ASSERT_EQ(dump.substr(sq, 4), std::string("\xf3\x04\xb5\x3f", 4));
    dump[sq] = '\xf4';
    // Four bytes of 0xff are the int -1 in place of the sign 1. The result word stays 0, so the
    // report must notice a difference in the sign alone.
    dump[lg] = static_cast<char>(-1), dump[lg + 1] = dump[lg + 2] = dump[lg + 3] = static_cast<char>(-1);
    write(path, dump);
    const CliRun r = run_cli({"fingerprint", "--diff", path});
    // Status 1 means that results differ, as against 0 for equal and 2 for input that could not be
    // used.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "sqrt: 1 of 65462 results differ; the first at input 12, x = 2 (0x40000000): 1.4142137 (0x3fb504f4) in " +
                         path + ", 1.4142135 (0x3fb504f3) here\n"
                         "lgamma: 1 of 59318 results differ; the first at input 12, x = 2 (0x40000000): 0 (0x00000000) sign -1 in " +
                         path + ", 0 (0x00000000) sign 1 here\n");

    write(path, dump.substr(0, dump.size() / 2));
    const CliRun cut = run_cli({"fingerprint", "--diff", path});
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find("the dump ends inside"), std::string::npos) << cut.err;
}

// A block file of this build with three functions' results changed at the given inputs
// (their lines written from the altered results), and the diff's report of it: one
// line per function, in the registry's order.
TEST_F(CliSnapshot, DiffOfABlockFileRecoversOneChangedResultAndNamesTheBlockOfMore) {
    const CliRun blocks = run_cli({"fingerprint", "--blocks"});
    ASSERT_EQ(blocks.status, 0);
    const std::string path = dir_ + "ref.blocks";
    // The blocks hold 1024 inputs. 3100 and 3101 both fall in block 3, inputs 3072 to 4095, and
    // 5000 in block 4, so cos has two differing blocks, the first with two changes that cannot be
    // named singly. A block with a single change, as for sqrt and exp, must be traced to its
    // input.
    const struct {
        const char* function;
        std::vector<std::size_t> inputs;  // results one unit up in the file
        std::string report;               // the start of its line
    } cases[] = {
        {"sqrt", {0}, "sqrt: 1 of 64 blocks differ; in the first, one result changed: input 0, x = 0 (0x00000000): "
                      "1e-45 (0x00000001) in " + path + ", 0 (0x00000000) here"},
        {"exp", {3100}, "exp: 1 of 57 blocks differ; in the first, one result changed: input 3100, x = "},
        {"cos", {3100, 3101, 5000}, "cos: 2 of 64 blocks differ; the first, inputs 3072 to 4095, from x = "},
    };
    std::string text = blocks.out;
    for (const auto& c : cases) {
        const Function* f = find_function(c.function);
        ASSERT_NE(f, nullptr);
        FunctionResults fr = evaluate(*f);
        // These functions give one word per input, so the input number is also the index. For sqrt
        // at input 0 the bits 0 become 1, which prints as 1e-45.
        for (std::size_t i : c.inputs) ++fr.words[i];
        std::string line = "\n" + std::string(c.function) + " " + std::to_string(fr.inputs.size());
        for (const BlockSums& b : block_sums(fr)) {
            // A space, 32 hexadecimal digits and the terminating zero take 34 of the 40
            // characters.
            char hex[40];
            std::snprintf(hex, sizeof hex, " %016llx%016llx", static_cast<unsigned long long>(b.s1),
                          static_cast<unsigned long long>(b.s2));
            line += hex;
        }
        // The newline in front and the space behind make the match a whole name at the start of a
        // line, so sqrt does not find my_sqrt.
        const std::size_t at = text.find("\n" + std::string(c.function) + " ");
        ASSERT_NE(at, std::string::npos);
        // The replaced stretch begins at the newline before the line and stops short of the one
        // after it, which is why the new line starts with a newline and ends without one.
        text.replace(at, text.find('\n', at + 1) - at, line);
    }
    write(path, text);
    const CliRun r = run_cli({"fingerprint", "--diff", path});
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), std::size(cases)) << r.out;
    // Only the start of each line is compared. The cases must stay in the registry's order, as
    // line i is held against case i.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(cases[i].report, 0), 0u) << lines[i];
}

}  // namespace
