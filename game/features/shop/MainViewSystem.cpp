/*
 * Turns elapsed time into rewards: idle minutes become rolls over the reward entries of the
 * highest chapter and level reached, and minutes on the stamina clock become stamina points.
 * OnInit fetches the models and hooks up two events and the frame poll, so the other calls count
 * on it having run. Two clocks drive the code: a one-second coroutine for stamina while recording
 * is on, and a frame listener for the day resets. Claims and purchases change MainViewModel and
 * save it, then show what was granted.
 */
#include "game/features/shop/MainViewSystem.h"

#include <cmath>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/chapters/ChapterTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/RandomSystem.h"
#include "game/common/StaticHelper.h"
#include "game/features/payment/MallEvents.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {
namespace {

using Lumo::Utils::DateTime;
using Lumo::Utils::TimeSpan;
using Lumo::Utils::TimeUtil;

// Both attributes are read as percentages by Scaled: this one for GetCurCGSY, the next for silver
// earned by idling.
constexpr int32_t kAttrCGSYP = 9;
constexpr int32_t kAttrGJSYP = 10;
// GetGuajiGain rolls once per idle minute, so one quick idle is worth an hour of waiting.
constexpr int32_t kQuickGuaJiRolls = 60;
constexpr int32_t kTaskReceiveRewardHangingUp = 4;
constexpr double kPollSeconds = 5.0;

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Null while the tables or the constants row are missing; ComputerEnergy then reads a span of 0
// and leaves the clock alone.
const cfg::VerticalDefine* V() {
    const cfg::Tables* t = T();
    return t && t->Vertical ? &t->Vertical->Data() : nullptr;
}
int32_t SilverId() {
    const ItemCfg* silver = ItemHelper::GetItemCfgByFlag(ItemFlag::Silver);
    return silver ? silver->ID : 0;
}
// (percent / 100 + 1) * amount in single precision, truncated toward zero.
int64_t Scaled(int64_t percent, int64_t amount) {
    // With 25 percent and an amount of 10 the factor is 1.25 and the product 12.5, which comes
    // back as 12.
    const float factor = static_cast<float>(percent) / 100.0f + 1.0f;
    return static_cast<int64_t>(std::trunc(factor * static_cast<float>(amount)));
}

} // namespace

MainViewSystem::~MainViewSystem() {
    // RecordLoop and the ad callback hold copies of this token and test it before any member, so
    // neither reads the system after it is gone.
    _life.Cancel();
    // The hook captured this in OnInit and would otherwise outlive the object.
    PrepareServices::Neighbours().ScaleSilver = nullptr;
    for (auto& r : _registrations)
        if (r) r->Unregister();
    if (!Lumo::Manager::UpdateManager::IsApplicationQuit())
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_poll);
}

void MainViewSystem::OnInit() {
    _model = GetModel<MainViewModel>();
    _chapterModle = GetModel<ChapterModle>();
    _shopModel = GetModel<ShopModel>();
    // Starting from the present game time makes the first poll wait out a full interval.
    _lastTime = Engine::Time::GameTime();
    // The chapters' silver rewards grow with the stage income.
    PrepareServices::Neighbours().ScaleSilver = [this](int64_t num) { return GetCurCGSY(num); };
    // The lambdas capture this; the handles are kept so that the destructor can unregister them.
    _registrations.push_back(
        RegisterEvent<TeQuanLevelChangeEvent>(Lumo::Action<const TeQuanLevelChangeEvent&>(
            [this](const TeQuanLevelChangeEvent&) { CheckTeQuanLevelChange(); })));
    _registrations.push_back(RegisterEvent<CumulativeChargeEvent>(Lumo::Action<const CumulativeChargeEvent&>(
        [this](const CumulativeChargeEvent&) { SendEvent(RefreshCustomerFocusedUIEvent{}); })));
    // Kept as a member because the destructor hands the same action back to remove the listener.
    _poll = Lumo::Action<>(this, &MainViewSystem::RefreshPlayNum);
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->AddUpdateListener(_poll);
}

