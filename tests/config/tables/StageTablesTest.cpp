// Chapters, elite chapters, dungeons, sweep levels, custom levels and the strengthening assistant:
// rows, references, the reward family and the level, reward, unlock and ordering rules; and the demo
// pack's stages.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "config/AllTables.h"
#include "config/ConfigPack.h"
#include "config/TableWriter.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/custom/CustomTables.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "framework/base/Exceptions.h"
#include "tests/config/PackFixture.h"

namespace {

using ConfigTest::ConfigFixture;
using List = std::vector<std::pair<int32_t, int64_t>>;

// Flattens rewards into plain pairs so that whole lists can be compared in one EXPECT_EQ. List
// order is kept and therefore is part of what the comparison checks.
List Items(const std::vector<cfg::item::Simple>& list) {
    List out;
    for (auto& s : list)
        out.emplace_back(s.Id, s.Num);
    return out;
}

// Builds chapters on both sides of the main and elite split: 1 and 2 are main, 10001 is elite and
// 10000 lies between them. Some rewards name items that have no row.
class ChapterTables : public ConfigFixture {
protected:
    void SetUp() override {
        // Only 1001 carries the Silver flag. Items 9 and 77, used in the rewards below, are
        // absent, so their references come out null.
        pack.sources["items_item"] = R"([{"ID": 1001, "Flag": "Silver"}, {"ID": 2001}])";
        // The first level lists a plain item ahead of two Silver entries, 40 and 90, so position
        // and flag can be told apart. The second level has only a relay entry, which names no item
        // at all.
        pack.sources["chapter_chapterreward"] = R"([
            {"ID": 1, "ChapterID": 1, "Level": 1, "FirstPassGift": [{"Id": 2001, "Num": 1}],
             "GuaJiGain": [{"$type": "Chapter.GuaJiGain", "Item": {"Id": 2001, "Num": 3}, "Probability": 1},
                           {"$type": "Chapter.GuaJiGain", "Item": {"Id": 1001, "Num": 40}, "Probability": 1},
                           {"$type": "Chapter.GuaJiGain", "Item": {"Id": 1001, "Num": 90}, "Probability": 1}],
             "InnerReward": [{"Id": 2001, "Min": 1, "Max": 2}]},
            {"ID": 2, "ChapterID": 1, "Level": 2,
             "GuaJiGain": [{"$type": "Chapter.GuaJiGainRelayActivity", "Num": 5, "Probability": 0.5}]},
            {"ID": 3, "ChapterID": 2, "Level": 1, "FirstPassGift": [{"Id": 9, "Num": 1}],
             "OuterReward": [{"$type": "item.RewardInTable", "Item": {"Id": 2001, "Num": 1}}]},
            {"ID": 4, "ChapterID": 10000, "Level": 1},
            {"ID": 101, "ChapterID": 10001, "Level": 1}, {"ID": 102, "ChapterID": 10001, "Level": 2}])";
        pack.sources["chapter_unlockbychapter"] = R"([{"ChapterID": 1, "HeroPlaceByChapter": 4}])";
        pack.sources["chapter_mainviewlockbtn"] = R"([{"ID": 5, "UnlockYear": 2}])";
        // PassReward2 is left out, which reads as an empty list. The second limit has empty
        // Params, which is different from a limit with the value 0.
        pack.sources["elitechapter"] = R"([{"ChapterId": 10001, "ElitLimits": [
            {"Type": "AddEliteRate", "Params": [10]}, {"Type": "AddSpawnBossCount", "Params": []}],
            "PassReward1": [{"Id": 2001, "Num": 1}], "PassReward3": [{"Id": 77, "Num": 1}]}])";
    }
};

