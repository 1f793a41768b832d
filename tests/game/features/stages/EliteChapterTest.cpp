/*
 * Drives the elite chapter flow through its fixture and checks progress, pass rewards, chapter
 * effects and saving. A run goes one way: entering the flow offers the chapter's effects, ticking
 * at least one lets recruiting start, and reported battle results then move the level on until the
 * chapter is won or lost. Chosen effects write to the run state and to a test-owned enemy process,
 * reached through a hook that must be in place before they are applied. The save cases pick
 * storage before building the stages, then restart to see what comes back.
 */
#include <gtest/gtest.h>

#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/features/stages/chapters/ChapterEffects.h"
#include "tests/game/features/stages/StagesFixture.h"

namespace StagesTest {
namespace {

class EliteChapterTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        BuildStages();
        // Effects find the enemy process through this hook, so it is set after the stages are
        // built and before a run starts. Returning the fixture's own object lets a test read the
        // values directly.
        EliteFlow().EffectContext().EnemyProcess = [this] { return &process; };
        Run().SetElite(true);
        Prepare().SetCurBattleFlowCtrl(LevelType::Elite);
    }
    // Enters the chosen elite chapter, chooses the effects at those places and starts the run.
    void StartRun(std::vector<size_t> chosen) {
        EliteFlow().Enter();
        // The indices are positions in the list that Enter has just filled; at() throws if the
        // chapter offers fewer effects.
        for (size_t i : chosen)
            EliteFlow().TempChatperEffectBaseList().at(i)->SetIsSelect(true);
        EliteFlow().EnterHeroRecruit();
    }
    // No battle is simulated: the result is reported right after entering, and that is what
    // advances or ends the run.
    void Fight(LevelResult result) {
        Prepare().EnterBattle();
        ResultOf(LevelType::Elite, result);
    }
    // Plays the current elite chapter to its end.
    void WinChapter() {
        // Read once before the first fight, because winning the last level can select the next
        // chapter, whose count differs: 10001 has 2 levels and 10002 has 1.
        const int32_t levels = Elite().GetCurChapterMaxLevel();
        for (int32_t i = 0; i < levels; ++i)
            Fight(LevelResult::Win);
    }
    // Sums all entries of that item in the newest popup, giving 0 when the item is absent. At
    // least one popup must have been shown.
    int64_t LastRunReward(int32_t id) {
        int64_t n = 0;
        for (const ItemExtend& item : screens->rewardPopups.back().RewardList)
            if (item.ID == id) n += item.Num;
        return n;
    }

    Game::Battle::EnemyBattleProcessCtrl process;
};

TEST_F(EliteChapterTest, PassRewardsFollowTheEffectCountAndAreGrantedOncePerKey) {
    struct Case {
        std::vector<size_t> first, replay;
        int64_t firstSilver, replaySilver;
    };
    // The silver depends on how many effects were chosen, not on which. The steps pay 10, 20 and
    // 30, so one effect gives 10, two give 10 + 20 = 30 and three give 60. A replay pays just the
    // steps not yet granted: three after one is 20 + 30 = 50.
    const Case cases[] = {
        {{0}, {0, 1, 2}, 10, 50},      // one effect, then three: the second and third only
        {{0, 1, 2}, {0, 1, 2}, 60, 0}, // three at once: all in one popup; nothing on a replay
        {{1, 2}, {0}, 30, 0},          // two, then one: the first is already granted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.first.size()) + " then " +
                     testing::PrintToString(c.replay.size()));
        // Each row starts from newly built stages, so the claims and silver of the row before do
        // not count. The hook, the elite flag and the battle flow have to be set again with them.
        BuildStages();
        EliteFlow().EffectContext().EnemyProcess = [this] { return &process; };
        Run().SetElite(true);
        Prepare().SetCurBattleFlowCtrl(LevelType::Elite);

        StartRun(c.first);
        EXPECT_EQ(Run().CurChapter, 10001);
        WinChapter();
        EXPECT_EQ(LastRunReward(kSilver), c.firstSilver);
        EXPECT_TRUE(screens->rewardPopups.back().IsDone);
        EXPECT_EQ(Elite().EliteHighestChapter(), 10002);
        EXPECT_EQ(Elite().EliteHighestLevel(), 1);
        // A claim key is the chapter id times 100 plus the step, so two effects on chapter 10001
        // book 1000101 and 1000102, even when the effects ticked were the second and third.
        for (int32_t i = 0; i < static_cast<int32_t>(c.first.size()); ++i)
            EXPECT_TRUE(Elite().PassReWardIsAchivedMap().count(1000100 + i + 1)) << i;

        // The win moved the selection on to 10002, so the replay has to pick 10001 again.
        Elite().SetCurChapter(10001);
        StartRun(c.replay);
        WinChapter();
        EXPECT_EQ(LastRunReward(kSilver), c.replaySilver);
        EXPECT_EQ(Count(kSilver), c.firstSilver + c.replaySilver);
    }
}

