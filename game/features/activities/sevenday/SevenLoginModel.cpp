/*
 * Works on public copies of the saved day, claimed flag and login time: UseData reads them from
 * the record at start, SaveData writes them back after a change. The record comes from storage, or
 * is the model's own when there is none, so data_ is never null.
 */
#include "game/features/activities/sevenday/SevenLoginModel.h"

#include "framework/utils/TimeUtil.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::TimeUtil;

void SevenLoginModel::OnInit() {
    SevenLoginModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<SevenLoginModelData>() : nullptr;
    data_ = stored ? stored : own_.get();
    UseData();
}

void SevenLoginModel::UseData() {
    CurLoginDay = data_->Day;
    IsGet = data_->Get;
    DataTimeLogin = data_->LoginTime;
    const auto now = TimeUtil::LocalNow();
    if (!TimeUtil::IsSameDay(DataTimeLogin, now)) {
        DataTimeLogin = now;
        if (IsGet) {
            IsGet = false;
            // At most one step however many days passed: claimed day 3 becomes 4, claimed day 7
            // starts again at 1.
            CurLoginDay = CurLoginDay < MaxDay ? CurLoginDay + 1 : 1;
        }
        // Also without a claim, so that the stored time moves to today.
        SaveData();
    }
    IsNextDay = false;
}

void SevenLoginModel::SetIsGet() {
    DataTimeLogin = TimeUtil::LocalNow();
    IsGet = true;
    SaveData();
}

void SevenLoginModel::SetCurLoginDay(int32_t day, const Lumo::Utils::DateTime& time) {
    IsNextDay = true;
    // A caller may pass the current day plus one unchecked: 7 + 1 = 8 wraps to 1.
    CurLoginDay = day > MaxDay ? 1 : day;
    DataTimeLogin = time;
    IsGet = false;
    SaveData();
}

void SevenLoginModel::SaveData() {
    data_->Day = CurLoginDay;
    data_->Get = IsGet;
    data_->LoginTime = DataTimeLogin;
    if (StorageManager::IsStarted()) StorageManager::SaveData(false);
}

} // namespace Game::Runtime
