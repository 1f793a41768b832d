/*
 * Checks what the competition saves and what a start makes of it. Cases either act through the
 * model and order, then save and restart, or write a whole record first and let Build read it. The
 * claim cells come from three things together: the experience that reaches a level, the saved
 * claim flags and the bought tracks. Records from before the tracks are converted once, and null
 * shared members are replaced by empty objects.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/game/features/competition/CompetitionFixture.h"

namespace CompetitionTest {
namespace {

// Returns the keys in the order they were written: ordered_json keeps insertion order where plain
// json would sort them. Comparisons with this list therefore fail on a moved member as well as on
// a renamed one.
std::vector<std::string> Names(const nlohmann::ordered_json& j) {
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it)
        names.push_back(it.key());
    return names;
}

class CompetitionArchiveTest : public CompetitionFixture {};

TEST_F(CompetitionArchiveTest, TheRecordKeepsItsNamesAndComesBackAfterARestart) {
    Build();
    Model().LastLoginTime = clock; // used: the record is read from now on
    Model().GroupId = 7;
    Model().LastRank->rank = 12;
    Model().LastRank->isValid = true;
    // The empty place takes up an entry of the team but is not a hero, so the count after the
    // restart is 1.
    Model().SaveTeam({CombatPrepareHero(30001, 1), CombatPrepareHero(kEmptyPlace, 2)});
    Model().SetTimeScale(1.5f);
    // Three experience reaches level 11 (needs 1) and level 12 (needs 3) but not level 13 (needs
    // 6).
    Model().SetBuyLevelZodEzuOrderExpNum(3);
    Content().SetUnLockDicValue(kHigh, true);
    // Claims the free cell of level 11, which is saved as the first of its three flags.
    Order().OnClickItem(11, 0);
    Model().SetArtifactSelectPrimaryRewardDicValue(12, kArtifactB);

    const nlohmann::ordered_json saved = TestSupport::ArchiveOnDisk::Saved(Record());
    EXPECT_EQ(Names(saved),
              (std::vector<std::string>{
                  "FirstBattleTime", "LastLoginTime", "ChallengeTokenNum", "HeroTeam", "LastReceiveTime",
                  "ClaimedSettledAt", "LastRank", "LoadLastRankTime", "GroupId", "Top3Player",
                  "IsOtherSystemDataChange", "OrderContentSaveData", "ArtifactSelectRewardDic",
                  "ArtifactSelectPrimaryRewardDic", "ZodEzuOrderExpNum", "TimeScale", "IsNewFirstEnter"}));
    // Keys are compared exactly as spelled, GrowththUpItemDic included, since they are part of the
    // saved format.
    EXPECT_EQ(Names(saved["OrderContentSaveData"]),
              (std::vector<std::string>{"IsActive", "DataTimeRefresh", "IsHaveEnterCustoms",
                                        "GrowththUpItemDic", "OrderItemDic", "ChallengeOrderUnLockDic"}));
    // Comparing the whole text pins member order and default values too, not only the rank.
    EXPECT_EQ(saved["LastRank"].dump(),
              R"({"errorCode":0,"errorMessage":"","rank":12,"isValid":true,"settledAt":0})");
    EXPECT_EQ(saved["HeroTeam"][0].dump(), R"({"StayNum":1,"Star":1,"ID":30001,"isUp":false})");
    EXPECT_EQ(saved["OrderContentSaveData"]["OrderItemDic"].dump(), R"({"11":[true,false,false]})")
        << "only levels with a claim";
    EXPECT_EQ(saved["OrderContentSaveData"]["ChallengeOrderUnLockDic"].dump(),
              R"({"1002":true,"1001":false})");
    EXPECT_EQ(saved["ArtifactSelectPrimaryRewardDic"].dump(), R"({"12":50002})");

    Restart();
    EXPECT_EQ(Model().GroupId, 7);
    EXPECT_EQ(Model().LastRank->rank, 12);
    EXPECT_EQ(Model().GetTeamHeroNum(Model().GetTeam()), 1);
    EXPECT_FLOAT_EQ(Model().GetTimeScale(), 1.5f);
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 3);
    // Free cell claimed, first track not bought, second track bought and its reward still waiting.
    EXPECT_EQ(Cells(11), "xTG");
    EXPECT_EQ(Cells(12), "GTG") << "no saved flags: by the bought tracks";
    EXPECT_EQ(Cells(13), "TTT") << "not reached";
    // The model shares its objects with the record.
    EXPECT_EQ(Model().LastRank, Record().LastRank);
    EXPECT_EQ(Model().Top3Player, Record().Top3Player);
    EXPECT_EQ(Content().UnLockDicShared(), Record().OrderContentSaveData->ChallengeOrderUnLockDic);
}

// The cells of a reached level from its saved claim flags and the bought tracks.
TEST_F(CompetitionArchiveTest, CellsFollowTheSavedFlagsAndTheTracks) {
    // Flags stand for the free, first-track and second-track cells in that order. A set flag gives
    // 'x' even without the track, as in the third row; otherwise the free cell is claimable and a
    // paid one follows its track. Flags {true, false, false} with only the second track give
    // "xTG".
    struct Case {
        std::vector<bool> flags;
        bool low, high;
        const char* cells;
    };
    for (const Case& c :
         {Case{{true, false, false}, true, false, "xGT"}, Case{{true, false, false}, false, true, "xTG"},
          Case{{false, true, false}, false, false, "GxT"}, Case{{true, true, true}, true, true, "xxx"}}) {
        SCOPED_TRACE(c.cells);
        KungFuCompetitionModelData d;
        d.LastLoginTime = clock;
        // Without this mark the start would treat the record as an old save and drop the flags
        // under test.
        d.IsNewFirstEnter = true;
        // One experience reaches level 11 only, so level 12 stays "TTT" whatever the tracks are.
        d.ZodEzuOrderExpNum = 1;
        d.OrderContentSaveData->DataTimeRefresh = clock;
        d.OrderContentSaveData->OrderItemDic[11] = FlagList{c.flags};
        *d.OrderContentSaveData->ChallengeOrderUnLockDic = {{kLow, c.low}, {kHigh, c.high}};
        // Assigned before Build, because the model takes over the record's shared objects at the
        // start. The copy shares them with d as well, so d is made anew for each case.
        Record() = d;
        Build();
        EXPECT_EQ(Cells(11), c.cells);
        EXPECT_EQ(Cells(12), "TTT");
    }
}

// Saves from before the two tracks carry one flag, IsActive, which was the second track's.
TEST_F(CompetitionArchiveTest, AnOldSaveBecomesTheTwoTrackOrderOnce) {
    // IsNewFirstEnter is not set here, which is what tells this save from a converted one. The old
    // flag becomes ownership of the second track, and the first track starts unowned.
    KungFuCompetitionModelData legacy;
    legacy.LastLoginTime = clock;
    legacy.ZodEzuOrderExpNum = 3;
    legacy.OrderContentSaveData->IsActive = true;
    legacy.OrderContentSaveData->OrderItemDic[11] = FlagList{{true, true, true}};
    // A day earlier than now, so a conversion that started the season afresh would show.
    legacy.OrderContentSaveData->DataTimeRefresh = clock - 86400;
    Record() = legacy;
    Build();
    EXPECT_EQ(Content().GetUnLockDicKeyList(), (std::vector<int32_t>{kLow, kHigh}));
    EXPECT_FALSE(Content().GetUnLockDicValue(kLow));
    EXPECT_TRUE(Content().GetUnLockDicValue(kHigh));
    EXPECT_EQ(Cells(11), "GTG") << "earlier claims are forgotten";
    EXPECT_EQ(Cells(12), "GTG");
    EXPECT_TRUE(Record().IsNewFirstEnter);
    EXPECT_TRUE(Record().OrderContentSaveData->IsActive) << "read, never written";
    EXPECT_DOUBLE_EQ(Record().OrderContentSaveData->DataTimeRefresh, clock - 86400) << "its season goes on";

    // Once converted, the flags and tracks decide.
    Order().OnClickItem(12, 2);
    // The claim on level 12 must survive this start. A second conversion would forget it and show
    // "GTG" instead of "GTx".
    Restart();
    EXPECT_EQ(Cells(11), "GTG");
    EXPECT_EQ(Cells(12), "GTx");
    EXPECT_EQ(Content().GetUnLockDic().size(), 2u);
}

// An edited archive with its shared members null loads with empty ones, and saves them again.
TEST_F(CompetitionArchiveTest, NullMembersOfAnEditedArchiveLoadEmpty) {
    KungFuCompetitionModelData d;
    d.LastLoginTime = clock;
    // Reading 3 back shows that the record was loaded and not replaced by a fresh one because of
    // its null members.
    d.ChallengeTokenNum = 3;
    d.LastRank.reset();
    d.Top3Player.reset();
    d.OrderContentSaveData.reset();
    d.ArtifactSelectRewardDic.reset();
    d.ArtifactSelectPrimaryRewardDic.reset();
    Record() = d;
    Build();
    EXPECT_EQ(Model().ChallengeTokenNum(), 3);
    EXPECT_TRUE(Model().Top3Player->empty());
    EXPECT_FALSE(Model().LastRank->isValid);
    EXPECT_EQ(Model().GetArtifactSelectRewardDicValue(12), 0);
    EXPECT_EQ(Content().GetUnLockDicKeyList(), (std::vector<int32_t>{kLow, kHigh}));
    // Saved after the start, so the empty objects must have reached the record itself and not only
    // the model.
    const nlohmann::ordered_json saved = TestSupport::ArchiveOnDisk::Saved(Record());
    for (const char* member : {"LastRank", "Top3Player", "OrderContentSaveData", "ArtifactSelectRewardDic"})
        EXPECT_FALSE(saved[member].is_null()) << member;
}

} // namespace
} // namespace CompetitionTest
