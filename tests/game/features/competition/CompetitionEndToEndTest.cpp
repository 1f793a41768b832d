// The competition system against the stand-in's functions served in this process: two players
// upload teams, the game's player challenges the other and wins, ranks and scores move, the
// defender sees the record and takes revenge; the stand-in's clock crosses a settlement and the
// rank reward is claimed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "game/battle/BattleEvents.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/cloud/KungFuBattleSetting.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/loader/Loader.h"
#include "tests/game/features/competition/CompetitionFixture.h"
#include "tests/support/Await.h"
#include "tests/support/backend/InProcessStandin.h"

namespace CompetitionTest {
namespace {

using namespace Game::Service::Protocol;
using Lumo::Service::AuthSource;
using Lumo::Service::TapTapService;
using Lumo::Service::Protocol::ResponseBase;

// The defender's hero values without a roster.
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

class CompetitionEndToEnd : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        UseCompetitionTables(22, 0); // the stand-in settles at 22:00
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        Lumo::TapTapServiceSetting::Unload();
        KungFuBattleSetting::Unload();
        Lumo::TapTapServiceSetting::OverrideURL(standin.StartServer());
        Lumo::Service::CloudService::ClearFunctionCache();
        TapTapService::SetCallerSource([this] { return acting; });
        // Noon on both clocks, out of the stand-in's closed window whenever the case runs.
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        const int64_t toNoon = (12 - tm.tm_hour) * 3600 - tm.tm_min * 60 - tm.tm_sec;
        base = static_cast<double>(t);
        MoveBothClocks(toNoon);

        defender = NewUser();
        player = NewUser();
        // The player's profile is on the backend, as the game uploads it before a first entry; the
        // entry then names the player by it (this fixture's game holds no profile model).
        const Game::Service::Protocol::UpdatePlayerDataReq profile{player, "我", "30002", 0, true};
        ASSERT_TRUE(standin.CallAs<ResponseBase>({player, deviceOf[player]}, "UpdatePlayerInfo", profile)
                        .IsSuccess());
        Lumo::Game::LoaderInfo login;
        login.userId = player;
        login.authSource = AuthSource::WeChat; // past the account gate
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        KungFuCompetitionSystem::EngineClock() = [this] { return engine; };
        Build();
        architecture->GetModel<ChapterModle>()->SetHighestChapter(3);
        System().EnemyTeam = [this](std::vector<Game::Battle::MakeHeroDataV2> heroes, std::vector<int32_t>,
                                    std::string, std::string, int32_t) { enemyHeroes = heroes.size(); };
        architecture->RegisterEvent<Game::Battle::EnterBattleEvent>(
            Lumo::Action<const Game::Battle::EnterBattleEvent&>(
                [this](const Game::Battle::EnterBattleEvent&) { ++entered; }));
    }
    void TearDown() override {
        KungFuCompetitionSystem::EngineClock() = [] { return OrderSystem::EngineTime(); };
        TapTapService::SetCallerSource(nullptr);
        Lumo::TapTapServiceSetting::Unload();
        KungFuBattleSetting::Unload();
        Lumo::Service::CloudService::ClearFunctionCache();
        Engine::Application::SetContentPath("content");
        CompetitionFixture::TearDown();
        standin.StopServer();
    }

