#include "game/features/payment/GiftTriggerModel.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/gifts/GiftTables.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/SavedDate.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/home/TaskModel.h"
#include "startup/storage/StorageManager.h"

namespace Game::Runtime {

using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeSpan;
using Lumo::Utils::TimeUtil;

namespace {

template <class T> bool Is(const cfg::Gift::GiftTouch* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// Each condition class and the kind it reports.
struct KindOfClass {
    GiftTouchEnum kind;
    bool (*is)(const cfg::Gift::GiftTouch*);
};
constexpr KindOfClass kKinds[] = {
    {GiftTouchEnum::ChapterPass, &Is<cfg::Gift::ChapterCondition>},
    {GiftTouchEnum::SilverNotEnough, &Is<cfg::Gift::SilverNotEnoughCondition>},
    {GiftTouchEnum::EquipRedUpStart, &Is<cfg::Gift::EquipRedUpStart>},
    {GiftTouchEnum::PassBossSpeCustoms, &Is<cfg::Gift::PassBossSpecifiedCustoms>},
    {GiftTouchEnum::EliteChapterCondition, &Is<cfg::Gift::EliteChapterCondition>},
    {GiftTouchEnum::FirstFailureInBattle, &Is<cfg::Gift::FirstFailureInBattle>},
    {GiftTouchEnum::JueXueResConSum, &Is<cfg::Gift::JueXueResConSum>},
    {GiftTouchEnum::ArtifactIntensify, &Is<cfg::Gift::ArtifactIntensify>},
};

const cfg::GiftReward* Gifts() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t ? t->GiftReward : nullptr;
}

} // namespace

std::optional<GiftTouchEnum> GiftTouchKindOf(const cfg::Gift::GiftTouch* condition) {
    if (!condition) return std::nullopt;
    for (const KindOfClass& k : kKinds)
        if (k.is(condition)) return k.kind;
    return std::nullopt;
}

GiftTriggerModel::~GiftTriggerModel() {
    HomeNeighbours::Get().IsGiftTriggerShow = nullptr;
}

void GiftTriggerModel::OnInit() {
    HomeNeighbours::Get().IsGiftTriggerShow = [this] { return IsGiftTriggerShow(); };
    // A model reaches its peers through the architecture it belongs to.
    const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
    _taskModel = self.GetArchitecture() ? self.GetArchitecture()->GetModel<TaskModel>() : nullptr;
    GiftTriggerModelData* stored =
        StorageManager::IsStarted() ? StorageManager::GetStorageModel<GiftTriggerModelData>() : nullptr;
    _giftTriggerModelData = stored ? stored : _ownData.get();
    _maxJueXueResNum = GetJueXueConsumMaxNum();
    InitGiftRewardCfgDic();
    UseData();
}

void GiftTriggerModel::InitGiftRewardCfgDic() {
    GiftRewardCfgDic.clear();
    const cfg::GiftReward* gifts = Gifts();
    if (!gifts) return;
    for (const cfg::GiftRewardCfg* row : gifts->DataList())
        if (auto kind = GiftTouchKindOf(row->GiftTouchCondition.get()))
            GiftRewardCfgDic[*kind].push_back(row);
}

void GiftTriggerModel::UseData() {
    const GiftTriggerModelData& d = *_giftTriggerModelData;
    IsNewUser = d.IsNewUser;
    _giftAcquireDic = d.GiftAcquireDic;
    const DateTime now = TimeUtil::LocalNow();
    bool needSave = false;
    _giftTimeDic.clear();
    for (const auto& [id, text] : d.GiftTimeDic) {
        DateTime expiry;
        // An offer whose end does not read is still on: it runs its own time from now.
        if (ReadSavedDate(text, expiry, "gifts", "end of offer " + std::to_string(id),
                          "the offer runs its own time from now") == SavedDate::Unreadable) {
            const cfg::GiftReward* gifts = Gifts();
            const cfg::GiftRewardCfg* row = gifts ? gifts->GetById(id) : nullptr;
            if (!row) continue;
            expiry = now.AddSeconds(row->ContinuTime);
            needSave = true;
        }
        _giftTimeDic.insert({id, expiry});
    }
    ReadSavedDate(d.EnterTime, _enterTime, "gifts", "day of the last entry",
                  "it counts as a new day and the counts are kept");
    IsEveryDayGiftHaveShow = d.IsEveryDayGiftHaveShow;
    // A clock set back before an offer began (a session started at an earlier date): the offer
    // runs from now, never longer than its own time.
    if (const cfg::GiftReward* gifts = Gifts())
        for (auto it = _giftTimeDic.begin(); it != _giftTimeDic.end(); ++it)
            if (const cfg::GiftRewardCfg* row = gifts->GetById(it->first)) {
                const DateTime latest = now.AddSeconds(row->ContinuTime);
                if (latest < it->second) {
                    it.value() = latest;
                    needSave = true;
                }
            }
    if (needSave) SortTimeDic();
    // Only a save made on its first login day counts as new: an older player never becomes one.
    if (!IsNewUser && _taskModel && _taskModel->GetLoginDay() == 1) {
        IsNewUser = true;
        needSave = true;
    }
    if (!TimeUtil::IsSameDay(_enterTime, now)) {
        IsEveryDayGiftHaveShow = false;
        // Daily packs may trigger again today; one-time packs keep their counts for good.
        if (const cfg::GiftReward* gifts = Gifts())
            for (const cfg::GiftRewardCfg* row : gifts->DataList())
                if (row->TypeGift == cfg::GiftType::DailyGift) _giftAcquireDic.erase(row->Id);
        _enterTime = now;
        SaveData();
    } else if (needSave) {
        SaveData();
    }
}

void GiftTriggerModel::SaveData() {
    GiftTriggerModelData& d = *_giftTriggerModelData;
    d.GiftAcquireDic = _giftAcquireDic;
    d.GiftTimeDic.clear();
    for (const auto& [id, expiry] : _giftTimeDic)
        d.GiftTimeDic.insert({id, TimeUtil::ToISO8601String(expiry)});
    d.EnterTime = TimeUtil::ToISO8601String(_enterTime);
    d.IsEveryDayGiftHaveShow = IsEveryDayGiftHaveShow;
    d.IsNewUser = IsNewUser;
    if (StorageManager::IsStarted()) StorageManager::SaveData(true);
}

DateTime GiftTriggerModel::GetLocalNow() {
    return TimeUtil::LocalNow();
}

int32_t GiftTriggerModel::GetGiftAcquireDicValue(int32_t id) const {
    auto it = _giftAcquireDic.find(id);
    return it == _giftAcquireDic.end() ? 0 : it->second;
}

void GiftTriggerModel::SetGiftAcquireDic(int32_t id, int32_t num) {
    _giftAcquireDic[id] += num;
}

const DateTime* GiftTriggerModel::GetGiftTime(int32_t id) const {
    auto it = _giftTimeDic.find(id);
    return it == _giftTimeDic.end() ? nullptr : &it->second;
}

void GiftTriggerModel::SetGiftTimeDic(int32_t id, DateTime expiry) {
    _giftTimeDic[id] = expiry;
    SortTimeDic();
}

void GiftTriggerModel::RemoveGiftTimeDicValue(int32_t id) {
    // Erasing from an ordered map that keeps the others' order.
    auto it = _giftTimeDic.find(id);
    if (it != _giftTimeDic.end()) _giftTimeDic.erase(it);
}

void GiftTriggerModel::SortTimeDic() {
    if (_giftTimeDic.size() < 2) return;
    _listtimeSort.clear();
    const DateTime now = GetLocalNow();
    for (const auto& [id, expiry] : _giftTimeDic)
        _listtimeSort.push_back({id, (expiry - now).Ticks / TimeSpan::TicksPerSecond, expiry});
    std::stable_sort(_listtimeSort.begin(), _listtimeSort.end(),
                     [](const TimeData& a, const TimeData& b) { return a.Interval < b.Interval; });
    _giftTimeDic.clear();
    for (const TimeData& t : _listtimeSort)
        _giftTimeDic.insert({t.Id, t.EnterTime});
}

bool GiftTriggerModel::IsGiftTriggerShow() const {
    return StaticHelper::IsCanPay && !_giftTimeDic.empty();
}

int32_t GiftTriggerModel::GetJueXueConsumMaxNum() const {
    const cfg::GiftReward* gifts = Gifts();
    if (!gifts) return 0;
    for (const cfg::GiftRewardCfg* row : gifts->DataList())
        if (const auto* c = dynamic_cast<const cfg::Gift::JueXueResConSum*>(row->GiftTouchCondition.get()))
            return c->ResNum;
    return 0;
}

const std::vector<const cfg::GiftRewardCfg*>& GiftTriggerModel::RowsOf(GiftTouchEnum kind) const {
    static const std::vector<const cfg::GiftRewardCfg*> none;
    auto it = GiftRewardCfgDic.find(kind);
    return it == GiftRewardCfgDic.end() ? none : it->second;
}

} // namespace Game::Runtime
