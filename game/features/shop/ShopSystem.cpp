/*
 * Runs the shop's draws, card and pack purchases and rewarded ads on top of ShopModel, which holds
 * the saved state. OnInit comes first: it fetches the model, hooks into the mall, the item grants
 * and the events, and starts a poll for time-based changes. A buy method only starts a payment;
 * ownership changes later, in the purchase handlers, which each pick out their own package id. A
 * draw checks its room and price, rolls, announces the result by event and saves. Ad rewards go
 * through GrantShopAd, which the obtain-resource popup shares through ShopResourceAds.
 */
#include "game/features/shop/ShopSystem.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/stages/StageServices.h"

namespace Game::Runtime {
namespace {

using Lumo::Utils::DateTime;
using Lumo::Utils::TimeSpan;
using Lumo::Utils::TimeUtil;

constexpr int32_t kItemTypeVipExp = 96;
constexpr int32_t kAttrCGSYP = 9;
constexpr int32_t kAttrGJSYP = 10;
constexpr int32_t kQualitySR = 2;
constexpr int32_t kQualitySSR = 3;
// Measured in game-time seconds; UpdateShopInfo runs on every update but does its work at this
// interval.
constexpr double kPollSeconds = 5.0;
// One fixed key for the privilege contribution, so a level change sets the same entry again
// instead of adding a second one.
constexpr const char* kTeQuanKey = "TeQuan";

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null until the tables and the Vertical table are there, so callers test it before reading a
// setting.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

void SendTaskProgress(int32_t conType, int32_t value) {
    RecordTaskProgressEvent e;
    e.ConType = conType;
    e.Value = value;
    e.IsJudgeMaxNum = false;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

// Any value other than the ten and hundred draws counts as a thousand. MultipleLottery chooses its
// price by the same split, so a new draw size has to be added in both places.
int32_t DrawsOf(LotteryType type) {
    switch (type) {
    case LotteryType::TenLottery:
        return 10;
    case LotteryType::HunderdLottery:
        return 100;
    default:
        return 1000;
    }
}

} // namespace

// Cancelling the token comes first, so an ad or popup callback that arrives later returns before
// it touches this object. The hooks cleared below capture this or refer to the hero model's
// attributes, and would otherwise outlive what they point to.
ShopSystem::~ShopSystem() {
    _life.Cancel();
    // Only undone when OnInit installed the roster's attributes; a store set by someone else, such
    // as a test, stays in place.
    if (_ownsAttrs) ShopServices::SetAttrs(nullptr);
    PrepareServices::Neighbours().PrivilegeHeroPlace = nullptr;
    StageServices::Neighbours().IsHavePermanentCard = nullptr;
    for (auto& r : _registrations)
        if (r) r->Unregister();
    ItemHelper::UnRegisterItemTypeAddAction(kItemTypeVipExp, _vipHook);
    // The update manager is left alone while the application quits, and may be null otherwise.
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
}

void ShopSystem::OnInit() {
    _model = GetModel<ShopModel>();
    // The income percents add up with the heroes' passives in the roster's shared attributes.
    if (auto* heroes = GetModel<HeroModel>()) {
        // Has to happen before ApplyTeQuanIncome below, or the privilege percents would land in
        // the store that is being replaced.
        ShopServices::SetAttrs(std::make_shared<HeroRosterIncomeAttrs>(heroes->AllAttrsCtrl));
        _ownsAttrs = true;
    }
    // The run's extra team places and the sweep's permanent-card bonus come from the privileges.
    PrepareServices::Neighbours().PrivilegeHeroPlace = [this] {
        const cfg::Shop::TeQuanLevelCfg* row = _model ? _model->CurLevelCfg() : nullptr;
        return row ? row->HeroPlace : 0;
    };
    StageServices::Neighbours().IsHavePermanentCard = [this] {
        return _model && _model->IsHavePermanentCard;
    };
    _lotteryType = LotteryType::TenLottery;
    // The card rows are looked up once and kept. They can be null, so the buy methods and the
    // purchase handlers test them before use.
    if (const cfg::Tables* t = T(); t && t->Card) {
        MonthCardCfg = t->Card->GetOrDefault(MonthCardId);
        PermanentCardCfg = t->Card->GetOrDefault(PermanentCard);
        FreeAdCfg = t->Card->GetOrDefault(FreeAdId);
    }
    // Starting from the current time puts the first poll a full interval after start-up.
    _lastRefreshTime = Engine::Time::GameTime();
    IMall& mall = CommonServices::Mall();
    // The card handlers pass no first callback because they leave the rewards unchanged. Only the
    // resource packs adjust the amounts before they are granted.
    mall.RegisterGetRewardEvent(nullptr,
                                [this](const Payments::OnBuyRewardEvent& e) { OnBuyMonthCardEvent(e); });
    mall.RegisterGetRewardEvent(nullptr,
                                [this](const Payments::OnBuyRewardEvent& e) { OnBuyPermanentCardEvent(e); });
    mall.RegisterGetRewardEvent(nullptr,
                                [this](const Payments::OnBuyRewardEvent& e) { OnBuyFreeAdEvent(e); });
    mall.RegisterGetRewardEvent([this](GetRewardEvent& e) { BeforeBuyResEvent(e); },
                                [this](const Payments::OnBuyRewardEvent& e) { OnBuyResEvent(e); });
    // The hook is kept in a member because the destructor needs the same one to unregister it.
    _vipHook = ItemHelper::AddAction(this, &ShopSystem::AddVipExp);
    ItemHelper::RegisterItemTypeAddAction(kItemTypeVipExp, _vipHook);
    // Applied once by hand, since the level-change listener registered next only covers later
    // changes.
    ApplyTeQuanIncome();
    _registrations.push_back(RegisterEvent<TeQuanLevelChangeEvent>(
        Lumo::Action<const TeQuanLevelChangeEvent&>([this](const TeQuanLevelChangeEvent&) {
            ApplyTeQuanIncome();
            SendEvent(CurQuickGuaJiUseNumChangeEvent{});
        })));
    _registrations.push_back(RegisterEvent<SuccessWatchAdEvent>(
        Lumo::Action<const SuccessWatchAdEvent&>([this](const SuccessWatchAdEvent&) {
            // The watched ad is counted whether or not the shop is open; only the page refresh
            // depends on the open view.
            if (_model) _model->SuccessWatchAd();
            if (ShopServices::IsShopViewOpen()) SendEvent(RefreshTeQuanEvent{});
        })));
    _poll = Lumo::Action<>(this, &ShopSystem::UpdateShopInfo);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
    LogLoadedState();
}

void ShopSystem::LogLoadedState() const {
    if (!_model) return;
    std::string line = "shop: login day " + std::to_string(_model->AccumulatedLoginDays) +
                       ", privilege level " + std::to_string(_model->TeQuanLevel) + " (VIP experience " +
                       std::to_string(_model->VipExp) + "), free draws equipment " +
                       std::to_string(_model->EquipFreeLotteryNum()) + " hero " +
                       std::to_string(_model->HeroFreeLotteryNum()) + " manual " +
                       std::to_string(_model->CheatsFreeLotteryNum());
    if (const MainViewModel* idle = GetModel<MainViewModel>()) {
        // Whole seconds are split for the log line: 3725 seconds give 3725 / 3600 = 1 hour, 3725 /
        // 60 % 60 = 2 minutes and 3725 % 60 = 5 seconds.
        const int64_t seconds = static_cast<int64_t>(idle->GuaJiSpan().TotalSeconds());
        line += "; stamina " + std::to_string(idle->Energy.Num()) + " of " +
                std::to_string(idle->Energy.MAX()) + ", idle time " + std::to_string(seconds / 3600) + "h" +
                std::to_string(seconds / 60 % 60) + "m" + std::to_string(seconds % 60) + "s (capped at " +
                std::to_string(idle->GuaJiLimit()) + "h), stamina purchases left " +
                std::to_string(idle->RemainTiLiBuyCount);
    }
    Engine::Log::Info(line);
}

MainViewSystem* ShopSystem::MainView() const {
    return GetSystem<MainViewSystem>();
}

// Called by the item system when an item of the VIP experience type is granted. The model takes a
// 32-bit amount, so a larger grant is held to the limit and logged rather than wrapped: 3000000000
// becomes 2147483647. The rewards list is optional.
void ShopSystem::AddVipExp(int32_t id, int64_t num, bool, std::vector<ItemExtend>* rewards) {
    if (!_model) return;
    int64_t clamped = num;
    if (num > std::numeric_limits<int32_t>::max() || num < std::numeric_limits<int32_t>::min()) {
        clamped = std::clamp<int64_t>(num, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max());
        Engine::Log::Warning("shop: a VIP experience grant of " + std::to_string(num) + " is held to " +
                             std::to_string(clamped));
    }
    _model->AddVipExp(static_cast<int32_t>(clamped));
    if (rewards) rewards->push_back(ItemExtend{id, ItemHelper::GetItemCfg(id), num});
}

// Writes the current level's two income percents under the privilege key. Without a row both are
// set to 0, so nothing of an earlier level stays behind.
void ShopSystem::ApplyTeQuanIncome() {
    const cfg::Shop::TeQuanLevelCfg* row = _model ? _model->CurLevelCfg() : nullptr;
    ShopServices::Attrs().SetValue(kAttrCGSYP, row ? row->ChuanGuanGain : 0, kTeQuanKey);
    ShopServices::Attrs().SetValue(kAttrGJSYP, row ? row->GuajIGain : 0, kTeQuanKey);
}

void ShopSystem::UpdateShopInfo() {
    const double now = Engine::Time::GameTime();
    if (now - _lastRefreshTime < kPollSeconds) return;
    // The model update stands first in the condition on purpose: it must run even while the shop
    // is closed. With the open-view test in front, the saved state would only be brought up to
    // date while someone looks at it.
    if (_model && _model->UpdateShopStatus() && ShopServices::IsShopViewOpen())
        SendEvent(ShopTimeChangeEvent{});
    _lastRefreshTime = now;
}

// ---- Draws.

const cfg::Shop::CardPoolCfg* ShopSystem::GetCardPoolCfgById(int32_t id) const {
    const cfg::Tables* t = T();
    return t && t->CardPool ? t->CardPool->GetOrDefault(id) : nullptr;
}

// Only tests the price. DoCost takes it and can still fail, so the draws check both results.
bool ShopSystem::CostIsEnough(const cfg::item::Simple& cost) {
    return ItemHelper::IsEnough(cost.Id, cost.Num);
}

bool ShopSystem::DoCost(const cfg::item::Simple& cost) {
    return ItemHelper::UseItem(cost.Id, cost.Num);
}

int32_t ShopSystem::GetLotteryDraws() const {
    return DrawsOf(_lotteryType);
}

// Only the equipment pool is limited by bag room; other pools, or a missing equipment system,
// pass. The room must cover the whole batch, so 9 free places refuse a ten-draw. A refusal shows
// the toast and sends CloseMaskEvent itself, so the caller just returns. It has to run before
// anything is paid or a free draw is used up.
bool ShopSystem::EquipBagTakes(cfg::CardPoolType poolType, int32_t draws) {
    if (poolType != cfg::CardPoolType::EquipPool) return true;
    const EquipSystem* equip = GetSystem<EquipSystem>();
    if (!equip || equip->PackageRoom() >= draws) return true;
    Engine::Log::Info("shop: the equipment bag has room for " + std::to_string(equip->PackageRoom()) +
                      " pieces, not " + std::to_string(draws) + "; no draw");
    StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::ChouKaToastDes2_Index));
    SendEvent(CloseMaskEvent{});
    return false;
}

