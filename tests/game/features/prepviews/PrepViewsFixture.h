/*
 * Gives the run-screen tests their shared base, with the config tables that the run fixture's own
 * content does not supply. SetUp registers the modules and fills the pack's sources, and Build
 * later loads them, makes the architecture and starts recording battle-enter events. A test may
 * therefore change a source before Build, while the model and system accessors need Build to have
 * run. StartRun includes Build and goes on to a running challenge. TearDown closes the views
 * before it takes down the world they read.
 */
#pragma once
// The run's screens on the game's content: the run's world of tests/fixtures/run with the view
// framework, the common and run-screen modules registered, and helpers to reach what a player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "game/common/Register.h"
#include "game/features/prepare/views/Register.h"
#include "tests/fixtures/run/RunFixture.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace PrepViews {

using namespace RunTest;

// The json delimiter is needed because one value ends in a bracket followed by a quote, which
// would close a plain raw string. The doubled backslash reaches the parser unchanged, so the
// loaded text holds a backslash and an n, not a line break.
inline constexpr const char* kViewTexts = R"json({"HeroFullLevel": "侠客已满级", "ReachTeamLimit": "上阵已满",
  "CommonToastDes1": "{}不足", "CommonToastDes5": "请先招募侠客", "CommonToastDes6": "保存成功",
  "UIAlertDeathFreeDesc": "免费复活({0})", "NoEnoughJiangHuLing": "江湖令不足", "CantRevive": "无法复活",
  "NoEnoughCoppers": "铜钱不足", "GenToastDes3": "已满星", "PositionDesc": "号位", "CareerTipVDes2": "上阵",
  "HeroShowUpgrade": "升至{0}星", "HeroShowActive3Effect": "激活三星效果", "HighestStar": "满星",
  "NorChapterReq": "通关第{0}章解锁", "GuideFetterInfo": "本章{0}更易出现\\n权重+{1}",
  "ArtifactToastDes7": "已领取", "ArtifactToastDes8": "未达成", "HeroRecruitItemDes1": "上阵"})json";

inline constexpr const char* kRankToRes = R"([
 {"Rank": "R", "RankKey": "rank_R", "RankBgKey": "bg_R", "CubeBgKye": "cube_R", "HeroBuKey": "bu_R"},
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "bg_SR", "CubeBgKye": "cube_SR", "HeroBuKey": "bu_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "bg_SSR", "CubeBgKye": "cube_SSR", "HeroBuKey": "bu_SSR"}
])";

// The run's fetters with their level texts.
inline constexpr const char* kViewFetters = R"([
 {"ID": 1, "CareerName": "剑客", "Type": "CareerFetter", "FettersInvokeNum": [2, 4, 6], "Skills": [1101, 1102, 1103],
  "Dec": "攻击+{0}%", "DecNum": [["10"], ["20"], ["30"]]},
 {"ID": 2, "CareerName": "刀客", "Type": "CareerFetter", "FettersInvokeNum": [2], "Skills": [1201],
  "Dec": "暴击+{0}%", "DecNum": [["5"]]},
 {"ID": 102, "CareerName": "无极", "Type": "CareerFetter", "FettersInvokeNum": [2], "Skills": [1301],
  "Dec": "合成-{0}", "DecNum": [["1"]]},
 {"ID": 201, "CareerName": "同门", "Type": "RoleFetter", "FettersInvokeNum": [2], "Skills": [1401],
  "Dec": "生命+{0}%", "DecNum": [["8"]]}
])";

