/*
 * Fills the store screen's three grids and turns its taps into calls on StoreSystem. Each grid
 * adapter draws a config row into a reused cell and binds the cell's buttons to that row, while
 * StoreView decides which store is visible and hands the system's lists to the adapters. Purchases
 * and refreshes are carried out by StoreSystem; the screen redraws on RefreshStoreViewEvent, on
 * tab changes and when a watched item count changes. TimeHelper and OnShow both start the timed
 * refresh. OnCreate must cache the system and register the count handlers before they're used, and
 * OnDestroy must take those handlers off again.
 */
#include "game/features/shop/views/StoreView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/shop/CommonResouceAchivedSystem.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/shop/StoreModel.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Measured on Engine::Time::GameTime(), in seconds; it limits how often Update does any work.
constexpr double kRefreshCheckSeconds = 10.0;
constexpr const char* kEnoughColor = "#D7C892";
constexpr const char* kShortColor = "#FF4343";
constexpr const char* kTabOnColor = "#5A4118";
constexpr const char* kTabOffColor = "#3B3A33";

// Looked up at each call, and null when there is no architecture, so callers test the result
// before using it.
StoreSystem* Stores() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<StoreSystem>() : nullptr;
}
StoreModel* StoresModel() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<StoreModel>() : nullptr;
}
CommonResouceAchivedSystem* Obtain() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<CommonResouceAchivedSystem>() : nullptr;
}
// Null when the tables or the Vertical table are absent; callers then fall back to a value of 0.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
void SetColor(Engine::Graphic* g, std::string_view hex) {
    if (!g) return;
    // A string that can't be parsed as a colour leaves the graphic's present colour alone.
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) g->SetColor(*c);
}
void SetActive(Engine::Component* c, bool active) {
    // The check comes first because the scene object is read through the component.
    if (c) ViewKit::SetActive(c->GetSceneObject(), active);
}

// The frame and icon of an item.
void ShowItemIcon(StoreCellViewsHolder& cell, const ItemCfg* item) {
    if (!item) return;
    StaticHelper::SetQualityImage(cell.QualityIcon, item->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(cell.Icon, item->AltasName, item->Icon);
}
// The price: the cost item's icon and the amount, coloured by whether the player holds it.
void ShowPrice(StoreCellViewsHolder& cell, int32_t costId, int64_t num) {
    if (const ItemCfg* cost = ItemHelper::GetItemCfg(costId))
        StaticHelper::SetImageSpriteByRes(cell.GoldIcon, cost->AltasName, cost->Icon);
    ViewKit::SetText(cell.ConsumGoldNumText, std::to_string(num));
    // The colour is worked out at draw time only, so a change in the player's holdings shows once
    // the cell is drawn again.
    SetColor(cell.ConsumGoldNumText, ItemHelper::IsEnough(costId, num) ? kEnoughColor : kShortColor);
}
// Bought or owned: the bought text instead of the price.
void ShowBought(StoreCellViewsHolder& cell, bool bought) {
    // All three parts are set in both cases, because a reused cell may still show the state of the
    // row it held before.
    SetActive(cell.HaveBuyText, bought);
    SetActive(cell.GoldIcon, !bought);
    SetActive(cell.ConsumGoldNumText, !bought);
}

} // namespace

// Paths are relative to the cell's root, so renaming or moving a node in the cell's template means
// changing the path here. QualityIcon and TipsBtn are two components of the same node, "go".
void StoreCellViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    QualityIcon = ViewKit::Child<Engine::Image>(root, "Views/CommonItem/go");
    TipsBtn = ViewKit::Child<Engine::Button>(root, "Views/CommonItem/go");
    Icon = ViewKit::Child<Engine::Image>(root, "Views/CommonItem/go/Icon");
    HaveBuyText = ViewKit::Child<Engine::Text>(root, "Views/Icon/HaveBuyText");
    GoldIcon = ViewKit::Child<Engine::Image>(root, "Views/Icon/GoldIcon");
    ConsumGoldNumText = ViewKit::Child<Engine::Text>(root, "Views/Icon/ConsumGoldNumText");
    BuyBtn = ViewKit::Child<Engine::Button>(root, "Views/Icon/ButtonBuy");
    Mask = ViewKit::Child<Engine::Image>(root, "Views/CommonItem/go/Mask");
}