    void MoveBothClocks(int64_t seconds) {
        ASSERT_TRUE(
            standin
                .Call<ResponseBase>("MoveCompetitionClock", R"({"seconds":)" + std::to_string(seconds) + "}")
                .IsSuccess());
        moved += seconds;
        clock = base + static_cast<double>(moved);
        TimeUtil::SetServerTime(clock);
    }
    int32_t NewUser() {
        Lumo::Service::Protocol::CreateUserReq2 req;
        req.authSource = AuthSource::Visitor;
        req.authId = "device-" + std::to_string(++devices);
        req.source = "nature";
        const int32_t id = standin.Call<Lumo::Service::Protocol::CreateUserResp2>("CreateUser2", req).userId;
        deviceOf[id] = req.authId;
        // The backend checks a team against the account's stored save, which the game uploads.
        EXPECT_TRUE(
            standin.UploadSave({id, req.authId}, TestSupport::HeroArchive(TestSupport::EveryShippedHero()), 1)
                .IsSuccess());
        return id;
    }
    void Act(int32_t userId) { acting = TapTapService::CallerIdentity{userId, deviceOf[userId]}; }
    template <class T> T Run(Engine::Task<T> task) { return TestSupport::Await(task); }
    KungFuCompetitionSystem& System() { return *architecture->GetSystem<KungFuCompetitionSystem>(); }
    PlayerRankData Own(int32_t userId) {
        auto rows = Run(cloud.GetPlayerBattleRank(userId, Model().GroupId, GetRankType::Self));
        return rows && !rows->empty() ? rows->front() : PlayerRankData{};
    }
    // The defender joins and uploads its team; the player enters the competition and uploads its
    // own through its client, as the team editor would.
    void JoinBoth() {
        Act(defender);
        ASSERT_GT(Run(cloud.CreateOrGetBattleGroupData(defender, "甲", "30001", 0)).groupId, 0);
        ASSERT_TRUE(Run(cloud.UpdateBattleTeamData(defender, {{30001, 3}}, &heroes, &manuals)).IsSuccess());
        Act(player);
        ASSERT_TRUE(Run(System().EnterKungFuCompetition()));
        EXPECT_EQ(screens->opened.back(), "KungFuCompetitionView");
        CompetitionCloud own;
        ASSERT_TRUE(Run(own.UpdateBattleTeamData(player, {{30002, 3}}, &heroes, &manuals)).IsSuccess());
        Model().SaveTeam({CombatPrepareHero(30002, 0)});
        ASSERT_TRUE(Served(Model().ChallengePlayer, defender)) << "the defender is near the player's rank";
    }
    // The player challenges the defender, or another of its challengers; the battle's result is
    // scripted.
    void Challenge(Game::Battle::LevelResult outcome, std::optional<PlayerRankData> other = std::nullopt) {
        const int before = entered;
        const size_t shown = screens->results.size();
        if (other)
            Run(System().EnterHeroBattle(other->userId, other->name, other->icon, other->skinId));
        else
            Run(System().EnterHeroBattle(defender, "甲", "30001", 0));
        ASSERT_EQ(entered, before + 1);
        System().DealLevel(Game::Battle::LevelResultEvent{outcome, Game::Battle::LevelType::HeroBattle});
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return screens->results.size() > shown; }, 1000));
    }
    bool Served(const std::vector<PlayerRankData>& list, int32_t userId) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.userId == userId; });
    }

    BackendTest::InProcessStandin standin;
    std::optional<TapTapService::CallerIdentity> acting;
    double base = 0;
    double engine = 100;
    int64_t moved = 0;
    int32_t defender = 0, player = 0;
    int devices = 0;
    std::map<int32_t, std::string> deviceOf; // each account's visitor identity
    CompetitionCloud cloud;                  // the other player's own client
    Heroes heroes;
    Manuals manuals;
    size_t enemyHeroes = 0;
    int entered = 0;
};

TEST_F(CompetitionEndToEnd, AChallengeMovesBothPlayersAndTheDefenderTakesRevenge) {
    JoinBoth();
    const int32_t before = Own(player).score;
    const int32_t defenderBefore = Own(defender).score;
    Challenge(Game::Battle::LevelResult::Win);
    EXPECT_EQ(enemyHeroes, 1u) << "the defender's uploaded team";
    const auto& result = *screens->results[0];
    EXPECT_TRUE(result.IsCounted);
    EXPECT_GT(result.CurScore, before);
    EXPECT_EQ(Own(player).score, result.CurScore);
    EXPECT_LT(Own(defender).score, defenderBefore);
    EXPECT_EQ(Model().ChallengeTokenNum(), 4);
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 1);
    EXPECT_EQ(Count(kSilver), 100);

    // The defender sees the record and takes revenge.
    Act(defender);
    const auto records = Run(cloud.GetBattleRecordData(defender));
    ASSERT_TRUE(records && !records->empty());
    EXPECT_EQ(records->back().UserId, player);
    EXPECT_LT(records->back().ScoreChange, 0);
    const auto served = Run(cloud.GetPlayerBattleRank(defender, Model().GroupId, GetRankType::Challenge));
    ASSERT_TRUE(served && Served(*served, player));
    ASSERT_TRUE(Run(cloud.UpLoadBattleResultData(defender, player, true)));
    Act(player);
    engine += 61; // past the records' cache
    Run(System().EnterBattleReport());
    ASSERT_TRUE(Model().ChallengeRecords && !Model().ChallengeRecords->empty());
    EXPECT_EQ(Model().ChallengeRecords->front().UserId, defender) << "newest first";
    EXPECT_LT(Model().ChallengeRecords->front().ScoreChange, 0);
}

