#pragma once
// The boss dungeons' screens on the game's content: the run's screens fixture with the dungeon
// state and flow added, screens of the stages that open the dungeon views, and a battle that takes
// the flow's way back when it is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/hud/RegisterHud.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/dungeons/DungeonModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "game/features/stages/views/Register.h"
#include "game/features/stages/views/StageScreens.h"
#include "game/features/stages/views/dungeons/RegisterDungeonViews.h"
#include "tests/fixtures/payment/RecordingMall.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace DungeonViews {

using namespace PrepViews;

// Dungeon 1 (open from the start, coin: silver) favours career 1 and has three difficulties of
// 6 stamina with budgets 5, 6 and 7; its hardest may drop two of three artifacts. Dungeon 2 opens
// once one main chapter is passed.
inline constexpr const char* kDungeons = R"([
 {"Id": 1, "CareersList": [1, 2], "HeroSkeletonPath": "Dungeon1_Boss", "AltasName": "HeroNameIcon", "Icon": "dungeon_1",
  "CoinId": 1001, "UnLockPassChapter": 0},
 {"Id": 2, "CareersList": [], "HeroSkeletonPath": "Dungeon1_Boss", "AltasName": "HeroNameIcon", "Icon": "dungeon_1",
  "CoinId": 1001, "UnLockPassChapter": 1}
])";
inline constexpr const char* kDifficults = R"([
 {"Id": 11, "DungeonId": 1, "DungeonDifCount": 1, "Des": "初阶", "BossLevel": 10, "TiLi": 6, "Coppers": 5, "ChapterId": 1,
  "LevelId": 1, "RondomRangeList": [{"Id": 1001, "Min": 30, "Max": 30}], "RondomRangeProbList": [{"Id": 1002, "Num": 5, "Probability": 1.0}]},
 {"Id": 12, "DungeonId": 1, "DungeonDifCount": 2, "Des": "中阶", "BossLevel": 20, "TiLi": 6, "Coppers": 6, "ChapterId": 1,
  "LevelId": 1, "ArtifactProDesc": "10"},
 {"Id": 13, "DungeonId": 1, "DungeonDifCount": 3, "Des": "高阶", "BossLevel": 30, "TiLi": 6, "Coppers": 7, "ChapterId": 1,
  "LevelId": 1, "RondomRangeProbList": [{"Id": 50001, "Num": 1, "Probability": 0.1}, {"Id": 1002, "Num": 1, "Probability": 0.1},
  {"Id": 50002, "Num": 1, "Probability": 0.1}, {"Id": 50003, "Num": 1, "Probability": 0.1}]},
 {"Id": 21, "DungeonId": 2, "DungeonDifCount": 1, "Des": "初阶", "BossLevel": 10, "TiLi": 6, "Coppers": 5, "ChapterId": 1, "LevelId": 1}
])";
inline constexpr const char* kArtifactItems = R"(
 {"ID": 50001, "Name": "玄铁令", "Type": 5, "Quality": "SR", "AltasName": "IconArtifact", "Icon": "icon_50001"},
 {"ID": 50002, "Name": "倚天令", "Type": 5, "Quality": "SSR", "AltasName": "IconArtifact", "Icon": "icon_50002"},
 {"ID": 50003, "Name": "屠龙令", "Type": 5, "Quality": "SSR", "AltasName": "IconArtifact", "Icon": "icon_50002"})";
inline constexpr const char* kDungeonTexts =
    R"json({"RecommendCareer": "推荐门派", "RoleVDes7": "通关第{}章开启",
  "ChallengeDes": "挑战", "NotUnLockDesc": "未解锁", "DifficountDes": "难度", "CustomsDes": "可能掉落", "ExchangeShop": "兑换商店",
  "DunHeroReToastDes1": "侠客总价超出预算", "RuleDesc": "规则说明", "SureDesc": "确定", "KungFuBattleFinalVDesc3": "伤害统计",
  "DungeonBattleFinalVDes1": "提升建议", "DungeonBattleFinalVDes2": "招募更多侠客", "DungeonBattleFinalVDes3": "激活羁绊",
  "DungeonBattleFinalVDes4": "提升侠客等级", "DungeonBattleFinalVDes5": "装备神兵"})json";