// Goods here have no bought state, so the price is shown for every row. The icon and quality come
// from the store row itself, not from an item config as in the other two grids.
void TianXiaStoreGridAdapter::Draw(TianXiaMyGridItemViewsHolder& cell, const cfg::TianXiaStoreCfg& row) {
    cell.tianXiaStoreCfg = &row;
    StaticHelper::SetQualityImage(cell.QualityIcon, row.Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(cell.Icon, row.AltalName, row.Icon);
    ShowBought(cell, false);
    ShowPrice(cell, row.Consum.Id, row.Consum.Num);
    // A pool reward shows the pool's item; a fixed reward has no tips.
    const auto* pool = dynamic_cast<const cfg::item::RewardInPools*>(row.RewardItem.get());
    // 0 stands for "no pool item" and makes the tips handler return at once. The id is copied into
    // the handler, so the handler doesn't depend on the cell.
    const int32_t poolItem = pool ? pool->Pools.ID : 0;
    ViewKit::Bind(cell.TipsBtn, [poolItem] {
        if (poolItem == 0) return;
        const ItemCfg* item = ItemHelper::GetItemCfg(poolItem);
        // An item without a config is still shown, with type 0.
        ItemHelper::ShowItem(poolItem, item ? static_cast<int32_t>(item->Type) : 0, 1);
    });
    // The handler keeps the row's address, not the cell's, since the cell may later be drawn for
    // another row. The row must therefore outlive the binding.
    const cfg::TianXiaStoreCfg* good = &row;
    ViewKit::Bind(cell.BuyBtn, [good] {
        if (StoreSystem* s = Stores()) s->TianXiaClickBuy(*good);
    });
}

// Whether a good is bought is looked up by the row's own Id, while the icon and tips use ItmeId.
// Mixing the two ids would mark the wrong goods as bought.
void StoreGridAdapter::Draw(StoreGridItemViewsHolder& cell, const cfg::TreasurePlaceCfg& row) {
    cell.treasurePlaceCfg = &row;
    StoreModel* model = StoresModel();
    // With a temporary as one branch, the conditional gives a temporary map. The const reference
    // keeps it alive to the end of Draw, so the iterator taken from it below stays valid; without
    // a model the map is empty.
    const auto& offer = model ? model->GetItemsBuy() : StoreItemBuyMap{};
    const auto at = model ? offer.find(row.Id) : offer.end();
    // A row with no entry in the map counts as not bought, the same as an entry holding false.
    cell.isBuy = model && at != offer.end() && at->second;
    const ItemCfg* item = ItemHelper::GetItemCfg(row.ItmeId);
    ShowItemIcon(cell, item);
    ShowBought(cell, cell.isBuy);
    ViewKit::SetText(cell.HaveBuyText, ViewKit::Text(CodeI18NCfg::AlreadyGet_Index));
    ShowPrice(cell, row.ConsumGoldId, row.Price);
    const int32_t id = row.ItmeId;
    const int32_t type = item ? static_cast<int32_t>(item->Type) : 0;
    ViewKit::Bind(cell.TipsBtn, [id, type] { ItemHelper::ShowItem(id, type, 1); });
    const cfg::TreasurePlaceCfg* good = &row;
    // The state is copied at draw time. After a purchase the button goes on acting on the old
    // value until the cell is drawn again.
    const bool bought = cell.isBuy;
    ViewKit::Bind(cell.BuyBtn, [good, bought] {
        if (bought) return;
        if (StoreSystem* s = Stores()) s->TreasuresStoreClickBuy(*good);
    });
}

// Ownership is asked of StoreSystem with the row's ItmeId; without a system the skin counts as not
// owned. An owned skin shows the mask and its buy button does nothing.
void SkinStoreGridAdapter::Draw(SkinStoreGridItemViewsHolder& cell, const cfg::SkinStoreCfg& row) {
    cell.skinStoreCfg = &row;
    StoreSystem* stores = Stores();
    cell.isBuy = stores && stores->IsSkinOwned(row.ItmeId);
    const cfg::Individuation::SkinCfg* skin = row.ItmeId_Ref.Get();
    // The icon belongs to the item behind the skin, so the skin's ItemID is used. If the reference
    // finds no skin, ItmeId itself is tried as the item id.
    const ItemCfg* item = ItemHelper::GetItemCfg(skin ? skin->ItemID : row.ItmeId);
    ShowItemIcon(cell, item);
    ShowBought(cell, cell.isBuy);
    SetActive(cell.Mask, cell.isBuy);
    ViewKit::SetText(cell.HaveBuyText, ViewKit::Text(CodeI18NCfg::AlreadyGet_Index));
    ShowPrice(cell, row.Consum.Id, row.Consum.Num);
    const int32_t id = row.ItmeId;
    // The tips get the row's ItmeId, not the item id used for the icon.
    ViewKit::Bind(cell.TipsBtn, [id] { ItemHelper::ShowItem(id, 1); });
    const cfg::SkinStoreCfg* good = &row;
    const bool owned = cell.isBuy;
    ViewKit::Bind(cell.BuyBtn, [good, owned] {
        if (owned) return;
        if (StoreSystem* s = Stores()) s->SkinStoreClickBuy(*good);
    });
}

// Only the first enable sets the start time. Disabling and enabling the component again doesn't
// restart the 10 s wait.
void TimeHelper::OnEnable() {
    if (_started) return;
    _started = true;
    _lastTime = Engine::Time::GameTime();
    model = StoresModel();
}

void TimeHelper::Update() {
    // With the last check at 100.0, a frame at 109.9 returns here and one at 110.0 goes on to the
    // refresh.
    if (Engine::Time::GameTime() - _lastTime < kRefreshCheckSeconds) return;
    RefreshTime();
    // The next wait counts from this check and not from the moment it was due: a check made at 112
    // puts the next one at 122, so missed intervals aren't made up.
    _lastTime = Engine::Time::GameTime();
}

// Leaves _lastTime alone, so a call from OnShow doesn't put off the next check made by Update.
void TimeHelper::RefreshTime() {
    if (!model) model = StoresModel();
    if (StoreSystem* s = Stores()) s->RunTimedRefresh();
}

// Handlers that need the view reach it through a weak pointer, so a binding doesn't keep the view
// alive and does nothing once it's gone. The item count handlers are the exception: they hold a
// raw this, which is why OnDestroy must unregister them.
void StoreView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<StoreView>(weak.lock()); };
    ViewKit::BindMember(_controller->RefreshBtn.Get(), self, &StoreView::OnRefreshClicked);
    ViewKit::BindMember(_controller->GetResBtn.Get(), self, &StoreView::OnGetResClicked);
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    // Cached before the count handlers are registered, because they refresh a grid through _system
    // and would skip that while it's null.
    _system = Stores();
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<Store::OpenRewardItemViewEvent>(
        owner, [](const Store::OpenRewardItemViewEvent& e) { ShopServices::OpenRewardItemView(e.Rewards); });
    ViewKit::Listen<RefreshStoreViewEvent>(owner, [self](const RefreshStoreViewEvent&) {
        if (auto v = self()) v->ShowUI();
    });
    ViewKit::Listen<ShowGoldToastEvent>(
        owner, [](const ShowGoldToastEvent& e) { StaticHelper::ShowToast(e.Toast); });
    for (auto& tog : _controller->AllStoreTog)
        if (Engine::Toggle* t = tog.Get()) {
            // Clears what the toggle already carried, so one change leads to one call of
            // OnChangeQuality.
            t->onValueChanged.RemoveAllListeners();
            t->onValueChanged.AddListener([self](bool on) {
                if (auto v = self()) v->OnChangeQuality(on);
            });
        }
    // Stays 0 when no item carries the flag; the refresh and free-get handlers pass this id on.
    if (const ItemCfg* jhl = ItemHelper::GetItemCfgByFlag(ItemFlag::JiangHuLing)) _jiangHuLingId = jhl->ID;
    // Both actions are kept as members because the same objects are handed back when
    // unregistering.
    _onJiangHuLing = Lumo::Action<int64_t>(this, &StoreView::SetJiangHuLing);
    _onCoinSkin = Lumo::Action<int64_t>(this, &StoreView::SetCoinSkin);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::JiangHuLing, _onJiangHuLing);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::SkinFragment, _onCoinSkin);
    _listening = true;
}

