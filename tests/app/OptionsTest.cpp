// The game's command line: what each option takes, and a clear refusal of anything else.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "tools/DeveloperTools.h"

namespace {

using App::Options;
using App::OptionsError;

// Takes the vector by value so that a test can pass a braced list; the views point at string
// literals, which outlive the call.
std::variant<Options, OptionsError> Parse(std::vector<std::string_view> args) {
    return App::ParseOptions(args);
}

TEST(OptionsTest, NoArgumentsGiveTheDefaults) {
    auto parsed = Parse({});
    // An ASSERT, because std::get on the wrong alternative would throw and hide the parser's
    // answer.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.dataDir, "build/data");
    EXPECT_EQ(o.contentDir, "content");
    EXPECT_EQ(o.seconds, 20);
    EXPECT_EQ(o.seed, 1u);
    // One check for the optional values and the plain switches: each converts to bool, and a
    // single one that is set makes the whole expression true.
    EXPECT_FALSE(o.level || o.systemLanguage || o.startTime || o.virtualClock || o.help);
    EXPECT_TRUE(o.backendUrl.empty());
}

TEST(OptionsTest, ReadsEveryOption) {
    // clang-format off
    auto parsed = Parse({"--data-dir", "d", "--content-dir", "c", "--seconds", "2.5", "--backend",
                         "http://127.0.0.1:8080/", "--system-language", "English", "--virtual-clock",
                         "--level", "3", "--seed", "18446744073709551615", "--start-time",
                         "2025-06-01T08:00:00+08:00", "--demo-save", "--competition",
                         "--competition-team", "3"});
    // clang-format on
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionsError>(parsed).message;
    // Every value above differs from its default, so an option that was read but not stored would
    // show here.
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.backendUrl, "http://127.0.0.1:8080"); // the trailing slash goes
    EXPECT_EQ(o.systemLanguage, Engine::SystemLanguage::English);
    EXPECT_TRUE(o.virtualClock);
    EXPECT_EQ(o.level, "3"); // the content says whether it is a level
    // The largest 64-bit unsigned value, 2^64 - 1; the refusal table below tries the number one
    // above it.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.startTime, "2025-06-01T08:00:00+08:00");
    EXPECT_TRUE(o.demoSave);
    EXPECT_TRUE(o.competition);
    EXPECT_EQ(o.competitionTeam, 3);
}

// Covers a host without a port, a bracketed IPv6 address, the highest port 65535, a path after the
// port, and a host name with a dash, an underscore and a digit.
TEST(OptionsTest, AcceptsEveryFormOfABackendAddress) {
    for (const char* url : {"http://localhost", "https://backend.example", "http://[::1]:9000",
                            "http://127.0.0.1:65535/api", "https://my-host_1.example:443/a/b"}) {
        auto parsed = Parse({"--backend", url});
        EXPECT_TRUE(std::holds_alternative<Options>(parsed)) << url;
    }
}