TEST_F(CompetitionEndToEnd, AfterALostChallengeASecondChallengeAndARevengeCount) {
    // A second player near the player's rank, for the second challenge: each opponent counts once
    // a day.
    const int32_t third = NewUser();
    Act(third);
    const int32_t group = Run(cloud.CreateOrGetBattleGroupData(third, "丙", "30003", 0)).groupId;
    ASSERT_GT(group, 0);
    ASSERT_TRUE(Run(cloud.UpdateBattleTeamData(third, {{30003, 3}}, &heroes, &manuals)).IsSuccess());
    // A win over a robot of its own list puts it above the player's rank, among the player's
    // challengers.
    const auto list = Run(cloud.GetPlayerBattleRank(third, group, GetRankType::Challenge));
    ASSERT_TRUE(list && !list->empty());
    ASSERT_TRUE(Run(cloud.UpLoadBattleResultData(third, list->front().userId, true)));
    JoinBoth();
    Challenge(Game::Battle::LevelResult::Fail);
    ASSERT_TRUE(screens->results[0]->IsCounted);
    ASSERT_TRUE(Served(Model().ChallengePlayer, defender)) << "a loss keeps the challengers";
    // Each opponent once a day: the second challenge is another of the list.
    const auto other = std::find_if(Model().ChallengePlayer.begin(), Model().ChallengePlayer.end(),
                                    [&](const PlayerRankData& r) { return r.userId == third; });
    ASSERT_NE(other, Model().ChallengePlayer.end());
    Challenge(Game::Battle::LevelResult::Win, *other);
    EXPECT_TRUE(screens->results[1]->IsCounted) << "the second challenge on the same list";
    EXPECT_EQ(Model().ChallengeTokenNum(), 3);

    // The defender takes revenge from its records (the player need not be on its list); then the
    // player takes revenge from its own, as the records view offers it, without asking for a new
    // list first.
    Act(defender);
    const auto records = Run(cloud.GetBattleRecordData(defender));
    ASSERT_TRUE(records && !records->empty());
    EXPECT_EQ(records->back().UserId, player);
    ASSERT_TRUE(Run(cloud.UpLoadBattleResultData(defender, player, true)));
    Act(player);
    engine += 61; // past the records' cache
    Run(System().EnterBattleReport());
    ASSERT_TRUE(Model().ChallengeRecords && !Model().ChallengeRecords->empty());
    ASSERT_EQ(Model().ChallengeRecords->front().UserId, defender);
    Challenge(Game::Battle::LevelResult::Win);
    EXPECT_TRUE(screens->results[2]->IsCounted) << "the revenge";
    EXPECT_EQ(Model().ChallengeTokenNum(), 2);
    for (const auto& toast : screens->toasts)
        EXPECT_NE(toast, ShippedText("NetworkExceptionDesc"));
}

TEST_F(CompetitionEndToEnd, ASettlementCrossedByTheClockMakesTheRewardClaimableOnce) {
    JoinBoth();
    Challenge(Game::Battle::LevelResult::Fail);
    EXPECT_TRUE(screens->results[0]->IsCounted);
    EXPECT_FALSE(System().IsCanReceiveReward()) << "no settlement since the first challenge";

    // 02:00 the next morning: the 22:00 settlement lies between.
    MoveBothClocks(14 * 3600);
    ASSERT_TRUE(Run(System().LoadLastRankInfo(false)));
    ASSERT_TRUE(Model().LastRank->isValid);
    EXPECT_TRUE(System().IsCanReceiveReward());
    SetCount(kYuanBao, 0);
    System().ReceiveRankingRewards();
    const int64_t granted = Count(kYuanBao);
    EXPECT_GT(granted, 0);
    System().ReceiveRankingRewards();
    EXPECT_EQ(Count(kYuanBao), granted) << "once per settlement";
    EXPECT_FALSE(System().IsCanReceiveReward());
}

} // namespace
} // namespace CompetitionTest