// The timed refresh runs before ShowUI, so the lists drawn there already take it into account.
// With no timer component in the scene the system is called directly, which does the same work.
void StoreView::OnShow() {
    UIViewOf::OnShow();
    if (Game::Runtime::TimeHelper* timer = _controller->TimeHelper.Get())
        timer->RefreshTime();
    else if (_system)
        _system->RunTimedRefresh();
    ShowUI();
    // LanguageManager takes a component reference as the root for the paths, so the controller is
    // wrapped once and shared by the label calls below.
    const Engine::Ref<const Engine::Component> root(_controller);
    const auto text = [&root](const char* path, size_t index) {
        LanguageManager::SafeSetText(root, path, StaticHelper::Text(index));
    };
    text("StoreBg/Top/QualityToggleGroup/TianXiaStore/Text", CodeI18NCfg::StoreTianXia_Index);
    text("StoreBg/Top/QualityToggleGroup/TreasureStore/Text", CodeI18NCfg::StoreTreasure_Index);
    text("StoreBg/Top/QualityToggleGroup/SkinStore/Text", CodeI18NCfg::StoreSkin_Index);
    text("StoreBg/Bottom/CommonBotton/TianXiaStoreBottom/GetButton/GetJiangHuLing",
         CodeI18NCfg::StoreFreeGet_Index);
    text("StoreBg/Bottom/CommonBotton/TreasureStoreBottom/RefreshButton/Text", CodeI18NCfg::RefreshBtn_Index);
    text("StoreBg/Bottom/SkinStoreBottom/Text", CodeI18NCfg::StoreSkinDes_Index);
}

