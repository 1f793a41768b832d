// Enemies, battle chapters, levels and boss behaviours, with the stat, draw and ladder rules.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "config/TableWriter.h"
#include "config/tables/enemies/EnemyTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;

// A roll that hands out the given numbers in order.
cfg::RollInt Scripted(std::deque<int32_t> values) {
    // The queue lives inside the lambda, and each call removes one number whatever range is asked
    // for. A script that is too short would read from an empty queue, so it must cover each roll
    // of the tested draw.
    return [values](int32_t, int32_t) mutable {
        int32_t v = values.front();
        values.pop_front();
        return v;
    };
}

// Makes a weighted pool from pairs of id and weight. The references to enemy rows are left unset,
// so these pools suit rules that read only Id and Weight.
std::vector<cfg::EnemyRandom> Pool(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    std::vector<cfg::EnemyRandom> pool;
    for (auto [id, w] : entries) {
        cfg::EnemyRandom e;
        e.Id = id;
        e.Weight = w;
        pool.push_back(e);
    }
    return pool;
}

class EnemyTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["battleskill"] = R"([{"ID": 2001, "Deploy": {"$type": "SkillDeployAD"},
                                          "Generate": {"$type": "SkillGenerateDefault"}}])";
        // Enemies 1 and 100 are the only rows. Chapter row 7 also names enemy 9 and boss 101,
        // which gives each of its two lists one entry without a row.
        pack.sources["enemy"] = R"([
            {"ID": 1, "Res": "Bandit", "MainComp": "BattleEnemy", "Comps": [{"Type": "BattleHP"}], "BaseHP": 100,
             "BaseAttack": 10, "BaseDefine": 5, "MoveSpeed": 250},
            {"ID": 100, "Res": "Boss", "MainComp": "BattleBoss", "Comps": [{"Type": "AICtrl", "Params": [1]}]}])";
        pack.sources["enemychapter"] = R"([
            {"ID": 7, "ChapterID": 1, "AddHPPer": 0.2, "EnemyInfo": [{"Id": 1, "Weight": 3}, {"Id": 9, "Weight": 1}],
             "BossList": [100, 101]},
            {"ID": 8, "ChapterID": 1}])";
        // Rows 1 and 2 share level 1 and differ in Type, for the two ways of choosing a row. Rows
        // 3, 4 and 5 are the boss levels in rising order, one more than chapter row 7 has bosses.
        pack.sources["enemylevel"] = R"([
            {"ID": 1, "Level": 1, "Type": 1},
            {"ID": 2, "Level": 1, "Type": 0, "AddHPPer": 0.5},
            {"ID": 3, "Level": 3, "IsBossLvl": true},
            {"ID": 4, "Level": 5, "IsBossLvl": true},
            {"ID": 5, "Level": 6, "IsBossLvl": true}])";
        pack.sources["aidata"] = R"([{"ID": 1, "AIBehaviorDatas": [
            {"$type": "BossNormalAIBehavior", "SkillId": 2001, "Interval": 1.5},
            {"$type": "BossDefenseAIBehavior", "DefSkillId": 2001, "DefValue": 0.3, "DefAddMoveSpeed": 50,
             "SkillId": 5, "Interval": 2}]}, {"ID": 2}])";
    }
};

TEST_F(EnemyTables, RowsReferencesAndBehaviours) {
    cfg::Tables& t = pack.Load();
    const auto& ch = t.EnemyChapter->Get(7);
    // Compares addresses: the reference leads to the very row held by the enemy table, not to a
    // copy of it.
    EXPECT_EQ(ch.EnemyInfo[0].Id_Ref.Get(), &t.Enemy->Get(1));
    EXPECT_FALSE(ch.EnemyInfo[1].Id_Ref);
    // The list of references is as long as the list of ids, with null for boss 101, so the same
    // index fits both.
    ASSERT_EQ(ch.BossList_Ref.size(), 2u);
    EXPECT_TRUE(ch.BossList_Ref[0]);
    EXPECT_FALSE(ch.BossList_Ref[1]);
    EXPECT_EQ(t.Enemy->Get(100).Comps[0].Params, std::vector<int32_t>{1});

    const auto& ai = t.AIData->Get(1).AIBehaviorDatas;
    ASSERT_EQ(ai.size(), 2u);
    auto* normal = dynamic_cast<const cfg::BossNormalAIBehavior*>(ai[0].get());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->SkillId_Ref.Get(), &t.BattleSkill->Get(2001));
    auto* defense = dynamic_cast<const cfg::BossDefenseAIBehavior*>(ai[1].get());
    ASSERT_NE(defense, nullptr);
    EXPECT_EQ(defense->DefAddMoveSpeed, 50);
    EXPECT_FALSE(defense->SkillId_Ref);
    // The shield is the DefValue share of the amount passed in: 0.3 of 1000 is 300.
    EXPECT_EQ(defense->Shield(1000), 300);
    EXPECT_TRUE(t.AIData->Get(2).AIBehaviorDatas.empty());
    EXPECT_EQ(cfg::BossNormalAIBehavior::TypeId, -1469007762);
    EXPECT_EQ(cfg::BossDefenseAIBehavior::TypeId, 279785677);
    EXPECT_EQ(cfg::AICfg::TypeId, 62271260);
    EXPECT_EQ(cfg::EnemyCfg::TypeId, 1831866332);
    EXPECT_EQ(cfg::EnemyChapterCfg::TypeId, 2108008031);
    EXPECT_EQ(cfg::EnemyLevelCfg::TypeId, -230037048);
    EXPECT_EQ(cfg::EnemyRandom::TypeId, 1700561483);
}

