#pragma once
// What the common layer needs of features that are not built yet: the shop's privilege level and
// ad-free cards. Each is an interface with a small stand-in; the shop puts its own in place when it
// lands. The ad service is the telemetry's IAd, which the game's architecture sets here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Unregister.h"
#include "engine/sdk/PayProvider.h"
#include "framework/architecture/IArchitecture.h"
#include "services/telemetry/IAd.h"

namespace Lumo::UI {
struct UIViewParam;
}

namespace Game::Runtime {

struct ItemExtend;

// The current privilege level's figures and the ad-free purchases.
class IShopPrivilege {
public:
    virtual ~IShopPrivilege() = default;
    virtual int32_t TL() const = 0;  // stamina cap
    virtual int32_t JHL() const = 0; // JiangHuLing granted per rewarded ad
    virtual int32_t SevenDayFreeAdCount() const = 0;
    virtual bool IsHaveSevenDayFreeAdCard() const = 0;
    virtual bool IsHavePermanentCard() const = 0;
};

// Fixed figures for cases and tools that run without the shop; the game puts the shop's own in
// place at start-up.
class StandInShopPrivilege final : public IShopPrivilege {
public:
    int32_t tl = 120;
    int32_t jhl = 5;
    int32_t sevenDayFreeAdCount = 0;
    bool sevenDayFreeAdCard = false;
    bool permanentCard = false;

    int32_t TL() const override { return tl; }
    int32_t JHL() const override { return jhl; }
    int32_t SevenDayFreeAdCount() const override { return sevenDayFreeAdCount; }
    bool IsHaveSevenDayFreeAdCard() const override { return sevenDayFreeAdCard; }
    bool IsHavePermanentCard() const override { return permanentCard; }
};

// The get-more rules of the currencies and stamina: the amount one rewarded ad gives and the ads
// left today, and the pay-out of a watched ad.
class IResourceAds {
public:
    virtual ~IResourceAds() = default;
    // (amount per ad, ads left today); (0, 0) for an item without such an offer.
    virtual std::pair<int64_t, int32_t> GetNumAndTimes(int32_t itemId) = 0;
    // Counts the ad, grants the amount, shows it and sends CloseCommonResouceAchivedViewEvent.
    virtual void WatchAdSuccess(int32_t itemId, int64_t num, int32_t times) = 0;
};

// Fixed offers for cases that run without the shop, which puts its own in place at start-up.
// Offers only what it was given: an item without an offer has no ads and no amount, so the popup
// tells the player there is nothing left today rather than pay out a made-up amount.
class StandInResourceAds final : public IResourceAds {
public:
    struct Offer {
        int64_t num = 0;   // paid per ad
        int32_t times = 0; // ads left
    };
    std::map<int32_t, Offer> offers; // by item id
    std::pair<int64_t, int32_t> GetNumAndTimes(int32_t itemId) override;
    void WatchAdSuccess(int32_t itemId, int64_t num, int32_t times) override;
};

struct GetRewardEvent;
namespace Payments {
struct OnBuyRewardEvent;
}

// Real-money purchases of mall packages: a purchase that is paid is delivered once per order:
// every before hook (which may change the counts), the grant of the rewards and of the
// package's VIP experience, then every after hook. A failed or cancelled payment calls no hook.
class IMall {
public:
    using BeforeHook = std::function<void(GetRewardEvent&)>;
    using AfterHook = std::function<void(const Payments::OnBuyRewardEvent&)>;
    virtual ~IMall() = default;
    virtual void PayBuyProduct(const std::string& packageId) = 0;
    // The before hook may be null.
    virtual void RegisterGetRewardEvent(BeforeHook before, AfterHook after) = 0;
};

// The mall of cases that run features without the payments (the game installs MallSystem): pays
// through the engine's pay provider and delivers from the mall table; the orders it delivered are
// kept in the archive, so an order delivered again (also after a restart) grants nothing.
class StandInMall final : public IMall {
public:
    explicit StandInMall(std::shared_ptr<Engine::PayProvider> provider = nullptr);
    ~StandInMall() override;
    void PayBuyProduct(const std::string& packageId) override;
    void RegisterGetRewardEvent(BeforeHook before, AfterHook after) override;
    // Delivers a paid order (the payment flow's GetRewardEvent); false when it was delivered
    // before.
    bool Deliver(GetRewardEvent e);
    // Listens for deliveries on the global bus.
    void Listen();
    Engine::PayProvider& Provider() { return *provider_; }

private:
    std::shared_ptr<Engine::PayProvider> provider_;
    std::vector<std::pair<BeforeHook, AfterHook>> hooks_;
    std::vector<std::string> localOrders_; // without an archive
    int64_t next_ = 0;
    Engine::UnregisterPtr listening_;
};

// The orders the mall stand-in delivered, in the archive; the game's mall folds them into its own
// set of delivered orders once.
struct StandInMallOrders {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.StandInMallOrders";
    std::vector<std::string> Delivered;
    template <class V> void Fields(V& v) { v("Delivered", Delivered); }
};

// The competition's challenge tokens and their change listeners; the competition installs its own.
class IChallengeTokens {
public:
    virtual ~IChallengeTokens() = default;
    virtual int32_t ChallengeToken() const = 0;
    virtual void RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) = 0;
    virtual void UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) = 0;
};

