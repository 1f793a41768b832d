#pragma once
// The stand-ins behind the common services: fixed privilege figures, fixed ad offers, a mall that
// pays through the engine's pay provider, and a held count of challenge tokens. The game puts the
// shop's, the payments' and the competition's own in place at start-up; cases and tools that run
// without those features keep these.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Unregister.h"
#include "engine/sdk/PayProvider.h"
#include "game/common/CommonServices.h"

namespace Game::Runtime {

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

// The mall of cases that run features without the payments (the game installs MallSystem): pays
// through the engine's pay provider and delivers from the mall table; an order delivered again
// grants nothing. It keeps no archive of its own: the orders it delivered live as long as it does.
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
    std::vector<std::string> delivered_;
    int64_t next_ = 0;
    Engine::UnregisterPtr listening_;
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

} // namespace Game::Runtime
