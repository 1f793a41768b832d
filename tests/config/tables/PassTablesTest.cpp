// Pass ladders and tracks, the competition's robots, rank rewards and score rules: the walks the
// readers make, the artifact picks written at run time and the file names of the competition pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AllTables.h"
#include "config/TableList.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

class PassTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 1002}])";
        pack.sources["shop_card"] =
            R"([{"Id": 1005, "PackageId": "1005"}, {"Id": 1006, "PackageId": "1006"}])";
        // Both passes load the same text, so one set of expected levels serves both. Row 12 has a
        // PayItemTwo with id 0 but an amount of 1, the marker of a reward that is still to be
        // picked.
        const char* ladder = R"([
            {"Id": 11, "Level": 1, "RequiredExp": 100, "FreeItem": {"Id": 1002, "Num": 1}},
            {"Id": 12, "Level": 2, "RequiredExp": 300, "PayItemTwo": {"Id": 0, "Num": 1}},
            {"Id": 13, "Level": 3, "RequiredExp": 600}])";
        pack.sources["challengeorder"] = ladder;
        pack.sources["kungfucompetition_haoxiaorder"] = ladder;
        // The row with id 2 comes first, so taking a track by position gives a different answer
        // from taking it by id. Package 1099 has no card.
        pack.sources["challengeorderlevel"] =
            R"([{"Id": 2, "PackageId": 1005}, {"Id": 1, "PackageId": 1099}])";
        pack.sources["kungfucompetition_haoxiaorderbuy"] = R"([{"Id": 1, "PackageId": 1006}])";
        pack.sources["heros_hero"] = R"([{"ID": 30001, "BaseAttack": 101, "BaseDef": 50, "BaseHP": 999},
                                         {"ID": 30002, "BaseAttack": 7, "BaseDef": 3, "BaseHP": 10}])";
        // Hero 30009 has no row and stands between two that do, so leaving it out has to close the
        // gap in the team.
        pack.sources["kungfucompetition_robotteam"] =
            R"([{"Id": 1, "InitScore": 1000, "Name": "青衣客", "Icon": "9",
            "HeroTeam": [30001, 30009, 30002], "AttackAddPer": 0.5, "DefAddPer": 0.1, "HPAddPer": 0}])";
        // The ranges are closed at both ends and leave no gaps. Only the last has no upper end,
        // written as a null Max.
        pack.sources["kungfucompetition_kungfurankingreward"] = R"([
            {"Id": 1, "Ranking": {"Min": 1, "Max": 1}, "Rewards": [{"Id": 1002, "Num": 500}]},
            {"Id": 2, "Ranking": {"Min": 2, "Max": 3}}, {"Id": 3, "Ranking": {"Min": 4, "Max": 10}},
            {"Id": 4, "Ranking": {"Min": 11, "Max": null}}])";
        pack.sources["kungfucompetition_kungfuintegral"] =
            R"([{"Id": 1, "Interval": {"Min": 0, "Max": 999}, "MMR": 100,
            "SuccessValue": 30.5, "FailValue": -10}])";
    }
};

TEST_F(PassTables, TheLadderGivesTheCurrentAndNextLevel) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int64_t points;
        int32_t level, next;
    };
    // A level is reached at exactly its RequiredExp: 99 points give level 0 and 100 give level 1.
    // Level 0 means that no row has been reached yet. In the last column 0 stands for no next row,
    // as at 600 points and above.
    const Case cases[] = {Case{0, 0, 11},   Case{99, 0, 11}, Case{100, 1, 12},  Case{299, 1, 12},
                          Case{300, 2, 13}, Case{600, 3, 0}, Case{100000, 3, 0}};
    // The lambda is generic because the two ladders are different table classes that offer the
    // same two calls.
    auto check = [&](const auto& ladder, const char* pass) {
        for (auto c : cases) {
            EXPECT_EQ(ladder.CurrentLevel(c.points), c.level) << pass << " at " << c.points;
            auto* next = ladder.NextRow(c.points);
            EXPECT_EQ(next ? next->Id : 0, c.next) << pass << " at " << c.points;
        }
    };
    check(*t.ChallengeOrder, "challenge pass");
    check(*t.ZodEzuOrder, "competition pass");
    // Out of order, the walk stops at the first row above the points.
    pack.sources["challengeorder"] = R"([{"Id": 1, "Level": 1, "RequiredExp": 100},
        {"Id": 2, "Level": 2, "RequiredExp": 500}, {"Id": 3, "Level": 3, "RequiredExp": 200}])";
    cfg::Tables& odd = pack.Load();
    // With 300 points the walk passes 100 and stops at 500. The third row asks for only 200 but is
    // never reached, so the level is 1 and the next row is 2. A ladder has to be listed by rising
    // RequiredExp to give the highest level earned.
    EXPECT_EQ(odd.ChallengeOrder->CurrentLevel(300), 1);
    EXPECT_EQ(odd.ChallengeOrder->NextRow(300)->Id, 2);
}

