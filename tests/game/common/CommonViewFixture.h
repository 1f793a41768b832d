#pragma once
// The view framework on the game's content with the common module registered, the test item
// table loaded and the bag started; the views' architecture is a small one of the tests.
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/Architecture.h"
#include "game/common/Register.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {

class TestArchitecture : public Lumo::Architecture::Architecture<TestArchitecture> {
public:
    TestArchitecture() = default;

protected:
    void Init() override {}
};

class CommonViewTest : public TestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterAudio();
        Engine::RegisterAnim();
        Game::Runtime::RegisterCommon();
        CommonServices::Architecture() = TestArchitecture::Interface();
    }
    void TearDown() override {
        CommonWorld::Reset();
        UITest::TearDown();
    }
    // The object at a slash path under a view's root.
    static Engine::SceneObject* At(Lumo::UI::UIView* view, const char* path) {
        Engine::Transform* t = view->ViewObject->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject() : nullptr;
    }
    static bool Tap(Lumo::UI::UIView* view, const char* path) {
        Engine::SceneObject* o = At(view, path);
        if (!o) return false;
        auto result = Engine::UITestInput::Tap(*o);
        EXPECT_TRUE(result) << path << ": " << result.error;
        return static_cast<bool>(result);
    }
    // The texts of the toasts shown so far.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        Engine::Transform* root = Manager()->SafeAreaRT->Find("UIToast");
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (auto* t = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                out.push_back(t->GetText());
        return out;
    }

    CommonWorld logic;
};

} // namespace CommonTest
