/*
 * Keeps the state of the timed activities: the noon and night stamina, the wishing box, the
 * treasure exchange and the recharge rewards. OnInit picks the data to work on and UseData brings
 * it up to the present, starting from scratch for a first login. Later, ActivityTimeChange does
 * the daily part of the same work: NotSameDay renews the daily claims, the three ...ActivityEnd
 * methods move expired stages on through RollStage, and ArriveFreeEnergyTime recomputes the
 * stamina flags. Setters announce changes on the architecture bus, and recharge progress is the
 * mall's running total less a baseline noted when a stage starts.
 */
#include "game/features/activities/ActivityModel.h"

#include <cmath>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/items/ItemTables.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/heros/HeroTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/activities/ActivityEvents.h"
#include "game/features/payment/MallModel.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Null when there are no configuration tables, so callers check it, and then each table, before
// use.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}

const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

// Local midnight of the day, kept as a local date-time.
DateTime LocalMidnight(const DateTime& dt) {
    // Rebuilt from the ticks so that the result is of kind Local whatever kind ToZeroOfTheDay
    // returns.
    return DateTime(TimeUtil::ToZeroOfTheDay(dt).Ticks(), Lumo::Utils::DateTimeKind::Local);
}

// Hour first, then minute; seconds are not consulted.
int MinuteOfDay(int hour, int minute) {
    return hour * 60 + minute;
}

} // namespace

// Without started storage the model runs on its own data object, so data_ is set before UseData
// reads it.
void ActivityModel::OnInit() {
    ActivityModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<ActivityModelData>() : nullptr;
    data_ = stored ? stored : own_.get();
    UseData();
}

const MallModel* ActivityModel::Mall() const {
    return mall_;
}

DateTime ActivityModel::GetLocalTime() {
    return TimeUtil::LocalNow();
}

// The moment `days` days after the start, as Unix time to compare with the current one. With 0
// days the end equals the start, so the next stage check finds it already over.
double ActivityModel::EndOf(const DateTime& start, int32_t days) {
    return TimeUtil::DateTimeToUnixTime(start.AddDays(days));
}

// The default prize of a pool: the ItemID of the first row, in table order, whose item is of SSR
// quality. The hero pool looks in the hero table and any other type in the cheats table; 0 means
// that no such row or no table was found.
int32_t ActivityModel::FirstSSRTarget(cfg::CardPoolType type) {
    const cfg::Tables* t = T();
    if (!t) return 0;
    if (type == cfg::CardPoolType::HeroPool) {
        if (t->Hero)
            for (const cfg::Heros::HeroCfg* row : t->Hero->DataList()) {
                const auto* item = row->ItemID_Ref.Get();
                if (item && item->Quality == cfg::TypeQuality::SSR) return row->ItemID;
            }
        return 0;
    }
    if (t->CheatsAttr)
        for (const cfg::Cheats::CheatsAttrCfg* row : t->CheatsAttr->DataList()) {
            const auto* item = row->ItemID_Ref.Get();
            if (item && item->Quality == cfg::TypeQuality::SSR) return row->ItemID;
        }
    return 0;
}

// Brings loaded data up to the present. ReadSavedDate fills lastLogin_, which NotSameDay compares
// with today, so it has to run before the other steps.
void ActivityModel::UseData() {
    // An unreadable date is no first start: the claims, counts and boxes stay, the day is new.
    if (ReadSavedDate(data_->LastLoginTime, lastLogin_, "activities", "last login",
                      "the saved claims, counts and boxes are kept and today counts as a new day") ==
        SavedDate::Never) {
        NewPlayer();
        return;
    }
    isCanReceiveNoonEnergy_ = false; // not saved: recomputed below
    // The day's claims are renewed before ArriveFreeEnergyTime, which would otherwise judge
    // today's stamina by yesterday's received flags. The results are not needed here: each step
    // acts only if its day or stage is over, and the save at the end covers them all.
    NotSameDay();
    CurrWishingActivityEnd();
    TreasureExchangeActivityEnd();
    AccumulativeRechargeActivityEnd();
    ArriveFreeEnergyTime();
    // Rows added to the tables since the save join; rows present keep their saved state.
    const cfg::Tables* t = T();
    if (t && t->TreasureExchangeItem)
        for (const cfg::Activity::TreasureExchangeItemCfg* row : t->TreasureExchangeItem->DataList())
            if (!data_->ExchangeTreasures.contains(row->Id))
                data_->ExchangeTreasures.insert(
                    {row->Id, ExchangeTreasure{row->Id, static_cast<int16_t>(row->ExchangeNum), 0}});
    if (t && t->SustainRecharge)
        for (const cfg::Activity::SustainRechargeCfg* row : t->SustainRecharge->DataList())
            if (!data_->SustainRewards.contains(row->Id))
                data_->SustainRewards.insert({row->Id, {row->Id, false}});
    SaveData();
}

