// Two players against the stand-in server: teams go up sealed, one challenges the other, ranks and
// scores move, the defender sees the record and takes revenge; a forged or replayed result and a
// team with a repeated hero are refused.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "framework/utils/AES.h"
#include "game/features/competition/cloud/CompetitionCloud.h"
#include "game/features/competition/cloud/KungFuBattleSetting.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "tests/fixtures/storage/HeroSave.h"
#include "tests/startup/backend/StandinProcess.h"
#include "tests/support/LogCapture.h"

namespace CompetitionTest {
namespace {

using namespace Game::Service::Protocol;
using Game::Battle::CombatPrepareHero;
using Game::Runtime::CompetitionCloud;
using Lumo::Service::AuthSource;
using Lumo::Service::CloudService;
using Lumo::Service::ErrorCode;
using Lumo::Service::TapTapService;

// Fixed numbers in place of a real hero system. The pre-upgrade value is the hero's id plus the
// star, whichever attribute is asked for: hero 30001 at star 3 gives 30004. Initial values are 0
// and there is no attribute controller, so a caller gets null for it.
struct Heroes : Game::Battle::IHeroSystem {
    int64_t GetPreUpgradeAttrValue(int32_t heroId, cfg::Role::AttrType, int32_t star) const override {
        return heroId + star;
    }
    int64_t GetInitialAttrValue(int32_t, cfg::Role::AttrType, int32_t, int32_t) const override { return 0; }
    const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t) const override { return nullptr; }
};
struct Manuals : Game::Battle::ICheatsSystem {
    std::map<int32_t, float> GetHeroDamageAttr() const override { return {}; }
};

class CompetitionStandin : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new BackendTest::StandinProcess();
        // An empty url means there is no server to ask, so the clock is left alone here and SetUp
        // fails the cases with the process's own error.
        if (!server->url().empty()) MoveToNoon();
    }
    // The stand-in closes its competition from 22:00 to midnight: its clock is moved to noon of the
    // day, as an administrator would, so the cases never depend on when they run.
    static void MoveToNoon() {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // The shift may go either way. At 15:20:30 local time it is (12 - 15) * 3600 - 20 * 60 -
        // 30 = -12030 seconds; at 09:00:00 it is 10800.
        const int64_t seconds = (12 - tm.tm_hour) * 3600 - tm.tm_min * 60 - tm.tm_sec;
        const std::string settings = std::string(GAME_SOURCE_DIR) + "/content/settings/";
        // A file that cannot be opened makes parse throw, while a key absent from a parsed file
        // falls back to an empty string through value() below.
        const auto master = nlohmann::json::parse(std::ifstream(settings + "BackendMasterSetting.json"));
        const auto app = nlohmann::json::parse(std::ifstream(settings + "TapTapServiceSetting.json"));
        const std::string stamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
        httplib::Client client(server->url());
        // The headers are put together here because the request goes straight through httplib. The
        // signature is made from the millisecond stamp above and the master key.
        httplib::Headers h{{"X-LC-Id", app.value("AppId", "")},
                           {"X-LC-Sign", TapTapService::Sign(stamp, master.value("masterKey", ""), true)},
                           {"X-LC-Prod", "1"}};
        auto moved =
            client.Post("/1.1/functions/MoveCompetitionClock", h,
                        TapTapService::FunctionBody(R"({"seconds":)" + std::to_string(seconds) + "}"),
                        "application/json");
        // The result is false when no response came back at all, so this has to be checked before
        // status and body are read.
        ASSERT_TRUE(moved);
        ASSERT_EQ(moved->status, 200) << moved->body;
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(server && !server->url().empty()) << (server ? server->error() : "");
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        Lumo::TapTapServiceSetting::Unload();
        Game::Runtime::KungFuBattleSetting::Unload();
        Lumo::TapTapServiceSetting::OverrideURL(server->url());
        CloudService::ClearFunctionCache();
        acting.reset();
        // The source captures this fixture and reads `acting` at the time it is asked, so a later
        // Act takes effect without setting the source again. TearDown must clear it, since the
        // fixture is destroyed after its case.
        TapTapService::SetCallerSource([this] { return acting; });
    }
    // The calls that follow are logged in as that visitor account.
    void Act(int32_t userId) {
        acting = TapTapService::CallerIdentity{userId, CloudService::VisitorAuthId()};
    }
    void TearDown() override {
        TapTapService::SetCallerSource(nullptr);
        Lumo::TapTapServiceSetting::Unload();
        Game::Runtime::KungFuBattleSetting::Unload();
        CloudService::ClearFunctionCache();
        Engine::Application::SetContentPath("content");
    }
    template <class T> T Run(Engine::Task<T> task) {
        // EXPECT is used here and in Join because gtest's ASSERT macros can only return from void
        // functions. The task is driven by running test frames until it completes, and only then
        // is its result taken.
        EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Creates an account, uploads a save with every shipped hero and enters the competition, in
    // that order, as the upload needs the user and the team check needs the save. The new player
    // stays logged in afterwards.
    int32_t Join(CompetitionCloud& cloud, const std::string& name) {
        auto user = Run(CloudService::CreateUser2(AuthSource::Visitor, "", ""));
        EXPECT_TRUE(user.IsSuccess()) << user.errorMessage;
        Act(user.userId);
        // The backend checks a team against the account's stored save, which the game uploads.
        const auto save =
            TestSupport::EncipheredSave(TestSupport::HeroArchive(TestSupport::EveryShippedHero()));
        EXPECT_TRUE(Run(CloudService::UploadGameSaveV3(user.userId, CloudService::VisitorAuthId(), save, 1))
                        .IsSuccess());
        // The last player to join overwrites the group, and Served and Own use that one value for
        // both players. The cases thus rely on the two being placed in the same group.
        group = Run(cloud.CreateOrGetBattleGroupData(user.userId, name, "30001", 0)).groupId;
        return user.userId;
    }
    // More than a lookup: asking for the challenge list is what makes an opponent count as served,
    // and a result against someone not yet served is refused. It also leaves userId as the acting
    // player.
    bool Served(CompetitionCloud& cloud, int32_t userId, int32_t opponent) {
        Act(userId);
        auto rows = Run(cloud.GetPlayerBattleRank(userId, group, GetRankType::Challenge));
        return rows &&
               std::any_of(rows->begin(), rows->end(), [&](const auto& r) { return r.userId == opponent; });
    }
    // Does not call Act, so the request goes out under the current login. With no answer or no row
    // it returns a default PlayerRankData, not an error.
    PlayerRankData Own(CompetitionCloud& cloud, int32_t userId) {
        auto rows = Run(cloud.GetPlayerBattleRank(userId, group, GetRankType::Self));
        return rows && !rows->empty() ? rows->front() : PlayerRankData{};
    }

    static BackendTest::StandinProcess* server;
    int32_t group = 0;
    std::optional<TapTapService::CallerIdentity> acting;
    Heroes heroes;
    Manuals manuals;
};
BackendTest::StandinProcess* CompetitionStandin::server = nullptr;

