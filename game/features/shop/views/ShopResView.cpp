/*
 * Draws the shop's resource page and the stamina popup from the config tables and the shop's
 * models and systems. Clicks on the page do not change it directly: they send commands, and events
 * coming back trigger the refresh methods and lift the mask. The pack rows are cloned from a
 * template once, and later refreshes touch just the parts that can change, namely the silver
 * amount and the double badges. The stamina popup works out everything in OnShow, which also
 * serves as its refresh handler, and keeps the config row it found for the tips button.
 */
#include "game/features/shop/views/ShopResView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/shop/views/RewardItemView.h"

namespace Game::Runtime {

namespace {

using cfg::CodeI18NCfg;
using ViewKit::Text;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null until the tables, and the Vertical table in them, are there. The pointer leads into the
// table itself, so nothing is copied or owned here.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

void SetColor(Engine::Text* text, std::string_view hex) {
    if (!text) return;
    // A string that does not parse as a colour leaves the text's present colour alone.
    if (auto c = Engine::ColorUtility::TryParseHtmlString(hex)) text->SetColor(*c);
}

// The badge of a doubled first purchase: a common pack not bought yet.
bool ShowsDouble(const cfg::ShopResCfg& row, const Model::ShopRes* saved) {
    // A pack without a saved record counts as not bought, so it shows the badge; packs of other
    // types never do.
    return row.ShopResType == cfg::ShopResType::Common && !(saved && saved->IsAlreadyBuy);
}

} // namespace

// Must run before the refresh methods can do their work, as it looks up the model they test for.
void ShopResView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    ShopResViewController& c = *_controller;
    // The three ad buttons send a command and nothing more; the granted rewards are handled in the
    // SuccessGetWatchAdResEvent listener below.
    ViewKit::Bind(c.WatchEnergyAdBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<WatchEnergyAdCommand>();
    });
    ViewKit::Bind(c.WatchSilverAdBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<WatchSilverAdCommand>();
    });
    ViewKit::Bind(c.WatchYuanBaoAdBtn.Get(), [] {
        if (auto* a = ViewKit::Architecture()) a->SendCommand<WatchYuanBaoCommand>();
    });
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Locks the view anew on each call and gives null once it is gone. The listeners can therefore
    // outlive the view without keeping it alive.
    auto self = [weak] { return std::dynamic_pointer_cast<ShopResView>(weak.lock()); };
    Engine::SceneObject* owner = c.GetSceneObject();
    ViewKit::Listen<SuccessGetWatchAdResEvent>(owner, [self](const SuccessGetWatchAdResEvent& e) {
        auto v = self();
        if (!v) return;
        // The mask stays until the rewards popup has closed, while the offers are refreshed at
        // once. The close action captures self, not v, so the open popup holds no strong reference
        // to this page.
        RewardItemView::Open(e.Rewards, [self] {
            if (auto view = self()) view->CloseMask();
        });
        v->RefreshWatchAdRes();
    });
    ViewKit::Listen<SuccessBuyResEvent>(owner, [self](const SuccessBuyResEvent& e) {
        auto v = self();
        if (!v) return;
        // The badge needs its own call: once the rows exist, RefreshRechargeRes rewrites just the
        // silver amount and would leave the bought pack's badge showing.
        v->RefreshDoubleInfo(e.ShopResData);
        v->RefreshWatchAdRes();
        v->RefreshRechargeRes();
        v->CloseMask();
    });
    ViewKit::Listen<CloseMaskEvent>(owner, [self](const CloseMaskEvent&) {
        if (auto v = self()) v->CloseMask();
    });
    // A time change repeats the whole of ShowSteps, since the offers left and the silver amount
    // may differ afterwards.
    ViewKit::Listen<ShopTimeChangeEvent>(owner, [self](const ShopTimeChangeEvent&) {
        if (auto v = self()) v->ShowSteps();
    });
}

void ShopResView::OnShow() {
    UIViewOf::OnShow();
    ShowSteps();
}

