/*
 * Keeps the shop's state in working fields and mirrors it in one saved record: UseData loads the
 * fields and SaveData writes them back together. The goods and the gift map are not mirrored but
 * live in the record itself. UpdateShopStatus ends expired cards and renews the daily allowances,
 * and experience moves the privilege level, which selects the configuration row for pools and
 * limits. Setters change memory only, so a caller has to finish with SaveData for a change to
 * last.
 */
#include "game/features/shop/ShopModel.h"

#include <cmath>
#include <limits>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/common/SavedDate.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/shop/ShopEvents.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}

// Adds without wrapping past the int32 range.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    // Summed in 64 bits so the overshoot can be seen: 2,147,483,600 plus 100 is held at
    // 2,147,483,647 instead of turning negative.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

// Like the setters below, stores first and then sends, because listeners run inside the send and
// read the new value. The event goes out even when the value is unchanged.
void ShopModel::SetEquipFreeLotteryNum(int32_t v) {
    _equipFreeLotteryNum = v;
    SendEvent(EquipBoxFreeNumChangeEvent{});
}
void ShopModel::SetHeroFreeLotteryNum(int32_t v) {
    _heroFreeLotteryNum = v;
    SendEvent(HeroBoxFreeNumChangeEvent{});
}
void ShopModel::SetCheatsFreeLotteryNum(int32_t v) {
    _cheatsFreeLotteryNum = v;
    SendEvent(CheatsBoxFreeNumChangeEvent{});
}
void ShopModel::SetIsReceiveMonthCardTodayRewards(bool v) {
    _isReceiveMonthCardTodayRewards = v;
    SendEvent(MonthCardRewardStatusChangeEvent{});
}
void ShopModel::SetIsReceivePermanentCardRewards(bool v) {
    _isReceivePermanentCardRewards = v;
    SendEvent(PermanentCardRewardStatusChangeEvent{});
}
void ShopModel::SetWatchEnergyAdNum(int32_t v) {
    _watchEnergyAdNum = v;
    SendEvent(WatchEnergyAdNumChangeEvent{});
}
void ShopModel::SetWatchSilverAdNum(int32_t v) {
    _watchSilverAdNum = v;
    SendEvent(WatchSilverAdNumChangeEvent{});
}
void ShopModel::SetWatchYuanBaoAdNum(int32_t v) {
    _watchYuanBaoAdNum = v;
    SendEvent(WatchYuanBaoAdNumChangeEvent{});
}

int32_t ShopModel::FreeLotteryNum(cfg::CardPoolType type) const {
    switch (type) {
    case cfg::CardPoolType::EquipPool:
        return _equipFreeLotteryNum;
    case cfg::CardPoolType::HeroPool:
        return _heroFreeLotteryNum;
    case cfg::CardPoolType::CheatsPool:
        return _cheatsFreeLotteryNum;
    }
    // A pool type outside the three has no free draws, which also makes FreeLottery refuse it.
    return 0;
}

// Creates the map on first access, so the reference is always usable; merely asking therefore puts
// an empty map into the record.
ShopModelData::GiftMap& ShopModel::IsAchivedTeQuanGift() {
    if (!_data->IsAchivedTeQuanGift) _data->IsAchivedTeQuanGift.emplace();
    return *_data->IsAchivedTeQuanGift;
}

DateTime ShopModel::GetNowTime() {
    return TimeUtil::LocalNow();
}