TEST_F(PassTables, TracksAreTakenByPositionAndResolveTheirCards) {
    cfg::Tables& t = pack.Load();
    // Asserted and not only expected, because the following lines read through the pointer.
    ASSERT_NE(t.ChallengeOrderLevel->Primary(), nullptr);
    EXPECT_EQ(t.ChallengeOrderLevel->Primary()->Id, 2) << "file order, not id order";
    // The reference is the very row held by the card table and not a copy, which is why the
    // pointers are compared.
    EXPECT_EQ(t.ChallengeOrderLevel->Primary()->PackageId_Ref.Get(), t.Card->GetOrDefault(1005));
    EXPECT_EQ(t.ChallengeOrderLevel->High()->Id, 1);
    EXPECT_FALSE(t.ChallengeOrderLevel->High()->PackageId_Ref)
        << "a missing card leaves the track without one";
    // The competition pass has a single track in these sources, so there is no second one to
    // return and callers must handle null.
    EXPECT_EQ(t.ZodEzuOrderBuy->High(), nullptr);
    EXPECT_TRUE(t.ChallengeOrder->Get(11).FreeItem.Id_Ref);
    // Items left out of the source print with id 0 and amount 0, and the resolved references are
    // not printed at all.
    EXPECT_EQ(t.ZodEzuOrder->Get(11).ToString(),
              "{ Id:11,Level:1,RequiredExp:100,FreeItem:{ Id:1002,Num:1,},PayItemOne:{ Id:0,Num:0,},"
              "PayItemTwo:{ Id:0,Num:0,},}");
}

TEST_F(PassTables, OnlyTheCompetitionPicksChangeAfterLoading) {
    cfg::Tables& t = pack.Load();
    const auto& row = t.ZodEzuOrder->Get(12);
    EXPECT_EQ(row.PayItemTwo.Id, 0) << "the pick marker";
    // The setters work on a const row, so a pick can be written to a loaded table. The row is
    // fetched again below to show that the stored row changed, not a copy. The change lives only
    // in the loaded tables; the source text keeps id 0.
    row.SetPayItemTwo(cfg::item::Simple(50001, 1));
    row.SetPayItemOne(cfg::item::Simple(50002, 1));
    EXPECT_EQ(t.ZodEzuOrder->Get(12).PayItemTwo.Id, 50001);
    EXPECT_EQ(t.ZodEzuOrder->Get(12).PayItemOne.Id, 50002);
    EXPECT_EQ(t.ChallengeOrder->Get(12).PayItemTwo.Id, 0) << "the challenge pass is untouched";
}

TEST_F(PassTables, RobotMembersTakeRaisedStatsAndSkipMissingHeroes) {
    cfg::Tables& t = pack.Load();
    const auto& robot = t.RobotTeam->Get(1);
    EXPECT_TRUE(robot.HeroTeam_Ref[0]);
    EXPECT_FALSE(robot.HeroTeam_Ref[1]);
    auto team = cfg::KungFuCompetition::RobotTeam::BuildTeam(robot);
    // Asserted because the members are indexed next. The team keeps the order of HeroTeam without
    // the gap, so the third listed hero ends up at index 1.
    ASSERT_EQ(team.size(), 2u) << "the hero without a row is left out";
    EXPECT_EQ(team[0].HeroId, 30001);
    // No source row gives a star, so the 3 is supplied when the team is built.
    EXPECT_EQ(team[0].Star, 3);
    // Each stat is raised by its own rate and cut to a whole number: attack 101 * 1.5 = 151.5
    // gives 151, defence 50 * 1.1 gives 55, and health with a rate of 0 stays 999.
    EXPECT_EQ(team[0].Attack, 151) << "151.5 truncated";
    EXPECT_EQ(team[0].Def, 55);
    EXPECT_EQ(team[0].Hp, 999);
    EXPECT_EQ(team[1].HeroId, 30002);
    EXPECT_EQ(team[1].Attack, 10) << "10.5 truncated";
    EXPECT_EQ(robot.Name, "青衣客");
}