// Redraws the current store without changing which one is selected. The bottom parts and tab label
// colours are handled in OnChangeQuality, not here.
void StoreView::ShowUI() {
    for (int32_t i = 0; i < 3; ++i)
        ViewKit::SetActive(_controller->StoreGo[static_cast<size_t>(i)], i == _storeTypeValue);
    ViewKit::SetActive(_controller->RefreshTimeDetailGo, Shown() == StoreType::TreasureStore);
    ShowStoreByType(Shown());
}

// The argument is ignored, because the toggles themselves are read for their state. A tab change
// can call this twice, once for the toggle going off and once for the one going on, and both calls
// reach the same result from the same toggle states.
void StoreView::OnChangeQuality(bool) {
    for (size_t i = 0; i < _controller->AllStoreTog.size(); ++i) {
        Engine::Toggle* tog = _controller->AllStoreTog[i].Get();
        const bool on = tog && tog->IsOn();
        ViewKit::SetActive(_controller->StoreGo[i], on);
        ViewKit::SetActive(_controller->StoreBottomGo[i], on);
        if (tog)
            SetColor(ViewKit::Child<Engine::Text>(tog->GetSceneObject(), "Text"),
                     on ? kTabOnColor : kTabOffColor);
        // When no toggle is on, the earlier value stays, so there is still a valid store to show.
        // If several were on, the highest index would win.
        if (on) _storeTypeValue = static_cast<int32_t>(i);
    }
    ViewKit::SetActive(_controller->RefreshTimeDetailGo, Shown() == StoreType::TreasureStore);
    ViewKit::SetActive(_controller->CommonBottomGo, Shown() != StoreType::SkinStore);
    ShowStoreByType(Shown());
}