TEST_F(EliteChapterTest, ChallengeWithoutAnEffectIsRefusedAndAnElitRunCostsNoStamina) {
    // Below the 5 that a main chapter run costs, so an elite run that charged stamina could not
    // start here with the count unchanged.
    SetCount(kTiLi, 3);
    EliteFlow().Enter();
    EXPECT_EQ(stageScreens->log.back(), "EliteSelectEffectView");
    ASSERT_EQ(EliteFlow().TempChatperEffectBaseList().size(), 3u);
    EXPECT_EQ(EliteFlow().CurSelectCount(), 0);
    EliteFlow().EnterHeroRecruit();
    EXPECT_FALSE(Run().IsBattling);
    EXPECT_TRUE(screens->log.empty() || screens->log.back() != "HeroRecruitView");

    EliteFlow().TempChatperEffectBaseList()[1]->SetIsSelect(true);
    EXPECT_EQ(EliteFlow().CurSelectCount(), 1);
    EliteFlow().EnterHeroRecruit();
    EXPECT_EQ(screens->log.back(), "HeroRecruitView");
    EXPECT_EQ(Count(kTiLi), 3);
    // One flag per offered effect, in list order, so the stored choice can be matched to the list
    // again.
    EXPECT_EQ(Elite().SelectEffectList(), (std::vector<bool>{false, true, false}));
}