RandomSystem* MainViewSystem::Random() const {
    return GetSystem<RandomSystem>();
}

void MainViewSystem::StarRecordTime(std::function<void()> action) {
    // Stamina is brought up to date before the caller's action, so a display refreshed there reads
    // the new count.
    SecondCallBack = [this, action = std::move(action)] {
        ComputerEnergy();
        if (action) action();
    };
    isRecord = true;
    // A new number retires any earlier loop. If a loop holding 1 is asleep when a restart makes
    // the number 2, it finds the mismatch on waking and leaves, so two loops never tick side by
    // side.
    const uint64_t generation = ++_generation;
    // The first tick runs at once instead of a second later. Should the action stop recording
    // right here, the loop started below already holds an outdated number and ends at its first
    // test.
    SecondCallBack();
    RecordLoop(generation).Forget();
}

void MainViewSystem::StopRecordTime() {
    isRecord = false;
    ++_generation; // the running loop ends at its next wake-up without a tick
}

Engine::Task<> MainViewSystem::RecordLoop(uint64_t generation) {
    // Copied into the coroutine's own frame, since _life belongs to an object that may be
    // destroyed during the wait.
    const Engine::CancellationToken life = _life.Token();
    while (!life.IsCancellationRequested() && isRecord && generation == _generation) {
        auto wait = Engine::Delay(1.0, Engine::DelayType::Scaled, life);
        co_await wait;
        // Both tests are repeated after the wait, and the token comes first: once it is cancelled,
        // _generation must not be read.
        if (life.IsCancellationRequested() || generation != _generation) co_return;
        if (SecondCallBack) SecondCallBack();
    }
}

// Works from the time elapsed on the model's clock, not from the number of ticks, so late or
// missed ticks lose no stamina.
void MainViewSystem::ComputerEnergy() {
    if (!_model) return;
    const cfg::VerticalDefine* v = V();
    const int32_t span = v ? v->TiLiRecoverSpan : 0;
    // Also keeps the division below away from a zero span.
    if (span <= 0) return;
    const DateTime now = MainViewModel::GetLocalNow();
    // The clock went back past the last point: regeneration counts from now.
    if (now < _model->EnegyTime) {
        _model->EnegyTime = now;
        _model->SaveData();
        return;
    }
    // With a span of 5 and 12 minutes elapsed there are 2 steps; below the cap the clock moves on
    // by 10 minutes and 2 stay on it.
    const int64_t minutes = (now - _model->EnegyTime).Ticks / TimeSpan::TicksPerMinute;
    const int64_t steps = minutes / span;
    if (steps < 1) return;
    // Limited before the cast, so a very long absence cannot wrap into a negative gain.
    _model->Energy.AddNum(static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX)));
    // Below the cap the clock moves on by whole spans, so the minutes past the last span count
    // toward the next point; at the cap nothing accrues and the clock restarts now.
    if (_model->Energy.Num() >= _model->Energy.MAX())
        _model->EnegyTime = now;
    else
        _model->EnegyTime = _model->EnegyTime.AddTicks(steps * span * TimeSpan::TicksPerMinute);
    // Reached only when a step was earned; the other ticks return above without writing the
    // archive.
    _model->SaveData();
}

// Caps the idle time at the model's limit: with a limit of 8 hours, a span of 10 hours comes back
// as 8.
TimeSpan MainViewSystem::GetAndCheckGuaJiSpan() const {
    if (!_model) return {};
    const TimeSpan span = _model->GuaJiSpan();
    const int64_t limit = static_cast<int64_t>(_model->GuaJiLimit()) * TimeSpan::TicksPerHour;
    if (span.Ticks > limit) return TimeSpan{limit};
    return span;
}