void ShopSystem::FaildLottery(int32_t itemId) {
    SendEvent(FaildLotteryEvent{ItemHelper::GetItemCfg(itemId)});
}

void ShopSystem::ShowSingleLotteryReward(const std::vector<ItemExtend>& rewards) {
    SendEvent(SuccessSingleLotteryEvent{rewards});
}

void ShopSystem::ShowMultipleLotteryReward(const std::vector<ItemExtend>& rewards,
                                           cfg::CardPoolType poolType) {
    SendEvent(SuccessMultipleLotteryEvent{rewards, poolType});
}

// Pool types 0, 1 and 2 become task types 5, 6 and 7; any other value gives 0.
int32_t ShopSystem::GetTaskConTypeByPoolType(cfg::CardPoolType poolType) {
    const int32_t t = static_cast<int32_t>(poolType);
    return t >= 0 && t <= 2 ? t + 5 : 0;
}

// Rolls num items from the pool and returns them. An unknown pool or a missing random system is
// logged and gives an empty list.
std::vector<ItemExtend> ShopSystem::RandomItem(int32_t poolId, int32_t num) {
    const cfg::Shop::CardPoolCfg* pool = GetCardPoolCfgById(poolId);
    RandomSystem* random = GetSystem<RandomSystem>();
    if (!pool || !random) {
        Engine::Log::Warning("shop: no card pool " + std::to_string(poolId) + " to draw from");
        return {};
    }
    // The roller takes pointers to the base entry type, so these point into the config row and are
    // valid only as long as the tables are.
    std::vector<const cfg::item::RandomRewardItem*> entries;
    entries.reserve(pool->ItemPools.size());
    for (const cfg::item::RewardInPools& p : pool->ItemPools)
        entries.push_back(&p);
    // A ten-draw passes a count of 1 with SR, a hundred-draw a count of 2 with SSR. Other sizes,
    // single and thousand draws included, pass a count of 0.
    int32_t baoDiNum = 0;
    int32_t baoDiQuality = kQualitySSR;
    if (num == 10) {
        baoDiNum = 1;
        baoDiQuality = kQualitySR;
    } else if (num == 100) {
        baoDiNum = 2;
        baoDiQuality = kQualitySSR;
    }
    return random->AddRandomItem(entries, num, baoDiNum, baoDiQuality, 0, kQualitySSR, -1);
}

