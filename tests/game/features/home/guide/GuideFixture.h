#pragma once
// The tutorial over the run's screens: the run's world with the view framework and the guide's
// overlay registered, a guide table a case writes, and helpers to reach the overlay and the
// engine. The home screen is built elsewhere; a recording view renamed "MainView" stands in for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/tables/guide/GuideTables.h"
#include "engine/core/Object.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/heroes/Register.h"
#include "game/features/home/Register.h"
#include "game/features/home/guide/GuideNeighbours.h"
#include "game/features/home/guide/GuideStepAction.h"
#include "game/features/home/guide/GuideSystem.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/prepare/Register.h"
#include "game/features/prepare/views/HeroRecruitView.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/prepviews/PrepViewsFixture.h"

namespace GuideTest {

using Lumo::Game::UI::GuideSystem;
using Lumo::Game::UI::UIGuideView;

TEST_VIEW(HomeStandInView, true);

// A dialog step ("Type" 0) and a press step on a path.
inline std::string Dialog(int id, const std::string& text, const std::string& extra = "") {
    return R"({"Id": )" + std::to_string(id) + R"(, "Type": 0, "Dialog": ")" + text + "\"" +
           (extra.empty() ? "" : ", " + extra) + "}";
}
inline std::string Press(int id, const std::string& target, const std::string& extra = "") {
    return R"({"Id": )" + std::to_string(id) + R"(, "Type": 1, "ClickTarget": ")" + target + "\"" +
           (extra.empty() ? "" : ", " + extra) + "}";
}
inline std::string Group(int id, const std::string& condition, int endType, const std::string& steps) {
    return R"({"Id": )" + std::to_string(id) + R"(, "Condition": ")" + condition + R"(", "EndType": )" +
           std::to_string(endType) + R"(, "StepList": [)" + steps + "]}";
}

class GuideFixture : public PrepViews::PrepViewsTest {
protected:
    void SetUp() override {
        PrepViewsTest::SetUp();
        Game::Runtime::RegisterHome();
        // The run's saved records, for the cases on an archive.
        Game::Runtime::RegisterCombatPrepare();
        Game::Runtime::RegisterHeroes();
        Lumo::UI::UIViewRegistry::Register<HomeStandInView>();
        Game::Runtime::GuideStepAction::Reset();
        Game::Runtime::GuideNeighbours::HaveGiftShowInMainView = nullptr;
        Game::Runtime::StaticHelper::s_isShowHeroTipsOver = false;
        Game::Runtime::StaticHelper::s_isShowCareerTipsOver = false;
    }
    void TearDown() override {
        Game::Runtime::GuideStepAction::Reset();
        Game::Runtime::GuideNeighbours::HaveGiftShowInMainView = nullptr;
        Lumo::Game::Storage::StorageManager::SetIgnoreSave(false);
        PrepViewsTest::TearDown();
        archive.reset();
    }

    // The save archive on a disk of its own, started as the game starts it (before Build).
    void StartArchive() {
        archive.emplace("guide");
        TestSupport::ArchiveOnDisk::Start();
    }
    std::optional<TestSupport::ArchiveOnDisk> archive;

    // The guide table's rows, in order.
    void Table(const std::string& rows) { pack.sources["tbguide"] = "[" + rows + "]"; }

    // The home screen's stand-in on top.
    Lumo::UI::UIView* OpenHome() {
        AddTemplates({{"HomeStandInView", TestSupport::ViewTemplate("HomeStandInView")}});
        auto* view = Open<HomeStandInView>();
        if (view) view->Name = "MainView";
        Engine::TestLoop::Frames(1);
        return view;
    }

    static GuideSystem* Engine_() { return GuideSystem::HasInstance() ? GuideSystem::Instance() : nullptr; }
    static UIGuideView* Overlay() {
        auto* v = Manager()->GetSingletonView<UIGuideView>();
        return v && v->IsInitialized ? v : nullptr;
    }
    static int32_t OverlayGroup() {
        auto* v = Overlay();
        auto* p = v ? dynamic_cast<Lumo::Game::UI::UIGuideViewParam*>(v->Param.get()) : nullptr;
        return p ? p->groupId : 0;
    }
    static std::vector<int32_t> Completed() {
        GuideSystem* g = Engine_();
        return g ? *g->Model().completedGroupIds : std::vector<int32_t>{};
    }
    static int32_t StepId() {
        auto* v = Overlay();
        return v && v->CurrentStep() ? v->CurrentStep()->Id : 0;
    }
    // The dialog part's button (the whole screen).
    static void TapDialog() {
        auto* v = Overlay();
        ASSERT_TRUE(v && v->GuideController());
        TapObject(v->GuideController()->btnDialog->GetSceneObject());
    }
    // A finger where the hand points: the centre of the step's target.
    static Engine::SceneObject* TapTarget() {
        auto* v = Overlay();
        Engine::RectTransform* target = v ? v->CurrentTarget() : nullptr;
        EXPECT_NE(target, nullptr);
        if (!target) return nullptr;
        Engine::SceneObject* hit = Engine::UITestInput::TapAt(Engine::UITestInput::ScreenCenterOf(*target));
        Engine::TestLoop::Frames(2);
        return hit;
    }
};

} // namespace GuideTest