// Makes one roll per whole idle minute, so 90 seconds give one. Nothing is granted and the idle
// start stays where it is; a second call rolls afresh, so a caller that shows the result must
// grant that same list.
std::vector<cfg::item::Simple> MainViewSystem::GetGuajiGain() {
    const int64_t minutes = GetAndCheckGuaJiSpan().Ticks / TimeSpan::TicksPerMinute;
    return GetGuajiGainInner(static_cast<int32_t>(std::min<int64_t>(minutes, INT32_MAX)));
}

// Points into the configuration row, which the caller does not own; null when no row matches the
// highest chapter and level.
const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>* MainViewSystem::GuaJiGainList() const {
    if (!_chapterModle) return nullptr;
    const cfg::Chapter::ChapterRewardCfg* row = _chapterModle->GetChapterCfgByChapterAndLevel(
        _chapterModle->HighestChapter(), _chapterModle->HighestLevel());
    return row ? &row->GuaJiGain : nullptr;
}

std::vector<cfg::item::Simple> MainViewSystem::GetGuajiGainInner(int32_t count) {
    std::vector<cfg::item::Simple> list;
    // The positions index the list being built in this call; any left from an earlier list would
    // send amounts to the wrong entries.
    IDToListPositionMap.clear();
    const auto* entries = GuaJiGainList();
    if (entries && count > 0) {
        // Fetched once, so all rolls of the batch use the same activity item.
        const int32_t activityItemId = ShopServices::TreasureExchangeItemId();
        list.reserve(entries->size());
        for (int32_t i = 0; i < count; ++i)
            GenerateItem(*entries, activityItemId, list);
    }
    IDToListPositionMap.clear();
    return list;
}

// One pass tests each entry on its own, so it may yield several rewards or none. The entry's
// concrete type decides how it is rolled, and a type not handled here adds nothing.
void MainViewSystem::GenerateItem(const std::vector<std::unique_ptr<cfg::item::RandomRewardItem>>& entries,
                                  int32_t activityItemId, std::vector<cfg::item::Simple>& list) {
    RandomSystem* random = Random();
    if (!random) return;
    const int32_t silverId = SilverId();
    for (const auto& entry : entries) {
        if (const auto* gain = dynamic_cast<const cfg::Chapter::GuaJiGain*>(entry.get())) {
            if (!random->IsDoneRelayProbability(gain->Probability)) continue;
            int64_t amount = gain->Item.Num;
            // Silver is scaled and truncated at each successful roll, not on the total: a base of
            // 3 with 50 percent gives 4 a time, so 60 hits make 240, not 270.
            if (gain->Item.Id == silverId)
                amount = Scaled(ShopServices::Attrs().GetFinalAttrValue(kAttrGJSYP), gain->Item.Num);
            CombineList(gain->Item.Id, amount, list);
        } else if (const auto* pools = dynamic_cast<const cfg::item::RewardInPools*>(entry.get())) {
            if (!random->IsDoneRelayProbability(pools->Pools.Weight)) continue;
            // Each draw is separate and adds one piece; a draw that yields no id is passed over.
            for (int32_t n = 0; n < pools->Pools.Num; ++n)
                if (auto id = random->RandomBottomPool(pools->Pools.ID)) CombineList(*id, 1, list);
        } else if (const auto* relay =
                       dynamic_cast<const cfg::Chapter::GuaJiGainRelayActivity*>(entry.get())) {
            if (!random->IsDoneRelayProbability(relay->Probability)) continue;
            // An id of 0 means there is no item to give, so the successful roll is dropped.
            if (activityItemId != 0) CombineList(activityItemId, relay->Num, list);
        }
    }
}

// Merges by id: 2 and then 3 of the same item become one entry of 5. An item without a
// configuration row is merged like any other.
void MainViewSystem::CombineList(int32_t id, int64_t amount, std::vector<cfg::item::Simple>& list) {
    const ItemCfg* cfg = ItemHelper::GetItemCfg(id);
    if (cfg && cfg->Type == 1) { // equipment is never merged
        list.emplace_back(id, amount);
        return;
    }
    if (auto it = IDToListPositionMap.find(id); it != IDToListPositionMap.end()) {
        list[it->second].Num += amount;
        return;
    }
    // Taken before the append, when the size equals the index the new entry will get. An index
    // stays valid when the vector grows, which a pointer would not.
    IDToListPositionMap[id] = list.size();
    list.emplace_back(id, amount);
}

