/*
 * Sets up a world in which the real martial screens can be opened, tapped and inspected frame by
 * frame. SetUp registers the engine and view parts and fills the configuration sources, but builds
 * nothing, so a test can still change a source before it calls Build. Build creates the study and
 * the shop and points the global services at them. The view helpers then drive the test loop
 * themselves, since a screen appears only as frames run. TearDown closes the views before the
 * world they read is taken down.
 */
#pragma once
// The martial-studies screens on the study configuration of StudyFixture (three tiers, a study list
// of 3, a package of 5, six slot rows opened by elite chapters 0 to 5, two store goods) with the shop
// in the architecture, the view framework with the screens registered, the popup opened for real
// and the toasts, dialogs and reward popups recorded; UR books have their quality effects. Rolls are
// scripted; the network is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/Register.h"
#include "engine/core/Application.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/growth/martial/Register.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"
#include "game/features/growth/martial/views/Register.h"
#include "game/features/shop/ShopModel.h"
#include "tests/fixtures/ui/ViewInspect.h"
#include "tests/game/features/growth/martial/StudyFixture.h"
#include "tests/support/TempDir.h"

namespace MartialViewsTest {

using namespace Game::Runtime;
using MartialTest::kBroken;
using MartialTest::kExp;
using MartialTest::kSilver;

// Rank frames of every book quality and the texts of the screens, named after their keys.
inline constexpr const char* kRankToRes = R"([
 {"Rank": "N", "RankKey": "rank_N", "RankBgKey": "bg_N", "CubeBgKye": "cube_N"},
 {"Rank": "R", "RankKey": "rank_R", "RankBgKey": "bg_R", "CubeBgKye": "cube_R"},
 {"Rank": "SR", "RankKey": "rank_SR", "RankBgKey": "bg_SR", "CubeBgKye": "cube_SR"},
 {"Rank": "SSR", "RankKey": "rank_SSR", "RankBgKey": "bg_SSR", "CubeBgKye": "cube_SSR"},
 {"Rank": "UR", "RankKey": "rank_UR", "RankBgKey": "bg_UR", "CubeBgKye": "cube_UR"}
])";
// The X in Des is the place where a book's value is filled in.
inline constexpr const char* kTypeTexts = R"([
 {"ExcellentLearnType": "ZF", "TypeName": "掌法", "Des": "攻击提升X%"},
 {"ExcellentLearnType": "NG", "TypeName": "内功", "Des": "攻击提升X%"},
 {"ExcellentLearnType": "NZ", "TypeName": "拳法", "Des": "暴击提升X%"}
])";
// Nearly all texts equal their keys, so a label on screen shows directly which key it was given.
// The chapter text also has a {0} for its number.
inline constexpr const char* kViewTexts =
    R"({"JXAutoStudy": "JXAutoStudy", "JXCloseAutoStudy": "JXCloseAutoStudy",
 "JXLevel": "JXLevel", "JXType": "JXType", "AquireDes": "AquireDes", "Disboard": "Disboard", "Equip": "Equip",
 "NorEliteChapterReq": "NorEliteChapterReq {0}", "JXNoneAddition": "JXNoneAddition", "JXAddition": "JXAddition",
 "JXPackage": "JXPackage", "JXStudy": "JXStudy", "ExchangeShop": "ExchangeShop", "ManJiUpGrade": "ManJiUpGrade"})";

// The popup opens for real; the rest is recorded.
class ViewScreens final : public IMartialScreens {
public:
    std::vector<std::string> toasts;
    std::vector<std::vector<ItemExtend>> rewards;
    int alerts = 0;
    // The only call passed on to the real screens; the others below just leave a trace for the
    // test to read.
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override {
        return MartialScreens().OpenJueXueTipsView(std::move(param));
    }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    // Only the number is kept and the parameter is dropped, so a test on this fixture cannot press
    // the dialog's confirm button through the recorder.
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam>) override { ++alerts; }
    void OpenRewards(const std::vector<ItemExtend>& list) override { rewards.push_back(list); }
};