TEST_F(ChapterTables, LevelsSplitIntoMainAndEliteWithTheirFallbacks) {
    cfg::Tables& t = pack.Load();
    const auto& r = *t.ChapterReward;
    // MainRows and EliteRows divide the same table by chapter number, and PassRewardTrack goes on
    // to drop rows that give nothing for a first pass.
    std::vector<int32_t> main, elite, track;
    for (auto* row : r.MainRows())
        main.push_back(row->ID);
    for (auto* row : r.EliteRows())
        elite.push_back(row->ID);
    for (auto* row : r.PassRewardTrack())
        track.push_back(row->ID);
    EXPECT_EQ(main, (std::vector<int32_t>{1, 2, 3})) << "10000 is neither main nor elite";
    EXPECT_EQ(elite, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(track, (std::vector<int32_t>{1, 3})) << "a level without a first-pass gift is skipped";

    struct Case {
        int32_t chapter, level, main, elite;
    };
    // An exact match wins in both lookups, even when EliteLevel is asked for main chapter 1.
    // Without a match, MainLevel falls back to row 3, the last main level, but gives null for a
    // chapter above 10000. EliteLevel falls back to row 102 in either case, so 1-9 gives 3 and
    // 102.
    for (auto c : {Case{1, 2, 2, 2}, Case{1, 9, 3, 102}, Case{7, 1, 3, 102}, Case{10001, 1, 101, 101},
                   Case{10001, 5, 0, 102}, Case{10002, 1, 0, 102}}) {
        // MainLevel may return null, which the table of cases writes as 0, an id no row uses.
        // EliteLevel is dereferenced directly because each case here yields a row.
        auto* m = r.MainLevel(c.chapter, c.level);
        EXPECT_EQ(m ? m->ID : 0, c.main) << c.chapter << "-" << c.level;
        EXPECT_EQ(r.EliteLevel(c.chapter, c.level)->ID, c.elite) << c.chapter << "-" << c.level;
    }
    // Get with a chapter and level is the strict lookup: a missing level gives null, with no
    // fallback row.
    EXPECT_EQ(r.Get(1, 3), nullptr);
    // The check looks at the row with the next id: 2 is still in chapter 1, so level 1 is not the
    // last. Ids must therefore stay consecutive within a chapter.
    EXPECT_FALSE(r.IsLastOfChapter(*r.MainById(1)));
    EXPECT_TRUE(r.IsLastOfChapter(*r.MainById(2))) << "the next id belongs to a later chapter";
    EXPECT_TRUE(r.IsLastOfChapter(*r.Get(10001, 2))) << "no next id";
    // Row 101 exists, but MainById hides it because it is an elite level.
    EXPECT_EQ(r.MainById(101), nullptr);
}

TEST_F(ChapterTables, RewardsResolveAndTheSilverRateIsTheFirstSilverEntry) {
    cfg::Tables& t = pack.Load();
    const auto& first = *t.ChapterReward->Get(1, 1);
    // The scan passes item 2001, takes 40 from the first Silver entry and stops there; 90 is
    // neither added nor preferred.
    EXPECT_EQ(first.SilverIdleRate(), 40);
    EXPECT_EQ(t.ChapterReward->Get(1, 2)->SilverIdleRate(), 0) << "no Silver entry: a rate of 0";
    EXPECT_TRUE(first.FirstPassGift[0].Id_Ref);
    EXPECT_TRUE(first.InnerReward[0].Id_Ref);
    // Idle entries are polymorphic, so the item is reachable only after casting to the kind that
    // has one. The relay kind below carries a bare Num.
    auto* g = dynamic_cast<const cfg::Chapter::GuaJiGain*>(first.GuaJiGain[0].get());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Item.Id_Ref);
    auto* relay = dynamic_cast<const cfg::Chapter::GuaJiGainRelayActivity*>(
        t.ChapterReward->Get(1, 2)->GuaJiGain[0].get());
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->Num, 5);
    // Item 9 has no row. The load still succeeds and leaves a null reference, so a user of the
    // reward must test Id_Ref before following it.
    EXPECT_FALSE(t.ChapterReward->Get(2, 1)->FirstPassGift[0].Id_Ref);

    EXPECT_EQ(t.UnLockByChapter->HeroPlaces(1), 4);
    EXPECT_EQ(t.UnLockByChapter->HeroPlaces(2), 0) << "a chapter without a row";
    struct Btn {
        int32_t id, highest;
        bool unlocked;
    };
    // UnlockYear is compared with the highest chapter, inclusively: button 5 needs 2, so 1 is
    // locked and 2 is open. Button 2 has no row and stays locked even at 99.
    for (auto c : {Btn{5, 1, false}, Btn{5, 2, true}, Btn{2, 99, false}})
        EXPECT_EQ(t.MainViewLockBtn->IsUnlocked(c.id, c.highest), c.unlocked) << c.id << " at " << c.highest;
}