TEST_F(EnemyTables, RowChoiceAndTheBossLadder) {
    cfg::Tables& t = pack.Load();
    // Rows 7 and 8 both belong to chapter 1, and the earlier one is taken. A chapter without a row
    // gives null.
    EXPECT_EQ(t.EnemyChapter->ForChapter(1)->ID, 7) << "the first row of the chapter";
    EXPECT_EQ(t.EnemyChapter->ForChapter(2), nullptr);
    EXPECT_EQ(t.EnemyLevel->ForLevel(1)->ID, 1) << "whatever its Type";
    // Unlike ForLevel, this passes over row 1, whose Type is 1, and takes row 2 of the same level,
    // whose Type is 0.
    EXPECT_EQ(t.EnemyLevel->ForFastChallenge(1)->ID, 2);

    const auto& ch = t.EnemyChapter->Get(7);
    struct Case {
        int32_t levelId; // 0: no level row
        bool challenge;
        std::optional<int32_t> boss;
    };
    // The boss is picked by how many boss levels have come up to this one. Row 3 is the first and
    // gets 100, row 4 the second and gets 101, and row 5 the third, for which the list has no
    // entry. Without a level row there is no boss. A challenge takes the first boss whatever the
    // level.
    const Case cases[] = {
        {3, false, 100}, {4, false, 101}, {5, false, std::nullopt}, {0, false, std::nullopt}, {5, true, 100}};
    for (auto& c : cases) {
        const cfg::EnemyLevelCfg* level = c.levelId ? &t.EnemyLevel->Get(c.levelId) : nullptr;
        EXPECT_EQ(t.EnemyLevel->BossId(ch, level, c.challenge), c.boss) << c.levelId;
    }
    // Chapter row 8 has an empty boss list, so even a challenge gives no boss and must not read
    // the first entry.
    EXPECT_EQ(t.EnemyLevel->BossId(t.EnemyChapter->Get(8), nullptr, true), std::nullopt);
}

TEST(EnemyRules, StatsUnderTheMultipliers) {
    cfg::EnemyCfg e;
    e.BaseHP = 100;
    e.BaseAttack = 10;
    e.BaseDefine = 7;
    e.MoveSpeed = 250;
    cfg::EnemyChapterCfg ch;
    ch.AddHPPer = 0.2f;
    ch.AddAttackPer = 0.5f;
    cfg::EnemyLevelCfg lv;
    lv.AddHPPer = 0.5f;
    lv.AddDefinePer = 0.5f;
    lv.AddMovePer = 0.1f;
    // The chapter's and the level's bonuses multiply: HP is 100 * 1.2 * 1.5 = 180, where adding
    // them would give 170. A bonus left unset changes nothing, so attack is 10 * 1.5 = 15 from the
    // chapter alone, and speed is 250 * 1.1 = 275 from the level alone.
    auto s = cfg::EnemyStatsFor(e, &ch, &lv);
    EXPECT_EQ(s.HP, 180);
    EXPECT_EQ(s.Attack, 15);
    EXPECT_EQ(s.Def, 10) << "10.5 truncated";
    EXPECT_EQ(s.MoveSpeed, 275);
    // Chapter and level may both be null, and the base values then pass through unchanged.
    auto bare = cfg::EnemyStatsFor(e, nullptr, nullptr);
    EXPECT_EQ(bare.HP, 100);
}