TEST_F(CompetitionStandin, TwoPlayersChallengeEachOtherAndTheRecordsFollow) {
    CompetitionCloud first, second;
    const int32_t defender = Join(first, "甲");
    const int32_t challenger = Join(second, "乙");
    ASSERT_GT(group, 0);
    Act(defender);
    ASSERT_TRUE(
        Run(first.UpdateBattleTeamData(defender, {{30001, 3}, {30002, 2}}, &heroes, &manuals)).IsSuccess());
    // The challenger defends too: a result counts only against an opponent with a team.
    Act(challenger);
    ASSERT_TRUE(Run(second.UpdateBattleTeamData(challenger, {{30003, 1}}, &heroes, &manuals)).IsSuccess());

    ASSERT_TRUE(Served(second, challenger, defender));
    const auto team = Run(second.GetBattleTeamDataV2(defender));
    ASSERT_TRUE(team && team->MakeHeroDataList);
    EXPECT_EQ(team->MakeHeroDataList->size(), 2u);
    // The order of the team is kept as well as its size: the first hero sent is the first one read
    // back.
    EXPECT_EQ(team->MakeHeroDataList->at(0).ID, 30001);

    // Taken after the teams are up but before any result, so it is the starting score that the
    // comparisons below build on.
    const int32_t before = Own(second, challenger).score;
    Act(challenger);
    const auto won = Run(second.UpLoadBattleResultData(challenger, defender, true));
    ASSERT_TRUE(won);
    EXPECT_GT(won->score, before);
    EXPECT_EQ(Own(second, challenger).score, won->score);

    Act(defender);
    const auto records = Run(first.GetBattleRecordData(defender));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->at(0).UserId, challenger);
    // `before` is the challenger's score, yet it serves as the defender's base too: both players
    // start level and this is the first battle between them. The record's ScoreChange must then
    // account for the defender's whole movement.
    EXPECT_EQ(Own(first, defender).score, before + records->at(0).ScoreChange);

    // The revenge follows the same rule as the first challenge: the defender must be served the
    // challenger before the result is accepted.
    ASSERT_TRUE(Served(first, defender, challenger));
    Act(defender);
    EXPECT_TRUE(Run(first.UpLoadBattleResultData(defender, challenger, true)));
}

