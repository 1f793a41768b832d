#pragma once
// The stage screens on the game's content: the run's screens' world (PrepViewsFixture) with the
// stage flows of StagesFixture's configuration, the story rows of the scripted stages, and the
// real stage screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/features/stages/StageServices.h"
#include "game/features/stages/views/Register.h"
#include "game/features/stages/views/dungeons/RegisterDungeonViews.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"
#include "tests/game/features/stages/StagesFixture.h"

namespace StageViews {

using namespace PrepViews;

// Stage 1: a typed line over a 1.5 s animation with its music, then a silent step whose blank
// music keeps the story's; stage 2: one line, then the career pick.
inline constexpr const char* kStory = R"([
 {"Id": 1, "AnimationName": "story1_in", "AnimationIdleName": "story1_idle", "Stage": 1, "BGM": "bgm_story",
  "DialogContent": "江湖风雨"},
 {"Id": 2, "AnimationName": "story2_in", "AnimationIdleName": "story2_idle", "Stage": 1, "BGM": " ",
  "DialogContent": ""},
 {"Id": 3, "AnimationName": "story3_in", "AnimationIdleName": "story3_idle", "Stage": 2, "BGM": "bgm_battle",
  "DialogContent": "前路未卜"}
])";

inline constexpr const char* kStageTexts =
    R"json({"NorChapterReq": "通关第{0}章解锁", "RoleVDes7": "通关{}章解锁",
  "HuaShanDes": "华山论剑", "KungFuDes": "武林大会", "SweepDes": "扫荡挑战", "CommonToastDes1": "{}不足",
  "DungeonToastDes2": "已售罄", "PurchaseLimitation": "限购", "SellOut": "售罄", "Day": "天", "Hour": "时",
  "Minute": "分", "CheckPointSweep": "扫荡", "SweepDes1": "累计击杀", "SweepDes2": "推荐章节", "GetDesc": "领取",
  "SweepToastDes1": "今日次数已用完", "RuleDesc": "规则", "NeedEntryEliteChapter": "请至少选择一个效果",
  "EliteSelectEffectTitle": "精英挑战", "EliteSelectEffectSelect": "选择效果", "EliteSelectEffectDesc": "效果说明",
  "EliteSelectEffectExplain": "选择越多奖励越多", "EliteChapterPassGainTitle": "精英奖励",
  "EliteChapterPassGainDesc": "通关奖励", "EliteChapterPassGainTitle2": "章节", "EliteDes": "精英",
  "EliteCareerNoUse": "{0}不可用", "EliteSkillNoUse": "法宝不可用"})json";

class StageViewsTest : public PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        Game::Runtime::RegisterStageViews();
        Game::Runtime::RegisterDungeonViews(); // the store shows the dungeon card
        StagesTest::AddStageTables(pack);
        pack.sources["customstory"] = kStory;
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(kStageTexts));
        pack.sources["codei18n"] = texts.dump();
    }
    void TearDown() override {
        PrepViewsTest::TearDown();
        Game::Runtime::StageServices::Reset();
    }

    // The run's world and the stage flows in the game's order; leaving a battle for the home
    // screen runs the flow's way back at once.
    void BuildStages() {
        Build();
        RegisterStageFlows(*architecture, Run());
        architecture->RegisterEvent<Game::Battle::LeaveBattleEvent>(
            Lumo::Action<const Game::Battle::LeaveBattleEvent&>([](const Game::Battle::LeaveBattleEvent& e) {
                if (e.IsReturnMain && e.AwaitableAction) e.AwaitableAction().Forget();
            }));
    }

    EliteChapterModel& Elite() { return *architecture->GetModel<EliteChapterModel>(); }
    EliteChapterSystem& EliteFlow() { return *architecture->GetSystem<EliteChapterSystem>(); }
    DungeonStoreModel& Store() { return *architecture->GetModel<DungeonStoreModel>(); }
    DungeonStoreSystem& StoreFlow() { return *architecture->GetSystem<DungeonStoreSystem>(); }
    DungeonSystem& DungeonFlow() { return *architecture->GetSystem<DungeonSystem>(); }
    CustomLevelModel& Custom() { return *architecture->GetModel<CustomLevelModel>(); }
    CustomLevelSystem& CustomFlow() { return *architecture->GetSystem<CustomLevelSystem>(); }
    SweepChallengeModel& Sweep() { return *architecture->GetModel<SweepChallengeModel>(); }
    SweepChallengeSystem& SweepFlow() { return *architecture->GetSystem<SweepChallengeSystem>(); }
};

} // namespace StageViews
