#pragma once
// One order (a pass track of levels reached by experience, each with a free reward and a reward
// per paid track), as the order system and the pass views use it.
#include <cstdint>
#include <string>

namespace cfg {
struct CardCfg;
namespace item {
struct Simple;
}
} // namespace cfg

namespace Game::Runtime {

class OrderSystem;
namespace Payments {
struct OnBuyRewardEvent;
}

class IOrderData {
public:
    virtual ~IOrderData() = default;
    // Once, from the order system's start.
    virtual void InitData() = 0;
    // The current level's number, 0 below the first.
    virtual int32_t GetCurLevel() = 0;
    // The header bar's fill, 0 to 1.
    virtual float GetFillAmountValue() = 0;
    // The experience of the next level (the last level's once all are reached).
    virtual int32_t GetNextProcessNum() = 0;
    virtual void OnClickOneKeyGetRewardBtn() = 0;
    // Asks whether to buy one level; the dialog's confirmation is OnClickBuyLevelComfirmBtn.
    virtual void OnClickBuyLevelBtn() = 0;
    virtual void OnClickBuyLevelComfirmBtn() = 0;
    // Cell `index` (0 free, 1 first paid, 2 second paid) of level row `cfgId`.
    virtual void OnClickItem(int32_t cfgId, int32_t index) = 0;
    virtual void SetCanGetReward() = 0;
    // The mall's after-purchase hooks of the two paid tracks.
    virtual void OnBuyLowActiveEvent(const Payments::OnBuyRewardEvent& e) = 0;
    virtual void OnBuyHightActiveEvent(const Payments::OnBuyRewardEvent& e) = 0;
    // Offers the purchase of the paid track with that buy row id.
    virtual void OnClickActiveBtn(int32_t id) = 0;
    // Every frame: the season's end.
    virtual void RefreshTime(OrderSystem& orderSystem) = 0;
    virtual std::string RefreshShowTime() = 0;
    // Entering the owning feature starts a season when none runs.
    virtual void SetEnterTargetViewValue() = 0;
    // Anything claimable (the red dot).
    virtual bool IsCanGetReward() = 0;
    virtual const cfg::CardCfg* GetCardCfg() = 0;
    // The reward of one cell; null for an unknown row or index.
    virtual const cfg::item::Simple* GetSimple(int32_t id, int32_t index) = 0;
    // A track's package price in whole yuan.
    virtual int32_t GetActivePayValue(const std::string& packageId) = 0;
    // The one-key reward list becomes everything the track's purchase brings.
    virtual void CalAllPayGetRewardSimples(int32_t id, const std::string& packageId) = 0;
};

} // namespace Game::Runtime
