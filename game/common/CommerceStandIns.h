#pragma once
// What the common layer needs of features that are not built yet: the shop's privilege level and
// ad-free cards, and the ad service. Each is an interface with a small stand-in; the shop and the
// ads feature put their own in place when they land.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/architecture/IArchitecture.h"

namespace Game::Runtime {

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

// FIXME: stands in for the shop model until the shop feature lands.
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

// The rewarded-video service (an architecture utility).
class IAd : public Lumo::Architecture::IUtility {
public:
    // Calls back with true when the video was watched to its reward, false when it was closed.
    virtual void ShowVideoAd(std::function<void(bool)> callback, const std::string& placement) = 0;
};

// FIXME: stands in for the ads feature: every video is watched to its reward on the next frame
// unless `succeed` says otherwise.
class StandInAd final : public IAd {
public:
    bool succeed = true;
    int32_t shown = 0;
    void ShowVideoAd(std::function<void(bool)> callback, const std::string& placement) override;
};

// Where the common layer finds them; set at game start (stand-ins until their owners land).
struct CommonServices {
    static IShopPrivilege& Shop();
    static void SetShop(std::shared_ptr<IShopPrivilege> shop);
    static IAd& Ad();
    static void SetAd(std::shared_ptr<IAd> ad);
    // The architecture whose bus carries SuccessWatchAdEvent; null: no event.
    static Lumo::Architecture::IArchitecture*& Architecture();
    static void Reset();
};

} // namespace Game::Runtime
