/*
 * Exercises the competition model on its own, with no backend: values go in through its setters
 * and are read back from the model, from its content or from the saved record. The fixture stores
 * a login before it builds the model, and rows carrying that login's id are the ones the model
 * treats as the player's own. One case also restarts the game to see what a save brings back.
 */
#include <gtest/gtest.h>

#include "startup/loader/Loader.h"
#include "tests/game/features/competition/CompetitionFixture.h"

namespace CompetitionTest {
namespace {

using Game::Service::Protocol::PlayerRankData;

constexpr int32_t kSelf = 1001;

// The score falls as the rank grows (rank 5 scores 995), so a test can tell from the score alone
// which row was kept.
PlayerRankData RankRow(int32_t userId, int32_t rank) {
    PlayerRankData row;
    row.userId = userId;
    row.name = "p" + std::to_string(userId);
    row.icon = "30001";
    row.skinId = 3;
    row.score = 1000 - rank;
    row.rank = rank;
    return row;
}

class CompetitionModelTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        // The login is stored before Build(), so whatever Build() creates can already find kSelf
        // as the player.
        Lumo::Game::LoaderInfo login;
        login.userId = kSelf;
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        Build();
    }
};

TEST_F(CompetitionModelTest, AFreshSaveTakesTheFirstUseDefaultsAndStaysUnused) {
    EXPECT_EQ(Model().ChallengeTokenNum(), 5);
    EXPECT_EQ(Model().LastRank->rank, 101);
    EXPECT_FALSE(Model().LastRank->isValid);
    EXPECT_EQ(Model().GroupId, 0);
    EXPECT_EQ(Model().GetTeam(), nullptr);
    // With no team saved the getter returns null, and counting a null team gives 0.
    EXPECT_EQ(Model().GetTeamHeroNum(Model().GetTeam()), 0);
    EXPECT_EQ(Model().FirstBattleTime, -1);
    EXPECT_EQ(Model().LastReceiveTime, -1);
    EXPECT_FLOAT_EQ(Model().GetTimeScale(), 1.0f);
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 0);
    EXPECT_FALSE(Model().RankingDate.has_value());
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Content().DataTimeRefresh), clock, 1);
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Model().PosibleRefreshTime), clock + 7 * 86400, 1);
    EXPECT_EQ(Record().LastLoginTime, 0) << "still unused: the next launch takes the defaults again";
    EXPECT_TRUE(Record().IsNewFirstEnter);
    EXPECT_EQ(Content().GetUnLockDicKeyList(), (std::vector<int32_t>{kLow, kHigh}));

    // LastLoginTime is still 0, so the saved 2 is ignored after the restart and the count is 5
    // again.
    Model().SetChallengeTokenNum(2);
    Model().SaveData(false);
    Restart();
    EXPECT_EQ(Model().ChallengeTokenNum(), 5) << "an unused record loads its defaults";
}

TEST_F(CompetitionModelTest, TheTopThreeKeepThePlayerOnlyWhenRankedInThem) {
    struct Case {
        int32_t ownRank;
        std::vector<PlayerRankData> answer;
        std::vector<int32_t> top3;
    };
    // Each answer ends with the own row. At rank 5 that row is only the player's; at rank 2 it
    // comes twice, and the top three must hold it once.
    for (const Case& c :
         {Case{5, {RankRow(7, 1), RankRow(8, 2), RankRow(9, 3), RankRow(kSelf, 5)}, {7, 8, 9}},
          Case{2, {RankRow(7, 1), RankRow(kSelf, 2), RankRow(9, 3), RankRow(kSelf, 2)}, {7, kSelf, 9}}}) {
        SCOPED_TRACE(c.ownRank);
        Model().SetSelfAndTop3Data(c.answer);
        std::vector<int32_t> ids;
        for (const PlayerRankData& row : *Model().Top3Player)
            ids.push_back(row.userId);
        EXPECT_EQ(ids, c.top3);
        ASSERT_TRUE(Model().RankingDate.has_value());
        EXPECT_EQ(Model().RankingDate->rank, c.ownRank);
        EXPECT_EQ(Model().RankingDate->score, 1000 - c.ownRank);
    }
    EXPECT_EQ(Model().Top3Player->at(2).skinId, 3) << "other rows are copied whole";

    // The own row sits in the middle, so dropping it moves player 22 to index 1.
    Model().SetChallengeData({RankRow(21, 4), RankRow(kSelf, 5), RankRow(22, 6)});
    ASSERT_EQ(Model().ChallengePlayer.size(), 2u) << "never the player";
    EXPECT_EQ(Model().ChallengePlayer[1].userId, 22);
}

