#pragma once
// The growth fund's events (architecture bus, no payload).
namespace Game::Runtime {

// The main track's claimable state may have changed (its red dot).
struct GrowthUpCanGetEvent {};
// The elite track's claimable state may have changed (its red dot).
struct EliteTokenCanGetEvent {};
// The growth fund's screen redraws: after a claim, a purchase or a tab change.
struct RefreshGrowthUpItemEvent {};

} // namespace Game::Runtime