TEST_F(ChapterTables, AnUnknownRewardKindFailsTheLoad) {
    // Lists are written as a count followed by their entries, so the 0 alone stands for the empty
    // gift list. The last int sits where the kind of the first idle entry is read, and the load
    // must stop there.
    cfg::TableWriter w;
    w.WriteInt(1); // one row
    w.WriteInt(1); // ID
    w.WriteInt(1); // ChapterID
    w.WriteInt(1); // Level
    w.WriteInt(0); // no first-pass gift
    w.WriteInt(1); // one idle entry
    w.WriteInt(12345);
    pack.raw["chapter_chapterreward"] = w.Take();
    try {
        pack.Load();
        ADD_FAILURE() << "accepted";
    } catch (const Lumo::ConfigFormatError& e) {
        // The message must name both the table and the bad id, since one without the other would
        // not lead to the faulty row data.
        EXPECT_NE(std::string(e.what()).find("\"chapter_chapterreward\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown type id 12345"), std::string::npos) << e.what();
    }
}

TEST_F(ChapterTables, EliteEffectsAndPassRewards) {
    cfg::Tables& t = pack.Load();
    const auto& e = t.EliteChapter->Get(10001);
    EXPECT_TRUE(e.PassReward1[0].Id_Ref);
    EXPECT_FALSE(e.PassReward3[0].Id_Ref);
    // Amount is optional so that a caller can tell a limit of 10 from one with no value to apply.
    EXPECT_EQ(e.ElitLimits[0].Amount(), 10);
    EXPECT_EQ(e.ElitLimits[1].Amount(), std::nullopt) << "empty Params: the property stays as it is";
    for (auto& l : e.ElitLimits)
        EXPECT_TRUE(cfg::IsEliteEffectName(l.Type)) << l.Type;
    EXPECT_FALSE(cfg::IsEliteEffectName("limitcareer")) << "names are case-sensitive";
    // The id is the chapter times 100 plus the tier: 10001 * 100 + 2 = 1000102. EarnedRewards
    // below recognises tiers already granted by these same ids.
    EXPECT_EQ(e.RewardId(2), 1000102);

    struct Case {
        int32_t chosen;
        std::vector<int64_t> granted;
        std::vector<int32_t> earned;
    };
    // Choosing a number earns the tiers up to it, less those already granted. With 3 chosen and
    // the ids of tiers 1 and 2 granted, only 3 is left. Choosing 5 gives no more than the three
    // tiers that exist.
    for (auto& c :
         {Case{0, {}, {}}, Case{2, {}, {1, 2}}, Case{3, {1000101, 1000102}, {3}}, Case{5, {}, {1, 2, 3}}})
        EXPECT_EQ(e.EarnedRewards(c.chosen, c.granted), c.earned) << c.chosen;
    // A tier left out of the JSON is an empty list behind a valid pointer. Null is kept for a tier
    // number that does not exist, so callers must check the pointer before the size.
    EXPECT_EQ(e.PassReward(2)->size(), 0u);
    EXPECT_EQ(e.PassReward(4), nullptr);
}