// The pool depends on the current privilege level, so it is looked up for each draw. Every early
// exit sends an event, here or in the helper that refused, so that the page hears of a draw that
// did not happen.
void ShopSystem::SingleLottery(cfg::CardPoolType poolType, bool isFree) {
    if (!_model) return;
    const cfg::Shop::CardPoolCfg* pool = _model->GetCurrCardPoolCfgByType(poolType);
    if (!pool) {
        Engine::Log::Warning("shop: the box names no card pool at this privilege level");
        SendEvent(CloseMaskEvent{});
        return;
    }
    if (!EquipBagTakes(poolType, 1)) return;
    std::vector<ItemExtend> rewards;
    if (isFree) {
        // One free draw per free count: a second press or a second ad finds none left.
        if (!_model->FreeLottery(poolType)) {
            Engine::Log::Info("shop: no free draw left at this box");
            SendEvent(CloseMaskEvent{});
            return;
        }
        rewards = RandomItem(pool->ID, 1);
    } else {
        // The payment is only attempted when the price is covered, and a failure of either step
        // leaves before the roll.
        if (!CostIsEnough(pool->SingleCost) || !DoCost(pool->SingleCost)) {
            FaildLottery(pool->SingleCost.Id);
            return;
        }
        rewards = RandomItem(pool->ID, 1);
    }
    ShowSingleLotteryReward(rewards);
    SendTaskProgress(GetTaskConTypeByPoolType(pool->Type), 1);
    // Saved after the roll, so the used free draw is written to the save along with the rest of
    // the shop state.
    _model->SaveData();
}

