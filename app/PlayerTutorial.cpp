// The tutorial as a new player follows it: the guide overlay's steps tapped where the hand points,
// the newcomer prompt confirmed once its countdown is over.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/guide/UIGuideView.h"
#include "game/features/home/newcomer/NewComerHeroView.h"
#include "game/features/stages/views/CustomLevelView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

bool IsContinueButton(CustomLevelView* story, Engine::Button* button) {
    auto* c = ControllerOf<CustomLevelViewController>(story);
    return c && c->BtnContinue.Get() == button;
}

// The tutorial's overlay shows a step: the player does what it asks, through the engine's pointer
// events: a dialog is tapped on, a press or highlight step is tapped where the hand points. True
// while a step is shown (nothing else is played meanwhile); between steps the overlay waits for a
// view or a condition and the player plays on.
bool FollowGuide() {
    static int settle = 0;
    static std::optional<Engine::Vector2> down; // a press to lift on the next frame
    constexpr int kPointer = 3;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (down) {
        if (events) events->InjectPointerUp(kPointer, *down);
        down.reset();
        return true;
    }
    auto* overlay = Open<Lumo::Game::UI::UIGuideView>();
    const cfg::GuideStep* step = overlay ? overlay->CurrentStep() : nullptr;
    auto* c = overlay ? overlay->GuideController() : nullptr;
    if (!step || !c || !events) {
        settle = 0;
        return false;
    }
    if (++settle < 20) return true;
    Engine::RectTransform* target = nullptr;
    std::string what;
    switch (step->Type) {
    case 0:
        target = dynamic_cast<Engine::RectTransform*>(c->btnDialog->GetTransform());
        what = "the dialog \"" + step->Dialog + "\"";
        break;
    case 4:
    case 5:
        target = c->goRole ? dynamic_cast<Engine::RectTransform*>(c->goRole->GetTransform()) : nullptr;
        what = "the portrait's tip";
        break;
    default:
        target = overlay->CurrentTarget();
        what = "where the hand points, " + step->ClickTarget;
        break;
    }
    if (!target) {
        // The target is not there yet; said once when the wait grows long.
        if (settle == 600) {
            Engine::Transform* t = ViewPath(step->ClickTarget);
            Say("tutorial guide: still waiting for " + step->ClickTarget +
                (t ? (t->GetSceneObject()->ActiveInHierarchy() ? " (there)" : " (not active)")
                   : " (not there)"));
        }
        return true;
    }
    settle = 0;
    const Engine::Vector2 at = Engine::UITestInput::ScreenCenterOf(*target);
    char point[48];
    std::snprintf(point, sizeof point, " (%.0f, %.0f)", at.x, at.y);
    const auto* param = dynamic_cast<Lumo::Game::UI::UIGuideViewParam*>(overlay->Param.get());
    Say("tutorial guide (UIGuideView), group " + std::to_string(param ? param->groupId : 0) + " step " +
        std::to_string(step->Id) + ": taps " + what + point);
    events->InjectPointerDown(kPointer, at);
    down = at;
    return true;
}

// The first battle's help prompt: its confirm is tapped once the countdown is over. True while
// the prompt is up or opening.
bool ConfirmNewComerPrompt() {
    static int settle = 0;
    static const Lumo::UI::UIView *announced = nullptr, *confirmed = nullptr;
    UIManager* ui = UIManager::Instance();
    auto* prompt = ui ? ui->GetSingletonView<NewComerHeroView>() : nullptr;
    if (!prompt) {
        settle = 0;
        return false;
    }
    auto* c = prompt->IsInitialized ? ControllerOf<NewComerHeroViewController>(prompt) : nullptr;
    NewComerTimeHelper* timer = c ? c->newComerTimeHelper.Get() : nullptr;
    // Opening (its title not yet set), or closing after its confirm.
    if (!timer || prompt == confirmed || c->TitleText->GetText().empty()) return true;
    if (announced != prompt) {
        announced = prompt;
        Say("the newcomer prompt (NewComerHeroView) opens: " + c->TitleText->GetText() +
            "; its confirm waits");
    }
    if (timer->IsShowTime || ++settle < 10) return true;
    settle = 0;
    confirmed = prompt;
    Say("the newcomer prompt's countdown is over: taps confirm");
    Press(timer->ComfirmBtn.Get());
    return true;
}

} // namespace App::Play
