#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/Exceptions.h"
#include "framework/debug/ProcessUtil.h"
#include "tests/support/TempDir.h"

using Lumo::Utils::ProcessUtil;

namespace {
std::vector<std::string> RunProgram(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& cwd = "") {
    std::vector<std::string> calls;
    ProcessUtil::RunProcess(program, args, cwd, [&](const std::string& out) { calls.push_back(out); });
    return calls;
}
} // namespace

TEST(ProcessUtilTest, CallsBackOnceWithAllTheOutputAndNotForBlanks) {
    EXPECT_EQ(RunProgram("printf", {"one\\ntwo\\n"}), (std::vector<std::string>{"one\ntwo\n"}));
    EXPECT_TRUE(RunProgram("printf", {"  \\n\\t "}).empty());
    EXPECT_TRUE(RunProgram("true", {}).empty());
    ProcessUtil::RunProcess("printf", {"x"}, "", nullptr); // no callback is fine
}

TEST(ProcessUtilTest, ArgumentsReachTheProgramLiterally) {
    // Shell syntax in an argument stays text: no shell sees it.
    auto calls = RunProgram("printf", {"%s|%s", "$(echo injected); rm -rf /", "a b"});
    EXPECT_EQ(calls, (std::vector<std::string>{"$(echo injected); rm -rf /|a b"}));
}

TEST(ProcessUtilTest, RunsInTheWorkingDirectory) {
    TestSupport::TempDir dir;
    dir.Write("marker.txt", "");
    EXPECT_EQ(RunProgram("ls", {}, dir.Path().string()), (std::vector<std::string>{"marker.txt\n"}));
}

TEST(ProcessUtilTest, ABusyErrorStreamDoesNotStallTheChild) {
    // 1 MiB on standard error before a line on standard output.
    std::vector<std::string> calls;
    ProcessUtil::RunShell("head -c 1048576 /dev/zero >&2; echo done", "",
                          [&](const std::string& out) { calls.push_back(out); });
    EXPECT_EQ(calls, (std::vector<std::string>{"done\n"}));
}

TEST(ProcessUtilTest, AProgramThatCannotStartRaises) {
    EXPECT_THROW(RunProgram("no-such-program-kernel-test", {}), Lumo::InvalidOperationError);
    EXPECT_THROW(RunProgram("ls", {}, "/no/such/folder"), Lumo::InvalidOperationError);
}
