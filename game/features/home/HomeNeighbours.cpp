/*
 * Holds one shared set of callbacks through which the home screen asks other features for their
 * state, so it depends on none of their classes. Each query tests that its callback is set before
 * calling it and otherwise gives a fixed fallback. The callbacks live in the static object behind
 * Get().
 */
#include "game/features/home/HomeNeighbours.h"

#include "engine/core/ProcessReset.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

HomeNeighbours& HomeNeighbours::Get() {
    static HomeNeighbours hooks;
    return hooks;
}

// Assigning a fresh object empties every hook at once, while references handed out by Get() stay
// valid.
void HomeNeighbours::Reset() {
    Get() = HomeNeighbours{};
}

// The payment entries follow the owners' rule: nothing while payments are disabled.
bool HomeNeighbours::FirstRechargeNotGetAll() {
    return StaticHelper::IsCanPay && Get().FirstRechargeIsNotGetAll && Get().FirstRechargeIsNotGetAll();
}
bool HomeNeighbours::GrowthUpNotGetAll() {
    return StaticHelper::IsCanPay && Get().GrowthUpIsNotGetAll && Get().GrowthUpIsNotGetAll();
}
bool HomeNeighbours::GiftTriggerShow() {
    return StaticHelper::IsCanPay && Get().IsGiftTriggerShow && Get().IsGiftTriggerShow();
}
// The fallback is reversed here: payments off or an empty hook give true, because the question
// itself is negative.
bool HomeNeighbours::NotSevenCelDayTime() {
    return !StaticHelper::IsCanPay || !Get().IsNotSevenCelDayTime || Get().IsNotSevenCelDayTime();
}
bool HomeNeighbours::EverydayGiftLeftToday() {
    return Get().EverydayGiftLeft && Get().EverydayGiftLeft();
}
int64_t HomeNeighbours::CumulativeRechargeAmount() {
    return Get().CumulativeRecharge ? Get().CumulativeRecharge() : 0;
}
// Without the seven-day login its reward counts as taken: nothing opens by itself.
bool HomeNeighbours::SevenLoginGet() {
    return !Get().SevenLoginIsGet || Get().SevenLoginIsGet();
}
bool HomeNeighbours::SevenLoginNextDay() {
    return Get().SevenLoginIsNextDay && Get().SevenLoginIsNextDay();
}
std::optional<int32_t> HomeNeighbours::UpGradeLevelId() {
    return Get().UpGradeCurLevelId ? Get().UpGradeCurLevelId() : std::nullopt;
}

namespace {
const Engine::ProcessReset kReset(&HomeNeighbours::Reset);
} // namespace

} // namespace Game::Runtime
