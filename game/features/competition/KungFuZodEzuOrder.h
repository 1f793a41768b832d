#pragma once
// The competition's pass: one experience point per competition battle whose result reached the
// server; the ZodEzu order rows' thresholds mark the levels, each with a free reward and one per
// paid track; tracks are bought with money, further levels with YuanBao once a track is bought.
// A season starts at the first entry into the competition and lasts ChallengeOrderRefresh days;
// its end resets experience, claims, tracks and artifact picks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "game/common/ContentIds.h"
#include "game/features/competition/IOrderData.h"
#include "game/features/competition/OrderUtilityData.h"

namespace cfg::KungFuCompetition {
struct ZodEzuOrderCfg;
struct ZodEzuOrderBuyCfg;
} // namespace cfg::KungFuCompetition

namespace Game::Runtime {

class KungFuCompetitionModel;

class KungFuZodEzuOrder final : public OrderUtilityData, public IOrderData {
public:
    using ZodEzuOrderCfg = cfg::KungFuCompetition::ZodEzuOrderCfg;
    using ZodEzuOrderBuyCfg = cfg::KungFuCompetition::ZodEzuOrderBuyCfg;
    static constexpr int32_t kOrderCardId = ContentIds::kZodEzuOrderCard;

    KungFuZodEzuOrder(OrderSystem& owner, KungFuCompetitionModel& model);
    ~KungFuZodEzuOrder() override;

    void InitData() override;
    int32_t GetCurLevel() override;
    float GetFillAmountValue() override;
    int32_t GetNextProcessNum() override;
    void OnClickOneKeyGetRewardBtn() override;
    void OnClickBuyLevelBtn() override;
    void OnClickBuyLevelComfirmBtn() override;
    void OnClickItem(int32_t cfgId, int32_t index) override;
    void SetCanGetReward() override;
    void OnBuyLowActiveEvent(const Payments::OnBuyRewardEvent& e) override;
    void OnBuyHightActiveEvent(const Payments::OnBuyRewardEvent& e) override;
    // Only a track of the unlock map that is not bought yet is offered.
    void OnClickActiveBtn(int32_t id) override;
    void RefreshTime(OrderSystem& orderSystem) override;
    std::string RefreshShowTime() override;
    void SetEnterTargetViewValue() override;
    // The red-dot tree asks this through OrderSystem, again on each ZodEzuoOrderCanGetEvent.
    bool IsCanGetReward() override;
    const cfg::CardCfg* GetCardCfg() override { return _orderCardCfg; }
    const cfg::item::Simple* GetSimple(int32_t id, int32_t index) override;
    int32_t GetActivePayValue(const std::string& packageId) override;
    void CalAllPayGetRewardSimples(int32_t id, const std::string& packageId) override;

    const ZodEzuOrderCfg* GetCurZodEzuOrderCfg() const;
    // The row after the given one; the first for null; null after the last or for a stranger.
    const ZodEzuOrderCfg* GetNextZodEzuOrderCfg(const ZodEzuOrderCfg* row) const;
    const ZodEzuOrderCfg* GetPreZodEzuOrderCfg(const ZodEzuOrderCfg* row) const;
    // A delivery of the track's package unlocks it once.
    void OnBuyActiveEvent(const Payments::OnBuyRewardEvent& e, const ZodEzuOrderBuyCfg* cfg);
    void ReSetOrderItemDicAndUnLockDic();
    // The saved artifact picks back into the reached rows' unchosen paid rewards, at start.
    void InitArtifactSelectReward();

private:
    static std::string PackageOf(const ZodEzuOrderBuyCfg& track);
    bool IsPrimaryTrack(int32_t buyId) const;

    OrderSystem& _owner;
    KungFuCompetitionModel& _model;
    int32_t _haXiaOrderLevelConSumYuanBao = 0;
    std::vector<cfg::item::Simple> simples;
    Engine::CancellationTokenSource _life;
};

} // namespace Game::Runtime