TEST_F(EliteChapterTest, ChosenEffectsHoldForTheRunAndAreRemovedAfterTheResult) {
    StartRun({0, 1, 2});
    EXPECT_EQ(Run().LimitCareer, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(process.AddEliteRate, 30);
    EXPECT_FLOAT_EQ(process.ShortenedInterval, 50);
    Fight(LevelResult::Win);
    EXPECT_EQ(process.AddEliteRate, 30) << "still in force on the second level";
    // Chapter 10001 has two levels, so this win ends the run, and the effects are taken back with
    // it.
    Fight(LevelResult::Win);
    EXPECT_EQ(process.AddEliteRate, 0);
    EXPECT_FLOAT_EQ(process.ShortenedInterval, 0);
    // No restriction is an unset optional, which differs from a list that is present but empty.
    EXPECT_FALSE(Run().LimitCareer.has_value());
    EXPECT_TRUE(Elite().SelectEffectList().empty());
}

TEST_F(EliteChapterTest, ALostRunBooksTheLevelsPassedOnlyOnItsOwnChapter) {
    // Cleared first, so that finding it set later proves the lost fight below offered the revive.
    screens->reviveCancel = nullptr;
    StartRun({1});
    Fight(LevelResult::Win);
    Fight(LevelResult::Fail);
    ASSERT_TRUE(screens->reviveCancel);
    // Declining the revive is what ends the run; the loss alone leaves it waiting for an answer.
    screens->reviveCancel();
    const BattleOverRewardParam& popup = screens->rewardPopups.back();
    EXPECT_TRUE(popup.IsDone);
    EXPECT_TRUE(popup.RewardList.empty());
    EXPECT_EQ(popup.Level, 1) << "the run's level less the lost one";
    EXPECT_EQ(Elite().CurEliteChapter(), 10001);
    EXPECT_EQ(Elite().EliteHighestLevel(), 1);
    EXPECT_FALSE(Run().IsBattling);

    // The frontier moves on; a chapter won below it leaves the frontier's level alone.
    Elite().SetEliteHighestChapter(10002);
    Elite().SetEliteHighestLevel(1);
    // The frontier is now 10002, level 1. Winning 10001 again must leave both values as they are
    // and just move the selection to 10002.
    Elite().SetCurChapter(10001);
    StartRun({0});
    WinChapter();
    EXPECT_EQ(Elite().EliteHighestChapter(), 10002);
    EXPECT_EQ(Elite().EliteHighestLevel(), 1);
    EXPECT_EQ(Elite().CurEliteChapter(), 10002);
}

TEST_F(EliteChapterTest, PassingTheLastEliteChapterKeepsItSelected) {
    Elite().SetEliteHighestChapter(10002);
    Elite().SetCurChapter(10002);
    StartRun({0});
    WinChapter();
    // The frontier steps one past the last chapter, 10003, which marks everything as passed. The
    // selection cannot follow, since no such chapter exists, and stays on 10002.
    EXPECT_EQ(Elite().EliteHighestChapter(), 10003);
    EXPECT_TRUE(Elite().IsOverMaxChapter());
    EXPECT_EQ(Elite().CurEliteChapter(), 10002);
    EXPECT_EQ(Elite().GetHeightestLevelID(), 1);
    EXPECT_EQ(Elite().GetPassHighestChapter(), 2);
}

// Chapter 10002 offers the same kind twice, with 10 and 20. Each entry needs its own tick and
// parameters: sharing one object per kind would count a single tick as two or show the same text
// for both.
TEST_F(EliteChapterTest, AKindNamedTwiceIsTwoChoicesWithTheirOwnValues) {
    Elite().SetEliteHighestChapter(10002);
    Elite().SetCurChapter(10002);
    EliteFlow().Enter();
    const auto& list = EliteFlow().TempChatperEffectBaseList();
    ASSERT_EQ(list.size(), 2u);
    list[0]->SetIsSelect(true);
    EXPECT_EQ(EliteFlow().CurSelectCount(), 1) << "one tick is one choice";
    EXPECT_EQ(list[0]->GetDesc(), "<color=#209259>【精英怪】</color>出现概率+10%");
    EXPECT_EQ(list[1]->GetDesc(), "<color=#209259>【精英怪】</color>出现概率+20%");
    EliteFlow().EnterHeroRecruit();
    // Just the first entry was ticked, so the rate is 10, not 20 or the sum of 30.
    EXPECT_EQ(process.AddEliteRate, 10);
}

TEST_F(EliteChapterTest, EffectsSetAndResetTheirOwnersPropertyByName) {
    struct Case {
        const char* type;
        std::vector<int32_t> params;
        // Reads the property through a function returning double, so integer and floating-point
        // properties fit one table.
        std::function<double()> read;
        double set;
        const char* desc;
    };
    const Case cases[] = {
        {"AddEliteRate",
         {30},
         [&] { return process.AddEliteRate; },
         30,
         "<color=#209259>【精英怪】</color>出现概率+30%"},
        {"PointAddEnemyCountPer",
         {50},
         [&] { return process.PointAddEnemyCountPer; },
         50,
         "<color=#209259>【刷怪数量】</color>+ 50%"},
        {"ShortenedInterval",
         {50},
         [&] { return process.ShortenedInterval; },
         50,
         "<color=#209259>【刷怪时间间隔】</color>- 50%"},
        {"AddSpawnPointCount",
         {2},
         [&] { return process.AddSpawnPointCount; },
         2,
         "<color=#209259>【每次刷新怪物时的刷怪点】</color>+ 2"},
        {"AddSpawnBossCount",
         {2},
         [&] { return process.AddSpawnBossCount; },
         2,
         "<color=#209259>【每5关的首领怪物数量】</color>+ 2"},
        {"AddSpawnBossCount", {}, [&] { return process.AddSpawnBossCount; }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cfg::ElitLimit limit;
        limit.Type = c.type;
        limit.Params = c.params;
        AbstractChatperEffectBase* effect = EliteFlow().GetAbstractChatperEffectBase(&limit);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Name(), c.type);
        // The lookup goes by type, while the values come from this row, so it is assigned before
        // the effect runs. The row is a local, so the effect is used no further than this
        // iteration.
        effect->ElitLimit = &limit;
        effect->ExeEffect();
        EXPECT_DOUBLE_EQ(c.read(), c.set);
        EXPECT_EQ(effect->GetDesc(), c.desc);
        effect->RemoveEffect();
        // Removal puts the property back to 0. The last row has no parameters: its effect is still
        // found, but it sets nothing and its description is empty.
        EXPECT_DOUBLE_EQ(c.read(), 0);
    }
    cfg::ElitLimit unknown;
    unknown.Type = "AddEnemyHp";
    // A type without an effect gives null, as does a null row, so callers must check the result
    // before using it.
    EXPECT_EQ(EliteFlow().GetAbstractChatperEffectBase(&unknown), nullptr);
    EXPECT_EQ(EliteFlow().GetAbstractChatperEffectBase(nullptr), nullptr);
}

TEST_F(EliteChapterTest, ListEffectsRestrictTheRunAndNameTheCareersTheyKnow) {
    cfg::ElitLimit careers;
    careers.Type = "LimitCareer";
    // 99 has no career row: it stays in the restriction but is left out of the description, which
    // names just the other two.
    careers.Params = {1, 99, 2};
    AbstractChatperEffectBase* effect = EliteFlow().GetAbstractChatperEffectBase(&careers);
    ASSERT_NE(effect, nullptr);
    effect->ElitLimit = &careers;
    effect->ExeEffect();
    EXPECT_EQ(Run().LimitCareer, (std::vector<int32_t>{1, 99, 2})) << "an id without a row still restricts";
    EXPECT_EQ(effect->GetDesc(), "<color=#209259>【剑客】【刀客】</color> ");
    effect->RemoveEffect();
    EXPECT_FALSE(Run().LimitCareer.has_value());

    cfg::ElitLimit artifacts;
    artifacts.Type = "LimitArtifact";
    artifacts.Params = {10001};
    AbstractChatperEffectBase* artifact = EliteFlow().GetAbstractChatperEffectBase(&artifacts);
    ASSERT_NE(artifact, nullptr);
    artifact->ElitLimit = &artifacts;
    artifact->ExeEffect();
    EXPECT_EQ(Run().LimitArtifact, (std::vector<int32_t>{10001}));
    EXPECT_FALSE(Run().LimitCareer.has_value());
    EXPECT_EQ(artifact->GetDesc(), "<color=#209259>【铁剑】</color> ");
}

TEST_F(EliteChapterTest, TheSelectionStaysInsideTheEliteRange) {
    // This is the chapter's ordinal, counted from 1, while CurEliteChapter gives the id, 10001.
    EXPECT_EQ(Elite().GetCurChapter(), 1);
    EXPECT_EQ(Elite().GetPassHighestChapter(), 0);
    EXPECT_FALSE(Elite().IsOverMaxChapter());
    EXPECT_EQ(Elite().GetMaxChapter(), 2);
    // One below the range, one above it and one far outside; each is ignored, and the selection
    // stays on 10001.
    for (int32_t id : {9999, 10003, 5})
        Elite().SetCurChapter(id);
    EXPECT_EQ(Elite().CurEliteChapter(), 10001);
    Elite().SetCurChapter(10002);
    // 10002 + 1 would leave the range, so the step has no effect.
    Elite().AddCurChapter(1);
    EXPECT_EQ(Elite().CurEliteChapter(), 10002);
    EXPECT_EQ(Elite().GetChapterCfgByChapterAndLevel(3, 1)->ID, 8)
        << "a missing pair gives the last elite row";
    EXPECT_EQ(Elite().GetCurChapterMaxLevel(), 1);
    Elite().SetCurChapter(10001);
    EXPECT_EQ(Elite().GetCurChapterMaxLevel(), 2);
    EXPECT_EQ(Elite().GetMaxHeroPlace(), 6);
}

// Has no elite setup of its own, because these cases must switch storage on before the stages are
// built.
class EliteSaveTest : public StagesFixture {};

TEST_F(EliteSaveTest, TheRecordKeepsItsNamesAndAnAbsentChoiceLoadsAsThreeEffects) {
    EliteChapterModelData data;
    data.EliteHighestChapter = 10002;
    data.EliteHighestLevel = 2;
    data.PassReWardIsAchivedMap = tsl::ordered_map<int32_t, bool>{{1000101, true}};
    data.SelectEffectList = FlagList{{true, false}};
    const nlohmann::json saved = Saved(data);
    // Pins the key names exactly as spelled, since a renamed key would no longer match existing
    // saves. The integer keys of the map become strings in JSON.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"EliteHighestChapter": 10002, "EliteHighestLevel": 2,
        "PassReWardIsAchivedMap": {"1000101": true}, "SelectEffectList": [true, false]})"));
    const EliteChapterModelData back = Loaded<EliteChapterModelData>(saved);
    EXPECT_EQ(back.SelectEffectList->Values, (std::vector<bool>{true, false}));
    EXPECT_EQ(back.PassReWardIsAchivedMap->count(1000101), 1u);

    UseStorage();
    BuildStages();
    EXPECT_EQ(Elite().EliteHighestChapter(), 10001) << "a new save";
    Elite().SetEliteHighestChapter(10002);
    Elite().SetEliteHighestLevel(1);
    Elite().PassReWardIsAchivedMap()[1000101] = true;
    Elite().SelectEffectList() = {true};
    Elite().Save();
    Restart();
    EXPECT_EQ(Elite().EliteHighestChapter(), 10002);
    // The selected chapter is not among the saved fields; after a restart it follows the saved
    // frontier.
    EXPECT_EQ(Elite().CurEliteChapter(), 10002);
    EXPECT_EQ(Elite().PassReWardIsAchivedMap().count(1000101), 1u);
    EXPECT_EQ(Elite().SelectEffectList(), (std::vector<bool>{true}));
    // An unset list is not the same as an empty one: when the record holds no choice, loading
    // fills in three ticked effects.
    StorageManager::GetStorageModel<EliteChapterModelData>()->SelectEffectList.reset();
    StorageManager::SaveData(false);
    Restart();
    EXPECT_EQ(Elite().SelectEffectList(), (std::vector<bool>{true, true, true}));
}

} // namespace
} // namespace StagesTest

