/*
 * Runs the player's actions in the activity hall: claiming free stamina, drawing from the wishing
 * box, exchanging treasures and taking login and recharge rewards. Requests are checked against
 * the configuration tables and the records held by ActivityModel, then items are granted or spent,
 * the record is updated, an event is sent and the model is saved. Those records are the live ones,
 * so a change is visible to other readers at once but lasts only after SaveData. OnInit has to run
 * before anything else, since it fetches the model, hooks the update loop and listens for
 * recharges. A poll then lets the model handle the change of day.
 */
#include "game/features/activities/ActivitySystem.h"

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/events/EventTables.h"
#include "config/tables/tasks/TaskTables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ui/UIManager.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemTipsView.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/common/TaskProgress.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/payment/MallEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopServices.h"

namespace Game::Runtime {

namespace {

using Lumo::Utils::TimeUtil;

// Quality ranks handed to the random system in RandomItem, both as the floor of guaranteed draws
// and as the rank that is swapped for the target.
constexpr int32_t kQualityR = 1, kQualitySR = 2, kQualitySSR = 3;

// Fetched anew on each call and possibly null, so callers test both this pointer and the table
// they need.
const cfg::Tables* T() {
    return ConfigManager::Tables();
}

const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

} // namespace

// Undoes what OnInit hooked up. The shared flag drops first, so an ad callback that arrives later
// sees false and leaves the destroyed object alone.
ActivitySystem::~ActivitySystem() {
    *alive_ = false;
    for (auto& r : registrations_)
        if (r) r->Unregister();
    // The quit test comes before Instance(), so the update manager is not asked for at all while
    // the application shuts down.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(poll_);
    // Both hooks hold lambdas that captured this; left in place, they would call into a destroyed
    // system.
    ShopServices::Neighbours().TreasureExchangeItemId = nullptr;
    ItemTipsView::CurrentWishingTarget = nullptr;
}

void ActivitySystem::OnInit() {
    model_ = GetModel<ActivityModel>();
    if (!model_) {
        Engine::Log::Error("ActivitySystem: the activity model is missing; the hall does nothing");
        return;
    }
    CurrLotteryType = LotteryType::TenLottery;
    // Starting from the current time puts the first poll a full kPollSeconds after initialisation.
    lastPoll_ = Engine::Time::GameTime();
    if (const cfg::Tables* t = T(); t && t->TreasureExchange)
        for (const cfg::Activity::TreasureExchangeCfg* row : t->TreasureExchange->DataList()) {
            // Days are keyed from 1 while the table's list counts from 0: DailyRewards[0] becomes
            // day 1, and a list of seven fills days 1 to 7.
            auto& days = loginRewards_[row->Id];
            for (size_t i = 0; i < row->DailyRewards.size(); ++i)
                days[static_cast<int32_t>(i) + 1] = row->DailyRewards[i];
        }
    // Kept as a member because the destructor must pass the same action to remove it.
    poll_ = Lumo::Action<>(this, &ActivitySystem::ActivityTimeChange);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(poll_);
    registrations_.push_back(RegisterEvent<CumulativeChargeEvent>(
        Lumo::Action<const CumulativeChargeEvent&>(this, &ActivitySystem::OnRecharge)));
    ShopServices::Neighbours().TreasureExchangeItemId = [this] { return GetTreasureExchangeItemId(); };
    // The lambda uses model_ without a test: the early return above means this hook is not set
    // when the model is missing.
    ItemTipsView::CurrentWishingTarget = [this] { return model_->CurrWishingBox().TargetSSRId; };
}

// Called by the update manager, but goes past the time check at most once per kPollSeconds. The
// model does the day's work and saves it; the refresh event goes out only on a new day with the
// activity view present.
void ActivitySystem::ActivityTimeChange() {
    const double now = Engine::Time::GameTime();
    if (now - lastPoll_ < kPollSeconds) return;
    // Set to now rather than moved on by one interval, so a long pause leads to one poll and not a
    // burst of them.
    lastPoll_ = now;
    const bool newDay = model_->ActivityTimeChange();
    auto* ui = Lumo::UI::UIManager::Instance();
    if (newDay && ui && ui->GetSingletonView<ActivityView>()) SendEvent(RefreshActivityEvent{});
}

// ---- Lookups.

const cfg::Activity::WishingTreasureBoxCfg* ActivitySystem::CurrBox() const {
    const cfg::Tables* t = T();
    return t && t->WishingTreasureBox && model_
               ? t->WishingTreasureBox->GetById(model_->CurrWishingBox().BoxId)
               : nullptr;
}

const cfg::Activity::TreasureExchangeCfg* ActivitySystem::CurrTreasureExchangeCfg() const {
    const cfg::Tables* t = T();
    return t && t->TreasureExchange && model_
               ? t->TreasureExchange->GetById(model_->CurrTreasureExchange().Id)
               : nullptr;
}

// Box types other than the hero and cheats pools have no card pool here and give null. The
// const_cast is there because GetModel is called from a const lookup.
const cfg::Shop::CardPoolCfg* ActivitySystem::GetCurrCardPoolCfgByType(cfg::CardPoolType type) const {
    if (type != cfg::CardPoolType::HeroPool && type != cfg::CardPoolType::CheatsPool) return nullptr;
    const auto* shop = const_cast<ActivitySystem*>(this)->GetModel<ShopModel>();
    return shop ? shop->GetCurrCardPoolCfgByType(type) : nullptr;
}

// Gives 0 when the current stage has no row in the table.
int32_t ActivitySystem::GetTreasureExchangeItemId() const {
    const auto* row = CurrTreasureExchangeCfg();
    return row ? row->ExchangeTreasureCost : 0;
}

bool ActivitySystem::IsCanReceiveAccumulativeRewards(int32_t id) const {
    const cfg::Tables* t = T();
    const auto* row =
        t && t->AccumulativeRechargeRewards ? t->AccumulativeRechargeRewards->GetOrDefault(id) : nullptr;
    // Amount is in cents: a tier of 6.50 is reached at 6.50, not at 6.
    return row && model_ && model_->CurrRechargeCents() >= row->Amount;
}

// Walks the saved entries, not the table; an entry whose row is gone from the table fails the
// inner check and is passed over.
bool ActivitySystem::HaveCanReceiveAccumulativeRewards() const {
    if (!model_) return false;
    for (const auto& [id, entry] : model_->AccumulativeRecharge().RechargeStatus)
        if (!entry.IsReceived && IsCanReceiveAccumulativeRewards(id)) return true;
    return false;
}

bool ActivitySystem::HaveCanReceiveSustainRewards() const {
    const cfg::Tables* t = T();
    if (!model_ || !t || !t->SustainRecharge) return false;
    for (const auto& [id, entry] : model_->Data().SustainRewards) {
        const auto* row = t->SustainRecharge->GetOrDefault(id);
        // Compares the counted recharge days with the row's day: at a count of 3, untaken rows for
        // days 1 and 3 qualify and one for day 7 does not.
        if (!entry.IsReceived && row && row->Day <= model_->Data().SustainRechargeDays) return true;
    }
    return false;
}

// Compares with the number of claims made in the stage, not with calendar days: after two claims,
// days 1 and 2 are received and day 3 is not, however many days have passed.
bool ActivitySystem::ThisDayRewardsIsReceived(int32_t day) const {
    return model_ && model_->CurrTreasureExchange().AlreadyReceiveRewardNum >= day;
}

std::vector<std::pair<int32_t, cfg::item::Simple>> ActivitySystem::GetCurrActivityLoginRewards() const {
    std::vector<std::pair<int32_t, cfg::item::Simple>> out;
    if (!model_) return out;
    auto it = loginRewards_.find(model_->CurrTreasureExchange().Id);
    if (it == loginRewards_.end()) return out;
    for (const auto& [day, reward] : it->second)
        out.emplace_back(day, reward);
    return out;
}

bool ActivitySystem::CostIsEnough(const cfg::item::Simple& cost) {
    return ItemHelper::IsEnough(cost.Id, cost.Num);
}

// ---- Free stamina.

void ActivitySystem::ReceiveNoonEnergy() {
    if (const auto* v = V()) ReceiveEnergy(v->NoonFreeEnergyTime, v->NoonFreeEnergyNum, false);
}

void ActivitySystem::ReceiveNightEnergy() {
    if (const auto* v = V()) ReceiveEnergy(v->NightFreeEneergyTime, v->NightFreeEneergyNum, true);
}

// Shared by the noon and night claims. A claim needs the local time to lie in the window and the
// matching received flag to be unset; otherwise it ends without an event.
void ActivitySystem::ReceiveEnergy(const cfg::TimeBucket& window, const cfg::item::Simple& grant,
                                   bool night) {
    if (!model_) return;
    ActivityModelData& d = model_->Data();
    // A reference into the saved record, so setting it below marks the claim in the data that
    // SaveData writes.
    bool& taken = night ? d.IsReceivedNightEnergy : d.IsReceivedNoonEnergy;
    if (taken || !model_->CurrTimeInThisTimePeriod(window)) return;
    SuccessReceiveItemEvent e;
    ItemHelper::AddItem(grant.Id, grant.Num, &e.Rewards, true);
    taken = true;
    if (night)
        model_->SetIsCanReceiveNightEnergy(false);
    else
        model_->SetIsCanReceiveNoonEnergy(false);
    // Sent after both flags have changed, so a listener that reads the model sees the claim as
    // done.
    SendEvent(e);
    model_->SaveData();
}

// ---- Wishing box.

std::vector<ItemExtend> ActivitySystem::RandomItem(const cfg::Shop::CardPoolCfg* pool, int32_t n) {
    // Makes n draws from the pool and returns the items for the caller's event. Without a pool or
    // a random system the result is empty.
    RandomSystem* random = GetSystem<RandomSystem>();
    if (!pool || !random) {
        Engine::Log::Warning("activities: the wishing box has no card pool to draw from");
        return {};
    }
    std::vector<const cfg::item::RandomRewardItem*> entries;
    entries.reserve(pool->ItemPools.size());
    // The loop must bind by reference: the stored pointers refer to the pool's own entries, and a
    // copy would be gone after each pass.
    for (const cfg::item::RewardInPools& p : pool->ItemPools)
        entries.push_back(&p);
    // The guarantee depends on the size of the draw: a single draw has none, ten draws promise one
    // item of SR quality, and other counts, such as the hundred-draw, promise two SSR.
    int32_t baoDiNum = 0, baoDiQuality = kQualityR;
    if (n == 10) {
        baoDiNum = 1;
        baoDiQuality = kQualitySR;
    } else if (n != 1) {
        baoDiNum = 2;
        baoDiQuality = kQualitySSR;
    }
    // Every SSR, guaranteed ones included, becomes the chosen target.
    return random->AddRandomItem(entries, n, baoDiNum, baoDiQuality, -1, kQualitySSR,
                                 model_->CurrWishingBox().TargetSSRId);
}

// Reports draws to the task system under the type that matches the box; value is the number of
// draws, 1, 10 or 100 from the callers here.
void ActivitySystem::SendDrawTask(const cfg::Activity::WishingTreasureBoxCfg& box, int32_t value) {
    const auto type = box.Type == cfg::CardPoolType::HeroPool     ? cfg::Tasks::TaskConType::ExtractionRole
                      : box.Type == cfg::CardPoolType::CheatsPool ? cfg::Tasks::TaskConType::ExtractionCheats
                                                                  : static_cast<cfg::Tasks::TaskConType>(0);
    SendTask(type, value, false, true);
}

void ActivitySystem::SingleLottery() {
    const auto* box = CurrBox();
    if (!model_ || !box) return;
    // Free draws go before paid ones. Nothing is deducted yet: the method returns at once, and
    // OnFreeDrawAd takes the free draw when the ad reports success.
    if (model_->CurrWishingBox().FreeNum > 0) {
        // The callback owns a copy of the shared flag, so the flag can still be read after this
        // system is destroyed.
        std::shared_ptr<bool> alive = alive_;
        StaticHelper::WatchRewardAd([this, alive](bool success) {
            if (*alive) OnFreeDrawAd(success);
        }).Forget();
        return;
    }
    // UseItem runs only if the balance check passed; failure of either one sends the same event,
    // carrying the price that was not met.
    if (!CostIsEnough(box->SingleLotteryCost) ||
        !ItemHelper::UseItem(box->SingleLotteryCost.Id, box->SingleLotteryCost.Num)) {
        faild_.Item = &box->SingleLotteryCost;
        SendEvent(faild_);
        return;
    }
    GetSingleLotteryReward(*box);
}

// The ad's answer may come after the hall closed: the draw is still made and saved, once.
void ActivitySystem::OnFreeDrawAd(bool success) {
    WishingBox& w = model_->CurrWishingBox();
    const auto* box = CurrBox();
    // Checked again because things may have changed during the ad. If two ads were started with
    // one free draw left, the second answer finds 0 and stops here; subtracting from the unsigned
    // counter would wrap it to 255.
    if (!success || w.FreeNum == 0 || !box) {
        // A null item sets this failure apart from a price that could not be paid, where Item
        // points to the cost.
        faild_.Item = nullptr;
        SendEvent(faild_);
        return;
    }
    // Read before the decrement: going from 2 to 1 keeps the free-draw flag, going from 1 to 0
    // clears it.
    const bool last = w.FreeNum == 1;
    w.FreeNum -= 1;
    if (last) model_->SetIsCanReceiveFreeWishHerBox(false);
    GetSingleLotteryReward(*box);
}

// Common end of the free and the paid single draw. The caller has already taken the free draw or
// the payment, and the save at the end stores that change too.
void ActivitySystem::GetSingleLotteryReward(const cfg::Activity::WishingTreasureBoxCfg& box) {
    WishingLotteryBoxEvent e;
    e.Rewards = RandomItem(GetCurrCardPoolCfgByType(box.Type), 1);
    SendEvent(WishingHeroBoxChangeEvent{});
    SendDrawTask(box, 1);
    SendEvent(e);
    model_->SaveData();
}

void ActivitySystem::MultipleLottery() {
    const auto* box = CurrBox();
    if (!model_ || !box) return;
    WishingBox& w = model_->CurrWishingBox();
    int32_t draws = 0;
    const cfg::item::Simple* price = nullptr;
    switch (CurrLotteryType) {
    case LotteryType::HunderdLottery:
        draws = 100;
        price = &box->HandredLotteryCost;
        break;
    case LotteryType::TenLottery:
        draws = 10;
        // The first-ten price holds while the day's discounted ten-draw is unused, affordable or not.
        price = w.UseYuanBaoTenLotteryNum > 0 ? &box->FirstTenLotteryCost : &box->TenLotteryCost;
        break;
    // This type has no draw here: it returns without cost, event or save.
    case LotteryType::ThousandLottery:
        return;
    }
    // Both cases that break out of the switch have set price, so it can be dereferenced.
    if (!CostIsEnough(*price)) {
        faild_.Item = price;
        SendEvent(faild_);
        return;
    }
    WishingLotteryBoxEvent e;
    e.Rewards = RandomItem(GetCurrCardPoolCfgByType(box->Type), draws);
    ItemHelper::UseItem(price->Id, price->Num);
    // Compares addresses, not amounts, to tell which price was charged, so it holds even if both
    // ten-draw prices are equal. With one discounted draw left, this ten-draw brings the count to
    // 0 and the next one uses TenLotteryCost; a hundred-draw leaves the count alone.
    if (price == &box->FirstTenLotteryCost) w.UseYuanBaoTenLotteryNum -= 1;
    SendEvent(e);
    model_->SaveData();
    SendDrawTask(*box, draws);
}

// RandomItem reads the target at the moment of drawing, so a change affects later draws only.
// Choosing the current target again sends no event and saves nothing.
void ActivitySystem::SetTargetSSR(int32_t id) {
    if (!model_ || model_->CurrWishingBox().TargetSSRId == id) return;
    model_->CurrWishingBox().TargetSSRId = id;
    SendEvent(ReplaceSSRItemEvent{});
    model_->SaveData();
}

// ---- Treasure exchange.

void ActivitySystem::ReceiveTreasureExchangeLoginRewards() {
    const auto* row = CurrTreasureExchangeCfg();
    if (!model_ || !row || model_->TreasureExchangheTodayRewardIsReceive()) return;
    Model::TreasureExchange& ex = model_->CurrTreasureExchange();
    // A stage with more claims than listed rewards grants nothing beyond its list.
    if (ex.AlreadyReceiveRewardNum < 0 ||
        static_cast<size_t>(ex.AlreadyReceiveRewardNum) >= row->DailyRewards.size()) {
        Engine::Log::Info("activities: the stage's login rewards are all taken");
        return;
    }
    // The claim count doubles as the index of the next reward: with no claims yet it is entry 0,
    // shown as day 1. A missed day therefore delays the rewards but skips none, and the count may
    // rise only after this lookup.
    const cfg::item::Simple& reward = row->DailyRewards[static_cast<size_t>(ex.AlreadyReceiveRewardNum)];
    ReceiveTreasureExchangeLoginRewardsEvent e;
    ItemHelper::AddItem(reward.Id, reward.Num, &e.Rewards, true);
    ex.AlreadyReceiveRewardNum += 1;
    model_->SetTreasureExchangheTodayRewardIsReceive(true);
    model_->SaveData();
    SendEvent(e);
}

void ActivitySystem::TreasureExchange(int32_t id) {
    if (!model_) return;
    const cfg::Tables* t = T();
    auto& map = model_->Data().ExchangeTreasures;
    auto it = map.find(id);
    const auto* row = t && t->TreasureExchangeItem ? t->TreasureExchangeItem->GetOrDefault(id) : nullptr;
    // An exchange needs a saved entry, a table row, a count below the limit and enough of the cost
    // item. With a limit of 5, the exchange at count 4 goes through and the next is refused.
    if (it != map.end() && row && it->second.AlreadyExchangeNum < it->second.MaxExchangeNum &&
        CostIsEnough(row->ExchangeCost)) {
        // Iterators of tsl::ordered_map expose the mapped value as const through it->second;
        // it.value() gives the writable one.
        it.value().AlreadyExchangeNum += 1;
        TreasureExchangeEvent e;
        ItemHelper::AddItem(row->ExchangeItem.Id, row->ExchangeItem.Num, &e.Rewards, true);
        ItemHelper::UseItem(row->ExchangeCost.Id, row->ExchangeCost.Num);
        SendEvent(e);
    }
    model_->SaveData();
}

// ---- Recharge rewards.

void ActivitySystem::OnRecharge(const CumulativeChargeEvent&) {
    // Sent on each recharge, ahead of the day check, because the accumulated amount can reach a
    // new tier several times a day.
    SendEvent(AccumulateRechargeReceiveNumChangeEvent{});
    ActivityModelData& d = model_->Data();
    const Lumo::Utils::DateTime now = ActivityModel::GetLocalTime();
    // Only the first recharge of a local day adds to the count. Days without a recharge do not
    // reset it here, so recharges on Monday and Thursday give 2.
    if (TimeUtil::IsSameDay(d.LastRechargeTime, now)) return;
    d.LastRechargeTime = now;
    d.SustainRechargeDays += 1;
    model_->SaveData();
    SendEvent(SustainRechargeReceiveNumChangeEvent{});
}

void ActivitySystem::ReceiveAccumulativeRechargeRewards(int32_t id) {
    if (!model_) return;
    auto& status = model_->AccumulativeRecharge().RechargeStatus;
    auto it = status.find(id);
    // Passing this line also proves that the reward table and the row for id exist, which is why
    // both are used below without a test.
    if (it == status.end() || it->second.IsReceived || !IsCanReceiveAccumulativeRewards(id)) return;
    const cfg::Tables* t = T();
    const auto* row = t->AccumulativeRechargeRewards->GetOrDefault(id);
    const auto* stage = t->AccumulativeRecharge
                            ? t->AccumulativeRecharge->GetById(model_->AccumulativeRecharge().Id)
                            : nullptr;
    // The same tier has two reward lists, one per stage; a missing stage row falls back to the
    // first list.
    const bool first = !stage || stage->Stage == cfg::Activity::StageType::Stage1;
    it.value().IsReceived = true;
    ReceiveAccumulativeReChargeEvent e;
    ItemHelper::AddItems(first ? row->StageRewards1 : row->StageRewards2, &e.Rewards);
    SendEvent(e);
    SendEvent(AccumulateRechargeReceiveNumChangeEvent{});
    model_->SaveData();
}

void ActivitySystem::ReceiveSustainRechargeRewards(int32_t id) {
    if (!model_) return;
    const cfg::Tables* t = T();
    auto& rewards = model_->Data().SustainRewards;
    auto it = rewards.find(id);
    const auto* row = t && t->SustainRecharge ? t->SustainRecharge->GetOrDefault(id) : nullptr;
    if (it == rewards.end() || !row || it->second.IsReceived || row->Day > model_->Data().SustainRechargeDays)
        return;
    it.value().IsReceived = true;
    ReceiveSustainReChargeEvent e;
    ItemHelper::AddItems(row->Rewards, &e.Rewards);
    // Once the last reward is taken, the cycle starts over with a day count of 0 and its rewards
    // open again; days counted beyond the last row are dropped. The reset waits until the loop
    // ends because it changes the entries being checked, and it comes before the events so that
    // listeners see the new cycle.
    bool all = true;
    for (const auto& [key, entry] : rewards)
        all = all && entry.IsReceived;
    if (all) model_->ResetSustainRechargeStatus();
    SendEvent(e);
    SendEvent(SustainRechargeReceiveNumChangeEvent{});
    model_->SaveData();
}

void ActivitySystem::ExitActivity() {
    // Returns the selection to the ten-draw that OnInit also sets, so a hundred-draw chosen
    // earlier does not carry over to the next visit.
    CurrLotteryType = LotteryType::TenLottery;
    if (model_) model_->SaveData();
}

} // namespace Game::Runtime