// Covers two kinds of dungeon run on shared enemy tables. Career 8 and dungeon 2 have no rows,
// while their references are used by rows that do exist.
class DungeonTables : public ConfigFixture {
protected:
    void SetUp() override {
        pack.sources["items_item"] = R"([{"ID": 2011}, {"ID": 1001}])";
        pack.sources["heros_fetters"] = R"([{"ID": 1}])";
        pack.sources["enemychapter"] = R"([{"ID": 3}])";
        pack.sources["enemylevel"] =
            R"([{"ID": 101, "Level": 1}, {"ID": 102, "Level": 1}, {"ID": 103, "Level": 2}])";
        pack.sources["dungeon"] = R"([{"Id": 1, "CareersList": [1, 8], "CoinId": 2011}])";
        // Row 12 belongs to another dungeon and sits between the two rows of dungeon 1, so picking
        // a range of neighbouring rows would give a wrong list.
        pack.sources["dungeondifficult"] = R"([
            {"Id": 11, "DungeonId": 1, "DungeonDifCount": 1, "Des": "初阶", "ChapterId": 3, "LevelId": 101,
             "SkillList": [301], "RondomRangeProbList": [{"Id": 2011, "Num": 1, "Probability": 1}]},
            {"Id": 12, "DungeonId": 2, "DungeonDifCount": 1},
            {"Id": 13, "DungeonId": 1, "DungeonDifCount": 2}])";
        pack.sources["sweepdungeon"] = R"([{"Id": 1, "Des": "简单", "ChapterId": 3}])";
        // The two levels list the same items in opposite order, which shows whether rewards are
        // merged by item id and not by position.
        pack.sources["sweepdifcountlevel"] = R"([
            {"Id": 1, "DungeonId": 1, "LevelId": 102, "LevelRewards": [{"Id": 1001, "Num": 100}, {"Id": 2011, "Num": 1}],
             "DefeatTargetEnemyCount": 50},
            {"Id": 2, "DungeonId": 1, "LevelId": 103, "LevelRewards": [{"Id": 2011, "Num": 2}, {"Id": 1001, "Num": 50}],
             "DefeatTargetEnemyCount": 120}])";
        pack.sources["sweepfirstpassrewards"] = R"([{"Id": 1, "DungeonId": 1, "DefeatEnemyCount": 40},
            {"Id": 2, "DungeonId": 1, "DefeatEnemyCount": 80}, {"Id": 3, "DungeonId": 2}])";
    }
};

TEST_F(DungeonTables, DifficultiesResolveAndOpenOneAtATime) {
    cfg::Tables& t = pack.Load();
    const auto& d = t.Dungeon->Get(1);
    ASSERT_EQ(d.CareersList_Ref.size(), 2u);
    EXPECT_TRUE(d.CareersList_Ref[0]);
    EXPECT_FALSE(d.CareersList_Ref[1]);
    EXPECT_TRUE(d.CoinId_Ref);
    EXPECT_TRUE(d.IsUnlocked(0)) << "UnLockPassChapter 0: open from the start";

    // Filters by dungeon and keeps table order, giving rows 11 and 13. The size is asserted first
    // because the cases below index into this list.
    auto rows = t.DungeonDifficult->OfDungeon(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Id, 13);
    const auto& first = *rows[0];
    EXPECT_EQ(first.DungeonId_Ref->Id, 1);
    EXPECT_TRUE(first.ChapterId_Ref);
    EXPECT_EQ(first.LevelId_Ref->ID, 101);
    ASSERT_EQ(first.SkillList_Ref.size(), 1u);
    EXPECT_FALSE(first.SkillList_Ref[0]);
    EXPECT_FALSE(t.DungeonDifficult->Get(12).DungeonId_Ref);

    struct Case {
        size_t row;
        int32_t progress;
        bool open;
        int32_t after;
    };
    // A win moves progress by one step, and only when the difficulty is not below it. Difficulty 2
    // at progress 1 is closed and would lead to 2, not 3; winning difficulty 1 again at progress 2
    // leaves it at 2.
    for (auto c : {Case{0, 1, true, 2}, Case{1, 1, false, 2}, Case{0, 2, true, 2}, Case{1, 2, true, 3}})
        EXPECT_EQ(
            std::make_pair(rows[c.row]->IsUnlocked(c.progress), rows[c.row]->ProgressAfterWin(c.progress)),
            std::make_pair(c.open, c.after))
            << rows[c.row]->Id << " at " << c.progress;

    const auto& chance = first.RondomRangeProbList[0];
    // The table row is const, so the zero-probability entry is made from a copy and the loaded
    // data stays unchanged.
    cfg::item::RondomRangeProb never = chance;
    never.Probability = 0;
    // The draw is compared inclusively, so a draw of exactly 1 still drops at probability 1. The
    // same rule lets a draw of exactly 0 drop at probability 0, while 0.0001 does not.
    for (float draw : {0.f, 0.5f, 1.f})
        EXPECT_TRUE(cfg::ChanceRewardDrops(chance, draw)) << "probability 1 always drops";
    EXPECT_TRUE(cfg::ChanceRewardDrops(never, 0));
    EXPECT_FALSE(cfg::ChanceRewardDrops(never, 0.0001f));
}