// Fills the data for a first login: the hero pool and the Stage1 rows, with every reward
// unclaimed. Where a table or row is missing, the fields that depend on it are left as they are.
void ActivityModel::NewPlayer() {
    const cfg::Tables* t = T();
    ActivityModelData& d = *data_;
    SetLastLogin(GetLocalTime());
    d.IsReceivedNoonEnergy = false;
    d.IsReceivedNightEnergy = false;
    d.IsCanReceiveNightEnergy = false;
    d.IsCanReceiveFreeWishHerBox = false;
    // All three activities start from this one midnight, taken from the login time just set, so
    // their ends fall on day boundaries and not at the hour of the first login.
    const DateTime midnight = LocalMidnight(lastLogin_);
    if (const auto* box = t && t->WishingTreasureBox
                              ? t->WishingTreasureBox->GetByType(cfg::CardPoolType::HeroPool)
                              : nullptr) {
        d.CurrWishingBox.FreeNum = 1;
        d.CurrWishingBox.UseYuanBaoTenLotteryNum = 1;
        d.CurrWishingBox.BoxId = box->Id;
        d.CurrWishingBox.TargetSSRId = FirstSSRTarget(cfg::CardPoolType::HeroPool);
        d.CurrWishingBox.CurrWishingActivityStartTime = midnight;
        d.CurrWishingBox.CurrWishingActivityEndTime = EndOf(midnight, box->Time);
    }
    if (const auto* row = t && t->TreasureExchange
                              ? t->TreasureExchange->GetByStage(cfg::Activity::StageType::Stage1)
                              : nullptr) {
        d.CurrTreasureExchange.Id = row->Id;
        d.CurrTreasureExchange.CurrActivityStartTime = midnight;
        d.CurrTreasureExchange.CurrActivityEndTime = EndOf(midnight, row->Time);
        d.CurrTreasureExchange.AlreadyReceiveRewardNum = 0;
    }
    d.TreasureExchangheTodayRewardIsReceive = false;
    isCanReceiveNoonEnergy_ = false;
    d.ExchangeTreasures.clear();
    if (t && t->TreasureExchangeItem)
        for (const cfg::Activity::TreasureExchangeItemCfg* row : t->TreasureExchangeItem->DataList())
            d.ExchangeTreasures.insert(
                {row->Id, ExchangeTreasure{row->Id, static_cast<int16_t>(row->ExchangeNum), 0}});
    d.AccumulativeRecharge.RechargeStatus.clear();
    if (const auto* row = t && t->AccumulativeRecharge
                              ? t->AccumulativeRecharge->GetByStage(cfg::Activity::StageType::Stage1)
                              : nullptr) {
        d.AccumulativeRecharge.Id = row->Id;
        d.AccumulativeRecharge.StartTime = midnight;
        d.AccumulativeRecharge.EndTime = EndOf(midnight, row->Time);
    }
    if (t && t->AccumulativeRechargeRewards)
        for (const cfg::Activity::AccumulativeRechargeRewardsCfg* row :
             t->AccumulativeRechargeRewards->DataList())
            d.AccumulativeRecharge.RechargeStatus.insert({row->Id, {row->Id, false}});
    // Whole units and cents are two records of the same baseline and are set together, here and
    // when a recharge stage ends; CurrRechargeAmount reads one and CurrRechargeCents the other.
    d.LastClearPreRechargeAmount = 0;
    d.LastClearPreRechargeCents = 0;
    d.SustainRewards.clear();
    if (t && t->SustainRecharge)
        for (const cfg::Activity::SustainRechargeCfg* row : t->SustainRecharge->DataList())
            d.SustainRewards.insert({row->Id, {row->Id, false}});
    d.SustainRechargeDays = 0;
    // Needs the received flags cleared above; a player who first logs in during a stamina period
    // can claim at once.
    ArriveFreeEnergyTime();
    SaveData();
}

