/*
 * Fills and drives two popups: one shows a list of granted items in a grid, the other asks to
 * confirm an exchange of one item. Rewards travel from Open through a shared parameter object into
 * OnShow, which hands them to the grid adapter, and the adapter binds each entry to a cell holder.
 * Both popups take their callbacks from the parameter, so a caller sets them up without touching
 * the view. RegisterRewardViews registers the types and plugs the rewards popup into the common
 * services hook, so it has to run before other code relies on that hook.
 */
#include "game/features/shop/views/RewardItemView.h"

#include <memory>
#include <string>
#include <utility>

#include "config/text/CodeI18N.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextAnchor.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonServices.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {
namespace {

// Takes the component rather than its scene object, so callers can pass the result of Get()
// directly; null is ignored.
void SetActive(Engine::Component* c, bool active) {
    if (c) c->GetSceneObject()->SetActive(active);
}

} // namespace

// ---- the rewards grid --------------------------------------------------------------------------

void DecompositionRewardtemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    // Bg and ShowInfoBtn are two components of the same "Views" object, so the cell's background
    // is also its click target.
    Bg = CellChild<Engine::Image>(o, "Views");
    ShowInfoBtn = CellChild<Engine::Button>(o, "Views");
    Icon = CellChild<Engine::Image>(o, "Views/Icon");
    Num = CellChild<Engine::Text>(o, "Views/Num");
    SsrGlow = CellChild<Engine::SceneObject>(o, "Views/SsrGlow");
    Star = CellChild<Engine::SceneObject>(o, "Views/Star");
    StarNum = CellChild<Engine::Text>(o, "Views/Star/Num");
}

// A holder can be bound again to a different entry, so the optional parts are set to on or off
// each time instead of only being switched on.
void DecompositionRewardtemViewsHolder::UpdateItemInfo(const ItemExtend& entry) {
    Model = entry;
    // A config row carried by the entry wins over the lookup by ID.
    const ItemCfg* row = entry.Cfg ? entry.Cfg : ItemHelper::GetItemCfg(entry.ID);
    if (!row) return;
    const auto quality = static_cast<int32_t>(row->Quality);
    // Strictly above SR, so SR itself gets no glow.
    if (SsrGlow) SsrGlow->SetActive(quality > static_cast<int32_t>(cfg::TypeQuality::SR));
    StaticHelper::SetQualityImage(Bg.Get(), row->Quality, "Icon");
    StaticHelper::SetImageSpriteByRes(Icon.Get(), row->AltasName, row->Icon);
    if (Num) {
        // A single item shows no number: a count of 1 hides the label, 2 shows it.
        Num->SetText(StaticHelper::LongFormat(entry.Num));
        SetActive(Num.Get(), entry.Num > 1);
    }
    // Stars count the quality steps above SSR, for equipment alone: one step above shows 1, two
    // steps show 2, and SSR itself hides the star.
    const bool starred = row->Type == static_cast<int32_t>(cfg::ItemType::Equip) &&
                         quality > static_cast<int32_t>(cfg::TypeQuality::SSR);
    if (Star) Star->SetActive(starred);
    if (starred && StarNum)
        StarNum->SetText(std::to_string(quality - static_cast<int32_t>(cfg::TypeQuality::SSR)));
    if (ShowInfoBtn) {
        // Without the removal, a reused cell would keep the handlers of earlier entries and one
        // click would run them all.
        ShowInfoBtn->onClick.RemoveAllListeners();
        const int32_t type = row->Type;
        // The lambda holds copies of the entry and the type, so it does not depend on the
        // reference passed in.
        ShowInfoBtn->onClick.AddListener([entry, type] { ItemHelper::ShowGranted(entry, type); });
    }
}

// ---- the rewards popup -------------------------------------------------------------------------

void RewardItemView::Open(std::vector<ItemExtend> rewards, std::function<void()> closeAction) {
    auto* ui = Lumo::UI::UIManager::Instance();
    // With no UI manager the request is dropped, and closeAction is never called.
    if (!ui) return;
    auto param = std::make_shared<RewardItemViewParam>();
    param->Rewards = std::move(rewards);
    param->CloseAction = std::move(closeAction);
    // Open does not wait for the popup; a caller learns of its end through closeAction.
    ui->OpenView<RewardItemView>(param).Forget();
}

