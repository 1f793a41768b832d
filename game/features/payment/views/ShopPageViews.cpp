/*
 * Drives the ad-free card page and the idle earnings popup. FreeAdView redraws everything in
 * ShowStep, on show and on each time-change event, and keeps a frame-loop countdown attached only
 * while a card is running and the purchase goal is not reached. GuajiGainView reads the gains and
 * the idle span in OnShow, then tells the idle system they were taken, so its buttons only present
 * the result or offer an ad. Both pages look up their systems and models through the architecture
 * and tolerate their absence.
 */
#include "game/features/payment/views/ShopPageViews.h"

#include <cstdio>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/mall/MallTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/update/UpdateManager.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/payment/views/RewardCells.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopCommands.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Utils::TimeSpan;

namespace {

// The number of seven-day purchases that makes the card permanent. Without tables it is 0, and
// since no count is below 0 the page then shows the finished state: full bar and disabled button.
int32_t PerpetualCount() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? t->Vertical->Data().SevenDayFreeAdToPerpetualCount : 0;
}

const cfg::MallItemCfg* Package(const std::string& packageId) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
}

// A colour string that cannot be parsed leaves the label's colour as it was.
void SetColor(Engine::Text* text, std::string_view html) {
    if (!text) return;
    if (auto c = Engine::ColorUtility::TryParseHtmlString(html)) text->SetColor(*c);
}

} // namespace

// ---- the ad-free card ---------------------------------------------------------------------------

void FreeAdView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _system = a ? a->GetSystem<ShopSystem>() : nullptr;
    _model = a ? a->GetModel<ShopModel>() : nullptr;
    _lastRefreshTime = Engine::Time::GameTime();
    ViewKit::Bind(_controller->BuyFreeAdBtn.Get(), [] {
        if (auto* arch = ViewKit::Architecture()) arch->SendCommand(BuyFreeAdCommand());
    });
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<FreeAdView>(weak.lock()); };
    Engine::SceneObject* owner = ViewObject.Get();
    // A purchase event redraws only the button. The time-change event below runs the full
    // ShowStep, which can also attach or detach the countdown.
    ViewKit::Listen<SuccessBuyCardEvent>(owner, [self](const SuccessBuyCardEvent&) {
        if (auto v = self()) v->RefreshButton();
    });
    ViewKit::Listen<ShopTimeChangeEvent>(owner, [self](const ShopTimeChangeEvent&) {
        if (auto v = self()) v->ShowStep();
    });
}

void FreeAdView::OnShow() {
    UIViewOf::OnShow();
    ShowStep();
}

int32_t FreeAdView::Bought() const {
    return _model ? _model->SevenDayFreeAdCount : 0;
}