void ShopResView::ShowSteps() {
    if (!_controller) return;
    const std::string content = "Res/Scroll View/Viewport/Content/";
    for (const char* row : {"Energy", "Silver", "YuanBao"}) {
        // The label sits below the ad button's unnamed child.
        Engine::SceneObject* btn =
            ViewKit::Child(_controller->GetSceneObject(), content + row + "/Views/WatchAdBtn");
        // Rows whose button or first child is missing are skipped, and the other labels are still
        // set.
        if (btn && btn->GetTransform()->ChildCount() > 0)
            ViewKit::SetText(
                ViewKit::Child<Engine::Text>(btn->GetTransform()->GetChild(0)->GetSceneObject(), "Text"),
                Text(CodeI18NCfg::Free_Index));
    }
    // The pack rows wait for one of the two flags, but the ad offers are refreshed either way.
    if (StaticHelper::IsIOSCheck || StaticHelper::IsCanPay) RefreshRechargeRes();
    RefreshWatchAdRes();
}

// Builds the rows on the first call that finds everything it needs. Each later call takes the
// short path and updates the one amount that is computed at run time.
void ShopResView::RefreshRechargeRes() {
    if (!_controller || !_model) return;
    auto* a = ViewKit::Architecture();
    const ShopSystem* shop = a ? a->GetSystem<ShopSystem>() : nullptr;
    if (_rowsBuilt) {
        if (_silverText && shop)
            ViewKit::SetText(_silverText, StaticHelper::LongFormat(shop->GetShopResSliverNum()));
        return;
    }
    ShopResViewController& c = *_controller;
    const cfg::Tables* t = T();
    if (!c.ResItem || !c.ResGroup || !t || !t->ShopRes) return;
    // Set after the checks above, so a call made before the tables are ready leaves the build to a
    // later one. Set before the loop, so a pack that gets skipped does not cause the rows to be
    // built again.
    _rowsBuilt = true;
    _shopResBindInfos.clear();
    for (auto& [id, saved] : _model->GetShopRes()) {
        const cfg::ShopResCfg* cfg = t->ShopRes->GetById(id);
        if (!cfg) continue;
        Engine::SceneObject* row = Engine::SceneObject::Instantiate(c.ResItem.Get(), c.ResGroup.Get());
        if (!row) continue;
        // The bind info is how RefreshDoubleInfo finds the row again later, by pack id.
        if (auto* bind = row->GetComponent<ShopResBindInfo>()) {
            bind->Id = id;
            _shopResBindInfos.emplace_back(bind);
        }
        // A pack without a mall entry is still listed, with 0 for amount, VIP experience and
        // price.
        const cfg::MallItemCfg* mall = t->MallItem ? t->MallItem->GetOrDefault(cfg->PackageId) : nullptr;
        auto* num = ViewKit::Child<Engine::Text>(row, "Views/ResNum");
        // This type's amount comes from the shop system instead of the gift content, so its label
        // is remembered for the short path at the top.
        if (cfg->ShopResType == cfg::ShopResType::NeedChangeReward) {
            _silverText = num;
            ViewKit::SetText(num, StaticHelper::LongFormat(shop ? shop->GetShopResSliverNum() : 0));
        } else {
            // The amount shown is that of the first gift entry; an empty list gives 0.
            const int64_t count = mall && !mall->GiftContent.empty() ? mall->GiftContent.front().Num : 0;
            ViewKit::SetText(num, StaticHelper::LongFormat(count));
        }
        ViewKit::SetActive(ViewKit::Child(row, "Views/Double"), ShowsDouble(*cfg, saved));
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(row, "Views/Bg/Icon"),
                                          cfg->AltalsName, cfg->Icon);
        const std::string vipExp = mall ? std::to_string(mall->VipExp.Num) : "0";
        ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "Views/VipExp"),
                         ViewKit::FormatIndexed("{0}{1}", {vipExp, Text(CodeI18NCfg::VipExp_Index)}));
        const cfg::Mall::ProductCfg* product = mall ? mall->ProductId_Ref.Get() : nullptr;
        // Cents become whole money units: 600 gives "6".
        const std::string price = std::to_string(product ? product->Cents / 100 : 0);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "Views/GetResBtn/Text"),
                         ViewKit::FormatIndexed("{0}{1}", {price, Text(CodeI18NCfg::Money_Index)}));
        // The click handler runs long after this loop, so it carries its own copy of the id
        // instead of a reference into the model's container.
        const int32_t packId = id;
        ViewKit::Bind(ViewKit::Child<Engine::Button>(row, "Views/GetResBtn"), [packId] {
            auto* arch = ViewKit::Architecture();
            if (!arch) return;
            BuyResCommand cmd;
            cmd.Id = packId;
            arch->SendCommand(cmd);
        });
        // The row is switched on last, once its texts, icon and button are in place.
        row->SetActive(true);
    }
}

