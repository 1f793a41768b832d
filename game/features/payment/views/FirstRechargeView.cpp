/*
 * Shows one recharge tier and lets a single button act on the tier's state. Preloading picks a
 * tier and notes the asset names that OnDestroy unloads; each show picks the tier again and
 * redraws the content from it. SetUpButton and OnClickMainButton test the states in the same
 * order, taken first and then the charge against the threshold, and must be changed together or
 * the caption will promise something other than what the click does.
 */
#include "game/features/payment/views/FirstRechargeView.h"

#include <memory>

#include "config/tables/mall/MallTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonServices.h"
#include "game/common/CommonView.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/FirstRechargeSystem.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/payment/views/RewardCells.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

// Looked up at each use; null while there is no architecture, which the callers check for.
FirstRechargeSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<FirstRechargeSystem>() : nullptr;
}

// The shop on a page, while the shop view may not be part of the build.
void OpenShopPage(int32_t page) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("ShopView");
    if (!ui || !entry) {
        Engine::Log::Info("FirstRechargeView: ShopView is not part of this build yet; nothing opens");
        return;
    }
    std::shared_ptr<Lumo::UI::UIViewParam> param;
    // Without a factory the shop still opens, but with a null parameter, so the page number is not
    // passed on.
    if (auto& make = CommonServices::MakeShopViewParam()) param = make(page);
    ui->OpenView(entry->type, std::move(param)).Forget();
}

} // namespace

Engine::Task<> FirstRechargeView::OnPreload() {
    auto base = UIViewOf::OnPreload();
    co_await base;
    FirstRechargeSystem* system = System();
    _rechargeCfg = system ? system->GetShowCfg() : nullptr;
    // A picture without an atlas is a sprite asset of its own, loaded here and released with the view.
    if (_rechargeCfg && _rechargeCfg->AltasName.empty() && !_rechargeCfg->Icon.empty()) {
        _titleImageRes = _rechargeCfg->Icon;
        // The loaded sprite is not kept here. Waiting for it means it is loaded before
        // RefreshContent asks for the same name.
        auto icon = Lumo::Manager::ResManager::LoadAssetAsync<Engine::Sprite>(_titleImageRes);
        co_await icon;
    }
    // Nothing is loaded at this point; the name is noted for the unload in OnDestroy.
    if (_rechargeCfg && !_rechargeCfg->HeroIcon.empty()) _heroSpineRes = _rechargeCfg->HeroIcon;
}

void FirstRechargeView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The button holds only a weak reference, so the binding does not keep the view alive. The
    // cast is needed because the weak pointer is of the base view type.
    auto self = [weak] { return std::dynamic_pointer_cast<FirstRechargeView>(weak.lock()); };
    ViewKit::BindMember(_controller->AwaitAndGetBtn.Get(), self, &FirstRechargeView::OnClickMainButton);
}

void FirstRechargeView::OnShow() {
    UIViewOf::OnShow();
    // The content is filled in before the root is switched on, so the root does not come up with
    // the template's or the last show's content.
    RefreshContent();
    ViewKit::SetActive(_controller->Root, true);
    // The caption has a label of its own beside the progress text: the template keeps them apart,
    // so the caption never hides the progress.
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Root/Bg/ProcessText",
                                 ViewKit::Text(CodeI18NCfg::FirstProcessText_Index));
}

void FirstRechargeView::RefreshContent() {
    FirstRechargeSystem* system = System();
    // Asked again at each show, since the tier to show may have changed after preloading. With no
    // tier the widgets stay as they are.
    _rechargeCfg = system ? system->GetShowCfg() : nullptr;
    if (!_rechargeCfg) return;
    const cfg::RechargeCfg& tier = *_rechargeCfg;
    FirstRechargeViewController& c = *_controller;
    if (tier.AltasName.empty())
        StaticHelper::SetImageSpriteByRes(c.AcquireIcon.Get(), tier.Icon,
                                          std::function<void(Engine::Image*)>{});
    else
        StaticHelper::SetImageSpriteByRes(c.AcquireIcon.Get(), tier.AltasName, tier.Icon);
    StaticHelper::SetSkeletonDataAssetAndPlay(c.HeroSpine.Get(), tier.HeroIcon, tier.AniName, true);
    RewardCells::Fill(c.ContenRoot.Get(), c.ItemPre.Get(), tier.GiftItem);
    ViewKit::SetText(c.ProcessText, std::to_string(PayViewTerms::CumulativeCharge()) + "/" +
                                        std::to_string(tier.RechargeNum));
    ViewKit::SetText(c.DesTitle, tier.Des);
    SetUpButton(tier);
}

void FirstRechargeView::SetUpButton(const cfg::RechargeCfg& tier) {
    FirstRechargeSystem* system = System();
    const bool taken = system && system->IsTaken(tier);
    // With a threshold of 6, a charge of 5 gives the FirstGetBtn1 caption and a charge of 6 the
    // GetDesc one; a taken tier keeps this caption whatever the charge. A missing system counts as
    // not taken.
    size_t label = CodeI18NCfg::HasGetDesc_Index;
    if (!taken)
        label = PayViewTerms::CumulativeCharge() < tier.RechargeNum ? CodeI18NCfg::FirstGetBtn1_Index
                                                                    : CodeI18NCfg::GetDesc_Index;
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller),
                                 "Root/AwaitAndGetBtn/Text", ViewKit::Text(label));
    // The picture tells only taken from not taken: a tier below its threshold and a claimable one
    // look alike here and differ by caption.
    if (Engine::Button* button = _controller->AwaitAndGetBtn.Get())
        StaticHelper::SetImageSpriteByRes(button->GetSceneObject()->GetComponent<Engine::Image>(), "Icon",
                                          taken ? kClaimedButton : kOpenButton);
}

void FirstRechargeView::OnClickMainButton() {
    FirstRechargeSystem* system = System();
    const cfg::RechargeCfg* tier = _rechargeCfg;
    if (!system || !tier) return;
    if (system->IsTaken(*tier)) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::FirstRechageToastDes1_Index));
        return;
    }
    // A charge equal to the threshold is enough to claim, as in SetUpButton.
    if (PayViewTerms::CumulativeCharge() < tier->RechargeNum) {
        OpenShopPage(kShopPageRes);
        // The jump event and the close follow even when OpenShopPage found no shop view to open.
        ViewKit::Send(JumpToTargetViewEvent{ViewType::Shop});
        Close();
        return;
    }
    system->GetReward(*tier);
    // The view does not redraw after a claim; the taken state appears the next time it is shown.
    Close();
}

void FirstRechargeView::OnDestroy() {
    // An empty name means that preloading chose no such asset, so there is nothing to unload.
    if (!_titleImageRes.empty()) Lumo::Manager::ResManager::Unload(_titleImageRes);
    if (!_heroSpineRes.empty()) Lumo::Manager::ResManager::Unload(_heroSpineRes);
    UIViewOf::OnDestroy();
}

void RegisterFirstRechargeView() {
    Lumo::UI::RegisterView<FirstRechargeView, FirstRechargeViewController>();
}

} // namespace Game::Runtime