TEST(EnemyRules, WeightedDrawsAndElites) {
    struct Case {
        std::vector<cfg::EnemyRandom> pool;
        int32_t roll;
        int32_t expected; // 0: none
    };
    // With weights 3 and 1, rolls 1 to 3 fall to the first entry and 4 to the second. An entry of
    // weight 0 is passed over while another has weight, but if the weights add up to 0 the first
    // entry is taken. Only an empty pool gives no enemy.
    const Case cases[] = {
        {{}, 1, 0},
        {Pool({{5, 0}}), 1, 5},
        {Pool({{1, 3}, {2, 1}}), 3, 1},
        {Pool({{1, 3}, {2, 1}}), 4, 2},
        {Pool({{1, 0}, {2, 2}}), 1, 2},
        {Pool({{1, 0}, {2, 0}}), 1, 1},
    };
    for (auto& c : cases) {
        const cfg::EnemyRandom* e = cfg::DrawEnemy(c.pool, Scripted({c.roll}));
        EXPECT_EQ(e ? e->Id : 0, c.expected) << c.roll;
    }
    // The rate is a percentage and the roll has to be at or below it: 10 hits at a rate of 10 and
    // 11 misses. A rate of 0 misses even on the lowest roll, 1.
    EXPECT_FALSE(cfg::DrawsElite(0, Scripted({1})));
    EXPECT_TRUE(cfg::DrawsElite(100, Scripted({100})));
    EXPECT_TRUE(cfg::DrawsElite(10, Scripted({10})));
    EXPECT_FALSE(cfg::DrawsElite(10, Scripted({11})));
}

TEST(EnemyRules, PreCreationShares) {
    cfg::EnemyChapterCfg ch;
    ch.EnemyInfo = Pool({{1, 2}, {2, 1}});
    ch.EliteInfo = Pool({{3, 1}});
    ch.FlyEnemyInfo = Pool({{4, 1}});
    cfg::EnemyLevelCfg lv;
    lv.SpawnCount = 2;
    lv.EnemyCount = 5;
    lv.EliteRate = 15;
    lv.FlyEnemyInfo = {2, 4, 3};
    // Two spawns of 5 make 10 enemies, and 15 percent of them is the 1.5 that is rounded up to 2
    // elites. The normal ones are shared 2 to 1 by weight, as 6 and 3. The 12 flying ones match 4
    // * 3, the second and third figures of the level's list.
    auto p = cfg::EnemyPreCreateCounts(ch, lv, 1);
    EXPECT_EQ(p.normal, (std::vector<std::pair<int32_t, int32_t>>{{1, 6}, {2, 3}}));
    EXPECT_EQ(p.elite, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}})) << "ceiling of 1.5";
    EXPECT_EQ(p.flying, (std::vector<std::pair<int32_t, int32_t>>{{4, 12}}));
    EXPECT_EQ(p.bosses, 0);
    // With two figures in place of three the flying list counts as incomplete, and no flying
    // enemies are prepared. The boss comes from the level's flag, although this chapter lists no
    // bosses.
    lv.FlyEnemyInfo = {2, 4};
    lv.IsBossLvl = true;
    p = cfg::EnemyPreCreateCounts(ch, lv, 1);
    EXPECT_TRUE(p.flying.empty());
    EXPECT_EQ(p.bosses, 1);

    // With IsGenRefresh at 2 the level offers no gens and the crowd flag takes effect. With 1 the
    // crowd stays hidden although IsCrowd is still set.
    cfg::EnemyLevelCfg flags;
    flags.IsGenRefresh = 2;
    flags.IsCrowd = 1;
    EXPECT_FALSE(flags.OffersGens());
    EXPECT_TRUE(flags.ShowsCrowd());
    flags.IsGenRefresh = 1;
    EXPECT_FALSE(flags.ShowsCrowd());
}

TEST_F(EnemyTables, AnUnknownBehaviourKindFailsNamingTheTableFile) {
    cfg::TableWriter w;
    w.WriteInt(1);   // one row
    w.WriteInt(1);   // ID
    w.WriteInt(1);   // one behaviour
    // The list promises one behaviour, and this id belongs to neither behaviour kind, so the load
    // has to fail here, with an error that names the table.
    w.WriteInt(777); // of no kind
    pack.raw["aidata"] = w.Take();
    try {
        pack.Load();
        ADD_FAILURE() << "accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"aidata\""), std::string::npos) << e.what();
    }
}

} // namespace