// Each offer is visible while its remaining ad count is above 0; at 0 the block is hidden and its
// amount is not computed.
void ShopResView::RefreshWatchAdRes() {
    if (!_controller || !_model) return;
    ShopResViewController& c = *_controller;
    const cfg::VerticalDefine* v = V();
    auto* a = ViewKit::Architecture();
    const MainViewSystem* idle = a ? a->GetSystem<MainViewSystem>() : nullptr;
    const bool energy = _model->WatchEnergyAdNum() > 0;
    ViewKit::SetActive(c.EnergyTrans, energy);
    // The amount comes from the config, so without the tables the label keeps its text.
    if (energy && v) ViewKit::SetText(c.EnergyNum, StaticHelper::LongFormat(v->ShopSellEnergy.Num));
    const bool silver = _model->WatchSilverAdNum() > 0;
    ViewKit::SetActive(c.SilverTrans, silver);
    // The silver offer scales with the player's current rate: a rate of 25 gives 25 * 60 = 1500.
    // Without the system the label shows 0.
    if (silver)
        ViewKit::SetText(c.SilverNum,
                         StaticHelper::LongFormat(idle ? idle->GetCurGJSYWithoutBuff() * 60 : 0));
    const bool yuanBao = _model->WatchYuanBaoAdNum() > 0;
    ViewKit::SetActive(c.YuanBaoTrans, yuanBao);
    if (yuanBao && v) ViewKit::SetText(c.YuanBaoNum, StaticHelper::LongFormat(v->ShopSellYuanBao.Num));
}

// Redraws the badge of a single pack from the record passed in, using the same rule as the build.
// A null record or an id without a config row changes nothing.
void ShopResView::RefreshDoubleInfo(const Model::ShopRes* shopRes) {
    const cfg::Tables* t = T();
    if (!shopRes || !t || !t->ShopRes) return;
    const cfg::ShopResCfg* cfg = t->ShopRes->GetById(shopRes->Id);
    if (!cfg) return;
    for (const auto& bind : _shopResBindInfos)
        if (bind && bind->Id == shopRes->Id) ViewKit::SetActive(bind->ObjDouble, ShowsDouble(*cfg, shopRes));
}

void ShopResView::CloseMask() {
    if (_controller) ViewKit::SetActive(_controller->Mask, false);
}

void ShopResView::OnDestroy() {
    // The references into the row objects are dropped before the base class tears the view down.
    _shopResBindInfos.clear();
    _silverText = nullptr;
    UIViewOf::OnDestroy();
}

// ---- the stamina popup -------------------------------------------------------------------------