class MartialViewsTest : public MartialTest::StudyFixture, public TestSupport::ViewInspect {
protected:
    void SetUp() override {
        StudyFixture::SetUp();
        Engine::RegisterUI();
        Lumo::UI::RegisterUIFramework();
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
        // Stored data goes into this test's temporary directory, so nothing saved by one test is
        // read by another.
        Engine::Application::SetPersistentDataPath(data.Path());
        // A fixed portrait size keeps layout, and with it the points that taps hit, the same on
        // every machine.
        Engine::Screen::SetResolution(1080, 2160);
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        RegisterMartial();
        RegisterMartialViews();
        pack.sources["heros_fetters"] = MartialTest::kFetters;
        // UR books play the content's quality effects.
        nlohmann::json gains = nlohmann::json::parse(MartialTest::kGains);
        // Index 4 is the fifth row, the UR one. The update sets these four fields and leaves the
        // rest of the row as the study fixture defines it.
        gains[4].update({{"SkeletonRes", "jx_quality_4"},
                         {"SkeletonName", "idle"},
                         {"QualitySkeletonRes", "jx_badge_4"},
                         {"QualitySkeletonName", "loop"}});
        pack.sources["excellentlearngain"] = gains.dump();
        pack.sources["excellentlearntypedes"] = kTypeTexts;
        pack.sources["ranktores"] = kRankToRes;
        nlohmann::json texts = nlohmann::json::parse(MartialTest::kStudyTexts);
        // Merged over the study texts; for a key present in both, the text from kViewTexts wins.
        texts.update(nlohmann::json::parse(kViewTexts));
        pack.sources["codei18n"] = texts.dump();
    }
    void TearDown() override {
        // Has to come first: open views still read the models that the base TearDown takes away.
        CloseViews();
        StudyFixture::TearDown();
        StaticHelper::Reset();
        CommonServices::Reset();
        // The time scale is global, so a test that changed it would otherwise alter the speed of
        // the next one.
        Engine::Time::SetTimeScale(1);
    }

    // The study world with the shop in it, the screens reading it and the popup opened for real.
    void Build() {
        // Views left from an earlier Build are closed while their world still exists, which lets a
        // test build more than once.
        CloseViews();
        BuildStudy();
        shop = std::make_shared<ShopModel>();
        architecture->RegisterModel(shop);
        // A raw pointer that owns nothing: it must be set again after each BuildStudy and is
        // cleared by the reset in TearDown.
        CommonServices::Architecture() = architecture.get();
        screens = std::make_shared<ViewScreens>();
        // Comes after BuildStudy so that this recorder is the one in use when the test starts.
        MartialServices::SetScreens(screens);
    }
    static void CloseViews() {
        // The manager can be null, for example when nothing has started it yet; the two frames
        // afterwards let the closing run its course.
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
    }
    static Lumo::UI::UIManager* Manager() { return Lumo::UI::UIManager::Instance(); }
    static void Seconds(double s) { Engine::TestLoop::Seconds(s); }

    // The view once it is shown and its sprites have arrived.
    template <class V> V* OpenView(std::shared_ptr<Lumo::UI::UIViewParam> param = nullptr) {
        // The task is not awaited, because it can only progress while the loop runs, and WaitFor
        // is what runs it.
        Manager()->OpenView<V>(std::move(param)).Forget();
        return WaitFor<V>();
    }
    template <class V> static V* WaitFor() {
        // Gives up after 120 frames without failing the test. The result may then be null or a
        // view that is not shown yet, so callers should assert on it.
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<V>();
                return v && v->IsInitialized && v->ViewObject && v->ViewObject->ActiveInHierarchy();
            },
            120);
        // Extra frames for the sprites, which may arrive after the view itself is already active.
        Engine::TestLoop::Frames(3);
        return Manager()->GetSingletonView<V>();
    }
    // Looks at the present state without running frames; after a tap that closes a view, frames
    // must have passed first.
    template <class V> static bool IsOpen() {
        auto* v = Manager()->GetSingletonView<V>();
        return v && v->ViewObject && v->ViewObject->ActiveInHierarchy();
    }
    static void Tap(Engine::SceneObject* o, int frames = 2) {
        // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_NE(o, nullptr);
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        // Frames run even after a tap that missed, so the handler's effects, if there are any, are
        // visible on return.
        Engine::TestLoop::Frames(frames);
    }
    static void Tap(Lumo::UI::UIView* view, const std::string& path, int frames = 2) {
        Tap(At(view, path), frames);
    }
    static std::string ColorOf(Engine::SceneObject* o) {
        // A missing object and one without a graphic both give "?", which makes a colour
        // comparison fail instead of crashing.
        auto* g = o ? o->GetComponent<Engine::Graphic>() : nullptr;
        return g ? "#" + Engine::ColorUtility::ToHtmlStringRGB(g->GetColor()) : "?";
    }
    // The active children of a container, in order.
    static std::vector<Engine::SceneObject*> ActiveChildren(Engine::Transform* group) {
        std::vector<Engine::SceneObject*> out;
        // Tests the child's own flag, so children count as active even while a parent hides the
        // whole group. A null group gives an empty list.
        for (int i = 0; group && i < group->ChildCount(); ++i)
            if (auto* o = group->GetChild(i)->GetSceneObject(); o->ActiveSelf()) out.push_back(o);
        return out;
    }
    static std::vector<Engine::SceneObject*> ShownAt(Lumo::UI::UIView* view, const std::string& path) {
        // A wrong path also gives an empty list, so a test that expects no children should make
        // sure that the container exists.
        Engine::SceneObject* o = At(view, path);
        return ActiveChildren(o ? o->GetTransform() : nullptr);
    }

    // Null until Build runs, and replaced by it, so toasts and rewards recorded before a second
    // Build are gone from here.
    std::shared_ptr<ViewScreens> screens;
    std::shared_ptr<ShopModel> shop;
    TestSupport::TempDir data;
};

} // namespace MartialViewsTest
