#include "game/common/CommerceStandIns.h"

#include "config/ConfigManager.h"
#include "config/tables/mall/MallTables.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/tasks/Task.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/ItemHelper.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

namespace {

// The default for ShowRewardItems. It only displays: with no UI manager nothing opens, and items
// already granted stay granted.
void ShowPlainRewards(const std::vector<ItemExtend>& list) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
    param->RewardList = list;
    ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
}

// The two functions without an initialiser start empty and the architecture starts null, so
// callers have to test these before use.
struct Services {
    std::shared_ptr<IShopPrivilege> shop = std::make_shared<StandInShopPrivilege>();
    std::shared_ptr<Lumo::Game::Ads::IAd> ad = std::make_shared<Lumo::Game::Ads::DefaultAd>();
    std::shared_ptr<IResourceAds> resourceAds = std::make_shared<StandInResourceAds>();
    std::shared_ptr<IChallengeTokens> tokens = std::make_shared<HeldChallengeTokens>();
    std::shared_ptr<IBattleResultInfo> battle = std::make_shared<StandInBattleResultInfo>();
    std::shared_ptr<IMall> mall = std::make_shared<StandInMall>();
    std::function<std::vector<std::string>()> mallPackageIds;
    std::function<std::shared_ptr<Lumo::UI::UIViewParam>(int32_t)> makeShopViewParam;
    std::function<void(const std::vector<ItemExtend>&)> showRewardItems = &ShowPlainRewards;
    Lumo::Architecture::IArchitecture* architecture = nullptr;
};

// A function-local static is built at the first call, so services can be set or read during static
// initialisation whatever the order of the source files.
Services& State() {
    static Services s;
    return s;
}

} // namespace

std::pair<int64_t, int32_t> StandInResourceAds::GetNumAndTimes(int32_t itemId) {
    auto it = offers.find(itemId);
    if (it == offers.end()) {
        Engine::Log::Info("resource stand-in: no offer for item " + std::to_string(itemId));
        return {0, 0};
    }
    Engine::Log::Info("resource stand-in: item " + std::to_string(itemId) + " offers " +
                      std::to_string(it->second.num) + " per ad, " + std::to_string(it->second.times) +
                      " ads left");
    return {it->second.num, it->second.times};
}

// Grants the amount passed in; the offer serves to count the ads left. With times = 1 the first
// call pays and leaves 0, and the next returns without paying.
void StandInResourceAds::WatchAdSuccess(int32_t itemId, int64_t amount, int32_t) {
    auto it = offers.find(itemId);
    if (it == offers.end() || it->second.times < 1) return; // nothing was offered
    // Counted down before the grant, so code that reacts to the new item count already reads the
    // reduced offer.
    --it->second.times;
    std::vector<ItemExtend> report;
    ItemHelper::AddItem(itemId, amount, &report, true);
    // Called without a test, so whoever replaces ShowRewardItems must not leave it empty.
    if (!report.empty()) CommonServices::ShowRewardItems()(report);
    if (auto* arch = CommonServices::Architecture()) arch->SendEvent(CloseCommonResouceAchivedViewEvent{});
}

StandInMall::StandInMall(std::shared_ptr<Engine::PayProvider> provider)
    : provider_(provider ? std::move(provider) : std::make_shared<Engine::FakePayProvider>("stand-in")) {}

// The listener captures this, so it must not outlive the mall.
StandInMall::~StandInMall() {
    if (listening_) listening_->Unregister();
}

void StandInMall::Listen() {
    // A second listener would deliver each event twice, and an event without an order id would
    // then be granted twice.
    if (listening_) return;
    listening_ = Lumo::Event::TypeEventSystem::Global().Register<GetRewardEvent>(
        Lumo::Action<const GetRewardEvent&>([this](const GetRewardEvent& e) { Deliver(e); }));
}

// Hooks run in the order they were registered; either one of a pair may be empty.
void StandInMall::RegisterGetRewardEvent(BeforeHook before, AfterHook after) {
    hooks_.emplace_back(std::move(before), std::move(after));
}