TEST_F(DungeonTables, SweepRunsPayTheLevelsWonAndTiersFollowTheBestKills) {
    cfg::Tables& t = pack.Load();
    const auto& lv = *t.SweepDifCountLevel;
    EXPECT_EQ(lv.Get(1).DungeonId_Ref->Id, 1);
    EXPECT_EQ(lv.Get(2).LevelId_Ref->Level, 2);
    EXPECT_TRUE(t.SweepDungeon->Get(1).ChapterId_Ref);
    struct Case {
        int32_t won;
        float lift;
        List reward;
    };
    // Rewards of the levels won are summed by item: 100 + 50 = 150 of 1001 and 1 + 2 = 3 of 2011.
    // Nine wins pay the same as two because only two levels exist. A lift of 0.5 turns 150 into
    // 225, and 3 into 4 because fractions are dropped. Item 1001 stays first although level 2
    // lists it last.
    for (auto& c :
         {Case{0, 0, {}}, Case{1, 0, {{1001, 100}, {2011, 1}}}, Case{2, 0, {{1001, 150}, {2011, 3}}},
          Case{9, 0, {{1001, 150}, {2011, 3}}}, Case{2, 0.5f, {{1001, 225}, {2011, 4}}}})
        EXPECT_EQ(Items(lv.RunReward(1, c.won, c.lift)), c.reward) << c.won << " won, lift " << c.lift;
    // The kill target is inclusive: 120 kills win when time runs out and 119 do not.
    EXPECT_FALSE(lv.Get(2).WinsOnTimeout(119)) << "one kill short";
    EXPECT_TRUE(lv.Get(2).WinsOnTimeout(120));

    struct Tier {
        int64_t kills;
        size_t reached;
    };
    // Tiers open at 40 and 80 kills, with the exact number enough. At 500 both are reached, and
    // the row of dungeon 2 is not counted although it sets no kill count.
    for (auto c : {Tier{39, 0}, Tier{40, 1}, Tier{500, 2}})
        EXPECT_EQ(t.SweepFirstPassRewards->Reached(1, c.kills).size(), c.reached) << c.kills;
}

TEST_F(ConfigFixture, CustomLevelsAndTheirStages) {
    pack.sources["heros_fetters"] = R"([{"ID": 1}])";
    pack.sources["heros_hero"] = R"([{"ID": 30001}])";
    pack.sources["genconfig"] = R"([{"ID": 1}])";
    pack.sources["enemychapter"] = R"([{"ID": 1}])";
    pack.sources["enemylevel"] = R"([{"ID": 2, "Level": 3}])";
    pack.sources["customeleveltitle"] = R"([{"Stage": 1, "Title": "初出茅庐"}])";
    // Level holds the id of an enemy level row, not its level number: id 2 leads to the row whose
    // Level is 3. Hero 30009 and career 7 have no rows.
    pack.sources["customlevel"] = R"([
        {"Id": 1, "Stage": 1, "Heros": [30001, 30009], "Gems": [1], "HeroStar": 2, "Chapter": 1, "Level": 2},
        {"Id": 2, "Stage": 2, "Career": 1},
        {"Id": 3, "Stage": 1, "Career": 7}])";
    // The source is a raw string, so the backslash and t reach the JSON parser, which turns them
    // into a tab. That gives a dialog made only of white space.
    pack.sources["customstory"] = R"([{"Id": 1, "Stage": 2, "BGM": " ", "DialogContent": "\t"},
        {"Id": 2, "Stage": 1, "BGM": "bgm", "DialogContent": "走"}, {"Id": 3, "Stage": 2, "BGM": "", "DialogContent": "好"}])";
    cfg::Tables& t = pack.Load();
    const auto& one = t.CustomLevel->Get(1);
    EXPECT_EQ(one.Stage_Ref->Title, "初出茅庐");
    EXPECT_FALSE(one.Career_Ref) << "no career";
    EXPECT_TRUE(one.Heros_Ref[0]);
    EXPECT_FALSE(one.Heros_Ref[1]);
    EXPECT_TRUE(one.Gems_Ref[0]);
    EXPECT_EQ(one.Level_Ref->Level, 3);
    // The row gives Gems but no GemStar, so the answer depends on whether the gem list has entries
    // and not on the star value.
    EXPECT_TRUE(one.SetsGemStar());
    EXPECT_TRUE(t.CustomLevel->Get(2).Career_Ref);
    EXPECT_FALSE(t.CustomLevel->Get(2).SetsGemStar()) << "no Gems: GemStar is not applied";
    EXPECT_FALSE(t.CustomLevel->Get(3).Career_Ref) << "an unknown career";
    EXPECT_FALSE(t.CustomLevel->Get(2).Stage_Ref);

    // Both lists come out as 1 and 3, but from different stages: levels are filtered by stage 1
    // and stories by stage 2.
    std::vector<int32_t> levels, story;
    for (auto* r : t.CustomLevel->OfStage(1))
        levels.push_back(r->Id);
    for (auto* r : t.CustomStory->OfStage(2))
        story.push_back(r->Id);
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(story, (std::vector<int32_t>{1, 3}));
    // Blank text counts as empty in both checks: a BGM of one space or of no characters keeps the
    // current music, and a lone tab is no dialog.
    EXPECT_TRUE(t.CustomStory->Get(1).KeepsMusic());
    EXPECT_FALSE(t.CustomStory->Get(1).HasDialog());
    EXPECT_TRUE(t.CustomStory->Get(3).KeepsMusic());
    EXPECT_FALSE(t.CustomStory->Get(2).KeepsMusic());
    EXPECT_TRUE(t.CustomStory->Get(2).HasDialog());
}