// Sets the parsed date and its saved text together. Changing one alone would make the day check
// before a restart differ from the one after it.
void ActivityModel::SetLastLogin(const DateTime& when) {
    lastLogin_ = when;
    data_->LastLoginTime = TimeUtil::ToISO8601String(when);
}

// Sends the event only on a real change, so ArriveFreeEnergyTime can call this at every poll
// without flooding the listeners.
void ActivityModel::SetIsCanReceiveNoonEnergy(bool value) {
    if (isCanReceiveNoonEnergy_ == value) return;
    isCanReceiveNoonEnergy_ = value;
    SendEvent(EnergyReceiveStatusChangeEvent{});
}

void ActivityModel::SetIsCanReceiveNightEnergy(bool value) {
    if (data_->IsCanReceiveNightEnergy == value) return;
    data_->IsCanReceiveNightEnergy = value;
    SendEvent(EnergyReceiveStatusChangeEvent{});
}

void ActivityModel::SetIsCanReceiveFreeWishHerBox(bool value) {
    if (data_->IsCanReceiveFreeWishHerBox == value) return;
    data_->IsCanReceiveFreeWishHerBox = value;
    SendEvent(WishingHeroBoxChangeEvent{});
}

// Unlike the setters above, this sends its event even when the value stays the same.
void ActivityModel::SetTreasureExchangheTodayRewardIsReceive(bool value) {
    data_->TreasureExchangheTodayRewardIsReceive = value;
    SendEvent(TodayRewardStatusChangeEvent{});
}

// What was charged since the current stage began: a mall total of 50 with a baseline of 30 gives
// 20. Without a mall the total counts as 0.
int32_t ActivityModel::CurrRechargeAmount() const {
    const MallModel* mall = Mall();
    return (mall ? mall->CumulativeCharge() : 0) - data_->LastClearPreRechargeAmount;
}

int64_t ActivityModel::CurrRechargeCents() const {
    const MallModel* mall = Mall();
    // Data without a baseline in cents falls back to the whole-unit one times 100, so 30 becomes
    // 3000. The cast comes before the multiplication to keep it in 64 bits.
    const int64_t start = data_->LastClearPreRechargeCents.value_or(
        static_cast<int64_t>(data_->LastClearPreRechargeAmount) * 100);
    return (mall ? mall->CumulativeChargeCents() : 0) - start;
}

// Both ends are included, to the minute: for 12:00 to 14:00 the bounds are 720 and 840, so
// 14:00:59 still counts and 14:01 does not. A bucket has to lie within one day, since one from
// 22:00 to 02:00 would need a minute both at least 1320 and at most 120.
bool ActivityModel::CurrTimeInThisTimePeriod(const cfg::TimeBucket& bucket) const {
    const DateTime now = GetLocalTime();
    const int m = MinuteOfDay(now.Hour(), now.Minute());
    return m >= MinuteOfDay(bucket.BeginTime.Hour, bucket.BeginTime.Minute) &&
           m <= MinuteOfDay(bucket.EndTime.Hour, bucket.EndTime.Minute);
}

// True from the minute after the last one that CurrTimeInThisTimePeriod accepts, so the two are
// never both true for the same time and bucket.
bool ActivityModel::IsPastDue(const cfg::TimeBucket& bucket) const {
    const DateTime now = GetLocalTime();
    return MinuteOfDay(now.Hour(), now.Minute()) > MinuteOfDay(bucket.EndTime.Hour, bucket.EndTime.Minute);
}

// Claimable means inside the period and not yet received. The setters send the events, so calling
// this again without a change is silent. The result tells only about the night stamina.
bool ActivityModel::ArriveFreeEnergyTime() {
    const cfg::VerticalDefine* v = V();
    if (!v) return false;
    SetIsCanReceiveNoonEnergy(CurrTimeInThisTimePeriod(v->NoonFreeEnergyTime) &&
                              !data_->IsReceivedNoonEnergy);
    SetIsCanReceiveNightEnergy(CurrTimeInThisTimePeriod(v->NightFreeEneergyTime) &&
                               !data_->IsReceivedNightEnergy);
    return data_->IsCanReceiveNightEnergy;
}

