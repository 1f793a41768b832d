/*
 * Fills the gift card and runs the two countdowns. The card and its timer keep the address of the
 * table row, so the row must outlive them. The card's timer takes the expiry once and then counts
 * on its own, while GiftTimeHelper reads the model at every update and removes offers that have
 * run out. Both measure against the model's local clock and share one text format.
 */
#include "game/features/payment/views/GiftPackWidgets.h"

#include <charconv>
#include <cstdio>

#include "config/ConfigManager.h"
#include "config/tables/gifts/GiftTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/GiftTriggerModel.h"
#include "game/features/payment/GiftTriggerSystem.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/payment/views/RewardCells.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Lumo::Utils::TimeSpan;

namespace {

GiftTriggerModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<GiftTriggerModel>() : nullptr;
}

GiftTriggerSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<GiftTriggerSystem>() : nullptr;
}

// The float in its shortest plain form (200 reads "200", 12.5 "12.5").
std::string ShortestFloat(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
    return std::string(buf, r.ptr);
}

// Zero or negative once the expiry is reached; the callers test Ticks > 0.
TimeSpan LeftUntil(const Lumo::Utils::DateTime& expiry) {
    return expiry - GiftTriggerModel::GetLocalNow();
}

} // namespace

std::string GiftCountdownText(TimeSpan left) {
    // Whole seconds, the fraction dropped.
    const int64_t seconds = left.Ticks / TimeSpan::TicksPerSecond;
    char buf[32];
    // Two digits are a minimum, so long offers simply grow: 360005 seconds read 100:00:05. Less
    // than one second already reads 00:00:00, although the callers still count it as time left.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void GiftShowHelper::SetData(const cfg::GiftRewardCfg& cfg) {
    GiftTriggerSystem* system = System();
    ViewKit::SetText(ChaoZhiDes, ViewKit::Text(CodeI18NCfg::GiftChaoZhi_Index));
    // Without the gift system the card falls back to the row's raw title, and further down to its
    // raw description.
    ViewKit::SetText(TitleText, system ? system->GetGiftTitleDes(cfg) : cfg.Title);
    // The price arrives in cents and is shown in whole units: 600 becomes 6.
    ViewKit::SetText(BtnText,
                     ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::BuyBtnDes2_Index), "{}",
                                         std::to_string(PayViewTerms::PackageCents(cfg.PackageId) / 100)));
    ViewKit::SetText(GoodValueText, ShortestFloat(cfg.DiscountRate) + "%");
    ViewKit::SetText(DesText, system ? system->GetGiftConDes(cfg) : cfg.Desc);
    if (Engine::Image* bg = BgIcon.Get())
        StaticHelper::SetImageSpriteByRes(bg, cfg.BgIcon, std::function<void(Engine::Image*)>{});
    // The list is a member reused by each call, so the last gift's entries must go first. Without
    // the system it stays empty and the card shows no rewards.
    _items.clear();
    if (system) system->IsAddSliver(_items, cfg);
    Engine::Transform* root = ContentRoot.Get();
    RewardCells::Fill(root, ItemPre.Get(), _items);
    // Stops at the shorter of the cells and the entries, so neither is read past its end.
    for (int i = 0; root && i < root->ChildCount() && i < static_cast<int>(_items.size()); ++i) {
        Engine::SceneObject* cell = root->GetChild(i)->GetSceneObject();
        // The second entry (the silver bonus, when the gift has one) carries the highlight.
        ViewKit::SetActive(ViewKit::Child(cell, "Views/SpineSSR"), i == 1);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Views/Num"),
                         StaticHelper::LongFormat(_items[i].Num));
    }
    // The cells have just changed, so the layout is brought up to date now and not at a later
    // pass.
    if (root)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(root))
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (Engine::Button* buy = ButtonBuy.Get()) {
        // The handler keeps the row's address, not a copy, and looks the system up at the click.
        const cfg::GiftRewardCfg* row = &cfg;
        ViewKit::Bind(buy, [row] {
            if (GiftTriggerSystem* s = System()) s->OnClickButtonBuy(*row);
        });
    }
}

void GiftTriggerTimeHelper::SetData(bool isShow, const cfg::GiftRewardCfg& cfg) {
    IsShowTime = isShow;
    GiftCfg = &cfg;
    _model = Model();
    // Update tests the same flag, so a gift without a shown time neither counts nor writes text.
    if (!cfg.IsShow) {
        ViewKit::SetActive(TimeRoot, false);
        return;
    }
    // A gift no longer on offer counts as expired: the card shows zero.
    const Lumo::Utils::DateTime* expiry = _model ? _model->GetGiftTime(cfg.Id) : nullptr;
    // Taking the present as the expiry leaves no time at the next Update, which then writes zeros
    // and stops.
    OnClickTime = expiry ? *expiry : GiftTriggerModel::GetLocalNow();
}

void GiftTriggerTimeHelper::Update() {
    if (!IsShowTime || !GiftCfg || !GiftCfg->IsShow) return;
    Interval = LeftUntil(OnClickTime);
    if (Interval.Ticks > 0) {
        ViewKit::SetText(TimeLengQue, GiftCountdownText(Interval));
        return;
    }
    ViewKit::SetText(TimeLengQue, "00:00:00");
    // The zeros are written once; after that Update returns early until the next SetData. The
    // offer itself is not removed here.
    IsShowTime = false;
}

void GiftTimeHelper::Update() {
    GiftTriggerModel* model = Model();
    // With no offers the label keeps its last text.
    if (!model || model->GetGiftTimeDic().empty()) return;
    // The ids are copied first because removing a gift changes the dictionary, which must not
    // happen while it is being walked.
    std::vector<int32_t> ids;
    for (const auto& [id, expiry] : model->GetGiftTimeDic())
        ids.push_back(id);
    for (int32_t id : ids) {
        const Lumo::Utils::DateTime* expiry = model->GetGiftTime(id);
        // Looked up again because an earlier removal in this loop may have taken this offer away
        // too.
        if (!expiry) continue;
        Interval = LeftUntil(*expiry);
        // The first offer in the dictionary's order with time left supplies the text and ends the
        // pass. If gift 4 has run out, gift 7 has 90 seconds left and gift 9 comes last, then 4 is
        // removed, 7 shows 00:01:30 and 9 is not looked at.
        if (Interval.Ticks > 0) {
            ViewKit::SetText(GiftFadeTimeText, GiftCountdownText(Interval));
            return;
        }
        // The system is preferred for the removal; without it the entry is taken straight out of
        // the model, so an expired offer does not stay in the list.
        if (GiftTriggerSystem* system = System())
            system->RemoveGift(id);
        else
            model->RemoveGiftTimeDicValue(id);
    }
}

void RegisterGiftPackWidgets() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GiftShowHelper>(GiftShowHelper::ClassName);
    ComponentRegistry::Register<GiftTriggerTimeHelper>(GiftTriggerTimeHelper::ClassName);
    ComponentRegistry::Register<GiftTimeHelper>(GiftTimeHelper::ClassName);
}

} // namespace Game::Runtime