TEST_F(PassTables, RanksFindTheirRowWithTheLastAsCatchAll) {
    cfg::Tables& t = pack.Load();
    struct Case {
        int32_t rank, row;
    };
    // Both ends of a range belong to it, so ranks 2 and 3 share row 2, and 10 is still row 3.
    // Ranks 0 and -3 fit no range and fall to the last row as well, so a caller that wants to
    // treat an unranked player differently has to check before asking.
    for (auto c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{10, 3}, Case{11, 4}, Case{5000, 4},
                   Case{0, 4}, Case{-3, 4}})
        EXPECT_EQ(t.KungFuRankingReward->ForRank(c.rank)->Id, c.row) << c.rank;

    struct Label {
        int32_t id;
        const char* text;
    };
    // Equal ends print as one number and a closed range as two. An open range prints the number
    // before its start, so a Min of 11 gives 10+, read as more than ten.
    for (auto c : {Label{1, "1"}, Label{2, "2-3"}, Label{3, "4-10"}, Label{4, "10+"}})
        EXPECT_EQ(t.KungFuRankingReward->Get(c.id).RankLabel(), c.text);
    cfg::KungFuCompetition::KungFuRankingRewardCfg open;
    // A fresh row has no Max, so setting Min alone makes an open range: 101 - 1 gives 100+.
    open.Ranking.Min = 101;
    EXPECT_EQ(open.RankLabel(), "100+");

    // Max is optional, so a closed interval has to be told apart from an open one by whether a
    // value is present.
    EXPECT_FALSE(t.KungFuIntegral->Get(1).Interval.Max == std::nullopt);
    EXPECT_FLOAT_EQ(t.KungFuIntegral->Get(1).SuccessValue, 30.5f);

    pack.sources["kungfucompetition_kungfurankingreward"] = R"([{"Id": 9, "Ranking": {"Min": 5, "Max": 6}}])";
    cfg::Tables& single = pack.Load();
    // Ranks 1 and 99 lie outside the range of 5 to 6. The row still answers because it is the last
    // one.
    for (int32_t rank : {1, 5, 99})
        EXPECT_EQ(single.KungFuRankingReward->ForRank(rank)->Id, 9) << "a single row answers every rank";
    pack.sources["kungfucompetition_kungfurankingreward"] = "[]";
    // Only an empty table gives null, since there is then no last row to fall back on.
    EXPECT_EQ(pack.Load().KungFuRankingReward->ForRank(1), nullptr);
}

TEST(PassTableFiles, TheCompetitionPassKeepsItsOlderFileNames) {
    struct Case {
        const char* registry;
        const char* file;
    };
    // Registry names and file names are looked up in both directions. Two of the files do not
    // follow from their registry name, so neither name can be worked out from the other.
    for (auto c : {Case{"KungFuCompetition.ZodEzuOrder", "kungfucompetition_haoxiaorder"},
                   Case{"KungFuCompetition.ZodEzuOrderBuy", "kungfucompetition_haoxiaorderbuy"},
                   Case{"KungFuCompetition.RobotTeam", "kungfucompetition_robotteam"},
                   Case{"ChallengeOrderLevel", "challengeorderlevel"}}) {
        ASSERT_NE(cfg::FindTableInfo(c.registry), nullptr) << c.registry;
        EXPECT_EQ(cfg::FindTableInfo(c.registry)->fileName, c.file);
        EXPECT_EQ(cfg::FindTableInfoByFile(c.file)->registryName, c.registry);
    }
    // The file name that the registry name would suggest is not registered, so a source stored
    // under it would not be found.
    EXPECT_EQ(cfg::FindTableInfoByFile("kungfucompetition_zodezuorder"), nullptr);
}

TEST(PassTypeIds, MatchTheListedConstants) {
    using namespace cfg;
    struct TypeCase {
        int32_t id, expected;
    };
    for (auto c : {TypeCase{ChallengeOrderCfg::TypeId, -838491239},
                   TypeCase{ChallengeOrderLevelCfg::TypeId, -377740245},
                   TypeCase{KungFuCompetition::ZodEzuOrderCfg::TypeId, -1230838735},
                   TypeCase{KungFuCompetition::ZodEzuOrderBuyCfg::TypeId, -1795120879},
                   TypeCase{KungFuCompetition::RobotTeamCfg::TypeId, -1966474754},
                   TypeCase{KungFuCompetition::KungFuIntegralCfg::TypeId, 120016005},
                   TypeCase{KungFuCompetition::KungFuRankingRewardCfg::TypeId, 1213741522}})
        EXPECT_EQ(c.id, c.expected);
    cfg::KungFuCompetition::ZodEzuOrderCfg row;
    // The id read from an instance must equal the static constant of its class, the same number as
    // in the list above.
    EXPECT_EQ(row.GetTypeId(), -1230838735);
}

} // namespace
