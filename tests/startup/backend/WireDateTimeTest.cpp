// The server's clock reading: every ISO 8601 calendar form a backend may answer is read to the same
// instant, and text that is no date is refused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/TimeZone.h"
#include "startup/backend/WireDateTime.h"

namespace {

using Lumo::Service::Protocol::ParseInstant;
using Lumo::Service::Protocol::ParseIsoUnixTime;

// 2024-01-31 13:05:09 UTC.
constexpr double kInstant = 1706706309;

class IsoUnixTimeTest : public ::testing::Test {
protected:
    // The device in UTC+8, so a text without a zone differs from one with "Z".
    void SetUp() override {
        previous_ = Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("CST-8"));
    }
    void TearDown() override { Lumo::Utils::TimeZone::SetLocal(previous_); }

private:
    std::shared_ptr<const Lumo::Utils::TimeZone> previous_;
};

TEST_F(IsoUnixTimeTest, ReadsEveryCalendarFormToItsInstant) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2024-01-31T13:05:09Z", kInstant},
        {"2024-01-31T13:05:09.5Z", kInstant + 0.5},
        {"2024-01-31T13:05:09.123456789Z", kInstant + 0.123456789},
        {"2024-01-31T13:05:09,25Z", kInstant + 0.25},
        {"2024-01-31T21:05:09+08:00", kInstant},
        {"2024-01-31T21:05:09+0800", kInstant},
        {"2024-01-31T21:05:09+08", kInstant},
        {"2024-01-31T08:35:09-04:30", kInstant},
        {"2024-01-31T13:05Z", kInstant - 9},
        {"2024-01-31T13Z", kInstant - 5 * 60 - 9},
        {"2024-01-31T13:30.5Z", kInstant - 5 * 60 - 9 + 30 * 60 + 30},
        {"20240131T130509Z", kInstant},
        {"20240131T1305Z", kInstant - 9},
        {"2024-01-31 13:05:09Z", kInstant},
        {"2024-01-31t13:05:09z", kInstant},
        {"2024-01-30T24:00:00Z", kInstant - (13 * 3600 + 5 * 60 + 9)},
        {"2024-01-31", kInstant - (13 * 3600 + 5 * 60 + 9) - 8 * 3600}, // local midnight
        {"2024-01-31T21:05:09", kInstant},                              // local time, UTC+8
        {"2024-01-31T21:05:09.75", kInstant + 0.75},
        {"2024-02-29T00:00:00Z", kInstant + (29 * 86400 - (13 * 3600 + 5 * 60 + 9))},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = ParseIsoUnixTime(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_NEAR(*got, c.expected, 1e-6) << c.text;
    }
}

TEST_F(IsoUnixTimeTest, RefusesTextThatIsNoDate) {
    for (const char* text : {"",
                             "yesterday",
                             "2024",
                             "2024-01",
                             "2024-1-31",
                             "2024-01-31T",
                             "2024-01-31T1",
                             "2024-01-31T13:5",
                             "2024-01-31T13:05:09.",
                             "2024-01-31T13:05:09Q",
                             "2024-01-31T13:05:09+8",
                             "2024-01-31T13:05:09+15:00",
                             "2024-01-31T13:05:09+08:60",
                             "2024-02-30T00:00:00Z",
                             "2023-02-29",
                             "2024-13-01",
                             "0000-01-01",
                             "2024-01-31T25:00:00Z",
                             "2024-01-31T24:00:01Z",
                             "2024-01-31T13:60:00Z",
                             "2024-01-31T13:05:09Z ",
                             " 2024-01-31",
                             "01/31/2024 13:05:09"})
        EXPECT_FALSE(ParseIsoUnixTime(text).has_value()) << text;
}

// A command line's instant (the game's and the stand-in's --start-time) is one instant in every
// zone: the device here is in UTC+8, and a reading that would lean on it is refused.
TEST_F(IsoUnixTimeTest, AnInstantIsReadAlikeInEveryZoneOrRefused) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    const int64_t instant = static_cast<int64_t>(kInstant);
    const Case cases[] = {
        {"2024-01-31T13:05:09Z", instant},
        {"2024-01-31T21:05:09+08:00", instant},
        {"20240131T130509Z", instant},
        {"2024-01-31T13:05:09.999Z", instant}, // the fraction goes
        {"1706706309", instant},
        {"-86400", -86400},
        {"0", 0},
        {"999999999999", 999999999999},
        {"2024-01-31", std::nullopt},          // a date alone: midnight where?
        {"2024-01-31T13:05:09", std::nullopt}, // no zone
        {"2024-01-31 13:05:09", std::nullopt},
        {"1000000000000", std::nullopt}, // past any date the calendar reads
        {"-", std::nullopt},
        {"+1706706309", std::nullopt},
        {"1706706309s", std::nullopt},
        {"2024-02-30T00:00:00Z", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInstant(c.text), c.expected) << c.text;
}

} // namespace