// Renews the daily claims once per local day. Storing the new login date makes a second call on
// the same day return false. It does not save; UseData and ActivityTimeChange do that after their
// other steps.
bool ActivityModel::NotSameDay() {
    const DateTime now = GetLocalTime();
    if (TimeUtil::IsSameDay(lastLogin_, now)) return false;
    ActivityModelData& d = *data_;
    SetLastLogin(now);
    d.IsReceivedNoonEnergy = false;
    d.IsReceivedNightEnergy = false;
    SetIsCanReceiveNightEnergy(false);
    d.CurrWishingBox.FreeNum = 1;
    SetIsCanReceiveFreeWishHerBox(true);
    d.CurrWishingBox.UseYuanBaoTenLotteryNum = 1;
    SetTreasureExchangheTodayRewardIsReceive(false);
    return true;
}

// Whole weeks since the end, and the whole days left over: 9 days past the end give {1, 2}. Both
// times are cut to whole seconds first. `end` must not lie after `now`; RollStage checks that
// before it calls.
std::pair<int64_t, int64_t> ActivityModel::StagesPassed(double end, double now) {
    const int64_t passed = static_cast<int64_t>(std::trunc(now)) - static_cast<int64_t>(std::trunc(end));
    return {passed / Week, (passed % Week) / Day};
}

// Works out where the calendar stands after an expired stage, however long the player was away.
// False, with `out` untouched, while the stage still runs; an end equal to the current second
// counts as over.
bool ActivityModel::RollStage(double end, Rollover& out) {
    const double now = TimeUtil::CurrentUnixTime();
    if (static_cast<int64_t>(std::trunc(end)) > static_cast<int64_t>(std::trunc(now))) return false;
    const auto [k, d] = StagesPassed(end, now);
    // Stages last a week and alternate: an even number of whole weeks past the end lands in the
    // other stage.
    out.switchStage = k % 2 == 0;
    // The running stage began d days before today. 3 days past the end give k = 0 and d = 3: the
    // other stage, begun 3 days ago. 9 days give k = 1 and d = 2: the same stage again, begun 2
    // days ago.
    out.start = LocalMidnight(GetLocalTime()).AddDays(static_cast<double>(-d));
    return true;
}

// Moves the box to the pool that runs now and picks a new default target for it. When the stage
// type does not switch, the row stays but the dates, target and draw counts are still renewed,
// because it is a new run of that pool.
bool ActivityModel::CurrWishingActivityEnd() {
    WishingBox& box = data_->CurrWishingBox;
    Rollover r;
    if (!RollStage(box.CurrWishingActivityEndTime, r)) return false;
    const cfg::Tables* t = T();
    const cfg::Activity::WishingTreasureBox* boxes = t ? t->WishingTreasureBox : nullptr;
    const cfg::Activity::WishingTreasureBoxCfg* row = boxes ? boxes->GetById(box.BoxId) : nullptr;
    if (r.switchStage && row && boxes) {
        const cfg::CardPoolType other = row->Type == cfg::CardPoolType::CheatsPool
                                            ? cfg::CardPoolType::HeroPool
                                            : cfg::CardPoolType::CheatsPool;
        // If the table has no row of the other type, the present pool goes on.
        if (const auto* next = boxes->GetByType(other)) row = next;
        box.BoxId = row->Id;
    }
    box.CurrWishingActivityStartTime = r.start;
    box.CurrWishingActivityEndTime = EndOf(r.start, row ? row->Time : 0);
    box.TargetSSRId = FirstSSRTarget(row ? row->Type : cfg::CardPoolType::HeroPool);
    box.FreeNum = 1;
    box.UseYuanBaoTenLotteryNum = 1;
    return true;
}

// The same roll as for the wishing box, between Stage1 and Stage2. A new run also clears the login
// reward count and the number of exchanges made for every item, including the items of the stage
// that is not running.
bool ActivityModel::TreasureExchangeActivityEnd() {
    Model::TreasureExchange& ex = data_->CurrTreasureExchange;
    Rollover r;
    if (!RollStage(ex.CurrActivityEndTime, r)) return false;
    const cfg::Tables* t = T();
    const cfg::Activity::TreasureExchange* table = t ? t->TreasureExchange : nullptr;
    const cfg::Activity::TreasureExchangeCfg* row = table ? table->GetById(ex.Id) : nullptr;
    if (r.switchStage && row) {
        const auto other = row->Stage == cfg::Activity::StageType::Stage1 ? cfg::Activity::StageType::Stage2
                                                                          : cfg::Activity::StageType::Stage1;
        if (const auto* next = table->GetByStage(other)) row = next;
        ex.Id = row->Id;
    }
    ex.CurrActivityStartTime = r.start;
    // Without a row the length is 0, so the stage is over again at the next check.
    ex.CurrActivityEndTime = EndOf(r.start, row ? row->Time : 0);
    ex.AlreadyReceiveRewardNum = 0;
    SetTreasureExchangheTodayRewardIsReceive(false);
    for (auto it = data_->ExchangeTreasures.begin(); it != data_->ExchangeTreasures.end(); ++it)
        it.value().AlreadyExchangeNum = 0;
    return true;
}

