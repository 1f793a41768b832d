/*
 * Keeps one process-wide record of the objects the common layer relies on and hands them out
 * through static accessors. The setters replace null with the default object, so the getters
 * dereference without a check. The function hooks and the architecture pointer are exposed as
 * mutable references instead, and callers install them by plain assignment. Reset returns the
 * whole record to its defaults.
 */
#include "game/common/CommonServices.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/tasks/Task.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommerceStandIns.h"
#include "game/common/CommonRewardViews.h"

namespace Game::Runtime {

namespace {

// The initial ShowRewardItems hook. The list is copied into the popup's param, so the caller's
// vector may go away while the popup is still opening.
void ShowPlainRewards(const std::vector<ItemExtend>& list) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
    param->RewardList = list;
    ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
}

struct Services {
    std::shared_ptr<IShopPrivilege> shop = std::make_shared<StandInShopPrivilege>();
    std::shared_ptr<Lumo::Game::Ads::IAd> ad = std::make_shared<Lumo::Game::Ads::DefaultAd>();
    std::shared_ptr<IResourceAds> resourceAds = std::make_shared<StandInResourceAds>();
    std::shared_ptr<IChallengeTokens> tokens = std::make_shared<HeldChallengeTokens>();
    std::shared_ptr<IBattleResultInfo> battle = std::make_shared<BattleResultInfo>();
    std::shared_ptr<IMall> mall = std::make_shared<StandInMall>();
    std::function<std::vector<std::string>()> mallPackageIds;
    std::function<std::shared_ptr<Lumo::UI::UIViewParam>(int32_t)> makeShopViewParam;
    std::function<void(const std::vector<ItemExtend>&)> showRewardItems = &ShowPlainRewards;
    Lumo::Architecture::IArchitecture* architecture = nullptr;
};

// Built on first use, so static initialisers in other source files can already call the accessors.
Services& State() {
    static Services s;
    return s;
}

} // namespace

// The reference lasts only while this object stays installed: fetch it again after SetResourceAds
// or Reset rather than storing it.
IResourceAds& CommonServices::ResourceAds() {
    return *State().resourceAds;
}
void CommonServices::SetResourceAds(std::shared_ptr<IResourceAds> ads) {
    State().resourceAds = ads ? std::move(ads) : std::make_shared<StandInResourceAds>();
}
std::shared_ptr<IChallengeTokens> CommonServices::ChallengeTokens() {
    return State().tokens;
}
void CommonServices::SetChallengeTokens(std::shared_ptr<IChallengeTokens> tokens) {
    State().tokens = tokens ? std::move(tokens) : std::make_shared<HeldChallengeTokens>();
}
IMall& CommonServices::Mall() {
    return *State().mall;
}
void CommonServices::SetMall(std::shared_ptr<IMall> mall) {
    State().mall = mall ? std::move(mall) : std::make_shared<StandInMall>();
}
IBattleResultInfo& CommonServices::BattleResult() {
    return *State().battle;
}
void CommonServices::SetBattleResult(std::shared_ptr<IBattleResultInfo> info) {
    State().battle = info ? std::move(info) : std::make_shared<BattleResultInfo>();
}
// Empty until assigned, and calling an empty std::function throws, so test it before the call.
std::function<std::vector<std::string>()>& CommonServices::MallPackageIds() {
    return State().mallPackageIds;
}
std::function<std::shared_ptr<Lumo::UI::UIViewParam>(int32_t)>& CommonServices::MakeShopViewParam() {
    return State().makeShopViewParam;
}
std::function<void(const std::vector<ItemExtend>&)>& CommonServices::ShowRewardItems() {
    return State().showRewardItems;
}

IShopPrivilege& CommonServices::Shop() {
    return *State().shop;
}
void CommonServices::SetShop(std::shared_ptr<IShopPrivilege> shop) {
    State().shop = shop ? std::move(shop) : std::make_shared<StandInShopPrivilege>();
}
Lumo::Game::Ads::IAd& CommonServices::Ad() {
    return *State().ad;
}
void CommonServices::SetAd(std::shared_ptr<Lumo::Game::Ads::IAd> ad) {
    State().ad = ad ? std::move(ad) : std::make_shared<Lumo::Game::Ads::DefaultAd>();
}
// A reference to the pointer itself, so that it can be assigned. The architecture is not owned
// here.
Lumo::Architecture::IArchitecture*& CommonServices::Architecture() {
    return State().architecture;
}
void CommonServices::Reset() {
    // The member initialisers of Services rebuild the defaults. Token objects still held by a
    // caller live on, but are no longer the installed ones.
    State() = Services{};
}

namespace {
const Engine::ProcessReset kReset(&CommonServices::Reset);
} // namespace

} // namespace Game::Runtime
