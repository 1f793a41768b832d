/*
 * Decides what a player short of a resource is offered, and pays out a watched ad. A reported
 * shortage enters at OpenResouceAchived, which may put the silver gift first; otherwise
 * OpenCommonResouceAchived asks GetNumAndTimes and picks the ad dialog, the stamina purchase or
 * nothing. A completed ad returns through WatchAdSuccess. JiangHuLing ads are counted in the store
 * model here, while other items go to ShopResourceAds. Other features plug in through one shared
 * set of callbacks.
 */
#include "game/features/shop/CommonResouceAchivedSystem.h"

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonResouceAchivedView.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/shop/StoreModel.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {
namespace {

// Item kinds are recognised by the config row carrying the flag, not by fixed ids; if no row has
// the flag, no item matches.
bool IsFlag(int32_t itemId, std::string_view flag) {
    const ItemCfg* row = ItemHelper::GetItemCfgByFlag(flag);
    return row && row->ID == itemId;
}

// Finding the view in the registry by name spares this file its header, and a name that was never
// registered ends in a log line instead of an error.
void OpenByName(const char* viewName) {
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(viewName);
    if (!ui || !entry) {
        std::string line = "obtain-resource: ";
        line.append(viewName).append(" is not part of this build; nothing opens");
        Engine::Log::Info(line);
        return;
    }
    ui->OpenView(entry->type, nullptr).Forget();
}

void OpenDialogView(int32_t itemId, int64_t num, int32_t times) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<CommonResouceAchivedViewParam>();
    param->itemID = itemId;
    param->num = num;
    param->times = times;
    ui->OpenView<CommonResouceAchivedView>(param).Forget();
}

// Fills every hook, so shortages are handled before any feature installs its own. Callers still
// test for an empty hook, since any of them can be cleared.
CommonResouceAchivedNeighbours Defaults() {
    CommonResouceAchivedNeighbours n;
    n.IsEquipOrSliverGiftShow = [](int32_t) { return true; };
    n.OpenShopTiLiView = [] { OpenByName("ShopTiLiView"); };
    n.OpenDialog = &OpenDialogView;
    return n;
}

// Built on first use, so code running during static initialization already finds the defaults in
// place.
CommonResouceAchivedNeighbours& State() {
    static CommonResouceAchivedNeighbours n = Defaults();
    return n;
}

} // namespace

namespace {
// The item id serves only the log line; the lookup is the same for every item.
CommonResouceAchivedSystem* Rules(int32_t itemId) {
    auto* a = ViewKit::Architecture();
    auto* rules = a ? a->GetSystem<CommonResouceAchivedSystem>() : nullptr;
    if (!rules)
        Engine::Log::Info("obtain-resource: no dialog rules in this build for item " +
                          std::to_string(itemId));
    return rules;
}
} // namespace

void OpenCommonResouceAchivedOf(int32_t itemId) {
    if (auto* rules = Rules(itemId)) rules->OpenCommonResouceAchived(itemId);
}

void OpenResouceAchivedOf(int32_t itemId) {
    if (auto* rules = Rules(itemId)) rules->OpenResouceAchived(itemId);
}

CommonResouceAchivedNeighbours& CommonResouceAchivedNeighbours::Get() {
    return State();
}
void CommonResouceAchivedNeighbours::Reset() {
    State() = Defaults();
}

// These pointers can be null, so the methods below test the ones they use before reading them.
void CommonResouceAchivedSystem::OnInit() {
    _shopModel = GetModel<ShopModel>();
    _storeModel = GetModel<StoreModel>();
    _mainViewModel = GetModel<MainViewModel>();
}

void CommonResouceAchivedSystem::OpenResouceAchived(int32_t itemId) {
    auto& n = CommonResouceAchivedNeighbours::Get();
    // The gift takes the place of the dialog only while the hook answers that it has not been
    // shown. Once it answers true, the next silver shortage goes on to the dialog.
    if (IsFlag(itemId, ItemFlag::Silver) && n.IsEquipOrSliverGiftShow &&
        !n.IsEquipOrSliverGiftShow(kGiftTouchSilverNotEnough)) {
        Engine::Log::Info("obtain-resource: silver is short; the silver gift is offered first");
        SendEvent(RecordGiftProgressEvent{kGiftTouchSilverNotEnough, 0});
        return;
    }
    OpenCommonResouceAchived(itemId);
}