void ShopModel::OnInit() {
    ShopModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<ShopModelData>() : nullptr;
    // Without a stored record the model falls back on its own, so the rest of the code can use
    // _data without a test.
    _data = stored ? stored : _ownData.get();
    UseData();
    // Works the level out again from the loaded experience, so the saved level does not outlast a
    // change of the level table. No event is sent here.
    UpDateTeQuanPoint();
    // Goods that the saved record does not know yet get a fresh entry; entries already there keep
    // their state.
    if (const cfg::Tables* t = T(); t && t->ShopRes)
        for (const cfg::ShopResCfg* row : t->ShopRes->DataList())
            if (!_data->ShopRes.count(row->Id))
                _data->ShopRes.insert({row->Id, Model::ShopRes{row->Id, false}});
    // The martial studies' daily tier jumps follow the privilege level.
    MartialServices::Neighbours().TeQuanLevel = [this]() -> std::optional<int32_t> { return TeQuanLevel; };
    // This hook and the one before it capture this and read the field at each call, so they follow
    // later changes; the destructor has to clear them.
    MartialServices::Neighbours().IsHaveMonthCard = [this] { return IsHaveMonthCard; };
}

ShopModel::~ShopModel() {
    MartialServices::Neighbours().TeQuanLevel = nullptr;
    MartialServices::Neighbours().IsHaveMonthCard = nullptr;
}

// Loads a returning player's fields or sets up a first start. The seven-day ad card is read before
// that choice, so it is taken from the record in both cases.
void ShopModel::UseData() {
    const cfg::VerticalDefine* v = V();
    IsHaveSevenDayFreeAdCard = _data->IsHaveSevenDayFreeAdCard;
    SevenDayFreeAdCount = _data->SevenDayFreeAdCount;
    SevenDayFreeAdEndTime = TimeUtil::UnixTimeToLocalDateTime(_data->SevenDayFreeAdEndTime);
    // The earlier permanent ad-free flag keeps the player ad-free for good.
    if (_data->IsHaveFreeAd && v) SevenDayFreeAdCount = v->SevenDayFreeAdToPerpetualCount;
    // Stays at the default value when no login was ever saved, which is the sign of a first start.
    DateTime last;
    // A date that cannot be read is no first start: the saved fields stay, only the day is new.
    const bool unreadable =
        ReadSavedDate(_data->LastLoginTime, last, "shop", "last login",
                      "the saved state is kept and today counts as a new day") == SavedDate::Unreadable;
    if (last != DateTime() || unreadable) {
        VipExp = _data->VipExp;
        TeQuanLevel = _data->TeQuanLevel;
        SetEquipFreeLotteryNum(_data->EquipFreeLotteryNum);
        SetHeroFreeLotteryNum(_data->HeroFreeLotteryNum);
        SetCheatsFreeLotteryNum(_data->CheatsFreeLotteryNum);
        _lastLoginTime = last;
        MonthCardEndTime = _data->MonthCardEndTime;
        IsHaveMonthCard = _data->IsHaveMonthCard;
        SetIsReceiveMonthCardTodayRewards(_data->IsReceiveMonthCardTodayRewards);
        IsHavePermanentCard = _data->IsHavePermanentCard;
        SetIsReceivePermanentCardRewards(_data->IsReceivePermanentCardRewards);
        IsHaveFreeAd = _data->IsHaveFreeAd;
        SetWatchEnergyAdNum(_data->WatchEnergyAdNum);
        SetWatchSilverAdNum(_data->WatchSilverAdNum);
        SetWatchYuanBaoAdNum(_data->WatchYuanBaoAdNum);
        AccumulatedWatchAdNum = _data->AccumulatedWatchAdNum;
        AccumulatedLoginDays = _data->AccumulatedLoginDays;
        // Has to come last: it judges the loaded dates and cards, and when something changed it
        // saves all fields, which would overwrite the record with values not loaded yet.
        UpdateShopStatus();
        return;
    }
    VipExp = 0;
    TeQuanLevel = 0;
    SetEquipFreeLotteryNum(1);
    SetHeroFreeLotteryNum(1);
    SetCheatsFreeLotteryNum(1);
    // Today is already counted: the login experience and the first login day are given below, so
    // UpdateShopStatus does not grant them again until the day changes.
    _lastLoginTime = TimeUtil::LocalNow();
    IsHaveMonthCard = false;
    MonthCardEndTime = 0;
    IsHavePermanentCard = false;
    IsHaveFreeAd = false;
    // Rebuilt from the table, so nothing left in the record carries over into a first start.
    _data->ShopRes.clear();
    if (const cfg::Tables* t = T(); t && t->ShopRes)
        for (const cfg::ShopResCfg* row : t->ShopRes->DataList())
            _data->ShopRes.insert({row->Id, Model::ShopRes{row->Id, false}});
    RefreshResWatchAdStatus();
    AccumulatedWatchAdNum = 0;
    AccumulatedLoginDays = 1;
    VipExp = SaturatingAdd(VipExp, v ? v->LoginVipExp : 0);
    SaveData();
}