TEST(CustomRules, PresetHeroCopiesFollowTheStarMergeTable) {
    // Maps a star to the extra copies needed to reach it. Stars above 4 have no entry here.
    cfg::ConfigMap<int32_t, int32_t> need;
    need.emplace(2, 2);
    need.emplace(3, 3);
    need.emplace(4, 5);
    cfg::CustomLevelCfg row;
    struct Case {
        int32_t star, copies;
    };
    // One copy is the starting point and the entry for each star up to the target is added: star 3
    // needs 1 + 2 + 3 = 6. Star 9 stops growing at 1 + 2 + 3 + 5 = 11, because missing entries add
    // nothing.
    for (auto c : {Case{1, 1}, Case{2, 3}, Case{3, 6}, Case{9, 11}}) {
        row.HeroStar = c.star;
        EXPECT_EQ(row.HeroCopies(need), c.copies) << c.star;
    }
}

TEST(CustomRules, TheAssistantPutsTheLeastAdvancedFirst) {
    cfg::StrengthenAssistantCfg row;
    row.EquipAveLevel = 10;
    row.XiuWeiLevel = 4;
    row.CheatsAveLevel = 0;
    row.HeroAveLevel = 20;
    using T = cfg::StrengthenType;
    // The current values are given in the order equip, XiuWei, cheats, hero. Divided by their
    // targets they are 5/10, 4/4, 0/0 and 2/20, and the smallest comes first, so the hero at 0.1
    // leads.
    auto order = cfg::StrengthenOrder(row, {5, 4, 0, 2});
    std::vector<T> types;
    for (auto& p : order)
        types.push_back(p.type);
    EXPECT_EQ(types, (std::vector<T>{T::Hero, T::Equip, T::XiuWei, T::Cheats}));
    EXPECT_FLOAT_EQ(order[2].progress, 1) << "a target equal to the current value";
    // Infinity puts a dimension without a target last. Working out 0/0 would give NaN, which
    // cannot be ordered and would upset the sort.
    EXPECT_EQ(order[3].progress, std::numeric_limits<float>::infinity()) << "a target of 0 counts as reached";

    // Equip, XiuWei and hero all stand at exactly 1 here, so the result rests on the sort being
    // stable.
    auto tie = cfg::StrengthenOrder(row, {10, 4, 3, 20});
    EXPECT_EQ(tie[0].type, T::Equip) << "equal progress keeps the dimension order";
}

