#pragma once
// The seven-day celebration's events (architecture bus, no fields).
namespace Game::Runtime {

// A celebration task's progress or claim may have changed: the day red dots are recomputed.
struct DayTaskProcessChangeEvent {};

namespace SevenDayCelebration {
// The celebration's state changed: its screen redraws.
struct RefreshUIEvent {};
} // namespace SevenDayCelebration

} // namespace Game::Runtime
