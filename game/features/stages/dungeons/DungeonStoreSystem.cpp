/*
 * Sells dungeon goods against a weekly limit and clears the counts once the weekly reset moment
 * has passed. A purchase and the reset both write through DungeonStoreModel and then send
 * RefreshUIEvent so that open views can redraw. The poll registered in OnInit drives the reset,
 * and the countdown uses the same moment calculation, so both follow one configured weekday and
 * time.
 */
#include "game/features/stages/dungeons/DungeonStoreSystem.h"

#include "config/tables/stores/StoreTables.h"
#include "engine/core/Time.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/features/stages/StageHelpers.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/dungeons/DungeonStoreModel.h"

namespace Game::Runtime {
namespace {

using namespace StageHelpers;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeSpan;
using Lumo::Utils::TimeUtil;

} // namespace

// The listener refers to this system and must be removed before it is gone; during application
// quit the update manager is left alone.
DungeonStoreSystem::~DungeonStoreSystem() {
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
}

void DungeonStoreSystem::OnInit() {
    _lastTime = Engine::Time::GameTime();
    _model = GetModel<DungeonStoreModel>();
    if (!_model) return;
    _poll = Lumo::Action<>(this, &DungeonStoreSystem::RefreshTime);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
}

const cfg::WeekTime* DungeonStoreSystem::RefreshMoment() const {
    return V() ? &V()->DungeonStoreRefreshTime : nullptr;
}

// Filled on the first request for a dungeon and then reused, an empty list included. The reference
// stays valid when lists for other dungeons are added.
const std::vector<const cfg::DungeonStoreCfg*>&
DungeonStoreSystem::GetDungeonStoreCfgList(int32_t dungeonId) {
    auto it = _dungeonStoreCfgDic.find(dungeonId);
    if (it != _dungeonStoreCfgDic.end()) return it->second;
    std::vector<const cfg::DungeonStoreCfg*>& list = _dungeonStoreCfgDic[dungeonId];
    if (const cfg::Tables* t = T(); t && t->DungeonStore)
        for (const cfg::DungeonStoreCfg* row : t->DungeonStore->DataList())
            if (row->DungeonId == dungeonId) list.push_back(row);
    return list;
}

void DungeonStoreSystem::StoreOnClickBuy(const cfg::DungeonStoreCfg& cfg) {
    const bool enough = ItemHelper::IsEnough(cfg.ExchangeSimple.Id, cfg.ExchangeSimple.Num);
    // The limit is tested before the price, so a sold-out good reports that even when the player
    // also lacks the coin.
    if (_model->ThroughIdGetValue(cfg.Id) >= cfg.ExchangeCount) {
        Toast(Text([](const cfg::CodeI18NCfg& c) { return c.DungeonToastDes2; }));
        return;
    }
    if (!enough) {
        const ItemCfg* cost = ItemHelper::GetItemCfg(cfg.ExchangeSimple.Id);
        Toast(ReplaceAll(Text([](const cfg::CodeI18NCfg& c) { return c.CommonToastDes1; }), "{}",
                         cost ? cost->Name : ""));
        return;
    }
    if (cfg.ExchangeSimple.Num > 0) ItemHelper::UseItem(cfg.ExchangeSimple.Id, cfg.ExchangeSimple.Num);
    // The purchase is counted and saved before the reward is granted.
    _model->SetItemBuyCountDic(cfg.Id, 1);
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(cfg.RewardSimple.Id, cfg.RewardSimple.Num, &granted, true);
    StageServices::Screens().OpenRewardItemView(std::move(granted));
    SendEvent(DungeonStore::RefreshUIEvent{});
}

// Results are cached by day alone, so callers must keep passing the same fixedTime.
DateTime DungeonStoreSystem::GetPosibleRefreshTime(DateTime targetTime, const cfg::WeekTime& fixedTime) {
    const DateTime day = targetTime.Date();
    const int64_t key = day.Ticks();
    if (auto it = _posibleRefreshTimeDic.find(key); it != _posibleRefreshTimeDic.end()) return it->second;
    const int d = targetTime.DayOfWeek();
    // DayOfWeek is 0 on Sunday. With the reset on Wednesday (3), Friday gives 3 - 5 = -2 days and
    // Sunday gives 3 - 7 = -4, both landing on the same Wednesday.
    const int offset = d != 0 || d == fixedTime.WeekDay ? fixedTime.WeekDay - d : fixedTime.WeekDay - 7;
    const cfg::RefreshTimeItem& at = fixedTime.RefreshTimeItem;
    const DateTime moment = day.AddDays(offset).AddHours(at.Hour).AddMinutes(at.Minute).AddSeconds(at.Second);
    _posibleRefreshTimeDic[key] = moment;
    return moment;
}

DateTime DungeonStoreSystem::NextRefreshTime(DateTime now) {
    const cfg::WeekTime* moment = RefreshMoment();
    // Without the configured moment the next reset is now, which makes the countdown show zeros.
    if (!moment) return now;
    const DateTime t1 = GetPosibleRefreshTime(now, *moment);
    return now < t1 ? t1 : t1.AddDays(7);
}

std::string DungeonStoreSystem::ShowTime() {
    const DateTime now = TimeUtil::LocalNow();
    const TimeSpan interval = NextRefreshTime(now) - now;
    // Cut to whole minutes: 1500 minutes show as 1 day, 1 hour, 0 minutes.
    const int64_t minutes = interval.Ticks / TimeSpan::TicksPerMinute;
    return std::to_string(minutes / (24 * 60)) + Text([](const cfg::CodeI18NCfg& c) { return c.Day; }) +
           std::to_string(minutes / 60 % 24) + Text([](const cfg::CodeI18NCfg& c) { return c.Hour; }) +
           std::to_string(minutes % 60) + Text([](const cfg::CodeI18NCfg& c) { return c.Minute; });
}

void DungeonStoreSystem::RefreshTime() {
    if (!_model) return;
    const double engineNow = Engine::Time::GameTime();
    if (engineNow - _lastTime < 10.0) return;
    _lastTime = engineNow;
    const cfg::WeekTime* moment = RefreshMoment();
    if (!moment) return;
    const DateTime now = TimeUtil::LocalNow();
    const DateTime t1 = GetPosibleRefreshTime(now, *moment);
    if (now < t1) return;
    const DateTime t2 = GetPosibleRefreshTime(_model->DataTimeRefresh, *moment);
    // With a Wednesday reset and the last one made on Wednesday last week, a check on Thursday
    // finds t1 yesterday and t2 eight days ago, so it resets. Stamping the time with now, which is
    // not before t1, keeps the next checks of this week from repeating it.
    if (_model->DataTimeRefresh < t1 && !TimeUtil::IsSameDay(t1, t2)) {
        _model->DataTimeRefresh = now;
        _model->ClearItemBuyCountDic();
        // Clearing the counts does not save, so this one call stores the new time and the empty
        // counts together.
        _model->Save();
        SendEvent(DungeonStore::RefreshUIEvent{});
    }
}

} // namespace Game::Runtime