// The game's stage screens; the dialogs are answered and the reward popups noted by the case.
class DungeonTestScreens final : public Game::Runtime::StageScreens {
public:
    void OpenConfirm(std::string, std::function<void()> yes) override { confirm = std::move(yes); }
    void OpenRewardItemView(std::vector<ItemExtend> items) override { rewards.push_back(std::move(items)); }
    std::function<void()> confirm;
    std::vector<std::vector<ItemExtend>> rewards;
};

class DungeonViewsTest : public PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        Game::Battle::RegisterHud();
        Game::Runtime::RegisterDungeonViews();
        Game::Runtime::RegisterStageViews();   // the hub, which the dungeon list goes back to
        Game::Runtime::RegisterPaymentViews(); // the pass's purchase dialog
        std::string items = kItems;
        items.insert(items.rfind(']'), std::string(",") + kArtifactItems);
        pack.sources["items_item"] = items;
        pack.sources["dungeon"] = kDungeons;
        pack.sources["dungeondifficult"] = kDifficults;
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(kDungeonTexts));
        pack.sources["codei18n"] = texts.dump();
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        vertical.update(nlohmann::json::parse(R"({"CanGetChallengeOrder": 10, "ChallengeOrderRefresh": 7,
          "DungeonHreoRecruitRule": "招募规则", "DungeoonTeamListRule": "阵容规则", "DungeonStoreRule": "商店规则"})"));
        pack.sources["vertical"] = vertical.dump();
    }
    void TearDown() override {
        PrepViewsTest::TearDown();
        StageServices::Reset();
    }

    // The run's world with the dungeon state and flow, and the dungeon views behind the stages'
    // screens. Leaving a battle for the home side runs the flow's way back.
    void BuildDungeons() {
        Build();
        screens = std::make_shared<DungeonTestScreens>();
        StageServices::SetScreens(screens);
        // Before the dungeon flow: its pass hooks into the mall at its start.
        mall = std::make_shared<TestSupport::RecordingMall>();
        CommonServices::SetMall(mall);
        auto dungeons = std::make_shared<DungeonModel>();
        dungeons->SetCombatPrepareModle(&Run());
        architecture->RegisterModel(dungeons);
        architecture->RegisterSystem(std::make_shared<DungeonSystem>());
        architecture->RegisterEvent<Game::Battle::LeaveBattleEvent>(
            Lumo::Action<const Game::Battle::LeaveBattleEvent&>([](const Game::Battle::LeaveBattleEvent& e) {
                if (e.IsReturnMain && e.AwaitableAction) e.AwaitableAction().Forget();
            }));
    }
    std::shared_ptr<DungeonTestScreens> screens;
    std::shared_ptr<TestSupport::RecordingMall> mall;
    DungeonModel& Dungeons() { return *architecture->GetModel<DungeonModel>(); }
    DungeonSystem& DungeonFlow() { return *architecture->GetSystem<DungeonSystem>(); }
    void ResultOf(LevelResult result) {
        Game::Battle::LevelResultEvent e;
        e.LevelResult = result;
        e.LevelType = LevelType::BossChallenge;
        architecture->SendEvent(e);
        Engine::TestLoop::Frames(2);
    }
    static Engine::Text* TextOf(Engine::SceneObject* root, const std::string& path) {
        Engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    }
    static std::string TextIn(Engine::SceneObject* root, const std::string& path) {
        Engine::Text* t = TextOf(root, path);
        return t ? t->GetText() : "?";
    }
    static bool ShownIn(Engine::SceneObject* root, const std::string& path) {
        Engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t && t->GetSceneObject()->ActiveInHierarchy();
    }
    static std::vector<Engine::SceneObject*> Children(Lumo::UI::UIView* view, const std::string& path) {
        std::vector<Engine::SceneObject*> out;
        Engine::SceneObject* o = At(view, path);
        if (!o) return out;
        for (int i = 0; i < o->GetTransform()->ChildCount(); ++i)
            out.push_back(o->GetTransform()->GetChild(i)->GetSceneObject());
        return out;
    }
};

} // namespace DungeonViews
