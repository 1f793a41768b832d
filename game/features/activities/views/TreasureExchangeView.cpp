/*
 * Draws the exchange shop from the activity system's current stage: the currency's icon, the
 * amount held and the list of goods. Redraw does all of this and keeps no state between calls. It
 * runs on each OnShow and after each TreasureExchangeEvent, so the amount and the goods follow an
 * exchange.
 */
#include "game/features/activities/views/TreasureExchangeView.h"

#include "config/ConfigManager.h"
#include "config/tables/events/EventTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/ActivitySystem.h"

namespace Game::Runtime {

void TreasureExchangeView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    // The weak pointer is locked first, so once the view is gone neither the reward popup nor the
    // redraw happens. An event without rewards skips the popup but still redraws.
    ViewKit::Listen<TreasureExchangeEvent>(
        _controller->GetSceneObject(), [weak](const TreasureExchangeEvent& e) {
            auto v = std::dynamic_pointer_cast<TreasureExchangeView>(weak.lock());
            if (!v) return;
            if (!e.Rewards.empty()) CommonServices::ShowRewardItems()(e.Rewards);
            v->Redraw();
        });
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Title",
                                 ViewKit::Text(cfg::CodeI18NCfg::ActivityVDes21_Index));
}

void TreasureExchangeView::OnShow() {
    UIViewOf::OnShow();
    Redraw();
}

void TreasureExchangeView::Redraw() {
    auto* a = ViewKit::Architecture();
    ActivitySystem* system = a ? a->GetSystem<ActivitySystem>() : nullptr;
    if (!system) return;
    // Without a current stage the icon and amount keep what they last showed, while the goods
    // below are still set.
    if (const auto* stage = system->CurrTreasureExchangeCfg()) {
        if (const ItemCfg* item = ItemHelper::GetItemCfg(stage->ExchangeTreasureCost))
            StaticHelper::SetImageSpriteByRes(_controller->ResIcon.Get(), item->AltasName, item->Icon);
        // An item the player doesn't hold comes back null and is shown as 0.
        const Item* held = ItemHelper::GetItem(stage->ExchangeTreasureCost);
        ViewKit::SetText(_controller->ResNum, std::to_string(held ? held->LeftNum : 0));
    }
    // The list holds pointers, so each row is copied by value and the grid gets its own goods.
    std::vector<ExchangeTreasure> goods;
    for (const ExchangeTreasure* e : system->Model()->GetCurrTreasuresList())
        goods.push_back(*e);
    if (_controller->ExchangeItemGridAdapter)
        _controller->ExchangeItemGridAdapter->SetItems(std::move(goods));
}

} // namespace Game::Runtime