const cfg::Shop::TeQuanLevelCfg* ShopModel::GetTeQuanLevelCfg(int32_t level) const {
    const cfg::Tables* t = T();
    return t && t->TeQuanLevel ? t->TeQuanLevel->GetOrDefault(level) : nullptr;
}

const cfg::Shop::TeQuanLevelCfg* ShopModel::CurLevelCfg() const {
    return GetTeQuanLevelCfg(TeQuanLevel);
}

// Levels count from 0, so with 11 rows the last is 10, and at level 10 there is no next row.
const cfg::Shop::TeQuanLevelCfg* ShopModel::NextLevelCfg() const {
    const cfg::Tables* t = T();
    if (!t || !t->TeQuanLevel) return nullptr;
    if (TeQuanLevel >= static_cast<int32_t>(t->TeQuanLevel->DataList().size()) - 1) return nullptr;
    return GetTeQuanLevelCfg(TeQuanLevel + 1);
}

void ShopModel::UpDateTeQuanPoint() {
    if (const cfg::Tables* t = T(); t && t->TeQuanLevel)
        TeQuanLevel = t->TeQuanLevel->LevelForExp(VipExp, TeQuanLevel);
}

// The level event is sent only when the level moved, and MainViewSystem answers it by raising the
// stamina purchases left. The experience event follows every call, after the save.
void ShopModel::AddVipExp(int32_t vipExp) {
    VipExp = SaturatingAdd(VipExp, vipExp);
    const int32_t before = TeQuanLevel;
    UpDateTeQuanPoint();
    if (TeQuanLevel != before) SendEvent(TeQuanLevelChangeEvent{});
    SaveData();
    SendEvent(VipExpChangeEvent{});
}

// Returns true when something changed, and has then saved it. Repeated calls on the same day
// change nothing unless a card runs out.
bool ShopModel::UpdateShopStatus() {
    bool changed = false;
    const DateTime now = TimeUtil::LocalNow();
    // A card that ended goes before the day's reset, which would light its reward dot again.
    if (IsHaveMonthCard && MonthCardIsStaleDated()) {
        IsHaveMonthCard = false;
        MonthCardEndTime = 0;
        SendEvent(MonthCardRewardStatusChangeEvent{});
        changed = true;
    }
    // Several days away count as one new day: after three days the login count rises by 1 and the
    // login experience is granted once.
    if (!TimeUtil::IsSameDay(_lastLoginTime, now)) {
        RefreshFreeLotteryStatus();
        SetIsReceiveMonthCardTodayRewards(false);
        SetIsReceivePermanentCardRewards(false);
        RefreshResWatchAdStatus();
        // Marks the day as handled; without it each call would refill the allowances and grant the
        // experience again.
        _lastLoginTime = now;
        AccumulatedLoginDays += 1;
        const cfg::VerticalDefine* v = V();
        // The login experience also moves the level on, so a session across midnight does not
        // keep yesterday's limits until the next grant.
        const int32_t before = TeQuanLevel;
        VipExp = SaturatingAdd(VipExp, v ? v->LoginVipExp : 0);
        UpDateTeQuanPoint();
        if (TeQuanLevel != before) SendEvent(TeQuanLevelChangeEvent{});
        changed = true;
    }
    // Stands outside the day test, because this card may run out at any time of day.
    if (IsHaveSevenDayFreeAdCard && SevenDayFreeAdCardIsStaleDated()) {
        IsHaveSevenDayFreeAdCard = false;
        changed = true;
    }
    if (changed) SaveData();
    return changed;
}