void ShopSystem::MultipleLottery(cfg::CardPoolType poolType) {
    if (!_model) return;
    const cfg::Shop::CardPoolCfg* pool = _model->GetCurrCardPoolCfgByType(poolType);
    if (!pool) {
        Engine::Log::Warning("shop: the box names no card pool at this privilege level");
        SendEvent(CloseMaskEvent{});
        return;
    }
    // Count and price both come from the selected draw size: with the hundred-draw selected, 100
    // items are rolled for HundredCost.
    const int32_t draws = DrawsOf(_lotteryType);
    if (!EquipBagTakes(poolType, draws)) return;
    const cfg::item::Simple& cost = _lotteryType == LotteryType::TenLottery       ? pool->TenCost
                                    : _lotteryType == LotteryType::HunderdLottery ? pool->HundredCost
                                                                                  : pool->ThousandCost;
    // Paid first: a payment that fails draws nothing and tells the page.
    if (!CostIsEnough(cost) || !DoCost(cost)) {
        FaildLottery(cost.Id);
        return;
    }
    std::vector<ItemExtend> rewards = RandomItem(pool->ID, draws);
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio
            ->PlaySFX(std::string(AudioPathHelper::ChouJiangFX), 0, false, nullptr,
                      Lumo::Manager::AudioLoadType::AA)
            .Forget();
    ShowMultipleLotteryReward(rewards, poolType);
    _model->SaveData();
    SendTaskProgress(GetTaskConTypeByPoolType(pool->Type), draws);
}