void RewardItemView::OnShow() {
    UIViewOf::OnShow();
    // Relies on a parameter being present, which Open always supplies.
    Engine::Log::Info(Name + ": " + RewardListText(_param->Rewards));
    PlayRewardSound();
    if (RewardItemGridAdapter* grid = _controller->GridAdapter.Get()) {
        // Five entries are centred; six or more start at the left.
        grid->childAlignment = _param->Rewards.size() < kCentredBelow ? Engine::TextAnchor::UpperCenter
                                                                      : Engine::TextAnchor::UpperLeft;
        grid->SetItems(_param->Rewards);
    }
    StaticHelper::SkeletonGraphicPlayAnimationByName(_controller->TitleSpine.Get(),
                                                     StaticHelper::PopupTitleAnimation, false);
}

void RewardItemView::OnClose() {
    // The base close comes before the action, so a callback that opens another view does so after
    // this popup's own close handling.
    UIViewOf::OnClose();
    // Taken out first: a second close of the same open runs nothing.
    std::function<void()> action = _param ? std::exchange(_param->CloseAction, nullptr) : nullptr;
    if (action) action();
}

// ---- the exchange popup ------------------------------------------------------------------------

CommonExchangeItemViewParam::CommonExchangeItemViewParam()
    : CancelBtnDesc(StaticHelper::Text(cfg::CodeI18NCfg::CancelDesc_Index)),
      ConfirmBtnDesc(StaticHelper::Text(cfg::CodeI18NCfg::SureDesc_Index)) {}

void CommonExchangeItemView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (Engine::Button* cancel = _controller->CancelBtn.Get()) {
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
    if (Engine::Button* confirm = _controller->ConfirmBtn.Get()) {
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener([weak] {
            // The locked pointer keeps the view alive while ConfirmAction runs, even if that
            // action makes other owners let go of it.
            auto v = std::dynamic_pointer_cast<CommonExchangeItemView>(weak.lock());
            if (!v) return;
            if (v->_param && v->_param->ConfirmAction) v->_param->ConfirmAction();
            v->Close();
        });
    }
}

void CommonExchangeItemView::OnShow() {
    UIViewOf::OnShow();
    CommonExchangeItemViewController& c = *_controller;
    const CommonExchangeItemViewParam& p = *_param;
    if (c.Title) c.Title->SetText(p.Title.value_or(""));
    if (const ItemCfg* row = ItemHelper::GetItemCfg(p.ItemId)) {
        StaticHelper::SetQualityImage(c.ItemBg.Get(), row->Quality, "Icon");
        StaticHelper::SetImageSpriteByRes(c.ItemIcon.Get(), row->AltasName, row->Icon);
        if (c.ItemNum) {
            c.ItemNum->SetText(std::to_string(p.ItemNum));
            SetActive(c.ItemNum.Get(), p.ItemNum > 1);
        }
    }
    if (c.Desc) c.Desc->SetText(p.Desc.value_or(""));
    if (c.CancelBtnDesc) c.CancelBtnDesc->SetText(p.CancelBtnDesc.value_or(""));
    if (c.ConfirmBtnDesc) c.ConfirmBtnDesc->SetText(p.ConfirmBtnDesc.value_or(""));
    // The parameter's constructor fills in both button texts, so the cancel button shows unless
    // the caller resets CancelBtnDesc. An empty string still counts as a value and keeps the
    // button visible.
    SetActive(c.CancelBtn.Get(), p.CancelBtnDesc.has_value());
}

void RegisterRewardViews() {
    Engine::ComponentRegistry::Register<RewardItemGridAdapter>("RewardItemGridAdapter");
    Lumo::UI::RegisterView<RewardItemView, RewardItemViewController>();
    Lumo::UI::RegisterView<CommonExchangeItemView, CommonExchangeItemViewController>();
    // The hook receives a list alone, so popups opened through it have no close action.
    CommonServices::ShowRewardItems() = [](const std::vector<ItemExtend>& list) {
        RewardItemView::Open(list);
    };
}

} // namespace Game::Runtime