TEST_F(CompetitionStandin, ForgedReplayedAndUnservedResultsAndARepeatedHeroChangeNothing) {
    CompetitionCloud first, second;
    const int32_t defender = Join(first, "甲");
    const int32_t challenger = Join(second, "乙");
    // A result counts only against an opponent with a team.
    Act(defender);
    ASSERT_TRUE(Run(first.UpdateBattleTeamData(defender, {{30001, 3}}, &heroes, &manuals)).IsSuccess());
    // Kept for the last score check, which needs a value from before any result was sent.
    const int32_t score = Own(second, challenger).score;

    Act(challenger);
    TestSupport::ExpectLog("UpLoadBattleResultData");
    EXPECT_FALSE(Run(second.UpLoadBattleResultData(challenger, defender, true))) << "never served";

    // A result sealed under another key is not read.
    BattleResultDataReq req{challenger, defender, true, "1700000000"};
    TestSupport::ExpectLog("UpLoadBattleResultData");
    auto forged = Run(TapTapService::CallFunc<BattleResultDataResp>(
        "UpLoadBattleResultData",
        Lumo::Utils::Security::AES::Encrypt(Lumo::Service::Protocol::ToJson(req), "fedcba9876543210",
                                            "fedcba9876543210")));
    EXPECT_FALSE(forged.IsSuccess());

    ASSERT_TRUE(Served(second, challenger, defender));
    Act(challenger);
    // Sealed once and sent twice, so both calls carry exactly the same text. Going through
    // CallFunc directly is what lets the case repeat it.
    const std::string sealed = CompetitionCloud::Encrypt(Lumo::Service::Protocol::ToJson(req));
    auto once = Run(TapTapService::CallFunc<BattleResultDataResp>("UpLoadBattleResultData", sealed));
    ASSERT_TRUE(once.IsSuccess()) << once.errorMessage;
    auto replay = Run(TapTapService::CallFunc<BattleResultDataResp>("UpLoadBattleResultData", sealed));
    // The repeated call answers with the score of the first one, and the challenger's row read
    // afterwards agrees, so the win was counted once.
    EXPECT_EQ(replay.score, once.score);
    EXPECT_EQ(Own(second, challenger).score, once.score) << "the replay scored nothing";
    // Shows that the first sending did move the score; without it the equal values above could
    // also mean that nothing was ever counted.
    EXPECT_NE(once.score, score);

    // A team naming one hero twice is refused and the team kept is unchanged.
    Act(defender);
    ASSERT_TRUE(Run(first.UpdateBattleTeamData(defender, {{30001, 3}}, &heroes, &manuals)).IsSuccess());
    Act(challenger);
    TestSupport::ExpectLog("UpdateBattleTeamData");
    // The two entries differ in star, so it is the hero's id alone that makes them a repeat.
    EXPECT_FALSE(Run(second.UpdateBattleTeamData(challenger, {{30001, 3}, {30001, 2}}, &heroes, &manuals))
                     .IsSuccess());
    // The challenger never had a team accepted in this case, so finding none shows that the
    // refused one was not stored, not even in part.
    EXPECT_FALSE(Run(first.GetBattleTeamDataV2(challenger))) << "no team was kept";
}

} // namespace
} // namespace CompetitionTest
