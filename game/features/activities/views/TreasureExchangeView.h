/*
 * Pairs the exchange shop's view with the controller that holds its scene references. Fields hands
 * the references to a visitor by name, and Redraw then fills the icon, amount and grid through
 * them.
 */
#pragma once
// The shop of the treasure exchange: the current stage's goods, each with its price in the stage's
// currency and its exchange limit.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/activities/views/ActivityCells.h"

namespace Game::Runtime {

class TreasureExchangeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "TreasureExchangeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Image> ResIcon;
    Engine::Ref<Engine::Text> ResNum;
    Engine::Ref<::Game::Runtime::ExchangeItemGridAdapter> ExchangeItemGridAdapter;
    Engine::Ref<Engine::Button> BackBtn;
    // The base class's fields are visited first. A new reference has to be listed here as well, or
    // the visitor never sees it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ResIcon", ResIcon);
        v.Ref("ResNum", ResNum);
        v.Ref("ExchangeItemGridAdapter", ExchangeItemGridAdapter);
        v.Ref("BackBtn", BackBtn);
    }
};

class TreasureExchangeView final : public Lumo::UI::UIViewOf<TreasureExchangeViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"TreasureExchangeView"};
    // Reads the stage, the amount held and the goods anew on each call, so it can be repeated
    // after a change.
    void Redraw();

protected:
    void OnCreate() override;
    void OnShow() override;
};

} // namespace Game::Runtime