// Parsing stops at --help: the unknown option after it would otherwise turn the result into an
// error.
TEST(OptionsTest, HelpWinsOverWhatFollows) {
    auto parsed = Parse({"--help", "--no-such-option"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_TRUE(std::get<Options>(parsed).help);
}

// Each case must give an error whose message contains the listed fragment. Most fragments start
// with the option's name, so the message has to say which argument was wrong and not only that one
// was.
TEST(OptionsTest, RefusesEachBadArgumentNamingTheOption) {
    struct Case {
        std::vector<std::string_view> args;
        const char* says; // a part of the message
    };
    // The numeric cases sit on the edges: 0 and 101 lie just outside 1 to 100, and
    // 18446744073709551616 is 2^64, one past the largest seed. The words nan and inf are spellings
    // that number parsers commonly accept, so they need a refusal of their own. An option in the
    // place of a value, as in --data-dir --seconds 5, is not taken as the folder's name. An
    // instant needs a date, a time and a zone, so dropping either of the last two fails.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument --frobnicate"},
        {{"--competition-team", "0"}, "--competition-team needs a number of heroes from 1 to 100"},
        {{"--competition-team", "101"}, "--competition-team needs a number of heroes"},
        {{"--competition-team"}, "--competition-team needs a number of heroes"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--seconds", "5s"}, "--seconds needs a number"},
        {{"--seconds"}, "--seconds needs a number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "+1"}, "--seed needs a whole number"},
        {{"--level"}, "--level needs a level id"},
        {{"--level", ""}, "--level needs a level id"},
        {{"--backend", "http://"}, "--backend needs an http:// or https:// address"},
        {{"--backend", "http://:8080"}, "--backend needs"},
        {{"--backend", "http://host:0"}, "--backend needs"},
        {{"--backend", "http://host:70000"}, "--backend needs"},
        {{"--backend", "http://host:"}, "--backend needs"},
        {{"--backend", "http://user:pw@host"}, "--backend needs"},
        {{"--backend", "http://ho st"}, "--backend needs"},
        {{"--backend", "ftp://host"}, "--backend needs"},
        {{"--data-dir", "--seconds", "5"}, "--data-dir needs a folder"},
        {{"--content-dir"}, "--content-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--system-language", "Klingon"}, "--system-language needs a language name: one of Afrikaans"},
        {{"--system-language", "Unknown"}, "--system-language needs"},
        {{"--start-time", "tomorrow"},
         "--start-time needs an instant: Unix seconds or a date and time with its zone"},
        {{"--start-time", "2025-06-01"}, "--start-time needs an instant"},
        {{"--start-time", "2025-06-01T08:00:00"}, "--start-time needs an instant"},
        {{"--start-time", "--virtual-clock"}, "--start-time needs"},
    };
    for (const Case& c : cases) {
        auto parsed = Parse(c.args);
        ASSERT_TRUE(std::holds_alternative<OptionsError>(parsed)) << c.says;
        // Looks for the fragment anywhere in the message, so a case can give just the start of a
        // long text, such as the list of language names.
        EXPECT_NE(std::get<OptionsError>(parsed).message.find(c.says), std::string::npos)
            << std::get<OptionsError>(parsed).message;
    }
}

// The GM panel exists in developer builds only: a release build refuses the option outright.
TEST(OptionsTest, TheGMPanelOptionIsForDeveloperBuildsOnly) {
    // The same argument is parsed in both kinds of build, and the constant decides which outcome
    // is right. The switch must also be off when it is not given, which the second parse checks.
    auto parsed = Parse({"--gm"});
    if (Tools::kDeveloperBuild) {
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionsError>(parsed).message;
        EXPECT_TRUE(std::get<Options>(parsed).gm);
        EXPECT_FALSE(std::get<Options>(Parse({})).gm);
    } else {
        ASSERT_TRUE(std::holds_alternative<OptionsError>(parsed));
        EXPECT_NE(std::get<OptionsError>(parsed).message.find("--gm"), std::string::npos);
    }
}

// Searches for each option and its default as separate fragments, so the layout of the help can
// change freely. A changed default has to be changed here and in the defaults test as well.
TEST(OptionsTest, TheHelpNamesEveryOptionWithItsDefault) {
    const std::string help = App::HelpText();
    for (const char* part : {"--data-dir DIR",
                             "default build/data",
                             "--content-dir DIR",
                             "default content",
                             "--seconds N",
                             "default 20",
                             "--backend URL",
                             "--system-language NAME",
                             "default ChineseSimplified",
                             "English",
                             "ChineseTraditional",
                             "--virtual-clock",
                             "--start-time INSTANT",
                             "else 2025-01-01T00:00:00Z",
                             "--demo-save",
                             "--level ID",
                             "--seed N",
                             "default 1",
                             "--competition",
                             "--help"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // The usage line is checked for four of the options only, each with the name of its value.
    const std::string usage = App::UsageLine();
    for (const char* part : {"--level ID", "--seed N", "--start-time INSTANT", "--system-language NAME"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// A build offers the developer options exactly when it takes them.
TEST(OptionsTest, TheHelpOffersTheDeveloperOptionsOnlyInADeveloperBuild) {
    // The flag is passed in, so one build can check the texts of both kinds.
    for (bool developer : {true, false}) {
        SCOPED_TRACE(developer ? "developer build" : "release build");
        // The comparison works in both directions: with the flag true the option must be found in
        // the text, with false it must be absent.
        for (const std::string& text : {App::HelpText(developer), App::UsageLine(developer)})
            for (const char* option : {"--autotest", "--gm"})
                EXPECT_EQ(text.find(option) != std::string::npos, developer) << option << "\n" << text;
    }
    // Without an argument the help must follow the build's own constant; the two checks after it
    // hold the parser to the same constant, so help and parser cannot drift apart.
    EXPECT_EQ(App::HelpText(), App::HelpText(Tools::kDeveloperBuild));
    EXPECT_EQ(std::holds_alternative<Options>(Parse({"--gm"})), Tools::kDeveloperBuild);
    EXPECT_EQ(std::holds_alternative<Options>(Parse({"--autotest", "5"})), Tools::kDeveloperBuild);
}

// Both programs take the same instants: the stand-in's forms are the game's.
TEST(OptionsTest, TakesAStartTimeInEveryFormOfAnInstant) {
    // Three spellings of one instant: 08:00 at +08:00 is 00:00 UTC, and 1748736000 is that moment
    // in Unix seconds.
    for (const char* text : {"2025-06-01T00:00:00Z", "2025-06-01T08:00:00+08:00", "1748736000"}) {
        auto parsed = Parse({"--start-time", text});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << text << ": " << std::get<OptionsError>(parsed).message;
        // The option keeps the text as typed; it is checked while parsing but not converted to a
        // common form.
        EXPECT_EQ(std::get<Options>(parsed).startTime, text);
    }
}

} // namespace
