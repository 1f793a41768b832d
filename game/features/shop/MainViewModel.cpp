#include "game/features/shop/MainViewModel.h"

#include "framework/utils/TimeUtil.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {
namespace {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

DateTime Parsed(const std::string& text) {
    DateTime dt;
    if (!TimeUtil::TryParseISO8601String(text, dt)) return DateTime();
    return dt;
}

} // namespace

DateTime MainViewModel::GetLocalNow() {
    return TimeUtil::LocalNow();
}

void MainViewModel::LoadData() {
    MainViewData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<MainViewData>() : nullptr;
    _data = stored ? stored : _ownData.get();
    StarTime = Parsed(_data->StarTime);
    // Never set: the start time is still on the day of the zero date-time.
    if (TimeUtil::IsSameDay(StarTime, DateTime())) {
        const DateTime now = GetLocalNow();
        StarTime = now;
        EnegyTime = now;
        TimeUseToRefreshRes = now;
        Energy.AddNum(kFirstStartStamina);
        CurQuickGuaJiUseNum = 0;
        SaveData();
        return;
    }
    EnegyTime = Parsed(_data->EnegyLastTime);
    TimeUseToRefreshRes = Parsed(_data->TimeUseToRefreshRes);
    CurQuickGuaJiUseNum = _data->CurQuickGuaJiUseNum;
}

void MainViewModel::SaveData() {
    _data->StarTime = TimeUtil::ToISO8601String(StarTime);
    _data->EnegyLastTime = TimeUtil::ToISO8601String(EnegyTime);
    _data->TimeUseToRefreshRes = TimeUtil::ToISO8601String(TimeUseToRefreshRes);
    _data->CurQuickGuaJiUseNum = CurQuickGuaJiUseNum;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
