/*
 * Lists the goods of the book store from the config table and passes taps on a cell to
 * ExcellentLearnSystem. Draw is the single way to the grid: showing the view, the store refresh
 * event and a change of the watched currency all lead there, and each cell then works out its
 * price colour again. The currency subscription is made in OnCreate and must end before the view
 * does, because it calls back through a plain pointer.
 */
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/stores/StoreTables.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/MartialViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
namespace Kit = MartialViewKit;

void ELGridItemViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    Spine = ViewKit::Child<Engine::Transform>(root, "Views/CommonItem/Spine");
    QualityIcon = ViewKit::Child<Engine::Image>(root, "Views/CommonItem/go");
    TipsBtn = ViewKit::Child<Engine::Button>(root, "Views/CommonItem/go");
    Icon = ViewKit::Child<Engine::Image>(root, "Views/CommonItem/go/Icon");
    HaveBuyText = ViewKit::Child<Engine::Text>(root, "Views/Icon/HaveBuyText");
    GoldIcon = ViewKit::Child<Engine::Image>(root, "Views/Icon/GoldIcon");
    ConsumGoldNumText = ViewKit::Child<Engine::Text>(root, "Views/Icon/ConsumGoldNumText");
    Mask = ViewKit::Child(root, "Views/CommonItem/go/Mask");
    NameText = ViewKit::Child<Engine::Text>(root, "Views/CommonItem/NameText");
    BuyBtn = ViewKit::Child<Engine::Button>(root, "Views/Icon/ButtonBuy");
    // Both handlers read eLStoreCfg when tapped, so a recycled cell shows tips for, or buys, the
    // good it displays now.
    ViewKit::Bind(TipsBtn, [this] {
        if (ExcellentLearnSystem* s = Kit::System(); s && eLStoreCfg) s->OnClickStoreTips(*eLStoreCfg);
    });
    ViewKit::Bind(BuyBtn, [this] {
        if (ExcellentLearnSystem* s = Kit::System(); s && eLStoreCfg) s->StoreClickBuy(*eLStoreCfg);
    });
}

void ELGridItemViewsHolder::UpdateItemSlot(const cfg::ExcellentLearnStoreCfg& row) {
    // Points into the caller's config row, which has to stay alive as long as the cell can be
    // tapped.
    eLStoreCfg = &row;
    const ItemCfg* good = row.ItmeId_Ref ? row.ItmeId_Ref.Get() : nullptr;
    const cfg::ExcellentLearnGainCfg* gain = good ? Kit::Gain(good->Quality) : nullptr;
    // Switches off the image component alone. Deactivating its object would also hide the Icon
    // beneath it, and TipsBtn sits on that same object.
    if (QualityIcon) QualityIcon->SetEnabled(false);
    Kit::ShowItemIcon(Icon, good);
    if (NameText) ViewKit::SetActive(NameText->GetSceneObject(), true);
    Kit::ShowItemIcon(GoldIcon, ItemHelper::GetItemCfg(row.Consum.Id));
    if (ConsumGoldNumText) {
        ConsumGoldNumText->SetText(std::to_string(row.Consum.Num));
        // The colour tells whether the player can pay. At a price of 50, holding 60 gives #D7C892
        // and holding 40 gives the red #FF4343.
        Kit::SetColor(ConsumGoldNumText,
                      ItemHelper::IsEnough(row.Consum.Id, row.Consum.Num) ? "#D7C892" : "#FF4343");
    }
    Kit::ShowItemName(NameText, good);
    if (Spine)
        Kit::PlayQualityEffect(Spine->GetSceneObject(), gain ? gain->SkeletonRes : std::string(),
                               gain ? gain->SkeletonName : std::string());
}

// Covers a view that is destroyed without OnDestroy having run. After a normal OnDestroy the flag
// is already cleared and this does nothing.
ExcellentLearnStoreView::~ExcellentLearnStoreView() {
    Unsubscribe();
}

void ExcellentLearnStoreView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ExcellentLearnStoreView>(weak.lock()); };
    ViewKit::Listen<RefreshExcellenLearnStoreUIEvent>(_controller->GetSceneObject(),
                                                      [self](const RefreshExcellenLearnStoreUIEvent&) {
                                                          if (auto v = self()) v->Draw();
                                                      });
    // Kept as a member so that the same action can be handed over again when unregistering. It is
    // bound to a raw this, unlike the event handler above, which locks a weak pointer.
    _refreshStore = Lumo::Action<int64_t>(this, &ExcellentLearnStoreView::RefreshStore);
    if (ItemHasEvent* currency = ItemHelper::GetItemHasEventByFlag(CurrencyFlag)) {
        currency->RegisterOnValueChangedWithInitValue(_refreshStore);
        // Set only when a currency object was found and registered with, so Unsubscribe never
        // tries to undo a registration that was not made.
        _subscribed = true;
    }
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "StoreBg/TitleText",
                                 ViewKit::Text(CodeI18NCfg::JXStoreTitle_Index));
}

void ExcellentLearnStoreView::OnShow() {
    UIViewOf::OnShow();
    Draw();
}

// The new amount is ignored, since the cells ask ItemHelper themselves whether the price can be
// paid.
void ExcellentLearnStoreView::RefreshStore(int64_t) {
    Draw();
}

// Hands the whole table to the grid again, so the cells are refilled and prices recoloured. A
// currency change can arrive before OnShow, so the controller, adapter and tables are checked here
// and not by the callers.
void ExcellentLearnStoreView::Draw() {
    const cfg::Tables* t = ConfigManager::Tables();
    if (!_controller || !_controller->ExcellentLearnStoreGridAdapter || !t || !t->ExcellentLearnStore) return;
    _controller->ExcellentLearnStoreGridAdapter->SetItems(t->ExcellentLearnStore->DataList());
}

void ExcellentLearnStoreView::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared before unregistering, which makes a second call harmless. OnDestroy and the
    // destructor can therefore both call this.
    _subscribed = false;
    if (ItemHasEvent* currency = ItemHelper::GetItemHasEventByFlag(CurrencyFlag))
        currency->UnRegisterOnValueChanged(_refreshStore);
}

void ExcellentLearnStoreView::OnDestroy() {
    // The subscription ends before the base class tears the view down, so no currency change can
    // trigger Draw on a half-destroyed view.
    Unsubscribe();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
