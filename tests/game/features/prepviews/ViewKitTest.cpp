// Buttons bound to a view's method or to its closing: each tap reaches the view while it lives,
// rebinding replaces the earlier binding, and the button of a view that is gone does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestInput.h"
#include "game/common/ViewKit.h"
#include "tests/fixtures/ui/UIScene.h"

namespace {

namespace ViewKit = Game::Runtime::ViewKit;

// Counts into the case's tallies, so they can be read after the view is gone.
struct CountingView {
    int* clicks;
    int* closes;
    void OnClick() { ++*clicks; }
    void Close() { ++*closes; }
};

class ViewKitButtonTest : public testing::Test {
protected:
    Engine::Button* MakeButton(float x) {
        Engine::Image* image = ui.Image("Btn", {x, 100, 200, 80});
        auto* button = image->GetSceneObject()->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        return button;
    }
    void Tap(Engine::Button* button) { ASSERT_TRUE(Engine::UITestInput::Tap(*button->GetSceneObject())); }

    TestSupport::UIScene ui;
    int clicks = 0;
    int closes = 0;
};

using BindWay = std::function<void(Engine::Button*, const std::shared_ptr<CountingView>&)>;

struct BindCase {
    std::string name;
    BindWay bind;
    int* tally;
};

TEST_F(ViewKitButtonTest, TheBoundCallRunsOncePerTapWhileTheViewLivesAndNotAfter) {
    const BindCase cases[] = {
        {"method",
         [](Engine::Button* b, const std::shared_ptr<CountingView>& view) {
             std::weak_ptr<CountingView> weak = view;
             ViewKit::BindMember(
                 b, [weak] { return weak.lock(); }, &CountingView::OnClick);
         },
         &clicks},
        {"close",
         [](Engine::Button* b, const std::shared_ptr<CountingView>& view) {
             ViewKit::BindClose(b, std::weak_ptr<CountingView>(view));
         },
         &closes},
    };
    float x = 0;
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = closes = 0;
        Engine::Button* button = MakeButton(x += 250);
        auto view = std::make_shared<CountingView>(CountingView{&clicks, &closes});
        c.bind(button, view);
        c.bind(button, view); // a view wires its buttons again each time it is shown
        Tap(button);
        EXPECT_EQ(*c.tally, 1);
        EXPECT_EQ(clicks + closes, 1) << "only the bound call runs";
        view.reset();
        Tap(button);
        EXPECT_EQ(*c.tally, 1) << "the view is gone";
    }
}

} // namespace