// The architecture is null until Build, and Run, Prepare, Chapters and Flow follow it unchecked.
// References they return last until TearDown or another Build.
class PrepViewsTest : public TestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        Game::Runtime::RegisterCommon();
        Game::Runtime::RegisterPrepareViews();
        // A fixed seed makes the draws of a test the same each time, whatever ran before it.
        Engine::Random::InitState(7);
        pack.sources["items_item"] = kItems;
        pack.sources["heros_hero"] = kHeros;
        pack.sources["heros_fetters"] = kViewFetters;
        pack.sources["ranktores"] = kRankToRes;
        pack.sources["battleskill"] = kBattleSkills;
        pack.sources["genconfig"] = kGens;
        pack.sources["chapter_chapterreward"] = kChapterRewards;
        pack.sources["chapter_unlockbychapter"] = kUnlocks;
        pack.sources["enemychapter"] = kEnemyChapters;
        pack.sources["enemylevel"] = kEnemyLevels;
        std::string vertical = kVertical;
        // Adds two keys to a copy of the shared table, just before its last closing brace: {"A":
        // 1} becomes {"A": 1, "GenRefreshCopperCost": 3, ...}. The leading comma needs an object
        // with at least one key, and without a brace the insert would throw.
        vertical.insert(vertical.rfind('}'),
                        R"(, "GenRefreshCopperCost": 3, "GuideFetterCareerAddWeight": 40)");
        pack.sources["vertical"] = vertical;
        pack.sources["codei18n"] = kViewTexts;
    }
    void TearDown() override {
        // Views go first, while the models and tables they use still exist; the frames after it
        // let the closing run its course.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        // The services hold a plain pointer, so it is cleared before the owner destroys the
        // architecture.
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        // These services are static and would carry state into the next test; the base class comes
        // down last, in reverse of SetUp.
        PrepareServices::Reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        CommonServices::Reset();
        ConfigManager::Reset();
        UITest::TearDown();
    }

    // Loads the configuration and builds the run's world in the game's order.
    void Build() {
        // Tables already loaded are kept, so a change to the pack's sources has no effect on a
        // second Build in the same test.
        if (!ConfigManager::Tables()) pack.Load();
        architecture = MakeRunArchitecture();
        CommonServices::Architecture() = architecture.get();
        entered.clear();
        // The handler captures the fixture, which is sound because the fixture owns the
        // architecture and resets it in TearDown.
        architecture->RegisterEvent<Game::Battle::EnterBattleEvent>(
            Lumo::Action<const Game::Battle::EnterBattleEvent&>(
                [this](const Game::Battle::EnterBattleEvent& e) { entered.push_back(e); }));
    }

    CombatPrepareModle& Run() { return *architecture->GetModel<CombatPrepareModle>(); }
    CombatPrepareSystem& Prepare() { return *architecture->GetSystem<CombatPrepareSystem>(); }
    ChapterModle& Chapters() { return *architecture->GetModel<ChapterModle>(); }
    ChapterSystem& Flow() { return *architecture->GetSystem<ChapterSystem>(); }
    // An item without an entry counts as 0, so a test need not set it first.
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding zero comes first so that an item not held yet has an entry to find. The count is
        // then set outright, not added to.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }

    // A new run of chapter 1 in its recruit phase, with the recruit view open.
    template <class V> V* StartRun() {
        Build();
        auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
        // The start runs over several frames and must finish before the view is looked up; the
        // result is null if V is not open by then.
        TestSupport::Await(start);
        Engine::TestLoop::Frames(3);
        return Manager()->GetSingletonView<V>();
    }

    // The view once it is open and shown; null when it does not open within a second.
    template <class V> static V* WaitForView() {
        // Finding the view is not enough, as it can exist before it is initialized. The wait ends
        // after 60 frames at the latest.
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<V>();
                return v && v->IsInitialized;
            },
            60);
        Engine::TestLoop::Frames(1);
        return Manager()->GetSingletonView<V>();
    }
    // A null view or a wrong path records a failure and returns null. Thus a check such as
    // EXPECT_FALSE(Shown(...)) cannot pass unnoticed on a mistyped path, although Shown itself
    // returns false.
    static Engine::SceneObject* At(Lumo::UI::UIView* view, const std::string& path) {
        Engine::Transform* t = view ? view->ViewObject->GetTransform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject() : nullptr;
    }
    // The question mark stands for a missing object or one without a Text, and so differs from a
    // text that is really empty.
    static std::string TextAt(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->GetText() : "?";
    }
    static bool Shown(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        // Takes the parents into account: an active object under a hidden one is not shown.
        return o && o->ActiveInHierarchy();
    }
    static bool Tap(Lumo::UI::UIView* view, const std::string& path) {
        Engine::SceneObject* o = At(view, path);
        if (!o) return false;
        // A tap that fails is recorded with its reason and also returned, so a caller can stop
        // with ASSERT_TRUE. The two frames let the handlers take effect before the caller checks
        // anything.
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << path << ": " << result.error;
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(result);
    }
    // For objects without a fixed path, such as list rows. Null gives false with no message here,
    // so the caller has to assert the result.
    static bool TapObject(Engine::SceneObject* o) {
        if (!o) return false;
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(2);
        return static_cast<bool>(result);
    }
    // The texts of the toasts shown so far.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        // The toast root may not exist yet, which means no toasts and not an error.
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }
    // Matches the whole text against each toast still under the root, so an earlier toast with the
    // same words also counts.
    bool Toasted(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }

    ConfigTest::PackFixture pack;
    // Sole owner of the run's world; the services and the accessors above just borrow it.
    std::unique_ptr<RunArchitecture> architecture;
    // Copies of the battle-enter events in the order they came, emptied by each Build.
    std::vector<Game::Battle::EnterBattleEvent> entered;
};

} // namespace PrepViews
