// The dormant push-card upload: its request form, and the start-up question it always declines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/features/payment/PushCardSystem.h"
#include "startup/backend/WireFormat.h"

namespace PayViewsTest {
namespace {

using Game::Runtime::PushCardSystem;

// Checks that the push-card system declines the start-up question on repeated calls, and that
// MakeRequest turns a config row into the upload's JSON form, with the reward schedule nested as
// text.
TEST(PushCard, TheStartUpIsNeverTakenOver) {
    PushCardSystem system;
    EXPECT_FALSE(system.DoAction());
    EXPECT_FALSE(system.DoAction());
}

TEST(PushCard, TheRequestCarriesTheScheduleAsJsonTextOrNull) {
    cfg::PushCardCfg row;
    row.Id = 3;
    row.Type = cfg::PushCardType::ForeverCard;
    row.CardId = 1002;
    row.StartTime = 100;
    row.EndTime = 200;
    auto req = nlohmann::json::parse(Lumo::Service::Protocol::ToJson(PushCardSystem::MakeRequest(row)));
    // The card type is sent as the number 2, and the schedule as the four-letter string, not as a
    // JSON null.
    EXPECT_EQ(req,
              nlohmann::json::parse(
                  R"({"id":3,"type":2,"cardId":1002,"rewardDataList":"null","startTime":100,"endTime":200})"))
        << "an empty schedule is the text null";

    cfg::PushCardData day1, day2;
    day1.RewardIndex = 1;
    day1.RewardCountList = {10, 20};
    // The second day has no counts and must appear as an empty array, not be left out.
    day2.RewardIndex = 2;
    row.PushCardDataList = {day1, day2};
    req = nlohmann::json::parse(Lumo::Service::Protocol::ToJson(PushCardSystem::MakeRequest(row)));
    // The schedule is a string inside the request, so it needs a parse of its own.
    EXPECT_EQ(nlohmann::json::parse(req.at("rewardDataList").get<std::string>()),
              nlohmann::json::parse(R"({"RewardDataList":[{"reward_index":1,"reward_count":[10,20]},
                                                          {"reward_index":2,"reward_count":[]}]})"));
}

} // namespace
} // namespace PayViewsTest