// Lists the different pools of a box across the privilege levels, each with the first level in
// table order that names it. Levels 1, 2 and 3 with pools 5, 5 and 7 give (1, 5) and (3, 7). An
// unknown box type gives an empty list.
std::vector<std::pair<int32_t, int32_t>> ShopSystem::GetAllCardPoolCfgByType(cfg::CardPoolType type) const {
    std::vector<std::pair<int32_t, int32_t>> out;
    const cfg::Tables* t = T();
    if (!t || !t->TeQuanLevel) return out;
    for (const cfg::Shop::TeQuanLevelCfg* row : t->TeQuanLevel->DataList()) {
        int32_t pool = 0;
        switch (type) {
        case cfg::CardPoolType::EquipPool:
            pool = row->EquipBoxPool;
            break;
        case cfg::CardPoolType::HeroPool:
            pool = row->HeroBoxPool;
            break;
        case cfg::CardPoolType::CheatsPool:
            pool = row->CheatBoxPool;
            break;
        default:
            return out;
        }
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.second == pool; });
        if (!seen) out.emplace_back(row->Level, pool);
    }
    return out;
}

// ---- Cards and packs.

void ShopSystem::BuyMonthCard() {
    if (!_model || !MonthCardCfg) return;
    if (!_model->IsHaveMonthCard) {
        CommonServices::Mall().PayBuyProduct(MonthCardCfg->PackageId);
        return;
    }
    TakeCardReward(false);
}

void ShopSystem::BuyPermanentCard() {
    if (!_model || !PermanentCardCfg) return;
    if (!_model->IsHavePermanentCard) {
        CommonServices::Mall().PayBuyProduct(PermanentCardCfg->PackageId);
        return;
    }
    TakeCardReward(true);
}

// Shared by both cards; the callers have already made sure that the model and the card row exist.
// The received flag is the guard against a second payout: it is tested before the items are added
// and set and saved before the popup opens, so another press meanwhile returns at once.
void ShopSystem::TakeCardReward(bool permanent) {
    const bool taken =
        permanent ? _model->IsReceivePermanentCardRewards() : _model->IsReceiveMonthCardTodayRewards();
    if (taken) return;
    const cfg::CardCfg* card = permanent ? PermanentCardCfg : MonthCardCfg;
    std::vector<ItemExtend> list;
    ItemHelper::AddItems(card->DailyRewards, &list);
    if (permanent)
        _model->SetIsReceivePermanentCardRewards(true);
    else
        _model->SetIsReceiveMonthCardTodayRewards(true);
    _model->SaveData();
    Lumo::Event::TypeEventSystem::Global().Send(
        PushCardDataEvent{permanent ? PushCardType::ForeverCard : PushCardType::MonthCard});
    if (!list.empty()) ShowRewardItemViewAndSendEvent(list);
}

void ShopSystem::OnBuyMonthCardEvent(const Payments::OnBuyRewardEvent& e) {
    OnBuyCard(e, false);
}

void ShopSystem::OnBuyPermanentCardEvent(const Payments::OnBuyRewardEvent& e) {
    OnBuyCard(e, true);
}

