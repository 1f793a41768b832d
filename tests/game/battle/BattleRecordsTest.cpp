#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRecords.h"

using namespace Game::Battle;

namespace {

TEST(BattleRecordsTest, EqualityOfTeamRecords) {
    // The values stand in the order ID, Star, HP, Attack, Def, AddSkillHurtP.
    MakeHeroData a{12, 3, 1000, 200, 50, 150};
    MakeHeroData onlyBonus = a;
    onlyBonus.AddSkillHurtP = 151;
    // Equals takes pointers and accepts null: two nulls are equal, a null and a record are not.
    EXPECT_TRUE(MakeHeroData::Equals(nullptr, nullptr));
    EXPECT_FALSE(MakeHeroData::Equals(&a, nullptr));
    EXPECT_FALSE(MakeHeroData::Equals(nullptr, &a));
    EXPECT_TRUE(MakeHeroData::Equals(&a, &a));
    EXPECT_FALSE(MakeHeroData::Equals(&a, &onlyBonus));

    MakeHeroDataV2 v{12, 3, 1000, 200, 50, 150, R"({"FinnalAttrDict":{"1":200}})"};
    MakeHeroDataV2 w = v;
    EXPECT_TRUE(MakeHeroDataV2::Equals(&v, &w));
    w.AttrStr = R"({"FinnalAttrDict": {"1":200}})"; // same meaning, other text
    EXPECT_FALSE(MakeHeroDataV2::Equals(&v, &w));
}

TEST(BattleRecordsTest, TheJsonFormOtherClientsReadKeepsItsMemberNames) {
    PlayerBattleDataV2 team;
    team.MakeHeroDataList.push_back(MakeHeroDataV2{12, 3, 1000, 200, 50, 150, "x"});
    team.CarrySkillDataList = {7, 8};
    nlohmann::json j = team;
    // nlohmann::json sorts object keys, so the text is alphabetical whatever order the members are
    // declared or written in. Renaming a member would change this text and break readers of it.
    EXPECT_EQ(j.dump(),
              R"({"CarrySkillDataList":[7,8],"MakeHeroDataList":[{"AddSkillHurtP":150,"Attack":200,)"
              R"("AttrStr":"x","Def":50,"HP":1000,"ID":12,"Star":3}]})");
    PlayerBattleDataV2 back = j.get<PlayerBattleDataV2>();
    ASSERT_EQ(back.MakeHeroDataList.size(), 1u);
    EXPECT_TRUE(MakeHeroDataV2::Equals(&back.MakeHeroDataList[0], &team.MakeHeroDataList[0]));
    EXPECT_EQ(back.CarrySkillDataList, team.CarrySkillDataList);

    // A first-version record: missing members keep their defaults, unknown ones are skipped.
    auto v2 = nlohmann::json::parse(R"({"ID":5,"Star":2,"Extra":true})").get<MakeHeroDataV2>();
    EXPECT_EQ(v2.ID, 5);
    EXPECT_EQ(v2.HP, 0);
    EXPECT_EQ(v2.AttrStr, "");
    // A member of the wrong kind refuses the record instead of yielding half of it.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"ID":"five"})").get<MakeHeroData>(),
                 nlohmann::json::exception);
}

TEST(BattleRecordsTest, AFirstVersionSnapshotBecomesASecondVersionWithEmptyAttributeTexts) {
    EXPECT_FALSE(BattleHelper::PlayerBattleDataToPlayerBattleDataV2(nullptr).has_value());
    PlayerBattleData v1{{MakeHeroData{1, 2, 3, 4, 5, 6}}, {9}};
    auto v2 = BattleHelper::PlayerBattleDataToPlayerBattleDataV2(&v1);
    ASSERT_TRUE(v2.has_value());
    ASSERT_EQ(v2->MakeHeroDataList.size(), 1u);
    const MakeHeroDataV2& h = v2->MakeHeroDataList[0];
    // Widened to one type so that a single comparison covers all the numbers and catches two
    // swapped fields.
    EXPECT_EQ((std::vector<int64_t>{h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP}),
              (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(h.AttrStr, "");
    EXPECT_EQ(v2->CarrySkillDataList, std::vector<int32_t>{9});
}

struct Heroes : IHeroSystem {
    int64_t GetPreUpgradeAttrValue(int32_t id, cfg::Role::AttrType type, int32_t star) const override {
        // For hero 1 with 2 stars, HP (type 2) gives 1000 + 20 + 2 = 1022 and Attack (type 1)
        // gives 1012.
        return id * 1000 + static_cast<int32_t>(type) * 10 + star;
    }
    int64_t GetInitialAttrValue(int32_t id, cfg::Role::AttrType type, int32_t level,
                                int32_t star) const override {
        // Uses 100 per id instead of 1000, so a value from the wrong getter cannot pass for this
        // one.
        return id * 100 + static_cast<int32_t>(type) * 10 + level + star;
    }
    const Game::Runtime::AllAttrsCtrl* GetHeroAttrsCtrl(int32_t) const override { return nullptr; }
};
struct Manuals : ICheatsSystem {
    // Only hero 1 has an entry, which leaves hero 3 to cover the missing one.
    std::map<int32_t, float> GetHeroDamageAttr() const override { return {{1, 12.345f}}; }
};

TEST(BattleRecordsTest, TeamRecordsSkipEmptyPlacesAndNeedTheirSystems) {
    Heroes heroes;
    Manuals manuals;
    // The middle place, with id -1, is empty and gets no record, so hero 3 moves up to index 1 in
    // the results.
    std::vector<CombatPrepareHero> team{{1, 2}, {-1, 0}, {3, 1}};
    auto records = BattleHelper::MakeTeamData(team, &heroes, &manuals);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].HP, 1000 + 20 + 2);
    EXPECT_EQ((*records)[0].Attack, 1000 + 10 + 2);
    EXPECT_EQ((*records)[0].AddSkillHurtP, 1234) << "the manuals' percentage x 100, truncated";
    EXPECT_EQ((*records)[1].AddSkillHurtP, 0) << "no entry for the hero";
    // An empty team gives no value at all instead of an empty list, and so does a missing hero
    // system.
    EXPECT_FALSE(BattleHelper::MakeTeamData({}, &heroes, &manuals).has_value());
    EXPECT_FALSE(BattleHelper::MakeTeamData(team, nullptr, &manuals).has_value());

    auto initial = BattleHelper::MakeInitialTeamDataV2(team, &heroes);
    ASSERT_TRUE(initial.has_value());
    // Hero 3, Def (type 3), level 1 and 1 star: 300 + 30 + 1 + 1 = 332.
    EXPECT_EQ((*initial)[1].Def, 300 + 30 + 1 + 1) << "level 1, without bonuses";
    EXPECT_EQ((*initial)[1].AddSkillHurtP, 0);
}

} // namespace