void FreeAdView::ShowStep() {
    FreeAdViewController& c = *_controller;
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "CenterScrollView/Viewport/Content/FreeAD/TitleBg/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::FreeAdVDesc4_Index));
    LanguageManager::SafeSetText(owner, "CenterScrollView/Viewport/Content/FreeAD/bg (1)/Text",
                                 ViewKit::Text(CodeI18NCfg::FreeAdVDesc5_Index));
    // Found from the view's root like its siblings: a path that named the root itself would reach
    // no label.
    LanguageManager::SafeSetText(
        owner, "CenterScrollView/Viewport/Content/FreeAD/Bg2/FreeAdDesc",
        ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::FreeAdVDesc6_Index), "{0}", "5"));
    LanguageManager::SafeSetText(owner, "CenterScrollView/Viewport/Content/FreeAD/Bg2/RemainTime",
                                 ViewKit::Text(CodeI18NCfg::FreeAdVDesc7_Index));
    const int32_t n = PerpetualCount(), count = Bought();
    // The flag keeps the countdown registered at most once, however often ShowStep runs. With a
    // goal of 5, a count of 4 and an owned card attaches it, and a count of 5 detaches it.
    if (_isAddListener && count >= n) Detach();
    if (!_isAddListener && count < n && _model && _model->IsHaveSevenDayFreeAdCard) {
        if (auto* updates = Lumo::Manager::UpdateManager::Instance()) {
            updates->AddUpdateListener(_countdown);
            // Set only after a real registration, so if there is no update manager yet the next
            // ShowStep tries again.
            _isAddListener = true;
        }
    }
    const cfg::CardCfg* card = _system ? _system->FreeAdCfg : nullptr;
    ViewKit::SetText(c.FreeAdDesc, card ? card->Desc : "");
    std::vector<cfg::item::Simple> contents;
    if (const cfg::MallItemCfg* package = card ? Package(card->PackageId) : nullptr) {
        // A copy, because the VIP experience is appended as the last cell and the config row must
        // stay unchanged. Without a card or package the list stays empty and Fill just clears the
        // row.
        contents = package->GiftContent;
        contents.push_back(package->VipExp);
    }
    RewardCells::Fill(c.Rewards.Get(), c.RewardItem.Get(), contents);
    ViewKit::SetText(c.ContenFreeAdDes, ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::FreeAdVDesc1_Index),
                                                            "{0}", std::to_string(n)));
    ViewKit::SetText(c.ProcessText, std::to_string(count) + "/" + std::to_string(n));
    if (Engine::Image* bar = c.ProcessIcon.Get()) {
        StaticHelper::SetImageSpriteByRes(bar, "Icon", count < n ? kOpenBar : kFullBar);
        // 2 of 5 purchases fill 0.4 of the bar. A goal of 0 counts as full, which also avoids
        // dividing by zero.
        bar->SetFillAmount(n > 0 ? static_cast<float>(count) / static_cast<float>(n) : 1.0f);
    }
    // Shows the remaining time until the goal is reached, then a fixed text. The fixed text also
    // stands in when there is no shop system.
    ViewKit::SetText(c.RemainTimeText, count < n && _system ? _system->GetSevenDayFreeAdTime()
                                                            : ViewKit::Text(CodeI18NCfg::FreeAdVDesc2_Index));
    RefreshButton();
}

// Split from ShowStep so that a purchase can update the button without rebuilding the reward
// cells. Label, colour, sprite and interactability all follow the one `open` flag, so they cannot
// disagree.
void FreeAdView::RefreshButton() {
    FreeAdViewController& c = *_controller;
    const bool open = Bought() < PerpetualCount();
    const cfg::CardCfg* card = _system ? _system->FreeAdCfg : nullptr;
    // The table holds cents and the label shows whole yuan: 3000 cents becomes 30. Without a card
    // the price is 0.
    const int32_t yuan = card ? PayViewTerms::PackageCents(card->PackageId) / 100 : 0;
    ViewKit::SetText(c.FreeAdBtnDesc,
                     open ? ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::FreeAdVDesc3_Index), "{0}",
                                                std::to_string(yuan))
                          : ViewKit::Text(CodeI18NCfg::HasBuyDesc_Index));
    SetColor(c.FreeAdBtnDesc.Get(), open ? "#553D18" : "#3F4556");
    StaticHelper::SetImageSpriteByRes(c.FreeAdBtnIcon.Get(), "Icon", open ? kBuyButton : kBoughtButton);
    if (Engine::Button* b = c.BuyFreeAdBtn.Get()) b->SetInteractable(open);
}

// Called by the frame loop while attached. It writes only the remaining-time label; the bar, the
// count and the button wait for ShowStep or RefreshButton.
void FreeAdView::Countdown() {
    const double now = Engine::Time::GameTime();
    if (now - _lastRefreshTime < 0) return;
    if (_system) ViewKit::SetText(_controller->RemainTimeText, _system->GetSevenDayFreeAdTime());
    _lastRefreshTime = now;
}

// May be called repeatedly: ShowStep, OnClose and OnDestroy all use it, and the flag turns the
// extra calls into no-ops. The flag is cleared even when the update manager is already gone.
void FreeAdView::Detach() {
    if (!_isAddListener) return;
    if (auto* updates = Lumo::Manager::UpdateManager::Instance()) updates->RemoveUpdateListener(_countdown);
    _isAddListener = false;
}

void FreeAdView::OnClose() {
    Detach();
    UIViewOf::OnClose();
}

void FreeAdView::OnDestroy() {
    // Covers a view destroyed without a close. The listener is bound to this object, so leaving it
    // registered would let the frame loop call into a dead view.
    Detach();
    UIViewOf::OnDestroy();
}

// ---- the idle earnings --------------------------------------------------------------------------