// Every card purchase handler sees the mall's event, so a foreign package id is ignored here.
// Clearing the received flag lets the new owner take the card's reward straight away with the next
// press of the buy button.
void ShopSystem::OnBuyCard(const Payments::OnBuyRewardEvent& e, bool permanent) {
    const cfg::CardCfg* card = permanent ? PermanentCardCfg : MonthCardCfg;
    if (!_model || !card || e.GetRewardEvent.PackageId != card->PackageId) return;
    if (permanent) {
        _model->IsHavePermanentCard = true;
        _model->SetIsReceivePermanentCardRewards(false);
    } else {
        _model->IsHaveMonthCard = true;
        _model->SetIsReceiveMonthCardTodayRewards(false);
        // Counted from the start of today, not from the time of purchase: a card bought at any
        // hour on 1 May ends on 31 May at 00:00 local time. Stored as Unix seconds.
        _model->MonthCardEndTime =
            TimeUtil::DateTimeToUnixTime(TimeUtil::ToZeroOfTheDay(TimeUtil::LocalNow()).AddDays(30));
    }
    _model->SaveData();
    if (!e.GetRewardsInfos.empty()) ShowRewardItemViewAndSendEvent(e.GetRewardsInfos);
}

// The popup needs at least one reward, but the event goes out even for an empty list, so the page
// still learns of a purchase that brought no items.
void ShopSystem::ShowRewardItemViewAndSendEvent(const std::vector<ItemExtend>& list) {
    if (!list.empty()) ShopServices::OpenRewardItemView(list);
    SendEvent(SuccessBuyCardEvent{list});
}

void ShopSystem::BuyFreeAd() {
    const cfg::VerticalDefine* v = V();
    if (!_model || !FreeAdCfg || !v) return;
    // No further payment is started once the number of purchases has reached the configured count.
    if (_model->SevenDayFreeAdCount < v->SevenDayFreeAdToPerpetualCount)
        CommonServices::Mall().PayBuyProduct(FreeAdCfg->PackageId);
}

void ShopSystem::OnBuyFreeAdEvent(const Payments::OnBuyRewardEvent& e) {
    if (!_model || !FreeAdCfg || e.GetRewardEvent.PackageId != FreeAdCfg->PackageId) return;
    _model->SevenDayFreeAdCount += 1;
    _model->IsHaveSevenDayFreeAdCard = true;
    const DateTime now = TimeUtil::LocalNow();
    // An expired or never set end time is first moved up to now, so the seven days are not spent
    // in the past. With 2 days left a purchase gives 9 days, after expiry it gives 7.
    if (_model->SevenDayFreeAdEndTime < now) _model->SevenDayFreeAdEndTime = now;
    _model->SevenDayFreeAdEndTime = _model->SevenDayFreeAdEndTime.AddDays(7);
    _model->SaveData();
    SendEvent(ShopTimeChangeEvent{});
    ShowRewardItemViewAndSendEvent(e.GetRewardsInfos);
}

// Builds the remaining time from whole seconds. 93784 seconds split into 1 day, 26 % 24 = 2 hours,
// 1563 % 60 = 3 minutes and 4 seconds. Without the card, or once the time has run out, the day,
// hour and minute parts all read 0.
std::string ShopSystem::GetSevenDayFreeAdTime() const {
    const std::string day = StaticHelper::Text(cfg::CodeI18NCfg::Day_Index);
    const std::string hour = StaticHelper::Text(cfg::CodeI18NCfg::Hour_Index);
    const std::string minute = StaticHelper::Text(cfg::CodeI18NCfg::Minute_Index);
    const int64_t left =
        _model ? (_model->SevenDayFreeAdEndTime - TimeUtil::LocalNow()).Ticks / TimeSpan::TicksPerSecond : 0;
    if (!_model || !_model->IsHaveSevenDayFreeAdCard || left <= 0)
        return "0" + day + "0" + hour + "0" + minute;
    return std::to_string(left / 86400) + day + std::to_string(left / 3600 % 24) + hour +
           std::to_string(left / 60 % 60) + minute + std::to_string(left % 60);
}

void ShopSystem::BuyRes(int32_t id) {
    const cfg::ShopResCfg* row = _model ? _model->GetShopResCfg(id) : nullptr;
    if (!row) {
        Engine::Log::Warning("shop: no resource pack " + std::to_string(id));
        return;
    }
    CommonServices::Mall().PayBuyProduct(row->PackageId);
}