void StandInMall::PayBuyProduct(const std::string& packageId) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(packageId) : nullptr;
    if (!row) {
        Engine::Log::Warning("mall stand-in: no package " + packageId + "; nothing is bought");
        return;
    }
    GetRewardEvent e;
    e.ProductId = row->ProductId;
    e.PackageId = row->PackageId;
    for (const cfg::item::Simple& s : row->GiftContent)
        e.RewardsInfos.push_back({s.Id, s.Num});
    const double now = Lumo::Utils::TimeUtil::CurrentUnixTime();
    // The counter separates orders made within one millisecond, and the time separates malls,
    // whose counters each start again at 0. A time of 12.5 on the first order gives
    // "standin-12500-1".
    e.OrderId = "standin-" + std::to_string(static_cast<int64_t>(now * 1000)) + "-" + std::to_string(++next_);
    Engine::PayOrder order;
    order.orderId = e.OrderId;
    order.productId = e.ProductId;
    // Dividing by 100.0 keeps the fraction: 650 cents become 6.5. Without a product row the order
    // keeps its default price.
    if (const auto* product = row->ProductId_Ref.Get()) order.price = product->Cents / 100.0;
    Engine::Log::Info("mall stand-in: paying order " + e.OrderId + " for package " + packageId);
    // The event is captured by value because the provider may answer after this method has
    // returned.
    provider_->Pay(order, [this, e](const Engine::PayResult& result) {
        if (result.code != Engine::PayCode::Success) {
            Engine::Log::Info("mall stand-in: order " + e.OrderId + " not paid (" +
                              std::to_string(static_cast<int>(result.code)) + "); nothing granted");
            return;
        }
        Deliver(e);
    });
}

// Both the mall's own payments and the events from the bus end here. The event is taken by value
// so it can be moved into the closing event.
bool StandInMall::Deliver(GetRewardEvent e) {
    using Lumo::Game::Storage::StorageManager;
    StandInMallOrders* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<StandInMallOrders>() : nullptr;
    std::vector<std::string>& delivered = stored ? stored->Delivered : localOrders_;
    // An event without an order id skips the duplicate check and is granted each time.
    if (!e.OrderId.empty()) {
        for (const std::string& id : delivered)
            if (id == e.OrderId) {
                Engine::Log::Info("mall stand-in: order " + e.OrderId +
                                  " was delivered before; nothing granted");
                return false;
            }
        // Recorded before the hooks and the grant, so a hook that delivers the same order again is
        // turned away.
        delivered.push_back(e.OrderId);
    }
    for (auto& [before, after] : hooks_)
        if (before) before(e);
    std::vector<cfg::item::Simple> grant;
    for (const auto& r : e.RewardsInfos)
        grant.emplace_back(r.itemId, r.itemCount);
    const cfg::Tables* t = ConfigManager::Tables();
    // The package's VIP experience joins the same grant: two gifts and VipExp.Num = 60 make three
    // entries, with 0 only two. Without a table row the event's own rewards are still granted.
    if (const cfg::MallItemCfg* row = t && t->MallItem ? t->MallItem->GetOrDefault(e.PackageId) : nullptr)
        if (row->VipExp.Num > 0) grant.push_back(row->VipExp);
    Payments::OnBuyRewardEvent done;
    // Fills the list the after hooks receive, so they run once the items have been added.
    ItemHelper::AddItems(grant, &done.GetRewardsInfos);
    // Moved only now, because the steps above still read its rewards and package id.
    done.GetRewardEvent = std::move(e);
    for (auto& [before, after] : hooks_)
        if (after) after(done);
    // Saved last, so one save covers the grant and whatever the after hooks changed.
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
    return true;
}

IResourceAds& CommonServices::ResourceAds() {
    return *State().resourceAds;
}
void CommonServices::SetResourceAds(std::shared_ptr<IResourceAds> ads) {
    State().resourceAds = ads ? std::move(ads) : std::make_shared<StandInResourceAds>();
}
std::shared_ptr<IChallengeTokens> CommonServices::ChallengeTokens() {
    return State().tokens;
}
// Listeners are not carried over: a bar that is already open stays with the object it holds.
void CommonServices::SetChallengeTokens(std::shared_ptr<IChallengeTokens> tokens) {
    State().tokens = tokens ? std::move(tokens) : std::make_shared<HeldChallengeTokens>();
}
IMall& CommonServices::Mall() {
    return *State().mall;
}
// Hooks registered with the previous mall do not move to the new one, so install the mall before
// registering them.
void CommonServices::SetMall(std::shared_ptr<IMall> mall) {
    State().mall = mall ? std::move(mall) : std::make_shared<StandInMall>();
}
IBattleResultInfo& CommonServices::BattleResult() {
    return *State().battle;
}
void CommonServices::SetBattleResult(std::shared_ptr<IBattleResultInfo> info) {
    State().battle = info ? std::move(info) : std::make_shared<StandInBattleResultInfo>();
}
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
// Returns a reference to the pointer, so assigning to the result sets it. The architecture is not
// owned here.
Lumo::Architecture::IArchitecture*& CommonServices::Architecture() {
    return State().architecture;
}
// Replaces the whole struct, so installed services, functions and the architecture pointer are
// dropped and have to be set again. References obtained from the getters before this call must not
// be used afterwards.
void CommonServices::Reset() {
    State() = Services{};
}

namespace {
// Hands Reset to the engine's process reset during static initialisation, so no other code has to
// register it.
const Engine::ProcessReset kReset(&CommonServices::Reset);
} // namespace

} // namespace Game::Runtime
