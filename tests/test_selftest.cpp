// SPDX-License-Identifier: MIT
// The self-test program: its report lines follow the fixed formats and it exits 0.
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "test_util.hpp"

namespace {

struct SelftestRun {
    std::vector<std::string> lines;
    int status = -1;
};

SelftestRun run_selftest() {
    SelftestRun run;
#if defined(_WIN32)
    FILE* p = _popen(DETMATH_SELFTEST_PATH, "r");  // text mode: the report's \r\n come back as \n
#else
    FILE* p = popen(DETMATH_SELFTEST_PATH, "r");
#endif
    if (!p) return run;
    std::string line;
    for (int c; (c = std::fgetc(p)) != EOF;) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) run.lines.push_back(line + "<no newline>");
#if defined(_WIN32)
    run.status = _pclose(p);  // the exit status itself
#else
    const int st = pclose(p);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#endif
    return run;
}

TEST(Selftest, ReportLinesFollowTheFormatsAndExitIsZero) {
    const SelftestRun run = run_selftest();
    ASSERT_EQ(run.status, 0);
    const std::string num = R"(-?(\d+\.\d+|inf|nan))";
    const std::regex one_arg("x=" + num + " (sin|sqrt|log|exp)=" + num + " my=" + num + " err=" + num);
    const std::regex two_arg("y=" + num + " x=" + num + " atan2=" + num + " my=" + num + " err=" + num);
    const std::regex six("x=-?\\d+\\.\\d{6} .*"), eight(".*=-?\\d+\\.\\d{8} my=-?\\d+\\.\\d{8} err=-?\\d+\\.\\d{8}");
    for (const std::string& l : run.lines) {
        EXPECT_TRUE(std::regex_match(l, one_arg) || std::regex_match(l, two_arg)) << l;
        if (std::regex_match(l, one_arg)) {
            EXPECT_TRUE(std::regex_match(l, six) && std::regex_match(l, eight)) << l;
        }
    }
    // The square-root sweep reports: my_sqrt is within one unit, not within 1e-7, everywhere.
    int sqrt_lines = 0;
    for (const std::string& l : run.lines) sqrt_lines += l.find(" sqrt=") != std::string::npos;
    EXPECT_GT(sqrt_lines, 0);
}

// The whole report, line for line, against the golden file. The lines depend on the
// host's double-precision atan2, sin, sqrt, log and exp (and printf's rounding); the
// golden file was produced on x86-64 Debian 12 (glibc 2.36), where those are accurate to
// well below what the printed digits show. Regenerate: ./build/selftest > tests/golden/selftest.out
TEST(Selftest, OutputMatchesTheGoldenFile) {
    const SelftestRun run = run_selftest();
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> golden;
    FILE* f = std::fopen(DETMATH_GOLDEN_DIR "/selftest.out", "r");
    ASSERT_NE(f, nullptr);
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string l(buf);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        golden.push_back(l);
    }
    std::fclose(f);
    ASSERT_EQ(run.lines.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(run.lines[i], golden[i]) << "line " << i + 1;
}

}  // namespace