// A held count, for a game without the competition (and the bars' tests).
class HeldChallengeTokens final : public IChallengeTokens {
public:
    int32_t ChallengeToken() const override { return count_; }
    void RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) override { listeners_.Add(cb); }
    void UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) override {
        listeners_.Remove(cb);
    }
    void SetChallengeToken(int32_t count) {
        count_ = count;
        listeners_.Invoke(count);
    }
    bool HasListeners() const { return !listeners_.Empty(); }

private:
    int32_t count_ = 5;
    Engine::ActionList<int32_t> listeners_;
};

// What the battle result popup asks of the battle and of combat preparation.
class IBattleResultInfo {
public:
    virtual ~IBattleResultInfo() = default;
    // The last battle kept per-hero damage records.
    virtual bool IsHaveHeroHurtInfo() const = 0;
    // The level's Coppers: base, dropped in battle, interest.
    virtual std::vector<int64_t> GetLevelCopperRewardToShow() const = 0;
};

// What the battle-result popup reads; combat preparation fills it from the battle system before
// the popup opens.
class StandInBattleResultInfo final : public IBattleResultInfo {
public:
    bool hurtInfo = false;
    std::vector<int64_t> coppers{0, 0, 0};
    bool IsHaveHeroHurtInfo() const override { return hurtInfo; }
    std::vector<int64_t> GetLevelCopperRewardToShow() const override { return coppers; }
};

// Where the common layer finds them; set at game start (stand-ins until their owners land).
struct CommonServices {
    static IShopPrivilege& Shop();
    static void SetShop(std::shared_ptr<IShopPrivilege> shop);
    // The ad service; a provider without ads (every show rewarded at once) until one is set.
    static Lumo::Game::Ads::IAd& Ad();
    static void SetAd(std::shared_ptr<Lumo::Game::Ads::IAd> ad);
    static IResourceAds& ResourceAds();
    static void SetResourceAds(std::shared_ptr<IResourceAds> ads);
    // Shared: a top bar keeps it until it unsubscribes.
    static std::shared_ptr<IChallengeTokens> ChallengeTokens();
    static void SetChallengeTokens(std::shared_ptr<IChallengeTokens> tokens);
    static IMall& Mall();
    static void SetMall(std::shared_ptr<IMall> mall);
    static IBattleResultInfo& BattleResult();
    static void SetBattleResult(std::shared_ptr<IBattleResultInfo> info);
    // The mall's package ids once the mall feature installs them; until then the mall table's
    // (MallItem.PackageId in table order).
    static std::function<std::vector<std::string>()>& MallPackageIds();
    // The shop's param opening it on a page (the tab bar asks for the gacha page, 0); null until
    // the shop sets it, and the shop then opens on its default page.
    static std::function<std::shared_ptr<Lumo::UI::UIViewParam>(int32_t firstOpenPage)>& MakeShopViewParam();
    // Shows a list of granted items: the game installs the shop's rewards popup (RewardItemView);
    // without it (the common layer on its own) the plain reward popup.
    static std::function<void(const std::vector<ItemExtend>&)>& ShowRewardItems();
    // The architecture whose bus carries SuccessWatchAdEvent; null: no event.
    static Lumo::Architecture::IArchitecture*& Architecture();
    static void Reset();
};

} // namespace Game::Runtime