bool ActivityModel::AccumulativeRechargeActivityEnd() {
    Model::AccumulativeRecharge& acc = data_->AccumulativeRecharge;
    Rollover r;
    if (!RollStage(acc.EndTime, r)) return false;
    const cfg::Tables* t = T();
    const cfg::Activity::AccumulativeRecharge* table = t ? t->AccumulativeRecharge : nullptr;
    const cfg::Activity::AccumulativeRechargeCfg* row = table ? table->GetById(acc.Id) : nullptr;
    if (r.switchStage && row) {
        const auto other = row->Stage == cfg::Activity::StageType::Stage1 ? cfg::Activity::StageType::Stage2
                                                                          : cfg::Activity::StageType::Stage1;
        if (const auto* next = table->GetByStage(other)) row = next;
        acc.Id = row->Id;
    }
    acc.StartTime = r.start;
    acc.EndTime = EndOf(r.start, row ? row->Time : 0);
    // The claims are reopened together with the new baseline below; with only one of the two, the
    // last stage's charges would count again or its claims would block the new rewards.
    for (auto it = acc.RechargeStatus.begin(); it != acc.RechargeStatus.end(); ++it)
        it.value().IsReceived = false;
    const MallModel* mall = Mall();
    // The mall's totals never restart here, so the present ones become the zero point of the new
    // stage. This comes before the event, so that a listener asking for CurrRechargeAmount gets
    // the new stage's figure.
    data_->LastClearPreRechargeAmount = mall ? mall->CumulativeCharge() : 0;
    data_->LastClearPreRechargeCents = mall ? mall->CumulativeChargeCents() : 0;
    SendEvent(AccumulateRechargeReceiveNumChangeEvent{});
    return true;
}

// The repeated check while the game runs; true when a new local day was found. Stage ends are
// looked at only then, because stages start at local midnight and last whole days. On an unchanged
// day only the stamina flags are recomputed and nothing is saved.
bool ActivityModel::ActivityTimeChange() {
    if (!NotSameDay()) {
        ArriveFreeEnergyTime();
        return false;
    }
    CurrWishingActivityEnd();
    TreasureExchangeActivityEnd();
    AccumulativeRechargeActivityEnd();
    ArriveFreeEnergyTime();
    SaveData();
    return true;
}

void ActivityModel::SaveData() {
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

// The exchange items whose table row belongs to the running stage; items with no row any more are
// left out. The pointers lead into the model's own data, so writing through them changes what is
// saved, and they must not be kept past NewPlayer, which clears the map.
std::vector<ExchangeTreasure*> ActivityModel::GetCurrTreasuresList() {
    std::vector<ExchangeTreasure*> out;
    const cfg::Tables* t = T();
    const auto* stage =
        t && t->TreasureExchange ? t->TreasureExchange->GetById(data_->CurrTreasureExchange.Id) : nullptr;
    if (!stage || !t->TreasureExchangeItem) return out;
    for (auto it = data_->ExchangeTreasures.begin(); it != data_->ExchangeTreasures.end(); ++it) {
        const auto* row = t->TreasureExchangeItem->GetOrDefault(it->first);
        if (row && row->Stage == stage->Stage) out.push_back(&it.value());
    }
    return out;
}

// Pointers into the saved claims as well, so the same care applies; unlike the exchange list, this
// one is not filtered by stage.
std::vector<Model::Recharge*> ActivityModel::GetAccumulativeCharges() {
    std::vector<Model::Recharge*> out;
    for (auto it = data_->AccumulativeRecharge.RechargeStatus.begin();
         it != data_->AccumulativeRecharge.RechargeStatus.end(); ++it)
        out.push_back(&it.value());
    return out;
}

// Starts the sustained recharge over: no days counted and every reward open. It changes the data
// only, without saving or sending an event.
void ActivityModel::ResetSustainRechargeStatus() {
    data_->SustainRechargeDays = 0;
    for (auto it = data_->SustainRewards.begin(); it != data_->SustainRewards.end(); ++it)
        it.value().IsReceived = false;
}

} // namespace Game::Runtime