std::string GuajiGainView::SpanText(TimeSpan span) {
    // Fractions of a second are dropped. 32707 seconds give 32707 / 3600 = 9 hours, 545 % 60 = 5
    // minutes and 32707 % 60 = 7 seconds, written "9:05:07". The format switches at exactly one
    // hour: 3599 is "59:59" and 3600 is "1:00:00".
    const int64_t seconds = span.Ticks / TimeSpan::TicksPerSecond;
    char buf[32];
    if (seconds >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return buf;
}

void GuajiGainView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<GuajiGainView>(weak.lock()); };
    // Both the receive and the back button lead to the reward view. The gains were already taken
    // in OnShow, so leaving by either button has the same result.
    ViewKit::BindMember(_controller->Receive.Get(), self, &GuajiGainView::OnShowReward);
    ViewKit::BindMember(_controller->back.Get(), self, &GuajiGainView::OnShowReward);
    ViewKit::BindMember(_controller->AdBtn.Get(), self, &GuajiGainView::GetGuaJiReward);
}

void GuajiGainView::OnShow() {
    UIViewOf::OnShow();
    GuajiGainViewController& c = *_controller;
    ViewKit::SetActive(c.ButtonMask, true);
    auto* a = ViewKit::Architecture();
    auto* idle = a ? a->GetSystem<MainViewSystem>() : nullptr;
    auto* shop = a ? a->GetModel<ShopModel>() : nullptr;
    // Emptied first because AddItems appends to the list; a second show would otherwise present
    // the earlier gains again.
    list.clear();
    if (idle) ItemHelper::AddItems(idle->GetGuajiGain(), &list);
    const cfg::Shop::TeQuanLevelCfg* level = shop ? shop->CurLevelCfg() : nullptr;
    const TimeSpan span = idle ? idle->GetAndCheckGuaJiSpan() : TimeSpan{};
    ViewKit::SetText(c.CurGuaJiTimeSpan, ViewKit::Text(CodeI18NCfg::HookTimes_Index) + "：<color=#4AFD8B>" +
                                             SpanText(span) + "</color>");
    // Without a shop model or a current level, both the level and its idle limit are written as 0.
    ViewKit::SetText(c.VipAboutGuaJi,
                     ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::GuajiGainDesc_Index),
                                            {std::to_string(level ? level->Level : 0),
                                             std::to_string(level ? level->GuaJiLimit : 0)}));
    // Must come after the gains and the span are read. The popup works from `list` and `span` from
    // here on, so whatever this call changes in the idle system does not alter what the player
    // sees.
    if (idle) idle->RefreshAfterGetGuaJiItem();
    Engine::Log::Info("GuajiGainView: idle for " + SpanText(span) + ", " + std::to_string(list.size()) +
                      " kinds of items granted");
    if (!list.empty()) {
        StaticHelper::SortItemExtendList(list);
        if (CommonItemGridAdapter* grid = c.Adapter.Get()) {
            // Up to five kinds of items are centred; from six on they are aligned to the left.
            grid->childAlignment =
                list.size() < 6 ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::UpperLeft;
            grid->SetItems(list);
        }
    }
    ViewKit::SetActive(c.ButtonMask, false);
}

void GuajiGainView::OnShowReward() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) {
        auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
        // The reward view gets its own copy, so it does not depend on this popup, which closes at
        // the end of the method.
        param->RewardList = list;
        ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
    }
    // Task progress goes up by one per collection, not per item, and it is sent even when the list
    // is empty or the reward view could not be opened.
    RecordTaskProgressEvent e;
    e.ConType = static_cast<int32_t>(cfg::Tasks::TaskConType::ReceiveRewardHangingUp);
    e.Value = 1;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
    Close();
}

// Offers the quick reward by ad if the idle system allows it, and otherwise explains with a toast.
// Neither path closes the popup, so the gains in `list` can still be presented afterwards.
void GuajiGainView::GetGuaJiReward() {
    auto* a = ViewKit::Architecture();
    auto* idle = a ? a->GetSystem<MainViewSystem>() : nullptr;
    if (idle && idle->CanGetQuikeGuaJiReward()) {
        idle->WatchAdForQuickGuaJi();
        return;
    }
    StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::GuaJiToastDes1_Index));
}

void RegisterShopPageViews() {
    Lumo::UI::RegisterView<FreeAdView, FreeAdViewController>();
    Lumo::UI::RegisterView<GuajiGainView, GuajiGainViewController>();
}

} // namespace Game::Runtime