// False without a model as well, which is what lets GetGuaJiReward use _model untested afterwards.
bool MainViewSystem::CanGetQuikeGuaJiReward() const {
    return _model && _model->CurQuickGuaJiRemainNum() > 0;
}

// Spends one claim and saves that before rolling. It tests neither the model nor the remaining
// count, so CanGetQuikeGuaJiReward has to be asked first.
std::vector<cfg::item::Simple> MainViewSystem::GetQuikeGuajiReward() {
    _model->AddGetGuaJiNum();
    _model->SaveData();
    return GetGuajiGainInner(kQuickGuaJiRolls);
}

void MainViewSystem::GetGuaJiReward() {
    if (!CanGetQuikeGuaJiReward()) {
        Engine::Log::Info("idle: no quick idle left today; nothing granted");
        return;
    }
    // The claim is already counted when this returns, so the toast below shows what is left after
    // it.
    const std::vector<cfg::item::Simple> rolls = GetQuikeGuajiReward();
    std::vector<ItemExtend> granted;
    // The popup gets the list filled here, not the raw rolls.
    ItemHelper::AddItems(rolls, &granted);
    StaticHelper::SortItemExtendList(granted);
    StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::FastHangUpTimesDesc_Index) + "：" +
                            std::to_string(_model->CurQuickGuaJiRemainNum()));
    ShopServices::OpenFinalAchiveRewardView(granted);
    RecordTaskProgressEvent e;
    e.ConType = kTaskReceiveRewardHangingUp;
    e.Value = 1;
    e.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

void MainViewSystem::WatchAdForQuickGuaJi() {
    if (!CanGetQuikeGuaJiReward()) return;
    const Engine::CancellationToken life = _life.Token();
    StaticHelper::WatchRewardAd([this, life](bool success) {
        // The ad may finish after the system is destroyed; the token was captured by value and is
        // tested before this is used.
        if (success && !life.IsCancellationRequested()) GetGuaJiReward();
    }).Forget();
}

void MainViewSystem::RefreshAfterGetGuaJiItem() {
    if (_model) _model->RefrshGenraItem();
}

// Returns the first silver entry, or null; both idle rates are then 0.
const cfg::Chapter::GuaJiGain* MainViewSystem::SilverEntry() const {
    const auto* entries = GuaJiGainList();
    if (!entries) return nullptr;
    const int32_t silverId = SilverId();
    for (const auto& entry : *entries)
        if (const auto* gain = dynamic_cast<const cfg::Chapter::GuaJiGain*>(entry.get()))
            if (gain->Item.Id == silverId) return gain;
    return nullptr;
}

// Applies only the percentage of the privilege row, where GetCurGJSY applies the final attribute
// value. Without a row the base amount is returned.
int64_t MainViewSystem::GetCurGJSYWithoutBuff() const {
    const cfg::Chapter::GuaJiGain* silver = SilverEntry();
    if (!silver) return 0;
    const cfg::Shop::TeQuanLevelCfg* row = _shopModel ? _shopModel->CurLevelCfg() : nullptr;
    return Scaled(row ? row->SilverPer : 0, silver->Item.Num);
}

// Uses the same attribute and scaling as GenerateItem, so the figure matches one successful silver
// roll of that entry.
int64_t MainViewSystem::GetCurGJSY() const {
    const cfg::Chapter::GuaJiGain* silver = SilverEntry();
    if (!silver) return 0;
    return Scaled(ShopServices::Attrs().GetFinalAttrValue(kAttrGJSYP), silver->Item.Num);
}

int64_t MainViewSystem::GetCurCGSY(int64_t amount) const {
    return Scaled(ShopServices::Attrs().GetFinalAttrValue(kAttrCGSYP), amount);
}