// The numbers are literals, so any change to an id shows up here. The idle reward kinds depend on
// theirs directly, because the loader picks the class of an entry by this id.
TEST(StageTypeIds, MatchTheirClassNames) {
    struct TypeCase {
        int32_t id, expected;
    };
    using namespace cfg;
    for (auto c :
         {TypeCase{Chapter::ChapterRewardCfg::TypeId, -301124439},
          TypeCase{Chapter::UnLockByChapterCfg::TypeId, -511783533},
          TypeCase{Chapter::MainViewLockBtnCfg::TypeId, 2103938962},
          TypeCase{Chapter::GuaJiGain::TypeId, 347247568},
          TypeCase{Chapter::GuaJiGainRelayActivity::TypeId, 6588112},
          TypeCase{EliteChapterCfg::TypeId, 133413802}, TypeCase{ElitLimit::TypeId, 1177660073},
          TypeCase{DungeonCfg::TypeId, 1154783082}, TypeCase{DungeonDifficultCfg::TypeId, 626763456},
          TypeCase{SweepDungeonCfg::TypeId, -1410939082}, TypeCase{SweepDifCountLevelCfg::TypeId, -63310758},
          TypeCase{SweepFirstPassRewardsCfg::TypeId, -1884793355},
          TypeCase{CustomLevelCfg::TypeId, -1658631951}, TypeCase{CustomeLevelTitleCfg::TypeId, -1584790532},
          TypeCase{CustomStoryCfg::TypeId, -2104219168},
          TypeCase{StrengthenAssistantCfg::TypeId, -1976573296}})
        EXPECT_EQ(c.id, c.expected);
}

// The demo content the battle and growth features run on.
TEST_F(ConfigFixture, TheDemoPackHoldsEveryKindOfStage) {
    // The path starts from a source directory set at build time, so the test does not depend on
    // the directory it is run from. The demo JSON is packed afresh here, which also makes a source
    // that cannot be built fail this test.
    auto bytes = cfg::BuildPack(std::filesystem::path(GAME_SOURCE_DIR) / "content/config");
    // The tables go into ConfigManager and not through the fixture's pack, so this call must come
    // before Tables() is dereferenced.
    Game::Runtime::ConfigManager::InitFromPack(bytes);
    cfg::Tables& t = *Game::Runtime::ConfigManager::Tables();
    std::vector<int32_t> chapterOne;
    for (auto* row : t.ChapterReward->MainRows())
        if (row->ChapterID == 1) chapterOne.push_back(row->Level);
    // Pins the demo levels of chapter 1 exactly, including their order; adding a level to the
    // content means changing this list.
    EXPECT_EQ(chapterOne, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(t.EliteChapter->DataList().size(), 1u);
    EXPECT_FALSE(t.ChapterReward->EliteRows().empty());
    // An ASSERT is needed here because the next line takes element 0 of the list.
    ASSERT_EQ(t.Dungeon->DataList().size(), 1u);
    EXPECT_FALSE(t.DungeonDifficult->OfDungeon(t.Dungeon->DataList()[0]->Id).empty());
    ASSERT_FALSE(t.SweepDifCountLevel->DataList().empty());
    EXPECT_TRUE(t.SweepDifCountLevel->DataList()[0]->LevelId_Ref);
    auto tutorial = t.CustomLevel->OfStage(1);
    ASSERT_FALSE(tutorial.empty());
    // These references cross into the enemy tables, so they show that the demo files agree with
    // one another and not just that rows are present.
    EXPECT_TRUE(tutorial[0]->Level_Ref);
    EXPECT_TRUE(tutorial[0]->Chapter_Ref);
    EXPECT_FALSE(t.CustomStory->OfStage(1).empty());
    EXPECT_EQ(t.UpGradType->DataList().size(), 8u) << "one template per condition kind";
    // From here on only presence is checked, so the content of these tables can grow without
    // touching the test.
    EXPECT_FALSE(t.Artifact->DataList().empty());
    EXPECT_FALSE(t.Equip->DataList().empty());
    EXPECT_FALSE(t.CheatsAttr->DataList().empty());
    EXPECT_FALSE(t.ExcellentLearn->DataList().empty());
    EXPECT_FALSE(t.Vein->DataList().empty());
    EXPECT_FALSE(t.UpGrad->DataList().empty());
}

} // namespace
