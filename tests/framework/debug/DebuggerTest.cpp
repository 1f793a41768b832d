#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "framework/debug/Debugger.h"
#include "tests/support/LogCapture.h"

using Engine::LogLevel;
using Lumo::Utils::Debugger;
using TestSupport::LogCapture;

namespace {
struct Point {
    int x, y;
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};
} // namespace

TEST(DebuggerTest, EachLevelReachesTheEngineLogWithTheMessagesTextForm) {
    TestSupport::ExpectLog("broken");
    Debugger::Log("hello");
    Debugger::LogWarning(true);
    Debugger::LogError(std::string("broken"));
    Debugger::Log(Point{1, 2});
    Debugger::Log(42);

    auto e = LogCapture::Entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].level, LogLevel::Info);
    EXPECT_EQ(e[0].message, "hello");
    EXPECT_EQ(e[1].level, LogLevel::Warning);
    EXPECT_EQ(e[1].message, "True");
    EXPECT_EQ(e[2].level, LogLevel::Error);
    EXPECT_EQ(e[3].message, "(1, 2)");
    EXPECT_EQ(e[4].message, "42");
}

TEST(DebuggerTest, FormatFillsPositionalPlaceholders) {
    Debugger::LogFormat("{1} before {0}", "a", 2);
    Debugger::LogWarningFormat("{0:.1f} ms", 16.66);
    Debugger::LogFormat("{0} and {5}", 1); // a format that does not fit is logged as it stands
    auto e = LogCapture::Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].message, "2 before a");
    EXPECT_EQ(e[1].message, "16.7 ms");
    EXPECT_EQ(e[1].level, LogLevel::Warning);
    EXPECT_EQ(e[2].message.rfind("{0} and {5}", 0), 0u);
    EXPECT_EQ(e[2].level, LogLevel::Info);
}

TEST(DebuggerTest, ContextAndExceptionsAreNamed) {
    TestSupport::ExpectLog("bad state");
    auto* hero = Engine::SceneObject::Create("Hero");
    Debugger::Log("moved", hero);
    Debugger::LogException(std::runtime_error("bad state"), hero);
    auto e = LogCapture::Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].message, "moved (context: Hero)");
    EXPECT_EQ(e[1].level, LogLevel::Exception);
    EXPECT_EQ(e[1].message, "bad state (context: Hero)");
}

TEST(DebuggerTest, AssertionsAndEditorCallsDoNothing) {
    Debugger::Assert(false, "ignored");
    Debugger::AssertFormat(false, "{0}", 1);
    Debugger::LogAssertion("ignored");
    Debugger::LogAssertionFormat("{0}", 1);
    Debugger::Break();
    Debugger::ClearDeveloperConsole();
    Debugger::DrawLine({0, 0, 0}, {1, 1, 1});
    Debugger::DrawRay({0, 0, 0}, {0, 1, 0}, Engine::Color::Black(), 1.0f, false);
    EXPECT_TRUE(LogCapture::Entries().empty());
}