// The saved entry of a pack whatever the channel shows, so a purchase recovered after the
// store-review mode ended is treated like any other.
Model::ShopRes* ShopSystem::SavedEntryOf(const cfg::ShopResCfg& row) {
    auto& all = _model->AllShopRes();
    auto it = all.find(row.Id);
    // A pack without an entry gets one marked as not bought. The result points into the model's
    // own map, so changes through it are part of the next save.
    if (it == all.end()) it = all.insert({row.Id, Model::ShopRes{row.Id, false}}).first;
    return &it.value();
}

// Runs before the rewards are granted and edits them in place. A NeedChangeReward pack has its
// silver set to the amount worked out from the current idle income. A Common pack is doubled on
// its first purchase: 50 becomes 100, and later purchases give the listed 50.
void ShopSystem::BeforeBuyResEvent(GetRewardEvent& e) {
    const cfg::ShopResCfg* row = _model ? _model->GetShopResCfgByPackageId(e.PackageId) : nullptr;
    if (!row) return;
    const Model::ShopRes* entry = SavedEntryOf(*row);
    if (row->ShopResType == cfg::ShopResType::NeedChangeReward) {
        const ItemCfg* silver = ItemHelper::GetItemCfgByFlag(ItemFlag::Silver);
        const int64_t amount = GetShopResSliverNum();
        for (auto& r : e.RewardsInfos)
            if (silver && r.itemId == silver->ID) r.itemCount = amount;
    } else if (row->ShopResType == cfg::ShopResType::Common && !entry->IsAlreadyBuy) {
        for (auto& r : e.RewardsInfos)
            r.itemCount *= 2;
    }
}

void ShopSystem::OnBuyResEvent(const Payments::OnBuyRewardEvent& e) {
    const cfg::ShopResCfg* row =
        _model ? _model->GetShopResCfgByPackageId(e.GetRewardEvent.PackageId) : nullptr;
    if (!row) return;
    Model::ShopRes* entry = SavedEntryOf(*row);
    // Set only now, after the grant: BeforeBuyResEvent reads this flag to decide on the
    // first-purchase doubling. It is saved even when the purchase brought no rewards to show.
    entry->IsAlreadyBuy = true;
    _model->SaveData();
    if (e.GetRewardsInfos.empty()) return;
    const Engine::CancellationToken life = _life.Token();
    std::vector<ItemExtend> rewards = e.GetRewardsInfos;
    // The popup can close after this system is gone, so the callback holds its own copy of the
    // token and tests it before using this or the entry.
    ShopServices::OpenRewardItemView(rewards, [this, life, rewards, entry] {
        if (!life.IsCancellationRequested()) SendEvent(SuccessBuyResEvent{rewards, entry});
    });
}

// Idle income without buffs times the configured factor: an income of 20 and a factor of 100 give
// 2000. A missing system or setting makes the result 0.
int64_t ShopSystem::GetShopResSliverNum() const {
    const cfg::VerticalDefine* v = V();
    const MainViewSystem* main = MainView();
    return (main ? main->GetCurGJSYWithoutBuff() : 0) * (v ? v->ShopResSliverNormalTime : 0);
}

// ---- Shop ads.

int32_t ShopSystem::ShopAdsLeft(ShopAdKind kind) const {
    if (!_model) return 0;
    switch (kind) {
    case ShopAdKind::Energy:
        return _model->WatchEnergyAdNum();
    case ShopAdKind::Silver:
        return _model->WatchSilverAdNum();
    case ShopAdKind::YuanBao:
        return _model->WatchYuanBaoAdNum();
    }
    return 0;
}