namespace StagesTest {
namespace {

TEST_F(EliteSaveTest, ARestartDuringAnEliteRunAppliesTheStoredChoiceAgain) {
    // Declared outside the world that Restart replaces, so the same object can be checked before
    // and after.
    Game::Battle::EnemyBattleProcessCtrl process;
    UseStorage();
    BuildStages();
    EliteFlow().EffectContext().EnemyProcess = [&] { return &process; };
    Run().SetElite(true);
    Prepare().SetCurBattleFlowCtrl(LevelType::Elite);
    EliteFlow().Enter();
    EliteFlow().TempChatperEffectBaseList()[1]->SetIsSelect(true);
    EliteFlow().EnterHeroRecruit();
    Prepare().EnterBattle();
    ResultOf(LevelType::Elite, LevelResult::Win);
    ASSERT_EQ(Run().CurLevel, 2);

    process.AddEliteRate = 0; // a new process knows nothing of the run
    Restart();
    // Set again for the new world, and before RecoverChallenge, which applies the stored effects
    // through it.
    EliteFlow().EffectContext().EnemyProcess = [&] { return &process; };
    ASSERT_TRUE(Run().IsContinueBattle());
    Prepare().RecoverChallenge();
    // The second effect alone was stored as chosen, so its 30 returns, once, while the career
    // limit stays unset.
    EXPECT_EQ(process.AddEliteRate, 30);
    EXPECT_FALSE(Run().LimitCareer.has_value()) << "only the chosen effect";
    EXPECT_EQ(Elite().CurEliteChapter(), 10001);
    EXPECT_EQ(Run().CurLevel, 2);
}

} // namespace
} // namespace StagesTest
