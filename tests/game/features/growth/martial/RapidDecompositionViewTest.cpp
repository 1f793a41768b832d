/*
 * The cases open the rapid-decomposition dialog in the UI test scene, tap its controls and look at
 * the rows and at what its callbacks changed. The dialog asks the fixture's map for each tick and
 * reports taps back to it, so both sides can be compared. Opening, tapping and closing take effect
 * over frames, so the helpers run some before anything is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/Register.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/growth/martial/Register.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace {

using namespace Game::Runtime;

// The dialog as the martial-study pages open it: the ticks, labels and decomposition are the
// opener's, here a map and counters of the case.
class RapidDecompositionViewTest : public TestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        RegisterCommon();
        RegisterMartial();
        pack.sources["codei18n"] = R"({"RapidDecomposition": "快速分解"})";
        pack.Load();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        // CommonServices gets a plain pointer; the fixture stays the owner and has to clear it
        // before the architecture goes.
        CommonServices::Architecture() = architecture.get();
    }
    // Open views are closed and given two frames while the architecture still exists. The shared
    // pointer is then cleared before its target is destroyed, and the UI base comes down last.
    void TearDown() override {
        if (auto* ui = Manager()) ui->CloseAllView({}, true);
        Engine::TestLoop::Frames(2);
        CommonServices::Architecture() = nullptr;
        architecture.reset();
        StaticHelper::Reset();
        CommonServices::Reset();
        ConfigManager::Reset();
        UITest::TearDown();
    }
    // The callbacks capture the fixture and work on its members, so the dialog has to be gone
    // before the fixture is; TearDown sees to that.
    std::shared_ptr<RapidDecompositionViewParam> BookParam() {
        auto p = std::make_shared<RapidDecompositionViewParam>();
        // Asking count first keeps a mere read from adding an entry to the map. A quality without
        // an entry counts as not ticked.
        p->GetCheckStatusByQualityFunc = [this](int32_t q) { return ticks.count(q) && ticks[q]; };
        p->SetQualityStatusAct = [this](int32_t q) { ticks[q] = !(ticks.count(q) && ticks[q]); };
        p->GetColorAndDesByQualityFunc = [](int32_t q) { return "books " + std::to_string(q); };
        p->OnRapidDecompositionAct = [this] { ++decompositions; };
        p->RapidDecomposType = RapidDecomposType::JueXueRapidDecom;
        return p;
    }
    // The view appears asynchronously, so this waits up to 60 frames for it to be initialized,
    // then two more. It returns null when the view did not come up, which callers assert on.
    RapidDecompositionView* OpenDialog() {
        Manager()->OpenView<RapidDecompositionView>(BookParam()).Forget();
        Engine::TestLoop::FramesUntil(
            [] {
                auto* v = Manager()->GetSingletonView<RapidDecompositionView>();
                return v && v->IsInitialized;
            },
            60);
        Engine::TestLoop::Frames(2);
        return Manager()->GetSingletonView<RapidDecompositionView>();
    }
    static std::vector<Engine::SceneObject*> Rows(RapidDecompositionView* v) {
        std::vector<Engine::SceneObject*> out;
        Engine::Transform* group = v->ViewObject->GetTransform()->Find("Bg/QualityGroup");
        // Inactive children are skipped, so the result holds the rows a player sees, in display
        // order. A missing group gives an empty list.
        for (int i = 0; group && i < group->ChildCount(); ++i)
            if (auto* o = group->GetChild(i)->GetSceneObject(); o->ActiveSelf()) out.push_back(o);
        return out;
    }
    static void Tap(Engine::SceneObject* o) {
        // The assertion ends only this helper; the calling case goes on after a null target.
        ASSERT_NE(o, nullptr);
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << o->name << ": " << result.error;
        Engine::TestLoop::Frames(2);
    }
    static Engine::SceneObject* Under(Engine::SceneObject* root, const char* path) {
        Engine::Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::map<int32_t, bool> ticks;
    int decompositions = 0;
};

// Equipment lists one quality more than books: 12, after the common 0 to 4.
TEST_F(RapidDecompositionViewTest, TheKindsListTheirQualities) {
    EXPECT_EQ(RapidDecompositionView::ListedQualities(RapidDecomposType::EquipRapidDecom),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 12}));
    EXPECT_EQ(RapidDecompositionView::ListedQualities(RapidDecomposType::JueXueRapidDecom),
              (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(RapidDecompositionViewTest, BooksShowFiveRowsTickThroughTheOpenerAndStayOpenAfterDecomposing) {
    // Ticked before opening, to show that the row takes its first state from the callback.
    ticks[2] = true;
    RapidDecompositionView* v = OpenDialog();
    ASSERT_NE(v, nullptr);
    auto rows = Rows(v);
    // Five rows for qualities 0 to 4, so here a row's index is also its quality.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Under(rows[4], "Text")->GetComponent<Engine::Text>()->GetText(), "books 4");
    EXPECT_TRUE(Under(rows[2], "Frame/Check")->ActiveSelf()) << "read from the opener";
    EXPECT_FALSE(Under(rows[0], "Frame/Check")->ActiveSelf());

    // Two taps take quality 0 from no entry to true and back to false; the mark has to follow the
    // map each time.
    Tap(Under(rows[0], "Frame"));
    EXPECT_TRUE(ticks[0]);
    EXPECT_TRUE(Under(rows[0], "Frame/Check")->ActiveSelf());
    Tap(Under(rows[0], "Frame"));
    EXPECT_FALSE(ticks[0]);
    EXPECT_FALSE(Under(rows[0], "Frame/Check")->ActiveSelf());

    Tap(Under(v->ViewObject.Get(), "Bg/RapidDecompositionBtn"));
    EXPECT_EQ(decompositions, 1);
    EXPECT_NE(Manager()->GetSingletonView<RapidDecompositionView>(), nullptr)
        << "a book decomposition leaves it open";

    // The dialog is still open here, so this shows it a second time. Rows added to the earlier
    // ones would give ten instead of five.
    v = OpenDialog();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Rows(v).size(), 5u) << "a new showing lists every quality once";

    // Sent through the architecture that SetUp registered, as an opener would close the dialog
    // from outside.
    architecture->SendEvent(CloseRapidDecompositionEvent{});
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<RapidDecompositionView>(), nullptr);
}

TEST_F(RapidDecompositionViewTest, TheCloseButtonCloses) {
    RapidDecompositionView* v = OpenDialog();
    ASSERT_NE(v, nullptr);
    Tap(Under(v->ViewObject.Get(), "Bg/CloseBtn"));
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(Manager()->GetSingletonView<RapidDecompositionView>(), nullptr);
    // Closing must not run the decomposition callback.
    EXPECT_EQ(decompositions, 0);
}

} // namespace