void ShopTiLiView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<MainViewModel>() : nullptr;
    _system = a ? a->GetSystem<MainViewSystem>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ShopTiLiView>(weak.lock()); };
    ViewKit::BindMember(_controller->BuyBtn.Get(), self, &ShopTiLiView::OnClickBuyBtn);
    ViewKit::BindMember(_controller->ItemTipsBtn.Get(), self, &ShopTiLiView::OnClickItemTipsBtn);
    ViewKit::Listen<RefreshShopTiLiEvent>(_controller->GetSceneObject(), [self](const RefreshShopTiLiEvent&) {
        // Runs the full OnShow again, so whatever is added there must tolerate being repeated
        // while the popup is open.
        if (auto v = self()) v->OnShow();
    });
    const Engine::Ref<const Engine::Component> ref(_controller);
    // These two labels do not depend on the purchase state, so they are set once here and not in
    // OnShow.
    LanguageManager::SafeSetText(ref, "Bg/DesText", Text(CodeI18NCfg::ShopTiLiDes1_Index));
    LanguageManager::SafeSetText(ref, "BuyBtn/NoBuyCountText", Text(CodeI18NCfg::ShopTiLiDes2_Index));
}

void ShopTiLiView::OnShow() {
    UIViewOf::OnShow();
    if (!_controller || !_model || !_system) return;
    ShopTiLiViewController& c = *_controller;
    const int32_t left = _model->RemainTiLiBuyCount;
    // One remaining purchase is enough. With 0 left, the mask and the NoBuyCountGo block appear,
    // CanBuyGo is hidden, and the count and button change their look.
    const bool canBuy = left >= 1;
    ViewKit::SetActive(c.Mask, !canBuy);
    ViewKit::SetActive(c.SelectGo, !canBuy);
    ViewKit::SetActive(c.CanBuyGo, canBuy);
    ViewKit::SetActive(c.NoBuyCountGo, !canBuy);
    ViewKit::SetText(c.RemainCountText, std::to_string(left));
    SetColor(c.RemainCountText.Get(), canBuy ? kTextEnoughColor : kTextNoEnoughColor);
    StaticHelper::SetImageSpriteByRes(c.BuyIcon.Get(), "Icon",
                                      canBuy ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
    const cfg::Tables* t = T();
    // The price and reward row is chosen by the number of purchases already used, so the offer can
    // change after each buy. The pointer is kept for the tips button and is null when no row
    // matches.
    _shopTiLiCfg = t && t->ShopTiLi ? t->ShopTiLi->GetOrDefault(_system->CalCurUseBuyTiLiCount()) : nullptr;
    if (!_shopTiLiCfg) return;
    // The cost is refreshed only while a purchase is possible; the reward below is filled in both
    // cases.
    if (canBuy) {
        const cfg::item::Simple& cost = _shopTiLiCfg->ConSumRes;
        if (const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id))
            StaticHelper::SetImageSpriteByRes(c.ConsumIcon.Get(), item->AltasName, item->Icon);
        ViewKit::SetText(c.ConsumNumText, std::to_string(cost.Num));
        // The cost has its own "enough" colour, different from that of the remaining count, but
        // both share the colour for "not enough".
        SetColor(c.ConsumNumText.Get(),
                 ItemHelper::IsEnough(cost.Id, cost.Num) ? kTextResEnoughColor : kTextNoEnoughColor);
    }
    const cfg::item::Simple& reward = _shopTiLiCfg->Rewards;
    ViewKit::SetText(c.ResNumText, std::to_string(reward.Num));
    if (const ItemCfg* item = ItemHelper::GetItemCfg(reward.Id)) {
        StaticHelper::SetImageSpriteByRes(c.Icon.Get(), item->AltasName, item->Icon);
        StaticHelper::SetQualityImage(c.QwalityIcon.Get(), item->Quality, "Icon");
    }
}

void ShopTiLiView::OnClickBuyBtn() {
    if (_system) _system->OnClickBuyTiLiBtn();
    // The popup closes whatever the system made of the request, since no result is read here.
    Close();
}

void ShopTiLiView::OnClickItemTipsBtn() {
    // Does nothing until OnShow has found a config row.
    if (_shopTiLiCfg) ItemHelper::ShowItem(_shopTiLiCfg->Rewards.Id, 1);
}

} // namespace Game::Runtime