// Gives the number, counted from 1, of the purchase about to be made. With 5 allowed and 3 left it
// is 5 - 3 + 1 = 3. The row count caps it, so with 4 price rows a fifth purchase still uses row 4.
int32_t MainViewSystem::CalCurUseBuyTiLiCount() const {
    const cfg::Tables* t = T();
    const int32_t rows = t && t->ShopTiLi ? static_cast<int32_t>(t->ShopTiLi->DataList().size()) : 0;
    if (!_model) return rows;
    const int32_t next =
        _model->TiLiBuyCountOf(_model->CurrentTeQuanLevel()) - _model->RemainTiLiBuyCount + 1;
    return std::min(rows, next);
}

void MainViewSystem::OnClickBuyTiLiBtn() {
    if (!_model) return;
    if (_model->RemainTiLiBuyCount < 1) {
        StaticHelper::ShowToast(StaticHelper::Text(cfg::CodeI18NCfg::NoTimesBuyPower_Index));
        return;
    }
    const cfg::Tables* t = T();
    // Looked up before the remaining count drops, because the row number is derived from that
    // count.
    const cfg::ShopTiLiCfg* row =
        t && t->ShopTiLi ? t->ShopTiLi->GetOrDefault(CalCurUseBuyTiLiCount()) : nullptr;
    if (!row) {
        Engine::Log::Warning("stamina: no price row for purchase " + std::to_string(CalCurUseBuyTiLiCount()));
        return;
    }
    if (!ItemHelper::IsEnough(row->ConSumRes.Id, row->ConSumRes.Num)) {
        const ItemCfg* cost = ItemHelper::GetItemCfg(row->ConSumRes.Id);
        std::string text = StaticHelper::Text(cfg::CodeI18NCfg::CommonToastDes1_Index);
        const std::string name = cost ? cost->Name : std::string();
        // The search resumes behind the inserted name, so braces inside a name are not replaced
        // again and the loop ends.
        for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + name.size()))
            text.replace(at, 2, name);
        StaticHelper::ShowToast(text);
        return;
    }
    // Payment comes first: when it fails, nothing is granted and the day's count stays untouched.
    if (!ItemHelper::UseItem(row->ConSumRes.Id, row->ConSumRes.Num)) return;
    std::vector<ItemExtend> granted;
    ItemHelper::AddItem(row->Rewards.Id, row->Rewards.Num, &granted, true);
    _model->RemainTiLiBuyCount -= 1;
    _model->SaveData();
    ShopServices::OpenRewardItemView(granted);
}

// Adds only the difference between the two limits, so purchases already made stay spent: from a
// limit of 3 to one of 5, a player with 1 left gets 3.
void MainViewSystem::CheckTeQuanLevelChange() {
    if (!_model) return;
    const int32_t level = _model->CurrentTeQuanLevel();
    const int32_t rise = _model->TiLiBuyCountOf(level) - _model->TiLiBuyCountOf(_model->CurTeQuanLevel);
    // Without a rise the base level stays too, so dropping and returning to the same limit adds
    // nothing twice.
    if (rise <= 0) return;
    _model->CurTeQuanLevel = level;
    _model->RemainTiLiBuyCount += rise;
    _model->SaveData();
}

void MainViewSystem::RefreshPlayNum() {
    const double now = Engine::Time::GameTime();
    if (now - _lastTime <= kPollSeconds) return;
    if (_model) {
        // Both daily resets run here too, so a session across midnight gets today's limits.
        const bool quick = _model->ResetQuickGuaJiIfNewDay();
        // Both resets are called before their results are joined; calling them inside the
        // condition would skip this one whenever the first had run.
        const bool tiLi = _model->ResetTiLiBuyIfNewDay(false);
        if (quick || tiLi) _model->SaveData();
        // Sent after the save, and only when an open view has new counts to show.
        if (tiLi && ShopServices::IsShopTiLiViewOpen()) SendEvent(RefreshShopTiLiEvent{});
    }
    _lastTime = now;
}

} // namespace Game::Runtime