// Treasure is the one store with texts beside its grid: the refresh price, the refreshes left and
// the refresh times. They are set again at each call, so they follow the model after a refresh.
void StoreView::ShowStoreByType(StoreType type) {
    switch (type) {
    case StoreType::SkinStore:
        RefreshSkinStore();
        break;
    case StoreType::TreasureStore: {
        const cfg::VerticalDefine* v = V();
        StoreModel* model = StoresModel();
        ViewKit::SetText(_controller->ConsumNumText, std::to_string(v ? v->JiangHuLingConsumNum : 0));
        // The number takes the place of "{}" in the translated text, so a translation can put it
        // anywhere; with 3 refreshes left, "{}" becomes "3". No model counts as 0 left.
        ViewKit::SetText(_controller->RemainRefreshNum,
                         ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::StoreRemain_Index), "{}",
                                             std::to_string(model ? model->ShouDongRefreshRemainNum : 0)));
        if (_system) ViewKit::SetText(_controller->RefreshTimeDetailText, _system->GetTimeDetail());
        RefreshTreasureStore();
        break;
    }
    case StoreType::TianXiaStore:
        RefreshTianXiaStore();
        break;
    }
}

void StoreView::RefreshTianXiaStore() {
    // Checked here since count changes call this directly, whether or not this store's tab is the
    // one showing.
    if (_system && _controller->TianXiaStoreGridAdapter)
        _controller->TianXiaStoreGridAdapter->SetItems(_system->TianXiaStore());
}

void StoreView::RefreshTreasureStore() {
    if (_system && _controller->StoreGridAdapter)
        _controller->StoreGridAdapter->SetItems(_system->TreasureStore());
}

void StoreView::RefreshSkinStore() {
    if (_system && _controller->SkinStoreGridAdapter)
        _controller->SkinStoreGridAdapter->SetItems(_system->SkinStore());
}

// The grid is refreshed because price colours depend on the count: if it falls from 60 to 40, a
// price of 50 in this item has to change from the normal colour to the short one.
void StoreView::SetJiangHuLing(int64_t count) {
    RefreshTianXiaStore();
    ViewKit::SetText(_controller->TotalJiangHuLingNum, StaticHelper::LongFormat(count));
}

// The skin grid is redrawn for the same reason, as its prices may be in this item.
void StoreView::SetCoinSkin(int64_t count) {
    RefreshSkinStore();
    ViewKit::SetText(_controller->TotalCoinSkin, StaticHelper::LongFormat(count));
}

// The price is tested before the refreshes left, so a player short of both gets the response for
// the missing item. With a price of 20 and 10 held, the handler stops at the first test even if no
// refresh is left. It changes no count itself; ClickRefresh takes over once both tests pass.
void StoreView::OnRefreshClicked() {
    const cfg::VerticalDefine* v = V();
    StoreModel* model = StoresModel();
    if (!_system || !model) return;
    const int32_t cost = v ? v->JiangHuLingConsumNum : 0;
    if (!ItemHelper::IsEnough(_jiangHuLingId, cost)) {
        _system->ShowViewAndToast(_jiangHuLingId);
        return;
    }
    if (model->ShouDongRefreshRemainNum <= 0) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::StoreToastDes2_Index));
        return;
    }
    _system->ClickRefresh(_jiangHuLingId);
}

void StoreView::OnGetResClicked() {
    CommonResouceAchivedSystem* obtain = Obtain();
    // The second value of the pair must be at least 1; otherwise a toast is shown and nothing
    // opens.
    if (!obtain || obtain->GetNumAndTimes(_jiangHuLingId).second < 1) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::StoreToastDes1_Index));
        return;
    }
    obtain->OpenCommonResouceAchived(_jiangHuLingId);
}

void StoreView::OnDestroy() {
    // The flag is set at the end of OnCreate, so a view destroyed without having registered skips
    // this. Leaving the handlers registered would let a later count change call into a destroyed
    // view.
    if (_listening) {
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::JiangHuLing, _onJiangHuLing);
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::SkinFragment, _onCoinSkin);
        _listening = false;
    }
    UIView::OnDestroy();
}

void RegisterStoreViewComponents() {
    using Engine::ComponentRegistry;
    // Each string equals what the class's TypeName() returns; the two must be changed together.
    ComponentRegistry::Register<TianXiaStoreGridAdapter>("TianXiaStoreGridAdapter");
    ComponentRegistry::Register<StoreGridAdapter>("StoreGridAdapter");
    ComponentRegistry::Register<SkinStoreGridAdapter>("SkinStoreGridAdapter");
    ComponentRegistry::Register<TimeHelper>("TimeHelper");
}

} // namespace Game::Runtime
