#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "framework/debug/Debugger.h"
#include "tests/support/LogCapture.h"

using Engine::LogLevel;
using Lumo::Utils::Debugger;
using TestSupport::LogCapture;

namespace {
// What an information entry of that format says.
template <class... A> std::string Formatted(std::string_view format, const A&... args) {
    Debugger::LogFormat(format, args...);
    return LogCapture::Entries().back().message;
}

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
    Debugger::LogWarningFormat("{0:F1} ms", 16.66);
    Debugger::LogFormat("{0} and {5}", 1); // a format that does not fit is logged as it stands
    auto e = LogCapture::Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].message, "2 before a");
    EXPECT_EQ(e[1].message, "16.7 ms");
    EXPECT_EQ(e[1].level, LogLevel::Warning);
    EXPECT_EQ(e[2].message.rfind("{0} and {5} (format error: ", 0), 0u);
    EXPECT_EQ(e[2].level, LogLevel::Info);
}

TEST(DebuggerTest, FormatItemsTakeAlignmentAndNumericFormats) {
    struct Case {
        std::string text, expected;
    };
    const int32_t minusOne = -1;
    const uint8_t byte = 200;
    const Case cases[] = {
        {Formatted("{0:F2}", 3.14159), "3.14"},
        {Formatted("{0:F2}", 2.5f), "2.50"},
        {Formatted("{0:F0}", 2.5), "3"}, // half away from zero
        {Formatted("{0:F}", 7), "7.00"},
        {Formatted("{0:N0}", 1234567), "1,234,567"},
        {Formatted("{0:N2}", -1234.5), "-1,234.50"},
        {Formatted("{0:N0}", 999.6), "1,000"},
        {Formatted("{0,5}", 42), "   42"},
        {Formatted("[{0,-5}]", "ab"), "[ab   ]"},
        {Formatted("{0,6:F1}", 9.87), "   9.9"},
        {Formatted("{0,2}", "long"), "long"},
        {Formatted("{0:D4}", -42), "-0042"},
        {Formatted("{0:X}", minusOne), "FFFFFFFF"},
        {Formatted("{0:x4}", byte), "00c8"},
        {Formatted("{0:E2}", 12345.678), "1.23E+004"},
        {Formatted("{0:G3}", 0.000123456), "0.000123"},
        {Formatted("{0:F2}", "text"), "text"}, // a text ignores the format part
        {Formatted("{{{0}}}", 1), "{1}"},
        {Formatted("{0:D2}", 1.5), "{0:D2} (format error: the format letter D takes whole numbers only)"},
        {Formatted("{0:0.00}", 1.5).substr(0, 24), "{0:0.00} (format error: "},
        {Formatted("{0,x}", 1).substr(0, 21), "{0,x} (format error: "},
        {Formatted("a } b", 1).substr(0, 21), "a } b (format error: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(LogCapture::Entries().size(), std::size(cases)) << "one entry each";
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