void CommonResouceAchivedSystem::OpenCommonResouceAchived(int32_t itemId) {
    const auto [num, times] = GetNumAndTimes(itemId);
    auto& n = CommonResouceAchivedNeighbours::Get();
    // With 2 ads left the dialog opens with 2. With 0 left, stamina falls through to the purchase
    // if at least 1 purchase remains, and any other item ends at the log line below.
    if (times >= 1) {
        Engine::Log::Info("obtain-resource: item " + std::to_string(itemId) + " offers " +
                          std::to_string(num) + " per ad, " + std::to_string(times) + " ads left");
        if (n.OpenDialog) n.OpenDialog(itemId, num, times);
        return;
    }
    if (IsFlag(itemId, ItemFlag::TiLi) && _mainViewModel && _mainViewModel->RemainTiLiBuyCount >= 1) {
        Engine::Log::Info("obtain-resource: no stamina ad left; the stamina purchase opens");
        if (n.OpenShopTiLiView) n.OpenShopTiLiView();
        return;
    }
    Engine::Log::Info("obtain-resource: nothing left to offer for item " + std::to_string(itemId));
}

std::pair<int64_t, int32_t> CommonResouceAchivedSystem::GetNumAndTimes(int32_t itemId) {
    if (IsFlag(itemId, ItemFlag::JiangHuLing)) {
        const cfg::Tables* t = ConfigManager::Tables();
        const int64_t num = t && t->Vertical ? t->Vertical->Data().WatchAdRewardJiangHULing : 0;
        if (!_storeModel) return {num, 0};
        // A session that went on past midnight has the new day's ads, store screen opened or not.
        _storeModel->ResetDailyIfNewDay();
        return {num, _storeModel->WatchAdNumJiangHuLing};
    }
    ShopSystem* shop = GetSystem<ShopSystem>();
    if (!shop) return {0, 0};
    // The helper is a temporary built around the shop system for this one call; the counters it
    // reads outlive it.
    return ShopResourceAds(shop).GetNumAndTimes(itemId);
}

// For JiangHuLing the passed amount and count are ignored and read anew; for other items they go
// on to ShopResourceAds unchanged.
void CommonResouceAchivedSystem::WatchAdSuccess(int32_t itemId, int64_t num, int32_t times) {
    if (!IsFlag(itemId, ItemFlag::JiangHuLing)) {
        if (ShopSystem* shop = GetSystem<ShopSystem>())
            ShopResourceAds(shop).WatchAdSuccess(itemId, num, times);
        return;
    }
    // Read again: the dialog's figures are from before the ad ran.
    const auto [fresh, left] = GetNumAndTimes(itemId);
    // Example: the dialog opened with 1 ad left, and that one was used before this ad completed.
    // The new read gives 0, so nothing is granted, but the dialog is still told to close.
    if (!_storeModel || left < 1) {
        Engine::Log::Info("obtain-resource: no JiangHuLing ad left when the ad completed; nothing granted");
        SendEvent(CloseCommonResouceAchivedViewEvent{});
        return;
    }
    // The ad is counted and saved before the item is added, so an interruption in between leaves
    // the ad used up rather than payable a second time.
    _storeModel->WatchJiangHuLingAd();
    _storeModel->SaveData();
    std::vector<ItemExtend> granted;
    // Grants the freshly read amount. AddItem also reports what was added, and the reward popup is
    // shown from that list, or not at all if it is empty.
    ItemHelper::AddItem(itemId, fresh, &granted, true);
    if (!granted.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(granted);
    SendEvent(CloseCommonResouceAchivedViewEvent{});
}

namespace {
// A static object whose constructor hands Reset to the engine's process reset, so hooks installed
// by features give way to the defaults there.
const Engine::ProcessReset kReset(&CommonResouceAchivedNeighbours::Reset);
} // namespace

} // namespace Game::Runtime