TEST_F(CompetitionModelTest, CareersChangeOnlyForANewIdAndPicksKeepTheFirstChoice) {
    Model().Careers = {1, 2, 3};
    const std::vector<int32_t> known{2, 3};
    Model().SetCareers(&known);
    EXPECT_EQ(Model().Careers, (std::vector<int32_t>{1, 2, 3})) << "all boosted already";
    // Id 4 is new, so the whole list is replaced by {3, 4} rather than merged; a null list changes
    // nothing.
    const std::vector<int32_t> fresh{3, 4};
    Model().SetCareers(&fresh);
    EXPECT_EQ(Model().Careers, fresh);
    Model().SetCareers(nullptr);
    EXPECT_EQ(Model().Careers, fresh);

    Model().SetArtifactSelectRewardDicValue(12, kArtifactA);
    // The second pick for level 12 is ignored, so the first one stands.
    Model().SetArtifactSelectRewardDicValue(12, kArtifactB);
    EXPECT_EQ(Model().GetArtifactSelectRewardDicValue(12), kArtifactA);
    EXPECT_FALSE(Model().IsArtifactPrimarySelect(12)) << "the tracks keep their own picks";
    EXPECT_EQ(Model().GetArtifactSelectPrimaryRewardDicValue(12), 0);
    EXPECT_EQ(Record().ArtifactSelectRewardDic->at(12), kArtifactA) << "saved at once";
}

TEST_F(CompetitionModelTest, TokensAndExperienceTellTheirListenersOnEveryWrite) {
    std::vector<int32_t> told;
    Model().ChallengeTokenChangeAction.Add(Lumo::Action<int32_t>([&](int32_t n) { told.push_back(n); }));
    Model().SetChallengeTokenNum(4);
    Model().SetChallengeTokenNum(4);
    EXPECT_EQ(told, (std::vector<int32_t>{4, 4}));

    int changes = 0;
    auto listening = architecture->RegisterEvent<ZodEzuoOrderChangeEvent>(
        Lumo::Action<const ZodEzuoOrderChangeEvent&>([&](const ZodEzuoOrderChangeEvent&) { ++changes; }));
    // Writing 0 over 0 still raises the event, and the call without an argument adds 1; together
    // that makes two events and a total of 1.
    Model().SetBuyLevelZodEzuOrderExpNum(0);
    Model().SetZodEzuOrderExpNum();
    EXPECT_EQ(changes, 2) << "also for the value it had";
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 1);
}

TEST_F(CompetitionModelTest, TheDefenceTeamIsACopyAndCountsItsLeadingHeroes) {
    // Index 2 stays empty, so counting stops there and gives 2 although three heroes are set.
    std::vector<CombatPrepareHero> team(4);
    team[0] = CombatPrepareHero(30001, 1);
    team[1] = CombatPrepareHero(30002, 2);
    team[1].isUp = true;
    team[3] = CombatPrepareHero(30003, 4); // after an empty place: not counted
    Model().SaveTeam(team);
    team[0].ID = 99;
    ASSERT_NE(Model().GetTeam(), nullptr);
    EXPECT_EQ(Model().GetTeam()->at(0).ID, 30001);
    EXPECT_TRUE(Model().GetTeam()->at(1).isUp);
    EXPECT_EQ(Model().GetTeamHeroNum(Model().GetTeam()), 2);

    // An end time one second in the past means a new challenge round; one still ahead does not.
    Model().EndTime = clock - 1;
    EXPECT_TRUE(Model().IsEnterNewChallenge());
    Model().EndTime = clock + 60;
    EXPECT_FALSE(Model().IsEnterNewChallenge());
}

} // namespace
} // namespace CompetitionTest
