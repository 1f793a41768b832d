#pragma once
// The activity hall's actions on ActivityModel: the noon and night stamina, the wishing box draws
// (a free one a day by rewarded ad, paid singles, ten and hundred draws with their guarantee, the
// chosen SSR replacing every SSR result), the treasure exchange and its daily login reward, and the
// accumulative and sustained recharge rewards. It polls the model's time rules every 5 s of engine
// time and counts recharges. Every claim checks its taken flag and its threshold before it grants.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "config/records/Rewards.h"
#include "config/tables/shop/ShopTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/base/Action.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/ActivityEvents.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/shop/ShopSystem.h"

namespace cfg::Activity {
struct WishingTreasureBoxCfg;
struct TreasureExchangeCfg;
} // namespace cfg::Activity

namespace cfg::Shop {
struct CardPoolCfg;
}

namespace Game::Runtime {

struct CumulativeChargeEvent;

class ActivitySystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr double kPollSeconds = 5.0;

    ~ActivitySystem() override;

    // The multi-draw size chosen in the hall (the shop's draw sizes); not saved.
    LotteryType CurrLotteryType = LotteryType::TenLottery;

    ActivityModel* Model() const { return model_; }
    // The exchange currency of the current treasure-exchange stage (idle income drops it).
    int32_t GetTreasureExchangeItemId() const;
    bool HaveCanReceiveAccumulativeRewards() const;
    bool HaveCanReceiveSustainRewards() const;
    // Reached at the tier's full amount in cents, through the mall's exact total.
    bool IsCanReceiveAccumulativeRewards(int32_t id) const;
    bool ThisDayRewardsIsReceived(int32_t day) const;
    // (day, reward) of the current stage's login rewards, in day order.
    std::vector<std::pair<int32_t, cfg::item::Simple>> GetCurrActivityLoginRewards() const;
    static bool CostIsEnough(const cfg::item::Simple& cost);

    const cfg::Activity::WishingTreasureBoxCfg* CurrBox() const;
    const cfg::Activity::TreasureExchangeCfg* CurrTreasureExchangeCfg() const;
    const cfg::Shop::CardPoolCfg* GetCurrCardPoolCfgByType(cfg::CardPoolType type) const;

    void ReceiveNoonEnergy();
    void ReceiveNightEnergy();
    void SingleLottery();
    void MultipleLottery();
    void SetTargetSSR(int32_t id);
    void ReceiveTreasureExchangeLoginRewards();
    void TreasureExchange(int32_t id);
    void ReceiveAccumulativeRechargeRewards(int32_t id);
    void ReceiveSustainRechargeRewards(int32_t id);
    void ExitActivity();
    // Each frame: the model's poll once 5 s of engine time have passed.
    void ActivityTimeChange();

protected:
    void OnInit() override;

private:
    void ReceiveEnergy(const cfg::TimeBucket& window, const cfg::item::Simple& grant, bool night);
    std::vector<ItemExtend> RandomItem(const cfg::Shop::CardPoolCfg* pool, int32_t n);
    void GetSingleLotteryReward(const cfg::Activity::WishingTreasureBoxCfg& box);
    void OnFreeDrawAd(bool success);
    void SendDrawTask(const cfg::Activity::WishingTreasureBoxCfg& box, int32_t value);
    void OnRecharge(const CumulativeChargeEvent& e);

    ActivityModel* model_ = nullptr;
    std::map<int32_t, std::map<int32_t, cfg::item::Simple>> loginRewards_;
    FaildWishingLotteryEvent faild_;
    double lastPoll_ = 0;
    Lumo::Action<> poll_;
    std::vector<Lumo::Event::UnregisterPtr> registrations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The hall's commands; each runs one operation of the system.
template <void (ActivitySystem::*Method)()>
class ActivityCommand final : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<ActivitySystem>()) (s->*Method)();
    }
};
template <void (ActivitySystem::*Method)(int32_t)>
class ActivityIdCommand final : public Lumo::Architecture::AbstractCommand {
public:
    int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<ActivitySystem>()) (s->*Method)(Id);
    }
};

using ReceiveNoonEnergyCommand = ActivityCommand<&ActivitySystem::ReceiveNoonEnergy>;
using ReceiveNightEnergyCommand = ActivityCommand<&ActivitySystem::ReceiveNightEnergy>;
using WishingSingleLotteryCommand = ActivityCommand<&ActivitySystem::SingleLottery>;
using WishingMutipleLotteryCommand = ActivityCommand<&ActivitySystem::MultipleLottery>;
using ReceiveLoginRewardsCommand = ActivityCommand<&ActivitySystem::ReceiveTreasureExchangeLoginRewards>;
using ExitActivityCommand = ActivityCommand<&ActivitySystem::ExitActivity>;
using ReplaceSSRItemCommand = ActivityIdCommand<&ActivitySystem::SetTargetSSR>;
using TreasureExchangeCommand = ActivityIdCommand<&ActivitySystem::TreasureExchange>;
using ReceiveAccumulativeRechargeRewardCommand =
    ActivityIdCommand<&ActivitySystem::ReceiveAccumulativeRechargeRewards>;
using ReceiveSustainRechargeRewardsCommand =
    ActivityIdCommand<&ActivitySystem::ReceiveSustainRechargeRewards>;

class SelectLotteryTypeCommand final : public Lumo::Architecture::AbstractCommand {
public:
    LotteryType Type = LotteryType::TenLottery;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<ActivitySystem>()) s->CurrLotteryType = Type;
    }
};

} // namespace Game::Runtime
