/*
 * Connects badge widgets to the red-dot manager: enabling subscribes and paints once, disabling
 * unsubscribes, and the virtual ReddotCallback lets the numbered badge add its count to both the
 * first paint and later updates.
 */
#include "game/common/RedDotWidgets.h"

#include "framework/reddot/RedDotMananger.h"

namespace Game::Runtime {

using Lumo::RedDot::RedDotMananger;

void RedDotTipUI::ReddotCallback(int32_t value) {
    if (Engine::SceneObject* dot = RedDot.Get()) dot->SetActive(value > 0);
}

void RedDotTipUI::OnEnable() {
    if (Path.empty()) return;
    RedDotMananger* dots = RedDotMananger::Instance();
    if (!dots) return;
    dots->AddListener(Path, Lumo::Bind(this, &RedDotTipUI::ReddotCallback));
    ReddotCallback(dots->GetValue(Path));
}

void RedDotTipUI::OnDisable() {
    // The manager may be gone first when the game quits.
    if (Path.empty() || !RedDotMananger::HasInstance()) return;
    // Removal names the same path and callback as OnEnable, so Path must not change while the
    // widget is enabled.
    if (RedDotMananger* dots = RedDotMananger::Instance())
        dots->RemoveListener(Path, Lumo::Bind(this, &RedDotTipUI::ReddotCallback));
}

void RedDotNumUI::ReddotCallback(int32_t value) {
    RedDotTipUI::ReddotCallback(value);
    if (Engine::Text* num = Num.Get()) num->SetText(std::to_string(value));
}

} // namespace Game::Runtime
