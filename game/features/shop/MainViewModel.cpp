/*
 * Keeps the home screen's idle and stamina clocks, the quick-use count and the stamina purchases
 * left today. OnInit loads the saved record, then applies the two daily resets and saves after
 * each one that changed something. The live values are members: LoadData fills them from _data,
 * and changes reach _data and storage only through SaveData. Days are compared in local time.
 */
#include "game/features/shop/MainViewModel.h"

#include "engine/core/Log.h"
#include "framework/utils/TimeUtil.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Unreadable or empty text becomes the zero date-time, which LoadData relies on to recognise a
// time that was never set.
DateTime Parsed(const std::string& text) {
    DateTime dt;
    if (!TimeUtil::TryParseISO8601String(text, dt)) return DateTime();
    return dt;
}

} // namespace

DateTime MainViewModel::GetLocalNow() {
    return TimeUtil::LocalNow();
}

// Never negative: a start at 10:00 read when the clock says 09:00 gives an empty span, not minus
// one hour.
Lumo::Utils::TimeSpan MainViewModel::GuaJiSpan() const {
    const Lumo::Utils::TimeSpan span = GetLocalNow() - StarTime;
    return span.Ticks < 0 ? Lumo::Utils::TimeSpan{} : span;
}

// The event goes out on every call, even if the value is unchanged, and therefore during loading
// too.
void MainViewModel::SetCurQuickGuaJiUseNum(int32_t v) {
    _curQuickGuaJiUseNum = v;
    SendEvent(CurQuickGuaJiUseNumChangeEvent{});
}

int32_t MainViewModel::CurrentTeQuanLevel() const {
    return _shop ? _shop->TeQuanLevel : 0;
}

// Without a shop model or a row for the level, the answer is 0, so no purchases are available.
int32_t MainViewModel::TiLiBuyCountOf(int32_t level) const {
    const cfg::Shop::TeQuanLevelCfg* row = _shop ? _shop->GetTeQuanLevelCfg(level) : nullptr;
    return row ? row->TiLiBuyCount : 0;
}

int32_t MainViewModel::GuaJiLimit() const {
    const cfg::Shop::TeQuanLevelCfg* row = _shop ? _shop->CurLevelCfg() : nullptr;
    return row ? row->GuaJiLimit : 0;
}

int32_t MainViewModel::QuickGuaJiNumMax() const {
    const cfg::Shop::TeQuanLevelCfg* row = _shop ? _shop->CurLevelCfg() : nullptr;
    return row ? row->GuaJiTimes : 0;
}

void MainViewModel::OnInit() {
    LoadData();
    if (ResetQuickGuaJiIfNewDay()) SaveData();
    RemainTiLiBuyCount = _data->RemainTiLiBuyCount;
    DataTimeTiLiRefresh = TimeUtil::UnixTimeToLocalDateTime(_data->DataTimeTiLiRefresh);
    CurTeQuanLevel = CurrentTeQuanLevel();
    if (ResetTiLiBuyIfNewDay(true)) SaveData();
}

void MainViewModel::LoadData() {
    MainViewData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<MainViewData>() : nullptr;
    // Falls back to the model's own record when storage has not started or has none, so the code
    // below can use _data without testing it. A stored record belongs to storage, and SaveData
    // writes into that same object.
    _data = stored ? stored : _ownData.get();
    StarTime = Parsed(_data->StarTime);
    RemainTiLiBuyCount = _data->RemainTiLiBuyCount;
    DataTimeTiLiRefresh = TimeUtil::UnixTimeToLocalDateTime(_data->DataTimeTiLiRefresh);
    // Never set: the start time is still on the day of the zero date-time. A time written but
    // unreadable is no first start: the saved counts stay and the clocks start from now.
    const bool unreadable = TimeUtil::IsSameDay(StarTime, DateTime()) && !_data->StarTime.empty();
    if (unreadable) {
        Engine::Log::Warning("home: the saved idle start \"" + _data->StarTime +
                             "\" is no date; idle time and stamina count from now");
        StarTime = GetLocalNow();
    }
    // First start: all clocks begin now and the starting stamina is given. Saving at once matters,
    // because the written start time is what keeps the next load from giving it again.
    if (TimeUtil::IsSameDay(StarTime, DateTime())) {
        const DateTime now = GetLocalNow();
        StarTime = now;
        EnegyTime = now;
        TimeUseToRefreshRes = now;
        Energy.AddNum(kFirstStartStamina);
        SetCurQuickGuaJiUseNum(0);
        SaveData();
        return;
    }
    EnegyTime = Parsed(_data->EnegyLastTime);
    if (TimeUtil::IsSameDay(EnegyTime, DateTime())) EnegyTime = GetLocalNow();
    // Needs no fallback: an unreadable time lands on the zero day, so ResetQuickGuaJiIfNewDay sees
    // a different day and sets the count to 0.
    TimeUseToRefreshRes = Parsed(_data->TimeUseToRefreshRes);
    // A clock set back before the saved starts (a session started at an earlier date): idle time
    // and regeneration count from now, not from a moment still to come.
    const DateTime now = GetLocalNow();
    if (now < StarTime) StarTime = now;
    if (now < EnegyTime) EnegyTime = now;
    SetCurQuickGuaJiUseNum(_data->CurQuickGuaJiUseNum);
}

// Any other calendar day counts, not 24 hours: a count of 3 from 23:59 is back to 0 at 00:01. True
// tells the caller that it must save.
bool MainViewModel::ResetQuickGuaJiIfNewDay() {
    const DateTime now = GetLocalNow();
    if (TimeUtil::IsSameDay(TimeUseToRefreshRes, now)) return false;
    SetCurQuickGuaJiUseNum(0);
    TimeUseToRefreshRes = now;
    return true;
}

bool MainViewModel::ResetTiLiBuyIfNewDay(bool rebaseLevel) {
    const DateTime now = GetLocalNow();
    if (TimeUtil::IsSameDay(DataTimeTiLiRefresh, now)) return false;
    DataTimeTiLiRefresh = now;
    // CurTeQuanLevel is moved only on request, but the purchases below always follow the shop's
    // present level. They are set, not added, so what was left yesterday is not carried over.
    if (rebaseLevel) CurTeQuanLevel = CurrentTeQuanLevel();
    RemainTiLiBuyCount = TiLiBuyCountOf(CurrentTeQuanLevel());
    return true;
}

// Restarts the idle clock, so GuaJiSpan counts from zero again; saving right away keeps a restart
// from bringing the old span back.
void MainViewModel::RefrshGenraItem() {
    StarTime = GetLocalNow();
    SaveData();
}

void MainViewModel::SaveData() {
    _data->StarTime = TimeUtil::ToISO8601String(StarTime);
    _data->EnegyLastTime = TimeUtil::ToISO8601String(EnegyTime);
    _data->TimeUseToRefreshRes = TimeUtil::ToISO8601String(TimeUseToRefreshRes);
    _data->CurQuickGuaJiUseNum = _curQuickGuaJiUseNum;
    // Stored as Unix time, unlike the ISO text of the other three; LoadData and OnInit convert it
    // back the same way.
    _data->DataTimeTiLiRefresh = TimeUtil::DateTimeToUnixTime(DataTimeTiLiRefresh);
    _data->RemainTiLiBuyCount = RemainTiLiBuyCount;
    // Without storage the values still reach _data, but last only as long as this model.
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