// Energy and YuanBao are fixed amounts from the settings. Silver follows the player's progress: 60
// times the idle income without buffs, so an income of 20 gives 1200.
cfg::item::Simple ShopSystem::ShopAdGrant(ShopAdKind kind) const {
    const cfg::VerticalDefine* v = V();
    switch (kind) {
    case ShopAdKind::Energy:
        return v ? v->ShopSellEnergy : cfg::item::Simple{};
    case ShopAdKind::YuanBao:
        return v ? v->ShopSellYuanBao : cfg::item::Simple{};
    case ShopAdKind::Silver: {
        const ItemCfg* silver = ItemHelper::GetItemCfgByFlag(ItemFlag::Silver);
        const MainViewSystem* main = MainView();
        return cfg::item::Simple(silver ? silver->ID : 0, (main ? main->GetCurGJSYWithoutBuff() : 0) * 60);
    }
    }
    return {};
}

// Pays one ad reward, counts the ad and saves; false means that nothing was granted. Both the shop
// page and the obtain-resource popup pay through here, so they draw on the same counters.
bool ShopSystem::GrantShopAd(ShopAdKind kind, std::vector<ItemExtend>* granted) {
    // Tested again when the ad completes: two completions with one ad left pay once.
    if (ShopAdsLeft(kind) < 1) return false;
    const cfg::item::Simple grant = ShopAdGrant(kind);
    ItemHelper::AddItem(grant.Id, grant.Num, granted, true);
    switch (kind) {
    case ShopAdKind::Energy:
        _model->WatchEnergyAd();
        break;
    case ShopAdKind::Silver:
        _model->WatchSilverAd();
        break;
    case ShopAdKind::YuanBao:
        _model->WatchYuanBaoAd();
        break;
    }
    _model->SaveData();
    return true;
}

// The count is tested first so that no ad is shown without a reward to give. The ad finishes
// later, so the callback checks the token before it touches this system. A failed ad and a refused
// grant both send CloseMaskEvent; success sends the granted items instead.
void ShopSystem::WatchShopAd(ShopAdKind kind) {
    if (ShopAdsLeft(kind) < 1) return;
    const Engine::CancellationToken life = _life.Token();
    StaticHelper::WatchRewardAd([this, life, kind](bool success) {
        if (life.IsCancellationRequested()) return;
        if (!success) {
            SendEvent(CloseMaskEvent{});
            return;
        }
        std::vector<ItemExtend> granted;
        if (!GrantShopAd(kind, &granted)) {
            SendEvent(CloseMaskEvent{});
            return;
        }
        SendEvent(SuccessGetWatchAdResEvent{granted});
    }).Forget();
}

// ---- The obtain-resource popup's offers.

namespace {
// Finds the ad kind that pays out the given item by comparing it with the three flagged items. A
// flag without a config row matches nothing, and other items have no ad offer.
std::optional<ShopAdKind> KindOfItem(int32_t itemId) {
    const auto is = [itemId](std::string_view flag) {
        const ItemCfg* cfg = ItemHelper::GetItemCfgByFlag(flag);
        return cfg && cfg->ID == itemId;
    };
    if (is(ItemFlag::TiLi)) return ShopAdKind::Energy;
    if (is(ItemFlag::Silver)) return ShopAdKind::Silver;
    if (is(ItemFlag::YuanBao)) return ShopAdKind::YuanBao;
    return std::nullopt;
}
} // namespace

// Gives the amount of one ad reward and the ads left today's counters allow, or 0 and 0 for an
// item without an offer.
std::pair<int64_t, int32_t> ShopResourceAds::GetNumAndTimes(int32_t itemId) {
    const auto kind = KindOfItem(itemId);
    if (!kind) return {0, 0};
    return {_shop->ShopAdGrant(*kind).Num, _shop->ShopAdsLeft(*kind)};
}

// Amount and times from the caller are ignored; the grant is worked out afresh, so the shop's own
// counters decide. When nothing is granted, neither the reward list nor the closing event follows.
void ShopResourceAds::WatchAdSuccess(int32_t itemId, int64_t, int32_t) {
    const auto kind = KindOfItem(itemId);
    std::vector<ItemExtend> granted;
    if (!kind || !_shop->GrantShopAd(*kind, &granted)) return;
    if (!granted.empty())
        if (auto& show = CommonServices::ShowRewardItems()) show(granted);
    if (auto* arch = CommonServices::Architecture()) arch->SendEvent(CloseCommonResouceAchivedViewEvent{});
}

} // namespace Game::Runtime
