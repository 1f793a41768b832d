#pragma once
// The activity hall's state and its time rules: a new player's set-up, the reset at each local
// day, the noon and night stamina windows, and the rollover of the three staged activities (the
// wishing box, the treasure exchange and the accumulative recharge) from one stage to the other.
// The saved records are the live ones: the model works on its ActivityModelData directly.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/records/Rewards.h"
#include "config/tables/shop/ShopTables.h"
#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/activities/ActivityModelData.h"

namespace Game::Runtime {

class MallModel;

class ActivityModel : public Lumo::Architecture::AbstractModel {
public:
    static constexpr int64_t Week = 604800;
    static constexpr int64_t Day = 86400;

    // The mall whose totals the recharge stages count (set before the architecture initialises).
    void SetMallModel(const MallModel* mall) { mall_ = mall; }

    ActivityModelData& Data() { return *data_; }
    const ActivityModelData& Data() const { return *data_; }
    // The day of the last opening, kept with its saved text.
    const Lumo::Utils::DateTime& LastLogin() const { return lastLogin_; }
    WishingBox& CurrWishingBox() { return data_->CurrWishingBox; }
    Model::TreasureExchange& CurrTreasureExchange() { return data_->CurrTreasureExchange; }
    Model::AccumulativeRecharge& AccumulativeRecharge() { return data_->AccumulativeRecharge; }

    // Claim flags: each setter sends its event only on a change (the login flag on every call).
    bool IsCanReceiveNoonEnergy() const { return isCanReceiveNoonEnergy_; }
    void SetIsCanReceiveNoonEnergy(bool value);
    bool IsCanReceiveNightEnergy() const { return data_->IsCanReceiveNightEnergy; }
    void SetIsCanReceiveNightEnergy(bool value);
    bool IsCanReceiveFreeWishHerBox() const { return data_->IsCanReceiveFreeWishHerBox; }
    void SetIsCanReceiveFreeWishHerBox(bool value);
    bool TreasureExchangheTodayRewardIsReceive() const {
        return data_->TreasureExchangheTodayRewardIsReceive;
    }
    void SetTreasureExchangheTodayRewardIsReceive(bool value);

    // What the player recharged during the current accumulative stage, in whole yuan and, exact,
    // in cents (the stage starts from the mall's totals at its beginning).
    int32_t CurrRechargeAmount() const;
    int64_t CurrRechargeCents() const;

    static Lumo::Utils::DateTime GetLocalTime();
    bool CurrTimeInThisTimePeriod(const cfg::TimeBucket& bucket) const;
    bool IsPastDue(const cfg::TimeBucket& bucket) const;
    // Recomputes both stamina flags; the night flag.
    bool ArriveFreeEnergyTime();
    // The day reset; true on a new local day. Does not save.
    bool NotSameDay();
    // The stage rollovers; true when the stage had ended. They do not save.
    bool CurrWishingActivityEnd();
    bool TreasureExchangeActivityEnd();
    bool AccumulativeRechargeActivityEnd();
    // The poll step: true on a new local day (then the stages roll and the state is saved).
    bool ActivityTimeChange();
    void SaveData();
    // The current stage's exchange entries, in map order.
    std::vector<ExchangeTreasure*> GetCurrTreasuresList();
    std::vector<Model::Recharge*> GetAccumulativeCharges();
    // Day count 0 and every sustained reward untaken; the caller saves.
    void ResetSustainRechargeStatus();

    // The first SSR hero's (hero box) or manual's (manual box) item id.
    static int32_t FirstSSRTarget(cfg::CardPoolType type);
    // The stage arithmetic: (k, d) of a stage ended at `end` seen at `now` (Unix seconds).
    static std::pair<int64_t, int64_t> StagesPassed(double end, double now);

protected:
    void OnInit() override;

private:
    void UseData();
    void SetLastLogin(const Lumo::Utils::DateTime& when);
    void NewPlayer();
    const MallModel* Mall() const;
    // A stage that ended: (switch, new start, new end for `days`); none while it runs.
    struct Rollover {
        bool switchStage = false;
        Lumo::Utils::DateTime start;
    };
    static bool RollStage(double end, Rollover& out);
    static double EndOf(const Lumo::Utils::DateTime& start, int32_t days);

    std::unique_ptr<ActivityModelData> own_ = std::make_unique<ActivityModelData>();
    ActivityModelData* data_ = own_.get();
    bool isCanReceiveNoonEnergy_ = false;
    Lumo::Utils::DateTime lastLogin_; // the saved last login; the zero date-time when it does not read
    const MallModel* mall_ = nullptr;
};

} // namespace Game::Runtime
