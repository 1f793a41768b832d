#pragma once
// What the common layer asks of the features above it: the shop's privilege level and ad-free
// cards, the resource ads, the mall, the challenge tokens and the battle result. Each is an
// interface the owning feature sets at start-up (the defaults are the stand-ins of
// CommerceStandIns.h). The ad service is the telemetry's IAd, which the game's architecture sets here.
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

// The competition's challenge tokens and their change listeners; the competition installs its own.
class IChallengeTokens {
public:
    virtual ~IChallengeTokens() = default;
    virtual int32_t ChallengeToken() const = 0;
    virtual void RegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) = 0;
    virtual void UnRegisterChallengeTokenChangeEvent(const Lumo::Action<int32_t>& cb) = 0;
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
class BattleResultInfo final : public IBattleResultInfo {
public:
    bool hurtInfo = false;
    std::vector<int64_t> coppers{0, 0, 0};
    bool IsHaveHeroHurtInfo() const override { return hurtInfo; }
    std::vector<int64_t> GetLevelCopperRewardToShow() const override { return coppers; }
};

// Where the common layer finds them; set at game start (the stand-ins until then).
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
