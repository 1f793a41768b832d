#pragma once
// What the home screen asks of other features (first recharge, the mall, the cultivation rank, the
// seven-day login and celebration, the everyday gift, the gift packs and the events).
// Each hook left empty answers "nothing to show", as with payments off; the owners set theirs while
// they live.
#include <cstdint>
#include <functional>
#include <optional>

// RefreshGiftRechargeEvent: growth funds, gift triggers or first recharge changed.
#include "game/features/payment/FirstRechargeEvents.h"

namespace Game::Runtime {

// Events declared with the home screen (architecture bus).
// A rank-up was confirmed: the rank icon redraws.
struct RefreshUpGradeNameIconEvent {};

// Each hook is set by its owner while it lives: FirstRechargeSystem, the mall's cumulative recharge,
// the cultivation rank's UpGradeSystem, GiftTriggerModel, GiftTriggerSystem and GrowthUpSystem
// (payments), and SevenDayCelebrationSystem, EverydayGiftSystem and SevenLoginSystem (activities).
struct HomeNeighbours {
    std::function<bool()> FirstRechargeIsNotGetAll;
    std::function<bool()> GrowthUpIsNotGetAll;
    std::function<bool()> IsGiftTriggerShow;
    std::function<bool()> IsNotSevenCelDayTime;
    // Fewer child gifts bought today than today's gift row has.
    std::function<bool()> EverydayGiftLeft;
    std::function<int64_t()> CumulativeRecharge;
    std::function<bool()> SevenLoginIsGet;
    std::function<bool()> SevenLoginIsNextDay;
    std::function<std::optional<int32_t>()> UpGradeCurLevelId;
    std::function<void()> ChapterGiftTouch;
    std::function<void()> TriggerEveryDayGift;

    static HomeNeighbours& Get();
    static void Reset();

    // With their "nothing to show" answers.
    static bool FirstRechargeNotGetAll();
    static bool GrowthUpNotGetAll();
    static bool GiftTriggerShow();
    static bool NotSevenCelDayTime();
    static bool EverydayGiftLeftToday();
    static int64_t CumulativeRechargeAmount();
    static bool SevenLoginGet();
    static bool SevenLoginNextDay();
    static std::optional<int32_t> UpGradeLevelId();
};

} // namespace Game::Runtime