// Compares whole seconds: an end of 101.2 against a present of 100.9 leaves 1 and the card still
// holds, while 100.9 against 100.2 leaves 0 and it has ended. An end time of 0 counts as ended.
bool ShopModel::MonthCardIsStaleDated() const {
    const double end = std::trunc(MonthCardEndTime);
    const double now = std::trunc(TimeUtil::ToUnixTime(TimeUtil::LocalNow()));
    return end - now < 1;
}

bool ShopModel::SevenDayFreeAdCardIsStaleDated() const {
    return (SevenDayFreeAdEndTime - TimeUtil::LocalNow()).Ticks <= 0;
}

// Copies the whole state, not just what changed, so the fields must have been loaded before the
// first call.
void ShopModel::SaveData() {
    ShopModelData& d = *_data;
    d.VipExp = VipExp;
    d.TeQuanLevel = TeQuanLevel;
    d.LastLoginTime = TimeUtil::ToISO8601String(_lastLoginTime);
    d.EquipFreeLotteryNum = _equipFreeLotteryNum;
    d.HeroFreeLotteryNum = _heroFreeLotteryNum;
    d.CheatsFreeLotteryNum = _cheatsFreeLotteryNum;
    d.IsHaveMonthCard = IsHaveMonthCard;
    d.MonthCardEndTime = MonthCardEndTime;
    d.IsReceiveMonthCardTodayRewards = _isReceiveMonthCardTodayRewards;
    d.IsHavePermanentCard = IsHavePermanentCard;
    d.IsReceivePermanentCardRewards = _isReceivePermanentCardRewards;
    d.IsHaveFreeAd = IsHaveFreeAd;
    d.WatchEnergyAdNum = _watchEnergyAdNum;
    d.WatchSilverAdNum = _watchSilverAdNum;
    d.WatchYuanBaoAdNum = _watchYuanBaoAdNum;
    d.AccumulatedWatchAdNum = AccumulatedWatchAdNum;
    d.AccumulatedLoginDays = AccumulatedLoginDays;
    d.SevenDayFreeAdCount = SevenDayFreeAdCount;
    d.IsHaveSevenDayFreeAdCard = IsHaveSevenDayFreeAdCard;
    // Turned back into Unix time, the reverse of the conversion in UseData.
    d.SevenDayFreeAdEndTime = TimeUtil::DateTimeToUnixTime(SevenDayFreeAdEndTime);
    // Without a started storage the record is still updated, but only in memory.
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

// The pointers lead into the saved record, so a change made through one is part of the next save.
// They are not owned and must not be kept across a rebuild of the map.
tsl::ordered_map<int32_t, Model::ShopRes*> ShopModel::GetShopRes() {
    tsl::ordered_map<int32_t, Model::ShopRes*> shown;
    // Walks by iterator because this map hands out a changeable value only through it.value().
    for (auto it = _data->ShopRes.begin(); it != _data->ShopRes.end(); ++it) {
        const cfg::ShopResCfg* row = GetShopResCfg(it->first);
        // Goods whose row has left the table stay in the record but are not shown.
        if (row && row->IsListed(StaticHelper::IsIOSCheck)) shown[it->first] = &it.value();
    }
    return shown;
}

const cfg::ShopResCfg* ShopModel::GetShopResCfg(int32_t id) const {
    const cfg::Tables* t = T();
    return t && t->ShopRes ? t->ShopRes->GetById(id) : nullptr;
}

const cfg::ShopResCfg* ShopModel::GetShopResCfgByPackageId(const std::string& packageId) const {
    const cfg::Tables* t = T();
    return t && t->ShopRes ? t->ShopRes->GetByPackageId(packageId) : nullptr;
}

// The pool hangs on the current privilege level, so the same type may lead to another pool after a
// level change.
const cfg::Shop::CardPoolCfg* ShopModel::GetCurrCardPoolCfgByType(cfg::CardPoolType type) const {
    const cfg::Shop::TeQuanLevelCfg* row = CurLevelCfg();
    if (!row) return nullptr;
    switch (type) {
    case cfg::CardPoolType::HeroPool:
        return row->HeroBoxPool_Ref.Get();
    case cfg::CardPoolType::EquipPool:
        return row->EquipBoxPool_Ref.Get();
    // Takes the cheats pool and any value not named above.
    default:
        return row->CheatBoxPool_Ref.Get();
    }
}

// Spends one free draw and returns true only if there was one. It does not save; that is left to
// the caller.
bool ShopModel::FreeLottery(cfg::CardPoolType type) {
    if (FreeLotteryNum(type) < 1) return false;
    switch (type) {
    case cfg::CardPoolType::EquipPool:
        SetEquipFreeLotteryNum(_equipFreeLotteryNum - 1);
        return true;
    case cfg::CardPoolType::HeroPool:
        SetHeroFreeLotteryNum(_heroFreeLotteryNum - 1);
        return true;
    case cfg::CardPoolType::CheatsPool:
        SetCheatsFreeLotteryNum(_cheatsFreeLotteryNum - 1);
        return true;
    }
    return false;
}

// Sets the counts to 1 instead of adding, so unused free draws do not pile up over the days.
void ShopModel::RefreshFreeLotteryStatus() {
    SetEquipFreeLotteryNum(1);
    SetHeroFreeLotteryNum(1);
    SetCheatsFreeLotteryNum(1);
}

// Refills to the configured number, whatever was left. Without the constants the counts become 0
// and no rewarded view remains.
void ShopModel::RefreshResWatchAdStatus() {
    const cfg::VerticalDefine* v = V();
    SetWatchEnergyAdNum(v ? v->ShopWatchAdGetEnergyNum : 0);
    SetWatchSilverAdNum(v ? v->ShopOrStoreWatchAdGetSilverNum : 0);
    SetWatchYuanBaoAdNum(v ? v->ShopOrStoreWatchAdGetYuanBaoNum : 0);
}

// The test keeps the count from going below zero; at 0 no event is sent either. The two methods
// below follow the same rule.
void ShopModel::WatchEnergyAd() {
    if (_watchEnergyAdNum > 0) SetWatchEnergyAdNum(_watchEnergyAdNum - 1);
}
void ShopModel::WatchSilverAd() {
    if (_watchSilverAdNum > 0) SetWatchSilverAdNum(_watchSilverAdNum - 1);
}
void ShopModel::WatchYuanBaoAd() {
    if (_watchYuanBaoAdNum > 0) SetWatchYuanBaoAdNum(_watchYuanBaoAdNum - 1);
}

void ShopModel::SuccessWatchAd() {
    AccumulatedWatchAdNum += 1;
    const cfg::VerticalDefine* v = V();
    // The VIP experience item is the item of its type, whatever id the content gives it.
    const auto& vipExp = ItemHelper::GetItemCfgListByType(ContentIds::kTypeVipExp);
    if (v && v->WatchAdVipExp != 0 && !vipExp.empty())
        ItemHelper::AddItem(vipExp.front()->ID, v->WatchAdVipExp, nullptr, true);
    // Reached even when no experience item was granted, so the number of ads watched is kept in
    // any case.
    SaveData();
}

// Reads the row of the current level at each call, so a level change shows at once; a missing row
// gives 0.
int32_t ShopPrivilege::TL() const {
    const cfg::Shop::TeQuanLevelCfg* row = _model->CurLevelCfg();
    return row ? row->TL : 0;
}
int32_t ShopPrivilege::JHL() const {
    const cfg::Shop::TeQuanLevelCfg* row = _model->CurLevelCfg();
    return row ? row->JHL : 0;
}

} // namespace Game::Runtime
