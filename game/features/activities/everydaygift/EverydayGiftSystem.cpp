/*
 * Runs everyday gift purchases from request to record. A buy request is checked against the model
 * and passed to the mall by package id. The mall's first hook adds the rewards to the purchase,
 * and the second marks the packs as bought, saves, shows the rewards and tells the listeners. A
 * timed poll starts the new day, and the home screen gets a callback that asks whether a pack is
 * left.
 */
#include "game/features/activities/everydaygift/EverydayGiftSystem.h"

#include "config/tables/gifts/GiftTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonServices.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/shop/MainViewSystem.h"

namespace Game::Runtime {

using Lumo::Utils::TimeUtil;

// The mall's hooks are not unregistered here. They hold their own share of the flag, so clearing
// it makes them return before they use the destroyed system. The home callback captures a bare
// pointer and is therefore emptied.
EverydayGiftSystem::~EverydayGiftSystem() {
    *_alive = false;
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
    HomeNeighbours::Get().EverydayGiftLeft = nullptr;
}

void EverydayGiftSystem::OnInit() {
    _model = GetModel<EverydayGiftModel>();
    if (!_model) {
        Engine::Log::Error("EverydayGiftSystem: the everyday gift model is missing");
        return;
    }
    _lastRefreshTime = Engine::Time::GameTime();
    _poll = Lumo::Action<>(this, &EverydayGiftSystem::OnTimeChange);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
    // The hooks copy the shared pointer, which keeps the flag readable after the system is gone.
    std::shared_ptr<bool> alive = _alive;
    CommonServices::Mall().RegisterGetRewardEvent(
        [this, alive](GetRewardEvent& e) {
            if (*alive) BeforeBuyResEvent(e);
        },
        [this, alive](const Payments::OnBuyRewardEvent& e) {
            if (*alive) OnBuyResEvent(e);
        });
    // Set only after the model check above, which is why the callback uses the model without
    // testing it.
    HomeNeighbours::Get().EverydayGiftLeft = [this] { return _model->HasChildLeft(); };
}

void EverydayGiftSystem::OnTimeChange() {
    const double now = Engine::Time::GameTime();
    // More than 5 s must have passed: with the last check at 10.0, a frame at 15.0 returns and one
    // at 15.1 goes on.
    if (now - _lastRefreshTime <= kPollSeconds) return;
    if (!TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(_model->LastLoginTime), TimeUtil::LocalNow()))
        _model->NotSameDay();
    _lastRefreshTime = now;
}

void EverydayGiftSystem::BuyChildGift(int32_t childId) {
    // A pack already bought today is refused before the mall is called, and an unknown id falls
    // through without a purchase.
    if (!_model || !_model->GiftCfg || _model->IsBought(childId)) return;
    const auto& index = _model->GiftCfg->ChildGiftContent_Index;
    if (auto it = index.find(childId); it != index.end()) BuyGift(it->second->PackageId);
}

void EverydayGiftSystem::BuyAllGift() {
    // A single child pack bought today closes the all-in-one until the daily reset empties the
    // list.
    if (!_model || !_model->GiftCfg || !_model->AlreadyBuyChildGift().empty()) return;
    BuyGift(_model->GiftCfg->PackageId);
}

void EverydayGiftSystem::BuyGift(const std::string& packageId) {
    CommonServices::Mall().PayBuyProduct(packageId);
}

int64_t EverydayGiftSystem::GetGiftFinalNum(const cfg::ChildGiftItem& entry) const {
    // The cast is needed because GetSystem is called from a const method. Without the idle system
    // the rate counts as 0.
    const auto* idle = const_cast<EverydayGiftSystem*>(this)->GetSystem<MainViewSystem>();
    return entry.GrantedCount(idle ? idle->GetCurGJSYWithoutBuff() : 0);
}

// Called for mall purchases of other kinds too: a package id that matches neither the all-in-one
// nor a child leaves the event untouched. Rewards are appended, so those already in the event
// stay.
void EverydayGiftSystem::BeforeBuyResEvent(GetRewardEvent& e) const {
    const cfg::EverydayGiftCfg* gift = _model ? _model->GiftCfg : nullptr;
    if (!gift) return;
    const std::vector<cfg::ChildGiftItem>* entries = nullptr;
    if (e.PackageId == gift->PackageId) {
        entries = &gift->PackageContent;
    } else {
        for (const cfg::EverydayGiftContent& child : gift->ChildGiftContent)
            if (child.PackageId == e.PackageId) {
                entries = &child.ChildGift;
                break;
            }
    }
    if (!entries) return;
    for (const cfg::ChildGiftItem& entry : *entries)
        e.RewardsInfos.push_back({entry.GiftContent.Id, GetGiftFinalNum(entry)});
}

void EverydayGiftSystem::OnBuyResEvent(const Payments::OnBuyRewardEvent& e) {
    const cfg::EverydayGiftCfg* gift = _model ? _model->GiftCfg : nullptr;
    if (!gift) return;
    const std::string& packageId = e.GetRewardEvent.PackageId;
    auto& bought = _model->AlreadyBuyChildGift();
    if (packageId == gift->PackageId) {
        // The all-in-one records every child id, so IsBought holds for each pack and HasChildLeft
        // turns false.
        for (const cfg::EverydayGiftContent& child : gift->ChildGiftContent)
            bought.push_back(child.ChildId);
    } else {
        const cfg::EverydayGiftContent* found = nullptr;
        for (const cfg::EverydayGiftContent& child : gift->ChildGiftContent)
            if (child.PackageId == packageId) {
                found = &child;
                break;
            }
        if (!found) return; // not an everyday-gift purchase
        bought.push_back(found->ChildId);
    }
    // Saved before the popup and the event, so a listener that redraws reads the new list. A
    // purchase with no rewards is recorded as well, but ends at the next line.
    _model->SaveData();
    if (e.GetRewardsInfos.empty()) return;
    if (auto& show = CommonServices::ShowRewardItems()) show(e.GetRewardsInfos);
    SendEvent(SuccessBuyEverydayGiftEvent{});
}

} // namespace Game::Runtime
